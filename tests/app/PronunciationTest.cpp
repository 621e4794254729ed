// Pronunciation playback through a real sound server: the test starts its
// own PulseAudio daemon in a private runtime folder, with a sink that
// writes what it plays into a FIFO as unsigned 8-bit mono at 11,025 Hz, the
// format of the test's sounds, so the bytes read back are the samples
// played. Skipped when pulseaudio is missing or cannot start.
//
// With LEXVRA_TEST_NO_AUDIO set, no server is reachable at all, and only
// the silent case runs.
#include "tests/app/AppTestSupport.h"

#include "app/MainDialog.h"
#include "presentation/widgets/CHeadView2.h"
#include "presentation/widgets/SoundPlayer.h"
#include "tests/presentation/widgets/PaneGeometry.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTest>
#include <QThread>

#include <sys/stat.h>
#include <sys/types.h>

#include <memory>

using namespace lexvra;
using namespace lexvra::testing;

namespace {

// Noise of 8-bit samples never equal to 128, the silence the sink writes
// between sounds; each seed gives its own, so no sound holds another.
QByteArray Samples(int count, uint32_t seed) {
  QByteArray samples;
  uint32_t state = seed;
  for (int i = 0; i < count; ++i) {
    state = state * 1103515245u + 12345u;
    samples.append(char(20 + (state >> 16) % 100));
  }
  return samples;
}

void PutLE(QByteArray* out, uint32_t v, int bytes) {
  for (int i = 0; i < bytes; ++i) out->append(char(v >> (8 * i)));
}

// A PCM image of samples; the default format is that of the sink.
struct WaveFormat {
  uint16_t channels = 1;
  uint32_t rate = 11025;
  uint16_t bits = 8;
  int blockAlign = -1;  // -1: one frame
};

QByteArray WaveImage(const QByteArray& samples, const WaveFormat& f = {}) {
  QByteArray wave("RIFF");
  PutLE(&wave, uint32_t(36 + samples.size()), 4);
  wave += "WAVEfmt ";
  PutLE(&wave, 16, 4);
  PutLE(&wave, 1, 2);  // PCM
  PutLE(&wave, f.channels, 2);
  PutLE(&wave, f.rate, 4);
  PutLE(&wave, f.rate * f.channels * f.bits / 8, 4);
  PutLE(&wave, f.blockAlign >= 0 ? uint32_t(f.blockAlign) : uint32_t(f.channels * f.bits / 8), 2);
  PutLE(&wave, f.bits, 2);
  wave += "data";
  PutLE(&wave, uint32_t(samples.size()), 4);
  return wave + samples;
}

// The sound file of the images, in order.
QByteArray SoundFile(const QList<QByteArray>& images) {
  QByteArray table;
  uint32_t offset = uint32_t(4 * (images.size() + 1));
  QByteArray body;
  for (int i = 0; i <= images.size(); ++i) {
    for (int b = 3; b >= 0; --b) table.append(char(offset >> (8 * b)));
    if (i < images.size()) {
      offset += uint32_t(images[i].size());
      body += images[i];
    }
  }
  return table + body;
}

bool WriteFile(const QString& path, const QByteArray& bytes) {
  QFile file(path);
  return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// Where needle occurs in haystack, one after another without overlapping.
int Occurrences(const QByteArray& haystack, const QByteArray& needle) {
  int count = 0;
  for (qsizetype at = haystack.indexOf(needle); at >= 0;
       at = haystack.indexOf(needle, at + needle.size())) {
    ++count;
  }
  return count;
}

}  // namespace

class PronunciationTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase();
  void cleanupTestCase();

  void theFirstSoundLoadsTheAudioLibraries();
  void twoRequestsPlayOneAfterTheOther();
  void nothingToPlayIsSilent_data();
  void nothingToPlayIsSilent();
  void damagedRecordingsAreSilentAndHarmless();
  void theWindowPlaysTheSoundBesideItsDictionary();
  void noSoundServerIsSilent();

 private:
  // Reads what the sink has written so far.
  QByteArray Played() {
    m_played += m_reader.readAllStandardOutput();
    return m_played;
  }

  QTemporaryDir m_dir;
  QString m_sounds;
  QByteArray m_first = Samples(6000, 1);  // about half a second
  QByteArray m_second = Samples(3000, 2);
  bool m_noAudio = false;
  bool m_serverUp = false;
  QProcess m_server;
  QProcess m_reader;
  QByteArray m_played;
};

void PronunciationTest::initTestCase() {
  QVERIFY(m_dir.isValid());
  m_sounds = m_dir.filePath(QStringLiteral("lexvra.snd"));
  QVERIFY(WriteFile(m_sounds, SoundFile({WaveImage(m_first), WaveImage(m_second)})));

  m_noAudio = qEnvironmentVariableIsSet("LEXVRA_TEST_NO_AUDIO");
  if (m_noAudio) {
    qputenv("PULSE_SERVER", QFile::encodeName(m_dir.filePath(QStringLiteral("no-server"))));
    return;
  }
  const QString pulseaudio = QStandardPaths::findExecutable(QStringLiteral("pulseaudio"));
  if (pulseaudio.isEmpty()) QSKIP("pulseaudio is not installed");

  const QString runtime = m_dir.filePath(QStringLiteral("runtime"));
  QVERIFY(QDir().mkpath(runtime));
  QVERIFY(QFile::setPermissions(runtime, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
  const QString fifo = m_dir.filePath(QStringLiteral("played.fifo"));
  QCOMPARE(mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);

  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime);
  env.insert(QStringLiteral("HOME"), m_dir.path());
  env.remove(QStringLiteral("PULSE_SERVER"));
  env.remove(QStringLiteral("DISPLAY"));
  m_server.setProcessEnvironment(env);
  m_server.setProcessChannelMode(QProcess::MergedChannels);
  m_server.start(pulseaudio,
                 {QStringLiteral("--daemonize=no"), QStringLiteral("-n"),
                  QStringLiteral("--exit-idle-time=-1"), QStringLiteral("--use-pid-file=no"),
                  QStringLiteral("--load=module-native-protocol-unix"),
                  QStringLiteral("--load=module-pipe-sink file=%1 format=u8 rate=11025 "
                                 "channels=1 use_system_clock_for_timing=yes")
                      .arg(fifo)});
  const QString socket = runtime + QStringLiteral("/pulse/native");
  for (int i = 0; i < 100 && !QFile::exists(socket); ++i) {
    if (m_server.state() == QProcess::NotRunning) break;
    QTest::qWait(100);
  }
  if (!QFile::exists(socket)) {
    qWarning("%s", m_server.readAll().constData());
    QSKIP("pulseaudio cannot start here");
  }
  m_serverUp = true;
  m_reader.start(QStringLiteral("cat"), {fifo});
  QVERIFY(m_reader.waitForStarted());
  qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime));
  qputenv("PULSE_SERVER", QFile::encodeName(QStringLiteral("unix:") + socket));
}

void PronunciationTest::cleanupTestCase() {
  for (QProcess* process : {&m_reader, &m_server}) {
    if (process->state() != QProcess::NotRunning) {
      process->terminate();
      if (!process->waitForFinished(3000)) process->kill();
      process->waitForFinished(3000);
    }
  }
}

void PronunciationTest::theFirstSoundLoadsTheAudioLibraries() {
  // The window's libraries (this test links them as the program does) leave
  // Qt Multimedia and the sound server's libraries to the first sound.
  QVERIFY(!LibraryMapped("libQt6Multimedia"));
  QVERIFY(!LibraryMapped("libpulse"));
  const QString file = m_dir.filePath(QStringLiteral("first.snd"));
  QVERIFY(WriteFile(file, SoundFile({WaveImage(Samples(1000, 7))})));
  SoundPlayer player;
  player.SetSoundFile(file);
  player.PlayPronunciation(0);
  QVERIFY(LibraryMapped("libQt6Multimedia"));
  QCOMPARE(player.Busy(), !m_noAudio);
  QTRY_VERIFY_WITH_TIMEOUT(!player.Busy(), 10000);
}

void PronunciationTest::twoRequestsPlayOneAfterTheOther() {
  if (m_noAudio) QSKIP("no sound server in this run");
  SoundPlayer player;
  player.SetSoundFile(m_sounds);
  player.PlayPronunciation(1);
  // The call returns while the sound plays; the next waits for it.
  QVERIFY(player.Busy());
  player.PlayPronunciation(1);
  player.PlayPronunciation(0);
  // The window may be busy for a while (a full-text search holds it):
  // the sound plays on, whole.
  QTest::qWait(50);
  QThread::msleep(400);
  QTRY_VERIFY_WITH_TIMEOUT(!player.Busy(), 15000);
  QTRY_VERIFY_WITH_TIMEOUT(Occurrences(Played(), m_first) == 1, 5000);
  const QByteArray played = Played();
  QCOMPARE(Occurrences(played, m_second), 2);
  // In the order asked for: both of sound 1 before sound 0.
  const qsizetype second = played.indexOf(m_second);
  const qsizetype again = played.indexOf(m_second, second + m_second.size());
  QVERIFY(again > second);
  QVERIFY(played.indexOf(m_first) > again);
}

void PronunciationTest::nothingToPlayIsSilent_data() {
  QTest::addColumn<QString>("file");
  QTest::addColumn<int>("sound");
  QTest::newRow("no sound file") << "missing.snd" << 0;
  QTest::newRow("past the table") << "lexvra.snd" << 2;
  QTest::newRow("far past the table") << "lexvra.snd" << 0x7FFFFFFF;
  QTest::newRow("negative") << "lexvra.snd" << -1;
  QTest::newRow("not a wave image") << "noise.snd" << 0;
  QTest::newRow("no samples") << "empty.snd" << 0;
}

void PronunciationTest::nothingToPlayIsSilent() {
  QFETCH(QString, file);
  QFETCH(int, sound);
  QVERIFY(WriteFile(m_dir.filePath(QStringLiteral("noise.snd")),
                    SoundFile({QByteArray(60, 'x') + m_first})));
  QVERIFY(WriteFile(m_dir.filePath(QStringLiteral("empty.snd")), SoundFile({WaveImage({})})));
  BoxRecorder boxes;
  SoundPlayer player;
  player.SetSoundFile(m_dir.filePath(file));
  player.PlayPronunciation(sound);
  QVERIFY(!player.Busy());
  QVERIFY(boxes.texts.isEmpty());
}

void PronunciationTest::damagedRecordingsAreSilentAndHarmless() {
  if (m_noAudio) QSKIP("no sound server in this run");
  // Headers of damaged recordings that an audio output cannot divide into
  // periods (a rate of 1 Hz once ended the program), or that it would
  // play as noise; then a sound recording after them.
  QList<QByteArray> images;
  for (const WaveFormat& damaged :
       {WaveFormat{1, 1, 8, -1}, WaveFormat{1, 49, 8, -1}, WaveFormat{1, 11025, 8, 0},
        WaveFormat{3, 11025, 8, -1}, WaveFormat{1, 11025, 32, -1}, WaveFormat{2, 11025, 8, 1}}) {
    images << WaveImage(Samples(600, 3), damaged);
  }
  images << WaveImage(m_second);
  const QString file = m_dir.filePath(QStringLiteral("damaged.snd"));
  QVERIFY(WriteFile(file, SoundFile(images)));
  BoxRecorder boxes;
  SoundPlayer player;
  player.SetSoundFile(file);
  const int before = Occurrences(Played(), m_second);
  for (int n = 0; n < images.size(); ++n) player.PlayPronunciation(n);
  QTRY_VERIFY_WITH_TIMEOUT(!player.Busy(), 15000);
  QTRY_VERIFY_WITH_TIMEOUT(Occurrences(Played(), m_second) == before + 1, 5000);
  QVERIFY(!Played().contains(Samples(600, 3).left(200)));
  QVERIFY(boxes.texts.isEmpty());
}

void PronunciationTest::theWindowPlaysTheSoundBesideItsDictionary() {
  if (m_noAudio) QSKIP("no sound server in this run");
  // One entry, whose headword is said by sound 1.
  const QString dictionary = m_dir.filePath(QStringLiteral("test.dic"));
  QVERIFY(WriteTestDictionary(dictionary, "E\tsaid\t{bfsaid} {ea#1#said}\\n{ci#1#spoken}\n"));
  BoxRecorder boxes;
  MainDialog::Options options;
  options.dictionaryPath = dictionary;
  options.settingsPath = m_dir.filePath(QStringLiteral("lexvra.ini"));
  options.singleInstance = false;
  MainDialog window(options);
  window.Initialise();
  window.show();
  QVERIFY(QTest::qWaitForWindowExposed(&window));
  const int before = Occurrences(Played(), m_second);
  // A click on the sounded word.
  CHeadView2* pane = window.EntryPane();
  QCOMPARE(pane->CurrentEntry(), 0);
  const int line = LineOf(*pane, "#1#said");
  QVERIFY(line >= 0);
  QTest::mouseClick(pane->viewport(), Qt::LeftButton, {},
                    QPoint(XOf(*pane, line, "#1#said", 3), line * pane->LineHeight() + 5));
  QVERIFY(window.Sounds() && window.Sounds()->Busy());
  QTRY_VERIFY_WITH_TIMEOUT(Occurrences(Played(), m_second) == before + 1, 10000);
  QVERIFY(boxes.texts.isEmpty());
}

void PronunciationTest::noSoundServerIsSilent() {
  if (!m_noAudio) QSKIP("a sound server runs in this run");
  BoxRecorder boxes;
  SoundPlayer player;
  player.SetSoundFile(m_sounds);
  player.PlayPronunciation(0);
  player.PlayPronunciation(1);
  QTRY_VERIFY_WITH_TIMEOUT(!player.Busy(), 10000);
  QVERIFY(boxes.texts.isEmpty());
}

QTEST_MAIN(PronunciationTest)
#include "PronunciationTest.moc"
