/*
 * Checks the conversions between stored codes, physical values, typed text and plot pixels against
 * expected results. The two lookup tables are recomputed from their formulas and also compared
 * with literal entries, so a mistake shared by table and formula still shows. The functions that
 * search or index a table are tried on entries, between entries and beyond the ends. The delay and
 * band-limit tests also depend on the globals liveGroup and temperatureSetting, which init() puts
 * back to a known state first.
 */
#include "deviceimage.h"
#include "testmain.h"
#include "valuecodes.h"

#include <cmath>
#include <limits>

// Qt Test finds the private slots through the meta-object and pairs each "_data" slot with the
// test of the same name, so the two must be renamed together. Several slots carry the name of the
// function they test and hide it inside the class, which is why those calls are written with a
// leading "::".
class TestValueCodes : public QObject
{
    Q_OBJECT
private slots:
    void init();

    void bandwidthTableFollowsFormula();
    void bandwidthTableNamedEntries_data();
    void bandwidthTableNamedEntries();
    void curveFrequenciesFollowFormula();
    void curveFrequenciesNamedEntries_data();
    void curveFrequenciesNamedEntries();

    void qToBandwidthCode_data();
    void qToBandwidthCode();
    void qToBandwidthCodeFindsEveryTableEntry();
    void bandwidthQClampsTheCode_data();
    void bandwidthQClampsTheCode();
    void nearestCurveIndex_data();
    void nearestCurveIndex();

    void gainCodeToDb_data();
    void gainCodeToDb();
    void levelAxis_data();
    void levelAxis();
    void yToDb_data();
    void yToDb();
    void frequencyAxis_data();
    void frequencyAxis();
    void xToFrequency_data();
    void xToFrequency();
    void unusableValues();

    void delayInUnit_data();
    void delayInUnit();
    void roundHalfUp_data();
    void roundHalfUp();

    void parseNumber_data();
    void parseNumber();
    void joinHex_data();
    void joinHex();

    void frequencyTableIndex_data();
    void frequencyTableIndex();
    void clampBetweenNeighbours_data();
    void clampBetweenNeighbours();
};

namespace
{

// Halves go up: roundTo(31.25, 10) takes the floor of 313.0 and gives 31.3. A scale of 1000 keeps
// three decimals, a scale of 1 whole numbers.
double roundTo(double x, double scale)
{
    return std::floor(x * scale + 0.5) / scale;
}

// Points of the frequency axis that sit off the 1/24-octave grid.
const QMap<int, double> curveOverrides = {{72, 158},   {76, 179},    {99, 344},    {105, 409},  {137, 1030},
                                          {138, 1060}, {139, 1090},  {140, 1123},  {142, 1190}, {182, 3776},
                                          {192, 5000}, {217, 10374}, {222, 11987}, {240, 20000}};

} // namespace

// Qt Test runs this before every test function and every data row, so a delay or band frequency
// written by one row can't leak into the next.
void TestValueCodes::init()
{
    liveGroup = GroupData{};
    temperatureSetting = 75;
}

void TestValueCodes::bandwidthTableFollowsFormula()
{
    for (int i = 0; i < bandwidthCodeCount; ++i) {
        // The code counts hundredths of an octave from 0.05, and p is the frequency ratio that
        // width spans. Code 95 is one octave: p = 2, and sqrt(2) / 1 = 1.41421 is stored as 1.414.
        const double p = std::pow(2.0, 0.05 + 0.01 * i);
        // qFuzzyCompare accepts a relative difference of about 1e-12, which covers the last bits
        // of the division but not a wrong third decimal.
        QVERIFY2(qFuzzyCompare(bandwidthQTable[i], roundTo(std::sqrt(p) / (p - 1), 1000)),
                 qPrintable(QString::number(i)));
        // Q has to fall strictly even after rounding to three decimals; two equal entries would
        // make it impossible to get each code back from its Q.
        if (i > 0)
            QVERIFY2(bandwidthQTable[i] < bandwidthQTable[i - 1], qPrintable(QString::number(i)));
    }
}

void TestValueCodes::bandwidthTableNamedEntries_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<double>("q");
    QTest::newRow("narrowest") << 0 << 28.852;
    QTest::newRow("1") << 1 << 24.043;
    QTest::newRow("2") << 2 << 20.608;
    QTest::newRow("3") << 3 << 18.031;
    QTest::newRow("9") << 9 << 10.301;
    QTest::newRow("one octave") << 95 << 1.414;
    QTest::newRow("226") << 226 << 0.563;
    QTest::newRow("291") << 291 << 0.411;
    // Code 295 is 0.05 + 2.95 = 3 octaves: p = 8, and 2.82843 / 7 = 0.40406 is stored as 0.404.
    QTest::newRow("three octaves") << 295 << 0.404;
}

void TestValueCodes::bandwidthTableNamedEntries()
{
    QFETCH(int, code);
    QFETCH(double, q);
    QCOMPARE(bandwidthQTable[code], q);
}

void TestValueCodes::curveFrequenciesFollowFormula()
{
    for (int i = 0; i < curvePointCount; ++i) {
        // The order is checked before the overrides are skipped, so they too must keep the axis
        // rising.
        if (i > 0)
            QVERIFY2(curveFrequencies[i] > curveFrequencies[i - 1], qPrintable(QString::number(i)));
        if (curveOverrides.contains(i))
            continue;
        // Index 136 is 1000 Hz and 24 steps make an octave, so index 112 is 500 Hz.
        const double exact = 1000 * std::pow(2.0, (i - 136) / 24.0);
        // One decimal is kept below 100 Hz and whole hertz from there on: index 0 gives 19.686 and
        // is stored as 19.7.
        const double expected = roundTo(exact, exact < 100 ? 10 : 1);
        QVERIFY2(qFuzzyCompare(curveFrequencies[i], expected), qPrintable(QString::number(i)));
    }
}

void TestValueCodes::curveFrequenciesNamedEntries_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<double>("hz");
    QTest::newRow("first") << 0 << 19.7;
    QTest::newRow("1") << 1 << 20.3;
    QTest::newRow("31.25 rounds up") << 16 << 31.3;
    QTest::newRow("125") << 64 << 125.0;
    QTest::newRow("250") << 88 << 250.0;
    QTest::newRow("500") << 112 << 500.0;
    QTest::newRow("1000") << 136 << 1000.0;
    QTest::newRow("16000") << 232 << 16000.0;
    QTest::newRow("239") << 239 << 19585.0;
    // The formula test skips the overrides, so these rows are what pins their values. At index
    // 240, for example, the formula would give 20159 where the axis ends at 20000.
    for (auto it = curveOverrides.cbegin(); it != curveOverrides.cend(); ++it)
        QTest::addRow("override %d", it.key()) << it.key() << it.value();
}

void TestValueCodes::curveFrequenciesNamedEntries()
{
    QFETCH(int, index);
    QFETCH(double, hz);
    QCOMPARE(curveFrequencies[index], hz);
}

void TestValueCodes::qToBandwidthCode_data()
{
    // The expected code is the first one whose Q is not above the requested Q. 1.41 lies between
    // code 95 (1.414) and code 96 (1.4), so it gives 96. A Q beyond either end of the table gives
    // the code at that end.
    QTest::addColumn<double>("q");
    QTest::addColumn<int>("code");
    QTest::newRow("one octave") << 1.414 << 95;
    QTest::newRow("between entries takes the wider") << 1.41 << 96;
    QTest::newRow("above the table") << 30.0 << 0;
    QTest::newRow("first entry") << 28.852 << 0;
    QTest::newRow("just under the first entry") << 28.85 << 1;
    QTest::newRow("below the table") << 0.1 << 295;
    QTest::newRow("last entry") << 0.404 << 295;
    QTest::newRow("zero") << 0.0 << 295;
}

void TestValueCodes::qToBandwidthCode()
{
    QFETCH(double, q);
    QFETCH(int, code);
    QCOMPARE(::qToBandwidthCode(q), code);
}

void TestValueCodes::qToBandwidthCodeFindsEveryTableEntry()
{
    // A table value must find its own entry. If the search demanded a Q strictly below the
    // requested one, every code except the last would come back one too high.
    for (int code = 0; code < bandwidthCodeCount; ++code)
        QCOMPARE(::qToBandwidthCode(bandwidthQTable[code]), code);
}

void TestValueCodes::bandwidthQClampsTheCode_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<double>("q");
    QTest::newRow("one octave") << 95 << 1.414;
    // A code outside the table reads the nearest end, never memory beyond it: -1 acts as 0 and
    // 0xffff as 295.
    QTest::newRow("negative") << -1 << 28.852;
    QTest::newRow("past the table") << 0xffff << 0.404;
}

void TestValueCodes::bandwidthQClampsTheCode()
{
    QFETCH(int, code);
    QFETCH(double, q);
    QCOMPARE(bandwidthQ(code), q);
}

void TestValueCodes::nearestCurveIndex_data()
{
    QTest::addColumn<double>("hz");
    QTest::addColumn<int>("index");
    // A frequency halfway between two points takes the higher index: 1015 is 15 Hz from both 1000
    // and 1030 and gives 137. Beyond either end the index of the end point is returned.
    QTest::newRow("tie goes up") << 20.0 << 1;
    QTest::newRow("below the axis") << 19.0 << 0;
    QTest::newRow("first point") << 19.7 << 0;
    QTest::newRow("above the axis") << 25000.0 << 240;
    QTest::newRow("last point") << 20000.0 << 240;
    QTest::newRow("on a point") << 1000.0 << 136;
    QTest::newRow("tie between 1000 and 1030") << 1015.0 << 137;
    QTest::newRow("nearer the lower") << 1014.0 << 136;
    QTest::newRow("nearer the higher") << 19900.0 << 240;
}

void TestValueCodes::nearestCurveIndex()
{
    QFETCH(double, hz);
    QFETCH(int, index);
    QCOMPARE(::nearestCurveIndex(hz), index);
}

void TestValueCodes::gainCodeToDb_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<double>("db");
    // Code 600 is 0 dB and one step is a tenth of a dB: (605 - 600) / 10 = 0.5.
    QTest::newRow("flat") << 600 << 0.0;
    QTest::newRow("band top") << 720 << 12.0;
    QTest::newRow("band bottom") << 480 << -12.0;
    QTest::newRow("output bottom") << 0 << -60.0;
    QTest::newRow("tenth") << 605 << 0.5;
}

void TestValueCodes::gainCodeToDb()
{
    QFETCH(int, code);
    QFETCH(double, db);
    QCOMPARE(::gainCodeToDb(code), db);
}

void TestValueCodes::levelAxis_data()
{
    QTest::addColumn<double>("db");
    QTest::addColumn<int>("height");
    QTest::addColumn<int>("y");
    QTest::addColumn<float>("yf");
    // The axis runs from +12 dB at y = 0 down to -12 dB at y = height, so y = (12 - db) * height /
    // 24. The float form keeps the fraction; the integer form adds 0.5 and cuts. At height 101, 0
    // dB is 50.5 and becomes 51.
    QTest::newRow("top") << 12.0 << 240 << 0 << 0.0f;
    QTest::newRow("bottom") << -12.0 << 240 << 240 << 240.0f;
    QTest::newRow("middle") << 0.0 << 240 << 120 << 120.0f;
    QTest::newRow("rounds to nearest") << 0.0 << 101 << 51 << 50.5f;
    // 11.9 * 100 / 24 is 49.583; with 0.5 added it is 50.083, cut to 50.
    QTest::newRow("rounds down") << 0.1 << 100 << 50 << float(100 / 24.0 * 11.9);
    // -29.5 is cut toward zero, not floored to -30.
    QTest::newRow("above the top") << 15.0 << 240 << -29 << -30.0f;
}

void TestValueCodes::levelAxis()
{
    QFETCH(double, db);
    QFETCH(int, height);
    QFETCH(int, y);
    QFETCH(float, yf);
    QCOMPARE(dbToY(db, height), y);
    QCOMPARE(dbToYF(db, height), yf);
}

void TestValueCodes::yToDb_data()
{
    QTest::addColumn<double>("y");
    QTest::addColumn<int>("height");
    QTest::addColumn<double>("db");
    // The result is the level at y moved half a dB away from zero, so that cutting off the
    // fraction leaves the nearest whole dB. y = 110 is 1 dB and gives 1.5. Exactly 0 dB counts as
    // negative and gives -0.5.
    QTest::newRow("top") << 0.0 << 240 << 12.5;
    QTest::newRow("bottom") << 240.0 << 240 << -12.5;
    QTest::newRow("middle") << 120.0 << 240 << -0.5;
    QTest::newRow("positive half") << 110.0 << 240 << 1.5;
    QTest::newRow("negative") << 130.0 << 240 << -1.5;
    // Without a height there is no scale to divide by, so the result is a plain 0 with no half
    // added.
    QTest::newRow("zero height") << 50.0 << 0 << 0.0;
}

void TestValueCodes::yToDb()
{
    QFETCH(double, y);
    QFETCH(int, height);
    QFETCH(double, db);
    QCOMPARE(::yToDb(y, height), db);
}

void TestValueCodes::frequencyAxis_data()
{
    QTest::addColumn<double>("hz");
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("x");
    // Three decades from 20 Hz to 20 kHz share the width, each width / 3 pixels wide in integer
    // division. A width of 902 gives 300 pixels a decade, so 2000 Hz lands on 600; real division
    // would give 601.
    QTest::newRow("20 Hz") << 20.0 << 900 << 0;
    QTest::newRow("one decade") << 200.0 << 900 << 300;
    QTest::newRow("20 kHz") << 20000.0 << 900 << 900;
    QTest::newRow("width not a multiple of 3") << 2000.0 << 902 << 600;
    QTest::newRow("truncated") << 1000.0 << 900 << 509;
    // log10(19.7 / 20) * 300 is about -1.97, cut toward zero to -1; rounding down would give -2.
    QTest::newRow("below 20 Hz") << 19.7 << 900 << -1;
}

void TestValueCodes::frequencyAxis()
{
    QFETCH(double, hz);
    QFETCH(int, width);
    QFETCH(int, x);
    QCOMPARE(frequencyToXInt(hz, width), x);
    const float xf = frequencyToX(hz, width);
    QCOMPARE(int(xf), x);
    // The brackets around width / 3 keep the division in integers; multiplying by the logarithm
    // first would turn it into a floating-point one and miss for widths such as 902.
    QVERIFY(std::fabs(xf - std::log10(hz / 20) * (width / 3)) < 1e-3);
}

void TestValueCodes::xToFrequency_data()
{
    QTest::addColumn<double>("x");
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("hz");
    // The inverse of the axis: 20 * 10^(x / (width / 3)), cut to whole hertz and held within 20 to
    // 20000. At x = 450 that is 1.5 decades, 632.46 Hz, so 632.
    QTest::newRow("left edge") << 0.0 << 900 << 20;
    QTest::newRow("one decade") << 300.0 << 900 << 200;
    QTest::newRow("truncated") << 450.0 << 900 << 632;
    QTest::newRow("right edge") << 900.0 << 900 << 20000;
    QTest::newRow("past the right edge") << 1000.0 << 900 << 20000;
    QTest::newRow("left of the plot") << -50.0 << 900 << 20;
    // 2 / 3 is 0 in integer division, so a decade has no pixels. Such a width gives 20 Hz, the
    // same as a width of 0.
    QTest::newRow("width 2") << 1.0 << 2 << 20;
    QTest::newRow("zero width") << 10.0 << 0 << 20;
}

void TestValueCodes::xToFrequency()
{
    QFETCH(double, x);
    QFETCH(int, width);
    QFETCH(int, hz);
    QCOMPARE(::xToFrequency(x, width), hz);
}

void TestValueCodes::unusableValues()
{
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    QVERIFY(isNanValue(nan));
    QVERIFY(!isNanValue(inf));
    QVERIFY(isInfinite(inf));
    QVERIFY(isInfinite(-inf));
    QVERIFY(!isInfinite(nan));
    // The largest finite double marks the border: it must not count as infinite.
    QVERIFY(!isInfinite(std::numeric_limits<double>::max()));
    // A band of 0 Hz read from the unit lies at minus infinity on the axis; the pixel stays defined.
    QCOMPARE(frequencyToXInt(0, 900), std::numeric_limits<int>::min());
    // log10(0) is minus infinity, which the float form hands on. C++ leaves converting it to int
    // undefined, so the integer form has to settle on a value of its own.
    QVERIFY(isInfinite(frequencyToX(0, 900)));
}

void TestValueCodes::delayInUnit_data()
{
    QTest::addColumn<int>("samples");
    QTest::addColumn<int>("unit");
    QTest::addColumn<int>("temperature");
    QTest::addColumn<double>("value");
    // 48 samples make a millisecond. Milliseconds keep three decimals, 1 / 48 = 0.0208 giving
    // 0.021, while distances are whole: 8 ms at 346 m/s is 276.8 cm, shown as 277.
    QTest::newRow("1 sample in ms") << 1 << delayUnitMs << 75 << 0.021;
    QTest::newRow("maximum in ms") << 384 << delayUnitMs << 75 << 8.0;
    QTest::newRow("maximum in cm") << 384 << delayUnitCm << 75 << 277.0;
    QTest::newRow("maximum in inches") << 384 << delayUnitInch << 75 << 109.0;
    QTest::newRow("1 ms in cm") << 48 << delayUnitCm << 75 << 35.0;
    QTest::newRow("zero") << 0 << delayUnitInch << 75 << 0.0;
    // 10.5002 inches: feet of 3.28 instead of 3.2808 would give 10.4976 and round down.
    QTest::newRow("37 samples in inches") << 37 << delayUnitInch << 75 << 11.0;
    // The speed of sound follows temperatureSetting: the same 8 ms covers 12 cm less at 50 than at
    // 75.
    QTest::newRow("cold air") << 384 << delayUnitCm << 50 << 265.0;
    QTest::newRow("unknown unit") << 384 << 7 << 75 << 0.0;
    QTest::newRow("no unit") << 384 << 0 << 75 << 0.0;
}

void TestValueCodes::delayInUnit()
{
    QFETCH(int, samples);
    QFETCH(int, unit);
    QFETCH(int, temperature);
    QFETCH(double, value);
    temperatureSetting = temperature;
    liveGroup.outputs[5].delay = samples;
    // Only output 5 is given a delay. Output 4 must therefore read 0, which shows that the index
    // is used, and 8 and -1 lie outside the outputs and give 0 as well.
    QCOMPARE(::delayInUnit(5, unit), value);
    QCOMPARE(::delayInUnit(4, unit), 0.0);
    QCOMPARE(::delayInUnit(8, unit), 0.0);
    QCOMPARE(::delayInUnit(-1, unit), 0.0);
}

void TestValueCodes::roundHalfUp_data()
{
    QTest::addColumn<double>("x");
    QTest::addColumn<int>("decimals");
    QTest::addColumn<double>("rounded");
    QTest::newRow("half") << 7.25 << 1 << 7.3;
    QTest::newRow("below half") << 7.24 << 1 << 7.2;
    // 1.005 has no exact binary form and is held as 1.00499..., so two decimals give 1.0 and not
    // 1.01.
    QTest::newRow("stored just below the half") << 1.005 << 2 << 1.0;
    QTest::newRow("only the first dropped digit counts") << 2.4999 << 0 << 2.0;
    QTest::newRow("whole") << 2.5 << 0 << 3.0;
    QTest::newRow("negative decimals act as 0") << 1.5 << -2 << 2.0;
    // The scaled value exceeds a 32-bit integer, so rounding by way of int would fail here.
    QTest::newRow("beyond 32 bits") << 3000000000.5 << 0 << 3000000001.0;
    QTest::newRow("negative") << -7.26 << 1 << -7.3;
    // A value of this size comes back unchanged.
    QTest::newRow("too large to round") << 1e300 << 2 << 1e300;
}

void TestValueCodes::roundHalfUp()
{
    QFETCH(double, x);
    QFETCH(int, decimals);
    QFETCH(double, rounded);
    QCOMPARE(::roundHalfUp(x, decimals), rounded);
}

void TestValueCodes::parseNumber_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("value");
    // Everything but digits, points and minus signs is dropped, and what remains must be one valid
    // number, otherwise the result is 0. That is why "1e3" reads as 13 and not 1000, and "1.2.3"
    // as 0.
    QTest::newRow("with unit") << "12.5dB" << 12.5;
    QTest::newRow("off") << QStringLiteral("关闭") << 0.0;
    QTest::newRow("two points") << "1.2.3" << 0.0;
    QTest::newRow("lone minus") << "-" << 0.0;
    QTest::newRow("negative") << "-3.5" << -3.5;
    QTest::newRow("empty") << "" << 0.0;
    QTest::newRow("suffix and blanks") << " 70 % " << 70.0;
    QTest::newRow("letters between digits dropped") << "1e3" << 13.0;
    // 400 nines exceed the range of a double; the result is 0 instead of infinity.
    QTest::newRow("too large") << QString(400, '9') << 0.0;
}

void TestValueCodes::parseNumber()
{
    QFETCH(QString, text);
    QFETCH(double, value);
    QCOMPARE(::parseNumber(text), value);
}

void TestValueCodes::joinHex_data()
{
    QTest::addColumn<int>("low");
    QTest::addColumn<int>("high");
    QTest::addColumn<int>("value");
    // The high byte counts 256: 0x01 * 256 + 0x05 = 261. Bits above the low eight of either
    // argument are ignored, so 0x105 and 0x201 give the same result.
    QTest::newRow("volume") << 0x05 << 0x01 << 261;
    QTest::newRow("largest") << 0xff << 0xff << 0xffff;
    QTest::newRow("only the bytes count") << 0x105 << 0x201 << 261;
}

void TestValueCodes::joinHex()
{
    QFETCH(int, low);
    QFETCH(int, high);
    QFETCH(int, value);
    QCOMPARE(::joinHex(low, high), value);
}

void TestValueCodes::frequencyTableIndex_data()
{
    QTest::addColumn<int>("hz");
    QTest::addColumn<int>("index");
    // The index is that of the first entry at or above hz, so 21 moves on to entry 1. Above 140
    // the result falls back to 0, which a caller can't tell from a match on the first entry.
    QTest::newRow("first") << 20 << 0;
    QTest::newRow("below the table") << 1 << 0;
    QTest::newRow("between entries") << 21 << 1;
    QTest::newRow("on an entry") << 100 << 13;
    QTest::newRow("last known entry") << 140 << 15;
    QTest::newRow("past the known entries") << 141 << 0;
}

void TestValueCodes::frequencyTableIndex()
{
    QFETCH(int, hz);
    QFETCH(int, index);
    QCOMPARE(::frequencyTableIndex(hz), index);
}

void TestValueCodes::clampBetweenNeighbours_data()
{
    QTest::addColumn<int>("output");
    QTest::addColumn<int>("band");
    QTest::addColumn<int>("hz");
    QTest::addColumn<int>("result");
    // The limits are the frequencies of the bands on either side, not the band's own. Band 1 lies
    // between 100 and 300, so 50 becomes 100 and 400 becomes 300. An output or band that doesn't
    // exist leaves hz as it was.
    QTest::newRow("inside") << 2 << 1 << 150 << 150;
    QTest::newRow("below the lower neighbour") << 2 << 1 << 50 << 100;
    QTest::newRow("above the upper neighbour") << 2 << 1 << 400 << 300;
    QTest::newRow("first band has no lower limit") << 2 << 0 << 10 << 10;
    QTest::newRow("first band limited above") << 2 << 0 << 500 << 200;
    QTest::newRow("last band has no upper limit") << 2 << 30 << 30000 << 30000;
    QTest::newRow("last band limited below") << 2 << 30 << 100 << 16000;
    QTest::newRow("no such output") << 8 << 1 << 50 << 50;
    QTest::newRow("no such band") << 2 << 31 << 50 << 50;
}

void TestValueCodes::clampBetweenNeighbours()
{
    QFETCH(int, output);
    QFETCH(int, band);
    QFETCH(int, hz);
    QFETCH(int, result);
    // The frequencies always go to output 2, whatever the row's output is, and just the bands that
    // the rows use or border on are set.
    EqBand *bands = liveGroup.outputs[2].bands;
    bands[0].frequency = 100;
    bands[1].frequency = 200;
    bands[2].frequency = 300;
    bands[29].frequency = 16000;
    bands[30].frequency = 20000;
    QCOMPARE(::clampBetweenNeighbours(output, band, hz), result);
}

// The class with Q_OBJECT is declared in a .cpp file, so its generated meta-object code has to be
// included after it, or the program doesn't link.
ZVD_TEST_MAIN(TestValueCodes)
#include "tst_valuecodes.moc"
