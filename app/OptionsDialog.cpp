/*
 * Builds a fixed-size modal dialog with two check boxes and turns what the user left ticked into
 * toggle calls. The constructor sets the boxes from two integer flags, and RunOptionsDialog runs
 * the dialog and afterwards compares each box with the flag it started from. The dialog itself
 * stores no setting, so a cancelled run has nothing to undo.
 */
#include "app/OptionsDialog.h"

#include <QApplication>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFontMetrics>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace lexvra {
namespace {

constexpr char kCaption[] = "Lexivara (Vantine Edition) - Options";
// The dialog's size in dialog units: a quarter of the font's average
// character width across, an eighth of its height down.
constexpr int kWidthUnits = 257;
constexpr int kHeightUnits = 163;

QString HeaderText() {
  return QStringLiteral(
      "\n"
      "Lexivara (Vantine Edition)\n"
      "\n"
      "Options\n"
      "\n"
      "Dictionary text from WordNet 3.0, GCIDE and SCOWL\n"
      "See About (Alt+A) for the sources and their licences");
}

}  // namespace

OptionsDialog::OptionsDialog(int32_t stayOnTop, int32_t quickLookup, QWidget* parent)
    : QDialog(parent) {
  setObjectName(QStringLiteral("optionsDialog"));
  setWindowTitle(QString::fromLatin1(kCaption));
  setModal(true);

  auto* header = new QLabel(HeaderText(), this);
  header->setObjectName(QStringLiteral("optionsHeaderText"));
  header->setAlignment(Qt::AlignHCenter | Qt::AlignTop);

  auto* icon = new QLabel(this);
  icon->setObjectName(QStringLiteral("optionsIcon"));
  const QIcon appIcon = QApplication::windowIcon();
  // Without an application icon the label stays empty but keeps its place in the layout.
  if (!appIcon.isNull()) icon->setPixmap(appIcon.pixmap(32, 32));
  icon->setAlignment(Qt::AlignTop);

  auto* group = new QGroupBox(QStringLiteral("Options"), this);
  group->setObjectName(QStringLiteral("optionsGroup"));
  m_stayOnTop = new QCheckBox(QStringLiteral("Dictionary window floats on top"), group);
  m_stayOnTop->setObjectName(QStringLiteral("stayOnTopBox"));
  m_stayOnTop->setChecked(stayOnTop != 0);
  m_quickLookup =
      new QCheckBox(QStringLiteral("Watch clipboard and respond to double clicks"), group);
  m_quickLookup->setObjectName(QStringLiteral("quickLookupBox"));
  m_quickLookup->setChecked(quickLookup != 0);
  auto* groupLayout = new QVBoxLayout(group);
  groupLayout->addWidget(m_stayOnTop);
  groupLayout->addWidget(m_quickLookup);

  auto* buttons = new QDialogButtonBox(this);
  buttons->setObjectName(QStringLiteral("optionsButtons"));
  m_ok = buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
  m_ok->setObjectName(QStringLiteral("okButton"));
  m_ok->setDefault(true);
  QPushButton* cancel = buttons->addButton(QStringLiteral("Cancel"), QDialogButtonBox::RejectRole);
  cancel->setObjectName(QStringLiteral("cancelButton"));
  // Both signals only close the dialog with a result code, which exec() then returns to
  // RunOptionsDialog.
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

  auto* top = new QHBoxLayout;
  top->addWidget(icon);
  top->addWidget(header, 1);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(top);
  layout->addWidget(group);
  // The stretch takes the spare height of the fixed size, which keeps the buttons at the bottom
  // edge.
  layout->addStretch(1);
  layout->addWidget(buttons);

  const QFontMetrics fm(font());
  const int averageWidth =
      fm.horizontalAdvance(QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz")) /
      52;
  // Adding half the divisor rounds to the nearest pixel. With an average width of 7 and a font
  // height of 16 this gives (1799 + 2) / 4 = 450 by (2608 + 4) / 8 = 326.
  const QSize units((kWidthUnits * averageWidth + 2) / 4, (kHeightUnits * fm.height() + 4) / 8);
  // The larger value wins in each direction, so a long text or wide style is not cut off.
  // sizeHint() counts the widgets laid out above, so this has to come after the layout is filled.
  setFixedSize(units.expandedTo(sizeHint()));
}

bool OptionsDialog::StayOnTopChecked() const {
  return m_stayOnTop->isChecked();
}
bool OptionsDialog::QuickLookupChecked() const {
  return m_quickLookup->isChecked();
}

bool RunOptionsDialog(QWidget* parent, int32_t stayOnTop, int32_t quickLookup,
                      const std::function<void()>& toggleStayOnTop,
                      const std::function<void()>& toggleQuickLookup) {
  OptionsDialog dialog(stayOnTop, quickLookup, parent);
  // Escape and the window's close button also end in Rejected, so they count as Cancel.
  if (dialog.exec() != QDialog::Accepted) return false;
  // Compare on/off states: a flag stored as 5 with its box left ticked is
  // unchanged, not toggled off.
  if (dialog.StayOnTopChecked() != (stayOnTop != 0) && toggleStayOnTop) toggleStayOnTop();
  // The flags are copies taken before the dialog opened, so whatever the first toggle changed
  // cannot affect this test. An empty callback is skipped, because calling an empty std::function
  // throws.
  if (dialog.QuickLookupChecked() != (quickLookup != 0) && toggleQuickLookup) toggleQuickLookup();
  return true;
}

}  // namespace lexvra
