/*
 * Changes how a model looks by visiting its renderers and writing to their materials. Start lets a
 * subclass extend the renderer list through BeforeSetup before isSetup is raised. TurnOffObject
 * undoes the visual changes, so the next user of a pooled model gets a plain one.
 */
#include "Scripts/Gameplay/Character/Model/S_BaseModelController.h"

#include "engine/graphics/Material.h"
#include "engine/graphics/Renderer.h"

namespace {
constexpr const char* kSurface = "_Surface";
constexpr const char* kBaseColor = "_BaseColor";
constexpr const char* kSrcBlend = "_SrcBlend";
constexpr const char* kDstBlend = "_DstBlend";
constexpr const char* kZWrite = "_ZWrite";
constexpr const char* kPremultiply = "_ALPHAPREMULTIPLY_ON";

void SetAlpha(engine::Material& m, float alpha) {
    engine::Color c = m.GetColor(kBaseColor);
    // Only alpha changes; the material keeps its tint.
    c.a = alpha;
    m.SetColor(kBaseColor, c);
}
}  // namespace

void S_BaseModelController::Start() {
    BeforeSetup();
    isSetup = true;
}

void S_BaseModelController::TurnOnOff(bool isOn) {
    ForEachRenderer([isOn](engine::Renderer& r) { r.SetEnabled(isOn); });
}

void S_BaseModelController::SetAlwaysShow(bool show) {
    ForEachRenderer([show](engine::Renderer& r) {
        for (const auto& m : r.materials()) m->SetFloat(kUseAlwayShow, show ? 1.0f : 0.0f);
    });
}

// Sets the colour alone; SetAlwaysShow switches the effect itself.
void S_BaseModelController::SetAlwaysShowColor(const engine::Color& color) {
    ForEachRenderer([&color](engine::Renderer& r) {
        for (const auto& m : r.materials()) m->SetColor(kAlwayShowColor, color);
    });
}

// Makes the model see-through, whereas TurnOnOff disables its renderers.
void S_BaseModelController::SetInvisible(bool invisible) {
    ForEachRenderer([invisible](engine::Renderer& r) {
        for (const auto& m : r.materials()) {
            m->SetFloat(kSurface, invisible ? 1.0f : 0.0f);
            SetAlpha(*m, invisible ? kHalfAlpha : 1.0f);
            // The source factor is one in both modes because the see-through mode uses
            // premultiplied alpha. At alpha 0.5 half of the background remains, while the opaque
            // mode's zero factor replaces it entirely.
            m->SetInt(kSrcBlend, kBlendOne);
            m->SetInt(kDstBlend, invisible ? kBlendOneMinusSrcAlpha : kBlendZero);
            // A see-through surface must not write depth, or it could hide things drawn behind it
            // later.
            m->SetInt(kZWrite, invisible ? 0 : 1);
            if (invisible)
                m->EnableKeyword(kPremultiply);
            else
                m->DisableKeyword(kPremultiply);
            // -1 hands the queue back to the shader.
            m->SetRenderQueue(invisible ? kTransparentQueue : -1);
        }
    });
}

void S_BaseModelController::TurnOffObject() {
    S_PoolableObjectController::TurnOffObject();
    // Back in the pool plain: shown, opaque, not seen through walls, skin parts included.
    const bool wasSetup = isSetup;
    // Raised just for the three calls below, then put back, so a model pooled before its Start
    // does not count as set up.
    isSetup = true;
    TurnOnOff(true);
    SetInvisible(false);
    SetAlwaysShow(false);
    isSetup = wasSetup;
}
