/*
 * Stacks the ten level cells of one output and passes channel changes and reloads on to each of
 * them. The input index is fixed when a cell is created, while the channel comes later from the
 * owner and has to be set before levels are loaded.
 */
#include "mixroutewidget.h"

#include "mixcontrol.h"

MixRouteWidget::MixRouteWidget(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("MixRouteWidget"));
    setWindowTitle(QStringLiteral("Form"));
    resize(104, 500);
    setMaximumWidth(108);
    initControls();
}

void MixRouteWidget::initControls()
{
    for (int i = 0; i < inputCount; ++i) {
        // Multiplying before halving keeps the rows from drifting: the tops are 0, 47, 95 and so
        // on to 427.
        cells[i] = new MixControl(this);
        cells[i]->setInput(i);
        // Rows 47.5 px apart, the fraction dropped.
        cells[i]->setGeometry(0, i * 95 / 2, 108, 28);
        cells[i]->show();
    }
    for (int i = 0; i < 6; ++i)
        cells[i]->setToolTip(tr("高电平") + QString::number(i + 1));
    cells[6]->setToolTip(tr("低电平左"));
    cells[7]->setToolTip(tr("低电平右"));
    cells[8]->setToolTip(tr("蓝牙左"));
    cells[9]->setToolTip(tr("蓝牙右"));
}

// The column keeps no channel of its own: its cells carry it.
void MixRouteWidget::setChannel(int value)
{
    for (MixControl *cell : cells)
        cell->setChannel(value);
}

void MixRouteWidget::loadLevels()
{
    for (MixControl *cell : cells)
        cell->loadLevel();
}

MixControl *MixRouteWidget::cell(int input) const
{
    // An index outside 0 to 9 gives null, so callers have to check.
    return input >= 0 && input < inputCount ? cells[input] : nullptr;
}
