#pragma once

// The run a soak takes: ZVD_SOAK_SEED and ZVD_SOAK_ACTIONS, else the suite's own. Text would read as 0, and 0
// actions passed without a single check, so only a whole number in range is taken.

#include <QString>
#include <QtGlobal>
#include <algorithm>
#include <limits>

struct SoakSettings {
    quint32 seed = 20261217;
    int actions = 300;
    QString error; // what is wrong with the environment; empty when nothing is

    static SoakSettings fromEnvironment()
    {
        SoakSettings settings;
        qint64 number = 0;
        if (read("ZVD_SOAK_SEED", 0, std::numeric_limits<quint32>::max(), settings.seed, &number))
            settings.seed = quint32(number);
        else
            settings.error = QStringLiteral("ZVD_SOAK_SEED is a whole number from 0 to 4294967295, not \"%1\"")
                                 .arg(qEnvironmentVariable("ZVD_SOAK_SEED"));
        if (read("ZVD_SOAK_ACTIONS", 1, std::numeric_limits<int>::max(), settings.actions, &number))
            settings.actions = int(number);
        else
            settings.error = QStringLiteral("ZVD_SOAK_ACTIONS is a whole number from 1 on, not \"%1\"")
                                 .arg(qEnvironmentVariable("ZVD_SOAK_ACTIONS"));
        return settings;
    }

private:
    static bool read(const char *name, qint64 least, qint64 most, qint64 fallback, qint64 *value)
    {
        *value = fallback;
        if (!qEnvironmentVariableIsSet(name))
            return true;
        const QByteArray text = qgetenv(name);
        bool number = false;
        *value = text.toLongLong(&number);
        const bool digits = std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
        return number && digits && *value >= least && *value <= most;
    }
};
