/*
 * Finds the module's file on the first lookup, then resolves symbols through QLibrary, which loads
 * the library when needed.
 */
#include "ProgramModule.h"
#include "ProgramFiles.h"

#include <QCoreApplication>

ProgramModule::ProgramModule(QString name, QString folder) : m_name(std::move(name)), m_folder(std::move(folder)) {}

QFunctionPointer ProgramModule::resolve(const char* symbol)
{
    // The path is chosen once; later calls keep it, even after a failed load.
    if (m_library.fileName().isEmpty()) {
        const QString folder = m_folder.isEmpty() ? QCoreApplication::applicationDirPath() : m_folder;
        m_library.setFileName(ProgramFiles::findModule(m_name + QStringLiteral(".so"), folder));
    }
    const QFunctionPointer found = m_library.resolve(symbol);
    m_error = found ? QString() : m_library.errorString();
    return found;
}
