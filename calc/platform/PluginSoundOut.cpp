#include "PluginSoundOut.h"

PluginSoundOut::PluginSoundOut(QString folder) : m_module(QLatin1String(PluginName), std::move(folder)) {}

// The module's objects go first; the library itself stays loaded (ProgramModule never
// unloads: what a module made may outlive its handle).
PluginSoundOut::~PluginSoundOut() = default;

bool PluginSoundOut::load() const
{
    if (m_tried)
        return m_out != nullptr;
    m_tried = true;
    if (const auto create = m_module.function<SoundOut* (*)()>(FactoryName))
        m_out.reset(create());
    return m_out != nullptr;
}

void PluginSoundOut::play(const QString& soundName, const QByteArray& wave, bool synchronous)
{
    if (load())
        m_out->play(soundName, wave, synchronous);
}

void PluginSoundOut::stop()
{
    if (load())
        m_out->stop();
}

int PluginSoundOut::outputDeviceCount() const
{
    return load() ? m_out->outputDeviceCount() : 0;
}
