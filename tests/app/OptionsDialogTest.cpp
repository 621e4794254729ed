// The Options dialog driven through its real widgets: the boxes start from
// the flags, OK runs the toggle of each changed option, Cancel none.
#include "app/OptionsDialog.h"

#include <QApplication>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

namespace lexvra {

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
  OptionsDialog dialog(1, 1);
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
  QTest::newRow("both off") << 0 << 0;
  QTest::newRow("first on") << 1 << 0;
  QTest::newRow("odd values count as on") << 5 << -1;
}

void OptionsDialogTest::boxesStartFromTheFlags() {
  QFETCH(int, stayOnTop);
  QFETCH(int, quickLookup);
  OptionsDialog dialog(stayOnTop, quickLookup);
  QCOMPARE(dialog.StayOnTopChecked(), stayOnTop != 0);
  QCOMPARE(dialog.QuickLookupChecked(), quickLookup != 0);
}

void OptionsDialogTest::okAndCancel_data() {
  QTest::addColumn<int>("stayOnTop");
  QTest::addColumn<int>("quickLookup");
  QTest::addColumn<bool>("clickFirst");
  QTest::addColumn<bool>("clickSecond");
  QTest::addColumn<QString>("button");
  QTest::addColumn<int>("stayOnTopToggles");
  QTest::addColumn<int>("quickLookupToggles");
  QTest::newRow("OK, nothing changed") << 1 << 1 << false << false << "okButton" << 0 << 0;
  QTest::newRow("OK, a stored 5 left ticked") << 5 << 0 << false << false << "okButton" << 0 << 0;
  QTest::newRow("OK, first changed") << 1 << 1 << true << false << "okButton" << 1 << 0;
  QTest::newRow("OK, second changed") << 0 << 0 << false << true << "okButton" << 0 << 1;
  QTest::newRow("OK, both changed") << 1 << 0 << true << true << "okButton" << 1 << 1;
  QTest::newRow("Cancel, both changed") << 1 << 0 << true << true << "cancelButton" << 0 << 0;
}

void OptionsDialogTest::okAndCancel() {
  QFETCH(int, stayOnTop);
  QFETCH(int, quickLookup);
  QFETCH(bool, clickFirst);
  QFETCH(bool, clickSecond);
  QFETCH(QString, button);
  QFETCH(int, stayOnTopToggles);
  QFETCH(int, quickLookupToggles);

  bool driven = false;
  QTimer::singleShot(0, [&] {
    auto* dialog = qobject_cast<OptionsDialog*>(QApplication::activeModalWidget());
    QVERIFY(dialog);
    auto* first = dialog->findChild<QCheckBox*>(QStringLiteral("stayOnTopBox"));
    auto* second = dialog->findChild<QCheckBox*>(QStringLiteral("quickLookupBox"));
    if (clickFirst) QTest::mouseClick(first, Qt::LeftButton);
    if (clickSecond) QTest::mouseClick(second, Qt::LeftButton);
    QCOMPARE(first->isChecked(), (stayOnTop != 0) != clickFirst);
    QCOMPARE(second->isChecked(), (quickLookup != 0) != clickSecond);
    QTest::mouseClick(dialog->findChild<QPushButton*>(button), Qt::LeftButton);
    driven = true;
  });
  int firstToggles = 0, secondToggles = 0;
  const bool accepted = RunOptionsDialog(
      nullptr, stayOnTop, quickLookup, [&] { ++firstToggles; }, [&] { ++secondToggles; });
  QVERIFY(driven);
  QCOMPARE(accepted, button == QStringLiteral("okButton"));
  QCOMPARE(firstToggles, stayOnTopToggles);
  QCOMPARE(secondToggles, quickLookupToggles);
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
  QVERIFY(RunOptionsDialog(
      nullptr, 0, 1, [] {}, [&] { ++toggles; }));
  QCOMPARE(toggles, 1);
}

}  // namespace lexvra

QTEST_MAIN(lexvra::OptionsDialogTest)
#include "OptionsDialogTest.moc"
