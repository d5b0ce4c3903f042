#include "Scripts/Gameplay/S_ChangeColor.h"

#include "engine/graphics/Material.h"
#include "engine/tween/TweenService.h"

void S_ChangeColor::OnEnable() {
    if (mat) colorCur = mat->GetColor("_Color");
    // One pulse per enabling: a map switched off and on again must not pile up another
    // endless tween on the same value.
    pulse_.Kill();
    pulse_ = engine::TweenService::Current()
                 .FloatTo(&gameObject(), &startColor, 0.0f, kPulseSeconds)
                 .WithEase(engine::Ease::Linear)
                 .WithLoops(engine::kInfiniteLoops, engine::LoopMode::Yoyo);
}

void S_ChangeColor::OnDisable() { pulse_.Kill(); }

void S_ChangeColor::Update() {
    if (mat) mat->SetColor("_Color", colorCur.WithAlpha(startColor));
}
