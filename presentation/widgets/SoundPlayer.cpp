/*
 * Turns a sound number into samples for the audio queue: the bytes are read from the file, the
 * wave header is parsed, and only a sound that passes both brings in the audio module. The queue
 * then does the waiting and playing, and reports back through the idle signal.
 */
#include "presentation/widgets/SoundPlayer.h"

#include "presentation/SoundReader.h"
#include "presentation/WaveImage.h"
#include "presentation/widgets/AudioQueue.h"
#include "presentation/widgets/ProgramModule.h"

#include <QFile>

#include <vector>

namespace lexvra {

SoundPlayer::SoundPlayer(QObject* parent) : QObject(parent) {
  setObjectName(QStringLiteral("soundPlayer"));
}

// Defined here because the header only forward-declares AudioQueue, and unique_ptr needs the whole
// type to delete it.
SoundPlayer::~SoundPlayer() = default;

void SoundPlayer::SetSoundFile(const QString& path) {
  m_path = path;
}

bool SoundPlayer::Busy() const {
  return m_queue && m_queue->Busy();
}

void SoundPlayer::PlayPronunciation(int32_t n) {
  if (m_path.isEmpty()) return;
  std::vector<uint8_t> image;
  if (ReadSound(QFile::encodeName(m_path).toStdString(), n, &image) != SoundReadStatus::Ok) return;
  WavePcm pcm;
  if (!ReadWaveImage(image.data(), image.size(), &pcm) || pcm.dataBytes == 0) return;
  // One attempt per player: after a failed load m_queue stays null and later sounds return below.
  if (!m_queueTried) {
    // Qt Multimedia and the sound server's libraries come in now.
    m_queueTried = true;
    if (auto make = reinterpret_cast<MakeAudioQueueFunction>(
            ModuleSymbol(kAudioModule, kMakeAudioQueueSymbol))) {
      m_queue.reset(make([this] { emit idle(); }));
    }
  }
  if (!m_queue) return;
  PcmSound sound;
  // Copies the samples, as image ends with this call.
  sound.samples = QByteArray(reinterpret_cast<const char*>(image.data() + pcm.dataOffset),
                             qsizetype(pcm.dataBytes));
  sound.channels = pcm.channels;
  sound.sampleRate = pcm.sampleRate;
  sound.bitsPerSample = pcm.bitsPerSample;
  sound.kind = pcm.kind;
  m_queue->Play(std::move(sound));
}

}  // namespace lexvra
