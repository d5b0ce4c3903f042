#include "Scripts/Gameplay/S_SleepEffect.h"

#include "engine/core/Object.h"
#include "engine/core/Random.h"

void S_SleepEffect::OnEnable() {
    listObs.reserve(listObjectZs.size());
    // Switching only the component off leaves its routine running: never two at once.
    StopRoutine(marks_);
    marks_ = StartRoutine(Ie_Marks());
}

engine::Routine S_SleepEffect::Ie_Marks() {
    while (!listObjectZs.empty()) {
        if (listObs.empty()) listObs = listObjectZs;
        co_await engine::Wait(kMarkGap);
        const int pick = engine::Random::Range(0, static_cast<int>(listObs.size()));
        if (engine::Object* mark = listObs[pick]) mark->SetActive(true);
        listObs.erase(listObs.begin() + pick);
    }
}
