#pragma once

// The speaker-place symbols of the speaker map, drawn by the skin painter: a speaker seen from the side,
// sounding towards the middle of the car, or a subwoofer box seen from the front. A muted place is
// dimmed and struck through.

#include <QColor>

class QPainter;
class QRectF;

enum class SpeakerFacing { Right, Left, Down, Up };
enum class SpeakerKind { Tweeter, Mid, Sub, SubLeft, SubRight };

struct SpeakerColours {
    QColor fill;
    QColor outline;
    QColor mark;
};

void drawSpeakerPlace(QPainter &p, const QRectF &r, SpeakerFacing facing, SpeakerKind kind,
                      const SpeakerColours &colours, bool muted);
