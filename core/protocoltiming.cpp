/*
 * Holds the shared timing values and turns a firmware command into its longest reply wait, counted
 * in steps, so that a shorter step shortens these waits in proportion.
 */
#include "protocoltiming.h"

#include "firmwarecommand.h"

ProtocolTiming protocolTiming;

int ProtocolTiming::upgradeReplyWaitMs(int command) const
{
    int steps = 5;
    switch (command) {
    case FirmwareCommand::panStart:
    case FirmwareCommand::mcuStart:
        steps = 12;
        break;
    case FirmwareCommand::panCheck:
    case FirmwareCommand::endOfTransfer:
        steps = 3;
        break;
    case FirmwareCommand::enterLoader:
        steps = 8;
        break;
    case FirmwareCommand::erase:
        steps = 40;
        break;
    case FirmwareCommand::dspChunk:
        steps = 10;
        break;
    case FirmwareCommand::spare:
        steps = 20;
        break;
    default: // the PAN and MCU chunks
        break;
    }
    // At the default step the erase gets 40 * 1000 = 40000 ms, below the 60000 of
    // upgradeSilenceMs.
    return steps * upgradeWaitStepMs;
}
