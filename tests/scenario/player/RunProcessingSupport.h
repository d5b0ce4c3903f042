#pragma once
// Small helpers for the run-processing scenarios on the game fixture: putting the body
// somewhere, extra volumes and ground pieces, and reading what the popups were asked.
#include <string>

#include "Scripts/UI/PopupName.h"
#include "engine/math/Math.h"
#include "support/GameFixture.h"

namespace engine {
class Object;
}

namespace runsupport {

// Puts the body's feet at `feet`; contacts follow at the next physics steps.
void Place(game::GameFixture& f, engine::Vector3 feet);
// A trigger volume carrying `tag`.
engine::Object& Volume(game::GameFixture& f, const std::string& name, const std::string& tag,
                       engine::Vector3 center, engine::Vector3 size);
// A solid box on the "Ground" layer.
engine::Object& Ground(game::GameFixture& f, const std::string& name, engine::Vector3 center,
                       engine::Vector3 size);
// Steering and mover off: the body stays where a test puts it, and the motion flags
// keep what the test writes.
void Freeze(game::GameFixture& f);
// How many times the popup manager was asked to show `name`.
int Shown(const game::GameFixture& f, PopupName name);
// Events named `name` sent so far.
int EventCount(const game::GameFixture& f, const std::string& name);

// A spot far from both maps with nothing below.
inline constexpr engine::Vector3 kVoid{500.0f, 60.0f, 0.0f};

}  // namespace runsupport
