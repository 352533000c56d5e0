#pragma once

// Magnitude responses of the EQ bands and crossover filters as the EQ graph draws them. These are pictures of
// the unit's filters, evaluated as digital sections at 96 kHz over the graph's frequency axis; the unit does
// its own filtering from the codes it receives.

#include "valuecodes.h"

// One second-order (or, with b2 = a2 = 0, first-order) section b(z) / a(z).
struct FilterSection {
    double b0, b1, b2;
    double a0, a1, a2;
};

constexpr int maxFilterSections = 4;

// Filter types of a crossover.
constexpr int filterLinkwitzRiley = 0;
constexpr int filterButterworth = 1;
constexpr int filterBessel = 2;
constexpr int slopeOff = 8;

// Normalised angular frequency of axis point j of curveFrequencies.
double curveOmega(int point);

// Width in octaves of a band with this bandwidth code; codes past the table read as its last entry.
double bandwidthOctaves(int bandwidthCode);

// Sections of a filter; the count is 0 when the filter is off.
FilterSection peakingSection(double centreHz, int gainCode, int bandwidthCode);
int highPassSections(int frequency, int type, int slope, FilterSection sections[maxFilterSections]);
int lowPassSections(int frequency, int type, int slope, FilterSection sections[maxFilterSections]);

// Responses in dB at the curvePointCount points of curveFrequencies.
void bandResponse(int frequency, int gainCode, int bandwidthCode, double db[curvePointCount]);
void highPassResponse(int frequency, int type, int slope, double db[curvePointCount]);
void lowPassResponse(int frequency, int type, int slope, double db[curvePointCount]);
