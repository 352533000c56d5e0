#pragma once

// Every wait of the unit's protocol, in one place so that tests can shorten them. Set before a communication
// thread starts; the thread only reads them.

struct ProtocolTiming {
    int reportTimeoutMs = 5000;    // one input report; none within it means the unit is gone
    int transactionLimitMs = 5000; // one request and its final reply, busy replies included
    int passPauseMs = 5;           // between two passes of the normal loop; the only pacing of the link
    int upgradeIdleMs = 50;        // an upgrade pass with no firmware command left to write
    // The loader's reply waits are whole numbers of this step: 12 for an image header, 40 for the erase.
    int upgradeWaitStepMs = 1000;
    int connectBurstMs = 1000;  // the loader listens for the burst this long before it takes commands
    int loaderRestartMs = 6500; // after the enter-loader command, until the unit is back on the bus
    // The upgrade's progress window shows this long before the chosen unit is opened.
    int upgradeOpenDelayMs = 1000;
    // A running upgrade that reports nothing for this long has failed: longer than every wait above.
    int upgradeSilenceMs = 60000;

    // How long the loader may take to answer a firmware command.
    int upgradeReplyWaitMs(int command) const;
};

extern ProtocolTiming protocolTiming;
