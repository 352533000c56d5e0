/*
 * Checks a menu row that holds a delete button: a left click on the row and a click on the button
 * each report the row's name through their own signal, and the row turns blue while the pointer is
 * over it. The click test works on a row in a shown window, while the hover test sends enter and
 * leave events to a row without a parent and samples one pixel.
 */
#include "cpfmenuitem.h"
#include "testmain.h"

#include <QPushButton>
#include <QSignalSpy>

class TestCpfMenuItem : public QObject
{
    Q_OBJECT
private slots:
    void clicksReportTheName();
    void hoverFillsTheRow();
};

void TestCpfMenuItem::clicksReportTheName()
{
    QWidget window;
    auto *row = new CPFMenuItem(&window, QStringLiteral("门板 2"));
    row->resize(150, 30);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QSignalSpy clicked(row, &CPFMenuItem::clicked);
    QSignalSpy deleted(row, &CPFMenuItem::delItem);

    QTest::mouseClick(row, Qt::RightButton, Qt::NoModifier, QPoint(100, 15));
    QCOMPARE(clicked.count(), 0);
    QTest::mouseClick(row, Qt::LeftButton, Qt::NoModifier, QPoint(100, 15));
    QCOMPARE(clicked.count(), 1);
    QCOMPARE(clicked.first().first().toString(), QStringLiteral("门板 2"));

    QTest::mouseClick(row->findChild<QPushButton *>(QStringLiteral("CFP_MenuDelBtn")), Qt::LeftButton);
    QCOMPARE(deleted.count(), 1);
    QCOMPARE(deleted.first().first().toString(), QStringLiteral("门板 2"));
    // Still one: a click on the delete button must not also count as a click on the row around it.
    QCOMPARE(clicked.count(), 1);
}

void TestCpfMenuItem::hoverFillsTheRow()
{
    CPFMenuItem row(nullptr, QStringLiteral("a"));
    row.resize(150, 30);
    row.setEnabled(false); // hover follows the pointer whatever the enabled state
    const QColor blue("#4fa5ff");
    const auto corner = [&row] {
        QImage shot(row.size(), QImage::Format_RGB32);
        shot.fill(Qt::black);
        // DrawChildren alone leaves out the widget's background, so the black fill survives
        // wherever the row paints nothing.
        row.render(&shot, QPoint(), QRegion(), QWidget::DrawChildren);
        // The last pixel of a 150 by 30 row, so the fill has to reach both far edges.
        return QColor(shot.pixel(149, 29));
    };
    QCOMPARE(corner(), QColor(Qt::black));
    QEvent enter(QEvent::Enter);
    QApplication::sendEvent(&row, &enter);
    QCOMPARE(corner(), blue);
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(&row, &leave);
    QCOMPARE(corner(), QColor(Qt::black));
}

ZVD_TEST_MAIN(TestCpfMenuItem)
#include "tst_cpfmenuitem.moc"
