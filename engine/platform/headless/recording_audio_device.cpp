/*
 * Every channel operation is logged with the platform time and then passed to a mixer that runs
 * only when Render asks, so tests see both what was requested and what it sounds like.
 */
#include "engine/platform/headless/recording_audio_device.h"

#include "engine/platform/clock.h"

namespace vexel::platform::headless {

void RecordingAudioDevice::Apply(const AudioOperation& operation) {
  records_.push_back(AudioRecord{Millisecs(), operation});
  mixer_.Apply(operation);
}

std::vector<AudioRecord> RecordingAudioDevice::RecordsOf(AudioOperation::Kind kind) const {
  std::vector<AudioRecord> found;
  for (const AudioRecord& record : records_) {
    if (record.operation.kind == kind) found.push_back(record);
  }
  return found;
}

std::vector<std::int16_t> RecordingAudioDevice::Render(int frames) {
  // One value per output channel per frame, interleaved; frames of 0 gives an empty buffer.
  std::vector<std::int16_t> out(static_cast<std::size_t>(frames) * Mixer::kOutputChannels);
  mixer_.Mix(out.data(), frames);
  return out;
}

std::shared_ptr<RecordingAudioDevice> InstallRecordingAudio() {
  auto device = std::make_shared<RecordingAudioDevice>();
  InstallAudioDevice(device);
  return device;
}

}  // namespace vexel::platform::headless
