#include "delayform.h"

#include "deviceimage.h"
#include "valuecodes.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QSignalBlocker>
#include <QSpinBox>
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
    msSpin = new QSpinBox(readOut);
    msSpin->setObjectName(QStringLiteral("QSpin_MS_Delay"));
    msSpin->setGeometry(3, 6, 61, 22);
    msSpin->setRange(0, 384);
    msSpin->setEnabled(false);
    msSpin->setAlignment(Qt::AlignCenter);
    msSpin->setButtonSymbols(QAbstractSpinBox::NoButtons);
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

    auto *grid = new QGridLayout(this);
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

    applyLanguageStyle();
    title->setText(tr("延时"));
}

void DelayForm::refresh(bool)
{
    const QSignalBlocker blocker(msSpin);
    if (unitLocked) {
        msSpin->setValue(0);
        cmLabel->setText(QStringLiteral("0"));
        inchLabel->setText(QStringLiteral("0"));
        return;
    }
    msSpin->setValue(liveGroup.outputs[currentOutput].delay);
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
