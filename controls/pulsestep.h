#pragma once

// The opacity pulse of the animated frame and the signal lamp: the step falls from 10 to 2 and rises back,
// holding each end for one extra tick, so one cycle is 18 ticks.

struct PulseStep {
    int step = 10;
    bool falling = false;

    void advance()
    {
        if (falling) {
            if (step > 2)
                --step;
            else
                falling = false;
        } else {
            if (step > 9)
                falling = true;
            else
                ++step;
        }
    }

    double opacity() const { return step * 0.1; }
};
