#include "Scripts/Player/S_PlayerProcessing.h"

void S_PlayerProcessing::Awake() {}
void S_PlayerProcessing::OnEnable() {}
void S_PlayerProcessing::Start() {}
void S_PlayerProcessing::FixedUpdate() {}
void S_PlayerProcessing::OnDisable() {}
void S_PlayerProcessing::OnTriggerEnter(engine::Collider&) {}
void S_PlayerProcessing::OnTriggerExit(engine::Collider&) {}
void S_PlayerProcessing::SetGround(bool value) { ground = value; }
void S_PlayerProcessing::SetWin(bool) {}
void S_PlayerProcessing::UseBooster() {}
void S_PlayerProcessing::SetTransform(bool) {}
void S_PlayerProcessing::LockAtTarget(engine::Vector3, std::function<void()>) {}
void S_PlayerProcessing::RotationPlayer(engine::Transform&) {}
void S_PlayerProcessing::ChangeSkyBox() {}
void S_PlayerProcessing::SetBooster(bool) {}
void S_PlayerProcessing::SetSkinStart() {}
void S_PlayerProcessing::OnSetLatestLocation(int, bool, bool, bool) {}
void S_PlayerProcessing::OnResetPlayerPosition() {}
void S_PlayerProcessing::OnSetHomeLocation() {}
void S_PlayerProcessing::SetDieDelay() {}
void S_PlayerProcessing::ContinueFall() {}
void S_PlayerProcessing::AnimationDeathEvent() {}
