// AudioQueue: plays PCM sounds through the sound server, one after another.
//
// It lives in a module of its own, lexvra-audio.so (SoundSink.cpp), which
// links Qt Multimedia and, through it, the sound server's libraries: the
// program starts without them, and SoundPlayer loads the module for its
// first sound (ProgramModule.h). The module and the program are built
// together from this header; the factory's name carries the version of the
// interface, so a module of another version is not taken.
#pragma once

#include "presentation/WaveImage.h"

#include <QByteArray>

#include <functional>

namespace lexvra {

// Samples as the WAVE image holds them.
struct PcmSound {
  QByteArray samples;
  int channels = 0;
  int sampleRate = 0;
  int bitsPerSample = 0;
  SampleKind kind = SampleKind::SignedInt;
};

class AudioQueue {
 public:
  virtual ~AudioQueue() = default;
  // Plays the sound once those before it have played. A sound the device
  // cannot take is skipped; without an audio device everything waiting is
  // dropped. Nothing is reported.
  virtual void Play(PcmSound sound) = 0;
  // A sound is playing or waiting.
  virtual bool Busy() const = 0;
};

// The module's factory: a queue that calls onIdle whenever the last sound
// waiting has played (or failed to). Needs a QCoreApplication's event loop.
using MakeAudioQueueFunction = AudioQueue* (*)(std::function<void()> onIdle);
constexpr char kAudioModule[] = "lexvra-audio";
constexpr char kMakeAudioQueueSymbol[] = "lexvra_make_audio_queue_v1";

}  // namespace lexvra
