#pragma once
#include <QLibrary>
#include <QString>

// One of the program's modules (numbrix3_audio.so, numbrix3_clock.so, ...), found as
// ProgramFiles finds them and loaded on first use. The windows and outputs that need large
// libraries (the sound server's client, Qt Network, Qt Print Support) live in modules, so
// those are not loaded before main and do not hold up the first frame. The library stays loaded
// for the rest of the run: objects it made may outlive this handle.
class ProgramModule {
public:
    // `name` without the suffix; `folder` is the program's own when empty.
    explicit ProgramModule(QString name, QString folder = {});

    // The module's exported function `symbol`, loading the module on the first call;
    // nullptr when the module or the function is missing or the module is broken.
    template <class Function> Function function(const char* symbol)
    {
        return reinterpret_cast<Function>(resolve(symbol));
    }
    // Why the last call found nothing (empty after a success).
    QString errorString() const { return m_error; }

private:
    QFunctionPointer resolve(const char* symbol);

    QString m_name;
    QString m_folder;
    QLibrary m_library;
    QString m_error;
};
