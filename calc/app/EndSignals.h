#pragma once
#include <QObject>

class QSocketNotifier;

// The signals that end a program from outside (SIGTERM, SIGHUP, SIGINT), delivered on the Qt
// loop: the handler only writes the signal's number into a pipe, so that the tape is saved
// by ordinary code, not inside the handler. One object a program.
class EndSignals : public QObject {
    Q_OBJECT
public:
    explicit EndSignals(QObject* parent = nullptr);
    ~EndSignals() override;

    // A write past the file-size limit then fails with EFBIG, and the save says so, instead
    // of the signal ending the program with the temporary file half written.
    static void ignoreFileSizeLimit();

signals:
    void arrived(int signalNumber);

private:
    void readPipe();

    QSocketNotifier* m_notifier = nullptr;
};
