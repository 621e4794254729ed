// The audio module (AudioQueue.h): sounds played through Qt Multimedia's
// QAudioSink on the default output device.
#include "presentation/widgets/AudioQueue.h"

#include <QAudioDevice>
#include <QAudioFormat>
#include <QAudioSink>
#include <QBuffer>
#include <QMediaDevices>
#include <QObject>
#include <QTimer>

#include <deque>

namespace lexvra {
namespace {

// Silence after each sound. The sink reports the end of the data as soon as
// the last byte has gone to the sound server, and stops only after the time
// the server's buffer takes to play; should the server be slower than that,
// what is cut is silence, not the word.
constexpr int kTrailingSilenceMs = 250;

QAudioFormat::SampleFormat SampleFormatOf(SampleKind kind) {
  return kind == SampleKind::UnsignedInt ? QAudioFormat::UInt8 : QAudioFormat::Int16;
}

class SinkQueue : public QObject, public AudioQueue {
 public:
  explicit SinkQueue(std::function<void()> onIdle) : m_onIdle(std::move(onIdle)) {
    m_drain = new QTimer(this);
    m_drain->setSingleShot(true);
    connect(m_drain, &QTimer::timeout, this, [this] { FinishCurrent(); });
  }

  ~SinkQueue() override {
    m_waiting.clear();
    if (m_sink) {
      m_sink->disconnect(this);
      m_sink->stop();
    }
  }

  void Play(PcmSound sound) override {
    m_waiting.push_back(std::move(sound));
    if (!m_sink) PlayNext();
  }

  bool Busy() const override { return m_sink != nullptr || !m_waiting.empty(); }

 private:
  void PlayNext();
  // Ends the sound playing now; FinishCurrent also starts the next.
  void FinishCurrent();
  void ReleaseCurrent();

  std::function<void()> m_onIdle;
  std::deque<PcmSound> m_waiting;
  QAudioSink* m_sink = nullptr;
  QBuffer* m_buffer = nullptr;
  QTimer* m_drain = nullptr;
};

void SinkQueue::PlayNext() {
  while (!m_sink && !m_waiting.empty()) {
    PcmSound sound = std::move(m_waiting.front());
    m_waiting.pop_front();
    const QAudioDevice device = QMediaDevices::defaultAudioOutput();
    if (device.isNull()) {
      m_waiting.clear();  // no device: everything waiting is dropped
      break;
    }
    QAudioFormat format;
    format.setChannelCount(sound.channels);
    format.setSampleRate(sound.sampleRate);
    format.setSampleFormat(SampleFormatOf(sound.kind));
    // ReadWaveImage admits only formats the output can divide into periods;
    // checked again here because a format it cannot divide ends the process.
    if (!format.isValid() || format.bytesPerFrame() <= 0 ||
        format.bytesForDuration(kTrailingSilenceMs * 1000) <= 0 ||
        !device.isFormatSupported(format)) {
      continue;
    }

    const qsizetype frame = qsizetype(format.bytesPerFrame());
    const qsizetype silence =
        qsizetype(format.bytesForDuration(kTrailingSilenceMs * 1000)) / frame * frame;
    sound.samples.append(silence, format.sampleFormat() == QAudioFormat::UInt8 ? '\x80' : '\0');
    m_buffer = new QBuffer(this);
    m_buffer->setData(sound.samples);
    m_buffer->open(QIODevice::ReadOnly);
    m_sink = new QAudioSink(device, format, this);
    // The whole sound goes to the sound server at once, so that it plays
    // to its end however long the window is kept busy meanwhile.
    m_sink->setBufferSize(sound.samples.size());
    connect(m_sink, &QAudioSink::stateChanged, this, [this](QAudio::State state) {
      if (state == QAudio::IdleState && m_buffer->atEnd()) {
        // The last bytes have gone to the server but are still to be
        // played: stopping now would cut the end of the word off.
        if (!m_drain->isActive()) {
          const qint64 buffered = m_sink->format().durationForBytes(m_sink->bufferSize());
          m_drain->start(int(buffered / 1000) + 100);
        }
      } else if (state == QAudio::StoppedState && m_sink->error() != QAudio::NoError) {
        m_drain->stop();
        QTimer::singleShot(0, this, [this] { FinishCurrent(); });
      }
      // Idle before the end is an underrun; the sink goes on by itself.
    });
    m_sink->start(m_buffer);
    if (m_sink->error() != QAudio::NoError) ReleaseCurrent();
  }
  if (!m_sink && m_waiting.empty() && m_onIdle) m_onIdle();
}

void SinkQueue::FinishCurrent() {
  if (!m_sink) return;
  ReleaseCurrent();
  PlayNext();
}

void SinkQueue::ReleaseCurrent() {
  m_drain->stop();
  m_sink->disconnect(this);
  m_sink->stop();
  m_sink->deleteLater();
  m_sink = nullptr;
  m_buffer->deleteLater();
  m_buffer = nullptr;
}

}  // namespace
}  // namespace lexvra

extern "C" Q_DECL_EXPORT lexvra::AudioQueue* lexvra_make_audio_queue_v1(
    std::function<void()> onIdle) {
  return new lexvra::SinkQueue(std::move(onIdle));
}
