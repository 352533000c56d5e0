#pragma once

// The other outputs an edit of output c also moves: its EQ link group (gain, crossover) or its delay group.
// c must be an output 0..7; the lists are in output order and never hold c itself.

#include <QVector>

QVector<int> eqLinkedOutputs(int c);
QVector<int> delayLinkedOutputs(int c);
