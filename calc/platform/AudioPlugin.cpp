// The plugin that PluginSoundOut loads: playback on Qt Multimedia.
#include "AudioSinkSoundOut.h"

extern "C" Q_DECL_EXPORT SoundOut* numbrix3CreateSoundOut()
{
    return new AudioSinkSoundOut;
}
