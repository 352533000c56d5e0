#pragma once

// Skin images decoded once per file name and shared from then on. The skinned controls hold the toolkit's own
// pixmap cache at 1 KB, so without this every button would decode its images again: the speaker map alone
// shows the same few images on sixty-two buttons. A QPixmap is implicitly shared, so no control holds a copy
// of its own.

#include <QPixmap>
#include <QString>

// GUI thread only, as every pixmap. A name that does not load gives a null pixmap, remembered as well.
QPixmap skinPixmap(const QString &name);
