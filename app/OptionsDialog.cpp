/*
 * Builds a fixed-size modal options dialog from stored values and turns an accepted dialog into
 * calls on the caller's callbacks. RunOptionsDialog creates the dialog, blocks in exec, then
 * compares what the controls show with the values it was given. The dialog keeps no copy of those
 * values and stores nothing itself, so the comparison needs both the dialog and the original
 * values at hand. Callbacks run after the dialog has closed, one for each option whose meaning
 * changed.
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
#include <QRadioButton>
#include <QVBoxLayout>

namespace lexvra {
namespace {

constexpr char kCaption[] = "Lexivara (Vantine Edition) - Options";
// The dialog's size in dialog units: a quarter of the font's average
// character width across, an eighth of its height down.
constexpr int kWidthUnits = 257;
constexpr int kHeightUnits = 163;

// The leading newline leaves an empty line above the title, since the label is aligned to the top.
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

OptionsDialog::OptionsDialog(const OptionsValues& values, QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("optionsDialog"));
  setWindowTitle(QString::fromLatin1(kCaption));
  setModal(true);

  auto* header = new QLabel(HeaderText(), this);
  header->setObjectName(QStringLiteral("optionsHeaderText"));
  header->setAlignment(Qt::AlignHCenter | Qt::AlignTop);

  auto* icon = new QLabel(this);
  icon->setObjectName(QStringLiteral("optionsIcon"));
  const QIcon appIcon = QApplication::windowIcon();
  // Without an application icon the label stays in the row but shows nothing.
  if (!appIcon.isNull()) icon->setPixmap(appIcon.pixmap(32, 32));
  icon->setAlignment(Qt::AlignTop);

  auto* group = new QGroupBox(QStringLiteral("Options"), this);
  group->setObjectName(QStringLiteral("optionsGroup"));
  m_stayOnTop = new QCheckBox(QStringLiteral("Dictionary window floats on top"), group);
  m_stayOnTop->setObjectName(QStringLiteral("stayOnTopBox"));
  m_stayOnTop->setChecked(values.stayOnTop != 0);
  m_quickLookup =
      new QCheckBox(QStringLiteral("Watch clipboard and respond to double clicks"), group);
  m_quickLookup->setObjectName(QStringLiteral("quickLookupBox"));
  m_quickLookup->setChecked(values.quickLookup != 0);
  auto* groupLayout = new QVBoxLayout(group);
  groupLayout->addWidget(m_stayOnTop);
  groupLayout->addWidget(m_quickLookup);

  auto* colours = new QGroupBox(QStringLiteral("Colours"), this);
  colours->setObjectName(QStringLiteral("coloursGroup"));
  m_followDesktop = new QRadioButton(QStringLiteral("Follow the desktop"), colours);
  m_followDesktop->setObjectName(QStringLiteral("followDesktopButton"));
  m_light = new QRadioButton(QStringLiteral("Light"), colours);
  m_light->setObjectName(QStringLiteral("lightButton"));
  m_dark = new QRadioButton(QStringLiteral("Dark"), colours);
  m_dark->setObjectName(QStringLiteral("darkButton"));
  // The switch is on the mapped choice, not the raw number, so the button shown agrees with the
  // comparison made in RunOptionsDialog. The three buttons share the group box as parent, which
  // makes them exclusive: checking one clears the others.
  switch (ColourSchemeChoiceOf(values.colourScheme)) {
    case ColourSchemeChoice::Light:
      m_light->setChecked(true);
      break;
    case ColourSchemeChoice::Dark:
      m_dark->setChecked(true);
      break;
    case ColourSchemeChoice::FollowDesktop:
      m_followDesktop->setChecked(true);
      break;
  }
  auto* coloursLayout = new QHBoxLayout(colours);
  for (QRadioButton* button : {m_followDesktop, m_light, m_dark}) coloursLayout->addWidget(button);
  coloursLayout->addStretch(1);

  m_shortcutNote = new QLabel(values.shortcutNote, this);
  m_shortcutNote->setObjectName(QStringLiteral("shortcutNote"));
  m_shortcutNote->setWordWrap(true);
  // A hidden label takes no room in the layout, so an empty note leaves no gap and adds nothing to
  // the size hint used below.
  m_shortcutNote->setVisible(!values.shortcutNote.isEmpty());

  auto* buttons = new QDialogButtonBox(this);
  buttons->setObjectName(QStringLiteral("optionsButtons"));
  m_ok = buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
  m_ok->setObjectName(QStringLiteral("okButton"));
  // Enter presses OK unless another button has the focus.
  m_ok->setDefault(true);
  QPushButton* cancel = buttons->addButton(QStringLiteral("Cancel"), QDialogButtonBox::RejectRole);
  cancel->setObjectName(QStringLiteral("cancelButton"));
  // The button box emits these signals by role, so the AcceptRole and RejectRole given above
  // decide which button ends exec with which result.
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

  auto* top = new QHBoxLayout;
  top->addWidget(icon);
  top->addWidget(header, 1);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(top);
  layout->addWidget(group);
  layout->addWidget(colours);
  layout->addWidget(m_shortcutNote);
  layout->addStretch(1);
  layout->addWidget(buttons);

  const QFontMetrics fm(font());
  // Averages the 52 letters in the dialog's own font; the division drops any fraction of a pixel.
  const int averageWidth =
      fm.horizontalAdvance(QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz")) /
      52;
  // Adding half the divisor rounds to the nearest pixel. With an average width of 7 and a height
  // of 16 this gives (1799 + 2) / 4 = 450 by (2608 + 4) / 8 = 326.
  const QSize units((kWidthUnits * averageWidth + 2) / 4, (kHeightUnits * fm.height() + 4) / 8);
  // The size hint wins in either direction where it is larger, so wide fonts or a long note are
  // less likely to be cut off. It must be read after the layout is filled, as the user cannot
  // resize the dialog afterwards.
  setFixedSize(units.expandedTo(sizeHint()));
}

bool OptionsDialog::StayOnTopChecked() const {
  return m_stayOnTop->isChecked();
}
bool OptionsDialog::QuickLookupChecked() const {
  return m_quickLookup->isChecked();
}
// Follow the desktop is the fallback, so it is also the answer if no button is checked.
ColourSchemeChoice OptionsDialog::ColourSchemeChosen() const {
  if (m_light->isChecked()) return ColourSchemeChoice::Light;
  if (m_dark->isChecked()) return ColourSchemeChoice::Dark;
  return ColourSchemeChoice::FollowDesktop;
}

bool RunOptionsDialog(QWidget* parent, const OptionsValues& values, const OptionsActions& actions) {
  OptionsDialog dialog(values, parent);
  // Escape and closing the window reject the dialog just as Cancel does, so no callback runs.
  if (dialog.exec() != QDialog::Accepted) return false;
  // Compare on/off states: a flag stored as 5 with its box left ticked is
  // unchanged, not toggled off; likewise a scheme stored as 7.
  if (dialog.StayOnTopChecked() != (values.stayOnTop != 0) && actions.toggleStayOnTop)
    actions.toggleStayOnTop();
  // The callback takes no value and only flips the option, so it must run just when the state
  // differs; an extra call would undo the user's choice. An empty callback is skipped, since
  // calling an empty std::function throws.
  if (dialog.QuickLookupChecked() != (values.quickLookup != 0) && actions.toggleQuickLookup)
    actions.toggleQuickLookup();
  const ColourSchemeChoice chosen = dialog.ColourSchemeChosen();
  // Unlike the toggles, this passes the new value itself. Both sides are ColourSchemeChoice
  // values, so a stored number that maps to the button left checked is not rewritten.
  if (chosen != ColourSchemeChoiceOf(values.colourScheme) && actions.setColourScheme)
    actions.setColourScheme(int32_t(chosen));
  return true;
}

}  // namespace lexvra
