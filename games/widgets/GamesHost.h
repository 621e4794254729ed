// What the games window asks of the window that owns it: looking a word up
// in the dictionary and showing its entry, and showing a message box.
#pragma once

#include <QString>

class QWidget;

namespace lexvra {

class GamesHost {
 public:
  virtual ~GamesHost() = default;

  // Looks word up (the games' lookup ladder) and shows its entry.
  virtual void LookUpGameWord(const QString& word) = 0;

  // A modal message box with an OK button over parent. An empty caption
  // stands for the program's name; information adds the information icon.
  virtual void ShowGamesMessage(QWidget* parent, const QString& text, const QString& caption,
                                bool information) = 0;
};

}  // namespace lexvra
