// The test platform's audio device: records every channel operation with
// the platform clock's time, and mixes what the channels play only when
// the test asks for output, so mixed samples can be measured without a
// sound card or a running audio thread. Main thread only.
//
// Depends on: engine/platform/sound/mixer.h, engine/platform/clock.h.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/platform/sound/audio_device.h"
#include "engine/platform/sound/mixer.h"

namespace vexel::platform::headless {

struct AudioRecord {
  // Millisecs() when the operation arrived.
  std::int32_t time = 0;
  // The operation as the channel sent it: its kind, channel, sample and
  // the channel's volume and rate after it.
  AudioOperation operation;
};

class RecordingAudioDevice : public AudioDevice {
 public:
  static constexpr int kOutputRate = 44100;

  void Apply(const AudioOperation& operation) override;

  const std::vector<AudioRecord>& Records() const { return records_; }
  // The records of one kind, in order.
  std::vector<AudioRecord> RecordsOf(AudioOperation::Kind kind) const;
  void ClearRecords() { records_.clear(); }

  // The next frames of mixed output: frames x 2 interleaved stereo values.
  std::vector<std::int16_t> Render(int frames);

 private:
  std::vector<AudioRecord> records_;
  Mixer mixer_{kOutputRate};
};

// Installs a fresh recording device as the current audio device and
// returns it.
std::shared_ptr<RecordingAudioDevice> InstallRecordingAudio();

}  // namespace vexel::platform::headless
