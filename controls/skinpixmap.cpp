#include "skinpixmap.h"

#include <QHash>

QPixmap skinPixmap(const QString &name)
{
    // Kept for the whole run (one entry per image name in use) and never destroyed, so no pixmap outlives the
    // application object at exit.
    static auto *decoded = new QHash<QString, QPixmap>;
    const auto found = decoded->constFind(name);
    if (found != decoded->constEnd())
        return *found;
    const QPixmap pixmap(name);
    decoded->insert(name, pixmap);
    return pixmap;
}
