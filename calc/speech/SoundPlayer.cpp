/*
 * Looks a sound up by name and passes its data to the output, skipping empty names and empty data.
 */
#include "SoundPlayer.h"

void SoundPlayer::play(const QString& soundName, bool synchronous)
{
    if (soundName.isEmpty())
        return;
    const QByteArray wave = m_library.find(soundName);
    if (wave.isEmpty())
        return;
    m_out.play(soundName, wave, synchronous);
}
