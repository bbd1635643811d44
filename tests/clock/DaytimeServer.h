#pragma once
#include "ClockSettings.h"

#include <QTcpServer>
#include <QTcpSocket>
#include <functional>

// A daytime service of the test's own on 127.0.0.1: each connection gets `reply` (none:
// closed at once) and is closed; a silent server keeps its connections open and says nothing.
class DaytimeServer {
public:
    enum class Mode { Reply, Silent };

    explicit DaytimeServer(QByteArray reply, Mode mode = Mode::Reply) : m_reply(std::move(reply)), m_mode(mode)
    {
        m_server.listen(QHostAddress::LocalHost);
        QObject::connect(&m_server, &QTcpServer::newConnection, [this] { serve(); });
    }

    quint16 port() const { return m_server.serverPort(); }
    TimeServer address() const { return {QStringLiteral("127.0.0.1"), port(), {}}; }
    int connections = 0;
    // Runs once a connection is accepted, before it is answered.
    std::function<void()> onConnection;

    // A port on 127.0.0.1 where nothing listens, so connecting is refused.
    static quint16 closedPort()
    {
        QTcpServer probe;
        probe.listen(QHostAddress::LocalHost);
        return probe.serverPort();
    }

private:
    void serve()
    {
        while (QTcpSocket* socket = m_server.nextPendingConnection()) {
            ++connections;
            if (onConnection)
                onConnection();
            if (m_mode == Mode::Silent)
                continue; // kept open by the server until it goes
            socket->write(m_reply);
            socket->disconnectFromHost();
        }
    }

    QTcpServer m_server;
    QByteArray m_reply;
    Mode m_mode;
};
