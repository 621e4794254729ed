// The headword list on real widgets over a dictionary the test compiles:
// keys, clicks, wheel and thumb, typed letters, the rows it draws in both
// modes, and which acts of a browse session have the entry pane show the
// entry under the cursor.
#include "app/CHeadView.h"
#include "presentation/glyphs/GlyphSets.h"
#include "presentation/widgets/CHeadView2.h"
#include "tests/presentation/widgets/TestDictionary.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QScrollBar>
#include <QVBoxLayout>
#include <QtTest>

#include <cstdio>

using namespace lexvra;
using lexvra::testing::TestDictionary;

namespace {

// The dictionary holds entries 0 to 59, w00 to w59. The 59s in the expected values below are the
// last entry, so they change with this number.
constexpr int kEntries = 60;
// The window's height is worked out from this count, and the expected rows depend on it: the last
// visible row is 9, and a page is one row less than the ten shown.
constexpr int kVisibleRows = 10;
const QColor kSelect(0xCC, 0xCC, 0xCC);
const QColor kInk(0, 0, 160);

// Two digits with a leading zero keep string order equal to number order for 0 to 59, so Key(i) is
// the headword of entry i. It also makes the pattern "w1?" match exactly w10 to w19.
std::string Key(int i) {
  char key[16];  // room for any int
  std::snprintf(key, sizeof key, "w%02d", i);
  return key;
}

// The child widgets belong to top through their Qt parent and go when it does, so the raw pointers
// are valid as long as the Window. The dictionary and session are only passed on by pointer; each
// test declares its session before the Window, so that it is destroyed after it.
struct Window {
  QWidget top;
  QLineEdit* search;
  CHeadView* list;
  CHeadView2* pane;
  Window(DictionaryFile* dict, BrowseSession* session) {
    search = new QLineEdit(&top);
    search->setObjectName(QStringLiteral("search"));
    list = new CHeadView(dict, session, &top);
    pane = new CHeadView2(dict, nullptr, &top);
    list->SetEntryPane(pane);
    list->SetSearchEdit(search);
    pane->SetSearchBox(search);
    auto* rows = new QHBoxLayout;
    rows->setContentsMargins(0, 0, 0, 0);
    rows->addWidget(list, 1);
    rows->addWidget(pane, 2);
    auto* layout = new QVBoxLayout(&top);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(search);
    layout->addLayout(rows, 1);
    // With margins and spacing at zero, the list gets what the search edit leaves, which is
    // exactly ten rows. Any margin added to the layouts has to be added here too, or fewer whole
    // rows fit.
    top.resize(600, search->sizeHint().height() + kVisibleRows * list->RowHeight());
    top.show();
    // The focus checks need an active window; being shown is not enough for hasFocus() to become
    // true.
    top.activateWindow();
  }
};

// The pixels of one row of the list.
QImage RowImage(CHeadView* list, int row) {
  // The grab comes in device pixels while RowHeight() is in logical ones, so offsets are
  // multiplied by the ratio: with rows of 20 at a ratio of 1.5, row 2 starts at pixel 60. The one
  // fixed format lets images be compared with each other.
  const QImage all = list->viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
  const qreal ratio = all.devicePixelRatio();
  return all.copy(0, qRound(row * list->RowHeight() * ratio), all.width(),
                  qRound(list->RowHeight() * ratio));
}

// The match is exact, so the blended edge pixels of a glyph do not count: a headword is found by
// at least one pixel of full ink.
bool HasColour(const QImage& image, QColor colour) {
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      if (QColor(image.pixel(x, y)) == colour) return true;
    }
  }
  return false;
}

}  // namespace

class HeadwordListTest : public QObject {
  Q_OBJECT

 private:
  // Compiled once in initTestCase and shared by the test functions; what differs between them is
  // the session each one starts on it.
  TestDictionary m_dictionary;

  // A session on the test dictionary, started at entry 0; the pane shows
  // nothing until an act of the session shows an entry.
  std::unique_ptr<BrowseSession> Session(bool instant = true) {
    auto session = std::make_unique<BrowseSession>(m_dictionary.Dict());
    session->Start(kEntries, 0, instant);
    return session;
  }

 private slots:
  void initTestCase() {
    for (int i = 0; i < kEntries; ++i) {
      // Each body has 31 lines, the headword and 30 more, so that the entry pane has something to
      // scroll for the Shift keys.
      std::string body = "{bf" + Key(i) + "}";
      for (int line = 1; line <= 30; ++line) body += "\nline " + std::to_string(line);
      m_dictionary.Add(Key(i), body);
    }
    QVERIFY(m_dictionary.Open());
  }

  void keysMoveTheCursorAndShowItsEntry_data() {
    QTest::addColumn<bool>("instant");
    QTest::addColumn<QList<int>>("keys");
    // top is the entry in the first visible row and cursor a row counted from there, so the entry
    // under the cursor is top + cursor.
    QTest::addColumn<int>("top");
    QTest::addColumn<int>("cursor");
    QTest::addColumn<int>("shown");  // entry in the pane; -1 none
    using K = QList<int>;
    QTest::newRow("down") << true << K{Qt::Key_Down, Qt::Key_Down} << 0 << 2 << 2;
    // Nine of the eleven keys take the cursor to row 9, the last visible one; the other two scroll
    // the list instead. The top row becomes 2 and the entry 2 + 9 = 11.
    QTest::newRow("down past the last visible row") << true << K(11, Qt::Key_Down) << 2 << 9 << 11;
    QTest::newRow("up on the first row at the top") << true << K{Qt::Key_Up} << 0 << 0 << 0;
    // The page moves the top row by 9, so the row that was last becomes the first, and the cursor
    // goes from row 1 to row 0.
    QTest::newRow("page down") << true << K{Qt::Key_Down, Qt::Key_PageDown} << 9 << 0 << 9;
    // End puts the last entry in the top row, not the bottom one, and leaves empty rows below it.
    QTest::newRow("end") << true << K{Qt::Key_End} << 59 << 0 << 59;
    QTest::newRow("down at the last item") << true << K{Qt::Key_End, Qt::Key_Down} << 59 << 0 << 59;
    QTest::newRow("home") << true << K{Qt::Key_End, Qt::Key_Home} << 0 << 0 << 0;
    // The start entry, 0, stays.
    QTest::newRow("without instant display the pane stays")
        << false << K{Qt::Key_Down, Qt::Key_PageDown} << 9 << 0 << 0;
  }

  void keysMoveTheCursorAndShowItsEntry() {
    QFETCH(bool, instant);
    QFETCH(QList<int>, keys);
    QFETCH(int, top);
    QFETCH(int, cursor);
    QFETCH(int, shown);
    auto session = Session(instant);
    Window w(&m_dictionary.Dict(), session.get());
    QVERIFY(QTest::qWaitForWindowActive(&w.top));
    QCOMPARE(w.list->VisibleRows(), kVisibleRows);
    // This first display puts the start entry in the pane; it is the 0 that the case without
    // instant display expects to find there still.
    w.list->Render(session->Relayout(BrowseSession::LayoutChange::Window));
    for (int key : keys) {
      // Each key leaves the focus in the search edit, as checked below, so the list has to be
      // given it again before the next one.
      w.list->setFocus();
      QTest::keyClick(w.list, Qt::Key(key));
      QVERIFY(w.search->hasFocus());
    }
    QCOMPARE(w.list->TopRow(), top);
    QCOMPARE(w.list->CursorRow(), cursor);
    QCOMPARE(w.list->CurrentEntry(), top + cursor);
    QCOMPARE(w.pane->CurrentEntry(), shown);
  }

  void shiftKeysScrollTheEntryPane() {
    auto session = Session();
    Window w(&m_dictionary.Dict(), session.get());
    // Exposure is enough here: the keys are sent straight to the list and no focus is checked.
    QVERIFY(QTest::qWaitForWindowExposed(&w.top));
    w.list->Render(session->Relayout(BrowseSession::LayoutChange::Window));
    QTest::keyClick(w.list, Qt::Key_Down, Qt::ShiftModifier);
    QTest::keyClick(w.list, Qt::Key_Down, Qt::ShiftModifier);
    QCOMPARE(w.pane->TopLine(), 2);
    QCOMPARE(w.list->CursorRow(), 0);
    QCOMPARE(w.pane->CurrentEntry(), 0);
  }

  void aClickShowsTheRowsEntry() {
    // Instant display is off, so that an entry appearing in the pane can only come from the click.
    auto session = Session(false);
    Window w(&m_dictionary.Dict(), session.get());
    QVERIFY(QTest::qWaitForWindowActive(&w.top));
    w.list->ShowAllFrom(20);
    const int rowHeight = w.list->RowHeight();
    w.list->setFocus();
    // Row 3 with entry 20 at the top is entry 23; the 4 keeps the click inside the row, clear of
    // its upper edge.
    QTest::mouseClick(w.list->viewport(), Qt::LeftButton, {}, QPoint(20, 3 * rowHeight + 4));
    QCOMPARE(w.list->CursorRow(), 3);
    QCOMPARE(w.pane->CurrentEntry(), 23);  // whatever Instant entry display says
    QVERIFY(w.search->hasFocus());

    // A short result list: a click below its last item moves the cursor
    // and shows nothing.
    int32_t hits = 0;
    QCOMPARE(
        m_dictionary.Dict().SearchIndex("w1?", {true, true, false}, IndexKind::Headwords, &hits),
        DictStatus::Ok);
    QCOMPARE(hits, 10);
    // The second argument is the rank in the top row: ranks 7, 8 and 9, which are w17 to w19, fill
    // rows 0 to 2 and the rest are empty. Row 5 below therefore has no item, and row 2 is entry
    // 19.
    w.list->ShowHits(hits, 7);
    QTest::mouseClick(w.list->viewport(), Qt::LeftButton, {}, QPoint(20, 5 * rowHeight + 4));
    QCOMPARE(w.list->CursorRow(), 5);
    QCOMPARE(w.pane->CurrentEntry(), 23);
    QTest::mouseClick(w.list->viewport(), Qt::LeftButton, {}, QPoint(20, 2 * rowHeight + 4));
    QCOMPARE(w.pane->CurrentEntry(), 19);
  }

  void wheelAndThumbMoveTheTopRow() {
    auto session = Session();
    Window w(&m_dictionary.Dict(), session.get());
    QVERIFY(QTest::qWaitForWindowExposed(&w.top));
    QTest::keyClick(w.list, Qt::Key_Down);
    QTest::keyClick(w.list, Qt::Key_Down);
    QWidget* viewport = w.list->viewport();
    // A delta of 120 is one notch and moves the list by one row, so the calls below add up to two
    // rows down.
    auto wheel = [&](int delta) {
      const QPoint at(20, 20);
      QWheelEvent event(at, viewport->mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton,
                        Qt::NoModifier, Qt::NoScrollPhase, false);
      QApplication::sendEvent(viewport, &event);
    };
    wheel(-120);
    wheel(-120);
    wheel(-120);
    wheel(120);
    QCOMPARE(w.list->TopRow(), 2);
    // The wheel shows nothing new, and the cursor stays on the entry shown.
    QCOMPARE(w.pane->CurrentEntry(), 2);
    // After the third notch the top row was 3 and entry 2 lay above the view. The notch back has
    // to find it in row 0 again, so the cursor must follow its entry even while that is out of
    // sight.
    QCOMPARE(w.list->CursorRow(), 0);
    QCOMPARE(w.list->EntryAtRow(w.list->CursorRow()), 2);
    // Pixel 3,3 lies left of where the headword's text begins, so it shows the row's background
    // and not a glyph.
    QCOMPARE(QColor(RowImage(w.list, 0).pixel(3, 3)), kSelect);
    // Five notches up with only two rows to go: the list stops at 0, and entry 2 is in row 2
    // again.
    wheel(600);
    QCOMPARE(w.list->TopRow(), 0);
    QCOMPARE(w.list->CursorRow(), 2);
    QCOMPARE(QColor(RowImage(w.list, 2).pixel(3, 3)), kSelect);

    QScrollBar* bar = w.list->verticalScrollBar();
    // The bar's range is 1000 whatever the number of entries; positions are scaled to the 59 steps
    // between first and last entry.
    QCOMPARE(bar->maximum(), 1000);
    bar->triggerAction(QAbstractSlider::SliderToMaximum);
    QCOMPARE(w.list->TopRow(), kEntries - 1);
    QCOMPARE(w.list->CursorRow(), 0);
    QCOMPARE(bar->value(), 1000);
    QCOMPARE(w.pane->CurrentEntry(), kEntries - 1);
    bar->setSliderPosition(500);     // a drag of the thumb
    QCOMPARE(w.list->TopRow(), 29);  // 59 * 500 / 1000
    bar->triggerAction(QAbstractSlider::SliderSingleStepSub);
    QCOMPARE(w.list->TopRow(), 28);
    // This is 474 by integer division. Scaled back, 59 * 474 / 1000 gives 27 and not 28, so the
    // top row cannot be recovered from the bar's value.
    QCOMPARE(bar->value(), 28 * 1000 / 59);
    bar->triggerAction(QAbstractSlider::SliderToMinimum);
    QCOMPARE(w.list->TopRow(), 0);
    QCOMPARE(bar->value(), 0);
  }

  void typedLettersGoToTheSearchEdit() {
    auto session = Session();
    Window w(&m_dictionary.Dict(), session.get());
    QVERIFY(QTest::qWaitForWindowActive(&w.top));
    auto type = [&](Qt::Key key, Qt::KeyboardModifiers modifiers = {}) {
      w.list->setFocus();
      QTest::keyClick(w.list, key, modifiers);
    };
    // Even with Shift held, the letter arrives in lower case.
    type(Qt::Key_W, Qt::ShiftModifier);
    type(Qt::Key_Ampersand);
    QCOMPARE(w.search->text(), QStringLiteral("w&"));
    QVERIFY(w.search->hasFocus());
    type(Qt::Key_1);  // ignored
    QCOMPARE(w.search->text(), QStringLiteral("w&"));
    type(Qt::Key_Backspace);
    QCOMPARE(w.search->text(), QStringLiteral("w"));
    // At 30 characters a further letter is dropped, but the focus still moves to the search edit,
    // with the cursor at the end.
    w.search->setText(QString(30, QLatin1Char('a')));
    type(Qt::Key_B);
    QCOMPARE(w.search->text(), QString(30, QLatin1Char('a')));
    QVERIFY(w.search->hasFocus());
    QCOMPARE(w.search->cursorPosition(), 30);
    type(Qt::Key_Escape);
    QCOMPARE(w.search->text(), QString());
  }

  void rowsShowTheListsHeadwords() {
    auto session = Session();
    Window w(&m_dictionary.Dict(), session.get());
    QVERIFY(QTest::qWaitForWindowExposed(&w.top));
    // Moves down only, and ends only if the cursor can get there: the row must be below
    // kVisibleRows, since at the last visible row Down scrolls the list instead.
    auto cursorTo = [&](int row) {
      while (w.list->CursorRow() < row) QTest::keyClick(w.list, Qt::Key_Down);
    };
    w.list->ShowAllFrom(10);
    cursorTo(1);
    // Taken with the cursor on row 1, so that row 0 has the plain background and can be compared
    // with a later picture.
    const QImage entry10 = RowImage(w.list, 0);
    const QImage cursorRow = RowImage(w.list, 1);
    QCOMPARE(QColor(cursorRow.pixel(3, 3)), kSelect);
    QVERIFY(HasColour(entry10, kInk));
    QVERIFY(HasColour(cursorRow, kInk));
    QVERIFY(!HasColour(RowImage(w.list, 2), kSelect));

    // The match set's members of rank 0, 1, ... in the rows; rows past its
    // last member stay empty.
    int32_t hits = 0;
    QCOMPARE(
        m_dictionary.Dict().SearchIndex("w1?", {true, true, false}, IndexKind::Headwords, &hits),
        DictStatus::Ok);
    w.list->ShowHits(hits);
    // Takes the cursor off row 0, whose select colour would make the picture differ from entry10.
    // Rank 0 of the matches is w10, so the two must be equal.
    cursorTo(5);
    QCOMPARE(RowImage(w.list, 0), entry10);
    // Rank 9, the last of the ten, is in row 0, which leaves row 1 with nothing to draw.
    w.list->ShowHits(hits, 9);
    const QImage empty = RowImage(w.list, 1);
    QVERIFY(!HasColour(empty, kInk));
    QVERIFY(!HasColour(empty, kSelect));

    // Beyond the entry count, rows of the full list are empty too.
    w.list->ShowAllFrom(kEntries - 1);
    QVERIFY(HasColour(RowImage(w.list, 0), kInk));
    QVERIFY(!HasColour(RowImage(w.list, 1), kInk));

    // A changed select colour is drawn at once.
    w.list->SetSelectColour(0x00FF00);
    w.list->ShowAllFrom(0);
    cursorTo(5);
    QCOMPARE(QColor(RowImage(w.list, 5).pixel(3, 3)), QColor(0, 255, 0));
  }

  // A homograph's number is drawn as in the entry pane: small raised digits
  // after the headword, not a digit glued to it.
  void homographNumbersAreSmallAndRaised() {
    TestDictionary homographs;
    homographs.Add("luger", "{bfluger}{ba1}\nnoun").Add("luger", "{bfLuger}{ba2}\nnoun");
    QVERIFY(homographs.Open());
    BrowseSession session(homographs.Dict());
    session.Start(2, 0, true);
    Window w(&homographs.Dict(), &session);
    QVERIFY(QTest::qWaitForWindowExposed(&w.top));
    w.list->ShowAllFrom(0);
    // The cursor is on row 0, so row 1 has the list's plain background, the colour the expected
    // digit is tinted against below.
    const QImage row = RowImage(w.list, 1);  // "Luger" and its 2, off the cursor row
    const qreal ratio = row.devicePixelRatio();
    // The text starts 7 logical pixels from the left; adding the width of each letter of the
    // headword gives the place of the digit.
    int x = 7;
    for (char c : std::string("Luger")) x += GlyphWidth(FontKind::Regular, TextSize::Normal, c);
    const GlyphSets& glyphs = GlyphSets::ForDevicePixelRatio(ratio);
    const QImage& mask = glyphs.GlyphMask(FontKind::Superscript, TextSize::Normal, '2');
    const QImage expected = glyphs.Tinted(mask, kInk, QColor(255, 255, 250))
                                .copy(0, 0, mask.width(), qRound(w.list->RowHeight() * ratio))
                                .convertToFormat(QImage::Format_RGB32);
    const QImage drawn = row.copy(qRound(x * ratio), 0, expected.width(), expected.height());
    // Pixel for pixel, so a digit of another size, height, colour or place fails.
    QCOMPARE(drawn, expected);
  }

  // Started at entry 34, the list at top row 30, cursor row 4: which acts
  // show the entry they ask for, and only once.
  void followCursorShowsWhenAFlagAsks_data() {
    QTest::addColumn<bool>("instant");
    QTest::addColumn<QString>("act");
    QTest::addColumn<int>("listEntry");
    QTest::addColumn<int>("paneEntry");
    QTest::newRow("instant display") << true << "down" << 35 << 35;
    QTest::newRow("nothing asks") << false << "down" << 35 << 34;
    QTest::newRow("a followed cross-reference") << false << "cross-reference" << 40 << 40;
    QTest::newRow("quick lookup") << false << "quick lookup" << 40 << 40;
    // The pane stood on entry 20 before this act, so 34 in the pane shows that Back displayed its
    // entry.
    QTest::newRow("back") << false << "back" << 34 << 34;
  }

  void followCursorShowsWhenAFlagAsks() {
    QFETCH(bool, instant);
    QFETCH(QString, act);
    QFETCH(int, listEntry);
    QFETCH(int, paneEntry);
    auto session = std::make_unique<BrowseSession>(m_dictionary.Dict());
    session->Start(kEntries, 34, instant);
    Window w(&m_dictionary.Dict(), session.get());
    QVERIFY(QTest::qWaitForWindowExposed(&w.top));
    w.list->Render(session->Relayout(BrowseSession::LayoutChange::Window));
    QCOMPARE(w.pane->CurrentEntry(), 34);
    // Back needs an earlier place to return to, so another entry is visited first.
    if (act == QLatin1String("back")) w.list->Render(session->FollowCrossReference(20));
    // Sets the position directly, without a display, so that each act starts from 30 + 4 = 34 and
    // Down leads to 35.
    session->TEST_List().SetTopRow(30);
    session->TEST_List().SetCursorRow(4);
    if (act == QLatin1String("down")) {
      w.list->OnKeyDown(Qt::Key_Down);
    } else if (act == QLatin1String("cross-reference")) {
      w.list->Render(session->FollowCrossReference(40));
    } else if (act == QLatin1String("quick lookup")) {
      w.list->Render(session->QuickLookup(Key(40)));
    } else {
      w.list->Render(session->Back());
    }
    QCOMPARE(w.list->CurrentEntry(), listEntry);
    QCOMPARE(w.pane->CurrentEntry(), paneEntry);
    // For one display only: the next move of the cursor shows nothing.
    if (!instant) {
      // With instant display off, a request left over from the act above would show up here as a
      // changed pane.
      QTest::keyClick(w.list, Qt::Key_Down);
      QCOMPARE(w.pane->CurrentEntry(), paneEntry);
    }
  }
};

QTEST_MAIN(HeadwordListTest)
#include "HeadwordListTest.moc"
