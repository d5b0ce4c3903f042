#pragma once
// fivetowers sim: boot to game headless on the fixed frame clock and climb a tower with
// the autopilot (or replay a recorded timeline); report checkpoints, deaths and the
// state hash.
#include "app/CommandLine.h"

namespace app {

int SimCommand(Args args, std::ostream& out, std::ostream& err);

}  // namespace app
