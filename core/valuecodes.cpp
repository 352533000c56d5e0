/*
 * Converts device codes into dB, Q, frequency and delay values, and maps those onto the EQ plot
 * and back. The plot spans +12 dB at the top to -12 dB at the bottom, and three decades from 20 Hz
 * across its width. Most functions depend on their arguments and the constant tables alone; the
 * neighbour clamp and the delay and sound-speed functions also read the live device state, which
 * nothing here modifies.
 */
#include "valuecodes.h"

#include "deviceimage.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <limits>

// Must stay in descending order: qToBandwidthCode takes the first entry that is not above the
// wanted Q.
const double bandwidthQTable[bandwidthCodeCount] = {
    28.852, 24.043, 20.608, 18.031, 16.027, 14.424, 13.112, 12.019, 11.094, 10.301, 9.614, 9.012, 8.482, 8.010, 7.588,
    7.208,  6.864,  6.551,  6.266,  6.004,  5.764,  5.541,  5.336,  5.144,  4.966,  4.800, 4.645, 4.499, 4.362, 4.233,
    4.112,  3.997,  3.889,  3.786,  3.688,  3.595,  3.507,  3.423,  3.343,  3.266,  3.193, 3.123, 3.056, 2.992, 2.930,
    2.871,  2.814,  2.759,  2.707,  2.656,  2.607,  2.560,  2.515,  2.471,  2.428,  2.387, 2.348, 2.309, 2.272, 2.236,
    2.201,  2.167,  2.134,  2.102,  2.071,  2.041,  2.012,  1.983,  1.955,  1.928,  1.902, 1.877, 1.852, 1.827, 1.804,
    1.780,  1.758,  1.736,  1.714,  1.693,  1.673,  1.653,  1.633,  1.614,  1.596,  1.577, 1.559, 1.542, 1.525, 1.508,
    1.492,  1.475,  1.460,  1.444,  1.429,  1.414,  1.400,  1.385,  1.371,  1.358,  1.344, 1.331, 1.318, 1.305, 1.293,
    1.280,  1.268,  1.256,  1.245,  1.233,  1.222,  1.211,  1.200,  1.189,  1.179,  1.168, 1.158, 1.148, 1.138, 1.128,
    1.119,  1.109,  1.100,  1.091,  1.082,  1.073,  1.064,  1.056,  1.047,  1.039,  1.031, 1.023, 1.015, 1.007, 0.999,
    0.991,  0.984,  0.976,  0.969,  0.961,  0.954,  0.947,  0.940,  0.933,  0.927,  0.920, 0.913, 0.907, 0.900, 0.894,
    0.887,  0.881,  0.875,  0.869,  0.863,  0.857,  0.851,  0.845,  0.840,  0.834,  0.828, 0.823, 0.817, 0.812, 0.807,
    0.801,  0.796,  0.791,  0.786,  0.781,  0.776,  0.771,  0.766,  0.761,  0.757,  0.752, 0.747, 0.742, 0.738, 0.733,
    0.729,  0.724,  0.720,  0.716,  0.711,  0.707,  0.703,  0.699,  0.695,  0.690,  0.686, 0.682, 0.678, 0.674, 0.671,
    0.667,  0.663,  0.659,  0.655,  0.652,  0.648,  0.644,  0.641,  0.637,  0.633,  0.630, 0.626, 0.623, 0.620, 0.616,
    0.613,  0.609,  0.606,  0.603,  0.600,  0.596,  0.593,  0.590,  0.587,  0.584,  0.581, 0.577, 0.574, 0.571, 0.568,
    0.565,  0.563,  0.560,  0.557,  0.554,  0.551,  0.548,  0.545,  0.543,  0.540,  0.537, 0.534, 0.532, 0.529, 0.526,
    0.524,  0.521,  0.518,  0.516,  0.513,  0.511,  0.508,  0.506,  0.503,  0.501,  0.498, 0.496, 0.493, 0.491, 0.489,
    0.486,  0.484,  0.482,  0.479,  0.477,  0.475,  0.473,  0.470,  0.468,  0.466,  0.464, 0.461, 0.459, 0.457, 0.455,
    0.453,  0.451,  0.449,  0.447,  0.445,  0.442,  0.440,  0.438,  0.436,  0.434,  0.432, 0.430, 0.428, 0.427, 0.425,
    0.423,  0.421,  0.419,  0.417,  0.415,  0.413,  0.411,  0.410,  0.408,  0.406,  0.404};

// Must stay in ascending order: nearestCurveIndex stops at the first entry at or above the
// frequency and compares it with the one before.
const double curveFrequencies[curvePointCount] = {
    19.7,  20.3,  20.9,  21.5,  22.1,  22.7,  23.4,  24.1,  24.8,  25.5,  26.3,  27.0,  27.8,  28.7,  29.5,  30.4,
    31.3,  32.2,  33.1,  34.1,  35.1,  36.1,  37.2,  38.3,  39.4,  40.5,  41.7,  42.9,  44.2,  45.5,  46.8,  48.2,
    49.6,  51.1,  52.6,  54.1,  55.7,  57.3,  59.0,  60.7,  62.5,  64.3,  66.2,  68.2,  70.2,  72.2,  74.3,  76.5,
    78.7,  81.1,  83.4,  85.9,  88.4,  91.0,  93.6,  96.4,  99.2,  102,   105,   108,   111,   115,   118,   121,
    125,   129,   132,   136,   140,   144,   149,   153,   158,   162,   167,   172,   179,   182,   187,   193,
    198,   204,   210,   216,   223,   229,   236,   243,   250,   257,   265,   273,   281,   289,   297,   306,
    315,   324,   334,   344,   354,   364,   375,   386,   397,   409,   420,   433,   445,   459,   472,   486,
    500,   515,   530,   545,   561,   578,   595,   612,   630,   648,   667,   687,   707,   728,   749,   771,
    794,   817,   841,   866,   891,   917,   944,   972,   1000,  1030,  1060,  1090,  1123,  1155,  1190,  1224,
    1260,  1297,  1335,  1374,  1414,  1456,  1498,  1542,  1587,  1634,  1682,  1731,  1782,  1834,  1888,  1943,
    2000,  2059,  2119,  2181,  2245,  2311,  2378,  2448,  2520,  2594,  2670,  2748,  2828,  2911,  2997,  3084,
    3175,  3268,  3364,  3462,  3564,  3668,  3776,  3886,  4000,  4117,  4238,  4362,  4490,  4621,  4757,  4896,
    5000,  5187,  5339,  5496,  5657,  5823,  5993,  6169,  6350,  6536,  6727,  6924,  7127,  7336,  7551,  7772,
    8000,  8234,  8476,  8724,  8980,  9243,  9514,  9792,  10079, 10374, 10679, 10992, 11314, 11645, 11987, 12338,
    12699, 13071, 13454, 13849, 14254, 14672, 15102, 15545, 16000, 16469, 16951, 17448, 17959, 18486, 19027, 19585,
    20000};

namespace
{

constexpr int outputCount = sizeof(GroupData::outputs) / sizeof(OutputData);

// Only the first 16 steps of this 54-step frequency table are known.
const int frequencySteps[] = {20, 23, 27, 32, 37, 42, 50, 55, 63, 71, 76, 80, 90, 100, 125, 140};

// Truncation toward zero that stays defined for values an int cannot hold (a 0 Hz band read from the unit
// puts log10(0) on the axis).
int truncToInt(double v)
{
    // NaN fails both range tests below and would reach the cast, where the result is undefined.
    if (std::isnan(v))
        return 0;
    if (v <= std::numeric_limits<int>::min())
        return std::numeric_limits<int>::min();
    if (v >= std::numeric_limits<int>::max())
        return std::numeric_limits<int>::max();
    return static_cast<int>(v);
}

} // namespace

double gainCodeToDb(int code)
{
    // Tenths of a dB with 600 as zero: code 600 is 0 dB, 635 is +3.5 dB and 0 is -60 dB.
    return (code - 600) / 10.0;
}

int dbToY(double db, int height)
{
    // Adding 0.5 before truncating rounds to the nearest pixel inside the plot: at height 240, 0
    // dB lands on 120 and +6 dB on 60. A level above +12 dB gives a negative y, as nothing is
    // clamped here.
    return truncToInt(height / 24.0 * (12 - db) + 0.5);
}

float dbToYF(double db, int height)
{
    return static_cast<float>(height / 24.0 * (12 - db));
}

double yToDb(double y, int height)
{
    if (height == 0)
        return 0;
    const double d = 12 - 24 * y / height;
    // The half is added away from zero so that a caller truncating to int gets the nearest whole
    // dB: 3.6 becomes 4.1, then 4, and -3.6 becomes -4.1, then -4.
    return d > 0 ? d + 0.5 : d - 0.5;
}

int frequencyToXInt(double hz, int width)
{
    // The integer division fixes a whole number of pixels per decade: width 500 gives 166, so 200
    // Hz is at x = 166 and 20 kHz at 498, not 500. The other axis functions divide the same way,
    // which keeps them aligned.
    return truncToInt(std::log10(hz / 20) * (width / 3));
}

float frequencyToX(double hz, int width)
{
    // Not clamped: at 0 Hz the logarithm is minus infinity and stays so in the float, whereas
    // frequencyToXInt pins it to the lowest int.
    return static_cast<float>(std::log10(hz / 20) * (width / 3));
}

int xToFrequency(double x, int width)
{
    // Widths below 3 leave no pixel per decade, and x would be divided by zero.
    const int decade = width / 3;
    if (decade == 0)
        return 20;
    const double f = 20 * std::pow(10.0, x / decade);
    // Limited while still a double, so a position far outside the plot cannot overflow the int.
    // With width 600, x = 200 is one decade up, 200 Hz.
    if (f > 20000)
        return 20000;
    if (f < 20)
        return 20;
    return static_cast<int>(f);
}

int qToBandwidthCode(double q)
{
    if (q >= bandwidthQTable[0])
        return 0;
    for (int i = 1; i < bandwidthCodeCount - 1; ++i) {
        // Picks the first Q at or below q, not the nearest: q = 20 gives code 3 (18.031) although
        // code 2 (20.608) is closer. A q below all the earlier entries falls through to the last
        // code.
        if (bandwidthQTable[i] <= q)
            return i;
    }
    return bandwidthCodeCount - 1;
}

int nearestCurveIndex(double hz)
{
    if (hz <= curveFrequencies[0])
        return 0;
    for (int i = 1; i < curvePointCount; ++i) {
        // Chooses the closer of the two surrounding points, the upper one on a tie: 106.5 Hz lies
        // midway between 105 and 108 and gets the index of 108.
        if (curveFrequencies[i] >= hz)
            return curveFrequencies[i] - hz <= hz - curveFrequencies[i - 1] ? i : i - 1;
    }
    return curvePointCount - 1;
}

bool isNanValue(double x)
{
    return std::isnan(x);
}

bool isInfinite(double x)
{
    return std::isinf(x);
}

double bandwidthQ(int code)
{
    // Any code is accepted: negative ones read the first entry, and 400 reads entry 295, a Q of
    // 0.404.
    return bandwidthQTable[std::clamp(code, 0, bandwidthCodeCount - 1)];
}

int frequencyTableIndex(int hz)
{
    const int count = static_cast<int>(std::size(frequencySteps));
    for (int i = 0; i < count; ++i) {
        if (frequencySteps[i] >= hz)
            return i;
    }
    return 0;
}

int clampBetweenNeighbours(int output, int band, int hz)
{
    constexpr int bandCount = sizeof(OutputData::bands) / sizeof(EqBand);
    // An output or band outside the arrays leaves the frequency as it came.
    if (output < 0 || output >= outputCount || band < 0 || band >= bandCount)
        return hz;
    const EqBand *bands = liveGroup.outputs[output].bands;
    // Keeps the bands in frequency order, equality allowed: between neighbours at 100 and 400 Hz,
    // 50 becomes 100 and 900 becomes 400. The first and last bands are bounded on one side only.
    // Should the neighbours themselves be out of order, the upper limit wins because it is applied
    // last.
    if (band > 0)
        hz = std::max(hz, int(bands[band - 1].frequency));
    if (band < bandCount - 1)
        hz = std::min(hz, int(bands[band + 1].frequency));
    return hz;
}

double speedOfSound()
{
    // The setting is degrees Celsius plus 50: 70 means 20 degrees, giving 331 + 12 = 343 m/s.
    return 331 + 0.6 * (temperatureSetting - 50);
}

double delayInUnit(int output, int unit)
{
    if (output < 0 || output >= outputCount)
        return 0;
    const int samples = liveGroup.outputs[output].delay;
    // The longest delay is set to exactly 8 ms, so it does not depend on the precision of
    // msPerSample.
    const double ms = samples == maxDelaySamples ? 8.0 : samples * msPerSample;
    return delayMsInUnit(ms, unit, speedOfSound());
}

double delayMsInUnit(double ms, int unit, double speed)
{
    switch (unit) {
    case delayUnitMs:
        return roundHalfUp(ms, 3);
    case delayUnitCm:
        return roundHalfUp(ms * speed / 1000 * 100, 0);
    case delayUnitInch:
        // Metres to feet to inches: 1 ms at 343 m/s is 0.343 m, about 13.504 inches, shown as 14;
        // in centimetres it is 34.3, shown as 34.
        return roundHalfUp(ms * speed / 1000 * 3.2808 * 12, 0);
    default:
        return 0;
    }
}

double roundHalfUp(double x, int decimals)
{
    const int k = std::max(decimals, 0);
    // Keeps one digit beyond the wanted ones and lets it alone decide: 1.249 to one decimal gives
    // 124, the 4 is dropped and 1.2 remains. The sign is set aside until the end, so halves move
    // away from zero: 2.5 becomes 3 and -2.5 becomes -3. NaN fails the comparison below and is
    // returned unchanged.
    const double scaled = std::fabs(x) * std::pow(10.0, k + 1);
    // Past 2^63 no decimal is left to round, and the integer would overflow.
    if (!(scaled < 9.2e18))
        return x;
    qint64 digits = static_cast<qint64>(scaled);
    const qint64 dropped = digits % 10;
    digits = digits / 10 + (dropped >= 5 ? 1 : 0);
    const double rounded = digits / std::pow(10.0, k);
    return x < 0 ? -rounded : rounded;
}

double parseNumber(const QString &text)
{
    // Units and spaces are filtered out, so "-12.5 dB" reads as -12.5. Text that still forms no
    // number, such as "1-2" or an empty field, gives 0.
    static const QString kept = QStringLiteral("0123456789.-");
    QString digits;
    for (const QChar c : text) {
        if (kept.contains(c))
            digits.append(c);
    }
    bool ok = false;
    const double value = digits.toDouble(&ok);
    return ok ? value : 0;
}

int joinHex(int low, int high)
{
    // Masking drops the sign extension of a byte passed as a negative int; low 0x2c with high 0x01
    // gives 0x012c, which is 300.
    return (high & 0xff) << 8 | (low & 0xff);
}
