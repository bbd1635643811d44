#include "RegistrySearch.h"

#include <QFileInfo>

namespace component {

RegistrySearch::RegistrySearch(const QStringList& paths) : m_paths(paths)
{
    for (const QString& path : paths) {
        Registry registry(path);
        // With one registry named, its absence is the message; in a search it is only skipped
        // (a link that leads nowhere readable is there, and says why).
        if (registry.load())
            m_loaded.append(registry);
        else if (m_firstError.isEmpty() && (paths.size() == 1 || QFileInfo::exists(path) || QFileInfo(path).isSymLink()))
            m_firstError = registry.error();
    }
}

template <class T>
std::optional<T> RegistrySearch::find(const std::function<std::optional<T>(const Registry&)>& ask, const QString& what,
                                      QString* error) const
{
    for (const Registry& registry : m_loaded)
        if (auto answer = ask(registry))
            return answer;
    *error = !m_firstError.isEmpty() ? m_firstError
                                     : QStringLiteral("%1 is not registered in %2").arg(what, m_paths.join(QStringLiteral(", ")));
    return std::nullopt;
}

std::optional<ClassRegistration> RegistrySearch::findClass(const QUuid& clsid, QString* error) const
{
    // A registration whose module file is gone (a build tree since cleaned) gives way to a
    // later one whose file is there; with none, the first still answers, to say what is missing.
    std::optional<ClassRegistration> stale;
    auto found = find<ClassRegistration>(
        [&](const Registry& r) -> std::optional<ClassRegistration> {
            auto entry = r.findClass(clsid);
            if (!entry || entry->library.isEmpty())
                return std::nullopt;
            if (QFileInfo::exists(entry->library))
                return entry;
            if (!stale)
                stale = entry;
            return std::nullopt;
        },
        QStringLiteral("the class %1").arg(guidText(clsid)), error);
    return found ? found : stale;
}

std::optional<QUuid> RegistrySearch::findProgId(const QString& progId, QString* error) const
{
    return find<QUuid>([&](const Registry& r) { return r.findProgId(progId); },
                       QStringLiteral("the ProgID %1").arg(progId), error);
}

std::optional<TypeLibrary> RegistrySearch::findTypeLib(const QUuid& libid, int major, int minor, QString* error) const
{
    return find<TypeLibrary>([&](const Registry& r) { return r.findTypeLib(libid, major, minor); },
                             QStringLiteral("the type library %1 %2.%3").arg(guidText(libid)).arg(major).arg(minor), error);
}

} // namespace component
