#pragma once
#include <QByteArray>
#include <QString>

// Plays in-memory WAVE sounds. Every play first stops the sound still playing;
// an asynchronous play returns at once, a synchronous one when the sound has ended.
class SoundOut {
public:
    virtual ~SoundOut() = default;
    virtual void play(const QString& soundName, const QByteArray& wave, bool synchronous) = 0;
    virtual void stop() = 0;
    virtual int outputDeviceCount() const = 0;
};
