#pragma once
#include <QDBusConnection>
#include <QDBusMessage>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <cstdio>
#include <cstdlib>

// A dbus-daemon of the test's own, standing in for the system bus: DBUS_SYSTEM_BUS_ADDRESS
// points at it before anything in the process opens the system bus. Aborts the test binary
// when that cannot be made sure, so no test ever reaches the real system bus and its clock.
class PrivateSystemBus {
public:
    PrivateSystemBus()
    {
        const QString socket = m_dir.filePath(QStringLiteral("system_bus_socket"));
        const QString config = m_dir.filePath(QStringLiteral("bus.conf"));
        writeConfig(config, socket);
        m_daemon.start(QStringLiteral("dbus-daemon"),
                       {QStringLiteral("--config-file=") + config, QStringLiteral("--nofork"), QStringLiteral("--print-address")});
        if (!m_daemon.waitForStarted() || !m_daemon.waitForReadyRead(10000))
            refuse("dbus-daemon did not start");
        m_address = QString::fromUtf8(m_daemon.readLine().trimmed());
        if (!m_address.startsWith(QStringLiteral("unix:path=") + socket))
            refuse("dbus-daemon listens somewhere else");
        qputenv("DBUS_SYSTEM_BUS_ADDRESS", m_address.toUtf8());
        checkSystemBusIsOurs();
    }
    ~PrivateSystemBus()
    {
        m_daemon.kill();
        m_daemon.waitForFinished();
    }

    const QString& address() const { return m_address; }
    // A connection of its own, as another process on the bus would have.
    QDBusConnection connect(const QString& name) const { return QDBusConnection::connectToBus(m_address, name); }

private:
    [[noreturn]] static void refuse(const char* why)
    {
        std::fprintf(stderr, "private system bus: %s; stopping before anything reaches a real bus\n", why);
        std::abort();
    }

    void writeConfig(const QString& path, const QString& socket)
    {
        QFile file(path);
        const QByteArray text = "<!DOCTYPE busconfig PUBLIC \"-//freedesktop//DTD D-BUS Bus Configuration 1.0//EN\"\n"
                                " \"http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd\">\n"
                                "<busconfig>\n  <type>system</type>\n  <listen>unix:path=" +
                                socket.toUtf8() +
                                "</listen>\n  <auth>EXTERNAL</auth>\n"
                                "  <policy context=\"default\">\n    <allow user=\"*\"/>\n    <allow own=\"*\"/>\n"
                                "    <allow send_destination=\"*\"/>\n    <allow receive_sender=\"*\"/>\n  </policy>\n"
                                "</busconfig>\n";
        if (!m_dir.isValid() || !file.open(QIODevice::WriteOnly) || file.write(text) != text.size())
            refuse("cannot write the bus configuration");
    }

    static QString busId(const QDBusConnection& bus)
    {
        const QDBusMessage reply = bus.call(QDBusMessage::createMethodCall(
            QStringLiteral("org.freedesktop.DBus"), QStringLiteral("/org/freedesktop/DBus"), QStringLiteral("org.freedesktop.DBus"),
            QStringLiteral("GetId")));
        return reply.arguments().value(0).toString();
    }

    // The process's system bus is the daemon started here: both answer with one bus id.
    void checkSystemBusIsOurs() const
    {
        if (qgetenv("DBUS_SYSTEM_BUS_ADDRESS") != m_address.toUtf8())
            refuse("DBUS_SYSTEM_BUS_ADDRESS is not the private bus");
        const QString ours = busId(connect(QStringLiteral("bus-check")));
        if (ours.isEmpty() || busId(QDBusConnection::systemBus()) != ours)
            refuse("the system bus is not the private bus");
    }

    QTemporaryDir m_dir;
    QProcess m_daemon;
    QString m_address;
};
