#pragma once
// The gameplay sound: background music, effects named by clip name, the music and
// effects switches, and the restore after an advertisement took the device's audio.
// Looping trap sounds register here so the switches and the restore reach them.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "Scripts/Pattern/S_SingletonBaby.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioConfiguration.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"

class S_AudioTrap;
class S_PlayerMoveController;

class S_AudioManagerGame : public S_SingletonBaby<S_AudioManagerGame> {
public:
    // A static notification carrying a bool. Each listener is one component; adding it
    // again replaces its handler, and a listener whose object is gone is skipped.
    class BoolNotification {
    public:
        void AddListener(const engine::Component& listener, std::function<void(bool)> handler);
        void RemoveListener(const engine::Component& listener);
        void Invoke(bool value);
        int ListenerCount() const;

    private:
        struct Entry {
            const engine::Component* listener = nullptr;
            std::weak_ptr<engine::LifeToken> life;
            std::function<void(bool)> handler;
        };
        void Compact();
        std::vector<Entry> entries;
        int invoking = 0;
    };

    static inline S_AudioManagerGame* Ins = nullptr;
    // Raised with the new effects setting; trap sounds listen.
    static BoolNotification SetSFX;
    // The engine's output configuration, captured at the first frame for the restore.
    static inline engine::AudioConfiguration _audioConfiguration;

    // Configured (scene content).
    std::vector<const engine::AudioClip*> commonAudio;
    // The second source, for the player's movement sounds.
    engine::AudioSource* AudioSource = nullptr;
    // Looping sources restarted by the restore.
    std::vector<engine::AudioSource*> listAudiorunnings;
    // The music source; the hub's backgroundMusic points at the same source.
    engine::AudioSource* backgroundMusic = nullptr;
    // Told the effects setting, so its own sounds follow it.
    S_PlayerMoveController* _playerMoveController = nullptr;

    bool runSfx = true;
    bool runMusic = true;
    std::vector<engine::Ref<S_AudioTrap>> listAudioControllers;

    bool RunSfx() const { return runSfx; }
    // Read-only in effect: the setting changes only through SetSfx().
    void RunSfx(bool) {}
    bool RunMusic() const { return runMusic; }
    void RunMusic(bool value) { runMusic = value; }

    void PlayOneShotInDictionary(std::string_view name);
    void PlayOneShotInDictionary(std::string_view name, float volume);
    void RunSfxAudio(std::string_view name, float volume);
    // Plays whatever the effects setting says (animation events bring their own clip).
    void PlayeOneShotCustom(const engine::AudioClip* clip, float volume);
    // Seconds; 0 for an unknown name.
    float GetAudioLength(std::string_view name);
    void SetAudioClipToAudioSource(const engine::AudioClip* clip, engine::AudioSource* source);
    void RandomBGMClip();

    // Toggle a setting, store it, return the new value.
    bool SetSfx();
    bool SetMusic();
    // Re-opens the output (which stops every sound) and restarts what should play.
    void ResetAllAudio();
    void RegisterAudio(S_AudioTrap* trap, bool isRegister);

    // The clip of that name in the dictionary, or null.
    const engine::AudioClip* FindClip(std::string_view name) const;

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    // Known name or null, with one warning per unknown name.
    const engine::AudioClip* RequireClip(std::string_view name, std::string_view caller);

    struct NameHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const {
            return std::hash<std::string_view>{}(s);
        }
    };

    std::unordered_map<std::string, const engine::AudioClip*, NameHash, std::equal_to<>> _audioList;
    engine::AudioSource* _audioSource = nullptr;
    std::unordered_set<std::string, NameHash, std::equal_to<>> warnedNames;
};
