#pragma once
// Receives the sound events of a character's clips and plays them, whatever the
// effects setting, through the gameplay audio manager.
#include "engine/core/Component.h"

namespace engine {
struct AudioClip;
}

class S_PlayerAnimationEvent : public engine::Component {
public:
    void PlayAudio(const engine::AudioClip* _audio);

protected:
    void Awake() override;
};
