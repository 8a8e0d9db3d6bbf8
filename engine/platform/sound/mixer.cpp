#include "engine/platform/sound/mixer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

namespace vexel::platform {
namespace {

// Frames mixed per pass: the accumulator lives on the stack, so the audio
// thread never allocates.
constexpr int kBlockFrames = 256;
// The riding gain keeps the sum's envelope at the knee, -1 dBFS, which is
// where every one of the game's files peaks at most: one sound at its
// volume never reaches it and passes untouched. The envelope rises within
// about a millisecond, holds longer than a low tone's period, so the gain
// does not bend single waves, and falls back over a tenth of a second.
// What passes the knee before the gain has come down is bent smoothly
// under full scale.
constexpr float kFullScale = 32767.0f;
constexpr float kKnee = 29204.0f;
constexpr double kAttackSeconds = 0.001;
constexpr double kHoldSeconds = 0.025;
constexpr double kReleaseSeconds = 0.1;

float Step(double seconds, int rate) {
  return static_cast<float>(1.0 - std::exp(-1.0 / (seconds * std::max(1, rate))));
}

// Identity up to the knee, then a curve that meets full scale only at
// infinity.
float Bend(float value) {
  const float size = std::abs(value);
  if (size <= kKnee) return value;
  const float room = kFullScale - kKnee;
  return std::copysign(kKnee + room * std::tanh((size - kKnee) / room), value);
}

std::int16_t Clip(float value) {
  return static_cast<std::int16_t>(std::clamp(std::lrint(value), -32768L, 32767L));
}

}  // namespace

Mixer::Mixer(int output_rate)
    : output_rate_(output_rate),
      attack_(Step(kAttackSeconds, output_rate)),
      release_(Step(kReleaseSeconds, output_rate)),
      hold_frames_(static_cast<int>(kHoldSeconds * output_rate)) {}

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
    Limit(accumulator.data(), out, block);
    out += block * kOutputChannels;
    frames -= block;
  }
}

void Mixer::Limit(const float* accumulator, std::int16_t* out, int frames) {
  for (int f = 0; f < frames; ++f) {
    const float left = accumulator[2 * f];
    const float right = accumulator[2 * f + 1];
    const float loudest = std::max(std::abs(left), std::abs(right));
    if (loudest >= envelope_) {
      envelope_ += (loudest - envelope_) * attack_;
      held_ = hold_frames_;
    } else if (held_ > 0) {
      --held_;
    } else {
      envelope_ += (loudest - envelope_) * release_;
    }
    if (envelope_ <= kKnee && loudest <= kKnee) {
      out[2 * f] = Clip(left);
      out[2 * f + 1] = Clip(right);
      continue;
    }
    const float gain = envelope_ > kKnee ? kKnee / envelope_ : 1.0f;
    out[2 * f] = Clip(Bend(left * gain));
    out[2 * f + 1] = Clip(Bend(right * gain));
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
