// OptionsDialog: the user options the program offers in a dialog: Stay on
// top and Quick lookup as two check boxes, the colour scheme (Follow the
// desktop, Light, Dark), and a line saying how the desktop's global
// shortcut "Look up the selected word" is reached, or why there is none.
// OK applies each option that changed; Cancel changes nothing. The other
// settings change only by editing the settings file.
#pragma once

#include "app/core/ColourScheme.h"

#include <QDialog>
#include <QString>

#include <cstdint>
#include <functional>

class QCheckBox;
class QLabel;
class QPushButton;
class QRadioButton;

namespace lexvra {

// What the dialog starts from.
struct OptionsValues {
  int32_t stayOnTop = 1;
  int32_t quickLookup = 1;
  int32_t colourScheme = 0;  // as stored (ColourSchemeChoiceOf)
  QString shortcutNote;      // the global shortcut's line; none when empty
};

// What OK runs for the options that changed.
struct OptionsActions {
  std::function<void()> toggleStayOnTop;
  std::function<void()> toggleQuickLookup;
  std::function<void(int32_t)> setColourScheme;  // the ColourSchemeChoice chosen
};

class OptionsDialog : public QDialog {
  Q_OBJECT

 public:
  // Control numbers.
  static constexpr int kHeaderText = 1062;
  static constexpr int kStayOnTopBox = 1041;
  static constexpr int kQuickLookupBox = 1042;

  // The boxes start checked for flags that are not 0; the colour scheme's
  // buttons start on the choice the stored value stands for.
  explicit OptionsDialog(const OptionsValues& values, QWidget* parent = nullptr);

  bool StayOnTopChecked() const;
  bool QuickLookupChecked() const;
  ColourSchemeChoice ColourSchemeChosen() const;

 private:
  QCheckBox* m_stayOnTop;
  QCheckBox* m_quickLookup;
  QRadioButton* m_followDesktop;
  QRadioButton* m_light;
  QRadioButton* m_dark;
  QLabel* m_shortcutNote;
  QPushButton* m_ok;

  Q_DISABLE_COPY(OptionsDialog)
};

// Runs the dialog modally over parent. On OK: runs toggleStayOnTop when the
// first box differs from whether stayOnTop is on, then toggleQuickLookup
// when the second differs from quickLookup, then setColourScheme when the
// scheme chosen differs from the one the stored value stands for. A flag
// stored as 5 shows a ticked box and, left ticked, stays 5; a scheme stored
// as 7 shows "Follow the desktop" and, left so, stays 7. Returns true on OK.
// The caller gives the focus back to the search edit in either case.
bool RunOptionsDialog(QWidget* parent, const OptionsValues& values, const OptionsActions& actions);

}  // namespace lexvra
