#include "delaydlg.h"

#include "ch_gainphaseform.h"
#include "comboxbtn.h"
#include "delayarrowwidget.h"
#include "delaydlgform.h"
#include "deviceimage.h"
#include "mainwindowhost.h"
#include "mutebutton.h"
#include "numspin.h"
#include "setdelaylinkform.h"
#include "speakerplaces.h"
#include "valuecodes.h"

#include <QLineEdit>
#include <QPainter>
#include <QSignalBlocker>
#include <QStyleOption>

namespace
{
constexpr int typeCount = 31;
constexpr int longestDelay = 384;
constexpr int selectionDelayMs = 100;

bool isOutput(int route)
{
    return route >= 0 && route < 8;
}

bool isMuted(int route)
{
    return liveGroup.outputs[route].on == 0;
}

// Combo index of a delay unit and back: 0 ms, 1 cm, 2 inch.
int unitIndex(int unit)
{
    return unit - delayUnitMs;
}
} // namespace

DelayDlg::DelayDlg(QWidget *parent) : FramelessDialog(parent), ui(new DelayDlgForm)
{
    ui->setupUi(this);
    setTitleRow(ui->QWidget_Title_Label, ui->QB_CloseDlg, ui->QB_minimize);
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowFlags(Qt::FramelessWindowHint | Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint);
    delayDlgInstance = this;
    showUnitInCombo();
    connect(ui->QCOMBOX_DelayUint, qOverload<int>(&QComboBox::currentIndexChanged), this,
            &DelayDlg::On_DelayUint_CurChanged);
    selectionTimer.setSingleShot(true);
    selectionTimer.setInterval(selectionDelayMs);
    connect(&selectionTimer, &QTimer::timeout, this, &DelayDlg::SLOT_ChannelID_Changed);
    buildUi();
}

DelayDlg::~DelayDlg()
{
    delete ui;
    if (delayDlgInstance == this)
        delayDlgInstance = nullptr;
}

void DelayDlg::buildUi()
{
    allDelaySpins = findChildren<NumSpin *>();
    allSpeakerButtons = findChildren<MuteButton *>();
    for (NumSpin *spin : allDelaySpins) {
        spin->setUnitType(delayUnit, false);
        spin->setRange(0, longestDelay);
        connect(spin, &NumSpin::spinClicked, this, &DelayDlg::DelaySpinClicked);
        connect(spin, &NumSpin::spinValue_Changed, this, &DelayDlg::DelaySpinChanged);
    }
    for (MuteButton *button : allSpeakerButtons)
        connect(button, &MuteButton::mouseClicked, this, &DelayDlg::DelayBtnClicked);
    buildSpeakerLists();

    arrowWidget = new DelayArrowWidget(this);
    arrowWidget->move(724, 90);
    arrowWidget->hide();
    delayLinkForm = new SetDelayLinkForm(this);
    delayLinkForm->setGeometry(30, 64, SetDelayLinkForm::panelWidth, SetDelayLinkForm::panelHeight);
    delayLinkForm->show();
    buildTiles();
    rebuildSpeakerMap();
}

// The images keep the corner the form gives each button; their own size replaces the form's.
void DelayDlg::buildSpeakerLists()
{
    for (int t = 1; t <= typeCount; ++t) {
        const QString number = QString::number(t);
        speakerButtonsA.append(findChild<MuteButton *>(QStringLiteral("QBtn_CHDelay_") + number));
        speakerButtonsB.append(findChild<MuteButton *>(QStringLiteral("QBtn_CHDelayB_") + number));
        delaySpinsA.append(findChild<NumSpin *>(QStringLiteral("QSP_Delay_") + number));
        delaySpinsB.append(findChild<NumSpin *>(QStringLiteral("QSP_DelayB_") + number));
        setSpeakerIcons(speakerButtonsA.last(), t);
        setSpeakerIcons(speakerButtonsB.last(), t);
    }
}

void DelayDlg::buildTiles()
{
    for (int i = 0; i < 8; ++i) {
        auto *tile = new CH_GainPhaseForm(this);
        tile->setGeometry(110 + 86 * i, 600, 58, 70);
        tile->setRoute(i);
        tile->show();
        tileGainSpins.append(tile->findChildren<NumSpin *>());
        if (isOutput(currentOutput) && linkIds[1 + i] == linkIds[1 + currentOutput])
            tile->setSelected(true);
        gainPhaseTiles[i] = tile;
    }
    if (isOutput(currentOutput))
        gainPhaseTiles[currentOutput]->setSelected(true);
}

CH_GainPhaseForm *DelayDlg::gainPhaseTile(int route) const
{
    return isOutput(route) ? gainPhaseTiles[route] : nullptr;
}

// One output of a type sits on row A; a second one on row B. With three or more, row A ends with the second
// highest and row B with the highest; the lower ones get no place.
void DelayDlg::rebuildSpeakerMap()
{
    secondOutputs.clear();
    for (MuteButton *button : allSpeakerButtons) {
        button->setCheckedLook(false, true);
        button->route = -1;
        button->hide();
    }
    for (NumSpin *spin : allDelaySpins)
        spin->hide();
    for (int i = 0; i < 8; ++i) {
        gainPhaseTiles[i]->refresh();
        if (secondOutputs.contains(i))
            continue;
        const int type = sysData.speakerTypes[i];
        if (type < 1 || type > typeCount)
            continue;
        bindPlace(speakerButtonsA[type - 1], delaySpinsA[type - 1], i);
        const int second = secondOutputOfType(type);
        if (second >= 0) {
            bindPlace(speakerButtonsB[type - 1], delaySpinsB[type - 1], second);
            secondOutputs.append(second);
        }
    }
    highlightLinkedButtons();
    collectVisibleSpins();
    updateArrow();
}

void DelayDlg::bindPlace(MuteButton *button, NumSpin *spin, int route)
{
    button->show();
    button->route = route;
    button->setCheckedLook(isMuted(route), true);
    spin->show();
    spin->route = route;
    spin->setValueChecked(liveGroup.outputs[route].delay);
}

// Giving a field the focus is the program's doing, not a click: its spinClicked is not heard.
void DelayDlg::selectRoute(int route)
{
    if (!isOutput(route))
        return;
    currentRoute = route;
    for (int j = 0; j < typeCount; ++j) {
        for (int row = 0; row < 2; ++row) {
            MuteButton *button = row == 0 ? speakerButtonsA[j] : speakerButtonsB[j];
            NumSpin *spin = row == 0 ? delaySpinsA[j] : delaySpinsB[j];
            if (button->route == route) {
                button->setHighlighted(true);
                const QSignalBlocker quiet(spin);
                spin->setFocus(Qt::OtherFocusReason);
                continue;
            }
            if (!spin->isHidden())
                button->setHighlighted(false);
            spin->clearFocus();
        }
    }
    highlightLinkedButtons();
    updateArrow();
}

void DelayDlg::highlightLinkedButtons()
{
    if (!isOutput(currentRoute))
        return;
    for (MuteButton *button : allSpeakerButtons) {
        if (isOutput(button->route) && delayLinkIds[button->route] == delayLinkIds[currentRoute])
            button->setHighlighted(true);
    }
}

void DelayDlg::updateArrow()
{
    if (isOutput(currentRoute) && sysData.speakerTypes[currentRoute] != 0) {
        arrowWidget->show();
        arrowWidget->setChannel(currentRoute);
        return;
    }
    arrowWidget->hide();
    ui->lineEdit_KILLFOCUS->setFocus(Qt::OtherFocusReason);
}

void DelayDlg::refreshMuteIcons()
{
    for (MuteButton *button : allSpeakerButtons) {
        if (isOutput(button->route))
            button->setCheckedLook(isMuted(button->route), true);
    }
}

void DelayDlg::refreshPanel(int route)
{
    if (CH_GainPhaseForm *tile = gainPhaseTile(route))
        tile->refresh();
}

// A hidden field keeps its last output, so only visible ones count.
NumSpin *DelayDlg::visibleSpinOf(int route) const
{
    for (NumSpin *spin : allDelaySpins) {
        if (!spin->isHidden() && spin->route == route)
            return spin;
    }
    return nullptr;
}

void DelayDlg::setRouteDelaySpin(int route)
{
    if (!isOutput(route))
        return;
    if (NumSpin *spin = visibleSpinOf(route))
        spin->setValueChecked(liveGroup.outputs[route].delay);
}

void DelayDlg::collectVisibleSpins()
{
    delaySpinList.clear();
    for (int k = 0; k < allDelaySpins.size(); ++k) {
        if (!allDelaySpins[k]->isHidden())
            delaySpinList.append(k);
    }
}

// Fields announce only edits, so an edit equal to the shown (clamped) value of an out-of-range delay is stored.
// The group moves by the difference from the stored delay taken within range.
void DelayDlg::DelaySpinChanged(int mDelay, int mRouteID)
{
    if (!isOutput(mRouteID))
        return;
    const int old = liveGroup.outputs[mRouteID].delay;
    if (mDelay == old)
        return;
    liveGroup.outputs[mRouteID].delay = static_cast<uint16_t>(mDelay);
    if (mRouteID == currentOutput)
        emit UpdateDelay();
    arrowWidget->setChannel(mRouteID);
    const int delta = mDelay - qBound(0, old, longestDelay);
    for (int i = 0; i < 8; ++i) {
        if (i == mRouteID || delayLinkIds[i] != delayLinkIds[mRouteID])
            continue;
        OutputData &out = liveGroup.outputs[i];
        out.delay = static_cast<uint16_t>(qBound(0, out.delay + delta, longestDelay));
        if (i == currentOutput)
            emit UpdateDelay();
        setRouteDelaySpin(i);
    }
}

void DelayDlg::DelaySpinClicked(int mRoute)
{
    if (!isOutput(mRoute) || mRoute == currentRoute)
        return;
    currentRoute = mRoute;
    selectionTimer.start();
}

void DelayDlg::SLOT_ChannelID_Changed()
{
    if (mainWindow && isOutput(currentRoute))
        mainWindow->selectChannel(currentRoute);
}

// Mute is never shared with linked outputs and leaves the current output as it is.
void DelayDlg::DelayBtnClicked()
{
    auto *button = qobject_cast<MuteButton *>(sender());
    if (!button || !isOutput(button->route))
        return;
    const bool wasMuted = button->isCheckedLook();
    liveGroup.outputs[button->route].on = wasMuted ? 1 : 0;
    button->setCheckedLook(!wasMuted, true);
    emit chMuteClicked(button->route);
}

void DelayDlg::On_DelayUint_CurChanged(int index)
{
    if (index < 0 || index > 2)
        return;
    const int unit = delayUnitMs + index;
    if (unit != delayUnit) {
        delayUnit = unit;
        for (NumSpin *spin : allDelaySpins)
            spin->setUnitType(unit, true);
    }
    arrowWidget->update();
}

void DelayDlg::showUnitInCombo()
{
    if (delayUnit >= delayUnitMs && delayUnit <= delayUnitInch)
        ui->QCOMBOX_DelayUint->setCurrentIndex(unitIndex(delayUnit));
}

// The combo is refilled here; its index changes are the program's, so they never reach the unit slot.
void DelayDlg::retranslate()
{
    {
        const QSignalBlocker quiet(ui->QCOMBOX_DelayUint);
        ui->retranslateUi(this);
        showUnitInCombo();
    }
    arrowWidget->retranslate();
    delayLinkForm->retranslate();
    for (CH_GainPhaseForm *tile : gainPhaseTiles)
        tile->retranslate();
}

void DelayDlg::on_QB_CloseDlg_clicked()
{
    close();
}

void DelayDlg::on_QB_minimize_clicked()
{
    showMinimized();
}

// Every way out (close button, window system, reject) passes here; the main window drops its pointer once.
void DelayDlg::announceClose()
{
    if (closeAnnounced)
        return;
    closeAnnounced = true;
    emit closeDelayDlg();
}

void DelayDlg::closeEvent(QCloseEvent *event)
{
    announceClose();
    FramelessDialog::closeEvent(event);
}

// A reject only hides a dialog; this one goes away whichever way it ends.
void DelayDlg::done(int result)
{
    announceClose();
    FramelessDialog::done(result);
    deleteLater();
}

// The car picture comes from the style sheet, which a dialog subclass only draws when asked.
void DelayDlg::paintEvent(QPaintEvent *)
{
    QStyleOption option;
    option.initFrom(this);
    QPainter painter(this);
    style()->drawPrimitive(QStyle::PE_Widget, &option, &painter, this);
}
