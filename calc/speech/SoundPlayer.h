#pragma once
#include "SoundLibrary.h"
#include "SoundOut.h"

// Plays sounds of the sound library by name. A name the library does not hold is silent;
// nothing here ever reports an error.
class SoundPlayer {
public:
    SoundPlayer(SoundLibrary& library, SoundOut& out) : m_library(library), m_out(out) {}

    // Returns at once; stops the sound still playing.
    void PlaySoundRes(const QString& soundName) { play(soundName, false); }
    // Returns when the sound has ended.
    void playSynchronous(const QString& soundName) { play(soundName, true); }
    void stop() { m_out.stop(); }

    SoundLibrary& library() { return m_library; }
    SoundOut& out() { return m_out; }

private:
    void play(const QString& soundName, bool synchronous);

    SoundLibrary& m_library;
    SoundOut& m_out;
};
