// OptionsDialog: the two user options the program offers in a dialog, Stay
// on top and Quick lookup, as two check boxes. OK applies each option whose
// box changed by running its toggle; Cancel changes nothing. The other
// settings change only by editing the settings file.
#pragma once

#include <QDialog>

#include <cstdint>
#include <functional>

class QCheckBox;
class QPushButton;

namespace lexvra {

class OptionsDialog : public QDialog {
  Q_OBJECT

 public:
  // Control numbers.
  static constexpr int kHeaderText = 1062;
  static constexpr int kStayOnTopBox = 1041;
  static constexpr int kQuickLookupBox = 1042;

  // The boxes start checked for flags that are not 0.
  OptionsDialog(int32_t stayOnTop, int32_t quickLookup, QWidget* parent = nullptr);

  bool StayOnTopChecked() const;
  bool QuickLookupChecked() const;

 private:
  QCheckBox* m_stayOnTop;
  QCheckBox* m_quickLookup;
  QPushButton* m_ok;

  Q_DISABLE_COPY(OptionsDialog)
};

// Runs the dialog modally over parent. On OK: runs toggleStayOnTop when the
// first box differs from whether stayOnTop is on, then toggleQuickLookup
// when the second differs from quickLookup. A flag stored as 5 shows a
// ticked box and, left ticked, stays 5. Returns true on OK. The caller
// gives the focus back to the search edit in either case.
bool RunOptionsDialog(QWidget* parent, int32_t stayOnTop, int32_t quickLookup,
                      const std::function<void()>& toggleStayOnTop,
                      const std::function<void()>& toggleQuickLookup);

}  // namespace lexvra
