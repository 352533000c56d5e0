/*
 * Checks a fixed-size tile that shows an output's speaker name and its delay in two units, leaving
 * out the one chosen in delayUnit. The input is global state: delayUnit, the delays in liveGroup
 * and the type bytes in sysData. setChannel turns delay and type into texts, and rendering into a
 * recorder gives them back with their positions. paintedRows and nameIn split that record at y =
 * 30 into the value rows and the name band.
 */
#include "delayarrowwidget.h"
#include "deviceimage.h"
#include "modelstate.h"
#include "testmain.h"
#include "textrecorder.h"

// The tile's texts are read back from a recording paint device: which strings it writes and at which
// baseline, never their pixels.
class TestDelayArrowWidget : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void rowsPerUnit_data();
    void rowsPerUnit();
    void speakerName_data();
    void speakerName();
    void textsFollowSetChannelOnly();
    void fixedSize();
};

namespace
{
using Rows = QList<QStringList>; // each row: text, x, y

Rows paintedRows(DelayArrowWidget &tile)
{
    TextRecorder device(tile.size());
    tile.render(&device);
    Rows rows;
    for (const RecordedText &t : device.texts) {
        if (t.origin.y() > 30) // below the name band
            rows << QStringList{t.text, QString::number(t.origin.x()), QString::number(t.origin.y())};
    }
    return rows;
}

QString nameIn(DelayArrowWidget &tile)
{
    TextRecorder device(tile.size());
    tile.render(&device);
    QString name;
    for (const RecordedText &t : device.texts) {
        // The pieces are joined in drawing order, so a name written in several parts still
        // compares as one string, and no text gives an empty one.
        if (t.origin.y() <= 30)
            name += t.text;
    }
    return name;
}
} // namespace

void TestDelayArrowWidget::init()
{
    // QtTest calls init before each data row, so globals changed by one row do not reach the next.
    // The names are filled in afterwards, so the reset cannot undo them.
    resetProcessState();
    for (int t = 0; t < 32; ++t)
        speakerTypeNames[t] = QStringLiteral("type%1").arg(t);
}

void TestDelayArrowWidget::rowsPerUnit_data()
{
    QTest::addColumn<int>("unit");
    QTest::addColumn<int>("samples");
    QTest::addColumn<Rows>("rows");

    // Default temperature: 346 m/s.
    QTest::newRow("ms shown elsewhere, 384")
        << 4 << 384 << Rows{{"277", "8", "50"}, {"厘米", "48", "50"}, {"109", "8", "75"}, {"英寸", "48", "75"}};
    // The rows agree on 48 samples per millisecond: 384 / 48 = 8.000. In 8 ms sound covers 346 *
    // 0.8 = 276.8 cm, shown as 277, and 276.8 / 2.54 = 108.98 inches, shown as 109.
    QTest::newRow("cm shown elsewhere, 384")
        << 5 << 384 << Rows{{"8.000", "8", "50"}, {"毫秒", "48", "50"}, {"109", "8", "75"}, {"英寸", "48", "75"}};
    QTest::newRow("inch shown elsewhere, 384")
        << 6 << 384 << Rows{{"8.000", "8", "50"}, {"毫秒", "48", "50"}, {"277", "8", "75"}, {"厘米", "48", "75"}};
    // 100 / 48 is 2.083 ms, and 2.083 * 34.6 = 72.08 cm, rounded to 72.
    QTest::newRow("inch shown elsewhere, 100")
        << 6 << 100 << Rows{{"2.083", "8", "50"}, {"毫秒", "48", "50"}, {"72", "8", "75"}, {"厘米", "48", "75"}};
    QTest::newRow("ms shown elsewhere, 0")
        << 4 << 0 << Rows{{"0", "8", "50"}, {"厘米", "48", "50"}, {"0", "8", "75"}, {"英寸", "48", "75"}};
    QTest::newRow("cm shown elsewhere, 0")
        << 5 << 0 << Rows{{"0.000", "8", "50"}, {"毫秒", "48", "50"}, {"0", "8", "75"}, {"英寸", "48", "75"}};
    QTest::newRow("unknown unit") << 7 << 384 << Rows{};
}

void TestDelayArrowWidget::rowsPerUnit()
{
    QFETCH(int, unit);
    QFETCH(int, samples);
    QFETCH(Rows, rows);

    // The globals have to be set before setChannel, which is where the texts are made.
    delayUnit = unit;
    liveGroup.outputs[2].delay = uint16_t(samples);
    DelayArrowWidget tile;
    tile.setChannel(2);
    QCOMPARE(paintedRows(tile), rows);
}

// The type byte comes from the unit or a share file.
void TestDelayArrowWidget::speakerName_data()
{
    QTest::addColumn<int>("output");
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("name");

    QTest::newRow("type 0") << 1 << 0 << "type0";
    QTest::newRow("type 31") << 1 << 31 << "type31";
    // The names end at index 31, so 32 is the first type without one; it must give an empty name
    // and not a read past the table.
    QTest::newRow("type 32") << 1 << 32 << "";
    QTest::newRow("type 255") << 7 << 255 << "";
    // Type 3 does have a name, so here the empty result can only come from the output number.
    QTest::newRow("output 8") << 8 << 3 << "";
    QTest::newRow("output -1") << -1 << 3 << "";
}

void TestDelayArrowWidget::speakerName()
{
    QFETCH(int, output);
    QFETCH(int, type);
    QFETCH(QString, name);

    // Every entry gets the same type, so the result does not depend on which entry an output
    // reads.
    for (uint8_t &t : sysData.speakerTypes)
        t = uint8_t(type);
    DelayArrowWidget tile;
    tile.setChannel(output);
    QCOMPARE(nameIn(tile), name);
}

void TestDelayArrowWidget::textsFollowSetChannelOnly()
{
    delayUnit = 4;
    liveGroup.outputs[0].delay = 384;
    DelayArrowWidget tile;
    tile.setChannel(0);

    liveGroup.outputs[0].delay = 0;
    QCOMPARE(paintedRows(tile).first().first(), QStringLiteral("277"));
    delayUnit = 5; // the rows follow the unit at once, with the old texts
    // This text was not on show while the unit was 4, yet it still gives the old 384 samples:
    // setChannel prepares the texts for units not chosen at the time as well.
    QCOMPARE(paintedRows(tile).first().first(), QStringLiteral("8.000"));

    // The channel is the same as before, so setChannel must not return early on an unchanged
    // number, or the new delay of 0 would stay unseen.
    tile.setChannel(0);
    QCOMPARE(paintedRows(tile).first().first(), QStringLiteral("0.000"));
}

void TestDelayArrowWidget::fixedSize()
{
    DelayArrowWidget tile;
    QCOMPARE(tile.size(), QSize(80, 86));
    // Equal minimum and maximum sizes keep a layout from stretching the tile.
    QCOMPARE(tile.minimumSize(), QSize(80, 86));
    QCOMPARE(tile.maximumSize(), QSize(80, 86));
}

ZVD_TEST_MAIN(TestDelayArrowWidget)
#include "tst_delayarrowwidget.moc"
