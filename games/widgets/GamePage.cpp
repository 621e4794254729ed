/*
 * Builds the controls the game pages share and copies the game's state into them. LayOut empties
 * what the last round left, resets tiles and instructions, then hands over to the derived page's
 * LayOutGame. The Show methods carry later changes from the game to the widgets. ShowLetters
 * remembers the array it was given, so that SetColours can draw the tiles again from it. A result
 * line the player selects goes to the host to be looked up, which is why the code that refills the
 * list blocks its signals.
 */
#include "games/widgets/GamePage.h"

#include "controls/ArtResources.h"
#include "controls/BitmapButton.h"
#include "controls/ColourButton.h"
#include "controls/TextProgressBar.h"
#include "controls/WordEntryEdit.h"
#include "games/GameTexts.h"
#include "games/widgets/GamesHost.h"
#include "presentation/RtfReader.h"
#include "presentation/glyphs/QtColour.h"
#include "presentation/widgets/RtfTextDocument.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QSignalBlocker>
#include <QTextBlockFormat>
#include <QTextBrowser>
#include <QTextCursor>
#include <QTextDocument>

namespace lexvra {

namespace {

// The six colour slots of a letter button (ColourButton): 0 background
// pressed or hovered, 1 text pressed or hovered, 2 background, 3 text, 4
// background focused, 5 text focused (not drawn).
struct LetterColours {
  Rgb slot[6];
};

// The colours every letter button takes when the page resets them.
LetterColours LetterColoursFor(games::GameActivity activity, const Palette& p) {
  // Slots 0, 2 and 4 get one colour in both tables, so after a reset only the ink in slot 1 marks
  // a pressed or hovered tile.
  if (activity == games::GameActivity::kBaffle)
    return {{p.baffleAvailable, p.baffleInkLit, p.baffleAvailable, p.baffleInk, p.baffleAvailable,
             p.baffleInk}};
  return {{p.letterBlue, p.letterInkLit, p.letterBlue, p.letterInk, p.letterBlue, p.letterInk}};
}

}  // namespace

bool StartUnderWaitCursor(const std::function<bool()>& start) {
  QApplication::setOverrideCursor(Qt::WaitCursor);
  // Qt stacks override cursors, so the set and the restore must stay paired; a return between them
  // would leave the wait cursor on.
  const bool started = start();
  QApplication::restoreOverrideCursor();
  return started;
}

GamePage::GamePage(games::GameActivity activity, const Context& context, QWidget* parent)
    : QWidget(parent), m_activity(activity), m_context(context) {
  setFont(m_context.dialogFont);

  m_results = AddList("resultList");
  connect(m_results, &QListWidget::itemSelectionChanged, this, &GamePage::OnResultSelection);

  m_letterBox = new WordEntryEdit(0, GamesForbiddenCharacters(), this);
  m_letterBox->setObjectName(QStringLiteral("letterBox"));
  m_letterBox->SetLowerCase(true);
  m_letterBox->setReadOnly(true);
  m_letterBox->setFont(m_context.textFont);
  m_letterBox->SetMaximumLength(10);

  m_instructions = new QTextBrowser(this);
  m_instructions->setObjectName(QStringLiteral("instructionsPane"));
  m_instructions->setFont(m_context.textFont);
  m_instructions->setReadOnly(true);
  // Keeps a clicked link from replacing the instructions in the pane.
  m_instructions->setOpenLinks(false);
}

GamePage::~GamePage() = default;

// --- Controls ----------------------------------------------------------------

BitmapButton* GamePage::AddBitmapButton(const char* name, const QString& text, int face,
                                        std::function<void()> onClick) {
  auto* button = new BitmapButton(this);
  button->setObjectName(QString::fromLatin1(name));
  button->setText(text);
  button->setFont(m_context.dialogFont);
  button->SetFaces(face, face, face, face, 0, 0, BitmapButton::Natural, false, 0);
  // With the page as context object, Qt drops the connection when the page is destroyed, so
  // onClick may capture the page.
  connect(button, &QPushButton::clicked, this, std::move(onClick));
  return button;
}

QLabel* GamePage::AddLabel(const char* name, const QString& text) {
  auto* label = new QLabel(text, this);
  label->setObjectName(QString::fromLatin1(name));
  label->setFont(m_context.dialogFont);
  return label;
}

QLineEdit* GamePage::AddReadOnlyBox(const char* name) {
  auto* box = new QLineEdit(this);
  box->setObjectName(QString::fromLatin1(name));
  box->setReadOnly(true);
  // Keeps the box out of the tab order and stops a click from taking the focus.
  box->setFocusPolicy(Qt::NoFocus);
  box->setFont(m_context.dialogFont);
  ApplyBoxColours(box);
  return box;
}

QListWidget* GamePage::AddList(const char* name) {
  auto* list = new QListWidget(this);
  list->setObjectName(QString::fromLatin1(name));
  list->setFont(m_context.textFont);
  list->setSelectionMode(QAbstractItemView::SingleSelection);
  return list;
}

// The number given to OnLetter equals the button's position in m_letters only if this runs once
// per page, because i starts again at 0 on each call.
void GamePage::AddLetterButtons(int count) {
  for (int i = 0; i < count; ++i) {
    auto* button = new ColourButton(this);
    button->setObjectName(QStringLiteral("letterButton%1").arg(i));
    button->setText(QStringLiteral("a"));
    button->setFont(m_context.letterFont);
    connect(button, &QPushButton::clicked, this, [this, i] { OnLetter(i); });
    m_letters.push_back(button);
  }
}

void GamePage::AddClock() {
  m_timeLabel = AddLabel("timeLabel", QStringLiteral("Time remaining"));
  m_clockBar = new TextProgressBar(this);
  m_clockBar->setObjectName(QStringLiteral("clockBar"));
  m_clockBar->setFont(m_context.textFont);
  ApplyClockColours();
}

void GamePage::ApplyClockColours() {
  // SetColours calls this on every page, including one that made no clock.
  if (!m_clockBar) return;
  m_clockBar->SetBackgroundColour(ToQColor(m_colours->clockPaper));
  m_clockBar->SetBarColour(ToQColor(m_colours->clockBar));
  m_clockBar->SetTextColour(ToQColor(m_colours->clockInk));
  m_clockBar->SetBarTextColour(ToQColor(m_colours->clockInk));
  m_clockBar->update();
}

// Keeps the palette's address, not a copy, so the palette must outlive its use by the page.
void GamePage::SetColours(const Palette& palette) {
  m_colours = &palette;
  for (QLineEdit* box : findChildren<QLineEdit*>()) ApplyBoxColours(box);
  ApplyClockColours();
  ResetLetterButtons();
  // The reset has just enabled every tile and given it its starting colour, so the game's own
  // state must be put back after it. Before the first ShowLetters there is no array to show.
  if (m_shownLetters) ShowLetters(m_shownLetters, m_shownFollowState);
  SetInstructions();
}

void GamePage::PlaceClock() {
  Place({{m_timeLabel, {10, 52, 130, 72}}, {m_clockBar, {10, 70, 130, 90}}});
}

void GamePage::AddMarks() {
  auto makePicture = [this](const char* name, int art) {
    auto* label = new QLabel(this);
    label->setObjectName(QString::fromLatin1(name));
    label->setPixmap(QPixmap::fromImage(RenderArt(art, devicePixelRatioF())));
    label->hide();
    return label;
  };
  m_tick = makePicture("tickPicture", kArtTick);
  m_cross = makePicture("crossPicture", kArtCross);
}

// Reads the box's enabled and read-only state as it is now, so a caller that changes either must
// call this again afterwards, as Sync in ConundrumPage does.
void GamePage::ApplyBoxColours(QLineEdit* box) const {
  QPalette pal = box->palette();
  const bool editable = box->isEnabled() && !box->isReadOnly();
  const QColor paper = ToQColor(editable ? m_colours->gamesBox : m_colours->gamesWindow);
  // All three groups are set so that a disabled box, or one in an inactive window, does not fall
  // back to other colours.
  for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
    pal.setColor(group, QPalette::Base, paper);
    pal.setColor(group, QPalette::Text, ToQColor(m_colours->gamesInk));
  }
  box->setPalette(pal);
}

// --- Layout ------------------------------------------------------------------

void GamePage::Place(std::initializer_list<Placement> table) {
  // Right and bottom are edges, not sizes: {10, 52, 130, 72} gives a widget 120 wide and 20 high
  // at (10, 52).
  for (const Placement& p : table)
    p.widget->setGeometry(p.rect.left, p.rect.top, p.rect.right - p.rect.left,
                          p.rect.bottom - p.rect.top);
}

int GamePage::BottomLine(int lines, int offset) const {
  const int e = 2 * m_results->frameWidth();  // the list's border, top and bottom
  // With a frame width of 1 and a line height of 16, BottomLine(6, 170) is 2 + 96 + 170 = 268. A
  // list whose top is at 170 is then 98 high, which is six lines and its border.
  return e + lines * m_context.lineHeight + offset;
}

void GamePage::LayOut() {
  {
    // Emptying a list that has a selection would otherwise signal a selection change to
    // OnResultSelection.
    const QSignalBlocker block(m_results);
    m_results->clear();
  }
  m_letterBox->clear();
  m_letterBox->setReadOnly(true);
  ResetLetterButtons();
  SetInstructions();
  // Comes last because the derived page shows its game's state, which the resets above would
  // overwrite.
  LayOutGame();
}

// The palette is passed in while the document is filled, so a palette change has to fill it again
// and not just repaint it.
void GamePage::SetInstructions() {
  // The pane shows the games' own rich text through the program's reader.
  QTextDocument* doc = m_instructions->document();
  doc->setDefaultFont(m_context.textFont);
  doc->setDocumentMargin(4);
  FillTextDocument(ReadRtf(games::InstructionsRtf(m_activity)), doc, *m_colours);
  // Every text opens with its title, which it centres; the reader keeps no
  // alignment, so the title's block is centred here.
  QTextCursor title(doc);
  // Starting from the block's present format changes the alignment and keeps its other settings.
  QTextBlockFormat centred = title.blockFormat();
  centred.setAlignment(Qt::AlignHCenter);
  title.setBlockFormat(centred);
  // Brings the title back into view after a refill.
  m_instructions->moveCursor(QTextCursor::Start);
}

void GamePage::ResetLetterButtons() {
  const LetterColours colours = LetterColoursFor(m_activity, *m_colours);
  for (ColourButton* button : m_letters) {
    for (int slot = 0; slot < ColourButton::kSlotCount; ++slot)
      button->SetColour(slot, ToQColor(colours.slot[slot]), false);
    button->SetDisabledTextColour(ToQColor(m_colours->letterInkDisabled));
    // This enables tiles whatever the game says of them; a page in the middle of a game needs
    // ShowLetters afterwards.
    button->setEnabled(true);
    button->update();
  }
}

QColor GamePage::TileColour(games::LetterTile tile) const {
  switch (tile) {
    case games::LetterTile::kBlue:
      return ToQColor(m_colours->letterBlue);
    case games::LetterTile::kBaffleAvailable:
      return ToQColor(m_colours->baffleAvailable);
    case games::LetterTile::kBaffleUsed:
      return ToQColor(m_colours->baffleUsed);
    case games::LetterTile::kGrey:
      // Grey shares the final return with any value outside the enum. Leaving out a default lets
      // compilers warn when a new tile has no case.
      break;
  }
  return ToQColor(m_colours->letterGrey);
}

// --- Showing what the game says ---------------------------------------------

void GamePage::ShowClock(const games::GameClock& clock) {
  if (!m_clockBar) return;
  m_clockBar->ShowText(true);
  m_clockBar->SetRange(0, clock.Duration());
  m_clockBar->SetText(QString::fromStdString(clock.Text()));
  m_clockBar->SetPosition(clock.Position());
}

// Stores the pointer for later palette changes, so the array must stay alive and hold at least as
// many entries as there are letter buttons.
void GamePage::ShowLetters(const games::LetterButton* buttons, bool backgroundsFollowState) {
  m_shownLetters = buttons;
  m_shownFollowState = backgroundsFollowState;
  for (std::size_t i = 0; i < m_letters.size(); ++i) {
    ColourButton* button = m_letters[i];
    const QColor background = TileColour(buttons[i].tile);
    button->setText(QString(QChar::fromLatin1(buttons[i].letter)));
    button->setEnabled(buttons[i].enabled);
    button->SetColour(2, background, false);
    // Without this, slots 0 and 4 keep the colours the last reset gave them, and only the resting
    // background follows the tile.
    if (backgroundsFollowState) {
      button->SetColour(0, background, false);
      button->SetColour(4, background, false);
    }
    button->update();
  }
}

// A mark that is neither tick nor cross hides both pictures. AddMarks must have run first, since
// the labels are null until then.
void GamePage::ShowMark(games::GameMark mark) {
  m_tick->setVisible(mark == games::GameMark::kTick);
  m_cross->setVisible(mark == games::GameMark::kCross);
}

void GamePage::ShowLines(QListWidget* list, const std::vector<std::string>& lines) {
  // Comparing the counts first keeps both item(i) and lines[i] in range in the loop. Leaving an
  // unchanged list alone also keeps the player's selection and scroll position.
  bool same = list->count() == int(lines.size());
  for (int i = 0; same && i < list->count(); ++i)
    same = list->item(i)->text() == QString::fromLatin1(lines[i].c_str());
  if (same) return;
  // This silences the list widget's own signals; its model still tells the view to redraw.
  const QSignalBlocker block(list);
  list->clear();
  for (const std::string& line : lines) list->addItem(QString::fromLatin1(line.c_str()));
}

void GamePage::ShowCantMake(bool cantMake) {
  if (cantMake) ShowMessage(games::kCantMakeText);
}

void GamePage::ShowMessage(const char* text) {
  m_context.host->ShowGamesMessage(window(), QString::fromLatin1(text), QString(), false);
}

void GamePage::OnResultSelection() {
  const QList<QListWidgetItem*> selected = m_results->selectedItems();
  // The signal also comes when a selection is cleared, and then there is no word to look up.
  if (selected.isEmpty()) return;
  m_context.host->LookUpGameWord(selected.first()->text());
}

}  // namespace lexvra
