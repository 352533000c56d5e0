#pragma once

// What the tests of the two gain-and-phase editors (the main window's panel and the delay dialog's tiles) share
// beyond the channel fixture: the default skin's button and output images, and one EQ link group of two outputs
// beside an output that is left alone. A gain edit on one output of the group moves the other by the same
// difference, so both editors check their edits against one table of the same columns.

#include "channelfixture.h"
#include "deviceimage.h"
#include "mutebutton.h"
#include "skinfolders.h"

#include <QStringList>
#include <QVector>
#include <QtTest>

// So that a failed QCOMPARE of gains shows them.
namespace QTest
{
template <> inline char *toString(const QVector<int> &values)
{
    QStringList texts;
    for (int value : values)
        texts.append(QString::number(value));
    return toString(texts.join(QStringLiteral(", ")));
}
} // namespace QTest

constexpr int ordinary = 6; // a full-range speaker
constexpr int subLeft = 22;
constexpr int subRight = 23;

struct GainPhaseFixture : ChannelFixture {
    // The gain of the output alone, which no edit in the group may touch.
    static constexpr int aloneGain = 333;

    GainPhaseFixture(int ownOutput, int linkedOutput, int aloneOutput)
        : own(ownOutput), linked(linkedOutput), alone(aloneOutput)
    {
    }

    // Call from init().
    void reset()
    {
        ChannelFixture::reset();
        skinRoot = QStringLiteral(":/Theme/Default/");
        skinButtonDir = skinRoot + QStringLiteral("Button/");
        skinOutputDir = skinRoot + QStringLiteral("Output/");
        for (int c = 0; c < 8; ++c)
            linkIds[1 + c] = 10 + c;
        linkIds[1 + own] = linkIds[1 + linked] = 3;
    }

    // The table of gain edits: the types and gains of the own and the linked output, the edit made on the own
    // output, and the gains both must have after it.
    static void addGainEditColumns()
    {
        QTest::addColumn<int>("ownType");
        QTest::addColumn<int>("ownGain");
        QTest::addColumn<int>("linkedType");
        QTest::addColumn<int>("linkedGain");
        QTest::addColumn<QString>("edit");
        QTest::addColumn<int>("expectedOwn");
        QTest::addColumn<int>("expectedLinked");
    }

    // Sets the outputs as the current row gives them; returns the row's edit.
    QString arrangeGainEdit() const
    {
        QFETCH(int, ownType);
        QFETCH(int, ownGain);
        QFETCH(int, linkedType);
        QFETCH(int, linkedGain);
        QFETCH(QString, edit);
        sysData.speakerTypes[own] = uint8_t(ownType);
        sysData.speakerTypes[linked] = uint8_t(linkedType);
        liveGroup.outputs[own].gain = uint16_t(ownGain);
        liveGroup.outputs[linked].gain = uint16_t(linkedGain);
        liveGroup.outputs[alone].gain = aloneGain;
        return edit;
    }

    // The gains of the own, the linked and the lone output.
    QVector<int> gains() const
    {
        return {liveGroup.outputs[own].gain, liveGroup.outputs[linked].gain, liveGroup.outputs[alone].gain};
    }

    // What gains() must give after the current row's edit.
    static QVector<int> expectedGains()
    {
        QFETCH(int, expectedOwn);
        QFETCH(int, expectedLinked);
        return {expectedOwn, expectedLinked, aloneGain};
    }

    // The speaker map's mute button (in the map or the dialog) of the output with this speaker type.
    static MuteButton *speakerMute(const QWidget &in, int type)
    {
        return in.findChild<MuteButton *>(QStringLiteral("QBtn_CHDelay_%1").arg(type));
    }

    const int own;
    const int linked;
    const int alone;
};
