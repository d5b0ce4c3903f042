/*
 * Drives one audio source for a pooled player. A one-shot starts the source together with a
 * routine that waits for it to fall silent and then runs the finish action; a loop starts the
 * source and cancels that routine. Both share the paused flag, which keeps a paused clip from
 * being taken for an ended one.
 */
#include "API/Sound/Script/S_AudioItem.h"

#include "API/Sound/Script/S_AudioManager.h"

engine::AudioSource* S_AudioItem::source() {
    if (!source_) source_ = GetComponent<engine::AudioSource>();
    if (!source_) source_ = gameObject().AddComponent<engine::AudioSource>();
    return source_;
}

void S_AudioItem::PlaySoundOnce(const engine::AudioClip* clip) {
    gameObject().SetActive(true);
    // Drops the wait of an earlier one-shot, or two routines would watch the same source and race
    // for one finish action.
    if (playingOnce) StopRoutine(playingOnce);
    engine::AudioSource* s = source();
    s->loop = false;
    s->clip = clip;
    s->SetTime(0.0f);
    paused = false;
    s->Play();
    playingOnce = StartRoutine(Ie_PlayOnce());
}

engine::Routine S_AudioItem::Ie_PlayOnce() {
    // The source's position goes back to 0 when a clip ends, so the end is seen as the
    // source no longer playing, unless we paused it. Checked from the next frame on, so
    // whoever started the sound has set its finish action by then.
    co_await engine::NextFrame();
    co_await engine::WaitUntil([this] { return !paused && !source()->isPlaying(); });
    playingOnce = {};
    // Moved out and cleared before the call: the action may recycle this player or set a new
    // finish action, which a later clear would wipe.
    auto action = std::move(finished);
    finished = nullptr;
    if (action) action();
}

void S_AudioItem::PlaySoundLoop(const engine::AudioClip* clip) {
    gameObject().SetActive(true);
    if (playingOnce) {
        StopRoutine(playingOnce);
        playingOnce = {};
    }
    engine::AudioSource* s = source();
    s->clip = clip;
    s->loop = true;
    paused = false;
    s->Play();
}

void S_AudioItem::Play() {
    paused = false;
    source()->Play();
}

// A one-shot that is still being waited for sees this as its end, so its finish action still runs.
void S_AudioItem::StopSound() {
    paused = false;
    source()->Stop();
}

void S_AudioItem::PauseSound() {
    paused = true;
    source()->Pause();
}

void S_AudioItem::UnPauseSound() {
    paused = false;
    source()->UnPause();
}

void S_AudioItem::SetFinishAction(std::function<void()> action) {
    finished = std::move(action);
}

void S_AudioItem::AddFinishAction(std::function<void()> action) {
    if (!action) return;
    if (!finished) {
        finished = std::move(action);
        return;
    }
    // The old action moves into the new one, so repeated calls nest and run in the order they were
    // added.
    finished = [first = std::move(finished), then = std::move(action)] {
        first();
        then();
    };
}

void S_AudioItem::Recyle() {
    if (S_AudioManager* manager = S_AudioManager::Instance()) manager->RecycleAudioItem(this);
}

void S_AudioItem::SetMixer(int group) {
    source()->outputAudioMixerGroup = group;
}

void S_AudioItem::Set3DSound(float distance) {
    maxDistance = distance;
    spatialBlend = 1.0f;
    linearRolloff = true;
    spread = 360.0f;
}

void S_AudioItem::Set2DSound() {
    maxDistance = 500.0f;
    spatialBlend = 0.0f;
    spread = 0.0f;
}

bool S_AudioItem::IsPlaying() {
    return source()->isPlaying();
}
