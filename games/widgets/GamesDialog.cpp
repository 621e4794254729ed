/*
 * Holds the game pages in a stack and owns the clock, word list and random generator they share.
 * Open loads the words and only then sets m_loaded, which guards the commands that reach a page.
 * Choosing an activity and playing again both go through BuildLayout, which stops the timer,
 * resets the clock and lays the current page out afresh. Pages ask for the clock by signal. Time
 * running out and a stop request meet in EndGame, which tells the current page to finish.
 */
#include "games/widgets/GamesDialog.h"

#include "controls/ArtResources.h"
#include "controls/BitmapButton.h"
#include "games/GameTexts.h"
#include "games/widgets/AnagramsPage.h"
#include "games/widgets/BafflePage.h"
#include "games/widgets/ConundrumPage.h"
#include "games/widgets/GamesHost.h"
#include "games/widgets/ScramblePage.h"
#include "presentation/glyphs/QtColour.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QFile>
#include <QFrame>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QScreen>
#include <QShortcut>
#include <QStackedWidget>

namespace lexvra {

using games::GameActivity;

namespace {

// Unlike the pages' own Place, this also shows the widget.
void Place(QWidget* w, int left, int top, int right, int bottom) {
  w->setGeometry(left, top, right - left, bottom - top);
  w->show();
}

}  // namespace

GamesDialog::GamesDialog(GamesHost* host, const Options& options, QWidget* owner)
    : QWidget(owner, Qt::Dialog),
      m_host(host),
      m_options(options),
      m_time(options.clock ? options.clock : &games::SystemGameTime()),
      m_words(options.counts) {
  setObjectName(QStringLiteral("gamesWindow"));
  setWindowTitle(QStringLiteral("Games"));
  // Closing deletes the window, so it must be created with new, and a plain pointer to it dangles
  // after the close.
  setAttribute(Qt::WA_DeleteOnClose);
  m_timer.setInterval(kClockInterval);
  connect(&m_timer, &QTimer::timeout, this, &GamesDialog::ClockTick);
  BuildControls();
}

GamesDialog::~GamesDialog() = default;

void GamesDialog::ApplyWindowColours() {
  QPalette pal = palette();
  pal.setColor(QPalette::Window, ToQColor(m_colours->gamesWindow));
  pal.setColor(QPalette::WindowText, ToQColor(m_colours->gamesInk));
  setPalette(pal);
}

void GamesDialog::SetColours(const Palette& palette) {
  // Only the address is kept, here and in the pages, so the palette must outlive the window's use
  // of it.
  m_colours = &palette;
  ApplyWindowColours();
  for (GamePage* page : m_page) {
    if (page) page->SetColours(palette);
  }
  update();
}

const games::BaffleGame* GamesDialog::Baffle() const {
  // Null until the words are loaded, because before that no page has been laid out.
  return m_loaded ? &m_baffle->GameState() : nullptr;
}

const games::ConundrumGame* GamesDialog::Conundrum() const {
  return m_loaded ? &m_conundrum->GameState() : nullptr;
}

const games::ScrambleGame* GamesDialog::Scramble() const {
  return m_loaded ? &m_scramble->GameState() : nullptr;
}

// --- Controls ----------------------------------------------------------------

void GamesDialog::BuildControls() {
  // The letter font (Arial 12 point bold) for the letter buttons, the text
  // font (Arial 10 point) for the boxes, lists and instructions; the
  // layouts are computed from the text font's line height.
  m_letterFont = QFont(QStringLiteral("Arial"), 12, QFont::Bold);
  // Lets Qt pick another sans serif face where Arial is not installed.
  m_letterFont.setStyleHint(QFont::SansSerif);
  m_textFont = QFont(QStringLiteral("Arial"), 10);
  m_textFont.setStyleHint(QFont::SansSerif);
  m_dialogFont = QFont(QStringLiteral("Arial"), 8);
  m_dialogFont.setStyleHint(QFont::SansSerif);
  // Must be measured before the context below is filled, since the pages compute their list
  // heights from this copy.
  m_lineHeight = QFontMetrics(m_textFont).height();
  ApplyWindowColours();

  setAutoFillBackground(true);
  setFont(m_dialogFont);

  // The pages lie under the top row's controls, which are made after them.
  // Until the games data is loaded no page shows.
  m_pages = new QStackedWidget(this);
  m_pages->setObjectName(QStringLiteral("gamePages"));
  m_pages->hide();
  // The values follow the order of Context's fields. The word list and generator are passed by
  // address while still unloaded and unseeded, so page constructors must not use them.
  const GamePage::Context context{m_host,     &m_words,     &m_random,   m_letterFont,
                                  m_textFont, m_dialogFont, m_lineHeight};
  AddPage(new AnagramsPage(context, m_pages));
  AddPage(m_baffle = new BafflePage(context, m_pages));
  AddPage(m_conundrum = new ConundrumPage(context, m_pages));
  AddPage(m_scramble = new ScramblePage(context, m_pages));

  m_topFrame = new QFrame(this);
  m_topFrame->setObjectName(QStringLiteral("topFrame"));
  m_topFrame->setFrameStyle(QFrame::Box | QFrame::Sunken);
  m_activityLabel = new QLabel(QStringLiteral("Choose an activity:"), this);
  m_activityLabel->setObjectName(QStringLiteral("activityLabel"));
  m_activityList = new QComboBox(this);
  m_activityList->setObjectName(QStringLiteral("activityList"));
  // The order must match the values of GameActivity: OnActivityChosen casts the index to it, and
  // Open turns it back into an index.
  for (const char* item : {" Anagrams", " Baffle", " Conundrum", " Scramble"})
    m_activityList->addItem(QString::fromLatin1(item));
  // Connected after the items are added, because the first item put into an empty combo box
  // changes the current index and would signal a choice.
  connect(m_activityList, qOverload<int>(&QComboBox::currentIndexChanged), this,
          &GamesDialog::OnActivityChosen);

  auto addButton = [this](const char* name, const QString& text, int face) {
    auto* button = new BitmapButton(this);
    button->setObjectName(QString::fromLatin1(name));
    button->setText(text);
    button->SetFaces(face, face, face, face, 0, 0, BitmapButton::Natural, false, 0);
    return button;
  };
  m_playAgain = addButton("playAgainButton", QStringLiteral("Play again"), kArtGameButtonWide);
  m_playAgain->SetTooltipText(QStringLiteral("Play the same game again"));
  connect(m_playAgain, &QPushButton::clicked, this, &GamesDialog::OnPlayAgain);
  m_exit = addButton("exitButton", QStringLiteral("Exit"), kArtGameButton);
  connect(m_exit, &QPushButton::clicked, this, &QWidget::close);

  // Alt+G closes the window from here as it does from the main window.
  auto* games = new QShortcut(QKeySequence(Qt::ALT | Qt::Key_G), this);
  connect(games, &QShortcut::activated, this, &QWidget::close);
}

void GamesDialog::AddPage(GamePage* page) {
  // Filed under its activity's value, so CurrentPage finds it whatever order the pages are added
  // in.
  m_page[std::size_t(page->Activity())] = page;
  m_pages->addWidget(page);
  connect(page, &GamePage::clockStarted, this, &GamesDialog::StartClock);
  connect(page, &GamePage::stopPressed, this, &GamesDialog::StopGame);
  // Every letter click moves the focus to Exit.
  connect(page, &GamePage::letterClicked, this, [this] { m_exit->setFocus(); });
}

GamePage* GamesDialog::CurrentPage() const {
  return m_page[std::size_t(m_activity)];
}

// --- Opening and closing -----------------------------------------------------

void GamesDialog::Open() {
  resize(kClientWidth, kClientHeight);
  LayOutTopRow();
  // The callback is given the window's size, so the resize has to come first.
  if (m_options.place) move(m_options.place(size()));
  show();
  m_timer.stop();

  const QByteArray path = QFile::encodeName(m_options.dataPath);
  // On failure m_loaded stays false and the pages stay hidden, so Enter, Play again and a choice
  // of activity all do nothing.
  if (!games::LoadGameWords(path.toStdString(), &m_words)) {
    // Nothing in the window may reach the word list: only Exit acts.
    m_activityList->setEnabled(false);
    m_playAgain->setEnabled(false);
    m_host->ShowGamesMessage(this, QString::fromLatin1(games::kGamesDataProblemText),
                             QString::fromLatin1(games::kGamesDataProblemCaption), true);
    return;
  }
  // A seed of 0 in the options counts as none given, and ClockSeed supplies one. Seeding comes
  // before BuildLayout because the pages use this generator.
  m_random.Seed(m_options.seed ? m_options.seed : ClockSeed());
  m_loaded = true;
  {
    // m_loaded is already true here, so a changed index would run OnActivityChosen and lay the
    // page out once more before the call below.
    const QSignalBlocker block(m_activityList);
    m_activityList->setCurrentIndex(int(m_activity));
  }
  m_pages->show();
  // Only this first layout centres the window; later ones pass false and leave it where the player
  // has moved it.
  BuildLayout(true);
}

void GamesDialog::closeEvent(QCloseEvent* event) {
  m_timer.stop();
  event->accept();
}

void GamesDialog::keyPressEvent(QKeyEvent* event) {
  switch (event->key()) {
    case Qt::Key_Escape:
      close();
      return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
      // Before the words are loaded the key is swallowed without effect.
      if (m_loaded) CurrentPage()->Enter();
      return;
    default:
      QWidget::keyPressEvent(event);
  }
}

// --- Layout ------------------------------------------------------------------

void GamesDialog::LayOutTopRow() {
  // The label and the list keep their places unless the fonts at hand are
  // wider than the layout allows; then they grow to the right, where the
  // row has room up to Play again.
  const QSize labelSize = m_activityLabel->sizeHint();
  // A label 80 wide would end at 95, so the edge stays at 109 and the list starts at 110. One 120
  // wide ends at 135 and pushes the list to 136.
  const int labelRight = qMax(109, 15 + labelSize.width());
  Place(m_activityLabel, 15, 19, labelRight, 19 + labelSize.height());
  const QSize listSize = m_activityList->sizeHint();
  const int listLeft = labelRight + 1;
  Place(m_activityList, listLeft, 16, listLeft + qMax(90, listSize.width()),
        16 + listSize.height());
  m_topFrame->hide();
  // The frame's bottom follows the list's height: a list 20 high ends at 36 and the frame at 42,
  // always six pixels lower.
  Place(m_topFrame, 10, 10, 500, listSize.height() + 22);
  Place(m_playAgain, 355, 11, 435, 41);
  Place(m_exit, 435, 11, 495, 41);
}

void GamesDialog::BuildLayout(bool centre) {
  resize(kClientWidth, kClientHeight);
  m_timer.stop();  // a game in progress is abandoned without its end
  m_pages->setGeometry(0, 0, kClientWidth, kClientHeight);
  GamePage* page = CurrentPage();
  m_pages->setCurrentWidget(page);
  // The clock takes the new page's length before it is shown; a page without a clock gives 0.
  m_clock.Reset(page->ClockSeconds());
  page->LayOut();
  page->ShowClock(m_clock);
  LayOutTopRow();

  // A window positioned by the place callback is not centred over that choice.
  if (centre && !m_options.place) {
    const QScreen* screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
    if (screen) {
      // Uses the frame, title bar included, because move sets the frame's top left corner and not
      // the client area's.
      QRect frame = frameGeometry();
      frame.moveCenter(screen->availableGeometry().center());
      move(frame.topLeft());
    }
  }
}

// --- Commands ----------------------------------------------------------------

void GamesDialog::OnActivityChosen(int index) {
  // A combo box with nothing chosen reports -1. The upper bound keeps the cast, and the index
  // CurrentPage makes from it, within the known activities.
  if (!m_loaded || index < 0 || index > int(GameActivity::kScramble)) return;
  m_activity = GameActivity(index);
  BuildLayout(false);
}

void GamesDialog::OnPlayAgain() {
  if (!m_loaded) return;
  // Calls the handler directly, since choosing the same index again would emit no change signal.
  OnActivityChosen(m_activityList->currentIndex());
}

// --- The clock ---------------------------------------------------------------

void GamesDialog::StartClock(int seconds) {
  m_clock.Start(seconds, m_time->NowSeconds());
  CurrentPage()->ShowClock(m_clock);
  m_timer.start();
}

void GamesDialog::StopGame() {
  // Stopped before EndGame, so that if ending the game runs an event loop, such as a message
  // box's, no tick can end it a second time.
  m_timer.stop();
  m_clock.Stop();
  CurrentPage()->ShowClock(m_clock);
  EndGame();
}

void GamesDialog::ClockTick() {
  if (!m_timer.isActive()) return;
  const games::GameClock::TickResult result = m_clock.Tick(m_time->NowSeconds());
  // Nothing has changed that needs drawing, so the bar is left alone.
  if (result == games::GameClock::TickResult::kNone) return;
  CurrentPage()->ShowClock(m_clock);
  // The bar has already been updated above, so it shows the final state before the page reveals
  // its results.
  if (result == games::GameClock::TickResult::kTimeUp) {
    m_timer.stop();
    EndGame();
  }
}

void GamesDialog::EndGame() {
  // The buttons of the game go away; the next step is Play again.
  m_playAgain->setFocus();
  CurrentPage()->EndGame();
}

}  // namespace lexvra
