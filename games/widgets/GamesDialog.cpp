#include "games/widgets/GamesDialog.h"

#include "controls/ArtResources.h"
#include "controls/BitmapButton.h"
#include "controls/ColourButton.h"
#include "controls/TextProgressBar.h"
#include "controls/WordEntryEdit.h"
#include "games/Anagrams.h"
#include "games/GameTexts.h"
#include "games/widgets/GamesHost.h"
#include "presentation/RtfReader.h"
#include "presentation/widgets/RtfTextDocument.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QFile>
#include <QFrame>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QScreen>
#include <QShortcut>
#include <QTextBlockFormat>
#include <QTextBrowser>
#include <QTextCursor>
#include <QTextDocument>

namespace lexvra {

using games::GameActivity;
using games::GameMark;
using games::GamePhase;

namespace {

const QColor kWindowColour(248, 248, 248);
const QColor kClockBackgroundColour(222, 238, 255);
const QColor kClockBarColour(182, 198, 255);

QColor ToColour(games::Rgb c) {
  return QColor(c.r, c.g, c.b);
}

void Place(QWidget* w, int left, int top, int right, int bottom) {
  w->setGeometry(left, top, right - left, bottom - top);
  w->show();
}

// Shows the wait cursor while alive.
class WaitCursor {
 public:
  WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
  ~WaitCursor() { QApplication::restoreOverrideCursor(); }
  WaitCursor(const WaitCursor&) = delete;
  WaitCursor& operator=(const WaitCursor&) = delete;
};

// Starts a new round under the wait cursor: choosing its letters may search
// the word list for a while. False when no round could be made.
template <class Game>
bool StartRound(Game* game) {
  const WaitCursor wait;
  return game->Start();
}

}  // namespace

GamesDialog::GamesDialog(GamesHost* host, const Options& options, QWidget* owner)
    : QWidget(owner, Qt::Dialog),
      m_host(host),
      m_options(options),
      m_time(options.clock ? options.clock : &games::SystemGameTime()) {
  setObjectName(QStringLiteral("gamesWindow"));
  setWindowTitle(QStringLiteral("Games"));
  setAttribute(Qt::WA_DeleteOnClose);
  m_timer.setInterval(kClockInterval);
  connect(&m_timer, &QTimer::timeout, this, &GamesDialog::ClockTick);
  BuildControls();
}

GamesDialog::~GamesDialog() = default;

// --- Controls ----------------------------------------------------------------

BitmapButton* GamesDialog::AddBitmapButton(const char* name, const QString& text, int face,
                                           std::function<void()> onClick) {
  auto* button = new BitmapButton(this);
  button->setObjectName(QString::fromLatin1(name));
  button->setText(text);
  button->setFont(m_dialogFont);
  button->SetFaces(face, face, face, face, 0, 0, BitmapButton::Natural, false, 0);
  button->hide();
  connect(button, &QPushButton::clicked, this, std::move(onClick));
  return button;
}

QLabel* GamesDialog::AddLabel(const char* name, const QString& text) {
  auto* label = new QLabel(text, this);
  label->setObjectName(QString::fromLatin1(name));
  label->setFont(m_dialogFont);
  label->hide();
  return label;
}

QLineEdit* GamesDialog::AddReadOnlyBox(const char* name) {
  auto* box = new QLineEdit(this);
  box->setObjectName(QString::fromLatin1(name));
  box->setReadOnly(true);
  box->setFocusPolicy(Qt::NoFocus);
  box->setFont(m_dialogFont);
  ApplyBoxColours(box);
  box->hide();
  return box;
}

void GamesDialog::ApplyBoxColours(QLineEdit* box) {
  // Read-only and disabled boxes sit on the window's grey with black text;
  // a box the user types in is white.
  QPalette pal = box->palette();
  const bool editable = box->isEnabled() && !box->isReadOnly();
  for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
    pal.setColor(group, QPalette::Base, editable ? QColor(Qt::white) : kWindowColour);
    pal.setColor(group, QPalette::Text, Qt::black);
  }
  box->setPalette(pal);
}

void GamesDialog::BuildControls() {
  // The letter font (Arial 12 point bold) for the letter buttons, the text
  // font (Arial 10 point) for the boxes, lists and instructions; the
  // layouts are computed from the text font's line height.
  m_letterFont = QFont(QStringLiteral("Arial"), 12, QFont::Bold);
  m_letterFont.setStyleHint(QFont::SansSerif);
  m_textFont = QFont(QStringLiteral("Arial"), 10);
  m_textFont.setStyleHint(QFont::SansSerif);
  m_dialogFont = QFont(QStringLiteral("Arial"), 8);
  m_dialogFont.setStyleHint(QFont::SansSerif);
  m_lineHeight = QFontMetrics(m_textFont).height();

  QPalette pal = palette();
  pal.setColor(QPalette::Window, kWindowColour);
  pal.setColor(QPalette::WindowText, Qt::black);
  setPalette(pal);
  setAutoFillBackground(true);
  setFont(m_dialogFont);

  m_topFrame = new QFrame(this);
  m_topFrame->setObjectName(QStringLiteral("topFrame"));
  m_topFrame->setFrameStyle(QFrame::Box | QFrame::Sunken);
  m_activityLabel = AddLabel("activityLabel", QStringLiteral("Choose an activity:"));
  m_activityList = new QComboBox(this);
  m_activityList->setObjectName(QStringLiteral("activityList"));
  m_activityList->setFont(m_dialogFont);
  for (const char* item : {" Anagrams", " Baffle", " Conundrum", " Scramble"})
    m_activityList->addItem(QString::fromLatin1(item));
  connect(m_activityList, qOverload<int>(&QComboBox::currentIndexChanged), this,
          &GamesDialog::OnActivityChosen);

  m_exit =
      AddBitmapButton("exitButton", QStringLiteral("Exit"), kArtGameButton, [this] { close(); });
  m_playAgain = AddBitmapButton("playAgainButton", QStringLiteral("Play again"), kArtGameButtonWide,
                                [this] { OnPlayAgain(); });
  m_playAgain->SetTooltipText(QStringLiteral("Play the same game again"));
  m_start = AddBitmapButton("startButton", QStringLiteral("Start"), kArtGameButton,
                            [this] { OnStart(); });
  m_stop =
      AddBitmapButton("stopButton", QStringLiteral("Stop"), kArtGameButton, [this] { OnStop(); });
  m_check = AddBitmapButton("checkButton", QStringLiteral("Check"), kArtGameButton,
                            [this] { OnCheck(); });
  m_add = AddBitmapButton("addButton", QStringLiteral("Add"), kArtGameButton, [this] { OnAdd(); });
  m_clear = AddBitmapButton("clearButton", QStringLiteral("Clear"), kArtGameButton,
                            [this] { OnClear(); });
  m_vowel = AddBitmapButton("vowelButton", QStringLiteral("Vowel"), kArtGameButtonWide,
                            [this] { OnVowelOrConsonant(true); });
  m_consonant = AddBitmapButton("consonantButton", QStringLiteral("Consonant"), kArtGameButtonWide,
                                [this] { OnVowelOrConsonant(false); });

  for (int i = 0; i < kLetterButtons; ++i) {
    auto* button = new ColourButton(this);
    button->setObjectName(QStringLiteral("letterButton%1").arg(i));
    button->setText(QStringLiteral("a"));
    button->setFont(m_letterFont);
    button->hide();
    connect(button, &QPushButton::clicked, this, [this, i] { OnLetter(i); });
    m_letters[i] = button;
  }

  m_letterBox = new WordEntryEdit(0, GamesForbiddenCharacters(), this);
  m_letterBox->setObjectName(QStringLiteral("letterBox"));
  m_letterBox->SetLowerCase(true);
  m_letterBox->setReadOnly(true);
  m_letterBox->setFont(m_textFont);
  m_letterBox->SetMaximumLength(10);
  m_letterBox->hide();

  auto makeList = [this](const char* name) {
    auto* list = new QListWidget(this);
    list->setObjectName(QString::fromLatin1(name));
    list->setFont(m_textFont);
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    list->hide();
    return list;
  };
  m_playerWords = makeList("playerWordsList");
  m_results = makeList("resultList");
  connect(m_results, &QListWidget::itemSelectionChanged, this, &GamesDialog::OnResultSelection);

  m_wordsLabel = AddLabel("wordsLabel", QStringLiteral("Words"));
  m_wordsBox = AddReadOnlyBox("wordsBox");
  m_scoreLabel = AddLabel("scoreLabel", QStringLiteral("Score"));
  m_scoreBox = AddReadOnlyBox("scoreBox");
  m_maxWordsLabel = AddLabel("maxWordsLabel", QStringLiteral("Max words"));
  m_maxWordsBox = AddReadOnlyBox("maxWordsBox");
  m_maxScoreLabel = AddLabel("maxScoreLabel", QStringLiteral("Max score"));
  m_maxScoreBox = AddReadOnlyBox("maxScoreBox");

  m_instructions = new QTextBrowser(this);
  m_instructions->setObjectName(QStringLiteral("instructionsPane"));
  m_instructions->setFont(m_textFont);
  m_instructions->setReadOnly(true);
  m_instructions->setOpenLinks(false);
  m_instructions->hide();

  m_timeLabel = AddLabel("timeLabel", QStringLiteral("Time remaining"));
  m_clockBar = new TextProgressBar(this);
  m_clockBar->setObjectName(QStringLiteral("clockBar"));
  m_clockBar->setFont(m_textFont);
  m_clockBar->SetBackgroundColour(kClockBackgroundColour);
  m_clockBar->SetBarColour(kClockBarColour);
  m_clockBar->SetTextColour(Qt::black);
  m_clockBar->SetBarTextColour(Qt::black);
  m_clockBar->hide();

  auto makePicture = [this](const char* name, int art) {
    auto* label = new QLabel(this);
    label->setObjectName(QString::fromLatin1(name));
    const qreal ratio = devicePixelRatioF();
    label->setPixmap(QPixmap::fromImage(RenderArt(art, ratio)));
    label->hide();
    return label;
  };
  m_tick = makePicture("tickPicture", kArtTick);
  m_cross = makePicture("crossPicture", kArtCross);

  m_explanation = AddLabel("explanationLabel", QStringLiteral("info"));
  m_explanation->setWordWrap(true);
  m_explanation->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  m_verdict = AddLabel("verdictLabel", QStringLiteral("msg"));
  m_verdict->setAlignment(Qt::AlignLeft | Qt::AlignTop);

  // Alt+G closes the window from here as it does from the main window.
  auto* games = new QShortcut(QKeySequence(Qt::ALT | Qt::Key_G), this);
  connect(games, &QShortcut::activated, this, &QWidget::close);
}

void GamesDialog::SetInstructions(GameActivity activity) {
  // The pane shows the games' own rich text through the program's reader.
  QTextDocument* doc = m_instructions->document();
  doc->setDefaultFont(m_textFont);
  doc->setDocumentMargin(4);
  FillTextDocument(ReadRtf(games::InstructionsRtf(activity)), doc);
  // Every text opens with its title, which it centres; the reader keeps no
  // alignment, so the title's block is centred here.
  QTextCursor title(doc);
  QTextBlockFormat centred = title.blockFormat();
  centred.setAlignment(Qt::AlignHCenter);
  title.setBlockFormat(centred);
  m_instructions->moveCursor(QTextCursor::Start);
}

// --- Opening and closing -----------------------------------------------------

void GamesDialog::Open() {
  resize(kClientWidth, kClientHeight);
  LayOutTopRow();
  show();
  m_timer.stop();
  ResetLetterButtons();

  m_words = std::make_unique<games::GameWordList>(m_options.counts);
  const QByteArray path = QFile::encodeName(m_options.dataPath);
  if (!games::LoadGameWords(path.toStdString(), m_words.get())) {
    m_words.reset();
    // Nothing in the window may reach the word list: only Exit acts.
    m_activityList->setEnabled(false);
    m_playAgain->setEnabled(false);
    m_host->ShowGamesMessage(this, QString::fromLatin1(games::kGamesDataProblemText),
                             QString::fromLatin1(games::kGamesDataProblemCaption), true);
    return;
  }
  m_random.Seed(m_options.seed ? m_options.seed : ClockSeed());
  m_baffle = std::make_unique<games::BaffleGame>(*m_words, m_random);
  m_conundrum = std::make_unique<games::ConundrumGame>(*m_words, m_random);
  m_scramble = std::make_unique<games::ScrambleGame>(*m_words, m_random);
  m_loaded = true;
  {
    const QSignalBlocker block(m_activityList);
    m_activityList->setCurrentIndex(int(m_activity));
  }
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
      OnEnter();
      return;
    default:
      QWidget::keyPressEvent(event);
  }
}

// --- Layout ------------------------------------------------------------------

void GamesDialog::ResetLetterButtons() {
  const games::LetterPalette palette = games::LetterPaletteFor(m_activity);
  for (ColourButton* button : m_letters) {
    for (int slot = 0; slot < ColourButton::kSlotCount; ++slot)
      button->SetColour(slot, ToColour(palette[slot]), false);
    button->setEnabled(true);
    button->update();
  }
}

void GamesDialog::LayOutTopRow() {
  // The label and the list keep their places unless the fonts at hand are
  // wider than the layout allows; then they grow to the right, where the
  // row has room up to Play again.
  const QSize labelSize = m_activityLabel->sizeHint();
  const int labelRight = qMax(109, 15 + labelSize.width());
  Place(m_activityLabel, 15, 19, labelRight, 19 + labelSize.height());
  const QSize listSize = m_activityList->sizeHint();
  const int listLeft = labelRight + 1;
  Place(m_activityList, listLeft, 16, listLeft + qMax(90, listSize.width()),
        16 + listSize.height());
  m_topFrame->hide();
  Place(m_topFrame, 10, 10, 500, listSize.height() + 22);
  m_topFrame->lower();
  Place(m_playAgain, 355, 11, 435, 41);
  Place(m_exit, 435, 11, 495, 41);
}

void GamesDialog::BuildLayout(bool centre) {
  resize(kClientWidth, kClientHeight);
  m_timer.stop();  // a game in progress is abandoned without its end

  for (ColourButton* button : m_letters) button->hide();
  for (QWidget* w : std::initializer_list<QWidget*>{
           m_start,         m_stop,        m_add,          m_clear,         m_check,
           m_consonant,     m_vowel,       m_explanation,  m_clockBar,      m_timeLabel,
           m_playerWords,   m_results,     m_instructions, m_letterBox,     m_wordsLabel,
           m_wordsBox,      m_scoreLabel,  m_scoreBox,     m_maxWordsLabel, m_maxWordsBox,
           m_maxScoreLabel, m_maxScoreBox, m_tick,         m_cross,         m_verdict})
    w->hide();
  m_letterBox->setReadOnly(true);
  m_playerWords->clear();
  {
    const QSignalBlocker block(m_results);
    m_results->clear();
  }
  m_letterBox->clear();
  ResetLetterButtons();

  const int b = m_lineHeight;
  const int e = 2 * m_playerWords->frameWidth();  // the list's border, top and bottom
  switch (m_activity) {
    case GameActivity::kAnagrams:
      LayOutAnagrams();
      Place(m_results, 10, 80, 130, e + 10 * b + 80);
      Place(m_instructions, 140, 50, 500, e + 10 * b + 80);
      Place(m_start, 40, e + 10 * b + 90, 100, e + 10 * b + 120);
      break;
    case GameActivity::kBaffle:
      LayOutBaffle(e + 9 * b + 100);
      break;
    case GameActivity::kConundrum:
      LayOutConundrum(e + 6 * b + 170);
      break;
    case GameActivity::kScramble:
      LayOutScramble(e + 6 * b + 170);
      break;
  }
  SetInstructions(m_activity);
  LayOutTopRow();

  if (centre) {
    const QScreen* screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
    if (screen) {
      QRect frame = frameGeometry();
      frame.moveCenter(screen->availableGeometry().center());
      move(frame.topLeft());
    }
  }
}

void GamesDialog::PlaceClock() {
  Place(m_timeLabel, 10, 52, 130, 72);
  Place(m_clockBar, 10, 70, 130, 90);
}

void GamesDialog::PlaceMarks(int left, int top) {
  m_tick->setGeometry(left, top, 17, 15);
  m_cross->setGeometry(left, top, 17, 15);
}

void GamesDialog::PlaceWordRow(int letters) {
  for (int i = 0; i < letters; ++i) Place(m_letters[i], 10 + 28 * i, 100, 10 + 28 * i + 26, 126);
  Place(m_letterBox, 10, 136, 130, 160);
  PlaceMarks(135, 139);
  m_verdict->setGeometry(155, 139, 95, 33);
}

void GamesDialog::LayOutAnagrams() {
  Place(m_letterBox, 10, 50, 130, 74);
  m_letterBox->setReadOnly(false);
  m_letterBox->setEnabled(true);
  ApplyBoxColours(m_letterBox);
  m_letterBox->setFocus();
}

void GamesDialog::LayOutBaffle(int y) {
  m_baffle->LayOut();
  m_clock.Reset(games::kBaffleSeconds);
  Place(m_add, 10, 253, 70, 283);
  Place(m_clear, 70, 253, 130, 283);
  Place(m_start, 170, 253, 230, 283);
  m_stop->setGeometry(m_start->geometry());
  Place(m_playerWords, 140, 100, 250, y);
  Place(m_results, 260, 100, 380, y);
  Place(m_instructions, 260, 50, 500, y);
  Place(m_letterBox, 10, y - 24, 115, y);
  PlaceMarks(118, y - 19);
  PlaceClock();
  Place(m_wordsLabel, 140, 52, 200, 72);
  Place(m_wordsBox, 210, 50, 250, 70);
  Place(m_scoreLabel, 140, 75, 200, 95);
  Place(m_scoreBox, 210, 73, 250, 93);
  Place(m_maxWordsLabel, 260, 52, 320, 72);
  Place(m_maxWordsBox, 330, 50, 370, 70);
  Place(m_maxScoreLabel, 260, 75, 320, 95);
  Place(m_maxScoreBox, 330, 73, 370, 93);
  const int g = (y - 234) / 2 + 96;
  for (int i = 0; i < kLetterButtons; ++i)
    Place(m_letters[i], 15 + 28 * (i % 4), g + 28 * (i / 4), 15 + 28 * (i % 4) + 26,
          g + 28 * (i / 4) + 26);
  ShowClock();
  SyncBaffle();
}

void GamesDialog::LayOutConundrum(int y) {
  m_conundrum->LayOut();
  m_clock.Reset(games::kConundrumSeconds);
  Place(m_check, 140, 133, 200, 163);
  Place(m_clear, 200, 133, 260, 163);
  Place(m_start, 200, 133, 260, 163);
  Place(m_results, 10, 170, 130, y);
  Place(m_explanation, 140, 170, 250, y);
  Place(m_instructions, 270, 50, 500, y);
  PlaceWordRow(games::kConundrumLetters);
  PlaceClock();
  ShowClock();
  SyncConundrum();
}

void GamesDialog::LayOutScramble(int y) {
  m_scramble->LayOut();
  m_clock.Reset(games::kScrambleSeconds);
  PlaceClock();  // shown from the ninth letter on (SyncScramble)
  PlaceWordRow(games::kScrambleLetters);
  Place(m_vowel, 50, 133, 130, 163);
  Place(m_consonant, 140, 133, 220, 163);
  Place(m_results, 10, 170, 130, y);
  Place(m_explanation, 140, 170, 265, y);
  Place(m_instructions, 270, 50, 500, y);
  Place(m_check, 140, 133, 200, 163);
  Place(m_clear, 204, 133, 264, 163);
  ShowClock();
  SyncScramble();
}

// --- Showing what the games say ---------------------------------------------

void GamesDialog::ShowLetters(const games::LetterButton* buttons, int count) {
  const bool baffle = m_activity == GameActivity::kBaffle;
  for (int i = 0; i < count; ++i) {
    ColourButton* button = m_letters[i];
    const QColor background = ToColour(buttons[i].background);
    button->setText(QString(QChar::fromLatin1(buttons[i].letter)));
    button->setEnabled(buttons[i].enabled);
    button->SetColour(2, background, false);
    if (baffle) {
      // In Baffle every background follows the button's state.
      button->SetColour(0, background, false);
      button->SetColour(4, background, false);
    }
    button->update();
  }
}

void GamesDialog::ShowMark(GameMark mark) {
  m_tick->setVisible(mark == GameMark::kTick);
  m_cross->setVisible(mark == GameMark::kCross);
}

void GamesDialog::ShowLines(QListWidget* list, const std::vector<std::string>& lines) {
  bool same = list->count() == int(lines.size());
  for (int i = 0; same && i < list->count(); ++i)
    same = list->item(i)->text() == QString::fromLatin1(lines[i].c_str());
  if (same) return;
  // Filling the list is not a choice of the user: no look-up.
  const QSignalBlocker block(list);
  list->clear();
  for (const std::string& line : lines) list->addItem(QString::fromLatin1(line.c_str()));
}

void GamesDialog::SyncBaffle() {
  const games::BaffleGame& game = *m_baffle;
  const GamePhase phase = game.Phase();
  ShowLetters(game.Buttons().data(), kLetterButtons);
  const bool playing = phase == GamePhase::kPlaying;
  const bool ended = phase == GamePhase::kEnded;
  m_letterBox->setText(playing ? QString::fromLatin1(game.Word().c_str()) : QString());
  m_letterBox->setEnabled(game.LetterBoxEnabled());
  ApplyBoxColours(m_letterBox);
  ShowMark(playing ? game.Mark() : GameMark::kNone);
  m_start->setVisible(phase == GamePhase::kLaidOut);
  m_stop->setVisible(playing);
  m_add->setVisible(playing);
  m_clear->setVisible(playing);
  const bool scored = phase != GamePhase::kLaidOut;
  m_wordsBox->setText(scored ? QString::number(game.WordCount()) : QString());
  m_scoreBox->setText(scored ? QString::number(game.Score()) : QString());
  ShowLines(m_playerWords, game.PlayerWords());
  ShowLines(m_results, game.Solution());
  m_results->setVisible(ended);
  m_instructions->setVisible(!ended);
  for (QWidget* w : std::initializer_list<QWidget*>{m_maxWordsLabel, m_maxWordsBox, m_maxScoreLabel,
                                                    m_maxScoreBox})
    w->setVisible(game.ShowsMaxima());
  m_maxWordsBox->setText(QString::number(game.MaxWords()));
  m_maxScoreBox->setText(QString::number(game.MaxScore()));
}

template <class Game>
void GamesDialog::ShowJudgement(const Game& game) {
  ShowLines(m_results, game.Results());
  m_results->setVisible(game.ResultsShown());
  m_explanation->setText(QString::fromLatin1(game.Explanation().c_str()));
  m_explanation->setVisible(game.ResultsShown());
  m_verdict->setText(QString::fromLatin1(game.Verdict().c_str()));
  m_verdict->setVisible(game.VerdictShown());
  ShowMark(game.VerdictShown() ? game.Mark() : GameMark::kNone);
}

void GamesDialog::SyncConundrum() {
  const games::ConundrumGame& game = *m_conundrum;
  const GamePhase phase = game.Phase();
  ShowLetters(game.Buttons().data(), games::kConundrumLetters);
  m_letterBox->setText(QString::fromLatin1(game.Word().c_str()));
  m_letterBox->setEnabled(phase != GamePhase::kLaidOut);
  ApplyBoxColours(m_letterBox);
  m_start->setVisible(phase == GamePhase::kLaidOut);
  m_check->setVisible(phase == GamePhase::kPlaying);
  m_clear->setVisible(phase == GamePhase::kPlaying);
  ShowJudgement(game);
}

void GamesDialog::SyncScramble() {
  const games::ScrambleGame& game = *m_scramble;
  const GamePhase phase = game.Phase();
  ShowLetters(game.Buttons().data(), games::kScrambleLetters);
  const bool choosing = phase == GamePhase::kLaidOut || phase == GamePhase::kChoosing;
  m_vowel->setVisible(choosing);
  m_consonant->setVisible(choosing);
  m_vowel->setEnabled(game.VowelEnabled());
  m_consonant->setEnabled(game.ConsonantEnabled());
  // The letter box shares its place with Vowel: it shows from the ninth
  // letter on.
  m_letterBox->setVisible(!choosing);
  m_letterBox->setEnabled(true);
  m_letterBox->setText(QString::fromLatin1(game.Word().c_str()));
  ApplyBoxColours(m_letterBox);
  const bool playing = phase == GamePhase::kPlaying;
  m_check->setVisible(playing && !game.ResultsShown());
  m_clear->setVisible(playing && !game.ResultsShown());
  m_timeLabel->setVisible(!choosing);
  m_clockBar->setVisible(!choosing);
  ShowJudgement(game);
}

void GamesDialog::SyncActivity() {
  switch (m_activity) {
    case GameActivity::kBaffle:
      SyncBaffle();
      break;
    case GameActivity::kConundrum:
      SyncConundrum();
      break;
    case GameActivity::kScramble:
      SyncScramble();
      break;
    default:
      break;
  }
}

// --- Commands ----------------------------------------------------------------

void GamesDialog::OnActivityChosen(int index) {
  if (!m_loaded || index < 0 || index > int(GameActivity::kScramble)) return;
  m_activity = GameActivity(index);
  BuildLayout(false);
}

void GamesDialog::OnPlayAgain() {
  if (!m_loaded) return;
  OnActivityChosen(m_activityList->currentIndex());
}

void GamesDialog::OnStart() {
  if (!m_loaded) return;
  switch (m_activity) {
    case GameActivity::kAnagrams:
      RunAnagrams();
      return;
    case GameActivity::kBaffle:
      if (!StartRound(m_baffle.get())) {
        m_host->ShowGamesMessage(this, QString::fromLatin1(games::kBaffleNoGameText), QString(),
                                 false);
        return;
      }
      StartClock(games::kBaffleSeconds);
      SyncBaffle();
      return;
    case GameActivity::kConundrum:
      if (!StartRound(m_conundrum.get())) return;
      StartClock(games::kConundrumSeconds);
      SyncConundrum();
      return;
    case GameActivity::kScramble:
      return;  // Scramble starts with its ninth letter
  }
}

void GamesDialog::OnStop() {
  if (m_loaded && m_activity == GameActivity::kBaffle) StopGame();
}

void GamesDialog::OnCheck() {
  if (m_loaded && (m_activity == GameActivity::kConundrum || m_activity == GameActivity::kScramble))
    StopGame();
}

void GamesDialog::StopGame() {
  m_timer.stop();
  m_clock.Stop();
  ShowClock();
  EndGame();
}

void GamesDialog::OnAdd() {
  if (!m_loaded || m_activity != GameActivity::kBaffle) return;
  m_baffle->Add();
  SyncBaffle();
}

void GamesDialog::OnClear() {
  if (!m_loaded) return;
  switch (m_activity) {
    case GameActivity::kBaffle:
      m_baffle->Clear();
      break;
    case GameActivity::kConundrum:
      m_conundrum->Clear();
      break;
    case GameActivity::kScramble:
      m_scramble->Clear();
      break;
    default:
      return;
  }
  SyncActivity();
}

void GamesDialog::OnVowelOrConsonant(bool vowel) {
  if (!m_loaded || m_activity != GameActivity::kScramble) return;
  const bool started = vowel ? m_scramble->Vowel() : m_scramble->Consonant();
  if (started) StartClock(games::kScrambleSeconds);
  SyncScramble();
}

void GamesDialog::OnLetter(int i) {
  if (!m_loaded) return;
  switch (m_activity) {
    case GameActivity::kBaffle:
      m_baffle->ClickLetter(i);
      break;
    case GameActivity::kConundrum:
      m_conundrum->ClickLetter(i);
      break;
    case GameActivity::kScramble:
      m_scramble->ClickLetter(i);
      break;
    default:
      break;
  }
  SyncActivity();
  m_exit->setFocus();
}

void GamesDialog::OnEnter() {
  if (!m_loaded) return;
  if (m_activity == GameActivity::kAnagrams) {
    RunAnagrams();
  } else if (m_activity == GameActivity::kScramble) {
    m_scramble->ShowLongestWords();
    SyncScramble();
  }
}

void GamesDialog::RunAnagrams() {
  // All ten letters the box holds take part: the list has words of ten.
  const QByteArray letters = m_letterBox->text().toLatin1();
  std::vector<std::string> lines;
  games::ListAnagrams(*m_words, std::string_view(letters.constData(), std::size_t(letters.size())),
                      GameActivity::kAnagrams, &lines);
  ShowLines(m_results, lines);
  // Running the search again shows its results afresh, even when they are
  // the same lines.
  {
    const QSignalBlocker block(m_results);
    m_results->clearSelection();
    m_results->setCurrentRow(-1);
  }
}

void GamesDialog::OnResultSelection() {
  const QList<QListWidgetItem*> selected = m_results->selectedItems();
  if (selected.isEmpty()) return;
  m_host->LookUpGameWord(selected.first()->text());
}

// --- The clock ---------------------------------------------------------------

void GamesDialog::StartClock(int seconds) {
  m_clock.Start(seconds, m_time->NowSeconds());
  m_clockBar->ShowText(true);
  m_clockBar->SetPosition(0);
  m_clockBar->SetRange(0, seconds);
  m_clockBar->SetText(QString::fromStdString(m_clock.Text()));
  m_timer.start();
}

void GamesDialog::ShowClock() {
  m_clockBar->SetRange(0, m_clock.Duration());
  m_clockBar->SetText(QString::fromStdString(m_clock.Text()));
  m_clockBar->SetPosition(m_clock.Position());
}

void GamesDialog::ClockTick() {
  if (!m_timer.isActive()) return;
  const games::GameClock::TickResult result = m_clock.Tick(m_time->NowSeconds());
  if (result == games::GameClock::TickResult::kNone) return;
  ShowClock();
  if (result == games::GameClock::TickResult::kTimeUp) {
    m_timer.stop();
    EndGame();
  }
}

void GamesDialog::EndGame() {
  // The buttons of the game go away; the next step is Play again.
  m_playAgain->setFocus();
  switch (m_activity) {
    case GameActivity::kBaffle:
      m_baffle->End();
      SyncBaffle();
      break;
    case GameActivity::kConundrum:
      m_conundrum->End();
      SyncConundrum();
      ShowCantMake(m_conundrum->CantMake());
      break;
    case GameActivity::kScramble:
      m_scramble->End();
      SyncScramble();
      ShowCantMake(m_scramble->CantMake());
      break;
    default:
      break;
  }
}

void GamesDialog::ShowCantMake(bool cantMake) {
  if (cantMake)
    m_host->ShowGamesMessage(this, QString::fromLatin1(games::kCantMakeText), QString(), false);
}

}  // namespace lexvra
