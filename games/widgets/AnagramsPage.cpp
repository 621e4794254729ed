#include "games/widgets/AnagramsPage.h"

#include "controls/ArtResources.h"
#include "controls/BitmapButton.h"
#include "controls/WordEntryEdit.h"
#include "games/Anagrams.h"

#include <QListWidget>
#include <QSignalBlocker>
#include <QTextBrowser>

namespace lexvra {

AnagramsPage::AnagramsPage(const Context& context, QWidget* parent)
    : GamePage(games::GameActivity::kAnagrams, context, parent), m_words(*context.words) {
  setObjectName(QStringLiteral("anagramsPage"));
  m_start = AddBitmapButton("startButton", QStringLiteral("Start"), kArtGameButton,
                            [this] { RunAnagrams(); });
}

void AnagramsPage::LayOutGame() {
  const int y = BottomLine(10, 80);
  Place({
      {m_letterBox, {10, 50, 130, 74}},
      {m_results, {10, 80, 130, y}},
      {m_instructions, {140, 50, 500, y}},
      {m_start, {40, y + 10, 100, y + 40}},
  });
  m_letterBox->setReadOnly(false);
  m_letterBox->setEnabled(true);
  ApplyBoxColours(m_letterBox);
  m_letterBox->setFocus();
}

void AnagramsPage::Enter() {
  RunAnagrams();
}

void AnagramsPage::RunAnagrams() {
  // All ten letters the box holds take part: the list has words of ten.
  const QByteArray letters = m_letterBox->text().toLatin1();
  std::vector<std::string> lines;
  games::ListAnagrams(m_words, std::string_view(letters.constData(), std::size_t(letters.size())),
                      games::GameActivity::kAnagrams, &lines);
  ShowLines(m_results, lines);
  // Running the search again shows its results afresh, even when they are
  // the same lines.
  const QSignalBlocker block(m_results);
  m_results->clearSelection();
  m_results->setCurrentRow(-1);
}

}  // namespace lexvra
