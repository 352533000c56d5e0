#include "delayoffdlg.h"

#include "custombutton.h"
#include "deviceimage.h"
#include "dialogform.h"
#include "pixmapslider.h"
#include "skinfolders.h"

#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>

namespace
{
constexpr int maximumDelay = 255;

CustomButton *makeStepButton(QWidget *parent, const char *name, int x)
{
    auto *button = new CustomButton(parent);
    button->setObjectName(QLatin1String(name));
    button->setGeometry(x, 122, 21, 23);
    button->setCursor(Qt::PointingHandCursor);
    // The spin box keeps the focus, so the wheel goes on stepping after a click on a step button.
    button->setFocusPolicy(Qt::NoFocus);
    return button;
}
} // namespace

DelayOFFDlg::DelayOFFDlg(QWidget *parent)
    : FramelessDialog(parent), typed([this] { delaySpin->interpretText(); },
                                     [this] {
                                         const QSignalBlocker quiet(delaySpin);
                                         delaySpin->setValue(sysData.powerOffDelay);
                                     })
{
    // The power-off delay is the unit's, not hidden by the lock veil: the dialog works on a locked unit.
    setBoundToUnit(true, LockRule::WorksLocked);
    typed.setLockRule(LockRule::WorksLocked);
    buildForm();
    retranslate();
    QMetaObject::connectSlotsByName(this);
    setWindowFlags(dialogform::framelessFlags);
    initControls();
}

DelayOFFDlg::~DelayOFFDlg()
{
    if (delayOffDlgInstance == this)
        delayOffDlgInstance = nullptr;
}

void DelayOFFDlg::buildForm()
{
    setObjectName(QStringLiteral("DelayOFFDlg"));
    setFixedSize(280, 188);
    titleLabel = dialogform::makeLabel<QLabel>(this, "QWidget_Title_Label", QRect());
    titleLabel->setMinimumWidth(100);
    titleLabel->setMaximumHeight(25);
    setTitleRow(titleLabel, dialogform::makeTitleButton(this, "QB_CloseDlg", QRect()));

    delaySpin = new QSpinBox(this);
    delaySpin->setObjectName(QStringLiteral("QSP_DelayOff"));
    delaySpin->setGeometry(116, 70, 61, 22);
    delaySpin->setFont(QFont(QStringLiteral("Arial")));
    delaySpin->setFrame(false);
    delaySpin->setAlignment(Qt::AlignCenter);
    delaySpin->setButtonSymbols(QAbstractSpinBox::NoButtons);
    // Only finished values reach the unit: typing 120 must not send 1 and 12 first.
    delaySpin->setKeyboardTracking(false);
    // The frameless field would open with a caret blinking against its suffix; it takes the focus when clicked.
    delaySpin->setFocusPolicy(Qt::ClickFocus);
    // The toolkit's menu (step, paste) would change the shown value behind the dialog's back.
    delaySpin->setContextMenuPolicy(Qt::NoContextMenu);

    slider = new PixmapSlider(this);
    slider->setObjectName(QStringLiteral("QSlider_DelayOFF"));
    slider->move(60, 120);
    reduceButton = makeStepButton(this, "QBtn_DelayRedu", 28);
    addButton = makeStepButton(this, "QBtn_DelayAdd", 233);
}

void DelayOFFDlg::retranslate()
{
    setWindowTitle(tr("关机延时"));
    titleLabel->setText(tr("关机延时"));
    delaySpin->setSuffix(tr("秒"));
}

// Connected after the stored value is shown, so opening the dialog writes nothing.
void DelayOFFDlg::initControls()
{
    delayOffDlgInstance = this;
    delaySpin->setRange(0, maximumDelay);
    delaySpin->setValue(sysData.powerOffDelay);
    slider->setGroovePixmaps(skinRoot + QStringLiteral("Delay_Uint/DelayOFF_SL_Normal"),
                             skinRoot + QStringLiteral("Delay_Uint/DelayOFF_SL_Focus"));
    slider->setHandlePixmaps(skinRoot + QStringLiteral("Delay_Uint/OFF_Thumb"),
                             skinRoot + QStringLiteral("Delay_Uint/OFF_Thumb"));
    slider->setRange(0, maximumDelay);
    slider->setMargins(0, 0, 2, 0);
    slider->setValue(sysData.powerOffDelay, false);
    connect(delaySpin, qOverload<int>(&QSpinBox::valueChanged), this, &DelayOFFDlg::On_Spin_Changed);
    connect(delaySpin->findChild<QLineEdit *>(), &QLineEdit::textEdited, this, [this] { typed.begin(); });
    delaySpin->installEventFilter(this);
    connect(slider, &PixmapSlider::valueChanged, this, &DelayOFFDlg::SLOT_SliderChanged);
    connect(addButton, &CustomButton::mouseClicked, this, &DelayOFFDlg::SLOT_DelayAdd);
    connect(reduceButton, &CustomButton::mouseClicked, this, &DelayOFFDlg::SLOT_DelayRedu);
}

// Text typed for a unit that went or was replaced is committed as the dialog closes (the field loses the focus):
// it belongs to no unit now and is dropped.
void DelayOFFDlg::storeDelay(int seconds)
{
    if (unitHolds())
        sysData.powerOffDelay = uint8_t(seconds);
}

// The read-out's overlay coming up over the dialog takes the focus from the field: the user has not left it, and
// the text typed before the read-out must not reach the unit the read-out then shows.
bool DelayOFFDlg::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == delaySpin && event->type() == QEvent::FocusOut &&
        typed.keepThrough(delaySpin, delaySpin->findChild<QLineEdit *>(), static_cast<QFocusEvent *>(event)))
        return true;
    return FramelessDialog::eventFilter(watched, event);
}

void DelayOFFDlg::On_Spin_Changed(int nPos)
{
    typed.close();
    if (nPos == sysData.powerOffDelay)
        return;
    storeDelay(nPos);
    slider->setValue(nPos, false);
}

void DelayOFFDlg::SLOT_SliderChanged(int nOffDelay)
{
    if (nOffDelay == sysData.powerOffDelay)
        return;
    storeDelay(nOffDelay);
    const QSignalBlocker blocker(delaySpin);
    delaySpin->setValue(nOffDelay);
}

void DelayOFFDlg::SLOT_DelayAdd()
{
    slider->increment();
}

void DelayOFFDlg::SLOT_DelayRedu()
{
    slider->decrement();
}

void DelayOFFDlg::stepUp()
{
    if (delaySpin->value() >= maximumDelay)
        return;
    delaySpin->setValue(sysData.powerOffDelay + 1);
    storeDelay(delaySpin->value());
}

void DelayOFFDlg::stepDown()
{
    if (delaySpin->value() <= 0)
        return;
    delaySpin->setValue(sysData.powerOffDelay - 1);
    storeDelay(delaySpin->value());
}

// A value still being typed counts as finished when the dialog closes.
void DelayOFFDlg::on_QB_CloseDlg_clicked()
{
    delaySpin->interpretText();
    close();
}
