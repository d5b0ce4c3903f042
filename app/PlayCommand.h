#pragma once
// `fivetowers play`: the game in a window.
#include "app/CommandLine.h"

namespace app {

int PlayCommand(Args args, std::ostream& out, std::ostream& err);

}  // namespace app
