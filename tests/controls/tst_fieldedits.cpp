// The value fields (the master volume field, the output gain dial) and the unit an edit belongs to: text typed and
// a step not yet announced are dropped when the unit changes, a commit after that is refused, and a modal window
// coming up over the field commits nothing.

#include "chgainspin.h"
#include "focusfixture.h"
#include "modalanswerer.h"
#include "numspin.h"
#include "testmain.h"
#include "unitbinding.h"
#include "unitchange.h"

#include <QDialog>
#include <QSignalSpy>

class TestFieldEdits : public QObject
{
    Q_OBJECT
private slots:
    void editBelongsToItsUnit_data();
    void editBelongsToItsUnit();
    void modalWindowKeepsTheEdit_data();
    void modalWindowKeepsTheEdit();
};

namespace
{
// As the panels place them, each showing a code the unit sent.
void configure(NumSpin &volume)
{
    volume.setRange(0, 35);
    volume.setUnitType(NumSpin::UnitMasterVolume, true);
    volume.setValueChecked(21);
}
void configure(CHGainSpin &dial)
{
    dial.setRange(0, 660);
    dial.setStep(10);
    dial.setOffset(60);
    dial.setRawValue(600, false);
}

int heldCode(const NumSpin &volume)
{
    return volume.value();
}
int heldCode(const CHGainSpin &dial)
{
    return dial.rawValue();
}

// What the user types into each.
template <typename Field> QString typedText();
template <> QString typedText<NumSpin>()
{
    return QStringLiteral("30");
}
template <> QString typedText<CHGainSpin>()
{
    return QStringLiteral("-3");
}

// After the change: the main window ends the lapsed bindings, the focus leaves the field, or Return commits its text
// (the main window's key filter does it so) before the focus leaves.
enum class Then { Ended, Left, Return };

template <typename Field> void editThenChange(bool stepped, UnitChange change, Then then, int code)
{
    const LinkedUnit unit;
    FocusFixture<Field> f;
    configure(*f.spin);
    const QString shown = f.spin->text();
    QSignalSpy announced(f.spin, &Field::spinValue_Changed);
    f.spin->setFocus();
    editField(f.spin, stepped, typedText<Field>());
    LinkedUnit::change(change);
    if (then == Then::Ended && change != UnitChange::None) {
        UnitBinding::endLapsed();
        QCOMPARE(f.spin->text(), shown);
        QVERIFY(!f.spin->hasFocus());
    }
    if (then == Then::Return)
        f.spin->commitText();
    f.other->setFocus();
    QCOMPARE(heldCode(*f.spin), code);
    QCOMPARE(f.spin->value(), code);
    QCOMPARE(announced.count(), change == UnitChange::None ? 1 : 0);
    if (change != UnitChange::None)
        QCOMPARE(f.spin->text(), shown);
}

template <typename Field> void typeUnderModal(int code)
{
    const LinkedUnit unit;
    FocusFixture<Field> f;
    configure(*f.spin);
    QSignalSpy announced(f.spin, &Field::spinValue_Changed);
    f.spin->setFocus();
    editField(f.spin, false, typedText<Field>());

    QDialog modal(&f.window);
    ModalAnswerer answerer;
    bool keptUnder = false;
    answerer.answer([&](QWidget *dialog) {
        // The field loses the focus once the modal window has taken the keyboard.
        keptUnder = QTest::qWaitFor([dialog] { return QApplication::activeWindow() == dialog; }) &&
                    !f.spin->hasFocus() && announced.isEmpty() && f.spin->text() == typedText<Field>();
        dialog->close();
    });
    modal.exec();
    QVERIFY(keptUnder);
    QApplication::setActiveWindow(&f.window);
    QTRY_VERIFY(f.spin->hasFocus());
    QCOMPARE(f.spin->text(), typedText<Field>());
    QCOMPARE(announced.count(), 0);
    f.other->setFocus();
    QCOMPARE(announced.count(), 1);
    QCOMPARE(heldCode(*f.spin), code);
}
} // namespace

void TestFieldEdits::editBelongsToItsUnit_data()
{
    QTest::addColumn<bool>("dial"); // the output gain dial; otherwise the master volume field
    QTest::addColumn<bool>("stepped");
    QTest::addColumn<UnitChange>("change");
    QTest::addColumn<int>("then"); // Then
    QTest::addColumn<int>("code"); // what the field holds afterwards

    // The unit unchanged: leaving the field commits the edit.
    const int left = int(Then::Left);
    QTest::newRow("volume typed, unit unchanged") << false << false << UnitChange::None << left << 30;
    QTest::newRow("volume stepped, unit unchanged") << false << true << UnitChange::None << left << 20;
    QTest::newRow("dial typed, unit unchanged") << true << false << UnitChange::None << left << 570;
    QTest::newRow("dial stepped, unit unchanged") << true << true << UnitChange::None << left << 599;
    const char *thenNames[] = {"ended", "left first", "Return first"};
    for (bool dial : {false, true}) {
        for (bool stepped : {false, true}) {
            for (const NamedUnitChange &c : unitChanges) {
                for (Then then : {Then::Ended, Then::Left, Then::Return}) {
                    QTest::addRow("%s %s, %s, %s", dial ? "dial" : "volume", stepped ? "stepped" : "typed", c.name,
                                  thenNames[int(then)])
                        << dial << stepped << c.change << int(then) << (dial ? 600 : 21);
                }
            }
        }
    }
}

// Typed text and an unannounced step belong to the unit they were made on. When it changes, ending the lapsed
// bindings drops the edit, shows the code the field held and takes the focus away; a focus change or Return that
// comes first commits nothing either.
void TestFieldEdits::editBelongsToItsUnit()
{
    QFETCH(bool, dial);
    QFETCH(bool, stepped);
    QFETCH(UnitChange, change);
    QFETCH(int, then);
    QFETCH(int, code);
    if (dial)
        editThenChange<CHGainSpin>(stepped, change, Then(then), code);
    else
        editThenChange<NumSpin>(stepped, change, Then(then), code);
}

void TestFieldEdits::modalWindowKeepsTheEdit_data()
{
    QTest::addColumn<bool>("dial");
    QTest::addColumn<int>("code");
    QTest::newRow("volume") << false << 30;
    QTest::newRow("dial") << true << 570;
}

// A modal window coming up over the field (a read-out's overlay, a question) commits nothing: the user has not left
// the field, which has the focus and the text again when its window is back, and commits when the user leaves it.
void TestFieldEdits::modalWindowKeepsTheEdit()
{
    QFETCH(bool, dial);
    QFETCH(int, code);
    if (dial)
        typeUnderModal<CHGainSpin>(code);
    else
        typeUnderModal<NumSpin>(code);
}

ZVD_TEST_MAIN(TestFieldEdits)
#include "tst_fieldedits.moc"
