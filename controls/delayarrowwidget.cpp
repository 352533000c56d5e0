/*
 * Prepares one output's delay as text in all three units and paints the two that are not the
 * current one. setChannel stores the value texts and retranslate the unit names; paintEvent only
 * picks rows from them by delayUnit, but looks up the speaker type afresh. A delay that changes
 * later therefore shows only after another setChannel.
 */
#include "delayarrowwidget.h"

#include "deviceimage.h"
#include "skinfolders.h"
#include "skinpixmap.h"
#include "speakertypes.h"
#include "valuecodes.h"

#include <QPainter>
#include <iterator>

DelayArrowWidget::DelayArrowWidget(QWidget *parent) : QWidget(parent)
{
    setWindowFlags(Qt::FramelessWindowHint);
    setAttribute(Qt::WA_TranslucentBackground);
    retranslate();
    setFixedSize(80, 86);
}

// The names are kept as translated text, so a language change reaches the tile only through this
// call.
void DelayArrowWidget::retranslate()
{
    msName = tr("毫秒");
    cmName = tr("厘米");
    inchName = tr("英寸");
    update();
}

void DelayArrowWidget::setChannel(int output)
{
    channel = output;
    // 'f' with 3 keeps three decimals, so 2.5 reads 2.500; 'g' with 6 gives up to six significant
    // digits without trailing zeros, so 86.25 stays 86.25.
    msText = QString::number(delayInUnit(output, delayUnitMs), 'f', 3);
    cmText = QString::number(delayInUnit(output, delayUnitCm), 'g', 6);
    inchText = QString::number(delayInUnit(output, delayUnitInch), 'g', 6);
    update();
}

void DelayArrowWidget::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.drawPixmap(rect(), skinPixmap(skinRoot + QStringLiteral("Sound/DelayAllUint")));

    // The type byte comes from the unit or a share file; an output or type outside the tables shows no name.
    const int type =
        channel >= 0 && channel < int(std::size(sysData.speakerTypes)) ? sysData.speakerTypes[channel] : -1;
    painter.setPen(QColor(QStringLiteral("#fff")));
    painter.drawText(QRect(QPoint(0, 0), QPoint(width() - 1, 29)), Qt::AlignCenter, speakerTypeName(type));

    // In centimetres, for example, the rows are milliseconds and inches; an unknown unit draws
    // neither row.
    switch (delayUnit) {
    case delayUnitMs:
        drawRow(painter, 50, cmText, cmName);
        drawRow(painter, 75, inchText, inchName);
        break;
    case delayUnitCm:
        drawRow(painter, 50, msText, msName);
        drawRow(painter, 75, inchText, inchName);
        break;
    case delayUnitInch:
        drawRow(painter, 50, msText, msName);
        drawRow(painter, 75, cmText, cmName);
        break;
    default:
        break;
    }
}

void DelayArrowWidget::drawRow(QPainter &painter, int baseline, const QString &value, const QString &unit)
{
    // The y passed here is the text's baseline, not its top edge.
    painter.drawText(8, baseline, value);
    painter.drawText(48, baseline, unit);
}
