#pragma once
// A sound player on an object: one main clip (play, pause, loop, time) and any number
// of one-shots layered on top. Field changes reach the output at the next call on the
// source or at the frame's audio phase, whichever comes first. A source that is
// disabled, or whose object is deactivated, stops; a source only plays while active.
#include <string_view>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioOutput.h"
#include "engine/core/Component.h"

namespace engine {

class Audio;

class AudioSource : public Component {
public:
    const AudioClip* clip = nullptr;
    float volume = 1.0f;  // 0 to 1
    bool mute = false;    // keeps playing, silently
    bool loop = false;    // the main clip only
    bool playOnAwake = false;
    int outputAudioMixerGroup = -1;  // mixer group index; -1 goes straight to the master

    // Restarts `clip` from the start (or from a time set while stopped).
    void Play();
    void Pause();
    void UnPause();
    // Stops the main clip and every one-shot.
    void Stop();
    // Plays `clip` once over whatever plays, at volume × volumeScale; ends on its own.
    void PlayOneShot(const AudioClip* oneShot, float volumeScale = 1.0f);

    // Any clip of this source playing and not paused.
    bool isPlaying() const;
    // Seconds into the main clip.
    float time() const;
    void SetTime(float seconds);
    // Routes the source to the first mixer group of that name; false if there is none.
    bool SetOutputGroup(std::string_view groupName);

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    friend class Audio;
    // Opens the source's channel on first use; -1 (warned once) while the source is not
    // active and enabled.
    int PlayableChannel();
    void Sync();

    Audio* audio_ = nullptr;
    int channel_ = -1;
    ChannelSettings pushed_;
    bool warnedInactive_ = false;
};

}  // namespace engine
