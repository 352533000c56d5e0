#pragma once

// The screen oracle's inside: what it expects (Oracle: the unit's values in the units and words the user reads,
// stated here, not taken from the program) and how it reads a window (Screen: texts, pictures and shapes as
// painted). The rows of each window are in oraclemain.cpp (the main window's panels), oraclewindow.cpp (the main
// window as a whole) and oracledialogs.cpp (the dialogs, and the language of every window).

#include "paintrecorder.h"
#include "screenoracle.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <QWidget>

// A text in both languages.
struct Words {
    const char *chinese;
    const char *english;
};

class Oracle
{
public:
    Oracle(const UnitImage &unit, const ProgramState &program) : unit(unit), program(program) {}

    const UnitImage &unit;
    const ProgramState &program;

    bool english() const { return program.language == 1; }
    QString say(const Words &words) const;
    // The unit carries the lock mark on an output.
    bool locked() const;
    int current() const { return program.currentOutput; }
    // What the editors show of output c: the factory outputs while the unit is locked.
    OutputData shownOutput(int c) const;
    int type(int c) const { return unit.system.speakerTypes[c]; }
    QString typeName(int type) const;
    bool subwoofer(int c) const;
    // The same EQ link group, or delay group, as the current output (the current output included).
    bool eqLinkedToCurrent(int c) const;
    bool delayLinkedToCurrent(int c) const;
    // The EQ link group of output c: the output whose settings it shares.
    int eqGroup(int c) const;
    // The delay group of output c under the mode chosen; -1 for an output alone.
    int delayGroup(int c) const;
    // The outputs of a speaker type, lowest first.
    QList<int> outputsOfType(int type) const;
    // The output a speaker place stands for: row A the only or second highest output of the type, row B the
    // highest of two or more; -1 for none.
    int placeOutput(int type, bool rowB) const;
    QString presetName(int preset) const;
    QString effectName() const;

    // ---- the units the user reads
    static QString eqGain(int code);                   // dB, one decimal
    static QString q(int bandwidth);                   // Q of the bandwidth code, three decimals
    static QString hz(int frequency);                  // "1000Hz"
    static QString knobGain(int code, bool subwoofer); // the round gain control: whole dB, or the level
    static QString tileGain(int code, bool subwoofer); // a gain field of the channel settings
    // A delay of so many samples in a unit (4 ms, 5 cm, 6 inch), as the delay fields show it; `fullInch` reckons
    // the full delay in inches from 346.4 m/s as the fields do.
    static QString delay(int samples, int unit, bool fullInch = false);
    QString slope(int code) const;
    QString filterType(int code) const;
    QString unitName(int unit) const;
    QString mainSource(int code) const;
    QString auxSource(int code) const;
};

// One window being checked: what it paints, read once, and the differences found in it.
class Screen
{
public:
    Screen(QWidget *window, QStringList &differences);

    QWidget *const window;
    const QList<PaintedItem> painted;

    // The widget of that name below `within` (the window by default); a missing one is a difference.
    template <typename T = QWidget> T *find(const QString &name, const QWidget *within = nullptr)
    {
        T *widget = (within ? within : window)->findChild<T *>(name);
        if (!widget)
            differ(QStringLiteral("%1: no %2").arg(name, QLatin1String(T::staticMetaObject.className())));
        return widget;
    }

    void differ(const QString &line);
    void expect(const QString &what, const QString &shown, const QString &expected);
    void expect(const QString &what, bool shown, bool expected);

    // The text a widget shows: a field's own text, else as the widget painted it, line by line.
    QString text(const QWidget *widget) const;
    // The lines of text a widget itself painted and shows, in painting order.
    QStringList texts(const QWidget *widget) const;
    // Which of the candidate skin images the widget itself painted last ("no picture" or "another picture").
    QString picture(const QWidget *widget, const QStringList &candidates) const;
    // Checks that the widget paints one of the expected images (hover variants count as the same state).
    void expectPicture(const QString &what, const QWidget *widget, const QStringList &expected,
                       const QStringList &others);
    // The visible widget is shown: visible up to the window.
    static bool shown(const QWidget *widget);

private:
    QStringList &differences;
    const QString windowName;
};

// ---- pictures
// A skin image by its name below the skin's folder.
QString skinImage(const char *name);

// The images of a two-state skinned button, each state with the pointer's image beside it.
struct Faces {
    QStringList off;
    QStringList on;
};
Faces faces(const char *off, const char *offHover, const char *on, const char *onHover = nullptr);
void expectFace(Screen &screen, const QString &what, const QWidget *button, const Faces &faces, bool on);
// A speaker button of a map: its type's icon set, highlighted for the current output and its delay group, the
// muted images for an output that is off.
void expectSpeaker(Screen &screen, const Oracle &oracle, const QString &what, const QWidget *button, int type,
                   int output);

// The windows' rows.
void mainWindowRows(Screen &screen, const Oracle &oracle);
// The main window as a whole: title row, menus, lock veil, panels.
void windowRows(Screen &screen, const Oracle &oracle);
void channelDialogRows(Screen &screen, const Oracle &oracle);
void mixingDialogRows(Screen &screen, const Oracle &oracle);
void mainSourceDialogRows(Screen &screen, const Oracle &oracle);
void presetDialogRows(Screen &screen, const Oracle &oracle);
void inputMixDialogRows(Screen &screen, const Oracle &oracle);
void powerOffDialogRows(Screen &screen, const Oracle &oracle);
// Every visible text of the window in the language chosen, and none cut off.
void languageRows(Screen &screen, const Oracle &oracle);
void clippedRows(Screen &screen);
