#include "engine/audio/Audio.h"

#include <algorithm>
#include <mutex>

#include "engine/audio/AudioSource.h"
#include "engine/audio/NullAudioDevice.h"
#include "engine/core/ContentPath.h"
#include "engine/core/Engine.h"

namespace engine {
namespace {

// Clips never change once made, so every engine of the process (tests make many) shares
// one synthesis of the bank.
std::shared_ptr<const SoundBank> SharedContentBank() {
    static std::mutex mutex;
    static std::shared_ptr<const SoundBank> bank;
    std::lock_guard lock(mutex);
    if (!bank) bank = std::make_shared<SoundBank>(SoundBank::LoadFile(ContentPath("sounds.json")));
    return bank;
}

}  // namespace

Audio::Audio(Engine& engine) : engine_(engine), output_(std::make_unique<NullAudioDevice>()) {
    sources_.reserve(AudioOutput::kReservedChannels);
    AudioMixer& mix = output_.Mixer();
    mix.AddGroup(kMusicGroup);
    mix.AddGroup(kSfxGroup);
    mix.ExposeParameter("MasterVolume", "Master");
    mix.ExposeParameter("MusicVolume", kMusicGroup);
    mix.ExposeParameter("SfxVolume", kSfxGroup);
}

Audio::~Audio() {
    // Sources normally unregister as their objects go; any left must not reach back.
    for (AudioSource* source : sources_) source->audio_ = nullptr;
}

const SoundBank& Audio::bank() {
    if (!bank_) bank_ = SharedContentBank();
    return *bank_;
}

void Audio::Register(AudioSource& source) {
    if (std::find(sources_.begin(), sources_.end(), &source) == sources_.end()) {
        sources_.push_back(&source);
    }
}

void Audio::Unregister(AudioSource& source) {
    std::erase(sources_, &source);
}

void Audio::RunPhase(FramePhase phase) {
    if (phase != FramePhase::Present) return;
    for (AudioSource* source : sources_) source->Sync();
    output_.Update(engine_.time().unscaledDeltaTime);
}

}  // namespace engine
