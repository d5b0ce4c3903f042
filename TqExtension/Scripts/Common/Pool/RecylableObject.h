#pragma once
// A component on objects of the kit's pool (S_PoolObjects): knows its template's name,
// whether it is out in the world, and can send itself back, by itself after a while
// when configured to.
#include <string>
#include <string_view>

#include "engine/core/Engine.h"

class S_PoolObjects;

class RecylableObject : public engine::Component {
public:
    bool isAutoRecyle = false;    // configured
    float timeAutoRecyle = 0.0f;  // configured, seconds of game clock

    bool IsAvailable() const { return isAvailabe; }
    const std::string& OriginalName() const { return originalName; }
    void SetOriginalName(std::string_view name) { originalName = name; }

    // Called by the pool when the object is handed out.
    virtual void OnSpawn();
    // Back to the pool; does nothing when it is already there.
    virtual void Recyle();

protected:
    std::string originalName;
    bool isAvailabe = false;  // out in the world

private:
    friend class S_PoolObjects;
    engine::Routine Ie_AutoRecyle();
    bool inQueue = false;  // kept by the pool, so it is never queued twice
};
