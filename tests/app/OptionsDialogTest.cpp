// The Options dialog driven through its real widgets: the boxes and the
// colour scheme start from the settings, OK runs the action of each changed
// option, Cancel none; the global shortcut's line shows when there is one.
#include "app/OptionsDialog.h"

#include <QApplication>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QtTest>

namespace lexvra {

namespace {

OptionsValues Values(int stayOnTop, int quickLookup, int colourScheme = 0,
                     const QString& note = QString()) {
  OptionsValues values;
  values.stayOnTop = stayOnTop;
  values.quickLookup = quickLookup;
  values.colourScheme = colourScheme;
  values.shortcutNote = note;
  return values;
}

}  // namespace

class OptionsDialogTest : public QObject {
  Q_OBJECT

 private slots:
  void showsTheTextsAndControls();
  void boxesStartFromTheFlags_data();
  void boxesStartFromTheFlags();
  void okAndCancel_data();
  void okAndCancel();
  void enterPressesOk();
};

void OptionsDialogTest::showsTheTextsAndControls() {
  const QString note = QStringLiteral("The desktop offers no global shortcuts to programs.");
  OptionsDialog dialog(Values(1, 1, 0, note));
  QCOMPARE(dialog.windowTitle(), QStringLiteral("Lexivara (Vantine Edition) - Options"));
  auto* header = dialog.findChild<QLabel*>(QStringLiteral("optionsHeaderText"));
  QVERIFY(header);
  QVERIFY(header->text().startsWith(QStringLiteral("\nLexivara (Vantine Edition)\n\nOptions\n\n")));
  QVERIFY(header->alignment() & Qt::AlignHCenter);
  auto* group = dialog.findChild<QGroupBox*>(QStringLiteral("optionsGroup"));
  QVERIFY(group);
  QCOMPARE(group->title(), QStringLiteral("Options"));
  auto* first = group->findChild<QCheckBox*>(QStringLiteral("stayOnTopBox"));
  auto* second = group->findChild<QCheckBox*>(QStringLiteral("quickLookupBox"));
  QVERIFY(first && second);
  QCOMPARE(first->text(), QStringLiteral("Dictionary window floats on top"));
  QCOMPARE(second->text(), QStringLiteral("Watch clipboard and respond to double clicks"));
  auto* colours = dialog.findChild<QGroupBox*>(QStringLiteral("coloursGroup"));
  QVERIFY(colours);
  QStringList schemes;
  for (const QRadioButton* button : colours->findChildren<QRadioButton*>())
    schemes << button->text();
  QCOMPARE(schemes, (QStringList{QStringLiteral("Follow the desktop"), QStringLiteral("Light"),
                                 QStringLiteral("Dark")}));
  auto* shortcut = dialog.findChild<QLabel*>(QStringLiteral("shortcutNote"));
  QVERIFY(shortcut);
  QCOMPARE(shortcut->text(), note);
  QVERIFY(!shortcut->isHidden());
  QVERIFY(
      OptionsDialog(Values(1, 1)).findChild<QLabel*>(QStringLiteral("shortcutNote"))->isHidden());
  auto* ok = dialog.findChild<QPushButton*>(QStringLiteral("okButton"));
  auto* cancel = dialog.findChild<QPushButton*>(QStringLiteral("cancelButton"));
  QVERIFY(ok && cancel);
  QCOMPARE(ok->text(), QStringLiteral("OK"));
  QCOMPARE(cancel->text(), QStringLiteral("Cancel"));
  QVERIFY(ok->isDefault());
  // Wide enough for the texts, at least the dialog's own size.
  QVERIFY(dialog.width() >= first->sizeHint().width());
  QVERIFY(dialog.width() > 300 && dialog.height() > 200);
}

void OptionsDialogTest::boxesStartFromTheFlags_data() {
  QTest::addColumn<int>("stayOnTop");
  QTest::addColumn<int>("quickLookup");
  QTest::addColumn<int>("colourScheme");
  QTest::addColumn<QString>("schemeButton");
  QTest::newRow("both off") << 0 << 0 << 0 << "followDesktopButton";
  QTest::newRow("first on, light") << 1 << 0 << 1 << "lightButton";
  QTest::newRow("dark") << 1 << 1 << 2 << "darkButton";
  QTest::newRow("odd values count as on, and follow") << 5 << -1 << 7 << "followDesktopButton";
}

void OptionsDialogTest::boxesStartFromTheFlags() {
  QFETCH(int, stayOnTop);
  QFETCH(int, quickLookup);
  QFETCH(int, colourScheme);
  QFETCH(QString, schemeButton);
  OptionsDialog dialog(Values(stayOnTop, quickLookup, colourScheme));
  QCOMPARE(dialog.StayOnTopChecked(), stayOnTop != 0);
  QCOMPARE(dialog.QuickLookupChecked(), quickLookup != 0);
  QVERIFY(dialog.findChild<QRadioButton*>(schemeButton)->isChecked());
}

void OptionsDialogTest::okAndCancel_data() {
  QTest::addColumn<int>("stayOnTop");
  QTest::addColumn<int>("quickLookup");
  QTest::addColumn<bool>("clickFirst");
  QTest::addColumn<bool>("clickSecond");
  QTest::addColumn<QString>("button");
  QTest::addColumn<int>("colourScheme");
  QTest::addColumn<QString>("schemeClicked");  // "" none
  QTest::addColumn<int>("stayOnTopToggles");
  QTest::addColumn<int>("quickLookupToggles");
  QTest::addColumn<int>("schemeSet");  // -1 not set
  QTest::newRow("OK, nothing changed")
      << 1 << 1 << false << false << "okButton" << 0 << "" << 0 << 0 << -1;
  QTest::newRow("OK, a stored 5 left ticked")
      << 5 << 0 << false << false << "okButton" << 0 << "" << 0 << 0 << -1;
  QTest::newRow("OK, first changed")
      << 1 << 1 << true << false << "okButton" << 0 << "" << 1 << 0 << -1;
  QTest::newRow("OK, second changed")
      << 0 << 0 << false << true << "okButton" << 0 << "" << 0 << 1 << -1;
  QTest::newRow("OK, both changed")
      << 1 << 0 << true << true << "okButton" << 0 << "" << 1 << 1 << -1;
  QTest::newRow("OK, dark chosen")
      << 1 << 1 << false << false << "okButton" << 0 << "darkButton" << 0 << 0 << 2;
  QTest::newRow("OK, back to following the desktop")
      << 1 << 1 << false << false << "okButton" << 1 << "followDesktopButton" << 0 << 0 << 0;
  QTest::newRow("OK, a stored 7 left following")
      << 1 << 1 << false << false << "okButton" << 7 << "followDesktopButton" << 0 << 0 << -1;
  QTest::newRow("Cancel, all changed")
      << 1 << 0 << true << true << "cancelButton" << 0 << "lightButton" << 0 << 0 << -1;
}

void OptionsDialogTest::okAndCancel() {
  QFETCH(int, stayOnTop);
  QFETCH(int, quickLookup);
  QFETCH(bool, clickFirst);
  QFETCH(bool, clickSecond);
  QFETCH(QString, button);
  QFETCH(int, colourScheme);
  QFETCH(QString, schemeClicked);
  QFETCH(int, stayOnTopToggles);
  QFETCH(int, quickLookupToggles);
  QFETCH(int, schemeSet);

  bool driven = false;
  QTimer::singleShot(0, [&] {
    auto* dialog = qobject_cast<OptionsDialog*>(QApplication::activeModalWidget());
    QVERIFY(dialog);
    auto* first = dialog->findChild<QCheckBox*>(QStringLiteral("stayOnTopBox"));
    auto* second = dialog->findChild<QCheckBox*>(QStringLiteral("quickLookupBox"));
    if (clickFirst) QTest::mouseClick(first, Qt::LeftButton);
    if (clickSecond) QTest::mouseClick(second, Qt::LeftButton);
    if (!schemeClicked.isEmpty())
      QTest::mouseClick(dialog->findChild<QRadioButton*>(schemeClicked), Qt::LeftButton);
    QCOMPARE(first->isChecked(), (stayOnTop != 0) != clickFirst);
    QCOMPARE(second->isChecked(), (quickLookup != 0) != clickSecond);
    QTest::mouseClick(dialog->findChild<QPushButton*>(button), Qt::LeftButton);
    driven = true;
  });
  int firstToggles = 0, secondToggles = 0, scheme = -1;
  OptionsActions actions;
  actions.toggleStayOnTop = [&] { ++firstToggles; };
  actions.toggleQuickLookup = [&] { ++secondToggles; };
  actions.setColourScheme = [&](int32_t choice) { scheme = choice; };
  const bool accepted =
      RunOptionsDialog(nullptr, Values(stayOnTop, quickLookup, colourScheme), actions);
  QVERIFY(driven);
  QCOMPARE(accepted, button == QStringLiteral("okButton"));
  QCOMPARE(firstToggles, stayOnTopToggles);
  QCOMPARE(secondToggles, quickLookupToggles);
  QCOMPARE(scheme, schemeSet);
}

void OptionsDialogTest::enterPressesOk() {
  QTimer::singleShot(0, [] {
    QWidget* dialog = QApplication::activeModalWidget();
    QVERIFY(dialog);
    auto* box = dialog->findChild<QCheckBox*>(QStringLiteral("quickLookupBox"));
    QTest::mouseClick(box, Qt::LeftButton);
    QTest::keyClick(dialog, Qt::Key_Return);
  });
  int toggles = 0;
  OptionsActions actions;
  actions.toggleQuickLookup = [&] { ++toggles; };
  QVERIFY(RunOptionsDialog(nullptr, Values(0, 1), actions));
  QCOMPARE(toggles, 1);
}

}  // namespace lexvra

QTEST_MAIN(lexvra::OptionsDialogTest)
#include "OptionsDialogTest.moc"
