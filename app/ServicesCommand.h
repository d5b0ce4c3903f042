#pragma once
// fivetowers services: start the service managers headless on their stand-ins,
// as the game does at launch, and report what came of it.
#include "app/CommandLine.h"

namespace app {

int ServicesCommand(Args args, std::ostream& out, std::ostream& err);

}  // namespace app
