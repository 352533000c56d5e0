#pragma once

// The speaker-type button of an output tile: shows the type of its output and offers the types, grouped by
// place in the car, in a menu. A choice is stored in sysData with the type's default crossover and input mix.
// sysData is the truth; the button keeps only the code it shows.

#include <QPushButton>
#include <QString>
#include <initializer_list>

class MyMenuItem;
class QAction;
class QMenu;
class QWidgetAction;
class UnitWindow;

class CH_Map_Button : public QPushButton
{
    Q_OBJECT
public:
    explicit CH_Map_Button(QWidget *parent = nullptr);

    void rebuildMenu();
    void refreshText();
    void disableUsedTypes();
    void setLocked(bool locked);
    void setPlainLook(bool plain);

    int channel = -1;    // output 0..7 shown; -1 until the tile binds the button
    int bindingMode = 0; // 4 once bound; 3 (never set) leaves sysData alone

signals:
    void eqChanged();
    void doubleClicked();
    void rightButtonClicked(QPoint globalPos);

public slots:
    void CH_Map_Changed(QAction *action);
    void popupmenu();

protected:
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    enum Word { Treble, Midrange, Bass, MidTweeter, MidBass, FullRange, Left, Right, WordCount };

    void buildMenu(bool connectClicked);
    void addPlaceActions(QMenu *submenu, QWidgetAction *title, const int (&types)[5]);
    void addNamedActions(QMenu *submenu, std::initializer_list<int> types);
    bool isBound() const;
    QString fontSizeStyle() const;

    QMenu *menu = nullptr;
    UnitWindow *menuWindow = nullptr;
    QMenu *frontMenu = nullptr;
    QMenu *rearMenu = nullptr;
    QMenu *centreMenu = nullptr;
    QMenu *subwooferMenu = nullptr;
    QMenu *surroundMenu = nullptr;
    QAction *actions[32] = {};
    QWidgetAction *titleActions[4] = {}; // front-left, front-right, rear-left, rear-right
    MyMenuItem *titleRows[4] = {};
    QString words[WordCount];
    bool plainLook = false;
    bool locked = false;
    int code = 0;
};
