// The entry pane on real widgets over a dictionary the test compiles: keys,
// wheel and scroll bar, clicks on cross-references, sounded words and words,
// hit marking, the empty pane, typed letters, and diagnostics handed to the
// owner after the paint, once per entry.
#include "presentation/ClickMap.h"
#include "presentation/Layout.h"
#include "presentation/glyphs/EntryPainter.h"
#include "presentation/widgets/CHeadView2.h"
#include "presentation/widgets/EntryPaneHost.h"
#include "tests/presentation/widgets/PaneGeometry.h"
#include "tests/presentation/widgets/TestDictionary.h"

#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>
#include <QtTest>

using namespace lexvra;
using lexvra::testing::LineOf;
using lexvra::testing::TestDictionary;
using lexvra::testing::XOf;

namespace {

enum Entry { kApple, kBanana, kBerry, kFruit, kKiwi };

std::string ManyLines(int count, int hitLine) {
  std::string text;
  for (int i = 1; i <= count; ++i) {
    text += "\nline " + std::to_string(i);
    if (i == hitLine) text += " zebra";
  }
  return text;
}

// Records what the pane reports; on a width change it has the pane lay its
// entry out again, as the window does.
class FakeHost : public EntryPaneHost {
 public:
  QList<int32_t> crossReferences;
  QStringList words;
  QList<int32_t> sounds;
  int widthChanges = 0;
  bool ready = true;
  QStringList diagnostics;
  bool diagnosticDuringPaint = false;
  QWidget* paneViewport = nullptr;
  CHeadView2* pane = nullptr;

  void CrossReferenceClicked(int32_t entry) override { crossReferences.append(entry); }
  void WordClicked(const std::string& word) override { words.append(QString::fromStdString(word)); }
  void PlayPronunciation(int32_t sound) override { sounds.append(sound); }
  void IgnoreNextClipboardChange() override { ++ignoredCopies; }
  void CopyOrPrintEntry() override { ++copyOrPrint; }
  int ignoredCopies = 0;
  int copyOrPrint = 0;
  void WidthChanged() override {
    ++widthChanges;
    if (pane) pane->LoadEntry(pane->CurrentEntry(), pane->HitsMarked());
  }
  bool IsReady() const override { return ready; }
  void ShowDiagnostic(const QString& message) override {
    if (paneViewport && paneViewport->paintingActive()) diagnosticDuringPaint = true;
    diagnostics.append(message);
  }
};

}  // namespace

class EntryPaneTest : public QObject {
  Q_OBJECT

 private:
  TestDictionary m_dictionary;
  int m_lineHeight = MetricsOf(TextSize::Normal).lineHeight;

  struct Window {
    QWidget top;
    QLineEdit* search;
    CHeadView2* pane;
    Window(DictionaryFile* dict, FakeHost* host, int visibleLines) {
      top.setObjectName(QStringLiteral("window"));
      search = new QLineEdit(&top);
      search->setObjectName(QStringLiteral("search"));
      pane = new CHeadView2(dict, host, &top);
      pane->SetSearchBox(search);
      auto* layout = new QVBoxLayout(&top);
      layout->setContentsMargins(0, 0, 0, 0);
      layout->setSpacing(0);
      layout->addWidget(search);
      layout->addWidget(pane, 1);
      host->paneViewport = pane->viewport();
      host->pane = pane;
      top.resize(
          420, search->sizeHint().height() + visibleLines * MetricsOf(TextSize::Normal).lineHeight);
      top.show();
    }
    bool Activate() {
      top.activateWindow();
      return QTest::qWaitForWindowActive(&top);
    }
  };

 private slots:
  void initTestCase() {
    m_dictionary
        .Add("apple",
             "{bfapple} {ea#7#apple}\n{cgnoun}{ci#1#a round fruit, see {dk#2#berry} (plural)}")
        .Add("banana", "{bfbanana}" + ManyLines(44, 40))
        .Add("berry", "{bfberry}\nsmall zebra fruit\nthird line")
        .Add("fruit", "{bffruit}\nthe sweet part of a plant")
        .Add("kiwi", "{bfkiwi}} odd^z text");
    QVERIFY(m_dictionary.Open());
  }

  void keysScrollWithinTheEntry_data() {
    QTest::addColumn<int>("entry");
    QTest::addColumn<QList<int>>("keys");
    QTest::addColumn<int>("topLine");
    using K = QList<int>;
    // berry has 3 lines, banana 45, in a pane of 10 lines: berry fits and
    // never scrolls; banana's last page starts at line 35.
    QTest::newRow("page down does not scroll an entry that fits")
        << int(kBerry) << K{Qt::Key_PageDown} << 0;
    QTest::newRow("end does not scroll an entry that fits") << int(kBerry) << K{Qt::Key_End} << 0;
    QTest::newRow("down does not scroll an entry that fits")
        << int(kBerry) << K{Qt::Key_Down, Qt::Key_Down, Qt::Key_Down, Qt::Key_Down} << 0;
    QTest::newRow("end shows the last page") << int(kBanana) << K{Qt::Key_End} << 35;
    QTest::newRow("page down stops at the last page")
        << int(kBanana)
        << K{Qt::Key_PageDown, Qt::Key_PageDown, Qt::Key_PageDown, Qt::Key_PageDown,
             Qt::Key_PageDown}
        << 35;
    QTest::newRow("up at the top stays") << int(kBanana) << K{Qt::Key_Up} << 0;
    QTest::newRow("page down moves a page less a line")
        << int(kBanana) << K{Qt::Key_PageDown, Qt::Key_PageDown} << 18;
    QTest::newRow("page up stops at the top")
        << int(kBanana) << K{Qt::Key_Down, Qt::Key_Down, Qt::Key_PageUp} << 0;
    QTest::newRow("end then up") << int(kBanana) << K{Qt::Key_End, Qt::Key_Up} << 34;
    QTest::newRow("home") << int(kBanana) << K{Qt::Key_End, Qt::Key_Home} << 0;
  }

  void keysScrollWithinTheEntry() {
    QFETCH(int, entry);
    QFETCH(QList<int>, keys);
    QFETCH(int, topLine);
    FakeHost host;
    Window w(&m_dictionary.Dict(), &host, 10);
    QVERIFY(QTest::qWaitForWindowExposed(&w.top));
    QCOMPARE(w.pane->VisibleLines(), 10);
    w.pane->LoadEntry(entry);
    for (int key : keys) QTest::keyClick(w.pane, Qt::Key(key));
    QCOMPARE(w.pane->TopLine(), topLine);
    // The search box's Shift keys reach the same handling.
    w.pane->OnKeyDown(Qt::Key_Home);
    QCOMPARE(w.pane->TopLine(), 0);
  }

  void wheelAndScrollBarMoveTheTopLine() {
    FakeHost host;
    Window w(&m_dictionary.Dict(), &host, 10);
    QVERIFY(QTest::qWaitForWindowExposed(&w.top));
    w.pane->LoadEntry(kBanana);
    QCOMPARE(w.pane->LineCount(), 45);
    QWidget* viewport = w.pane->viewport();
    const QPoint centre = viewport->rect().center();
    auto wheel = [&](int delta) {
      QWheelEvent event(centre, viewport->mapToGlobal(centre), QPoint(), QPoint(0, delta),
                        Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
      QApplication::sendEvent(viewport, &event);
    };
    wheel(-120);
    wheel(-120);
    QCOMPARE(w.pane->TopLine(), 2);
    wheel(240);  // one notch's worth per line
    QCOMPARE(w.pane->TopLine(), 0);
    wheel(120);
    QCOMPARE(w.pane->TopLine(), 0);
    for (int i = 0; i < 4; ++i) wheel(-30);  // small steps add up to a notch
    QCOMPARE(w.pane->TopLine(), 1);
    // Never past the last page: its top is line 35.
    w.pane->SetTopLine(44);
    QCOMPARE(w.pane->TopLine(), 35);
    wheel(-120);
    QCOMPARE(w.pane->TopLine(), 35);

    QVERIFY(w.Activate());
    QScrollBar* bar = w.pane->verticalScrollBar();
    QCOMPARE(bar->maximum(), 35);
    w.pane->setFocus();
    bar->triggerAction(QAbstractSlider::SliderToMinimum);
    QCOMPARE(w.pane->TopLine(), 0);
    QVERIFY(w.search->hasFocus());
    bar->triggerAction(QAbstractSlider::SliderPageStepAdd);
    QCOMPARE(w.pane->TopLine(), 9);
    bar->triggerAction(QAbstractSlider::SliderSingleStepSub);
    QCOMPARE(w.pane->TopLine(), 8);
    bar->triggerAction(QAbstractSlider::SliderToMaximum);
    QCOMPARE(w.pane->TopLine(), 35);
    QTRY_COMPARE(bar->value(), 35);
    // An entry that fits has nothing to scroll to.
    for (int entry : {kFruit, kBerry}) {
      w.pane->LoadEntry(entry);
      QCOMPARE(bar->maximum(), 0);
      bar->triggerAction(QAbstractSlider::SliderSingleStepAdd);
      bar->triggerAction(QAbstractSlider::SliderToMaximum);
      wheel(-120);
      QCOMPARE(w.pane->TopLine(), 0);
    }
    // A pane made taller than the rest of the entry shows its last page
    // lower down.
    w.pane->LoadEntry(kBanana);
    w.pane->SetTopLine(35);
    w.top.resize(w.top.width(), w.top.height() + 5 * m_lineHeight);
    QTRY_COMPARE(w.pane->VisibleLines(), 15);
    QCOMPARE(w.pane->TopLine(), 30);
  }

  void clicksActOnWhatIsDrawnUnderThem() {
    FakeHost host;
    Window w(&m_dictionary.Dict(), &host, 10);
    QVERIFY(QTest::qWaitForWindowExposed(&w.top));
    QVERIFY(w.Activate());
    w.pane->LoadEntry(kApple, true);
    QWidget* viewport = w.pane->viewport();

    // The pane draws exactly what the shared renderer draws for its lines.
    const QImage drawn = viewport->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QImage expected =
        RenderEntryImage(w.pane->DisplayTextShown(), w.pane->Lines(), w.pane->LineCount(),
                         TextSize::Normal, viewport->width(), viewport->devicePixelRatioF(),
                         w.pane->Background(), nullptr)
            .convertToFormat(QImage::Format_RGB32);
    QCOMPARE(drawn.copy(0, 0, expected.width(), expected.height()), expected);

    auto click = [&](int line, int x) {
      w.pane->setFocus();
      QTest::mouseClick(viewport, Qt::LeftButton, {}, QPoint(x, line * m_lineHeight + 5));
      QVERIFY(w.search->hasFocus());
    };
    const int senseLine = LineOf(*w.pane, "berry");
    QVERIFY(senseLine > 0);

    // A cross-reference asks for its entry; the pane still shows its own,
    // hits marked.
    click(senseLine, XOf(*w.pane, senseLine, "berry") + 3);
    QCOMPARE(host.crossReferences, QList<int32_t>({kBerry}));
    QVERIFY(host.words.isEmpty());
    QVERIFY(w.pane->HitsMarked());

    // The sounded word and its speaker play its sound.
    const int headLine = LineOf(*w.pane, "#7#");
    const int soundedX = XOf(*w.pane, headLine, "#7#apple", 3);
    click(headLine, soundedX);
    QCOMPARE(host.sounds, QList<int32_t>{7});

    // A quick second click arrives as a double click and its release (the
    // double click is all mouseDClick sends), and plays the sound again.
    const QPoint sounded(soundedX, headLine * m_lineHeight + 5);
    QTest::mouseDClick(viewport, Qt::LeftButton, {}, sounded);
    QTest::mouseRelease(viewport, Qt::LeftButton, {}, sounded);
    QCOMPARE(host.sounds, (QList<int32_t>{7, 7}));
    host.sounds = {7};

    // The margin, the space right of the last glyph and the rows below the
    // entry do nothing.
    click(senseLine, 3);
    click(senseLine, viewport->width() - 25);
    click(9, 40);
    QCOMPARE(host.crossReferences.size(), 1);
    QVERIFY(host.words.isEmpty());
    QCOMPARE(host.sounds.size(), 1);

    // A word goes to the owner to be looked up (the window's own test shows
    // its entry); the pane writes nothing into the search box.
    click(senseLine, XOf(*w.pane, senseLine, "fruit") + 10);
    QCOMPARE(host.words, QStringList{QStringLiteral("fruit")});
    QVERIFY(w.search->text().isEmpty());

    // A word inside parentheses is looked up without them.
    click(senseLine, XOf(*w.pane, senseLine, "plural") + 2);
    QCOMPARE(host.words.last(), QStringLiteral("plural"));
    QCOMPARE(host.crossReferences.size(), 1);
  }

  void theFirstHitIsBroughtIntoView() {
    FakeHost host;
    Window w(&m_dictionary.Dict(), &host, 10);
    QVERIFY(QTest::qWaitForWindowExposed(&w.top));
    DictionaryFile& dict = m_dictionary.Dict();
    int32_t found = 0;
    QCOMPARE(dict.FullTextSearch("zebra", "", false, false, TermOperator::And, {}, &found),
             DictStatus::Ok);
    QCOMPARE(found, 2);

    // banana's hit is on line 40 of a 10-line pane: its last page, which
    // starts at line 35, shows it (a line above the hit would be line 39 at
    // the top, past the last page).
    w.pane->LoadEntry(kBanana, true);
    QCOMPARE(w.pane->FirstHitLine(), 40);
    QCOMPARE(w.pane->TopLine(), 35);
    const QImage drawn = w.pane->viewport()->grab().toImage();
    const int y = qRound(((40 - 35) * m_lineHeight + 5) * drawn.devicePixelRatio());
    bool hitShown = false;
    for (int x = 0; x < drawn.width() && !hitShown; ++x) {
      hitShown = QColor(drawn.pixel(x, y)) == ToQColor(kHitColour);
    }
    QVERIFY(hitShown);

    // berry's hit is on its first page: the entry opens at the top.
    w.pane->LoadEntry(kBerry, true);
    QCOMPARE(w.pane->FirstHitLine(), 1);
    QCOMPARE(w.pane->TopLine(), 0);

    // Without hit marking nothing is marked and the view starts at the top.
    w.pane->LoadEntry(kBanana, false);
    QCOMPARE(w.pane->TopLine(), 0);
    QVERIFY(w.pane->DisplayTextShown().find('<') == std::string::npos);
  }

  void anEntryOutsideTheDictionaryShowsAnEmptyPane_data() {
    QTest::addColumn<int>("entry");
    QTest::newRow("negative") << -5;
    QTest::newRow("the entry count") << 5;
    QTest::newRow("far beyond") << 70000;
  }

  void anEntryOutsideTheDictionaryShowsAnEmptyPane() {
    QFETCH(int, entry);
    FakeHost host;
    Window w(&m_dictionary.Dict(), &host, 10);
    QVERIFY(QTest::qWaitForWindowExposed(&w.top));
    w.pane->LoadEntry(kApple);
    w.pane->OnKeyDown(Qt::Key_Down);
    QCOMPARE(w.pane->LoadEntry(entry), 0);
    QCOMPARE(w.pane->CurrentEntry(), -1);
    QCOMPARE(w.pane->TopLine(), 0);
    const QImage drawn = w.pane->viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    QImage blank(drawn.size(), QImage::Format_RGB32);
    blank.setDevicePixelRatio(drawn.devicePixelRatio());
    blank.fill(w.pane->Background());
    QCOMPARE(drawn, blank);
    // Clicks and keys on the empty pane do nothing.
    QTest::mouseClick(w.pane->viewport(), Qt::LeftButton, {}, QPoint(10, 5));
    QTest::keyClick(w.pane, Qt::Key_End);
    QCOMPARE(w.pane->TopLine(), 0);
    QVERIFY(host.crossReferences.isEmpty());
    QVERIFY(host.words.isEmpty());
  }

  void diagnosticsReachTheOwnerAfterThePaintOncePerEntry() {
    FakeHost host;
    Window w(&m_dictionary.Dict(), &host, 10);
    QVERIFY(QTest::qWaitForWindowExposed(&w.top));
    w.pane->LoadEntry(kKiwi);
    QVERIFY(host.diagnostics.isEmpty());  // not from inside the load
    for (int i = 0; i < 5; ++i) {
      w.pane->viewport()->repaint();
      QCoreApplication::processEvents();
    }
    QCOMPARE(host.diagnostics,
             QStringList({QStringLiteral("Level gone negative"), QStringLiteral("Bad ^p value")}));
    QVERIFY(!host.diagnosticDuringPaint);
    // The pane says so in one line of its own, which takes neither the
    // focus nor the clicks.
    auto* note = w.pane->findChild<QLabel*>(QStringLiteral("damagedEntryNote"));
    QVERIFY(note);
    QVERIFY(note->isVisible());
    QCOMPARE(note->text(), QStringLiteral("This entry is damaged"));
    QCOMPARE(note->focusPolicy(), Qt::NoFocus);
    QVERIFY(note->testAttribute(Qt::WA_TransparentForMouseEvents));
    QVERIFY(w.pane->viewport()->rect().contains(note->geometry()));

    // Laid out again for a new width: the same entry, nothing new to say.
    w.top.resize(w.top.width() + 40, w.top.height());
    QTRY_VERIFY(w.pane->viewport()->width() > 400);
    QCoreApplication::processEvents();
    QCOMPARE(host.diagnostics.size(), 2);

    QVERIFY(note->isVisible());

    // Shown again after another entry, it reports again.
    w.pane->LoadEntry(kFruit);
    QVERIFY(!note->isVisible());  // a whole entry says nothing
    w.pane->LoadEntry(kKiwi);
    QTRY_COMPARE(host.diagnostics.size(), 4);
    QVERIFY(note->isVisible());
  }

  void typedLettersGoToTheSearchBox() {
    FakeHost host;
    Window w(&m_dictionary.Dict(), &host, 10);
    QVERIFY(QTest::qWaitForWindowExposed(&w.top));
    QVERIFY(w.Activate());
    w.pane->LoadEntry(kApple);

    auto typeInPane = [&](Qt::Key key, Qt::KeyboardModifiers modifiers = {}) {
      w.pane->setFocus();
      QTest::keyClick(w.pane, key, modifiers);
    };
    typeInPane(Qt::Key_B, Qt::ShiftModifier);
    QCOMPARE(w.search->text(), QStringLiteral("b"));
    QVERIFY(w.search->hasFocus());
    QCOMPARE(w.search->cursorPosition(), 1);
    typeInPane(Qt::Key_5);
    QCOMPARE(w.search->text(), QStringLiteral("b"));
    typeInPane(Qt::Key_Backspace);
    QCOMPARE(w.search->text(), QString());
    QVERIFY(w.search->hasFocus());

    w.search->setText(QString(30, QLatin1Char('x')));
    typeInPane(Qt::Key_A);
    QCOMPARE(w.search->text().size(), 30);
    QVERIFY(w.search->hasFocus());
    typeInPane(Qt::Key_Escape);
    QCOMPARE(w.search->text(), QString());
    w.search->setText(QStringLiteral("abc"));
    typeInPane(Qt::Key_Delete);
    QCOMPARE(w.search->text(), QString());
  }

  // A press and a drag select text, which Ctrl+C's copy puts on the
  // clipboard as the part of the entry's rich text that shows it; nothing
  // is looked up. A press without a drag stays a click.
  void aDragSelectsAndTheSelectionCopiesAsRichText() {
    FakeHost host;
    Window w(&m_dictionary.Dict(), &host, 10);
    QVERIFY(QTest::qWaitForWindowExposed(&w.top));
    QVERIFY(w.Activate());
    w.pane->LoadEntry(kApple);
    QWidget* viewport = w.pane->viewport();
    const int line = LineOf(*w.pane, "round fruit");
    const int y = line * m_lineHeight + 5;
    const QPoint from(XOf(*w.pane, line, "round") - 2, y);
    const QPoint to(XOf(*w.pane, line, ", see") - 1, y);  // before the comma
    QTest::mousePress(viewport, Qt::LeftButton, {}, from);
    for (int x = from.x(); x <= to.x(); x += 8) QTest::mouseMove(viewport, QPoint(x, y));
    QTest::mouseMove(viewport, to);
    QTest::mouseRelease(viewport, Qt::LeftButton, {}, to);
    QVERIFY(w.pane->HasSelection());
    QCOMPARE(w.pane->SelectedText(), QStringLiteral("round fruit"));
    QVERIFY(host.words.isEmpty());
    QVERIFY(host.crossReferences.isEmpty());
    QVERIFY(w.pane->hasFocus());  // for Ctrl+C

    // The selection is drawn under a wash.
    const QImage drawn = viewport->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const qreal ratio = drawn.devicePixelRatio();
    QVERIFY(QColor(drawn.pixel(qRound((from.x() + 12) * ratio), qRound(y * ratio))) !=
            w.pane->Background());

    QVERIFY(w.pane->CopySelection());
    QCOMPARE(host.ignoredCopies, 1);
    const QMimeData* mime = QGuiApplication::clipboard()->mimeData();
    QVERIFY(mime);
    QCOMPARE(mime->text(), QStringLiteral("round fruit"));
    QVERIFY(mime->html().contains(QStringLiteral("round fruit")));
    const QByteArray rtf = mime->data(QStringLiteral("text/rtf"));
    QVERIFY2(rtf.startsWith("{\\rtf1") && rtf.contains("round fruit"), rtf.constData());

    // A click without a drag clears the selection and acts.
    QTest::mouseClick(viewport, Qt::LeftButton, {}, QPoint(XOf(*w.pane, line, "plural") + 2, y));
    QVERIFY(!w.pane->HasSelection());
    QCOMPARE(host.words, QStringList{QStringLiteral("plural")});
    QVERIFY(!w.pane->CopySelection());
  }

  // Finding in the entry marks the places as hits are marked and brings the
  // current one into view; ending it brings the entry's own marks back.
  void findMarksThePlacesAndStepsThroughThem() {
    FakeHost host;
    Window w(&m_dictionary.Dict(), &host, 10);
    QVERIFY(QTest::qWaitForWindowExposed(&w.top));
    int32_t found = 0;
    QCOMPARE(m_dictionary.Dict().FullTextSearch("zebra", "", false, false, TermOperator::And, {},
                                                &found),
             DictStatus::Ok);
    w.pane->LoadEntry(kBanana, true);
    const std::string hits = w.pane->DisplayTextShown();

    w.pane->Find(QStringLiteral("LINE 3"));
    // lines 3 and 30 to 39
    QCOMPARE(w.pane->FindStatus(), QStringLiteral("1 of 11"));
    QCOMPARE(w.pane->TopLine(), 2);  // from the full-text hit's page to line 3's
    QVERIFY(w.pane->DisplayTextShown().find("<line 3>") != std::string::npos);
    QVERIFY(w.pane->DisplayTextShown().find("<zebra>") == std::string::npos);
    w.pane->FindStep(true);
    QCOMPARE(w.pane->FindStatus(), QStringLiteral("2 of 11"));
    QCOMPARE(w.pane->TopLine(), 29);  // line 30 in view with one line above it
    w.pane->FindStep(false);
    w.pane->FindStep(false);
    QCOMPARE(w.pane->FindStatus(), QStringLiteral("11 of 11"));

    // Another entry: the same query found in it.
    w.pane->LoadEntry(kBerry);
    QCOMPARE(w.pane->FindStatus(), QStringLiteral("Not found"));
    w.pane->LoadEntry(kBanana, true);
    QCOMPARE(w.pane->FindStatus(), QStringLiteral("1 of 11"));

    w.pane->EndFind();
    QCOMPARE(w.pane->FindStatus(), QString());
    QCOMPARE(w.pane->DisplayTextShown(), hits);
  }

  // The keys' way to the links: the next and previous link, framed;
  // following one does what a click on it does; the entry's pronunciation
  // plays.
  void theKeysReachTheLinks() {
    FakeHost host;
    Window w(&m_dictionary.Dict(), &host, 10);
    QVERIFY(QTest::qWaitForWindowExposed(&w.top));
    w.pane->LoadEntry(kApple);
    QVERIFY(w.pane->PlayPronunciation());
    QCOMPARE(host.sounds, QList<int32_t>{7});
    // The sounded word, its speaker, the cross-reference.
    const auto& links = w.pane->AccessText().links;
    QVERIFY(links.size() >= 2);
    for (std::size_t i = 0; i < links.size(); ++i) {
      w.pane->StepLink(true);
      QCOMPARE(w.pane->CurrentLink(), int(i));
    }
    w.pane->FollowLink();
    QCOMPARE(host.crossReferences, QList<int32_t>{kBerry});
    w.pane->StepLink(true);
    QCOMPARE(w.pane->CurrentLink(), -1);  // past the last
    w.pane->StepLink(false);
    QCOMPARE(w.pane->CurrentLink(), int(links.size()) - 1);
    w.pane->LoadEntry(kFruit);
    QCOMPARE(w.pane->CurrentLink(), -1);
    QVERIFY(!w.pane->PlayPronunciation());
    w.pane->StepLink(true);
    QCOMPARE(w.pane->CurrentLink(), -1);
    w.pane->FollowLink();
    QCOMPARE(host.crossReferences.size(), 1);
  }

  // A right-click offers Copy, Look up "word", Play pronunciation and Copy or
  // print the entry.
  void theContextMenuOffersWhatLiesUnderThePointer() {
    FakeHost host;
    Window w(&m_dictionary.Dict(), &host, 10);
    QVERIFY(QTest::qWaitForWindowExposed(&w.top));
    QVERIFY(w.Activate());
    w.pane->LoadEntry(kApple);
    const int line = LineOf(*w.pane, "fruit");
    const QPoint at(XOf(*w.pane, line, "fruit") + 6, line * m_lineHeight + 5);
    auto choose = [&](const QString& item) {
      QStringList offered;
      QTimer::singleShot(50, [&] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!menu) return;
        for (QAction* action : menu->actions()) {
          offered << action->text() + (action->isEnabled() ? "" : " (greyed)");
          if (action->text() == item) action->trigger();
        }
        menu->close();
      });
      QContextMenuEvent event(QContextMenuEvent::Mouse, at, w.pane->viewport()->mapToGlobal(at));
      QApplication::sendEvent(w.pane->viewport(), &event);
      return offered;
    };
    QCOMPARE(choose(QStringLiteral("Look up \"fruit\"")),
             QStringList({QStringLiteral("Copy (greyed)"), QStringLiteral("Look up \"fruit\""),
                          QStringLiteral("Play pronunciation"),
                          QStringLiteral("Copy or print the entry")}));
    QCOMPARE(host.words, QStringList{QStringLiteral("fruit")});
    choose(QStringLiteral("Play pronunciation"));
    QCOMPARE(host.sounds, QList<int32_t>{7});
    choose(QStringLiteral("Copy or print the entry"));
    QCOMPARE(host.copyOrPrint, 1);
  }

  void leavingAndResizing() {
    FakeHost host;
    host.ready = false;
    Window w(&m_dictionary.Dict(), &host, 10);
    QVERIFY(QTest::qWaitForWindowExposed(&w.top));
    w.pane->LoadEntry(kApple);
    w.pane->LoadEntry(kBerry);
    QCOMPARE(w.pane->CurrentEntry(), int32_t(kBerry));

    // Before the window is ready a resize does not lay the entry out again;
    // afterwards it does, back at the top, unless 80 pixels or narrower.
    w.top.resize(w.top.width() + 30, w.top.height());
    QCoreApplication::processEvents();
    QCOMPARE(host.widthChanges, 0);
    host.ready = true;
    w.pane->OnKeyDown(Qt::Key_Down);
    w.top.resize(w.top.width() + 30, w.top.height());
    QTRY_COMPARE(host.widthChanges, 1);
    QCOMPARE(w.pane->CurrentEntry(), int32_t(kBerry));
    QCOMPARE(w.pane->TopLine(), 0);

    // A pane 80 pixels wide or less keeps its layout.
    CHeadView2 alone(&m_dictionary.Dict(), &host);
    host.pane = &alone;
    alone.setMinimumSize(0, 0);
    alone.resize(300, 200);
    alone.show();
    QVERIFY(QTest::qWaitForWindowExposed(&alone));
    alone.LoadEntry(kApple);
    const int before = host.widthChanges;
    alone.resize(70 + alone.verticalScrollBar()->width(), 200);
    QCoreApplication::processEvents();
    QCOMPARE(alone.viewport()->width(), 70);
    QCOMPARE(host.widthChanges, before);
    alone.resize(81 + alone.verticalScrollBar()->width(), 200);
    QTRY_COMPARE(host.widthChanges, before + 1);
  }
};

QTEST_MAIN(EntryPaneTest)
#include "EntryPaneTest.moc"
