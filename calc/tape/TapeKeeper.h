#pragma once
#include "TapeFile.h"

#include <QObject>
#include <QTimer>

class Dialogs;
struct ProgramValues;

// Keeps the tape in its file: restores it at start, writes it again shortly after every
// change (several changes in a row are written once) and when the program ends. While a
// rebuild runs the tape is half there, so nothing is written until it is whole again.
class TapeKeeper : public QObject {
    Q_OBJECT
public:
    TapeKeeper(TapeModel& tape, ProgramValues& values, Dialogs& dialogs,
               QString path = TapeFile::defaultPath(), QObject* parent = nullptr);

    // Reads the file into the tape and returns the decimal places it was kept with. A damaged
    // or unreadable file is set aside as "tape.bad" with one message; the tape starts empty.
    std::optional<int16_t> restore();

    // Waits this long after a change before writing.
    QTimer* const saveTimer;

public slots:
    void setHeld(bool held);
    // Writes now if anything changed since the last write.
    void flush();

private:
    void changed();
    void setAside(const QString& why);

    TapeModel& m_tape;
    ProgramValues& m_values;
    Dialogs& m_dialogs;
    QString m_path;
    bool m_dirty = false;
    bool m_restoring = false;
    bool m_held = false;
    // One message for a run of failed writes, not one per change.
    bool m_failureShown = false;
};
