#pragma once

// The images of the main window's own frame, buttons and panels, painted into the default skin beside the
// skin painter's tables.

#include <QPainter>
#include <QRectF>
#include <vector>

struct ArtImage {
    const char *name; // path below the skin folder, without extension
    int width;
    int height;
    void (*draw)(QPainter &, const QRectF &, int state);
    int state; // 0 normal, 1 hovered, 2 selected, 3 selected and hovered
};

const std::vector<ArtImage> &mainWindowArt();
