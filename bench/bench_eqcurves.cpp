// Time to recompute the response curves of all eight outputs, as the EQ graph does on a repaint with every
// overlay shown: 31 bands and both crossover filters at each of the 241 axis points, per output.

#include "deviceimage.h"
#include "eqfilter.h"

#include <QRect>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <vector>

namespace
{

// Every band boosted or cut and both filters on at their steepest, so no section is skipped.
void fillWorstCase()
{
    for (int o = 0; o < 8; ++o) {
        OutputData &output = liveGroup.outputs[o];
        for (int k = 0; k < 31; ++k) {
            output.bands[k].gain = 600 + ((o * 31 + k) * 37) % 241 - 120;
            output.bands[k].bandwidth = (k * 11 + o) % 296;
        }
        output.crossover.hpFrequency = 40 + 30 * o;
        output.crossover.hpType = o % 3;
        output.crossover.hpSlope = 4 + o % 4;
        output.crossover.lpFrequency = 5000 + 1000 * o;
        output.crossover.lpType = (o + 1) % 3;
        output.crossover.lpSlope = 4 + (o + 2) % 4;
    }
}

} // namespace

int main()
{
    resetModelToDefaults();
    fillWorstCase();

    // The graph's plot area in the main window's usual size.
    const QRect plot(QPoint(40, 10), QPoint(785, 255));
    std::vector<std::unique_ptr<EQFilter>> models;
    for (int o = 0; o < 8; ++o) {
        models.push_back(std::make_unique<EQFilter>());
        models.back()->setup(plot, o, 4);
    }

    constexpr int runs = 501;
    std::vector<double> microseconds;
    microseconds.reserve(runs);
    double checksum = 0;
    for (int run = 0; run < runs; ++run) {
        const auto start = std::chrono::steady_clock::now();
        for (int o = 0; o < 8; ++o)
            models[o]->setup(plot, o, 4);
        const auto stop = std::chrono::steady_clock::now();
        microseconds.push_back(std::chrono::duration<double, std::micro>(stop - start).count());
        for (const auto &model : models)
            checksum += model->totalDb[120];
    }
    std::sort(microseconds.begin(), microseconds.end());
    std::printf("eight output curves (31 bands + high-pass + low-pass, 241 points each), %d runs\n", runs);
    std::printf("median %.1f us, fastest %.1f us, slowest %.1f us (checksum %.3f)\n", microseconds[runs / 2],
                microseconds.front(), microseconds.back(), checksum);
    return 0;
}
