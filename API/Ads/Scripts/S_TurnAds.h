#pragma once
// Shows or hides the advertisement badges of a scene by the policy's switch.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

class S_TurnAds : public engine::Component {
public:
    static S_TurnAds* Ins;

    std::vector<engine::Object*> iconAds;  // configured; empty entries are skipped
    // Until the first frame, and when there is no advertisement manager, advertisements count as
    // off.
    bool isOffAds = true;

    bool IsOffAds() const { return isOffAds; }

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;
};
