#include "hlp_dlg.h"

#include "comboxbtn.h"
#include "deviceimage.h"
#include "mypushbutton.h"
#include "numspin.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace
{
QVBoxLayout *captioned(QLabel *caption, QWidget *control)
{
    auto *column = new QVBoxLayout;
    caption->setAlignment(Qt::AlignCenter);
    column->addWidget(caption);
    column->addWidget(control, 0, Qt::AlignHCenter);
    return column;
}
} // namespace

HLP_Dlg::HLP_Dlg(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("HLP_Dlg"));
    resize(578, 202);
    high = buildFilter(QStringLiteral("Hi"), QStringLiteral("InputHigroupBox"));
    low = buildFilter(QStringLiteral("Lo"), QStringLiteral("InputLogroupBox"));

    auto *row = new QHBoxLayout(this);
    row->addStretch();
    row->addWidget(high.group, 4);
    row->addStretch();
    row->addWidget(low.group, 4);
    row->addStretch();
    retranslateForm();
}

HLP_Dlg::FilterWidgets HLP_Dlg::buildFilter(const QString &prefix, const QString &groupName)
{
    FilterWidgets w;
    w.group = new QGroupBox(this);
    w.group->setObjectName(groupName);
    w.group->setFixedHeight(150);
    w.switchButton = new myPushButton(w.group);
    w.switchButton->setObjectName(QStringLiteral("QB_%1Freq_switch").arg(prefix));
    w.switchButton->setFixedSize(13, 13);
    w.typeCaption = new QLabel(w.group);
    w.typeCaption->setObjectName(prefix + QStringLiteral("TypeName"));
    w.type = new ComBoxBtn(w.group);
    w.type->setObjectName(QStringLiteral("QCOM_%1Type").arg(prefix));
    w.type->setContextMenuPolicy(Qt::NoContextMenu);
    w.freqCaption = new QLabel(w.group);
    w.freqCaption->setObjectName(prefix + QStringLiteral("FreqName"));
    w.freq = new NumSpin(w.group);
    w.freq->setObjectName(QStringLiteral("QSP_%1Freq").arg(prefix));
    w.freq->setUnitType(NumSpin::UnitCrossoverFrequency, false);
    w.freq->setRange(20, 20000);
    w.freq->setContextMenuPolicy(Qt::NoContextMenu);
    w.slopeCaption = new QLabel(w.group);
    w.slopeCaption->setObjectName(prefix + QStringLiteral("OctName"));
    w.slope = new ComBoxBtn(w.group);
    w.slope->setObjectName(QStringLiteral("QCOM_%1Oct").arg(prefix));
    w.slope->setContextMenuPolicy(Qt::NoContextMenu);
    for (int dB = 6; dB <= 48; dB += 6)
        w.slope->addItem(QStringLiteral("%1dB/Oct").arg(dB));

    auto *column = new QVBoxLayout(w.group);
    column->setContentsMargins(-1, 15, -1, 15);
    auto *switchRow = new QHBoxLayout;
    switchRow->addStretch();
    switchRow->addWidget(w.switchButton);
    switchRow->addStretch();
    column->addLayout(switchRow);
    auto *controls = new QHBoxLayout;
    controls->addLayout(captioned(w.typeCaption, w.type));
    controls->addLayout(captioned(w.freqCaption, w.freq));
    controls->addLayout(captioned(w.slopeCaption, w.slope));
    column->addLayout(controls);
    return w;
}

void HLP_Dlg::retranslateForm()
{
    high.group->setTitle(tr("高通"));
    low.group->setTitle(tr("低通"));
    for (FilterWidgets *w : {&high, &low}) {
        w->typeCaption->setText(tr("类型"));
        w->freqCaption->setText(tr("频率"));
        w->slopeCaption->setText(tr("斜率"));
        const QSignalBlocker blocker(w->type);
        const int index = w->type->currentIndex();
        w->type->clear();
        w->type->addItems({tr("宁克-锐"), tr("巴特沃斯"), tr("贝塞尔")});
        w->type->setCurrentIndex(index);
    }
}

void HLP_Dlg::reload(bool cache)
{
    const int output = currentOutput;
    const Crossover &x = unitLocked ? defaultGroup.outputs[output].crossover : liveGroup.outputs[output].crossover;
    const struct {
        FilterWidgets *w;
        uint16_t frequency;
        uint8_t type;
        uint8_t slope;
    } filters[] = {{&high, x.hpFrequency, x.hpType, x.hpSlope}, {&low, x.lpFrequency, x.lpType, x.lpSlope}};
    for (const auto &f : filters) {
        const QSignalBlocker blockFreq(f.w->freq);
        const QSignalBlocker blockType(f.w->type);
        const QSignalBlocker blockSlope(f.w->slope);
        f.w->freq->setValueChecked(f.frequency);
        f.w->type->setCurrentIndex(f.type < 3 ? f.type : 0);
        f.w->slope->setCurrentIndex(f.slope < 8 ? f.slope : 0);
    }
    if (cache)
        cacheLinkedFrequencies(output);
}

void HLP_Dlg::cacheLinkedFrequencies(int output)
{
    for (int c = 0; c < 8; ++c) {
        if (output >= 0 && c != output)
            continue;
        cachedHigh[c] = liveGroup.outputs[c].crossover.hpFrequency;
        cachedLow[c] = liveGroup.outputs[c].crossover.lpFrequency;
    }
}

void HLP_Dlg::focusHighPassSpin()
{
    high.freq->setFocus();
}

void HLP_Dlg::focusLowPassSpin()
{
    low.freq->setFocus();
}

void HLP_Dlg::retranslate()
{
    reload(true);
    retranslateForm();
}
