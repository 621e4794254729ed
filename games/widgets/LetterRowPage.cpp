/*
 * Builds the controls that the two letter-row games share and fills in their judgement. The
 * constructor creates the widgets once, with the explanation and the verdict hidden; a derived
 * page then positions the row through PlaceLetterRow and hands its game's state to ShowResults and
 * ShowVerdict. No game state is kept here, so text and visibility are set together at each call.
 */
#include "games/widgets/LetterRowPage.h"

#include "controls/ArtResources.h"
#include "controls/BitmapButton.h"
#include "controls/ColourButton.h"
#include "controls/WordEntryEdit.h"

#include <QLabel>
#include <QListWidget>

namespace lexvra {

LetterRowPage::LetterRowPage(games::GameActivity activity, int letters, const Context& context,
                             QWidget* parent)
    : GamePage(activity, context, parent) {
  // Check is the one press that ends the game: the window stops the clock
  // and calls EndGame.
  m_check = AddBitmapButton("checkButton", QStringLiteral("Check"), kArtGameButton,
                            [this] { emit stopPressed(); });
  m_clear = AddBitmapButton("clearButton", QStringLiteral("Clear"), kArtGameButton,
                            [this] { OnClear(); });
  AddLetterButtons(letters);
  AddClock();
  AddMarks();
  m_explanation = AddLabel("explanationLabel", QStringLiteral("info"));
  m_explanation->setWordWrap(true);
  m_explanation->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  m_explanation->hide();
  m_verdict = AddLabel("verdictLabel", QStringLiteral("msg"));
  m_verdict->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  m_verdict->hide();
}

void LetterRowPage::PlaceLetterRow() {
  // Buttons 26 wide at steps of 28 leave a gap of 2: the first starts at x = 10, the ninth at 10 +
  // 28 * 8 = 234 and ends at 260.
  for (std::size_t i = 0; i < m_letters.size(); ++i)
    m_letters[i]->setGeometry(10 + 28 * int(i), 100, 26, 26);
  // Tick and cross take the same rectangle, so they would cover each other if both were visible.
  Place({
      {m_letterBox, {10, 136, 130, 160}},
      {m_tick, {135, 139, 152, 154}},
      {m_cross, {135, 139, 152, 154}},
      {m_verdict, {155, 139, 250, 172}},
  });
}

void LetterRowPage::ShowResults(const std::vector<std::string>& lines, bool shown,
                                const std::string& explanation) {
  ShowLines(m_results, lines);
  m_results->setVisible(shown);
  m_explanation->setText(QString::fromLatin1(explanation.c_str()));
  m_explanation->setVisible(shown);
}

void LetterRowPage::ShowVerdict(const std::string& verdict, bool shown, games::GameMark mark) {
  m_verdict->setText(QString::fromLatin1(verdict.c_str()));
  m_verdict->setVisible(shown);
  // The mark follows the verdict: a hidden verdict passes kNone, whatever mark the caller gave.
  ShowMark(shown ? mark : games::GameMark::kNone);
}

}  // namespace lexvra
