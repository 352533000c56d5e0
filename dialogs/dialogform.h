#pragma once

// Building blocks of the unit dialogs' fixed-position forms: title-row buttons, captions and the
// Cancel/OK row at the bottom.

#include <QRect>
#include <QWidget>

class QPushButton;

namespace dialogform
{
// Frameless, with the system-menu, minimise and maximise hints and no window-type bit.
constexpr Qt::WindowFlags framelessFlags =
    Qt::FramelessWindowHint | Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint;

// A 16 x 16 image button of the title row (minimise, close): no focus, pointing-hand cursor.
QPushButton *makeTitleButton(QWidget *parent, const char *name, const QRect &geometry);

template <typename Label> Label *makeLabel(QWidget *parent, const char *name, const QRect &geometry)
{
    auto *label = new Label(parent);
    label->setObjectName(QLatin1String(name));
    label->setGeometry(geometry);
    return label;
}

struct ButtonRow {
    QPushButton *cancel;
    QPushButton *ok;
};

// A plain widget holding a stretch, QB_cancel and QB_next, 10 px apart; both buttons at least 80 x 28, no focus.
ButtonRow makeButtonRow(QWidget *parent, const char *name, const QRect &geometry);
} // namespace dialogform
