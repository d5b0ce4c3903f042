#pragma once
// Hands the mediation service's events over on the main thread: once per
// frame, before the updates.
#include <cstdint>

#include "engine/core/Engine.h"
#include "engine/core/Subsystem.h"

namespace platform {

class AdMediationPump final : public engine::Subsystem {
public:
    explicit AdMediationPump(engine::Engine&) {}
    std::uint32_t phases() const override { return engine::PhaseBit(engine::FramePhase::Input); }
    void RunPhase(engine::FramePhase phase) override;
};

}  // namespace platform
