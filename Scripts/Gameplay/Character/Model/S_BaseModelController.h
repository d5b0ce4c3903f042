#pragma once
// A character's model: its renderers, shown or hidden, drawn through walls in a colour,
// or half transparent; put back to plain and opaque when it goes back to the pool.
#include <vector>

#include "Scripts/Gameplay/Character/S_PoolableObjectController.h"
#include "engine/graphics/Renderer.h"
#include "engine/math/Math.h"

class S_BaseModelController : public S_PoolableObjectController {
public:
    std::vector<engine::Renderer*> render;
    std::vector<engine::Renderer*> skinExtraObject;
    // Started: the skin parts may be touched.
    bool isSetup = false;

    static constexpr const char* kUseAlwayShow = "_UseAlwayShow";
    static constexpr const char* kAlwayShowColor = "_AlwayShowColor";
    static constexpr float kHalfAlpha = 0.51f;
    static constexpr int kBlendOne = 1;
    static constexpr int kBlendOneMinusSrcAlpha = 10;
    static constexpr int kBlendZero = 0;
    static constexpr int kTransparentQueue = 3000;

    virtual void Setup(int param) = 0;
    virtual void ExtraSetting(int param) = 0;
    virtual void TurnOnOff(bool isOn);
    // Drawn through walls (in `color` when given) or not.
    void SetAlwaysShow(bool show);
    void SetAlwaysShowColor(const engine::Color& color);
    void SetInvisible(bool invisible);
    void TurnOffObject() override;

protected:
    void Start() override;
    // Before the model counts as set up.
    virtual void BeforeSetup() {}
    // Every renderer the material switches reach: skin parts only once set up.
    template <class Fn>
    void ForEachRenderer(Fn fn) const {
        for (engine::Renderer* r : render)
            if (r) fn(*r);
        if (!isSetup) return;
        for (engine::Renderer* r : skinExtraObject)
            if (r) fn(*r);
    }
};
