#include "engine/platform/mixer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

namespace vexel::platform {
namespace {

// Frames mixed per pass: the accumulator lives on the stack, so the audio
// thread never allocates.
constexpr int kBlockFrames = 256;

std::int16_t Clip(float value) {
  return static_cast<std::int16_t>(std::clamp(std::lrint(value), -32768L, 32767L));
}

}  // namespace

Mixer::Voice* Mixer::Find(int channel) {
  for (Voice& voice : voices_) {
    if (voice.channel == channel) return &voice;
  }
  return nullptr;
}

void Mixer::Apply(const AudioOperation& operation) {
  using Kind = AudioOperation::Kind;
  // A sample replaced or dropped here is released after the lock, so the
  // audio thread never waits for memory to be freed.
  std::shared_ptr<const SoundSample> released;
  std::lock_guard lock(mutex_);
  if (operation.kind == Kind::kAllocate) {
    if (!Find(operation.channel)) {
      Voice voice;
      voice.channel = operation.channel;
      voices_.push_back(std::move(voice));
    }
    return;
  }
  Voice* voice = Find(operation.channel);
  if (!voice) return;
  voice->volume = operation.volume;
  voice->rate = operation.rate;
  switch (operation.kind) {
    case Kind::kFree:
      released = std::move(voice->sample);
      voices_.erase(voices_.begin() + (voice - voices_.data()));
      break;
    case Kind::kPlay:
      released = std::exchange(voice->sample, operation.sample);
      voice->position = 0;
      voice->loop = operation.loop;
      // An empty sample has no frame to read, so it does not start.
      voice->playing = voice->sample && voice->sample->rate > 0 && voice->sample->Frames() > 0;
      voice->paused = false;
      break;
    case Kind::kStop:
      released = std::move(voice->sample);
      voice->playing = false;
      voice->paused = false;
      break;
    case Kind::kPause:
      voice->paused = voice->playing;
      break;
    case Kind::kResume:
      voice->paused = false;
      break;
    case Kind::kAllocate:
    case Kind::kVolume:
    case Kind::kRate:
      break;
  }
}

void Mixer::Mix(std::int16_t* out, int frames) {
  std::array<float, kBlockFrames * kOutputChannels> accumulator;
  std::lock_guard lock(mutex_);
  while (frames > 0) {
    const int block = std::min(frames, kBlockFrames);
    std::fill_n(accumulator.begin(), block * kOutputChannels, 0.0f);
    for (Voice& voice : voices_) {
      if (voice.playing && !voice.paused) MixVoice(voice, accumulator.data(), block);
    }
    for (int i = 0; i < block * kOutputChannels; ++i) out[i] = Clip(accumulator[i]);
    out += block * kOutputChannels;
    frames -= block;
  }
}

void Mixer::MixVoice(Voice& voice, float* accumulator, int frames) const {
  const SoundSample& sample = *voice.sample;
  const std::int16_t* data = sample.samples.data();
  const int channels = sample.channels;
  const std::size_t length = sample.Frames();
  const double step = static_cast<double>(sample.rate) * voice.rate / output_rate_;
  // The right side reads the left one of a mono sample.
  const int right = channels > 1 ? 1 : 0;
  const float gain = voice.volume;
  double position = voice.position;
  for (int f = 0; f < frames; ++f) {
    const std::size_t index = static_cast<std::size_t>(position);
    const float t = static_cast<float>(position - static_cast<double>(index));
    // The frame after the last is the first again when looping, silence
    // otherwise.
    const std::size_t next = index + 1 < length ? index + 1 : 0;
    const float keep = next != 0 || voice.loop ? 1.0f : 0.0f;
    const std::int16_t* a = data + index * channels;
    const std::int16_t* b = data + next * channels;
    accumulator[2 * f] += gain * (a[0] + t * (keep * b[0] - a[0]));
    accumulator[2 * f + 1] += gain * (a[right] + t * (keep * b[right] - a[right]));
    position += step;
    if (position >= static_cast<double>(length)) {
      if (!voice.loop) {
        voice.playing = false;
        break;
      }
      position = std::fmod(position, static_cast<double>(length));
    }
  }
  voice.position = position;
}

}  // namespace vexel::platform
