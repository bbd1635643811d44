#pragma once
#include "PlatformDoubles.h"
#include "SpeechReaders.h"

#include <QStringList>

// The readers over recording doubles, with a count of the event breaks they gave and the
// state of the timer they switch.
struct SpeechRig {
    RecordingSoundOut out;
    FakeSoundLibrary library;
    SoundPlayer player{library, out};
    SpeechState state;
    int eventBreaks = 0;
    bool timerOn = false;
    SpeechReaders readers{player, state, [this] { ++eventBreaks; }};

    SpeechRig()
    {
        library.load(QStringLiteral("RESOURCE.dll"));
        readers.setTimerSwitch([this](bool on) { timerOn = on; });
    }

    // Ticks the timed reader until it stops; returns the last tick's outcome.
    SpeechReaders::Tick tickUntilStopped(int limit = 1000)
    {
        SpeechReaders::Tick last = SpeechReaders::Tick::Read;
        while (limit-- > 0 && (last = readers.tick()) == SpeechReaders::Tick::Read) {
        }
        return last;
    }

    // "name" for an asynchronous play, "name!" for a synchronous one.
    QStringList plays() const
    {
        QStringList out;
        for (const auto& p : this->out.plays)
            out << (p.synchronous ? p.name + u'!' : p.name);
        return out;
    }
};

inline QStringList words(const char* spaceSeparated)
{
    return QString::fromUtf8(spaceSeparated).split(u' ', Qt::SkipEmptyParts);
}
