#pragma once
#include "SpeechReaders.h"
#include "VoiceCheck.h"

// The report window's readers and voice check as the main window drives them: its results
// are read by the report's readers, and its play buttons and tape headers start checks there.
class ReportVoice {
public:
    virtual ~ReportVoice() = default;
    virtual SpeechReaders& readers() = 0;
    virtual VoiceCheck& voiceCheck() = 0;
};
