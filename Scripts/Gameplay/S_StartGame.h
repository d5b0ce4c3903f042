#pragma once
// Base of components whose wake, enable and start work must wait for the game scene's
// loading hand-over: each of the three events starts its own routine that waits for the
// loading overlay to exist and to report `isLoaded`, then calls IAwake, IOnEnable or
// IStart. Every enabling starts a new enable routine.
#include "engine/core/Component.h"

class S_StartGame : public engine::Component {
public:
    virtual void IOnEnable() = 0;
    virtual void IAwake() = 0;
    virtual void IStart() = 0;

protected:
    void Awake() override;
    void OnEnable() override;
    void Start() override;

private:
    enum class Event { Awake, Enable, Start };
    engine::Routine Ie_AfterLoading(Event event);
};
