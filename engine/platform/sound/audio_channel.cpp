/*
 * Turns each channel call into an AudioOperation and hands it to the device captured when the
 * channel was allocated. Allocate numbers the channel and announces it with kAllocate, and the
 * destructor sends kFree. SetVolume and SetRate store their value before sending, so every
 * operation carries the current volume and rate.
 */
#include "engine/platform/sound/audio_channel.h"

#include <cmath>
#include <utility>

namespace vexel::platform {

AudioChannelPtr AudioChannel::Allocate() {
  // Pre-incremented from 0, so the first channel gets id 1 and no id repeats while the counter
  // does not overflow.
  static int serial = 0;
  AudioChannelPtr channel(new AudioChannel(CurrentAudioDevice(), ++serial));
  channel->Send(AudioOperation::Kind::kAllocate);
  return channel;
}

AudioChannel::AudioChannel(std::shared_ptr<AudioDevice> device, int id)
    : device_(std::move(device)), id_(id) {}

AudioChannel::~AudioChannel() { Send(AudioOperation::Kind::kFree); }

void AudioChannel::Play(const Sound& sound) {
  Send(AudioOperation::Kind::kPlay, sound.Sample(), sound.Looping());
}

void AudioChannel::Stop() { Send(AudioOperation::Kind::kStop); }

void AudioChannel::Pause() { Send(AudioOperation::Kind::kPause); }

void AudioChannel::Resume() { Send(AudioOperation::Kind::kResume); }

void AudioChannel::SetVolume(float volume) {
  // Written so that not-a-number fails both tests and lands on 0.
  volume_ = volume > 0 ? (volume < 1 ? volume : 1) : 0;
  Send(AudioOperation::Kind::kVolume);
}

void AudioChannel::SetRate(float rate) {
  // A zero rate would never finish and a negative one would read before
  // the sample.
  if (!(rate > 0) || !std::isfinite(rate)) return;
  rate_ = rate;
  Send(AudioOperation::Kind::kRate);
}

void AudioChannel::Send(AudioOperation::Kind kind, std::shared_ptr<const SoundSample> sample,
                        bool loop) {
  AudioOperation operation;
  operation.kind = kind;
  operation.channel = id_;
  operation.sample = std::move(sample);
  operation.loop = loop;
  operation.volume = volume_;
  operation.rate = rate_;
  // For kVolume and kRate the new value travels only in these fields, so the device takes it from
  // whichever operation arrives.
  device_->Apply(operation);
}

}  // namespace vexel::platform
