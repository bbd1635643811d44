// regcomp LIBRARY | regcomp -u LIBRARY: registers or unregisters a self-registering
// component module in the class registry by calling its own entry points.
#include "Hosting.h"
#include "Registry.h"

#include <QStringList>
#include <cstdio>

namespace {

int fail(const QString& message)
{
    std::fprintf(stderr, "regcomp: %s\n", message.toUtf8().constData());
    return 1;
}

} // namespace

int main(int argc, char** argv)
{
    QStringList args;
    for (int i = 1; i < argc; ++i)
        args << QString::fromLocal8Bit(argv[i]);
    const bool unregister = !args.isEmpty() && args.first() == QLatin1String("-u");
    if (unregister)
        args.removeFirst();
    if (args.size() != 1 || args.first().startsWith(QLatin1Char('-'))) {
        std::fprintf(stderr, "usage: regcomp [-u] LIBRARY\n");
        return 2;
    }

    // Say what is wrong with the registry itself before the module only answers with a code.
    component::Registry registry;
    if (!registry.load(/*createIfMissing=*/true))
        return fail(registry.error());

    QString error;
    if (component::failed(component::callRegistrationEntry(args.first(), unregister, &error)))
        return fail(error);
    std::printf("%s %s in %s\n", unregister ? "unregistered" : "registered", args.first().toLocal8Bit().constData(),
                registry.path().toLocal8Bit().constData());
    return 0;
}
