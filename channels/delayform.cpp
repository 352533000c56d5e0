#include "delayform.h"

#include "custombutton.h"
#include "deviceimage.h"
#include "numspin.h"
#include "pixmapslider.h"
#include "skinfolders.h"
#include "valuecodes.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

DelayForm::DelayForm(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("DelayForm"));
    resize(241, 165);

    title = new QLabel(this);
    title->setObjectName(QStringLiteral("label_DelayTitle"));
    title->setAlignment(Qt::AlignCenter);
    readOut = new QWidget(this);
    readOut->setObjectName(QStringLiteral("QDelayShow_Widget"));
    readOut->setFixedSize(104, 91);
    msSpin = new NumSpin(readOut);
    msSpin->setObjectName(QStringLiteral("QSpin_MS_Delay"));
    msSpin->setGeometry(3, 6, 61, 22);
    msSpin->setEnabled(false);
    cmLabel = new QLabel(readOut);
    cmLabel->setObjectName(QStringLiteral("label_CM_Delay"));
    cmLabel->setGeometry(6, 39, 54, 12);
    cmLabel->setAlignment(Qt::AlignCenter);
    inchLabel = new QLabel(readOut);
    inchLabel->setObjectName(QStringLiteral("label_INCH_Delay"));
    inchLabel->setGeometry(6, 66, 54, 12);
    inchLabel->setAlignment(Qt::AlignCenter);
    sliderHost = new QWidget(this);
    sliderHost->setObjectName(QStringLiteral("widget_DelaySlider"));
    sliderHost->setMinimumSize(71, 150);
    addButton = new CustomButton(sliderHost);
    addButton->setObjectName(QStringLiteral("QBtn_DelayAdd"));
    addButton->setCursor(Qt::PointingHandCursor);
    addButton->setGeometry(40, 20, 21, 23);
    reduceButton = new CustomButton(sliderHost);
    reduceButton->setObjectName(QStringLiteral("QBtn_DelayRedu"));
    reduceButton->setCursor(Qt::PointingHandCursor);
    reduceButton->setGeometry(40, 140, 21, 23);
    slider = new PixmapSlider(sliderHost);
    slider->setObjectName(QStringLiteral("QSlider_CH_Delay"));
    slider->move(5, 10);

    auto *grid = new QGridLayout(this);
    grid->setContentsMargins(-1, 0, -1, 0);
    auto *row = new QHBoxLayout;
    row->addStretch();
    auto *column = new QVBoxLayout;
    column->setContentsMargins(-1, 8, -1, 10);
    column->addWidget(title);
    column->addStretch();
    column->addWidget(readOut);
    column->addStretch();
    row->addLayout(column);
    row->addWidget(sliderHost);
    row->addStretch();
    grid->addLayout(row, 0, 0);

    buildUi();
    title->setText(tr("延时"));
}

void DelayForm::buildUi()
{
    slider->setGroovePixmaps(skinRoot + QStringLiteral("Delay_Uint/Delay_SL_Focus"),
                             skinRoot + QStringLiteral("Delay_Uint/Delay_SL_Normal"));
    slider->setHandlePixmaps(skinRoot + QStringLiteral("Delay_Uint/Delay_Thumb"),
                             skinRoot + QStringLiteral("Delay_Uint/Delay_Thumb"));
    slider->setRange(0, 384);
    slider->setMargins(3, 7, 0, 4);
    msSpin->setRange(0, 384);
    msSpin->setUnitType(NumSpin::UnitDelayMs, false);
    applyLanguageStyle();
}

void DelayForm::refresh(bool moveSlider)
{
    if (unitLocked) {
        msSpin->setValueChecked(0);
        cmLabel->setText(QStringLiteral("0"));
        inchLabel->setText(QStringLiteral("0"));
        slider->setValue(0, false);
        return;
    }
    const int delay = liveGroup.outputs[currentOutput].delay;
    msSpin->setValueChecked(delay);
    if (moveSlider)
        slider->setValue(delay, false);
    cmLabel->setText(QString::number(delayInUnit(currentOutput, 5), 'g', 6));
    inchLabel->setText(QString::number(delayInUnit(currentOutput, 6), 'g', 6));
}

void DelayForm::applyLanguageStyle()
{
    readOut->setStyleSheet(
        languageId == 2 ? QStringLiteral("background:url(:/Theme/Default/Delay_Uint/DelayFrom_border) no-repeat;")
                        : QStringLiteral("background:url(:/Theme/Default/Delay_Uint/DelayFrom_EN_border) no-repeat;"));
    for (QWidget *w :
         {static_cast<QWidget *>(msSpin), static_cast<QWidget *>(cmLabel), static_cast<QWidget *>(inchLabel)})
        w->setStyleSheet(QStringLiteral("background:transparent;border:none;"));
}

void DelayForm::retranslate()
{
    applyLanguageStyle();
    title->setText(tr("延时"));
    refresh(true);
}
