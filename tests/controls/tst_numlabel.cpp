/*
 * Checks the mouse signals of a NumLabel, with and without the clickable setting, and the style
 * sheets its colour methods leave behind. The mouse test appends one letter per signal to a
 * string, so a single comparison covers both how many signals came and in which order.
 */
#include "numlabel.h"
#include "testmain.h"

class TestNumLabel : public QObject
{
    Q_OBJECT
private slots:
    void mouse_data();
    void mouse();
    void colours();
};

// Clickable turns clicked on and off but does not affect doubleClicked. In "cdc" the release that
// ends the double click counts as a second click.
void TestNumLabel::mouse_data()
{
    QTest::addColumn<bool>("clickable");
    QTest::addColumn<int>("buttonValue"); // Qt::MouseButton
    QTest::addColumn<bool>("doubleClick");
    QTest::addColumn<QString>("signalOrder"); // c clicked, d doubleClicked

    QTest::newRow("clickable, left click") << true << int(Qt::LeftButton) << false << "c";
    QTest::newRow("clickable, right click") << true << int(Qt::RightButton) << false << "";
    QTest::newRow("clickable, left double click") << true << int(Qt::LeftButton) << true << "cdc";
    QTest::newRow("clickable, right double click") << true << int(Qt::RightButton) << true << "";
    QTest::newRow("plain, left click") << false << int(Qt::LeftButton) << false << "";
    QTest::newRow("plain, left double click") << false << int(Qt::LeftButton) << true << "d";
}

void TestNumLabel::mouse()
{
    QFETCH(bool, clickable);
    QFETCH(int, buttonValue);
    // The column holds a plain int, so the value is cast back to the enum here.
    const auto button = Qt::MouseButton(buttonValue);
    QFETCH(bool, doubleClick);
    QFETCH(QString, signalOrder);

    NumLabel label;
    label.setText(QStringLiteral("12"));
    label.resize(40, 20);
    label.setClickable(clickable);
    // The hand cursor goes together with the clickable setting, so a plain label does not look as
    // if it could be clicked.
    QCOMPARE(label.cursor().shape(), clickable ? Qt::PointingHandCursor : Qt::ArrowCursor);
    QString order;
    connect(&label, &NumLabel::clicked, this, [&] { order += QLatin1Char('c'); });
    connect(&label, &NumLabel::doubleClicked, this, [&] { order += QLatin1Char('d'); });

    // A double click reaches the widget as press, release, double-click press, release.
    QTest::mouseClick(&label, button);
    if (doubleClick) {
        QTest::mouseDClick(&label, button);
        QTest::mouseRelease(&label, button);
    }
    QCOMPARE(order, signalOrder);
}

// The highlight pair is fixed: a colour set in between is not what unhighlight goes back to.
void TestNumLabel::colours()
{
    NumLabel label;
    // A new label has no style of its own until a colour is set.
    QVERIFY(label.styleSheet().isEmpty());
    label.setColor(QStringLiteral("#576878"));
    QCOMPARE(label.styleSheet(), QStringLiteral("color:#576878"));
    label.highlight();
    QCOMPARE(label.styleSheet(), QStringLiteral("color:#F00"));
    label.unhighlight();
    QCOMPARE(label.styleSheet(), QStringLiteral("color:#666"));
}

ZVD_TEST_MAIN(TestNumLabel)
#include "tst_numlabel.moc"
