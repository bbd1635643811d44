// regcomp [-u] [--registry FILE] LIBRARY, regcomp --help | --version: registers or unregisters a self-registering
// component module in the class registry by calling its own entry points.
// --registry writes FILE instead of the user's registry, with module paths relative to FILE:
// how an installed tree gets the registry it ships.
#include "Hosting.h"
#include "ProgramPage.h"
#include "Registry.h"

#include <QStringList>
#include <cstdio>
#include <optional>

namespace {

using ProgramPage::Item;

// The one table of what regcomp takes and says: its usage and its manual page.
ProgramPage::Page page()
{
    return {
        .program = QStringLiteral("regcomp"),
        .summary = QStringLiteral("register a component module of numbrix3 in the class registry"),
        .version = QStringLiteral(REGCOMP_VERSION),
        .synopsis = {QStringLiteral("[-u] [--registry FILE] LIBRARY"), QStringLiteral("--help | --version")},
        .description = QStringLiteral(
            "`regcomp` registers a self-registering component module, such as the calendar control "
            "`liblunavex.so`, in the class registry through which numbrix3 and nbx3 create it: it loads "
            "the module and calls its own registration entry point, which records its classes. "
            "With `-u` it calls the unregistration entry point, which removes exactly what the "
            "registration wrote.\n\n"
            "The registry is a text file; every change holds a lock on it and replaces it whole."),
        .options = {
            Item{QStringLiteral("-u"), QStringLiteral("Unregister the module instead of registering it.")},
            Item{QStringLiteral("--registry FILE"),
                 QStringLiteral("Write FILE instead of the user's registry, with module paths relative to FILE "
                                "(how an installed tree gets the registry it ships).")},
            Item{QStringLiteral("-h, --help"), QStringLiteral("Print the usage on standard output and exit 0.")},
            Item{QStringLiteral("--version"), QStringLiteral("Print the version and exit 0.")},
        },
        .commands = {},
        .exitStatus = {
            Item{QStringLiteral("0"), QStringLiteral("The module was registered or unregistered.")},
            Item{QStringLiteral("1"), QStringLiteral("The registry or the module failed; the message says why.")},
            Item{QStringLiteral("2"), QStringLiteral("Wrong arguments; the usage is printed on standard error.")},
        },
        .environment = {
            Item{QStringLiteral("NUMBRIX3_REGISTRY"), QStringLiteral("The registry file to use instead of the user's.")},
            Item{QStringLiteral("XDG_DATA_HOME"),
                 QStringLiteral("The user's registry is `numbrix3/registry.ini` in this folder (`~/.local/share` when unset).")},
        },
        .files = {},
        .examples = {{QStringLiteral("regcomp /usr/lib/numbrix3/liblunavex.so"), {}},
                     {QStringLiteral("regcomp -u /usr/lib/numbrix3/liblunavex.so"), {}}},
        .seeAlso = {QStringLiteral("numbrix3(1)"), QStringLiteral("nbx3(1)")},
    };
}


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
    if (const std::optional<int> answered = ProgramPage::answerAboutProgram(args, page))
        return *answered;
    const std::optional<Request> request = parse(args);
    if (!request) {
        std::fputs(ProgramPage::usage(page()).toUtf8().constData(), stderr);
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
