/*
 * Plays effects by clip name, runs the background music and keeps the two sound switches in step
 * with the saved settings. Awake loads the switches; Start then fills the dictionary that every
 * name lookup uses, so a name asked for before Start finds nothing. SetSfx passes a change on to
 * the player's controller and to the SetSFX listeners, whose list can change while a notification
 * runs. ResetAllAudio reopens the output with the configuration Start captured, then restarts the
 * music, the looping sources and the registered traps.
 */
#include "Scripts/Manager/S_AudioManagerGame.h"

#include "Scripts/ControlPlayer/S_PlayerMoveController.h"

#include <algorithm>

#include "Scripts/S_SavePref.h"
#include "Scripts/Trap/S_AudioTrap.h"
#include "engine/audio/Audio.h"
#include "engine/core/Log.h"

namespace {
constexpr std::string_view kBackgroundClip = "BGM2";
constexpr float kBackgroundVolume = 0.5f;
}  // namespace

// --- BoolNotification ---

S_AudioManagerGame::BoolNotification S_AudioManagerGame::SetSFX;

void S_AudioManagerGame::BoolNotification::AddListener(const engine::Component& listener,
                                                       std::function<void(bool)> handler) {
    // Listeners are matched by address, and a new component may sit where a destroyed one was, so
    // the life token is renewed together with the handler.
    for (Entry& e : entries) {
        if (e.listener == &listener) {
            e.life = listener.lifeToken();
            e.handler = std::move(handler);
            return;
        }
    }
    entries.push_back({&listener, listener.lifeToken(), std::move(handler)});
}

void S_AudioManagerGame::BoolNotification::RemoveListener(const engine::Component& listener) {
    for (Entry& e : entries) {
        if (e.listener == &listener) {
            // Cleared rather than erased: a notification may be going through the list.
            e.listener = nullptr;
            e.handler = nullptr;
        }
    }
    // Compacting shifts the entries, which would upset the indices of a running Invoke, so it
    // waits until none is on the stack.
    if (invoking == 0) Compact();
}

void S_AudioManagerGame::BoolNotification::Invoke(bool value) {
    // A counter rather than a flag, because a handler may call Invoke again; only the outermost
    // call brings it back to 0 and compacts.
    ++invoking;
    // Listeners added while this runs hear the next one; indices survive growth.
    const std::size_t count = entries.size();
    for (std::size_t i = 0; i < count; ++i) {
        auto token = entries[i].life.lock();
        if (!entries[i].handler || !token || !token->alive) continue;
        // The copy also keeps the running handler alive when it removes its own listener, which
        // clears the handler in the entry.
        auto handler = entries[i].handler;  // the handler may add listeners and move the list
        handler(value);
    }
    --invoking;
    if (invoking == 0) Compact();
}

// Applies the same test as Invoke, so entries that are cleared or whose component is gone do not
// count even before they are compacted away.
int S_AudioManagerGame::BoolNotification::ListenerCount() const {
    int count = 0;
    for (const Entry& e : entries) {
        auto token = e.life.lock();
        if (e.handler && token && token->alive) ++count;
    }
    return count;
}

void S_AudioManagerGame::BoolNotification::Compact() {
    std::erase_if(entries, [](const Entry& e) {
        auto token = e.life.lock();
        return !e.handler || !token || !token->alive;
    });
}

// --- S_AudioManagerGame ---

void S_AudioManagerGame::Awake() {
    Ins = this;
    runMusic = S_SavePref::GetMusic() == 1;
    runSfx = S_SavePref::GetSfx() == 1;
    // Muted, not stopped: Start still plays the clip, so SetMusic only has to lift the mute later.
    if (!runMusic && backgroundMusic) backgroundMusic->mute = true;
}

void S_AudioManagerGame::Start() {
    _audioConfiguration = engine().GetSubsystem<engine::Audio>().GetConfiguration();
    _audioSource = GetComponent<engine::AudioSource>();
    // With no clips there is nothing to look up, so the music start and its warning are skipped
    // too.
    if (commonAudio.empty()) return;
    _audioList.reserve(commonAudio.size());
    for (const engine::AudioClip* clip : commonAudio) {
        // When two clips share a name, the later one in commonAudio wins.
        if (clip) _audioList.insert_or_assign(clip->name, clip);
    }
    RandomBGMClip();
}

void S_AudioManagerGame::OnDestroy() {
    // Another manager may have taken Ins in its own Awake before this one is destroyed; its
    // pointer must stay.
    if (Ins == this) Ins = nullptr;
}

const engine::AudioClip* S_AudioManagerGame::FindClip(std::string_view name) const {
    auto it = _audioList.find(name);
    return it == _audioList.end() ? nullptr : it->second;
}

const engine::AudioClip* S_AudioManagerGame::RequireClip(std::string_view name,
                                                         std::string_view caller) {
    if (const engine::AudioClip* clip = FindClip(name)) return clip;
    // The name alone is remembered, so the warning shows the first caller that missed it, and
    // later misses from other callers stay silent.
    if (warnedNames.find(name) == warnedNames.end()) {
        warnedNames.emplace(name);
        engine::LogWarning("{}: no clip named \"{}\"", caller, name);
    }
    return nullptr;
}

void S_AudioManagerGame::PlayOneShotInDictionary(std::string_view name) {
    PlayOneShotInDictionary(name, 1.0f);
}

// Plays on the source found beside this component and ignores an unknown name silently;
// RunSfxAudio uses the second source and warns.
void S_AudioManagerGame::PlayOneShotInDictionary(std::string_view name, float volume) {
    if (!runSfx || !_audioSource) return;
    if (const engine::AudioClip* clip = FindClip(name)) _audioSource->PlayOneShot(clip, volume);
}

void S_AudioManagerGame::RunSfxAudio(std::string_view name, float volume) {
    if (!runSfx) return;
    const engine::AudioClip* clip = RequireClip(name, "RunSfxAudio");
    if (clip && AudioSource) AudioSource->PlayOneShot(clip, volume);
}

void S_AudioManagerGame::PlayeOneShotCustom(const engine::AudioClip* clip, float volume) {
    if (clip && _audioSource) _audioSource->PlayOneShot(clip, volume);
}

float S_AudioManagerGame::GetAudioLength(std::string_view name) {
    const engine::AudioClip* clip = RequireClip(name, "GetAudioLength");
    return clip ? static_cast<float>(clip->Length()) : 0.0f;
}

void S_AudioManagerGame::SetAudioClipToAudioSource(const engine::AudioClip* clip,
                                                   engine::AudioSource* source) {
    if (!source) return;
    source->clip = clip;
    source->Play();
}

void S_AudioManagerGame::RandomBGMClip() {
    if (const engine::AudioClip* clip = RequireClip(kBackgroundClip, "RandomBGMClip")) {
        SetAudioClipToAudioSource(clip, backgroundMusic);
    }
}

bool S_AudioManagerGame::SetSfx() {
    // The field and the stored value both change before anyone is told, so a handler that asks
    // RunSfx() already gets the new setting.
    runSfx = !runSfx;
    S_SavePref::SetSfx(runSfx ? 1 : 0);
    if (_playerMoveController) _playerMoveController->SetSfx(runSfx);
    SetSFX.Invoke(runSfx);
    return runSfx;
}

bool S_AudioManagerGame::SetMusic() {
    runMusic = !runMusic;
    S_SavePref::SetMusic(runMusic ? 1 : 0);
    if (backgroundMusic) backgroundMusic->mute = !runMusic;
    return runMusic;
}

void S_AudioManagerGame::ResetAllAudio() {
    // This must come first: it stops every sound, including any that had been restarted before it.
    engine().GetSubsystem<engine::Audio>().Reset(_audioConfiguration);
    if (backgroundMusic) {
        // The music restarts even when switched off, only muted, so a later SetMusic finds it
        // running.
        backgroundMusic->mute = !runMusic;
        backgroundMusic->volume = kBackgroundVolume;
        backgroundMusic->Play();
    }
    for (engine::AudioSource* source : listAudiorunnings) {
        // A source only plays while it and its object are on.
        if (!source || !source->isActiveAndEnabled()) continue;
        source->volume = 1.0f;
        source->mute = !runSfx;
        source->Play();
    }
    for (const engine::Ref<S_AudioTrap>& trap : listAudioControllers) {
        if (S_AudioTrap* t = trap.get(); t && t->isActiveAndEnabled()) t->ResetAudio();
    }
}

// Registering a trap twice lists it once, and removing one that is not listed changes nothing.
void S_AudioManagerGame::RegisterAudio(S_AudioTrap* trap, bool isRegister) {
    if (!trap) return;
    // Dead entries go too, so the list never grows with traps long destroyed.
    std::erase_if(listAudioControllers, [](const engine::Ref<S_AudioTrap>& r) { return !r; });
    auto it = std::find_if(listAudioControllers.begin(), listAudioControllers.end(),
                           [trap](const engine::Ref<S_AudioTrap>& r) { return r.get() == trap; });
    // The wish decides, not presence: a trap switched off before its end-of-frame
    // registration must not end up listed while off, and unlisted once on again.
    if (isRegister && it == listAudioControllers.end()) {
        listAudioControllers.emplace_back(trap);
    } else if (!isRegister && it != listAudioControllers.end()) {
        listAudioControllers.erase(it);
    }
}
