// The module that PluginSoundOut loads: playback through the sound server (libpulse).
#include "PulseSoundOut.h"

extern "C" Q_DECL_EXPORT SoundOut* numbrix3CreateSoundOut()
{
    return new PulseSoundOut;
}
