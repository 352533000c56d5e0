#pragma once

// The main window as the program installs it (the application's key and wheel filter), with keys and wheel
// turns delivered through the window system as real ones are.

#include "chgainspin.h"
#include "hlp_dlg.h"
#include "maingain_dlg.h"
#include "mainwindowfixture.h"
#include "numspin.h"
#include "outeqcontrols.h"
#include "pixmapslider.h"

#include <QApplication>
#include <QWheelEvent>

// The main window as the program installs it: the application's key and wheel filter, shown and active.
class KeyWindow : public MainWindowFixture
{
public:
    KeyWindow()
    {
        qApp->installEventFilter(window.get());
        window->show();
        QApplication::setActiveWindow(window.get());
    }
    ~KeyWindow() { qApp->removeEventFilter(window.get()); }

    // "master", "hp", "lp", "freq B", "bw B", "gain B" (band B).
    NumSpin *spin(const QString &id) const
    {
        if (id == QLatin1String("master"))
            return window->findChild<MainGain_Dlg *>()->findChild<NumSpin *>();
        const QList<NumSpin *> crossover = window->findChild<HLP_Dlg *>()->findChildren<NumSpin *>();
        if (id == QLatin1String("hp"))
            return crossover.first();
        if (id == QLatin1String("lp"))
            return crossover.last();
        const QStringList parts = id.split(' ');
        const char *name = parts[0] == QLatin1String("freq") ? "QSpin_Freq"
                           : parts[0] == QLatin1String("bw") ? "QSpin_EQBW"
                                                             : "QSpin_EQDB";
        for (OutEQControls *column : window->findChildren<OutEQControls *>()) {
            if (column->bandIndex() == parts[1].toInt())
                return column->findChild<NumSpin *>(QLatin1String(name));
        }
        return nullptr;
    }
    CHGainSpin *gainDial() const { return window->findChild<CHGainSpin *>(); }
    PixmapSlider *volumeSlider() const { return window->findChild<MainGain_Dlg *>()->findChild<PixmapSlider *>(); }
};

// Through the window system, as a real key arrives: the window first, then its focus widget.
inline void press(int key)
{
    QWidget *active = QApplication::activeWindow();
    QVERIFY(active && active->windowHandle());
    QTest::keyClick(active->windowHandle(), Qt::Key(key));
}

// A wheel turn at a point of a widget, through its window as the window system delivers it.
inline void turn(QWidget *over, QPoint angleDelta)
{
    QWidget *top = over->window();
    const QPoint local = over->mapTo(top, over->rect().center());
    QWheelEvent event(QPointF(local), QPointF(top->mapToGlobal(local)), QPoint(), angleDelta, Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(top->windowHandle(), &event);
}

inline bool focusOn(QWidget *widget)
{
    widget->setFocus(Qt::OtherFocusReason);
    return QApplication::focusWidget() == widget;
}

inline NumSpin *focusedSpin()
{
    return qobject_cast<NumSpin *>(QApplication::focusWidget());
}
