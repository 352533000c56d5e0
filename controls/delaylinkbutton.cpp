/*
 * Builds a popup of coloured entries and turns the picked one into a link id for the output in
 * route. Each action carries its group number as data, which SLOT_Link_Changed reads back to store
 * the id, recolour the button and emit mouseClicked. A pick is dropped when menuWindow reports
 * that it has lapsed.
 */
#include "delaylinkbutton.h"

#include "deviceimage.h"
#include "linkmenuitem.h"
#include "unitwindow.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QWidgetAction>

namespace
{
constexpr int groupCount = 7; // 0 none, 1..6
// Automatic delay groups use 0..10 and c + 100 for an output alone; a chosen group stays clear of both.
constexpr int aloneBase = 100;
// Group 3 is stored as 203, while output 3 on its own is 103.
constexpr int chosenGroupBase = 200;
} // namespace

DelayLinkButton::DelayLinkButton(QWidget *parent) : LinkGroupButton(parent)
{
    buildMenu();
}

void DelayLinkButton::buildMenu()
{
    menu = new QMenu(this);
    menuWindow = new UnitWindow(menu);
    menu->setObjectName(QStringLiteral("QMenu_LinkBtn"));
    for (int i = 0; i < groupCount; ++i) {
        auto *item = new LinkMenuItem;
        item->setFixedSize(80, 28);
        auto *layout = new QHBoxLayout(item);
        layout->setContentsMargins(0, 0, 0, 0);
        auto *label = new QLabel(i == 0 ? tr("取消联调") : tr("联调") + QString::number(i), item);
        label->setAlignment(Qt::AlignCenter);
        label->setStyleSheet(QStringLiteral("padding-top:-2px;color:") + groupColours[i]);
        layout->addWidget(label);
        auto *action = new QWidgetAction(menu);
        // The action takes ownership of the item with its layout and label, and the menu owns the
        // action, so deleting the menu frees them all.
        action->setDefaultWidget(item);
        action->setData(i);
        menu->addAction(action);
    }
    connect(menu, &QMenu::triggered, this, &DelayLinkButton::SLOT_Link_Changed);
}

// The entry texts are translated only while the menu is built, so a new language needs a new menu.
// Pointers to the old menu or its actions are invalid afterwards.
void DelayLinkButton::rebuildMenu()
{
    disconnect(menu, &QMenu::triggered, this, &DelayLinkButton::SLOT_Link_Changed);
    delete menu;
    buildMenu();
}

QPoint DelayLinkButton::menuPosition() const
{
    return QPoint(-2, height() + 2);
}

void DelayLinkButton::SLOT_Link_Changed(QAction *mAct)
{
    if (menuWindow->lapsed())
        return;
    const int group = mAct->data().toInt();
    if (group < 0 || group >= groupCount)
        return;
    // Outputs that pick the same group share one id, while no group on output 2 gives 102, which
    // no other output gets here. A route outside 0 to 7 stores nothing, yet the colour and the
    // signal still follow.
    if (route >= 0 && route < 8)
        delayLinkIds[route] = group == 0 ? route + aloneBase : chosenGroupBase + group;
    const QString &c = groupColours[group];
    setStyleSheet(QStringLiteral("QPushButton#QBtn_CH_DelayBTN:checked{border:1px solid %1;color:%1;}").arg(c));
    emit mouseClicked();
}
