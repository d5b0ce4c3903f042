#pragma once
// fivetowers validate: checks tower files and the game file as the tower builder does,
// printing every fault as "file: path: message".
#include "app/CommandLine.h"

namespace app {

int ValidateCommand(Args args, std::ostream& out, std::ostream& err);

}  // namespace app
