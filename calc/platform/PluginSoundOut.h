#pragma once
#include "ProgramModule.h"
#include "SoundOut.h"

#include <QString>
#include <memory>

// The program's SoundOut: the real one (PulseSoundOut, on the sound server's client library)
// lives in a module beside the program, loaded on first use. Linking the client library would
// load it and its own libraries before main and hold up the first frame; nothing sounds
// before the window is up. Without the module there is no output device, and every play is
// silent.
class PluginSoundOut final : public SoundOut {
public:
    static constexpr const char* PluginName = "numbrix3_audio";
    static constexpr const char* FactoryName = "numbrix3CreateSoundOut";

    // The plugin in `folder` (the program's own when empty).
    explicit PluginSoundOut(QString folder = {});
    ~PluginSoundOut() override;

    void play(const QString& soundName, const QByteArray& wave, bool synchronous) override;
    void stop() override;
    int outputDeviceCount() const override;

    // Loads the plugin now; false when it is missing or broken.
    bool load() const;

private:
    mutable ProgramModule m_module;
    mutable bool m_tried = false;
    mutable std::unique_ptr<SoundOut> m_out;
};
