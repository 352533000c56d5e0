#include "iconhelper.h"
#include "testmain.h"

#include <QLabel>
#include <QPushButton>

// The icon font is not among the program's resources: the helper still puts its glyphs on widgets.
class TestIconHelper : public QObject
{
    Q_OBJECT
private slots:
    void missingFontFallsBackToDefault();
};

void TestIconHelper::missingFontFallsBackToDefault()
{
    auto *helper = new IconHelper;
    QCOMPARE(helper->parent(), qApp);
    QCOMPARE(helper->font().family(), QFont().family());

    QLabel label;
    QPushButton button;
    helper->setLabelIcon(&label, QChar(0xf011), 14);
    helper->setButtonIcon(&button, QChar(0xf00d), 9);
    QCOMPARE(label.text(), QString(QChar(0xf011)));
    QCOMPARE(label.font().pointSize(), 14);
    QCOMPARE(button.text(), QString(QChar(0xf00d)));
    QCOMPARE(button.font().pointSize(), 9);
    label.grab();
    button.grab();
}

ZVD_TEST_MAIN(TestIconHelper)
#include "tst_iconhelper.moc"
