/*
 * Shows one output's name, speaker type and mute state, and carries a type change through to
 * whatever depends on it. The change runs in a fixed order: default gain, pairing of the next
 * output, delay links, then the open speaker maps and the crossover editor, so the later steps see
 * the types of both outputs. Mute is read from and written to liveGroup, while the highlight frame
 * follows the shared currentOutput.
 */
#include "ch_outroute.h"

#include "ch_map_button.h"
#include "delaydlg.h"
#include "deviceimage.h"
#include "hlp_dlg.h"
#include "mainwindowhost.h"
#include "mypushbutton.h"
#include "numlabel.h"
#include "skinfolders.h"
#include "speakerform.h"
#include "speakertypes.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QPainter>
#include <algorithm>
#include <iterator>

namespace
{
const QString highlightedStyle = QStringLiteral("color:#3894ef;font-weight:bold;");
const QString plainStyle = QStringLiteral("color:#83a0bf;font-weight:normal;");
} // namespace

CH_OutRoute::CH_OutRoute(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("CH_OutRoute"));
    resize(245, 49);
    setMaximumHeight(80);

    channelLabel = new NumLabel(this);
    channelLabel->setObjectName(QStringLiteral("QLabel_CH_Btn"));
    channelLabel->setFixedWidth(70);
    typeButton = new CH_Map_Button(this);
    typeButton->setObjectName(QStringLiteral("QB_CH_TypeName"));
    typeButton->setFixedSize(81, 22);
    typeButton->setCursor(Qt::PointingHandCursor);
    typeButton->setFocusPolicy(Qt::StrongFocus);
    muteButton = new myPushButton(this);
    muteButton->setObjectName(QStringLiteral("QCH_B_Mute"));
    muteButton->setFixedSize(24, 24);
    muteButton->setFocusPolicy(Qt::NoFocus);

    auto *grid = new QGridLayout(this);
    grid->setContentsMargins(9, 0, 9, 0);
    auto *row = new QHBoxLayout;
    row->setSpacing(0);
    row->addWidget(channelLabel);
    row->addStretch();
    row->addWidget(typeButton);
    row->addStretch();
    row->addWidget(muteButton);
    grid->addLayout(row, 0, 0);

    // Connects only the mute button, whose slot follows the on_<object name>_<signal> pattern. The
    // label and the type selector have slots with other names and are connected by hand.
    QMetaObject::connectSlotsByName(this);
    buildUi();
    connect(typeButton, &CH_Map_Button::eqChanged, this, &CH_OutRoute::On_CHType_Changed);
}

void CH_OutRoute::buildUi()
{
    muteButton->setPixmaps(skinOutputDir + QStringLiteral("MUTENormal"), skinOutputDir + QStringLiteral("MUTEFocus"),
                           skinOutputDir + QStringLiteral("MUTESel"), skinOutputDir + QStringLiteral("MUTESel"),
                           QString(), QString());
    channelLabel->setStyleSheet(plainStyle);
    channelLabel->setClickable(true);
    connect(channelLabel, &NumLabel::clicked, this, &CH_OutRoute::SLOT_CH_clicked);
}

void CH_OutRoute::setRoute(int route)
{
    if (route < 0 || route > 7)
        return;
    m_route = route;
    channelLabel->setText(QStringLiteral("CH-") + QString::number(route + 1));
    // Only switches the highlight on; the plain style is already there from buildUi().
    if (route == currentOutput)
        setHighlighted(true);
    typeButton->channel = route;
    typeButton->bindingMode = 4;
    typeButton->refreshText();
}

void CH_OutRoute::setHighlighted(bool on)
{
    channelLabel->setStyleSheet(on ? highlightedStyle : plainStyle);
    // The label follows the argument, but paintEvent() compares m_route with currentOutput. A
    // change of output therefore has to set currentOutput before the repaint, and both the old and
    // the new tile need one.
    update();
}

void CH_OutRoute::refreshMute()
{
    // The checked look means muted, the reverse of the stored flag: on == 0 shows as checked.
    muteButton->setCheckedLook(liveGroup.outputs[m_route].on == 0, true);
    refreshTypeName();
}

void CH_OutRoute::refreshTypeName()
{
    typeButton->refreshText();
}

void CH_OutRoute::setLocked(bool locked)
{
    typeButton->setLocked(locked);
}

void CH_OutRoute::retranslate()
{
    typeButton->rebuildMenu();
}

void CH_OutRoute::SLOT_CH_clicked()
{
    if (mainWindow)
        mainWindow->selectChannel(m_route);
}

void CH_OutRoute::on_QCH_B_Mute_clicked()
{
    const bool muted = muteButton->isCheckedLook();
    // Stored before the windows below are told, because the delay dialog's refreshMuteIcons()
    // reads this flag again.
    liveGroup.outputs[m_route].on = muted ? 1 : 0;
    muteButton->setCheckedLook(!muted, true);
    if (auto *map = qobject_cast<SpeakerForm *>(speakerFormInstance))
        map->refreshMuteIcons();
    if (auto *dialog = qobject_cast<DelayDlg *>(delayDlgInstance))
        dialog->refreshMuteIcons();
}

void CH_OutRoute::On_CHType_Changed()
{
    setDefaultOutputGain(m_route);
    if (mainWindow && m_route == currentOutput)
        mainWindow->refreshAll(true);
    // The last output, 7, has no next one; the test in front keeps the pairing from indexing
    // output 8.
    const bool paired = m_route < 7 && autoPairNextRoute();
    applyDelayLinkMode(delayLinkMode);
    if (auto *dialog = qobject_cast<DelayDlg *>(delayDlgInstance)) {
        // The rebuild unbinds every speaker button and binds them again by type, which clears
        // their looks. selectRoute() has to follow to bring back the highlight, the focus and the
        // arrow.
        dialog->rebuildSpeakerMap();
        dialog->selectRoute(currentOutput);
    }
    if (auto *map = qobject_cast<SpeakerForm *>(speakerFormInstance)) {
        map->rebuildSpeakerMap();
        map->selectRoute(currentOutput);
    }
    HLP_Dlg *crossover = mainWindow ? mainWindow->crossoverEditor() : nullptr;
    if (!crossover)
        return;
    crossover->cacheLinkedFrequencies(m_route);
    // The paired output got new frequencies too; its remembered ones would come back at its filter switch.
    if (paired)
        crossover->cacheLinkedFrequencies(m_route + 1);
}

// A second output may end up with the partner type while one other output already has it; only two outputs
// of that type stop the pairing.
bool CH_OutRoute::autoPairNextRoute()
{
    const int type = sysData.speakerTypes[m_route];
    int partner = -1;
    // A type that is not the first entry of a pair leaves partner at -1, so nothing is paired.
    for (const auto &pair : lrPairTable) {
        if (pair[0] == type)
            partner = pair[1];
    }
    if (partner < 0)
        return false;
    // Counts all outputs, the next one included. With a left/right pair on outputs 0 and 1, making
    // output 2 left finds one right and turns output 3 into a second; making output 4 left then
    // finds two and stops.
    const int carrying = int(std::count(std::begin(sysData.speakerTypes), std::end(sysData.speakerTypes), partner));
    if (carrying >= 2)
        return false;
    const int next = m_route + 1;
    sysData.speakerTypes[next] = uint8_t(partner);
    copyOutputChannel(m_route, next, false);
    // Runs after the copy, so the default mix stands whatever the copy brought over.
    setDefaultInputMix(next);
    if (mainWindow && currentOutput == next)
        mainWindow->refreshAll(true);
    if (CH_OutRoute *tile = mainWindow ? mainWindow->channelTile(next) : nullptr)
        tile->refreshMute();
    return true;
}

void CH_OutRoute::paintEvent(QPaintEvent *)
{
    if (m_route != currentOutput)
        return;
    QPainter painter(this);
    painter.setPen(QPen(QColor("#3798f2"), 1));
    painter.setBrush(QColor("#19232e"));
    // A one-pixel outline covers one pixel more than the given size: at 245 by 49 its right edge
    // is at x = 243 and its bottom at y = 47, inside the widget.
    painter.drawRect(0, 0, width() - 2, height() - 2);
}
