/*
 * Keeps the process-wide list of audio objects and one shared free channel, and turns every volume
 * change into a channel volume. NewAudio builds an object from the sound cache or the loader and
 * appends it to AudioList. Play, Resume and the fades only queue TAudioFader commands; UpdateAll,
 * run once a frame, hands each object's commands the object and carries out the play or resume
 * they return on its channel. The static volumes are shared by every object, so each setter clamps
 * and then reapplies the volumes across the whole list.
 */
#include "engine/audio/audio.h"

#include <algorithm>
#include <utility>

#include "engine/scene/global_timer.h"
#include "engine/resources/packed_sound.h"
#include "engine/platform/error.h"
#include "engine/platform/text.h"

namespace vexel {
namespace {

// The larger of x and 0, then the smaller of that and 1; not a number
// gives 0.
float Clamp(float x) { return x > 0 ? (x < 1 ? x : 1) : 0; }

// Holds the free channel in a function-local static; Start replaces it, and FreeChannel allocates
// one if it is still empty.
platform::AudioChannelPtr& FreeSlot() {
  static platform::AudioChannelPtr channel;
  return channel;
}

}  // namespace

void TAudio::Start() {
  TSoundData::Cache().Clear();
  AudioList().Clear();
  MasterVolume = UserMasterVolume = SoundVolume = MusicVolume = 1;
  FreeSlot() = platform::AudioChannel::Allocate();
  SetFreeVolume(0.6f);
}

OrderedList<TAudio>& TAudio::AudioList() {
  static OrderedList<TAudio> list;
  return list;
}

const platform::AudioChannelPtr& TAudio::FreeChannel() {
  if (!FreeSlot()) FreeSlot() = platform::AudioChannel::Allocate();
  return FreeSlot();
}

std::shared_ptr<TAudio> TAudio::NewAudio(const SoundSource& source, float volume,
                                         platform::AudioChannelPtr channel, int flags) {
  // The cache comes first, so a path already loaded with these flags is never loaded again.
  platform::SoundPtr sound = TSoundData::Find(source, flags);
  if (!sound) {
    // A loaded sound with no cache entry is used as it is and is not added to the cache.
    if (const auto* loaded = std::get_if<platform::SoundPtr>(&source)) {
      sound = *loaded;
      // Nothing could ever play it.
      if (!sound) throw Error(" [TAudio.NewSound] Sound  can't be loaded.");
    } else {
      const std::string& text = std::get<std::string>(source);
      // Lower-casing and turning "\" into "/" give the same key that TSoundData::Key builds from
      // the path, so later Find calls match this entry.
      std::string path = Lower(text);
      std::replace(path.begin(), path.end(), '\\', '/');
      sound = LoadPackedSound(path, flags);
      if (!sound) throw Error(" [TAudio.NewSound] Sound " + text + " can't be loaded.");
      TSoundData::AddSound(path + std::to_string(flags), sound);
    }
  }
  // A null channel gives the object a channel of its own, which is never the shared free one.
  if (!channel) channel = platform::AudioChannel::Allocate();
  auto audio = std::make_shared<TAudio>();
  audio->Sound = std::move(sound);
  audio->Volume = audio->InitialVolume = volume;
  audio->Flags = flags;
  audio->Channel = std::move(channel);
  // Only the master volume is applied here; the class volume first takes effect at the next
  // ApplyChannelVolume.
  audio->Channel->SetVolume(volume * MasterVolume);
  AudioList().PushBack(audio);
  return audio;
}

void TAudio::Remove() {
  // This removes the sound's cache entry even when other objects share the sound, so a later
  // NewAudio for that path loads it again.
  if (Sound) TSoundData::Remove(Sound);
  if (Channel) Channel->Stop();
  FadeList.Clear();
  Sound.reset();
  Channel.reset();
  // Last: the list may hold the only other reference.
  AudioList().Remove(this);
}

std::shared_ptr<TAudioFader> TAudio::Queue(const char* mode, int delay) {
  auto fader = std::make_shared<TAudioFader>();
  fader->Mode = mode;
  // The fader acts only once the engine time is strictly later than StartTime, so a delay of 0
  // acts on the next frame whose time has advanced.
  fader->StartTime = TGlobalTimer::CurrentTime + delay;
  FadeList.PushBack(fader);
  return fader;
}

void TAudio::Play(int delay) { Queue("PLAY", delay); }

void TAudio::FreePlay(int delay) { Queue("FREEPLAY", delay); }

void TAudio::Resume(int delay) { Queue("RESUME", delay); }

void TAudio::VolumeFade(float target, int duration, int delay) {
  const auto fader = Queue("FADER", delay);
  fader->Volume = Clamp(target);
  // For example, FadeOut(500, 0) at engine time 1000 gives StartTime 1000 and EndTime 1500; with a
  // duration of 0 the fade sets the target on its first active frame.
  fader->EndTime = fader->StartTime + duration;
}

void TAudio::FadeOut(int duration, int delay) { VolumeFade(0, duration, delay); }

void TAudio::FadeIn(int duration, int delay) { VolumeFade(InitialVolume, duration, delay); }

void TAudio::FadeOutAll(int duration, int delay) {
  AudioList().ForEach([&](const std::shared_ptr<TAudio>& audio) { audio->FadeOut(duration, delay); });
}

void TAudio::FadeInAll(int duration, int delay) {
  AudioList().ForEach([&](const std::shared_ptr<TAudio>& audio) { audio->FadeIn(duration, delay); });
}

void TAudio::PlayNow() {
  // The Channel check also covers a removed object, because Remove resets Sound and Channel
  // together.
  if (!Channel) return;
  if (Paused != 0) {
    Channel->Resume();
  } else {
    Channel->Play(*Sound);
  }
  Paused = 0;
}

void TAudio::FreePlayNow() {
  if (!Sound) return;
  FreeChannel()->Play(*Sound);
  Paused = 0;
}

void TAudio::Pause() {
  if (Channel) Channel->Pause();
  Paused = 1;
  // Clearing the queue stops a pending PLAY, or a fade toward a nonzero target, from resuming the
  // channel again.
  FadeList.Clear();
}

void TAudio::ClearFade() { FadeList.Clear(); }

void TAudio::Reset() {
  FadeList.Clear();
  Volume = InitialVolume;
  ApplyChannelVolume();
}

void TAudio::ResetAll() {
  AudioList().ForEach([](const std::shared_ptr<TAudio>& audio) { audio->Reset(); });
}

void TAudio::StopMe() {
  FadeList.Clear();
  if (Channel) Channel->Stop();
}

void TAudio::StopAll() {
  AudioList().ForEach([](const std::shared_ptr<TAudio>& audio) { audio->StopMe(); });
}

void TAudio::PauseMe() {
  FadeList.ForEach([](const std::shared_ptr<TAudioFader>& fader) { fader->Pause(); });
}

void TAudio::ResumeMe() {
  FadeList.ForEach([](const std::shared_ptr<TAudioFader>& fader) { fader->Resume(); });
}

void TAudio::PauseAll() {
  AudioList().ForEach([](const std::shared_ptr<TAudio>& audio) { audio->PauseMe(); });
}

void TAudio::ResumeAll() {
  AudioList().ForEach([](const std::shared_ptr<TAudio>& audio) { audio->ResumeMe(); });
}

void TAudio::Update() {
  FadeList.ForEach([this](const std::shared_ptr<TAudioFader>& fader) {
    switch (fader->Update(*this)) {
      case TAudioFader::kPlay:
        // A PLAY command returns kResume instead when the object is paused, so kPlay always
        // restarts the sound from the start.
        Channel->Play(*Sound);
        Paused = 0;
        break;
      case TAudioFader::kResume:
        Channel->Resume();
        Paused = 0;
        break;
      case TAudioFader::kFreePlay:
        FreeChannel()->Play(*Sound);
        Paused = 0;
        break;
      default:
        break;
    }
  });
}

void TAudio::UpdateAll() {
  AudioList().ForEach([](const std::shared_ptr<TAudio>& audio) { audio->Update(); });
}

int TAudio::Playing() const { return Paused == 0 ? 1 : 0; }

void TAudio::ApplyChannelVolume() {
  if (!Channel) return;
  // For example, Volume 0.5 on a music object with MusicVolume 0.8 and MasterVolume 1 gives the
  // channel 0.4.
  Channel->SetVolume(Volume * (Flags != 0 ? MusicVolume : SoundVolume) * MasterVolume);
}

void TAudio::ForceVolume(float volume) {
  // The user's level is kept, so a later ShiftVolume starts from it. For example, after
  // ForceVolume(0) with a user level of 0.8, ShiftVolume(0.1) sets both the user and effective
  // masters to 0.9.
  MasterVolume = Clamp(volume);
  SetAllVolume();
}

void TAudio::SetVolume(float volume) {
  UserMasterVolume = Clamp(volume);
  MasterVolume = UserMasterVolume;
  SetAllVolume();
}

// The result is clamped in SetVolume: 0.9 + 0.25 becomes 1.
void TAudio::ShiftVolume(float delta) { SetVolume(UserMasterVolume + delta); }

void TAudio::SetFreeVolume(float volume) { FreeChannel()->SetVolume(Clamp(volume)); }

void TAudio::SetSoundVolume(float volume) {
  SoundVolume = Clamp(volume);
  SetAllSoundVolume();
}

void TAudio::ShiftSoundVolume(float delta) { SetSoundVolume(SoundVolume + delta); }

void TAudio::SetMusicVolume(float volume) {
  MusicVolume = Clamp(volume);
  SetAllMusicVolume();
}

void TAudio::ShiftMusicVolume(float delta) { SetMusicVolume(MusicVolume + delta); }

void TAudio::SetAllSoundVolume() {
  AudioList().ForEach([](const std::shared_ptr<TAudio>& audio) {
    // This class test matches the one in ApplyChannelVolume, so only objects that use SoundVolume
    // are touched.
    if (audio->Flags == 0) audio->ApplyChannelVolume();
  });
}

void TAudio::SetAllMusicVolume() {
  AudioList().ForEach([](const std::shared_ptr<TAudio>& audio) {
    if (audio->Flags != 0) audio->ApplyChannelVolume();
  });
}

void TAudio::SetAllVolume() {
  AudioList().ForEach([](const std::shared_ptr<TAudio>& audio) { audio->ApplyChannelVolume(); });
}

std::shared_ptr<TAudio> CreateSound(const SoundSource& source, float volume,
                                    platform::AudioChannelPtr channel) {
  return TAudio::NewAudio(source, volume, std::move(channel), 0);
}

std::shared_ptr<TAudio> CreateMusic(const SoundSource& source, float volume,
                                    platform::AudioChannelPtr channel) {
  return TAudio::NewAudio(source, volume, std::move(channel), 1);
}

void DropAudio(std::shared_ptr<TAudio>& audio) {
  // The pointer is reset even when it was already null, so calling this twice does nothing.
  if (audio) audio->Remove();
  audio.reset();
}

}  // namespace vexel
