#pragma once

// What the main window shows of the unit's password lock, against the lock marks the unit holds. Locked: a veil
// with its notice lies over everything below the title row, on top of the editors; the lock button offers to
// unlock; no channel-settings window is open; and the editors beneath show the factory set, not the unit's tuning
// (a flat EQ at the factory centres and bandwidth, no delay). Not locked: no veil, the button offers to lock. The
// values are stated here, in both languages.

#include "usersession.h"

#include <QLabel>

namespace LockedScreen
{
struct Texts {
    QString veil;
    QString lock;
    QString unlock;
};

inline Texts texts()
{
    if (languageId == 1)
        return {QStringLiteral("Data is encrypted"), QStringLiteral("Encryption"), QStringLiteral("Decrypt")};
    return {QStringLiteral("数据已加密"), QStringLiteral("加密"), QStringLiteral("解密")};
}

inline bool locked(const UnitImage &image)
{
    for (const OutputData &output : image.live.outputs) {
        if (output.lockBlock[0] == '!')
            return true;
    }
    return false;
}

inline QStringList differences(const UserSession &s, const UnitImage &unitHolds)
{
    static const int centres[31] = {20,   25,   32,   40,   50,   63,    80,    100,   125,  160,  200,
                                    250,  315,  400,  500,  630,  800,   1000,  1250,  1600, 2000, 2500,
                                    3150, 4000, 5000, 6300, 8000, 10000, 12500, 16000, 20000};
    QStringList lines;
    const auto expect = [&lines](const QString &what, const QVariant &shown, const QVariant &wanted) {
        if (shown != wanted)
            lines << QStringLiteral("%1 shows %2, not %3").arg(what, shown.toString(), wanted.toString());
    };
    const bool unitLocked = locked(unitHolds);
    const Texts words = texts();
    QWidget *window = s.window.get();
    auto *veil = s.find<QLabel>(QStringLiteral("LabelEncryDlg"));
    expect(QStringLiteral("lock veil shown"), veil->isVisible(), unitLocked);
    expect(QStringLiteral("lock button"), s.find<QPushButton>(QStringLiteral("QBtn_Encry"))->text(),
           unitLocked ? words.unlock : words.lock);
    if (!unitLocked)
        return lines;

    expect(QStringLiteral("lock veil"), veil->text(), words.veil);
    const auto place = [](const QRect &rect) {
        return QStringLiteral("%1,%2 to %3,%4").arg(rect.left()).arg(rect.top()).arg(rect.right()).arg(rect.bottom());
    };
    expect(QStringLiteral("lock veil place"), place(veil->geometry()),
           place(QRect(QPoint(3, 76), QPoint(window->width() - 4, window->height() - 4))));
    for (const char *name : {"QOutputEQ_Map", "QSP_CH_Gain", "QSpin_MS_Delay", "QSP_HiFreq"}) {
        const QWidget *editor = s.find(QLatin1String(name));
        const QWidget *top = window->childAt(editor->mapTo(window, editor->rect().center()));
        expect(QStringLiteral("the widget on top of %1").arg(QLatin1String(name)), top ? top->objectName() : QString(),
               veil->objectName());
    }
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        if (widget->isVisible() && widget->inherits("DelayDlg"))
            lines << QStringLiteral("a channel-settings window is open over the locked unit");
    }
    for (int band = 0; band < 31; ++band) {
        const OutEQControls *column = s.eqColumn(band);
        const auto field = [column](const char *name) {
            return column->findChild<NumSpin *>(QLatin1String(name))->text();
        };
        expect(QStringLiteral("locked band %1 frequency").arg(band + 1), field("QSpin_Freq"),
               QString::number(centres[band]));
        expect(QStringLiteral("locked band %1 gain").arg(band + 1), field("QSpin_EQDB"), QStringLiteral("0.0"));
        expect(QStringLiteral("locked band %1 bandwidth").arg(band + 1), field("QSpin_EQBW"), QStringLiteral("1.007"));
    }
    expect(QStringLiteral("locked delay"), s.find<NumSpin>(QStringLiteral("QSpin_MS_Delay"))->text(),
           QStringLiteral("0.000"));
    expect(QStringLiteral("locked delay cm"), s.find<QLabel>(QStringLiteral("label_CM_Delay"))->text(),
           QStringLiteral("0"));
    expect(QStringLiteral("locked delay slider"), s.find<PixmapSlider>(QStringLiteral("QSlider_CH_Delay"))->value(), 0);
    return lines;
}
} // namespace LockedScreen
