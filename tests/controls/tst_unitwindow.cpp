/*
 * Checks that windows and file choices tied to a connected unit lapse when that unit changes. A
 * UnitWindow attached to a dialog or menu takes its binding when the window is shown.
 * LinkedUnit::change() then alters the unit, which makes holds() false, and
 * UnitBinding::endLapsed() closes the visible windows whose binding has lapsed. The tests call
 * endLapsed() themselves, so the change and the closing are separate steps. chooseFile() is tested
 * with a replaced chooser and message hook, since it can refuse a result only after the choice.
 */
#include "deviceimage.h"
#include "filechooser.h"
#include "framelessdialog.h"
#include "msgbox.h"
#include "testmain.h"
#include "unitbinding.h"
#include "unitchange.h"
#include "unitwindow.h"

#include <QDialog>
#include <QFileDialog>
#include <QMenu>
#include <QSignalSpy>

// Lets Qt Test carry the enum through addColumn and QFETCH as a QVariant; the macro has to stand
// outside any namespace and before that use.
Q_DECLARE_METATYPE(ChosenFor)

// A window bound to the unit it was shown for: closed as cancelled when that unit goes, another connects or its
// lock state changes; left alone while hidden; bound anew each time it is shown.
class TestUnitWindow : public QObject
{
    Q_OBJECT
private slots:
    void init();

    void aShownDialogIsRejectedWhenTheUnitChanges_data();
    void aShownDialogIsRejectedWhenTheUnitChanges();
    void showingAgainBindsToTheUnitAsItIsThen();
    void aHiddenWindowIsLeftAlone();
    void aPopupTheWindowOwnsIsClosedToo();
    void aBoundMenuIsClosed();
    void aFramelessDialogIsBoundUnlessItOptsOut();
    void aFileChosenForAnotherUnitIsRefused_data();
    void aFileChosenForAnotherUnitIsRefused();
};

namespace
{
// Naming setBoundToUnit() in a public section makes it callable from the tests.
class Dialog : public FramelessDialog
{
public:
    using FramelessDialog::setBoundToUnit;
};

} // namespace

// Qt Test runs this before each test function and each data row, so a change made by one row does
// not carry over to the next.
void TestUnitWindow::init()
{
    connectionNumber = 3;
    commEnabled = true;
    unitLocked = false;
}

void TestUnitWindow::aShownDialogIsRejectedWhenTheUnitChanges_data()
{
    addUnitChangeRows();
}

void TestUnitWindow::aShownDialogIsRejectedWhenTheUnitChanges()
{
    QFETCH(UnitChange, change);
    QDialog dialog;
    new UnitWindow(&dialog);
    QSignalSpy finished(&dialog, &QDialog::finished);
    dialog.show();

    // With nothing changed this pass must close nothing, which shows that the later rejection
    // comes from the change.
    UnitBinding::endLapsed();
    QVERIFY(dialog.isVisible());
    QCOMPARE(finished.count(), 0);

    LinkedUnit::change(change);
    UnitBinding::endLapsed();
    QVERIFY(!dialog.isVisible());
    QCOMPARE(finished.count(), 1);
    QCOMPARE(finished.at(0).at(0).toInt(), int(QDialog::Rejected));
}

void TestUnitWindow::showingAgainBindsToTheUnitAsItIsThen()
{
    QDialog dialog;
    auto *bound = new UnitWindow(&dialog);
    QSignalSpy finished(&dialog, &QDialog::finished);
    dialog.show();
    LinkedUnit::change(UnitChange::OtherConnection);
    // The lapse is visible before endLapsed() has run, so holds() can be asked without waiting for
    // the window to close.
    QVERIFY(!bound->holds());
    UnitBinding::endLapsed();
    QCOMPARE(finished.count(), 1);

    // Showing binds to the new connection, so the second pass leaves the dialog open and the count
    // stays at 1.
    dialog.show();
    QVERIFY(bound->holds());
    UnitBinding::endLapsed();
    QVERIFY(dialog.isVisible());
    QCOMPARE(finished.count(), 1);
}

// A dialog never shown, or shown and hidden, reports no rejection; shown later it is bound to the unit then.
void TestUnitWindow::aHiddenWindowIsLeftAlone()
{
    QDialog dialog;
    auto *bound = new UnitWindow(&dialog);
    QSignalSpy finished(&dialog, &QDialog::finished);
    dialog.show();
    // hide() emits no finished(), unlike reject(), so the count of 0 below shows that endLapsed()
    // passed the hidden dialog by.
    dialog.hide();
    LinkedUnit::change(UnitChange::Locked);
    UnitBinding::endLapsed();
    QCOMPARE(finished.count(), 0);
    QVERIFY(!bound->holds());

    dialog.show();
    QVERIFY(bound->holds());
    UnitBinding::endLapsed();
    QVERIFY(dialog.isVisible());
}

void TestUnitWindow::aPopupTheWindowOwnsIsClosedToo()
{
    QDialog dialog;
    new UnitWindow(&dialog);
    dialog.show();
    // The menu has no UnitWindow of its own; it must close along with the dialog that is its
    // parent.
    auto *menu = new QMenu(&dialog);
    menu->addAction(QStringLiteral("USB1"));
    menu->popup(QPoint(10, 10));
    QVERIFY(menu->isVisible());

    LinkedUnit::change(UnitChange::LinkClosed);
    UnitBinding::endLapsed();
    QVERIFY(!menu->isVisible());
    QVERIFY(!dialog.isVisible());
}

void TestUnitWindow::aBoundMenuIsClosed()
{
    QMenu menu;
    new UnitWindow(&menu);
    QAction *action = menu.addAction(QStringLiteral("CH-1"));
    // A menu has no finished() signal; what matters here is that closing it does not count as
    // choosing CH-1.
    QSignalSpy triggered(action, &QAction::triggered);
    menu.popup(QPoint(10, 10));
    LinkedUnit::change(UnitChange::OtherConnection);
    UnitBinding::endLapsed();
    QVERIFY(!menu.isVisible());
    QCOMPARE(triggered.count(), 0);
}

void TestUnitWindow::aFramelessDialogIsBoundUnlessItOptsOut()
{
    Dialog bound;
    Dialog notice;
    // Set before show(), when the binding is taken. A dialog that opted out still reports that its
    // unit holds after the change.
    notice.setBoundToUnit(false);
    bound.show();
    notice.show();
    QVERIFY(bound.unitHolds());

    LinkedUnit::change(UnitChange::Locked);
    QVERIFY(!bound.unitHolds());
    QVERIFY(notice.unitHolds());
    UnitBinding::endLapsed();
    QVERIFY(!bound.isVisible());
    QVERIFY(notice.isVisible());
}

// The chooser may be native and cannot be closed: what it returns after its unit changed is not taken.
void TestUnitWindow::aFileChosenForAnotherUnitIsRefused_data()
{
    QTest::addColumn<ChosenFor>("purpose");
    QTest::addColumn<QString>("chosen");
    QTest::addColumn<UnitChange>("change");
    QTest::addColumn<QString>("result");
    QTest::addColumn<QStringList>("toasts");

    const QString file = QStringLiteral("/tmp/set.pre");
    const QStringList none;
    // A closed link and a swapped unit give the same toast; a unit found locked gives its own.
    const QStringList notLinked{QStringLiteral("未连接设备！")};
    const QStringList locked{QStringLiteral("数据已加密!")};
    QTest::newRow("same unit") << ChosenFor::Unit << file << UnitChange::None << file << none;
    QTest::newRow("unplugged meanwhile") << ChosenFor::Unit << file << UnitChange::LinkClosed << QString() << notLinked;
    QTest::newRow("swapped meanwhile") << ChosenFor::Unit << file << UnitChange::OtherConnection << QString()
                                       << notLinked;
    QTest::newRow("found locked meanwhile") << ChosenFor::Unit << file << UnitChange::Locked << QString() << locked;
    // A cancelled choice leaves nothing to refuse, so losing the unit brings no toast.
    QTest::newRow("cancelled, unplugged meanwhile")
        << ChosenFor::Unit << QString() << UnitChange::LinkClosed << QString() << none;
    // A save of what the program holds, a firmware file: no unit to lose.
    QTest::newRow("for the PC, same unit") << ChosenFor::PcOnly << file << UnitChange::None << file << none;
    QTest::newRow("for the PC, unplugged meanwhile") << ChosenFor::PcOnly << file << UnitChange::LinkClosed << file
                                                     << none;
    QTest::newRow("for the PC, swapped meanwhile") << ChosenFor::PcOnly << file << UnitChange::OtherConnection << file
                                                   << none;
    QTest::newRow("for the PC, found locked meanwhile") << ChosenFor::PcOnly << file << UnitChange::Locked << file
                                                        << none;
}

void TestUnitWindow::aFileChosenForAnotherUnitIsRefused()
{
    QFETCH(ChosenFor, purpose);
    QFETCH(QString, chosen);
    QFETCH(UnitChange, change);
    QFETCH(QString, result);
    QFETCH(QStringList, toasts);

    QStringList shown;
    // Records toasts alone; a message of another kind is answered with 0 and does not appear in
    // `shown`.
    const MsgBoxHook hookBefore = setMsgBoxHook([&shown](const QString &text, int, int buttonKind, int) {
        if (buttonKind == MsgButtonsToast)
            shown << text;
        return 0;
    });
    // Plays the user's part: the unit changes after chooseFile() was entered and before it
    // receives the path. The QFileDialog itself is not run here.
    const FileChooser chooserBefore = setFileChooser([&](QFileDialog &) {
        LinkedUnit::change(change);
        return chosen;
    });
    QFileDialog dialog;
    QCOMPARE(chooseFile(dialog, purpose), result);
    QCOMPARE(shown, toasts);
    setFileChooser(chooserBefore);
    setMsgBoxHook(hookBefore);
}

ZVD_TEST_MAIN(TestUnitWindow)
#include "tst_unitwindow.moc"
