/*
 * Checks the equaliser's curve maths in two ways: against the digital sections it builds,
 * evaluated here with complex arithmetic, and against corner levels, slopes and table values typed
 * in by hand. Small helpers choose between the high-pass and low-pass calls and evaluate a whole
 * cascade at a given frequency, so one test body serves both kinds of filter. Where a test has a
 * partner ending in _data, Qt Test runs that first and then calls the test once per row, so column
 * names and types must agree with the QFETCH lines. The tests share no state and do not depend on
 * their order.
 */
#include "eqmath.h"
#include "testmain.h"

#include <QVector>

#include <algorithm>
#include <cmath>
#include <complex>

namespace
{

// Test rows carry this as a plain int, because a Qt Test column needs a type known to the
// meta-type system. The tests cast it back with Kind(kind).
enum Kind { HighPass, LowPass };

// Far into the stop band each pole halves or doubles the amplitude per octave, so n poles give n
// times this value: 4 poles fall by about 24.08 dB.
constexpr double dbPerPole = 6.0205999; // 20 * log10(2)

// 20 log10 |b(z) / a(z)| at z = e^{jw}, straight from the transfer function.
double complexDb(const FilterSection &s, double omega)
{
    // The coefficients multiply delayed samples, so the polynomials are in powers of 1 / z, hence
    // the negative angle.
    const std::complex<double> zInv = std::polar(1.0, -omega);
    const std::complex<double> b = s.b0 + s.b1 * zInv + s.b2 * zInv * zInv;
    // Keeping a0 in the denominator means the result is right whether or not a section has been
    // normalised to a0 = 1.
    const std::complex<double> a = s.a0 + s.a1 * zInv + s.a2 * zInv * zInv;
    return 20.0 * std::log10(std::abs(b / a));
}

// Fills the caller's array, which must have room for maxFilterSections entries, and returns how
// many sections are in use. The callers read only that many.
int sectionsOf(Kind kind, int frequency, int type, int slope, FilterSection sections[maxFilterSections])
{
    return kind == HighPass ? highPassSections(frequency, type, slope, sections)
                            : lowPassSections(frequency, type, slope, sections);
}

void responseOf(Kind kind, int frequency, int type, int slope, double db[curvePointCount])
{
    if (kind == HighPass)
        highPassResponse(frequency, type, slope, db);
    else
        lowPassResponse(frequency, type, slope, db);
}

// Evaluates the built sections at an exact frequency in Hz, which need not be one of the curve's
// axis points. The slope and corner tests rely on this, since their measuring frequencies can fall
// between points. A filter with no sections gives 0 dB.
double filterDbAt(Kind kind, int frequency, int type, int slope, double hz)
{
    FilterSection sections[maxFilterSections];
    const int count = sectionsOf(kind, frequency, type, slope, sections);
    double db = 0;
    // Sections run in series, so their magnitudes multiply and their decibels add. The angle per
    // sample is 2 pi hz / 96000, with 96000 as the sample rate.
    for (int i = 0; i < count; ++i)
        db += complexDb(sections[i], 2 * M_PI * hz / 96000);
    return db;
}

// Finds the highest point, so it locates a band's centre only when the band is a boost. If several
// points are equally high, the first one is returned.
int peakIndex(const double db[curvePointCount])
{
    return int(std::max_element(db, db + curvePointCount) - db);
}

// A section's shape in analogue-prototype form 1 / (1 + B s + C s^2) (for a high-pass s is replaced by 1 / s),
// which is what each table value stands for.
struct Prototype {
    // With c = 0 the section is first order and adds one pole; otherwise it adds two.
    double b, c;
};
using Prototypes = QVector<Prototype>;

// A second-order value ci = 1 / (2Q): 1 / (1 + 2 ci s + s^2).
Prototype second(double ci)
{
    // At the corner s = j the terms 1 and s^2 cancel, leaving 1 / (2 ci) = Q. So second(1) gives
    // 0.5, or -6.02 dB, and second(0.5) gives exactly 0 dB.
    return {2 * ci, 1};
}

// A first-order section with its K multiplied by m (or d0 = m): 1 / (1 + m s).
Prototype first(double m)
{
    // At the corner the magnitude is 1 / sqrt(1 + m^2), so first(1) gives -3.01 dB.
    return {m, 0};
}

} // namespace

// Lets a whole list of prototypes be one column of a test row. The macro specialises a Qt
// template, so it has to stand outside the anonymous namespace and before the first use of the
// type in addColumn or QFETCH.
Q_DECLARE_METATYPE(Prototypes)

class TestEqMath : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test finds these slots by name through the meta-object. Renaming a test without its _data
    // partner would leave its QFETCH lines with no rows to read.
    void crossoverMatchesTransferFunction_data();
    void crossoverMatchesTransferFunction();
    void bandMatchesTransferFunction_data();
    void bandMatchesTransferFunction();
    void peakingBandReachesItsGain_data();
    void peakingBandReachesItsGain();
    void peakingBandEdgesAtHalfGain();
    void bandPeakSnapsToAxis_data();
    void bandPeakSnapsToAxis();
    void flatBandIsExactlyZero();
    void cornerLevel_data();
    void cornerLevel();
    void slopePerPole_data();
    void slopePerPole();
    void levelAtEachRowsCorner_data();
    void levelAtEachRowsCorner();
    void offFiltersAddExactlyZero_data();
    void offFiltersAddExactlyZero();
    void outOfRangeBytesStayFinite_data();
    void outOfRangeBytesStayFinite();
};

void TestEqMath::crossoverMatchesTransferFunction_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("frequency");
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("slope");
    // Two kinds, three types, eight slopes and three frequencies make 144 rows. The frequencies
    // lie low, in the middle and high on the axis, but avoid 20 Hz for a high-pass and 20000 Hz
    // for a low-pass, where the filter is off and has nothing to compare.
    for (int kind : {HighPass, LowPass}) {
        for (int type = 0; type <= 2; ++type) {
            for (int slope = 0; slope <= 7; ++slope) {
                for (int frequency : {45, 2500, 19000}) {
                    QTest::addRow("%s type %d slope %d at %d Hz", kind == HighPass ? "high-pass" : "low-pass", type,
                                  slope, frequency)
                        << kind << frequency << type << slope;
                }
            }
        }
    }
}

void TestEqMath::crossoverMatchesTransferFunction()
{
    QFETCH(int, kind);
    QFETCH(int, frequency);
    QFETCH(int, type);
    QFETCH(int, slope);
    FilterSection sections[maxFilterSections];
    const int count = sectionsOf(Kind(kind), frequency, type, slope, sections);
    // Without this check a filter wrongly treated as off would pass, because an empty sum of 0 dB
    // would match a flat curve.
    QVERIFY(count > 0);
    double db[curvePointCount];
    responseOf(Kind(kind), frequency, type, slope, db);
    for (int j = 0; j < curvePointCount; ++j) {
        double expected = 0;
        for (int i = 0; i < count; ++i)
            expected += complexDb(sections[i], curveOmega(j));
        // The tolerance is absolute up to 1 dB and relative beyond it. Steep filters reach
        // hundreds of dB of attenuation, where rounding errors in dB are larger: at -300 dB the
        // allowed difference is 3e-4 dB.
        QVERIFY2(std::abs(db[j] - expected) < 1e-6 * std::max(1.0, std::abs(expected)),
                 qPrintable(QStringLiteral("point %1: %2 against %3").arg(j).arg(db[j]).arg(expected)));
    }
}

void TestEqMath::bandMatchesTransferFunction_data()
{
    QTest::addColumn<int>("frequency");
    QTest::addColumn<int>("gainCode");
    QTest::addColumn<int>("bandwidthCode");
    // Gain codes count tenths of a dB from 600, so 720 is +12 dB, 480 is -12 dB and 597 is -0.3
    // dB. Bandwidth code 95 is one octave and 295 is three.
    QTest::newRow("narrow boost low") << 25 << 720 << 0;
    QTest::newRow("octave cut") << 1000 << 480 << 95;
    QTest::newRow("wide boost high") << 16000 << 650 << 295;
    QTest::newRow("small cut top") << 20000 << 597 << 133;
}

void TestEqMath::bandMatchesTransferFunction()
{
    QFETCH(int, frequency);
    QFETCH(int, gainCode);
    QFETCH(int, bandwidthCode);
    // bandResponse moves the centre to the nearest axis point before drawing, so the reference
    // section must be built at that same point. Using the raw frequency would compare two
    // different bands whenever it falls between points.
    const FilterSection section =
        peakingSection(curveFrequencies[nearestCurveIndex(frequency)], gainCode, bandwidthCode);
    double db[curvePointCount];
    bandResponse(frequency, gainCode, bandwidthCode, db);
    for (int j = 0; j < curvePointCount; ++j)
        QVERIFY2(std::abs(db[j] - complexDb(section, curveOmega(j))) < 1e-6, qPrintable(QString::number(j)));
}

void TestEqMath::peakingBandReachesItsGain_data()
{
    QTest::addColumn<int>("frequency");
    QTest::addColumn<int>("gainCode");
    QTest::addColumn<int>("bandwidthCode");
    QTest::newRow("+12 dB narrow at 31.3 Hz") << 31 << 720 << 0;
    QTest::newRow("-12 dB one octave at 1 kHz") << 1000 << 480 << 95;
    QTest::newRow("+3.5 dB wide at 5 kHz") << 5000 << 635 << 250;
    QTest::newRow("-0.1 dB widest at 16 kHz") << 16000 << 599 << 295;
    QTest::newRow("+6 dB at 20 kHz") << 20000 << 660 << 133;
}

void TestEqMath::peakingBandReachesItsGain()
{
    QFETCH(int, frequency);
    QFETCH(int, gainCode);
    QFETCH(int, bandwidthCode);
    double db[curvePointCount];
    bandResponse(frequency, gainCode, bandwidthCode, db);
    // Undoes the gain code: 635 becomes (635 - 600) / 10 = 3.5 dB.
    const double gain = (gainCode - 600) / 10.0;
    // The band's centre sits exactly on an axis point, so the drawn curve must touch the full gain
    // there even for the narrowest band, and the tolerance can be tight.
    QVERIFY2(std::abs(db[nearestCurveIndex(frequency)] - gain) < 1e-5,
             qPrintable(QString::number(db[nearestCurveIndex(frequency)], 'g', 12)));
}

// The bandwidth in octaves spans the two points at half the gain in dB.
void TestEqMath::peakingBandEdgesAtHalfGain()
{
    // Code 720 gives +12 dB, so the edges should read 6 dB. They lie at 1000 / sqrt(2) = 707.1 Hz
    // and 1000 * sqrt(2) = 1414.2 Hz, a ratio of 2, which is one octave.
    const FilterSection oneOctave = peakingSection(1000, 720, 95);
    const double lower = 2 * M_PI * 1000 / std::sqrt(2.0) / 96000;
    const double upper = 2 * M_PI * 1000 * std::sqrt(2.0) / 96000;
    QVERIFY(std::abs(complexDb(oneOctave, lower) - 6) < 0.01);
    QVERIFY(std::abs(complexDb(oneOctave, upper) - 6) < 0.01);

    // The same check for a cut of 12 dB, so each edge is at -6 dB and 6 is added instead of
    // subtracted. Half of three octaves each way is a factor of 2^1.5, giving edges near 353.6 and
    // 2828.4 Hz.
    const FilterSection threeOctaves = peakingSection(1000, 480, 295);
    QVERIFY(std::abs(complexDb(threeOctaves, 2 * M_PI * 1000 / std::pow(2.0, 1.5) / 96000) + 6) < 0.02);
    QVERIFY(std::abs(complexDb(threeOctaves, 2 * M_PI * 1000 * std::pow(2.0, 1.5) / 96000) + 6) < 0.02);
}

void TestEqMath::bandPeakSnapsToAxis_data()
{
    QTest::addColumn<int>("frequency");
    QTest::addColumn<double>("peakHz");
    // The neighbouring points are 1000 and 1030 Hz. A request for 1010 is 10 away from the lower
    // and 20 from the upper; 1015 is 15 from both, and the tie goes up.
    QTest::newRow("1010 Hz peaks at 1000") << 1010 << 1000.0;
    QTest::newRow("1015 Hz, half way, peaks at the higher point") << 1015 << 1030.0;
    // Requests outside the axis take its end point, so 5 Hz is drawn at 19.7 Hz and 30000 Hz at
    // 20000 Hz.
    QTest::newRow("below the axis") << 5 << 19.7;
    QTest::newRow("above the axis") << 30000 << 20000.0;
}

void TestEqMath::bandPeakSnapsToAxis()
{
    QFETCH(int, frequency);
    QFETCH(double, peakHz);
    double db[curvePointCount];
    // Code 700 is +10 dB. It has to be a boost, because peakIndex looks for the maximum.
    bandResponse(frequency, 700, 20, db);
    QCOMPARE(curveFrequencies[peakIndex(db)], peakHz);
    QVERIFY(std::abs(db[peakIndex(db)] - 10) < 1e-5);
}

void TestEqMath::flatBandIsExactlyZero()
{
    for (int bandwidthCode : {0, 133, 295, 400}) {
        double db[curvePointCount];
        bandResponse(1000, 600, bandwidthCode, db);
        // QCOMPARE allows doubles a relative difference only, so against 0.0 nothing but zero
        // itself passes. A tiny rounding residue from a 0 dB band would fail.
        for (int j = 0; j < curvePointCount; ++j)
            QCOMPARE(db[j], 0.0);
    }
    // A bandwidth code past the table draws as the widest one.
    double widest[curvePointCount];
    double beyond[curvePointCount];
    // The gain must not be 600 here: a flat band looks the same at every bandwidth and would hide
    // a wrong lookup.
    bandResponse(1000, 700, 295, widest);
    bandResponse(1000, 700, 65535, beyond);
    for (int j = 0; j < curvePointCount; ++j)
        QCOMPARE(beyond[j], widest[j]);
}

void TestEqMath::cornerLevel_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("slope");
    QTest::addColumn<double>("expectedDb");
    // The 12 dB row is one section with ci = 1, which halves the amplitude at the corner: 20
    // log10(0.5) = -6.0206. The first-order rows give 1 / sqrt(2), or -3.0103. The casts to int
    // are needed because a row value must have exactly its column's type.
    QTest::newRow("high-pass LR 12 dB/oct") << int(HighPass) << filterLinkwitzRiley << 1 << -6.0206;
    QTest::newRow("low-pass LR 12 dB/oct") << int(LowPass) << filterLinkwitzRiley << 1 << -6.0206;
    QTest::newRow("high-pass first order") << int(HighPass) << filterLinkwitzRiley << 0 << -3.0103;
    QTest::newRow("low-pass first order") << int(LowPass) << filterLinkwitzRiley << 0 << -3.0103;
    // The high-pass Butterworth first-order row does not share this level. Its multiplier is
    // 0.70422535, which puts it at about -1.75 dB, and levelAtEachRowsCorner covers it.
    QTest::newRow("low-pass Butterworth first order") << int(LowPass) << filterButterworth << 0 << -3.0103;
}

void TestEqMath::cornerLevel()
{
    QFETCH(int, kind);
    QFETCH(int, type);
    QFETCH(int, slope);
    QFETCH(double, expectedDb);
    // 1000 Hz is an axis point, so the drawn curve passes through the corner itself.
    double db[curvePointCount];
    responseOf(Kind(kind), 1000, type, slope, db);
    const int corner = nearestCurveIndex(1000);
    // Guards the test's own premise: if the axis changed and 1000 Hz were no longer a point, the
    // level below would be read beside the corner.
    QCOMPARE(curveFrequencies[corner], 1000.0);
    QVERIFY2(std::abs(db[corner] - expectedDb) < 0.005, qPrintable(QString::number(db[corner])));
}

void TestEqMath::slopePerPole_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("slope");
    QTest::addColumn<int>("poles");
    for (int kind : {HighPass, LowPass}) {
        const char *name = kind == HighPass ? "high-pass" : "low-pass";
        // For these two types slope code n means n + 1 poles, from 1 pole at code 0 to 8 at code
        // 7. The Bessel rows keep to that only up to code 3.
        for (int type : {filterLinkwitzRiley, filterButterworth}) {
            for (int slope = 0; slope <= 7; ++slope)
                QTest::addRow("%s type %d slope %d", name, type, slope) << kind << type << slope << slope + 1;
        }
        for (int slope = 0; slope <= 3; ++slope)
            QTest::addRow("%s Bessel slope %d", name, slope) << kind << int(filterBessel) << slope << slope + 1;
    }
    // The steep Bessel rows do not follow the slope codes, and differ between the two filters.
    QTest::newRow("high-pass Bessel 30 dB/oct") << int(HighPass) << int(filterBessel) << 4 << 7;
    QTest::newRow("high-pass Bessel 36 dB/oct") << int(HighPass) << int(filterBessel) << 5 << 8;
    QTest::newRow("high-pass Bessel 42 dB/oct") << int(HighPass) << int(filterBessel) << 6 << 5;
    QTest::newRow("high-pass Bessel 48 dB/oct") << int(HighPass) << int(filterBessel) << 7 << 6;
    // These counts agree with the section lists in levelAtEachRowsCorner_data: this row has four
    // second-order sections, so 8 poles, while the high-pass row of the same name has one
    // first-order and three second-order sections, so 7.
    QTest::newRow("low-pass Bessel 30 dB/oct") << int(LowPass) << int(filterBessel) << 4 << 8;
    QTest::newRow("low-pass Bessel 36 dB/oct") << int(LowPass) << int(filterBessel) << 5 << 7;
    QTest::newRow("low-pass Bessel 42 dB/oct") << int(LowPass) << int(filterBessel) << 6 << 5;
    QTest::newRow("low-pass Bessel 48 dB/oct") << int(LowPass) << int(filterBessel) << 7 << 6;
}

void TestEqMath::slopePerPole()
{
    QFETCH(int, kind);
    QFETCH(int, type);
    QFETCH(int, slope);
    QFETCH(int, poles);
    // One octave in the stop band, far from the corner and far below half the sample rate.
    double dropPerOctave;
    // The corner is put at the far end of the range to leave a long stop band. A high-pass at
    // 20000 Hz is measured from 20 to 40 Hz, and a low-pass at 20 Hz from 800 to 1600 Hz. Each
    // difference is taken as the level nearer the corner minus the level further away, so it is
    // positive.
    if (kind == HighPass)
        dropPerOctave = filterDbAt(HighPass, 20000, type, slope, 40) - filterDbAt(HighPass, 20000, type, slope, 20);
    else
        dropPerOctave = filterDbAt(LowPass, 20, type, slope, 800) - filterDbAt(LowPass, 20, type, slope, 1600);
    // One pole too many or too few would move the result by about 6 dB, far outside the tolerance.
    QVERIFY2(std::abs(dropPerOctave - poles * dbPerPole) < 0.1, qPrintable(QString::number(dropPerOctave)));
}

void TestEqMath::levelAtEachRowsCorner_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("slope");
    // The sections' own corner lies at the filter frequency divided by this. With 1.2683112435 and
    // a filter at 4000 Hz it is about 3153.8 Hz; with 1.0 the two coincide.
    QTest::addColumn<double>("divisor");
    QTest::addColumn<Prototypes>("sections");
    // Copies as int, so the rows below can be streamed into int columns without a cast on each.
    const int hp = HighPass;
    const int lp = LowPass;
    const int lr = filterLinkwitzRiley;
    const int bw = filterButterworth;
    const int bs = filterBessel;
    // The crossover rows as the filter sheets give them, typed here on their own.
    QTest::newRow("HP LR 6") << hp << lr << 0 << 1.0 << Prototypes{first(1)};
    QTest::newRow("HP LR 12") << hp << lr << 1 << 1.0 << Prototypes{second(1)};
    QTest::newRow("HP LR 18") << hp << lr << 2 << 1.0 << Prototypes{first(1), second(0.70422535211)};
    // A ci of 0.70422535211 is 1 / (2 * 0.71), so Q is 0.71 and each section stands at -2.97 dB at
    // the corner. The repeated section is part of the filter: together they give -5.95 dB.
    QTest::newRow("HP LR 24") << hp << lr << 3 << 1.0 << Prototypes{second(0.70422535211), second(0.70422535211)};
    QTest::newRow("HP LR 30") << hp << lr << 4 << 1.0 << Prototypes{first(1), second(0.62), second(0.62)};
    QTest::newRow("HP LR 36") << hp << lr << 5 << 1.0 << Prototypes{second(1), second(0.5), second(0.5)};
    QTest::newRow("HP LR 42") << hp << lr << 6 << 1.0
                              << Prototypes{first(1), second(0.453134315), second(0.92592592593), second(0.453134315)};
    QTest::newRow("HP LR 48") << hp << lr << 7 << 1.0
                              << Prototypes{second(0.92592592593), second(0.373134315), second(0.92592592593),
                                            second(0.373134315)};
    QTest::newRow("HP BW 6") << hp << bw << 0 << 1.0 << Prototypes{first(0.70422535)};
    QTest::newRow("HP BW 12") << hp << bw << 1 << 1.0 << Prototypes{second(0.70422535)};
    QTest::newRow("HP BW 18") << hp << bw << 2 << 1.0 << Prototypes{first(1), second(0.5)};
    QTest::newRow("HP BW 24") << hp << bw << 3 << 1.0 << Prototypes{second(0.92592593), second(0.38167939)};
    QTest::newRow("HP BW 30") << hp << bw << 4 << 1.0
                              << Prototypes{first(1), second(0.8064616129), second(0.3086417953)};
    QTest::newRow("HP BW 36") << hp << bw << 5 << 1.0
                              << Prototypes{second(0.96153846), second(0.70422535211), second(0.2590673575)};
    QTest::newRow("HP BW 42") << hp << bw << 6 << 1.0
                              << Prototypes{first(1), second(0.90909090909), second(0.625), second(0.2222222222)};
    QTest::newRow("HP BW 48") << hp << bw << 7 << 1.0
                              << Prototypes{second(0.98039126), second(0.83333333), second(0.55555556),
                                            second(0.1953125)};
    QTest::newRow("HP BS 6") << hp << bs << 0 << 1.2683112435 << Prototypes{first(0.70422535)};
    QTest::newRow("HP BS 12") << hp << bs << 1 << 1.2683112435 << Prototypes{second(0.70422535)};
    QTest::newRow("HP BS 18") << hp << bs << 2 << 1.2854981442 << Prototypes{first(0.756), second(0.72463768)};
    QTest::newRow("HP BS 24") << hp << bs << 3 << 1.5006420029 << Prototypes{second(0.96153846), second(0.61728395)};
    QTest::newRow("HP BS 30") << hp << bs << 4 << 1.5554981442
                              << Prototypes{first(0.5937), second(0.943396226415), second(0.757575757576),
                                            second(0.4424778761)};
    QTest::newRow("HP BS 36") << hp << bs << 5 << 1.679120141
                              << Prototypes{second(0.98039216), second(0.89285714), second(0.70422535),
                                            second(0.40650406)};
    QTest::newRow("HP BS 42") << hp << bs << 6 << 1.3854981442
                              << Prototypes{first(0.6656), second(0.8928571428), second(0.54347826)};
    QTest::newRow("HP BS 48") << hp << bs << 7 << 1.5554981442
                              << Prototypes{second(0.980392156), second(0.819672131), second(0.490196)};

    QTest::newRow("LP LR 6") << lp << lr << 0 << 1.0 << Prototypes{first(1)};
    QTest::newRow("LP LR 12") << lp << lr << 1 << 1.0 << Prototypes{second(1)};
    QTest::newRow("LP LR 18") << lp << lr << 2 << 1.0 << Prototypes{first(1), second(0.70422535211)};
    QTest::newRow("LP LR 24") << lp << lr << 3 << 1.0 << Prototypes{second(0.70422535211), second(0.70422535211)};
    QTest::newRow("LP LR 30") << lp << lr << 4 << 1.0 << Prototypes{first(1), second(0.62), second(0.62)};
    QTest::newRow("LP LR 36") << lp << lr << 5 << 1.0 << Prototypes{second(1), second(0.5), second(0.5)};
    QTest::newRow("LP LR 42") << lp << lr << 6 << 1.0
                              << Prototypes{first(1), second(0.453134315), second(0.92592592593), second(0.453134315)};
    QTest::newRow("LP LR 48") << lp << lr << 7 << 1.0
                              << Prototypes{second(0.92592592593), second(0.373134315), second(0.92592592593),
                                            second(0.373134315)};
    // Here the first-order multiplier is 1, not the 0.70422535 of the matching high-pass row, so
    // the low-pass rows cannot simply be copied from the high-pass ones.
    QTest::newRow("LP BW 6") << lp << bw << 0 << 1.0 << Prototypes{first(1)};
    QTest::newRow("LP BW 12") << lp << bw << 1 << 1.0 << Prototypes{second(0.70422535)};
    QTest::newRow("LP BW 18") << lp << bw << 2 << 1.0 << Prototypes{first(1), second(0.5)};
    QTest::newRow("LP BW 24") << lp << bw << 3 << 1.0 << Prototypes{second(0.92592593), second(0.38167939)};
    QTest::newRow("LP BW 30") << lp << bw << 4 << 1.0
                              << Prototypes{first(1), second(0.8064616129), second(0.3086417953)};
    QTest::newRow("LP BW 36") << lp << bw << 5 << 1.0
                              << Prototypes{second(0.96153846), second(0.70422535211), second(0.2590673575)};
    QTest::newRow("LP BW 42") << lp << bw << 6 << 1.0
                              << Prototypes{first(1), second(0.90909090909), second(0.625), second(0.2222222222)};
    QTest::newRow("LP BW 48") << lp << bw << 7 << 1.0
                              << Prototypes{second(0.98039216), second(0.83333333), second(0.55555556),
                                            second(0.1953125)};
    QTest::newRow("LP BS 6") << lp << bs << 0 << 1.0 << Prototypes{first(1)};
    // Written as raw b and c, because second() fixes c at 1. At the corner this gives -10 log10((1
    // - 1/3)^2 + 1) = -1.60 dB, expected at 4000 / 1.3616541287, about 2937.6 Hz.
    QTest::newRow("LP BS 12") << lp << bs << 1 << 1.3616541287 << Prototypes{{1, 0.3333333333}};
    // The second entry has c = 0, so it is a first-order section and the row has three poles in
    // all.
    QTest::newRow("LP BS 18") << lp << bs << 2 << 1.75567236868
                              << Prototypes{{0.5693712514, 0.154812441}, {0.430628846, 0}};
    QTest::newRow("LP BS 24") << lp << bs << 3 << 2.1139176749
                              << Prototypes{{0.369, 0.087858766}, {0.6278294896, 0.109408}};
    QTest::newRow("LP BS 30") << lp << bs << 4 << 3.17961723751
                              << Prototypes{{0.117235677, 0.02064747},
                                            {0.226516664, 0.0259273886},
                                            {0.3067559, 0.0294683265},
                                            {0.3494916166, 0.031272257}};
    QTest::newRow("LP BS 36") << lp << bs << 5 << 1.0
                              << Prototypes{{0.5937, 0}, {1.0944, 0.3395}, {0.8304, 0.3011}, {0.4332, 0.2381}};
    QTest::newRow("LP BS 42") << lp << bs << 6 << 1.0 << Prototypes{{0.6656, 0}, {1.1402, 0.4128}, {0.6216, 0.3245}};
    QTest::newRow("LP BS 48") << lp << bs << 7 << 1.0
                              << Prototypes{{1.2217, 0.3887}, {0.9686, 0.3505}, {0.5131, 0.2756}};
}

// Every digital section is pre-warped at the corner, so there it takes its prototype's value at s = j:
// 1 / |1 - C + jB|. This checks each table value and divisor, which the pole counts alone would not.
void TestEqMath::levelAtEachRowsCorner()
{
    QFETCH(int, kind);
    QFETCH(int, type);
    QFETCH(int, slope);
    QFETCH(double, divisor);
    QFETCH(Prototypes, sections);
    const int frequency = 4000;
    double expected = 0;
    // The sum is the squared length of 1 - C + jB, so 10 times the logarithm is used, not 20. One
    // formula serves both kinds of filter: replacing s by 1 / s at s = j gives -j, which leaves
    // the magnitude unchanged.
    for (const Prototype &p : sections)
        expected -= 10 * std::log10((1 - p.c) * (1 - p.c) + p.b * p.b);
    FilterSection built[maxFilterSections];
    // Compares the number of sections, not poles, so a first-order entry counts as one. It catches
    // a missing or extra section even if the level at the corner happened to agree.
    QCOMPARE(sectionsOf(Kind(kind), frequency, type, slope, built), sections.size());
    // Measures at the sections' own corner, not at the filter frequency, since only there does the
    // simple formula for the expected level hold.
    const double actual = filterDbAt(Kind(kind), frequency, type, slope, frequency / divisor);
    // Tight enough to notice small slips in one table value: 0.621 in place of 0.62 would already
    // shift the level by about 0.014 dB.
    QVERIFY2(std::abs(actual - expected) < 1e-4, qPrintable(QStringLiteral("%1 against %2").arg(actual).arg(expected)));
}

void TestEqMath::offFiltersAddExactlyZero_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("frequency");
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("slope");
    // A filter is off in three ways: its frequency is at the end of the axis where it would cut
    // nothing, its slope code is slopeOff or higher, or its type is not one of 0 to 2.
    QTest::newRow("high-pass at 20 Hz") << int(HighPass) << 20 << filterButterworth << 3;
    QTest::newRow("high-pass slope off") << int(HighPass) << 1000 << filterLinkwitzRiley << slopeOff;
    QTest::newRow("high-pass slope past off") << int(HighPass) << 1000 << filterLinkwitzRiley << 200;
    QTest::newRow("high-pass unknown type") << int(HighPass) << 1000 << 3 << 1;
    QTest::newRow("low-pass at 20 kHz") << int(LowPass) << 20000 << filterBessel << 4;
    QTest::newRow("low-pass slope off") << int(LowPass) << 1000 << filterBessel << slopeOff;
    QTest::newRow("low-pass slope past off") << int(LowPass) << 1000 << filterButterworth << 9;
    QTest::newRow("low-pass unknown type") << int(LowPass) << 1000 << 255 << 2;
}

void TestEqMath::offFiltersAddExactlyZero()
{
    QFETCH(int, kind);
    QFETCH(int, frequency);
    QFETCH(int, type);
    QFETCH(int, slope);
    double db[curvePointCount];
    // Fills the curve with a value that no off filter should leave behind, so a response function
    // that returned early without writing its output would be caught.
    std::fill(db, db + curvePointCount, 99.0);
    responseOf(Kind(kind), frequency, type, slope, db);
    for (int j = 0; j < curvePointCount; ++j)
        QCOMPARE(db[j], 0.0);
}

void TestEqMath::outOfRangeBytesStayFinite_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("frequency");
    QTest::addColumn<int>("sameAs");
    // Each frequency is paired with another beyond the same end of the axis, so both must be drawn
    // from the same end point. 65535 Hz is above half the sample rate of 96000, where no digital
    // filter can have its corner.
    QTest::newRow("high-pass at 0 Hz") << int(HighPass) << 0 << 5;
    QTest::newRow("low-pass at 65535 Hz") << int(LowPass) << 65535 << 30000;
}

// A frequency off the axis draws as the nearest axis end, never as a filter beyond the sample rate.
void TestEqMath::outOfRangeBytesStayFinite()
{
    QFETCH(int, kind);
    QFETCH(int, frequency);
    QFETCH(int, sameAs);
    for (int type = 0; type <= 2; ++type) {
        for (int slope = 0; slope <= 7; ++slope) {
            double db[curvePointCount];
            double other[curvePointCount];
            responseOf(Kind(kind), frequency, type, slope, db);
            responseOf(Kind(kind), sameAs, type, slope, other);
            for (int j = 0; j < curvePointCount; ++j) {
                // Checked before the comparison, because two curves that are both infinite or not
                // a number could otherwise count as equal.
                QVERIFY(std::isfinite(db[j]));
                QCOMPARE(db[j], other[j]);
            }
        }
    }
}

// The .moc include after this line is needed because the Q_OBJECT class is defined in a .cpp file;
// without it the class's meta-object code would be missing at link time.
ZVD_TEST_MAIN(TestEqMath)
#include "tst_eqmath.moc"
