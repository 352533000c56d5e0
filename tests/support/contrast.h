#pragma once

// WCAG contrast ratio of two colours, 1 (same luminance) to 21 (black on white); 3 is the least a text needs
// against its own background to stay readable.

#include <QColor>
#include <algorithm>
#include <cmath>

inline double contrastRatio(const QColor &first, const QColor &second)
{
    const auto luminance = [](const QColor &c) {
        const auto channel = [](double v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
        return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) + 0.0722 * channel(c.blueF());
    };
    const double a = luminance(first) + 0.05;
    const double b = luminance(second) + 0.05;
    return std::max(a, b) / std::min(a, b);
}
