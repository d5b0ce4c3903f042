#pragma once
// Hands the remote-configuration service's answers over on the main thread:
// once per frame, before the updates.
#include <cstdint>

#include "engine/core/Engine.h"
#include "engine/core/Subsystem.h"

namespace platform {

class RemoteConfigPump final : public engine::Subsystem {
public:
    explicit RemoteConfigPump(engine::Engine&) {}
    std::uint32_t phases() const override { return engine::PhaseBit(engine::FramePhase::Input); }
    void RunPhase(engine::FramePhase phase) override;
};

}  // namespace platform
