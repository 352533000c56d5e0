/*
 * Turns a click on one of five buttons into a delay link mode and has the groups rebuilt from it.
 * The buttons are created from a table, collected into a list and from then on known by their
 * index, which serves as the mode in the texts, in the checked look and in the click slot.
 * delayLinkMode is shared state, so a change made elsewhere shows only after
 * refreshDelayLinkButtons.
 */
#include "setdelaylinkform.h"

#include "delaydlg.h"
#include "deviceimage.h"
#include "mypushbutton.h"
#include "skinfolders.h"
#include "speakerform.h"
#include "speakertypes.h"

#include <QLabel>
#include <QPainter>
#include <QStyleOption>

namespace
{
// In mode order; on screen they stand Front, Rear, Subwoofer, All, None.
struct ModeButton {
    const char *name;
    int y;
};

// The row number becomes the mode, so rows must not be sorted by y; the screen order comes from y
// alone.
const ModeButton modeButtons[5] = {
    {"Qbtn_FrontDelayLink", 36}, {"Qbtn_RearDelayLink", 63}, {"Qbtn_AllDelayLink", 117},
    {"Qbtn_NoDelayLink", 145},   {"Qbtn_SubLink", 90},
};
} // namespace

SetDelayLinkForm::SetDelayLinkForm(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("SetDelayLinkForm"));
    resize(123, 193);
    caption = new QLabel(this);
    caption->setObjectName(QStringLiteral("label_SetDelayLink"));
    caption->setGeometry(3, 3, panelWidth - 6, 20);
    caption->setAlignment(Qt::AlignCenter);
    // (96 - 75) / 2 is 10 in whole pixels, which leaves 10 to the left of a button and 11 to the
    // right.
    constexpr int buttonWidth = 75;
    for (const ModeButton &mode : modeButtons) {
        auto *button = new myPushButton(this);
        button->setObjectName(QLatin1String(mode.name));
        button->setGeometry((panelWidth - buttonWidth) / 2, mode.y, buttonWidth, 23);
    }
    // The button list is still empty at this point, so only the title and caption are set; buildUi
    // fills in the button texts once it has the list.
    retranslate();
    buildUi();
}

void SetDelayLinkForm::buildUi()
{
    // Children are listed in the order they were created, which makes list index and table row the
    // same. Another myPushButton in this panel would join the list and count as a mode.
    delayLinkButtons = findChildren<myPushButton *>();
    for (myPushButton *button : delayLinkButtons) {
        button->setPixmaps(skinRoot + QStringLiteral("Delay_Uint/Delay_BTN_Normal"),
                           skinRoot + QStringLiteral("Delay_Uint/Delay_BTN_Normal"),
                           skinRoot + QStringLiteral("Delay_Uint/Delay_BTN_Sel"),
                           skinRoot + QStringLiteral("Delay_Uint/Delay_BTN_Sel"), QString(), QString());
        button->setTextColors(QColor("#cbd3db"), QColor("#cbd3db"), QColor("#fff"), QColor("#fff"));
        button->setTextOffsetY(-1);
        connect(button, &QPushButton::clicked, this, &SetDelayLinkForm::SLOT_SetDelayLink);
    }
    setButtonTexts();
    refreshDelayLinkButtons();
}

void SetDelayLinkForm::setButtonTexts()
{
    // In mode order like modeButtons; both have to change together, and the array must hold a name
    // for each button in the list.
    const QString names[5] = {tr("前声场"), tr("后声场"), tr("全声场"), tr("无"), tr("超低音")};
    for (int i = 0; i < delayLinkButtons.size(); ++i) {
        delayLinkButtons[i]->setText(QString());
        delayLinkButtons[i]->setTexts(names[i], names[i]);
    }
}

void SetDelayLinkForm::refreshDelayLinkButtons()
{
    for (int i = 0; i < delayLinkButtons.size(); ++i)
        delayLinkButtons[i]->setCheckedLook(i == delayLinkMode, true);
}

void SetDelayLinkForm::retranslate()
{
    setWindowTitle(QStringLiteral("Form"));
    caption->setText(tr("延时群组"));
    setButtonTexts();
}

// Choosing the mode already in force recomputes the groups from the current speaker types.
void SetDelayLinkForm::SLOT_SetDelayLink()
{
    // All buttons share this slot and the sender tells them apart. Called other than by a button's
    // signal, it finds no match, gets -1 and leaves the mode alone.
    const int mode = int(delayLinkButtons.indexOf(qobject_cast<myPushButton *>(sender())));
    if (mode < 0)
        return;
    delayLinkMode = mode;
    refreshDelayLinkButtons();
    // The groups are rebuilt before the dialog and the speaker map select the current output
    // again, so both work with the new links.
    applyDelayLinkMode(mode);
    if (auto *dialog = qobject_cast<DelayDlg *>(parentWidget()))
        dialog->selectRoute(currentOutput);
    if (auto *map = qobject_cast<SpeakerForm *>(speakerFormInstance))
        map->selectRoute(currentOutput);
}

// The panel's background comes from the style sheet, which a plain QWidget subclass only draws when asked.
void SetDelayLinkForm::paintEvent(QPaintEvent *)
{
    QStyleOption option;
    option.initFrom(this);
    QPainter painter(this);
    style()->drawPrimitive(QStyle::PE_Widget, &option, &painter, this);
}
