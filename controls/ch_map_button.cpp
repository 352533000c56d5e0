/*
 * Shows an output's speaker type on a button and lets the user choose another from a menu. The
 * menu holds one action per type, with the type number as the action's data, so a choice leads
 * straight back to its type. Before the menu opens, types used by other outputs are disabled and
 * the output's own is ticked. A new choice is written to sysData, the crossover and input mix get
 * their defaults, and eqChanged tells the listeners. An unbound button only remembers the choice
 * in code.
 */
#include "ch_map_button.h"

#include "deviceimage.h"
#include "mymenuitem.h"
#include "speakertypes.h"
#include "unitwindow.h"

#include <QMenu>
#include <QMouseEvent>
#include <QWidgetAction>

namespace
{
constexpr int unboundMode = 3;

// Front and rear places list their types as treble, midrange, mid-bass, bass, full-range.
constexpr int frontLeftTypes[5] = {1, 2, 5, 3, 6};
constexpr int frontRightTypes[5] = {7, 8, 11, 9, 12};
constexpr int rearLeftTypes[5] = {13, 25, 30, 14, 15};
constexpr int rearRightTypes[5] = {16, 26, 31, 17, 18};

bool isOutput(int c)
{
    return c >= 0 && c < 8;
}
} // namespace

CH_Map_Button::CH_Map_Button(QWidget *parent) : QPushButton(parent)
{
    buildMenu(true);
}

bool CH_Map_Button::isBound() const
{
    // A button the tile has not bound yet has no output to read.
    return bindingMode != unboundMode && isOutput(channel);
}

QString CH_Map_Button::fontSizeStyle() const
{
    return languageId == 1 ? QStringLiteral("font-size:9px;") : QStringLiteral("font-size:12px;");
}

void CH_Map_Button::buildMenu(bool connectClicked)
{
    // The words are translated when the menu is built, so a change of language needs rebuildMenu.
    words[Treble] = tr("高频");
    words[Midrange] = tr("中频");
    words[Bass] = tr("低频");
    words[MidTweeter] = tr("中高频");
    words[MidBass] = tr("中低频");
    words[FullRange] = tr("全频");
    words[Left] = tr("左");
    words[Right] = tr("右");

    menu = new QMenu(this);
    menuWindow = new UnitWindow(menu);
    // The actions live in the menu, so a rebuild takes them along.
    for (int i = 0; i < speakerTypeCount; ++i) {
        actions[i] = new QAction(menu);
        // CH_Map_Changed reads the type from here; it equals the action's index in the array.
        actions[i]->setData(i);
        actions[i]->setCheckable(true);
    }
    for (int i = 0; i < 4; ++i) {
        // Even rows are left and odd rows right, in the order the titles are handed out below:
        // front left, front right, rear left, rear right.
        titleRows[i] = new MyMenuItem(words[i % 2 == 0 ? Left : Right]);
        titleActions[i] = new QWidgetAction(menu);
        // The action takes ownership of the row widget, so it goes when the menu is deleted.
        titleActions[i]->setDefaultWidget(titleRows[i]);
        titleActions[i]->setEnabled(false);
    }

    actions[0]->setText(tr("空"));
    menu->addAction(actions[0]);
    frontMenu = menu->addMenu(tr("前置"));
    rearMenu = menu->addMenu(tr("后置"));
    centreMenu = menu->addMenu(tr("中置"));
    subwooferMenu = menu->addMenu(tr("超低"));
    surroundMenu = menu->addMenu(tr("环绕"));

    addPlaceActions(frontMenu, titleActions[0], frontLeftTypes);
    addPlaceActions(frontMenu, titleActions[1], frontRightTypes);
    addPlaceActions(rearMenu, titleActions[2], rearLeftTypes);
    addPlaceActions(rearMenu, titleActions[3], rearRightTypes);
    addNamedActions(centreMenu, {19, 20, 21, 29});
    addNamedActions(subwooferMenu, {22, 23, 24});
    addNamedActions(surroundMenu, {27, 28});
    // Types 4 and 10 (front mid-tweeters) are never offered.

    menu->setStyleSheet(fontSizeStyle());
    // Choices made in the submenus also arrive through the top menu's signal, so one connection is
    // enough.
    connect(menu, &QMenu::triggered, this, &CH_Map_Button::CH_Map_Changed);
    // Only the constructor asks for this. The connection belongs to the button and outlives the
    // menu, so making it again on a rebuild would open the menu twice per click.
    if (connectClicked)
        connect(this, &QPushButton::clicked, this, &CH_Map_Button::popupmenu);
}

void CH_Map_Button::addPlaceActions(QMenu *submenu, QWidgetAction *title, const int (&types)[5])
{
    // Position i here names position i of each type table: entry 2 is MidBass, which labels type 5
    // at the front left and type 30 at the rear left.
    static const Word order[5] = {Treble, Midrange, MidBass, Bass, FullRange};
    submenu->addAction(title);
    for (int i = 0; i < 5; ++i) {
        actions[types[i]]->setText(words[order[i]]);
        submenu->addAction(actions[types[i]]);
    }
}

void CH_Map_Button::addNamedActions(QMenu *submenu, std::initializer_list<int> types)
{
    for (int type : types) {
        actions[type]->setText(speakerTypeName(type));
        submenu->addAction(actions[type]);
    }
}

void CH_Map_Button::rebuildMenu()
{
    disconnect(menu, &QMenu::triggered, this, &CH_Map_Button::CH_Map_Changed);
    // The submenus and actions go with the menu, so the stored pointers are stale until buildMenu
    // has replaced them.
    delete menu;
    buildMenu(false);
    refreshText();
}

void CH_Map_Button::refreshText()
{
    if (isBound()) {
        // A stored number outside the table is set to 0 in sysData itself, before it is used to
        // look up a name.
        if (sysData.speakerTypes[channel] >= speakerTypeCount)
            sysData.speakerTypes[channel] = 0;
        code = sysData.speakerTypes[channel];
    }
    // Setting a style sheet repolishes the button and its menu, even when it is the same: only a language
    // change alters it.
    const QString style = fontSizeStyle();
    if (styleSheet() != style)
        setStyleSheet(style);
    setText(speakerTypeName(code));
}

void CH_Map_Button::popupmenu()
{
    if (plainLook || locked)
        return;
    // This has to come before the tick is set, because it clears the ticks of all actions.
    disableUsedTypes();
    if (isBound()) {
        const int own = sysData.speakerTypes[channel];
        if (own > 0 && own < speakerTypeCount)
            actions[own]->setChecked(true);
    }
    menu->exec(mapToGlobal(QPoint(0, height())));
}

void CH_Map_Button::disableUsedTypes()
{
    for (QAction *action : actions) {
        action->setChecked(false);
        action->setEnabled(true);
    }
    // A type belongs to one output only.
    for (int c = 0; c < 8; ++c) {
        const int type = sysData.speakerTypes[c];
        // If output 2 carries type 7, the menu of output 0 shows 7 disabled. The button's own type
        // stays enabled, and type 0 can be chosen for any number of outputs.
        if (c != channel && type > 0 && type < speakerTypeCount)
            actions[type]->setEnabled(false);
    }
}

// A choice made in a menu shown for a unit that has gone since does nothing.
void CH_Map_Button::CH_Map_Changed(QAction *action)
{
    if (menuWindow->lapsed())
        return;
    const int chosen = action->data().toInt();
    if (isBound()) {
        // Applying the type again would reset the output's crossover and input mix for nothing.
        if (chosen == sysData.speakerTypes[channel])
            return;
        code = chosen;
        // The type is stored first, as the two calls below are given only the output number.
        sysData.speakerTypes[channel] = static_cast<uint8_t>(chosen);
        setDefaultCrossover(channel);
        setDefaultInputMix(channel);
    } else {
        code = chosen;
    }
    // The text is updated before the signal, so listeners find the button and sysData in
    // agreement.
    refreshText();
    emit eqChanged();
}

void CH_Map_Button::setLocked(bool lock)
{
    locked = lock;
    setCursor(lock ? Qt::ArrowCursor : Qt::PointingHandCursor);
    setEnabled(!lock);
    update();
}

void CH_Map_Button::setPlainLook(bool plain)
{
    plainLook = plain;
    if (plain) {
        setCursor(Qt::ArrowCursor);
        setStyleSheet(QStringLiteral("background:transparent;border:none;"));
        // A later call with false does not bring the text back; refreshText sets it.
        setText(QString());
        return;
    }
    setCursor(Qt::PointingHandCursor);
    const QString font = fontSizeStyle();
    // The rules match by object name, so they apply only while the button is called
    // QB_CH_TypeName.
    setStyleSheet(QStringLiteral("QPushButton#QB_CH_TypeName{border:1px solid #4b6272;background-color:#1c252c;"
                                 "color:#cdd6e1;%1}"
                                 "QPushButton#QB_CH_TypeName:hover{border:1px solid #3599ff;color:#3caaff;}"
                                 "QPushButton#QB_CH_TypeName:disabled{border:1px solid #2f3b42;color:#68829e;}")
                      .arg(font));
}

void CH_Map_Button::mouseDoubleClickEvent(QMouseEvent *event)
{
    QPushButton::mouseDoubleClickEvent(event);
    if (event->button() == Qt::LeftButton)
        emit doubleClicked();
}

void CH_Map_Button::mouseReleaseEvent(QMouseEvent *event)
{
    QPushButton::mouseReleaseEvent(event);
    // QPushButton turns only left-button presses into clicked, so the right button gets its own
    // signal, with the screen position.
    if (event->button() == Qt::RightButton)
        emit rightButtonClicked(event->globalPos());
}
