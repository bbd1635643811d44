#pragma once
#include <QString>
#include <QStringList>

// Where the daytime service is: NUMBRIX3_TIME_SERVER and NUMBRIX3_TIME_PORT.
struct TimeServer {
    static constexpr quint16 kDefaultPort = 13;
    static QString defaultHost() { return QStringLiteral("time.nist.gov"); }

    QString host = defaultHost();
    quint16 port = kDefaultPort;
    // Why the settings cannot be used (a port that is no port); empty when they can.
    QString error;

    static TimeServer fromEnvironment();
};

// The clock window closes itself after a sync when the program's command line (the
// arguments after the program's name), in lower case, ends with "true".
bool closeAfterSyncRequested(const QStringList& applicationArguments);
