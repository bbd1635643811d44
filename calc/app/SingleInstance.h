#pragma once
#include <QObject>
#include <QString>
#include <QVariantMap>

// One program a tape: the first start takes a name on the session bus and a lock beside the
// tape file; a later start asks the first to bring its window to the front and ends, or,
// when that cannot be done, says why before it shows a window, so that two copies never
// write each other's tape. The name is the application's own for the usual tape folder,
// and one of its own for any other (a test's, or another XDG_STATE_HOME).
class SingleInstance : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.Application")
public:
    enum class Outcome {
        First,      // this copy owns the tape
        HandedOver, // the running copy was brought to the front: end quietly
        Refused,    // another copy holds the tape and could not be reached: refusal() says so
    };

    explicit SingleInstance(const QString& tapePath, QObject* parent = nullptr);
    ~SingleInstance() override;

    Outcome claim();
    const QString& refusal() const { return m_refusal; }

    static QString busName(const QString& tapePath);
    static const QString kObjectPath;

public slots:
    // The freedesktop application interface, called by a later start (or a desktop shell).
    Q_SCRIPTABLE void Activate(const QVariantMap& platformData);
    Q_SCRIPTABLE void Open(const QStringList& uris, const QVariantMap& platformData);
    Q_SCRIPTABLE void ActivateAction(const QString& actionName, const QVariantList& parameter,
                                     const QVariantMap& platformData);

signals:
    // Bring the main window to the front; the token, if any, lets a Wayland compositor allow it.
    void activated(const QString& activationToken);

private:
    enum class BusClaim { Owned, HandedOver, NoBus, Unanswered };
    BusClaim claimBusName();
    bool lockTape();

    QString m_tapePath;
    QString m_name;
    QString m_refusal;
    int m_lockFd = -1;
};
