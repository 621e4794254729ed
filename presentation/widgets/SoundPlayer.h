// Plays recorded pronunciations from the sound file, one after another,
// without holding up the window: a sound asked for while another plays
// waits its turn, so two clicks play it twice.
//
// Silent by design when there is nothing to play: no sound file, a number
// outside its table, a damaged sound, a format the device cannot take, no
// audio device at all, or no audio module (AudioQueue.h, loaded for the
// first sound). Nothing is reported.
#pragma once

#include <QObject>
#include <QString>

#include <cstdint>
#include <memory>

namespace lexvra {

class AudioQueue;

class SoundPlayer : public QObject {
  Q_OBJECT
 public:
  explicit SoundPlayer(QObject* parent = nullptr);
  ~SoundPlayer() override;
  Q_DISABLE_COPY(SoundPlayer)

  // The sound file ("" for none). Read afresh for every sound.
  void SetSoundFile(const QString& path);
  QString SoundFile() const { return m_path; }

  // Reads sound n now and plays it once those before it have played.
  void PlayPronunciation(int32_t n);

  // A sound is playing or waiting.
  bool Busy() const;

 signals:
  // The last sound waiting has played (or failed to), and nothing is left.
  void idle();

 private:
  std::unique_ptr<AudioQueue> m_queue;
  bool m_queueTried = false;  // the audio module was asked for a queue
  QString m_path;
};

}  // namespace lexvra
