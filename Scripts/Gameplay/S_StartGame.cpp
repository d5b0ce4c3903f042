/*
 * Parks each start-up event in its own routine until the loading overlay is done, then calls the
 * matching hook.
 */
#include "Scripts/Gameplay/S_StartGame.h"

#include "Scripts/UI/S_LoadingUi.h"

void S_StartGame::Awake() {
    StartRoutine(Ie_AfterLoading(Event::Awake));
}

void S_StartGame::OnEnable() {
    StartRoutine(Ie_AfterLoading(Event::Enable));
}

void S_StartGame::Start() {
    StartRoutine(Ie_AfterLoading(Event::Start));
}

engine::Routine S_StartGame::Ie_AfterLoading(Event event) {
    co_await engine::WaitUntil([] { return S_LoadingUi::Ins != nullptr; });
    // Ins is tested again at each poll, so an overlay gone since the first wait is not read
    // through null.
    co_await engine::WaitUntil([] { return S_LoadingUi::Ins && S_LoadingUi::Ins->isLoaded; });
    switch (event) {
        case Event::Awake: IAwake(); break;
        case Event::Enable: IOnEnable(); break;
        case Event::Start: IStart(); break;
    }
}
