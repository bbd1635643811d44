#pragma once
#include "Registry.h"

#include <QList>
#include <QStringList>
#include <functional>

namespace component {

// What a host reads: the registries of Registry::searchPath() in order, the first that knows
// a class answering for it. The user's own registration thus overrides the one an installed
// program ships, unless its module file is gone; a missing registry is skipped.
class RegistrySearch {
public:
    explicit RegistrySearch(const QStringList& paths = Registry::searchPath());

    // nullopt with *error: the first registry that could not be read, else "... is not registered in ...".
    std::optional<ClassRegistration> findClass(const QUuid& clsid, QString* error) const;
    std::optional<QUuid> findProgId(const QString& progId, QString* error) const;
    std::optional<TypeLibrary> findTypeLib(const QUuid& libid, int major, int minor, QString* error) const;

private:
    template <class T>
    std::optional<T> find(const std::function<std::optional<T>(const Registry&)>& ask, const QString& what,
                          QString* error) const;

    QStringList m_paths;
    QList<Registry> m_loaded;
    QString m_firstError; // the first registry that exists but could not be read
};

} // namespace component
