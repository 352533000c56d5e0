#include "qcustomprogressbar.h"

#include "skinfolders.h"
#include "skinpixmap.h"

#include <QPainter>
#include <QTimer>

QCustomProgressbar::QCustomProgressbar(QWidget *parent) : QWidget(parent) {}

void QCustomProgressbar::setPersent(int newValue)
{
    value = newValue;
    // The widget is the timer's context, so a display deleted within the 50 ms is never called.
    if (value == maximum)
        QTimer::singleShot(50, this, &QCustomProgressbar::ResetPersent);
    update();
}

void QCustomProgressbar::setMaxRange(int newMaximum)
{
    maximum = newMaximum;
}

void QCustomProgressbar::ResetPersent()
{
    value = 0;
    update();
}

void QCustomProgressbar::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);

    // A maximum of 0 or below only occurs while the overlay is hidden; it draws no sector.
    angle = maximum > 0 ? int(qint64(value) * 360 / maximum) : 0;
    const int side = qMin(width(), height());
    const QRect square(0, 0, side, side);
    const QRect textBox(20, 20, side - 40, side - 40);

    painter.setPen(Qt::NoPen);
    painter.drawPixmap(square, skinPixmap(skinRoot + QStringLiteral("Processbar/progress_back.png")), square);
    if (angle != 0) {
        painter.setBrush(QBrush(skinPixmap(skinRoot + QStringLiteral("Processbar/progress_front.png"))));
        painter.drawPie(square, (90 - angle) * 16, angle * 16);
    }

    painter.setFont(QFont(QStringLiteral("Microsoft YaHei"), 11));
    painter.setPen(QColor(QStringLiteral("#DDDDDD")));
    painter.drawText(textBox, Qt::AlignCenter, tr("数据处理中"));
}
