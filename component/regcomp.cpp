// regcomp [-u] [--registry FILE] LIBRARY: registers or unregisters a self-registering
// component module in the class registry by calling its own entry points.
// --registry writes FILE instead of the user's registry, with module paths relative to FILE:
// how an installed tree gets the registry it ships.
#include "Hosting.h"
#include "Registry.h"

#include <QStringList>
#include <cstdio>
#include <optional>

namespace {

int fail(const QString& message)
{
    std::fprintf(stderr, "regcomp: %s\n", message.toUtf8().constData());
    return 1;
}

struct Request {
    bool unregister = false;
    QString registry; // empty: the default one
    QString library;
};

std::optional<Request> parse(QStringList args)
{
    Request r;
    while (!args.isEmpty() && args.first().startsWith(QLatin1Char('-'))) {
        const QString option = args.takeFirst();
        if (option == QLatin1String("-u"))
            r.unregister = true;
        else if (option == QLatin1String("--registry") && !args.isEmpty())
            r.registry = args.takeFirst();
        else
            return std::nullopt;
    }
    if (args.size() != 1)
        return std::nullopt;
    r.library = args.first();
    return r;
}

} // namespace

int main(int argc, char** argv)
{
    QStringList args;
    for (int i = 1; i < argc; ++i)
        args << QString::fromLocal8Bit(argv[i]);
    const std::optional<Request> request = parse(args);
    if (!request) {
        std::fprintf(stderr, "usage: regcomp [-u] [--registry FILE] LIBRARY\n");
        return 2;
    }
    if (!request->registry.isEmpty())
        component::Registry::setTarget(request->registry);

    // Say what is wrong with the registry itself before the module only answers with a code.
    component::Registry registry;
    if (!registry.load(/*createIfMissing=*/true))
        return fail(registry.error());

    QString error;
    if (component::failed(component::callRegistrationEntry(request->library, request->unregister, &error))) {
        // The module's registry failure says which file and why; its code alone does not.
        const QString why = component::Registry::lastError();
        return fail(why.isEmpty() ? error : error + QStringLiteral(": ") + why);
    }
    std::printf("%s %s in %s\n", request->unregister ? "unregistered" : "registered",
                request->library.toLocal8Bit().constData(), registry.path().toLocal8Bit().constData());
    return 0;
}
