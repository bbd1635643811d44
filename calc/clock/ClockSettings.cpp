/*
 * Reads the time server from the environment, keeping defaults for blank variables, and the close
 * request from the command line.
 */
#include "ClockSettings.h"

#include <QtGlobal>

TimeServer TimeServer::fromEnvironment()
{
    TimeServer server;
    const QString host = qEnvironmentVariable("NUMBRIX3_TIME_SERVER").trimmed();
    if (!host.isEmpty())
        server.host = host;
    const QString port = qEnvironmentVariable("NUMBRIX3_TIME_PORT").trimmed();
    if (!port.isEmpty()) {
        bool ok = false;
        const uint value = port.toUInt(&ok);
        // The range is checked before narrowing, since quint16 would turn 65549 into 13.
        if (ok && value >= 1 && value <= 65535)
            server.port = quint16(value);
        else
            server.error = QStringLiteral("NUMBRIX3_TIME_PORT 不是有效的端口：%1").arg(port);
    }
    return server;
}

bool closeAfterSyncRequested(const QStringList& applicationArguments)
{
    // Skips the program's name, so it alone cannot match.
    const QString commandLine = applicationArguments.mid(1).join(QLatin1Char(' '));
    return commandLine.toLower().endsWith(QLatin1String("true"));
}
