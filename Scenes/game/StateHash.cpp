#include "Scenes/game/StateHash.h"

#include <bit>
#include <fmt/format.h>

#include "Scripts/Enemy/S_AiController.h"
#include "Scripts/Player/S_PlayerProcessing.h"
#include "Scripts/S_SavePref.h"
#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "engine/prefs/PrefStore.h"

namespace {

// Saved keys whose values come from the wall clock: two runs of the same game differ
// in them. The reminder book holds each reminder's local firing date.
constexpr std::string_view kWallClockKeys[] = {
    "Alarm",
};

bool FromWallClock(std::string_view key) {
    for (std::string_view k : kWallClockKeys)
        if (key == k) return true;
    return false;
}

void HashPrefs(StateHash& h, engine::PrefStore& store) {
    for (const engine::PrefEntry& e : store.Entries()) {
        if (FromWallClock(e.key)) continue;
        h.Text(e.key);
        h.Word(static_cast<std::uint32_t>(e.value.index()));
        if (const auto* i = std::get_if<std::int32_t>(&e.value)) h.Word(static_cast<std::uint32_t>(*i));
        if (const auto* f = std::get_if<float>(&e.value)) h.Float(*f);
        if (const auto* s = std::get_if<std::string>(&e.value)) h.Text(*s);
    }
}

void HashCharacters(StateHash& h, engine::Engine& engine) {
    for (S_PlayerProcessing* player : engine.FindObjectsOfType<S_PlayerProcessing>(true)) {
        h.Word(player->gameObject().activeInHierarchy() ? 1u : 0u);
        h.Pose(player->transform());
    }
    // Racers in the order the pool made them.
    for (S_AiController* racer : engine.FindObjectsOfType<S_AiController>(true)) {
        h.Word(racer->gameObject().activeInHierarchy() ? 1u : 0u);
        h.Pose(racer->transform());
    }
}

}  // namespace

std::uint64_t StateHash::Of(engine::Engine& engine, engine::PrefStore& store) {
    StateHash h;
    HashCharacters(h, engine);
    HashPrefs(h, store);
    h.Word(static_cast<std::uint32_t>(S_SavePref::GetIdMap()));
    h.Word(static_cast<std::uint32_t>(S_SavePref::GetIdOrder()));
    // The generator's state, read through a copy so the run draws nothing.
    engine::RandomGenerator copy = engine.random();
    h.Word(copy.NextU32());
    h.Word(copy.NextU32());
    return h.value();
}

std::string StateHash::Hex(std::uint64_t value) {
    return fmt::format("{:016x}", value);
}

void StateHash::Byte(std::uint8_t byte) {
    value_ ^= byte;
    value_ *= kPrime;
}

void StateHash::Word(std::uint32_t word) {
    for (int i = 0; i < 4; ++i) Byte(static_cast<std::uint8_t>(word >> (8 * i)));
}

void StateHash::Float(float value) {
    // One zero: -0 and +0 are the same pose.
    Word(value == 0.0f ? 0u : std::bit_cast<std::uint32_t>(value));
}

void StateHash::Text(std::string_view text) {
    Word(static_cast<std::uint32_t>(text.size()));
    for (char c : text) Byte(static_cast<std::uint8_t>(c));
}

void StateHash::Pose(const engine::Transform& transform) {
    const engine::Vector3 p = transform.position();
    const engine::Quaternion q = transform.rotation();
    for (float v : {p.x, p.y, p.z, q.w, q.x, q.y, q.z}) Float(v);
}
