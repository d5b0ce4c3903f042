#pragma once
// Gives the remote-configuration entries to gameplay code by index. Reads the
// manager's own list, so values updated by a fetch are seen at once.
#include <string>

#include "engine/core/Component.h"

class S_DataConfig : public engine::Component {
public:
    static S_DataConfig* Ins;

    // Always false in this build.
    bool isFake = false;

    // The text of entry `id`; empty (and logged) when there is no such entry.
    const std::string& getData(int id) const;
    // Entry `id` as a whole number; `fallback`, with a logged line, when it is not one.
    int getInt(int id, int fallback) const;
    // Advertisements switched off by the advertising policy.
    bool isOffAds() const;

protected:
    void Awake() override;
    void OnDestroy() override;
};
