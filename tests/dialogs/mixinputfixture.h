#pragma once

// What the input-mix dialog's tests share: the matrix's cells and their parts, the dialog shown with the keyboard
// focus real, and the output writes the change detector makes of an edit.

#include "bufdataproce.h"
#include "deviceimage.h"
#include "dialogfixture.h"
#include "mixcontrol.h"
#include "mixinputdlg.h"
#include "mixroutewidget.h"
#include "numspin.h"
#include "pixmapslider.h"

#include <QKeyEvent>
#include <QPushButton>
#include <QtTest>
#include <cstring>

// An output write the change detector asked for: the output and the data item.
struct Write {
    int output;
    int dataId;
};

inline MixControl *cellOf(MixInputDlg &dialog, int output, int input)
{
    return dialog.column(output)->cell(input);
}

inline NumSpin *spinOf(MixInputDlg &dialog, int output, int input)
{
    return cellOf(dialog, output, input)->findChild<NumSpin *>(QStringLiteral("QSP_MixEdit"));
}

inline PixmapSlider *sliderOf(MixInputDlg &dialog, int output, int input)
{
    return cellOf(dialog, output, input)->findChild<PixmapSlider *>(QStringLiteral("QSlider_Mix"));
}

inline QPushButton *buttonOf(QWidget &dialog, const char *name)
{
    return dialog.findChild<QPushButton *>(QLatin1String(name));
}

// The dialog shown and active, so the keyboard focus is real.
inline bool showActive(MixInputDlg &dialog)
{
    dialog.show();
    dialog.activateWindow();
    return QTest::qWaitForWindowActive(&dialog);
}

inline bool focusCell(MixInputDlg &dialog, int output, int input)
{
    spinOf(dialog, output, input)->setFocus(Qt::MouseFocusReason);
    return spinOf(dialog, output, input)->hasFocus();
}

// The cell whose field has the keyboard focus, as output * 10 + input; -1 for none.
inline int focusedCell(MixInputDlg &dialog)
{
    for (int output = 0; output < 8; ++output) {
        for (int input = 0; input < 10; ++input) {
            if (spinOf(dialog, output, input)->hasFocus())
                return output * 10 + input;
        }
    }
    return -1;
}

inline bool press(MixInputDlg &dialog, Qt::Key key)
{
    QKeyEvent event(QEvent::KeyPress, key, Qt::NoModifier);
    return dialog.handleKeyNavigation(&event);
}

// Runs the change detector until the live set and system block are all sent; the output writes it asked for.
inline QList<Write> detectedOutputWrites()
{
    BufDataProce detector;
    QList<Write> writes;
    QObject::connect(&detector, &BufDataProce::sendOutputData, [&writes](int output, int dataId) {
        writes.append({output, dataId});
    });
    for (int pass = 0; pass < 400; ++pass) {
        if (std::memcmp(&sentGroup, &liveGroup, sizeof liveGroup) == 0 &&
            std::memcmp(&sentSysData, &sysData, sizeof sysData) == 0)
            break;
        detector.detectChanges();
    }
    return writes;
}

inline void markAllSent()
{
    sentGroup = liveGroup;
    sentSysData = sysData;
    editedFlag = false;
}

// Call from init(): the factory state, the default skin's folder, everything counted as sent and range warnings
// recorded.
inline void resetMixInputState(DialogFixture &fixture)
{
    fixture.reset();
    registerResources();
    skinRoot = QStringLiteral(":/Theme/Default/");
    markAllSent();
    fixture.recordWarnings();
}
