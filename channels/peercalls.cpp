/*
 * Each call runs the named slot before it returns, and gives false when the pointer is null or no
 * slot matches both the name and the arguments.
 */
#include "peercalls.h"

#include "deviceimage.h"

#include <QMetaObject>
#include <QObject>

bool callDelayDialog(const char *slot)
{
    return delayDlgInstance && QMetaObject::invokeMethod(delayDlgInstance, slot, Qt::DirectConnection);
}

bool callDelayDialog(const char *slot, int route)
{
    return delayDlgInstance &&
           QMetaObject::invokeMethod(delayDlgInstance, slot, Qt::DirectConnection, Q_ARG(int, route));
}

bool callSpeakerForm(const char *slot)
{
    return speakerFormInstance && QMetaObject::invokeMethod(speakerFormInstance, slot, Qt::DirectConnection);
}
