/*
 * Scans the eight outputs for an id equal to c's. No id value is special, so an unlinked output
 * needs one of its own.
 */
#include "linkedoutputs.h"

#include "deviceimage.h"

QVector<int> eqLinkedOutputs(int c)
{
    QVector<int> outputs;
    for (int o = 0; o < 8; ++o) {
        if (o != c && linkIds[1 + o] == linkIds[1 + c])
            outputs.append(o);
    }
    return outputs;
}

QVector<int> delayLinkedOutputs(int c)
{
    QVector<int> outputs;
    for (int o = 0; o < 8; ++o) {
        if (o != c && delayLinkIds[o] == delayLinkIds[c])
            outputs.append(o);
    }
    return outputs;
}
