#pragma once
// The advertisement manager in a game fixture, on the stand-in service with certain
// outcomes: every request fills and every advertisement plays to its end (or, with
// `refused`, is closed before its reward). App-open advertisements are off. Runs frames
// until the first rewarded advertisement has loaded.
#include "support/GameFixture.h"

class AdManager;

namespace game {

AdManager* AddAdvertisements(GameFixture& f, bool off, bool refused = false);

}  // namespace game
