/*
 * Shows the delay of the current output in three units and lets the user change it with a slider.
 * The step buttons only move the slider, so each edit arrives in SLOT_SliderValueChanged, which
 * writes the live group, refreshes the read-out, shifts the linked outputs and updates the delay
 * dialog if there is one. The stored delay is the single source for the display: refresh reads it
 * again instead of using the slider position. The constructor creates the widgets before it sets
 * texts, ranges and connections, and leaves the values to a later refresh.
 */
#include "delayform.h"

#include "custombutton.h"
#include "delaydlg.h"
#include "deviceimage.h"
#include "linkedoutputs.h"
#include "numspin.h"
#include "pixmapslider.h"
#include "skinfolders.h"
#include "valuecodes.h"

#include <QCoreApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace
{
// Upper limit of the slider, the read-out and the linked outputs' delays after an edit, in the
// units of the stored delay. A stored value can lie above it until it is edited.
constexpr int longestDelay = 384;

QString distanceText(int output, int unit)
{
    // Six significant digits without trailing zeros: 12.5 stays "12.5" and is not padded.
    return QString::number(delayInUnit(output, unit), 'g', 6);
}
} // namespace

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
    // The field only displays; edits come from the slider and its step buttons.
    msSpin->setEnabled(false);
    msSpin->setAlignment(Qt::AlignCenter);
    msSpin->setButtonSymbols(QAbstractSpinBox::NoButtons);
    msLabel = new QLabel(readOut);
    msLabel->setObjectName(QStringLiteral("label_MS_Delay"));
    msLabel->setGeometry(6, 10, 54, 16);
    msLabel->setAlignment(Qt::AlignCenter);
    cmLabel = new QLabel(readOut);
    cmLabel->setObjectName(QStringLiteral("label_CM_Delay"));
    cmLabel->setGeometry(6, 39, 54, 12);
    cmLabel->setAlignment(Qt::AlignCenter);
    inchLabel = new QLabel(readOut);
    inchLabel->setObjectName(QStringLiteral("label_INCH_Delay"));
    inchLabel->setGeometry(6, 66, 54, 12);
    inchLabel->setAlignment(Qt::AlignCenter);
    static const char *const unitNames[3] = {"label_MS_Unit", "label_CM_Unit", "label_INCH_Unit"};
    static const int unitRows[3] = {9, 37, 64};
    for (int i = 0; i < 3; ++i) {
        unitLabels[i] = new QLabel(readOut);
        unitLabels[i]->setObjectName(QLatin1String(unitNames[i]));
        unitLabels[i]->setGeometry(65, unitRows[i], 29, 16);
        unitLabels[i]->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    }
    sliderHost = new QWidget(this);
    sliderHost->setObjectName(QStringLiteral("widget_DelaySlider"));
    sliderHost->setMinimumSize(71, 150);
    stepUp = new CustomButton(sliderHost);
    stepUp->setObjectName(QStringLiteral("QBtn_DelayAdd"));
    stepUp->setGeometry(40, 20, 21, 23);
    stepDown = new CustomButton(sliderHost);
    stepDown->setObjectName(QStringLiteral("QBtn_DelayRedu"));
    stepDown->setGeometry(40, 140, 21, 23);
    for (CustomButton *button : {stepUp, stepDown})
        button->setCursor(Qt::PointingHandCursor);
    slider = new PixmapSlider(sliderHost);
    slider->setObjectName(QStringLiteral("QSlider_CH_Delay"));
    slider->move(5, 10);

    // The slider column needs the panel's whole height.
    auto *grid = new QGridLayout(this);
    // The lower step button ends at y 163 (140 + 23) and the panel is 165 high, so default margins
    // around the grid would cut it off.
    grid->setContentsMargins(0, 0, 0, 0);
    auto *row = new QHBoxLayout;
    row->addStretch();
    auto *column = new QVBoxLayout;
    // -1 leaves the left and right margins at Qt's default; only top and bottom are fixed.
    column->setContentsMargins(-1, 8, -1, 10);
    column->addWidget(title);
    column->addStretch();
    column->addWidget(readOut);
    column->addStretch();
    row->addLayout(column);
    row->addWidget(sliderHost);
    row->addStretch();
    grid->addLayout(row, 0, 0);

    retranslateForm();
    buildUi();
}

void DelayForm::buildUi()
{
    slider->setGroovePixmaps(skinRoot + QStringLiteral("Delay_Uint/Delay_SL_Focus"),
                             skinRoot + QStringLiteral("Delay_Uint/Delay_SL_Normal"));
    slider->setHandlePixmaps(skinRoot + QStringLiteral("Delay_Uint/Delay_Thumb"),
                             skinRoot + QStringLiteral("Delay_Uint/Delay_Thumb"));
    slider->setRange(0, longestDelay);
    slider->setMargins(3, 7, 0, 4);
    // It lies over the same spot as msSpin, which shows the milliseconds.
    msLabel->hide();
    msSpin->setRange(0, longestDelay);
    msSpin->setUnitType(NumSpin::UnitDelayMs, false);
    // Connected after the ranges are set, so a value adjusted by setRange cannot be taken for an
    // edit and written to the live group.
    connect(slider, &PixmapSlider::valueChanged, this, &DelayForm::SLOT_SliderValueChanged);
    connect(stepUp, &CustomButton::mouseClicked, this, &DelayForm::SLOT_DelayAdd);
    connect(stepDown, &CustomButton::mouseClicked, this, &DelayForm::SLOT_DelayRedu);
    applyLanguageStyle();
}

// The three value labels receive placeholder text here, so a refresh has to follow before the
// panel shows real values again.
void DelayForm::retranslateForm()
{
    setWindowTitle(QStringLiteral("Form"));
    title->setText(tr("延时"));
    for (QLabel *label : {msLabel, cmLabel, inchLabel})
        label->setText(tr("TextLabel"));
    // The channel-settings dialog names the same units.
    unitLabels[0]->setText(QCoreApplication::translate("DelayDlg", "毫秒"));
    unitLabels[1]->setText(QCoreApplication::translate("DelayDlg", "厘米"));
    unitLabels[2]->setText(QCoreApplication::translate("DelayDlg", "英寸"));
    stepUp->setText(QString());
    stepDown->setText(QString());
}

// While the unit is locked the panel shows zero and the slider goes to 0 as well, whatever
// moveSlider says; the live group is not touched.
void DelayForm::refresh(bool moveSlider)
{
    if (unitLocked) {
        msSpin->setValueChecked(0);
        cmLabel->setText(QStringLiteral("0"));
        inchLabel->setText(QStringLiteral("0"));
        slider->setValue(0, false);
        return;
    }
    const int c = currentOutput;
    msSpin->setValueChecked(liveGroup.outputs[c].delay);
    // Code 5 yields the centimetre text and 6 the inch text, both converted from the stored delay
    // of the output.
    cmLabel->setText(distanceText(c, 5));
    inchLabel->setText(distanceText(c, 6));
    if (moveSlider)
        slider->setValue(liveGroup.outputs[c].delay, false);
}

// The linked outputs move by the difference from the stored delay taken within range, so one step on a
// delay that came out of range from the unit or a file does not throw the whole group to a limit.
void DelayForm::SLOT_SliderValueChanged(int mDelay)
{
    const int c = currentOutput;
    const int old = liveGroup.outputs[c].delay;
    // Also ends the call when the slider merely reports the value already stored, so linked
    // outputs are not shifted.
    if (mDelay == old)
        return;
    // Must precede refresh, which reads the delay back from the live group.
    liveGroup.outputs[c].delay = static_cast<uint16_t>(mDelay);
    refresh(false);
    // The cast gives null when no delay dialog exists, and the edit then affects just the panel
    // and the data.
    auto *dialog = qobject_cast<DelayDlg *>(delayDlgInstance);
    if (dialog)
        dialog->setRouteDelaySpin(c);
    // With a stored delay of 400 and the slider now at 383, the difference is 383 - 384 = -1, not
    // -17, and a linked output at 10 goes to 9.
    const int delta = mDelay - qBound(0, old, longestDelay);
    for (int o : delayLinkedOutputs(c)) {
        OutputData &out = liveGroup.outputs[o];
        // Each linked output is limited on its own: at 380, a step of +10 gives 384. Differences
        // within the group shrink once a member reaches a limit. The sum is formed as int, so it
        // can go below 0 before it is bounded and narrowed.
        out.delay = static_cast<uint16_t>(qBound(0, out.delay + delta, longestDelay));
        if (dialog)
            dialog->setRouteDelaySpin(o);
    }
    if (dialog)
        dialog->updateArrow();
}

// Goes through the slider so that a step follows the same path as a drag, including the linked
// outputs.
void DelayForm::SLOT_DelayRedu()
{
    slider->decrement();
}

void DelayForm::SLOT_DelayAdd()
{
    slider->increment();
}

// The read-out frame carries the unit captions, so it follows the language of the texts.
void DelayForm::applyLanguageStyle()
{
    const QString frame = languageId == 1 ? QStringLiteral("Delay_Uint/DelayFrom_EN_border")
                                          : QStringLiteral("Delay_Uint/DelayFrom_border");
    readOut->setStyleSheet(QStringLiteral("background:url(%1%2) no-repeat;").arg(skinRoot, frame));
    // A style sheet without a selector also applies to child widgets, so without this each value
    // and unit label would repeat the frame picture.
    for (QWidget *w : {static_cast<QWidget *>(msSpin), static_cast<QWidget *>(cmLabel),
                       static_cast<QWidget *>(inchLabel), static_cast<QWidget *>(unitLabels[0]),
                       static_cast<QWidget *>(unitLabels[1]), static_cast<QWidget *>(unitLabels[2])})
        w->setStyleSheet(QStringLiteral("background:transparent;border:none;"));
}

// refresh comes last because retranslateForm overwrites the values with placeholders.
void DelayForm::retranslate()
{
    applyLanguageStyle();
    retranslateForm();
    refresh(true);
}
