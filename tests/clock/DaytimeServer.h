#pragma once
#include "ClockSettings.h"

#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <functional>
#include <vector>

// A daytime service of the test's own on 127.0.0.1: each connection gets `reply` (none:
// closed at once) and is closed; a silent server keeps its connections open and says nothing.
// A slow server writes its reply in pieces, each after its pause, and then closes the
// connection or keeps it open.
class DaytimeServer {
public:
    enum class Mode { Reply, Silent };
    struct Piece {
        int pauseMs; // before the piece is written
        QByteArray bytes;
    };
    enum class AfterPieces { Close, KeepOpen };

    explicit DaytimeServer(QByteArray reply, Mode mode = Mode::Reply) : m_reply(std::move(reply)), m_mode(mode) { listen(); }
    DaytimeServer(std::vector<Piece> pieces, AfterPieces after)
        : m_mode(Mode::Reply), m_pieces(std::move(pieces)), m_slow(true), m_after(after)
    {
        listen();
    }

    // `text` a byte at a time, `pauseMs` before each.
    static std::vector<Piece> byteByByte(const QByteArray& text, int pauseMs)
    {
        std::vector<Piece> pieces;
        for (char c : text)
            pieces.push_back({pauseMs, QByteArray(1, c)});
        return pieces;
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
    void listen()
    {
        m_server.listen(QHostAddress::LocalHost);
        QObject::connect(&m_server, &QTcpServer::newConnection, [this] { serve(); });
    }

    void serve()
    {
        while (QTcpSocket* socket = m_server.nextPendingConnection()) {
            ++connections;
            if (onConnection)
                onConnection();
            if (m_slow) {
                writePiece(socket, 0);
                continue;
            }
            if (m_mode == Mode::Silent)
                continue; // kept open by the server until it goes
            socket->write(m_reply);
            socket->disconnectFromHost();
        }
    }

    void writePiece(QPointer<QTcpSocket> socket, size_t index)
    {
        if (!socket)
            return;
        if (index == m_pieces.size()) {
            if (m_after == AfterPieces::Close)
                socket->disconnectFromHost();
            return;
        }
        QTimer::singleShot(m_pieces[index].pauseMs, socket, [this, socket, index] {
            socket->write(m_pieces[index].bytes);
            socket->flush();
            writePiece(socket, index + 1);
        });
    }

    QTcpServer m_server;
    QByteArray m_reply;
    Mode m_mode;
    std::vector<Piece> m_pieces;
    bool m_slow = false;
    AfterPieces m_after = AfterPieces::Close;
};
