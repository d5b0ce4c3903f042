#pragma once
// Turns a clip recipe into samples. Deterministic: the noise generator is seeded from
// the clip's name, so the same bank always gives the same samples.
#include "engine/audio/AudioClip.h"
#include "engine/audio/ClipRecipe.h"

namespace engine {

AudioClip SynthesiseClip(const ClipRecipe& recipe, int sampleRate);

}  // namespace engine
