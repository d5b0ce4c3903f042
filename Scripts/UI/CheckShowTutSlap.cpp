/*
 * Reads the saved flag once at start, then lets the first active enemy that touches the trigger
 * open the tutorial and switch this object off.
 */
#include "Scripts/UI/CheckShowTutSlap.h"

#include "Scripts/S_ConstName.h"
#include "Scripts/S_SavePref.h"
#include "Scripts/UI/S_TuturialUi.h"
#include "engine/core/Object.h"
#include "engine/physics/Collider.h"

void CheckShowTutSlap::Start() {
    isShowTut = S_SavePref::ShowTutorialSlap();
    if (isShowTut) gameObject().SetActive(false);
}

void CheckShowTutSlap::OnTriggerEnter(engine::Collider& other) {
    const engine::Object& o = other.gameObject();
    // The flag defaults to true, so contacts before Start has read the saved value are ignored.
    if (isShowTut || !o.activeInHierarchy() || !o.CompareTag(S_ConstName::Enemy)) return;
    if (S_TuturialUi* tutorial = S_TuturialUi::Ins) tutorial->ShowTutorialSlap(true);
    gameObject().SetActive(false);
}
