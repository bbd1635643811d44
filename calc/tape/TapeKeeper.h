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
    // or unreadable file is set aside as "tape.bad" (or "tape.bad.1", ... beside earlier ones)
    // with one message; the tape starts empty. Temporary files a killed write left are removed
    // first: call it only while holding the tape (see SingleInstance).
    std::optional<int16_t> restore();

    // Waits this long after a change before writing; after a failed write, it tries again
    // after a longer while, without a new message.
    QTimer* const saveTimer;

    // Where the rows go when the program ends and its own file cannot be written.
    QString rescueFolder;

    // Closing the main window (a close event of the watched window): writes the tape; when
    // that fails, writes it to the rescue folder and says where, or, when that fails too,
    // asks whether to go back to the window (yes) or quit without saving (no).
    bool eventFilter(QObject* watched, QEvent* event) override;

public slots:
    void setHeld(bool held);
    // Writes now if anything changed since the last write; false when the write failed. The
    // first failure of a run of failures says so, later ones in the run stay quiet.
    bool flush();
    // The program ends with no one to ask (a signal, the session's end): writes the tape, or
    // a rescue copy, saying where on stderr, and writes nothing after that.
    void saveBeforeEnd();
    // The session is ending and may yet be cancelled: writes the tape without a message box.
    void saveForSession();

private:
    void changed();
    void setAside(const QString& why);
    bool write(QString* why);
    // A copy of the tape in the rescue folder; its path, or empty when that failed too.
    QString rescue();
    void removeStaleTemporaries() const;

    TapeModel& m_tape;
    ProgramValues& m_values;
    Dialogs& m_dialogs;
    QString m_path;
    bool m_dirty = false;
    bool m_restoring = false;
    bool m_held = false;
    // Set at the program's very end: nothing that happens after it reaches the file.
    bool m_sealed = false;
    // One message for a run of failed writes, not one per change.
    bool m_failureShown = false;
};
