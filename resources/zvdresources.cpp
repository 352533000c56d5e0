/*
 * Initialises the resource tree once; a static flag stops later calls.
 */
#include "zvdresources.h"

#include <QtGlobal>

void registerResources()
{
    static bool registered = false;
    if (registered)
        return;
    registered = true;
    Q_INIT_RESOURCE(zvd_resources);
}
