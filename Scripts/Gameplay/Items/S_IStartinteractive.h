#pragma once
// A part of a device: a small animator the device starts when it runs. `action` is the
// event to raise when the part is done (may be null), `isLoop` selects the way back.
#include "Scripts/Gameplay/Items/P_SceneEvent.h"
#include "Scripts/Gameplay/Items/nameAudio.h"
#include "engine/core/Component.h"

class S_IStartinteractive : public engine::Component {
public:
    ::nameAudio nameAudio = ::nameAudio::none;

    virtual void RunAudioPlay() { PlayItemAudio(nameAudio); }
    virtual void StartAction(const P_SceneEvent* action, bool isLoop) = 0;
};
