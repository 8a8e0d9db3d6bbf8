// TAudio: the audio manager. Every sound and piece of music of the game is
// a TAudio: one cached sound bound to one playback channel, with its own
// volume, under a master volume and a sound or a music class volume.
// Plays, resumes and fades are queued as TAudioFader commands that
// UpdateAll, once per frame, runs when the engine clock passes their start;
// PauseAll and ResumeAll freeze and thaw the queued commands (the channels
// play on). A shared free channel at its own volume plays fire-and-forget
// sounds.
//
// A channel is given Volume x class volume x master volume (at creation
// Volume x master alone), clamped to 0 to 1 by the channel.
//
// Main thread only.
//
// Depends on: engine/audio/audio_fader.h, engine/audio/sound_data.h,
// engine/resources/packed_sound.h, engine/scene/global_timer.h, engine/platform's channels.
#pragma once

#include <memory>
#include <string>

#include "engine/audio/audio_fader.h"
#include "engine/scene/live_count.h"
#include "engine/scene/ordered_list.h"
#include "engine/platform/sound/audio_channel.h"
#include "engine/platform/object.h"
#include "engine/platform/sound/sound.h"
#include "engine/audio/sound_data.h"

namespace vexel {

class TAudio : public Object, public LiveCount<TAudio> {
 public:
  platform::SoundPtr Sound;
  // The object's own volume, before the class and master volumes.
  float Volume = 0;
  // 0: a sound, in the sound class; anything else: music, which loops, in
  // the music class.
  int Flags = 0;
  // The target of FadeIn and Reset.
  float InitialVolume = 0;
  platform::AudioChannelPtr Channel;
  // 1 after Pause, 0 after any play or resume.
  int Paused = 0;
  // Queued commands, run in order.
  OrderedList<TAudioFader> FadeList;

  // The effective master volume, the master the user chose, and the two
  // class volumes; each 0 to 1.
  static inline float MasterVolume = 1;
  static inline float UserMasterVolume = 1;
  static inline float SoundVolume = 1;
  static inline float MusicVolume = 1;

  // Engine start-up, and a fresh start for tests: the cache and the audio
  // list emptied, every volume 1, and a new free channel on the current
  // audio device at volume 0.6.
  static void Start();
  // Every live object, in order of creation.
  static OrderedList<TAudio>& AudioList();
  // The shared channel of FreePlay and FreePlayNow.
  static const platform::AudioChannelPtr& FreeChannel();

  // A new object for the source (a resource path or a loaded sound), with
  // the volume, on the channel or, when it is null, a channel of its own.
  // A path's sound comes from the cache or, the first time, from the
  // resource loader. Throws the loader's " [TLoader] Sound <path> not
  // found." and its other errors, and " [TAudio.NewSound] Sound <source>
  // can't be loaded." when the path gives nothing playable or the source
  // is a null sound.
  static std::shared_ptr<TAudio> NewAudio(const SoundSource& source, float volume,
                                          platform::AudioChannelPtr channel, int flags);

  // Releases the object: its cache entry goes (even when others share the
  // sound), its channel stops, its commands are dropped and it leaves the
  // audio list. Removing twice is harmless.
  void Remove();

  // Queued commands, acting after the delay in ms.
  void Play(int delay);
  void FreePlay(int delay);
  void Resume(int delay);
  // From now + delay to now + delay + duration, to the target (clamped).
  void VolumeFade(float target, int duration, int delay);
  void FadeOut(int duration, int delay);
  void FadeIn(int duration, int delay);
  static void FadeOutAll(int duration, int delay);
  static void FadeInAll(int duration, int delay);

  // At once: a paused object resumes, any other starts its sound afresh.
  void PlayNow();
  // At once, on the free channel.
  void FreePlayNow();
  // Pauses the channel and drops every queued command.
  void Pause();
  void ClearFade();
  // Drops the queued commands and goes back to InitialVolume.
  void Reset();
  static void ResetAll();
  // Drops the queued commands and stops the channel.
  void StopMe();
  static void StopAll();
  // Freeze and thaw the queued commands; the channel is not touched.
  void PauseMe();
  void ResumeMe();
  static void PauseAll();
  static void ResumeAll();

  // Runs the queued commands once; UpdateAll runs every object, once per
  // frame.
  void Update();
  static void UpdateAll();

  // 1 unless paused; the channel is not asked.
  int Playing() const;

  // Gives the channel Volume x class volume x master volume.
  void ApplyChannelVolume();

  // The effective master alone, leaving the user's level to return to.
  static void ForceVolume(float volume);
  // The user's master, which becomes the effective one.
  static void SetVolume(float volume);
  static void ShiftVolume(float delta);
  // The free channel's volume, with no class or master.
  static void SetFreeVolume(float volume);
  static void SetSoundVolume(float volume);
  static void ShiftSoundVolume(float delta);
  static void SetMusicVolume(float volume);
  static void ShiftMusicVolume(float delta);
  // Apply the channel volume of every sound, every music object, or all.
  static void SetAllSoundVolume();
  static void SetAllMusicVolume();
  static void SetAllVolume();

 private:
  std::shared_ptr<TAudioFader> Queue(const char* mode, int delay);
};

// NewAudio as a sound (flags 0) or as music (flags 1).
std::shared_ptr<TAudio> CreateSound(const SoundSource& source, float volume,
                                    platform::AudioChannelPtr channel = nullptr);
std::shared_ptr<TAudio> CreateMusic(const SoundSource& source, float volume,
                                    platform::AudioChannelPtr channel = nullptr);

// Removes the object, if there is one, and forgets it: how the game lets go
// of the sounds it keeps in its own values.
void DropAudio(std::shared_ptr<TAudio>& audio);

}  // namespace vexel
