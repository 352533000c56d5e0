#include "eqmath.h"

#include <QtGlobal>
#include <algorithm>
#include <cmath>

namespace
{

// Rounded values of 2 pi and of 2 pi / 96000, used as they stand rather than derived from pi.
constexpr double twoPi = 6.2831852;
constexpr double sampleRate = 96000.0;
constexpr double cornerToOmega = 6.544985e-5;
constexpr double halfLn2 = 0.34657359;
// 10 * log10(x) = 10 * log10(2) * log2(x); log2 is the cheaper of the two.
constexpr double dbPerLog2 = 3.0102999566398120;
constexpr int maxBandwidthCode = bandwidthCodeCount - 1;

// High-pass rows: section values ci = 1 / (2Q) (0 = no section); with firstOrder section 0 is first-order and
// c0 multiplies its K; the corner is the set frequency divided by the divisor.
struct HighPassRow {
    double c[maxFilterSections];
    bool firstOrder;
    double divisor;
};

const HighPassRow highPassTable[3][8] = {
    {
        {{1, 0, 0, 0}, true, 1},
        {{1, 0, 0, 0}, false, 1},
        {{1, 0.70422535211, 0, 0}, true, 1},
        {{0.70422535211, 0.70422535211, 0, 0}, false, 1},
        {{1, 0.62, 0.62, 0}, true, 1},
        {{1, 0.5, 0.5, 0}, false, 1},
        {{1, 0.453134315, 0.92592592593, 0.453134315}, true, 1},
        {{0.92592592593, 0.373134315, 0.92592592593, 0.373134315}, false, 1},
    },
    {
        {{0.70422535, 0, 0, 0}, true, 1},
        {{0.70422535, 0, 0, 0}, false, 1},
        {{1, 0.5, 0, 0}, true, 1},
        {{0.92592593, 0.38167939, 0, 0}, false, 1},
        {{1, 0.8064616129, 0.3086417953, 0}, true, 1},
        {{0.96153846, 0.70422535211, 0.2590673575, 0}, false, 1},
        {{1, 0.90909090909, 0.625, 0.2222222222}, true, 1},
        {{0.98039126, 0.83333333, 0.55555556, 0.1953125}, false, 1},
    },
    {
        {{0.70422535, 0, 0, 0}, true, 1.2683112435},
        {{0.70422535, 0, 0, 0}, false, 1.2683112435},
        {{0.756, 0.72463768, 0, 0}, true, 1.2854981442},
        {{0.96153846, 0.61728395, 0, 0}, false, 1.5006420029},
        {{0.5937, 0.943396226415, 0.757575757576, 0.4424778761}, true, 1.5554981442},
        {{0.98039216, 0.89285714, 0.70422535, 0.40650406}, false, 1.679120141},
        {{0.6656, 0.8928571428, 0.54347826, 0}, true, 1.3854981442},
        {{0.980392156, 0.819672131, 0.490196, 0}, false, 1.5554981442},
    },
};

// Low-pass rows of Linkwitz-Riley and Butterworth (and of every type at 6 dB/oct): section values di = 1 / (2Q);
// section 0 is first-order (d0 = 1) at the even slope codes.
const double lowPassTable[2][8][maxFilterSections] = {
    {
        {1, 0, 0, 0},
        {1, 0, 0, 0},
        {1, 0.70422535211, 0, 0},
        {0.70422535211, 0.70422535211, 0, 0},
        {1, 0.62, 0.62, 0},
        {1, 0.5, 0.5, 0},
        {1, 0.453134315, 0.92592592593, 0.453134315},
        {0.92592592593, 0.373134315, 0.92592592593, 0.373134315},
    },
    {
        {1, 0, 0, 0},
        {0.70422535, 0, 0, 0},
        {1, 0.5, 0, 0},
        {0.92592593, 0.38167939, 0, 0},
        {1, 0.8064616129, 0.3086417953, 0},
        {0.96153846, 0.70422535211, 0.2590673575, 0},
        {1, 0.90909090909, 0.625, 0.2222222222},
        {0.98039216, 0.83333333, 0.55555556, 0.1953125},
    },
};

// Bessel low-pass at slope codes 1..7 in analogue-prototype form: sections 1 / (1 + B s + C s^2), B = 0 for no
// section, C = 0 for a first-order one.
struct BesselRow {
    double divisor;
    double b[maxFilterSections];
    double c[maxFilterSections];
};

const BesselRow besselLowPassTable[7] = {
    {1.3616541287, {1, 0, 0, 0}, {0.3333333333, 0, 0, 0}},
    {1.75567236868, {0.5693712514, 0.430628846, 0, 0}, {0.154812441, 0, 0, 0}},
    {2.1139176749, {0.369, 0.6278294896, 0, 0}, {0.087858766, 0.109408, 0, 0}},
    {3.17961723751,
     {0.117235677, 0.226516664, 0.3067559, 0.3494916166},
     {0.02064747, 0.0259273886, 0.0294683265, 0.031272257}},
    {1, {0.5937, 1.0944, 0.8304, 0.4332}, {0, 0.3395, 0.3011, 0.2381}},
    {1, {0.6656, 1.1402, 0.6216, 0}, {0, 0.4128, 0.3245, 0}},
    {1, {1.2217, 0.9686, 0.5131, 0}, {0.3887, 0.3505, 0.2756, 0}},
};

struct AxisTrig {
    double cosine[curvePointCount];
    double sine[curvePointCount];
};

const AxisTrig &axisTrig()
{
    static const AxisTrig trig = [] {
        AxisTrig t;
        for (int j = 0; j < curvePointCount; ++j) {
            t.cosine[j] = std::cos(curveOmega(j));
            t.sine[j] = std::sin(curveOmega(j));
        }
        return t;
    }();
    return trig;
}

bool crossoverOff(int type, int slope)
{
    // Type and slope bytes come from the unit or a file: anything outside the tables draws as off.
    return type < 0 || type > filterBessel || slope < 0 || slope >= slopeOff;
}

// Corner frequency in Hz of a filter set to the given frequency.
double cornerFrequency(int frequency, double divisor)
{
    return qBound(20, frequency, 20000) / divisor;
}

// Sum of the sections' contributions; the product of the squared magnitudes is taken first so that one logarithm
// serves all sections of a filter.
void sectionsResponse(const FilterSection *sections, int count, double db[curvePointCount])
{
    const AxisTrig &trig = axisTrig();
    double power[curvePointCount];
    std::fill(power, power + curvePointCount, 1.0);
    for (int i = 0; i < count; ++i) {
        const FilterSection &f = sections[i];
        // A section whose numerator equals its denominator (a band at 0 dB) is exactly 1 at every point.
        if (f.b0 == f.a0 && f.b1 == f.a1 && f.b2 == f.a2)
            continue;
        const double bPlus = f.b0 + f.b2;
        const double bMinus = f.b0 - f.b2;
        const double aPlus = f.a0 + f.a2;
        const double aMinus = f.a0 - f.a2;
        for (int j = 0; j < curvePointCount; ++j) {
            const double nr = bPlus * trig.cosine[j] + f.b1;
            const double ni = bMinus * trig.sine[j];
            const double dr = aPlus * trig.cosine[j] + f.a1;
            const double di = aMinus * trig.sine[j];
            power[j] *= (nr * nr + ni * ni) / (dr * dr + di * di);
        }
    }
    for (int j = 0; j < curvePointCount; ++j)
        db[j] = dbPerLog2 * std::log2(power[j]);
}

} // namespace

double curveOmega(int point)
{
    return twoPi * curveFrequencies[point] / sampleRate;
}

double bandwidthOctaves(int bandwidthCode)
{
    return qBound(0, bandwidthCode, maxBandwidthCode) * 0.01 + 0.05;
}

FilterSection peakingSection(double centreHz, int gainCode, int bandwidthCode)
{
    const double w0 = centreHz * cornerToOmega;
    const double a = std::pow(10.0, gainCodeToDb(gainCode) / 40.0);
    const double octaves = bandwidthOctaves(bandwidthCode);
    const double sinW0 = std::sin(w0);
    const double alpha = sinW0 * std::sinh(halfLn2 * octaves * w0 / sinW0);
    const double cosTerm = -2.0 * std::cos(w0);
    return {1.0 + alpha * a, cosTerm, 1.0 - alpha * a, 1.0 + alpha / a, cosTerm, 1.0 - alpha / a};
}

int highPassSections(int frequency, int type, int slope, FilterSection sections[maxFilterSections])
{
    if (frequency == 20 || crossoverOff(type, slope))
        return 0;
    const HighPassRow &row = highPassTable[type][slope];
    const double w0 = cornerFrequency(frequency, row.divisor) * cornerToOmega;
    const double k = std::tan(w0 / 2.0);
    const double sinW0 = std::sin(w0);
    const double cosW0 = std::cos(w0);
    int count = 0;
    for (int i = 0; i < maxFilterSections; ++i) {
        const double ci = row.c[i];
        if (ci == 0)
            continue;
        if (i == 0 && row.firstOrder) {
            sections[count++] = FilterSection{1.0, -1.0, 0.0, 1.0 + k * ci, k * ci - 1.0, 0.0};
        } else {
            const double alpha = ci * sinW0;
            const double b = (1.0 + cosW0) / 2.0;
            sections[count++] = FilterSection{b, -(1.0 + cosW0), b, 1.0 + alpha, -2.0 * cosW0, 1.0 - alpha};
        }
    }
    return count;
}

int lowPassSections(int frequency, int type, int slope, FilterSection sections[maxFilterSections])
{
    if (frequency == 20000 || crossoverOff(type, slope))
        return 0;
    int count = 0;
    if (type == filterBessel && slope > 0) {
        const BesselRow &row = besselLowPassTable[slope - 1];
        const double k = std::tan(cornerFrequency(frequency, row.divisor) * cornerToOmega / 2.0);
        const double k2 = k * k;
        for (int i = 0; i < maxFilterSections; ++i) {
            const double b = row.b[i];
            const double c = row.c[i];
            if (b == 0)
                continue;
            sections[count++] = FilterSection{k2, 2.0 * k2, k2, k2 + b * k + c, 2.0 * k2 - 2.0 * c, k2 - b * k + c};
        }
        return count;
    }
    const double *d = lowPassTable[type == filterButterworth ? 1 : 0][slope];
    const bool firstOrder = slope % 2 == 0;
    const double w0 = cornerFrequency(frequency, 1.0) * cornerToOmega;
    const double k = std::tan(w0 / 2.0);
    const double sinW0 = std::sin(w0);
    const double cosW0 = std::cos(w0);
    for (int i = 0; i < maxFilterSections; ++i) {
        const double di = d[i];
        if (di == 0)
            continue;
        if (i == 0 && firstOrder) {
            sections[count++] = FilterSection{k, k, 0.0, k + di, k - di, 0.0};
        } else {
            const double alpha = di * sinW0;
            const double b = (1.0 - cosW0) / 2.0;
            sections[count++] = FilterSection{b, 1.0 - cosW0, b, 1.0 + alpha, -2.0 * cosW0, 1.0 - alpha};
        }
    }
    return count;
}

void bandResponse(int frequency, int gainCode, int bandwidthCode, double db[curvePointCount])
{
    // The peak is put on the nearest axis point so that the drawn curve always reaches the band's full gain.
    const FilterSection section =
        peakingSection(curveFrequencies[nearestCurveIndex(frequency)], gainCode, bandwidthCode);
    sectionsResponse(&section, 1, db);
}

void highPassResponse(int frequency, int type, int slope, double db[curvePointCount])
{
    FilterSection sections[maxFilterSections];
    sectionsResponse(sections, highPassSections(frequency, type, slope, sections), db);
}

void lowPassResponse(int frequency, int type, int slope, double db[curvePointCount])
{
    FilterSection sections[maxFilterSections];
    sectionsResponse(sections, lowPassSections(frequency, type, slope, sections), db);
}
