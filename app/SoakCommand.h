#pragma once
// fivetowers soak: random play across every tower for a span of wall time, in child
// processes of this executable that end normally or are killed at drawn frames; after
// each one the store must open sound and hold every bit of progress the child reported
// saved, and no child may crash, trip a sanitizer or let a pool grow past its bound.
#include "app/CommandLine.h"

namespace app {

int SoakCommand(Args args, std::ostream& out, std::ostream& err);

}  // namespace app
