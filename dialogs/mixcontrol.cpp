/*
 * Edits one byte of the live set's input-mix table through a slider, a value field and two step
 * buttons. Channel and input together select the byte, which is looked up afresh on each load or
 * edit. The slider and the field each have a handler that stores the new value first and then
 * brings the other control into line. The step buttons only move the slider and leave the storing
 * to its handler. Loading runs the other way, from the byte to both controls.
 */
#include "mixcontrol.h"

#include "custombutton.h"
#include "deviceimage.h"
#include "numspin.h"
#include "pixmapslider.h"
#include "skinfolders.h"

#include <QPainter>

namespace
{
constexpr int maxLevel = 100;
constexpr int inputsPerRow = 10;

CustomButton *makeStepButton(QWidget *parent, const char *name, const QRect &geometry)
{
    auto *button = new CustomButton(parent);
    button->setObjectName(QLatin1String(name));
    button->setGeometry(geometry);
    button->setCursor(Qt::PointingHandCursor);
    button->setFocusPolicy(Qt::NoFocus);
    return button;
}
} // namespace

MixControl::MixControl(QWidget *parent) : QWidget(parent)
{
    buildForm();
    initControls();
}

void MixControl::buildForm()
{
    setObjectName(QStringLiteral("MixControl"));
    setFixedSize(106, 26);
    reduButton = makeStepButton(this, "QBtn_Redu", QRect(4, 7, 11, 11));
    addButton = makeStepButton(this, "QBtn_Add", QRect(63, 7, 11, 11));

    levelSpin = new NumSpin(this);
    levelSpin->setObjectName(QStringLiteral("QSP_MixEdit"));
    levelSpin->setGeometry(75, 3, 30, 18);
    levelSpin->setFrame(false);
    levelSpin->setContextMenuPolicy(Qt::NoContextMenu);
    levelSpin->setFont(QFont(QStringLiteral("Arial"), 6));
    QPalette palette = levelSpin->palette();
    palette.setColor(QPalette::Text, QColor(131, 131, 131));
    palette.setColor(QPalette::Disabled, QPalette::Text, QColor(120, 120, 120));
    palette.setColor(QPalette::Base, Qt::transparent);
    palette.setColor(QPalette::Window, Qt::transparent);
    levelSpin->setPalette(palette);

    levelSlider = new PixmapSlider(this);
    levelSlider->setObjectName(QStringLiteral("QSlider_Mix"));
    levelSlider->setGeometry(19, 10, 41, 8);
}

void MixControl::initControls()
{
    levelSpin->setRange(0, maxLevel);
    levelSpin->setUnitType(NumSpin::UnitMixLevel, true);
    levelSlider->setRange(0, maxLevel);
    levelSlider->setFocusTarget(levelSpin, true);
    levelSlider->setGroovePixmaps(skinRoot + QStringLiteral("MixInput/Channel_Normal"),
                                  skinRoot + QStringLiteral("MixInput/Channel_ACT"));
    levelSlider->setHandlePixmaps(skinRoot + QStringLiteral("MixInput/Thumb"),
                                  skinRoot + QStringLiteral("MixInput/Thumb"));
    levelSlider->setMargins(2, 0, 2, 0);

    connect(levelSpin, &NumSpin::spinValue_Changed, this, [this](int value) { On_SPMIXEdit_Changed(value); });
    connect(levelSlider, &PixmapSlider::valueChanged, this, &MixControl::On_SliderMix_Changed);
    connect(levelSpin, &NumSpin::spinClicked, this, &MixControl::On_Spin_Clicked);
    connect(levelSpin, &NumSpin::spinFocusOut, this, &MixControl::On_SpinFocus_Out);
    connect(reduButton, &CustomButton::mouseClicked, this, &MixControl::QBtn_Redu_clicked);
    connect(addButton, &CustomButton::mouseClicked, this, &MixControl::QBtn_Add_clicked);
}

// Only selects the output; the controls keep showing the old level until loadLevel is called.
void MixControl::setChannel(int value)
{
    channel = value;
}

void MixControl::setInput(int value)
{
    input = value;
}

// Returns a pointer into the live set itself, so writing through it is the edit. Callers must test
// for null, which also covers the initial -1 of channel and input.
uint8_t *MixControl::storedLevel() const
{
    if (channel < 0 || channel > 7 || input < 0 || input >= inputsPerRow)
        return nullptr;
    return &liveGroup.outputs[channel].inputMix[input];
}

void MixControl::loadLevel()
{
    const uint8_t *stored = storedLevel();
    if (!stored)
        return;
    // The controls end at 100 while the byte can hold up to 255: a stored 130 is shown as 100, a
    // stored 40 as 40.
    const int shown = qMin(int(*stored), maxLevel);
    levelSlider->setValue(shown, false);
    levelSpin->setValueChecked(shown);
}

// The field reports only the user's commits and steps, never a mere focus pass, so a level stored above 100
// and shown as 100 stays as it is until it is really edited.
void MixControl::On_SPMIXEdit_Changed(int m_MixPos)
{
    uint8_t *stored = storedLevel();
    if (!stored || m_MixPos == *stored)
        return;
    *stored = uint8_t(m_MixPos);
    levelSlider->setValue(m_MixPos, false);
}

void MixControl::On_SliderMix_Changed(int nPos)
{
    // The byte is written before the field is set. Going from 40 to 41, the byte is already 41
    // when the field changes, so if the field reports 41 back, its handler finds no difference and
    // stops.
    uint8_t *stored = storedLevel();
    if (!stored || nPos == *stored)
        return;
    *stored = uint8_t(nPos);
    levelSpin->setValue(nPos);
}

void MixControl::On_Spin_Clicked()
{
    // The flag only selects the frame colours in paintEvent, hence the repaint request.
    focused = true;
    levelSpin->setTextColor(QStringLiteral("#fff"));
    update();
}

void MixControl::On_SpinFocus_Out()
{
    focused = false;
    levelSpin->setTextColor(QStringLiteral("#fff"));
    update();
}

void MixControl::QBtn_Redu_clicked()
{
    // Nothing is stored here: the new level reaches the live set through the slider's valueChanged
    // signal.
    levelSlider->decrement();
}

void MixControl::QBtn_Add_clicked()
{
    levelSlider->increment();
}

void MixControl::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setPen(QColor(focused ? "#4791ec" : "#3b4756"));
    painter.setBrush(QColor(focused ? "#263647" : "#2b333c"));
    // A one-pixel outline extends one pixel past the rectangle's size: at width 106 the rectangle
    // is 104 wide and paints columns 0 to 104, inside the widget.
    painter.drawRect(0, 0, width() - 2, height() - 2);
}
