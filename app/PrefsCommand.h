#pragma once
// fivetowers prefs: read and change the preference store in the data directory.
#include "app/CommandLine.h"

namespace app {

int PrefsCommand(Args args, std::ostream& out, std::ostream& err);

}  // namespace app
