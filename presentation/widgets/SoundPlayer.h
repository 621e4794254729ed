// Plays recorded pronunciations from the sound file, one after another,
// without holding up the window: a sound asked for while another plays
// waits its turn, so two clicks play it twice.
//
// Silent by design when there is nothing to play: no sound file, a number
// outside its table, a damaged sound, a format the device cannot take, or
// no audio device at all. Nothing is reported.
#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>

#include <cstdint>
#include <deque>
#include <memory>

class QAudioSink;
class QBuffer;
class QTimer;

namespace lexvra {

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
  struct Sound {
    QByteArray samples;
    int channels;
    int sampleRate;
    int bitsPerSample;
    int kind;  // SampleKind
  };

  void PlayNext();
  // Ends the sound playing now; FinishCurrent also starts the next.
  void FinishCurrent();
  void ReleaseCurrent();

  QString m_path;
  std::deque<Sound> m_waiting;
  QAudioSink* m_sink = nullptr;
  QBuffer* m_buffer = nullptr;
  QTimer* m_drain = nullptr;
};

}  // namespace lexvra
