/*
 * Drives the combo box and its item delegate and checks what the user would see: when the list
 * opens, how many rows it shows, what Return and a double click leave unchanged, which image is
 * drawn and where item text lands. Tests that need a window build their combo with makeCombo and
 * wait until the window is exposed or active before they send input. The hover test loads two
 * flat-coloured images that initTestCase has written to a temporary directory held by the test
 * object. The delegate test needs no window: it paints into a recorder and compares text
 * positions.
 */
#include "comboboxdelegate.h"
#include "comboxbtn.h"
#include "testmain.h"
#include "textrecorder.h"

#include <QAbstractItemView>
#include <QLineEdit>
#include <QPainter>
#include <QScrollBar>
#include <QStandardItemModel>
#include <QTemporaryDir>

class TestComBoxBtn : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void clickOnTextOpensList_data();
    void clickOnTextOpensList();
    void longListScrolls();
    void returnNeverAddsItems();
    void doubleClickSelectsNothing();
    void hoverLook_data();
    void hoverLook();
    void itemsDrawnCentred_data();
    void itemsDrawnCentred();

private:
    // Saving and loading both take their path from here, so the two cannot drift apart. The .png
    // suffix also makes QImage::save pick that format.
    QString image(const char *name) const { return dir.filePath(QLatin1String(name) + QLatin1String(".png")); }

    // Removed with its images when the test object is destroyed, so the paths hold for all the
    // rows of hoverLook.
    QTemporaryDir dir;
};

namespace
{
// Two flat colours far apart, so a single sampled pixel tells which image was drawn.
const QRgb normalColour = qRgb(200, 0, 0);
const QRgb hoverColour = qRgb(0, 200, 0);

ComBoxBtn *makeCombo(QWidget &window, int items)
{
    // The window owns the combo through Qt's parent link, so the returned pointer must not be used
    // once the window is gone.
    auto *combo = new ComBoxBtn(&window);
    for (int i = 0; i < items; ++i)
        combo->addItem(QStringLiteral("项目 %1").arg(i));
    combo->resize(120, 26);
    return combo;
}
} // namespace

void TestComBoxBtn::initTestCase()
{
    QVERIFY(dir.isValid());
    QImage img(80, 24, QImage::Format_RGB32);
    img.fill(normalColour);
    // PNG is lossless, so hoverLook can compare the colour exactly.
    QVERIFY(img.save(image("normal")));
    img.fill(hoverColour);
    QVERIFY(img.save(image("hover")));
}

void TestComBoxBtn::clickOnTextOpensList_data()
{
    QTest::addColumn<int>("items");
    QTest::addColumn<int>("button");
    QTest::addColumn<bool>("opens");

    QTest::newRow("empty") << 0 << int(Qt::LeftButton) << false;
    QTest::newRow("one item: no choice") << 1 << int(Qt::LeftButton) << false;
    QTest::newRow("two items") << 2 << int(Qt::LeftButton) << true;
    QTest::newRow("right button") << 3 << int(Qt::RightButton) << true;
    QTest::newRow("middle button") << 3 << int(Qt::MiddleButton) << true;
}

void TestComBoxBtn::clickOnTextOpensList()
{
    QFETCH(int, items);
    QFETCH(int, button);
    QFETCH(bool, opens);

    QWidget window;
    ComBoxBtn *combo = makeCombo(window, items);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QVERIFY(combo->lineEdit()->isReadOnly());

    // Sent to the line edit and not to the combo, because the child lying over the text is what a
    // real click there reaches first.
    QTest::mouseClick(combo->lineEdit(), Qt::MouseButton(button), Qt::NoModifier, combo->lineEdit()->rect().center());
    QCOMPARE(combo->view()->isVisible(), opens);
    combo->hidePopup();
}

void TestComBoxBtn::longListScrolls()
{
    QWidget window;
    ComBoxBtn *combo = makeCombo(window, 25);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    combo->popupTop();
    QAbstractItemView *view = combo->view();
    // Polled, because the list may become visible only after popupTop has returned.
    QTRY_VERIFY(view->isVisible());
    const int rowHeight = view->visualRect(combo->model()->index(0, 0)).height();
    QVERIFY(rowHeight > 0);
    // Integer division counts whole rows: a spare strip lower than a row does no harm, while room
    // for 19 rows fails. Of the 25 items 5 then stay out of view, so the scroll bar must have a
    // range.
    QCOMPARE(view->viewport()->height() / rowHeight, 20);
    QVERIFY(view->verticalScrollBar()->maximum() > 0);
    combo->hidePopup();
}

// The field makes the combo editable, so Return would add whatever it shows as a new item.
void TestComBoxBtn::returnNeverAddsItems()
{
    QWidget window;
    ComBoxBtn *combo = makeCombo(window, 3);
    window.show();
    // Active and not merely exposed, because the line edit gets keyboard focus only in an active
    // window.
    QVERIFY(QTest::qWaitForWindowActive(&window));
    combo->setCurrentIndex(1);
    // The text matches none of the three items, so accepting it would raise the count to 4 or move
    // the index off 1.
    combo->setEditText(QStringLiteral("不在列表中"));
    combo->lineEdit()->setFocus();

    QTest::keyClick(combo->lineEdit(), Qt::Key_Return);
    QCOMPARE(combo->count(), 3);
    QCOMPARE(combo->currentIndex(), 1);
}

void TestComBoxBtn::doubleClickSelectsNothing()
{
    QWidget window;
    ComBoxBtn *combo = makeCombo(window, 1);
    // With one item the list stays shut, so nothing covers the field. A plain word is what
    // QLineEdit would normally select on a double click.
    combo->setItemText(0, QStringLiteral("word"));
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    QTest::mouseDClick(combo->lineEdit(), Qt::LeftButton, Qt::NoModifier, combo->lineEdit()->rect().center());
    QVERIFY(combo->lineEdit()->selectedText().isEmpty());
}

void TestComBoxBtn::hoverLook_data()
{
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<bool>("entered");
    QTest::addColumn<bool>("left");
    QTest::addColumn<QRgb>("shown");

    QTest::newRow("idle") << true << false << false << normalColour;
    QTest::newRow("pointer over") << true << true << false << hoverColour;
    QTest::newRow("pointer gone") << true << true << true << normalColour;
    QTest::newRow("disabled") << false << true << false << normalColour;
}

void TestComBoxBtn::hoverLook()
{
    QFETCH(bool, enabled);
    QFETCH(bool, entered);
    QFETCH(bool, left);
    QFETCH(QRgb, shown);

    ComBoxBtn combo;
    combo.addItem(QStringLiteral("A"));
    combo.setPixmaps(image("normal"), image("hover"));
    // The combo takes the size of the images, 80 by 24, which also shows that they were loaded
    // before any colour is compared.
    QCOMPARE(combo.size(), QSize(80, 24));
    combo.setEnabled(enabled);
    if (entered) {
        // Sent by hand, so the result does not hang on where the real pointer stands. sendEvent
        // delivers before it returns, so an event on the stack is enough.
        QEvent enter(QEvent::Enter);
        QApplication::sendEvent(&combo, &enter);
    }
    if (left) {
        QEvent leave(QEvent::Leave);
        QApplication::sendEvent(&combo, &leave);
    }
    // A corner that the text field does not cover.
    QCOMPARE(QColor(combo.grab().toImage().pixel(1, 1)), QColor(shown));
}

void TestComBoxBtn::itemsDrawnCentred_data()
{
    QTest::addColumn<int>("modelAlignment");
    QTest::newRow("left") << int(Qt::AlignLeft | Qt::AlignVCenter);
    QTest::newRow("right") << int(Qt::AlignRight | Qt::AlignTop);
    // With 0 the item gets no alignment of its own, which leaves the option's left alignment as
    // the only request.
    QTest::newRow("none") << 0;
}

// The text's baseline starts where a centred text of its width starts, whatever the model asks for.
void TestComBoxBtn::itemsDrawnCentred()
{
    QFETCH(int, modelAlignment);

    QStandardItemModel model;
    auto *item = new QStandardItem(QStringLiteral("Item"));
    if (modelAlignment)
        item->setTextAlignment(Qt::Alignment(modelAlignment));
    model.appendRow(item);

    ComboBoxDelegate delegate;
    QStyleOptionViewItem option;
    option.rect = QRect(0, 0, 300, 40);
    option.displayAlignment = Qt::AlignLeft;
    option.state = QStyle::State_Enabled;
    option.font = QApplication::font();
    option.fontMetrics = QFontMetrics(option.font);

    TextRecorder device(QSize(300, 40));
    QPainter painter(&device);
    delegate.paint(&painter, option, model.index(0, 0));
    painter.end();

    QCOMPARE(device.texts.size(), 1);
    QCOMPARE(device.texts.first().text, QStringLiteral("Item"));
    const qreal textWidth = option.fontMetrics.horizontalAdvance(QStringLiteral("Item"));
    // For a text 40 pixels wide the expected start is (300 - 40) / 2 = 130, and 127 to 133 passes.
    // Text drawn at the left edge would start near 0 and fail.
    QVERIFY2(qAbs(device.texts.first().origin.x() - (300 - textWidth) / 2) <= 3,
             qPrintable(QString::number(device.texts.first().origin.x())));
    // The middle of the 40 pixel row is 20, and the baseline lies below it by half of ascent minus
    // descent: with 12 and 4 that is 20 + 4 = 24.
    const qreal middle = 20 + (option.fontMetrics.ascent() - option.fontMetrics.descent()) / 2.0;
    QVERIFY(qAbs(device.texts.first().origin.y() - middle) <= 3);
}

ZVD_TEST_MAIN(TestComBoxBtn)
#include "tst_comboxbtn.moc"
