#include "modalanswerer.h"
#include "testmain.h"

#include <QComboBox>

// The answerer that every widget test leans on for menus and popups.
class TestModalAnswerer : public QObject
{
    Q_OBJECT
private slots:
    void popupShownAgainBeforeAPollIsAnsweredAgain();
};

// A combo box's list is one widget, hidden and shown again. When it pops up again before the answerer's next
// poll, it is still a new window to answer, not the one answered already.
void TestModalAnswerer::popupShownAgainBeforeAPollIsAnsweredAgain()
{
    QComboBox box;
    box.addItems({QStringLiteral("a"), QStringLiteral("b")});
    box.show();
    ModalAnswerer answerer;
    int answered = 0;
    answerer.answer([&](QWidget *popup) {
        ++answered;
        // The next answer is queued while the list is up; the list then closes and pops up at once.
        answerer.answer([&answered](QWidget *again) {
            ++answered;
            again->close();
        });
        popup->close();
        box.showPopup();
    });
    box.showPopup();
    QTRY_COMPARE(answered, 2);
    QVERIFY(!QApplication::activePopupWidget());
}

ZVD_TEST_MAIN(TestModalAnswerer)
#include "tst_modalanswerer.moc"
