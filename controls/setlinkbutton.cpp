/*
 * Builds a menu of labels, each carrying its group number as action data. A choice writes the link
 * id and group flag of the block picked by blockType and channel, then shows the number and emits
 * mouseClicked.
 */
#include "setlinkbutton.h"

#include "deviceimage.h"
#include "unitwindow.h"

#include <QLabel>
#include <QMenu>
#include <QWidgetAction>

namespace
{
constexpr int outputBlock = 4;
constexpr int entryCount = 5;
// Ids the program assigns by itself are the output indexes (0..7); a chosen group stays clear of them.
constexpr int chosenGroupBase = 200;

// Cancelling (group 0) puts the block back into a group of its own, the id it has after a reset.
int linkId(int group, int aloneId)
{
    return group == 0 ? aloneId : chosenGroupBase + group;
}
} // namespace

SetLinkButton::SetLinkButton(QWidget *parent) : LinkGroupButton(parent)
{
    buildMenu();
}

void SetLinkButton::buildMenu()
{
    menu = new QMenu(this);
    menuWindow = new UnitWindow(menu);
    menu->setObjectName(QStringLiteral("QMenu_LinkBtn"));
    for (int position = 1; position <= entryCount; ++position) {
        // The last entry cancels and carries group 0, the others their own position.
        const bool cancel = position == entryCount;
        const QString name = QStringLiteral("LinkActLabel%1").arg(position);
        auto *label = new QLabel(cancel ? tr("取消联调") : tr("联调 ") + QString::number(position));
        label->setObjectName(name);
        label->setFixedSize(80, 30);
        label->setAlignment(Qt::AlignCenter);
        const QString border = position == 1 ? QString() : QStringLiteral("border-top:1px solid #8b969d;");
        label->setStyleSheet(QStringLiteral("QLabel#%1{color:#010001;background:#c7cdd1;%2}"
                                            "QLabel#%1:hover{background:#58646e;color:#fff;}")
                                 .arg(name, border));
        auto *action = new QWidgetAction(menu);
        // The action takes ownership of the label, and the menu owns the action.
        action->setDefaultWidget(label);
        action->setData(cancel ? 0 : position);
        menu->addAction(action);
    }
    connect(menu, &QMenu::triggered, this, &SetLinkButton::SLOT_Link_Changed);
}

// The entries are translated while they are built, so changed texts need a new menu. The old one
// is deleted at once, so this must not be called from one of its own signals.
void SetLinkButton::rebuildMenu()
{
    disconnect(menu, &QMenu::triggered, this, &SetLinkButton::SLOT_Link_Changed);
    delete menu;
    buildMenu();
}

QPoint SetLinkButton::menuPosition() const
{
    return QPoint(width(), 0);
}

void SetLinkButton::SLOT_Link_Changed(QAction *mAct)
{
    // A choice made after the menu's window has lapsed is dropped before anything is written.
    if (menuWindow->lapsed())
        return;
    const int group = mAct->data().toInt();
    if (blockType == outputBlock) {
        if (channel >= 0 && channel < 8) {
            // Slot 0 belongs to the input, so outputs are shifted by one: output 2 in group 3
            // stores 203 in slot 3, and cancelling stores 2 there.
            linkIds[1 + channel] = linkId(group, channel);
            liveGroup.outputs[channel].linkFlag = static_cast<uint8_t>(group);
        }
    } else if (channel >= 0 && channel < 9) {
        // Here channel is the slot itself, so the id for standing alone is one less, except for
        // slot 0, which keeps 0.
        linkIds[channel] = linkId(group, channel == 0 ? 0 : channel - 1);
        liveGroup.music.settings5 = static_cast<uint8_t>(group);
    }
    setText(group == 0 ? QString() : QString::number(group));
    emit mouseClicked();
}
