// The first use of each part the window leaves out of its start, each in a
// fresh process of this program, which links the window's libraries as the
// program does:
//  - the first pronunciation: the audio module with Qt Multimedia and the
//    sound server's libraries, then the sound given to the server (without
//    a sound server, the failed connection), beside the second one;
//  - the first print up to the print dialog: the print module with Qt Print
//    Support and the printer Qt makes (its print plugin);
//  - the first package of flashcards: the card module with SQLite and
//    libzip, then a package of one card.
// The default data (build/data, or the dictionary named by LEXVRA_BENCH_DIC,
// with lexvra.snd beside it) gives the sound.
//
//   build/bench/bench_first_use
#include "app/core/CardExport.h"
#include "presentation/widgets/CopyPrintDialog.h"
#include "presentation/widgets/ProgramModule.h"
#include "presentation/widgets/SoundPlayer.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

using namespace lexvra;

namespace {

QString SoundPath() {
  const char* dic = std::getenv("LEXVRA_BENCH_DIC");
  const QString dictionary =
      dic ? QString::fromLocal8Bit(dic) : QStringLiteral(LEXVRA_BINARY_DIR "/data/lexvra.dic");
  return QFileInfo(dictionary).absoluteDir().filePath(QStringLiteral("lexvra.snd"));
}

std::string g_self;

double Ms(const QElapsedTimer& timer) {
  return double(timer.nsecsElapsed()) / 1e6;
}

// Child modes print "first second" in milliseconds.
int RunChild(const char* mode) {
  QElapsedTimer timer;
  double first = 0, second = 0;
  if (std::strcmp(mode, "sound") == 0) {
    if (!QFileInfo(SoundPath()).isFile()) return 1;
    SoundPlayer player;
    player.SetSoundFile(SoundPath());
    timer.start();
    player.PlayPronunciation(1);
    first = Ms(timer);
    timer.start();
    player.PlayPronunciation(2);
    second = Ms(timer);
  } else if (std::strcmp(mode, "print") == 0) {
    CopyPrintDialog dialog("{\\rtf1 word}", QStringLiteral("Copy"), nullptr);
    // Cancelled where the print dialog would open.
    dialog.SetPrinterChooser([](QPrinter*, QWidget*) { return false; });
    timer.start();
    dialog.Print();
    first = Ms(timer);
    timer.start();
    dialog.Print();
    second = Ms(timer);
  } else if (std::strcmp(mode, "cards") == 0) {
    CardNote note;
    note.entry = 0;
    note.card.headword = "word";
    std::string bytes, error;
    for (double* figure : {&first, &second}) {
      timer.start();
      const auto build = reinterpret_cast<BuildAnkiPackageFunction>(
          ModuleSymbol(kAnkiModule, kBuildAnkiPackageSymbol));
      if (!build || !build({note}, "Deck", 0, &bytes, &error)) return 1;
      *figure = Ms(timer);
    }
  } else {
    return 2;
  }
  std::printf("%.3f %.3f\n", first, second);
  return 0;
}

void FirstUse(benchmark::State& state, const char* mode) {
  double first = 0, second = 0;
  for (auto _ : state) {
    QProcess child;
    child.start(QString::fromStdString(g_self),
                {QStringLiteral("--child"), QString::fromLatin1(mode)});
    if (!child.waitForFinished(30000) || child.exitCode() != 0) {
      state.SkipWithError("the child failed (no default data?)");
      return;
    }
    const QList<QByteArray> figures = child.readAllStandardOutput().trimmed().split(' ');
    first += figures.value(0).toDouble();
    second += figures.value(1).toDouble();
  }
  state.counters["first_ms"] = benchmark::Counter(first, benchmark::Counter::kAvgIterations);
  state.counters["second_ms"] = benchmark::Counter(second, benchmark::Counter::kAvgIterations);
}

void BM_FirstPronunciation(benchmark::State& state) {
  FirstUse(state, "sound");
}
BENCHMARK(BM_FirstPronunciation)->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_FirstPrintToTheDialog(benchmark::State& state) {
  FirstUse(state, "print");
}
BENCHMARK(BM_FirstPrintToTheDialog)->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_FirstCardPackage(benchmark::State& state) {
  FirstUse(state, "cards");
}
BENCHMARK(BM_FirstCardPackage)->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  if (argc == 3 && std::strcmp(argv[1], "--child") == 0) {
    QApplication app(argc, argv);
    return RunChild(argv[2]);
  }
  g_self = argv[0];
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
