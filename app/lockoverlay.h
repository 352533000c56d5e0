#pragma once

// The notice laid over the editing area while the unit is locked. The style sheet dims the area; the notice
// itself sits on an opaque plate, so its large red text never mixes with the values beneath.

#include <QLabel>

class LockOverlay : public QLabel
{
    Q_OBJECT
public:
    static inline const QColor plateFill{0x1b, 0x22, 0x29};
    static constexpr int platePadding = 24;

    explicit LockOverlay(QWidget *parent = nullptr);

    // Where the plate lies, in the overlay's own coordinates.
    QRect plateRect() const;

protected:
    void paintEvent(QPaintEvent *event) override;
};
