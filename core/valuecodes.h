#pragma once

// The unit keeps every value as a small integer code; these are the codes' tables and the conversions between
// codes, the EQ graph's plot coordinates and the units shown to the user.

#include <QString>

constexpr int bandwidthCodeCount = 296;
constexpr int curvePointCount = 241;
constexpr int maxDelaySamples = 384; // 8 ms at 48 kHz

// Values of delayUnit.
constexpr int delayUnitMs = 4;
constexpr int delayUnitCm = 5;
constexpr int delayUnitInch = 6;

// Q of each bandwidth code; code i is 0.05 + 0.01 * i octaves wide.
extern const double bandwidthQTable[bandwidthCodeCount];
// The EQ graph's frequency axis, 1/24 octave apart around 1000 Hz.
extern const double curveFrequencies[curvePointCount];

// ---- codes and axes (x and y are plot-area pixels, width and height the plot area's size)
double gainCodeToDb(int code);
int dbToY(double db, int height);
float dbToYF(double db, int height);
double yToDb(double y, int height);
int frequencyToXInt(double hz, int width);
float frequencyToX(double hz, int width);
int xToFrequency(double x, int width);
int qToBandwidthCode(double q);
int nearestCurveIndex(double hz);
bool isNanValue(double x);
bool isInfinite(double x);
double bandwidthQ(int code);
int frequencyTableIndex(int hz);
int clampBetweenNeighbours(int output, int band, int hz);

// ---- delays
double speedOfSound();
double delayInUnit(int output, int unit);
// A delay of ms milliseconds in unit, the sound travelling at speed m/s; rounded as delayInUnit shows it.
double delayMsInUnit(double ms, int unit, double speed);
double roundHalfUp(double x, int decimals);

// ---- numbers
double parseNumber(const QString &text);
int joinHex(int low, int high);
