// The dictionary window on the default data (build/data/lexvra.dic, or the
// file named by LEXVRA_BENCH_DIC), under the offscreen platform:
//  - start to first paint, each start a fresh process of this program: the
//    main window until its entry is painted, beside an empty Qt Widgets
//    window until it is painted;
//  - one keystroke in the search box until the list and the entry are
//    repainted, the first keystroke after start and later ones;
//  - resident memory after start and twenty lookups, and after start,
//    twenty lookups and three full-text searches (as the window makes them:
//    the scan caches on, the scan on every processor the process may use,
//    so `taskset -c 0,1 build/bench/bench_window` gives the figure on two).
//
//   build/bench/bench_window
#include "app/CHeadView.h"
#include "app/MainDialog.h"
#include "app/SearchEdit.h"
#include "presentation/widgets/CHeadView2.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTest>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

using namespace lexvra;

namespace {

QString DictionaryPath() {
  if (const char* path = std::getenv("LEXVRA_BENCH_DIC")) return QString::fromLocal8Bit(path);
  return QStringLiteral(LEXVRA_BINARY_DIR "/data/lexvra.dic");
}

std::string g_self;  // this program, for the start measurements

// Waits until `widget` has been painted once.
class PaintWatch : public QObject {
 public:
  explicit PaintWatch(QWidget* widget) { widget->installEventFilter(this); }
  bool painted = false;

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Paint) painted = true;
    return false;
  }
};

void WaitForPaint(const PaintWatch& watch) {
  QElapsedTimer timer;
  timer.start();
  while (!watch.painted && timer.elapsed() < 10000) {
    QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
  }
}

std::unique_ptr<MainDialog> OpenWindow();
long ResidentKilobytes();

// Child modes: "empty" and "main" start, paint once and print the
// microseconds since the process began its main(); "memory" starts, looks
// up twenty words and prints its resident kilobytes; "fulltext" does the
// same and then runs three full-text searches, each result's first entry
// shown with its hits marked, before it prints them.
int RunChild(const char* mode, QElapsedTimer& sinceMain) {
  if (std::strcmp(mode, "empty") == 0) {
    QWidget window;
    window.resize(740, 540);
    PaintWatch watch(&window);
    window.show();
    WaitForPaint(watch);
  } else if (std::strcmp(mode, "main") == 0) {
    MainDialog::Options options;
    options.dictionaryPath = DictionaryPath();
    options.settingsPath = QStringLiteral("/dev/null");
    options.singleInstance = false;
    MainDialog window(options);
    window.Initialise();
    if (window.StartFailed()) return 1;
    PaintWatch watch(window.EntryPane()->viewport());
    window.show();
    WaitForPaint(watch);
  } else {
    const char* words[] = {"dictionary", "word",   "colour",  "run",   "set",   "go",    "book",
                           "language",   "letter", "meaning", "abbey", "zebra", "house", "water",
                           "light",      "music",  "garden",  "river", "stone", "time"};
    auto window = OpenWindow();
    for (const char* word : words) {
      // The word as one change, as a paste gives.
      window->SearchText()->selectAll();
      window->SearchText()->insert(QString::fromLatin1(word));
      window->List()->viewport()->repaint();
      window->EntryPane()->viewport()->repaint();
    }
    if (std::strcmp(mode, "fulltext") == 0) {
      // The window's own engine, as its full-text search calls it.
      DictionaryFile& dict = window->Dictionary();
      const char* terms[][2] = {{"water", ""}, {"the", ""}, {"colour", "color"}};
      for (const auto& t : terms) {
        int32_t count = 0;
        if (dict.FullTextSearch(t[0], t[1], false, false, TermOperator::Or, {}, &count) !=
            DictStatus::Ok)
          return 1;
        window->List()->viewport()->repaint();
        window->EntryPane()->viewport()->repaint();
      }
    }
    std::printf("%ld\n", ResidentKilobytes());
    return 0;
  }
  std::printf("%lld\n", static_cast<long long>(sinceMain.nsecsElapsed() / 1000));
  return 0;
}

void StartToFirstPaint(benchmark::State& state, const char* mode) {
  double inProcess = 0;
  for (auto _ : state) {
    QElapsedTimer timer;
    timer.start();
    QProcess child;
    child.start(QString::fromStdString(g_self),
                {QStringLiteral("--child"), QString::fromLatin1(mode)});
    if (!child.waitForFinished(30000) || child.exitCode() != 0) {
      state.SkipWithError("the child did not start");
      return;
    }
    state.SetIterationTime(double(timer.nsecsElapsed()) / 1e9);
    inProcess += child.readAllStandardOutput().trimmed().toDouble() / 1000.0;
  }
  // From the child's main() to its first paint, without the process start.
  state.counters["in_process_ms"] =
      benchmark::Counter(inProcess, benchmark::Counter::kAvgIterations);
}

void BM_StartEmptyQtWindow(benchmark::State& state) {
  StartToFirstPaint(state, "empty");
}
BENCHMARK(BM_StartEmptyQtWindow)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_StartMainWindowToFirstEntry(benchmark::State& state) {
  StartToFirstPaint(state, "main");
}
BENCHMARK(BM_StartMainWindowToFirstEntry)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(10);

std::unique_ptr<MainDialog> OpenWindow() {
  MainDialog::Options options;
  options.dictionaryPath = DictionaryPath();
  options.settingsPath = QStringLiteral("/dev/null");
  options.singleInstance = false;
  auto window = std::make_unique<MainDialog>(options);
  window->Initialise();
  window->resize(900, 620);
  PaintWatch watch(window->EntryPane()->viewport());
  window->show();
  WaitForPaint(watch);
  return window;
}

// One typed character, then both panes repainted at once.
void Keystroke(MainDialog& window, char c) {
  QTest::keyClick(window.SearchText(), c);
  window.List()->viewport()->repaint();
  window.EntryPane()->viewport()->repaint();
}

void BM_FirstKeystrokeAfterStart(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    auto window = OpenWindow();
    // What a user does first: the window has been idle for a moment.
    QTest::qWait(200);
    window->SearchText()->setFocus();
    state.ResumeTiming();
    Keystroke(*window, 'd');
    state.PauseTiming();
    window.reset();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_FirstKeystrokeAfterStart)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_Keystroke(benchmark::State& state) {
  auto window = OpenWindow();
  QTest::qWait(200);
  const char* word = "dictionary";
  std::size_t i = 0;
  for (auto _ : state) {
    if (word[i] == 0) {
      state.PauseTiming();
      window->SearchText()->clear();
      i = 0;
      state.ResumeTiming();
    }
    Keystroke(*window, word[i++]);
  }
}
BENCHMARK(BM_Keystroke)->Unit(benchmark::kMillisecond);

long ResidentKilobytes() {
  QFile status(QStringLiteral("/proc/self/status"));
  if (!status.open(QIODevice::ReadOnly)) return 0;
  for (const QByteArray& line : status.readAll().split('\n')) {
    if (line.startsWith("VmRSS:")) return line.mid(6).trimmed().split(' ').first().toLong();
  }
  return 0;
}

// The largest resident size children in `mode` report, in MB.
void ResidentOfChild(benchmark::State& state, const char* mode) {
  double most = 0;
  for (auto _ : state) {
    QProcess child;
    child.start(QString::fromStdString(g_self),
                {QStringLiteral("--child"), QString::fromLatin1(mode)});
    if (!child.waitForFinished(60000) || child.exitCode() != 0) {
      state.SkipWithError("the child did not start");
      return;
    }
    most = std::max(most, child.readAllStandardOutput().trimmed().toDouble() / 1024.0);
  }
  state.counters["resident_MB"] = most;
}

void BM_ResidentAfterTwentyLookups(benchmark::State& state) {
  ResidentOfChild(state, "memory");
}
BENCHMARK(BM_ResidentAfterTwentyLookups)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_ResidentAfterLookupsAndThreeFullTextSearches(benchmark::State& state) {
  ResidentOfChild(state, "fulltext");
}
BENCHMARK(BM_ResidentAfterLookupsAndThreeFullTextSearches)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

}  // namespace

int main(int argc, char** argv) {
  QElapsedTimer sinceMain;
  sinceMain.start();
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  if (argc == 3 && std::strcmp(argv[1], "--child") == 0) {
    QApplication app(argc, argv);
    return RunChild(argv[2], sinceMain);
  }
  g_self = argv[0];
  if (!QFile::exists(DictionaryPath())) {
    std::fprintf(stderr, "no dictionary at %s (build the default data or set LEXVRA_BENCH_DIC)\n",
                 qPrintable(DictionaryPath()));
    return 1;
  }
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
