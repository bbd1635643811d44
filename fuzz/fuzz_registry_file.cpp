// Any text as the class registry file: parsed, or refused with the line that is wrong; a
// parsed file written back reads as the same sections, and editing it keeps it readable.
#include "FuzzSupport.h"
#include "IniFile.h"

using component::IniFile;

namespace {

bool sameSections(const IniFile& a, const IniFile& b)
{
    if (a.sections().size() != b.sections().size())
        return false;
    for (qsizetype i = 0; i < a.sections().size(); ++i) {
        const IniFile::Section& x = a.sections()[i];
        const IniFile::Section& y = b.sections()[i];
        if (x.name != y.name || x.entries.size() != y.entries.size())
            return false;
        for (qsizetype j = 0; j < x.entries.size(); ++j)
            if (x.entries[j].name != y.entries[j].name || x.entries[j].value != y.entries[j].value)
                return false;
    }
    return true;
}

IniFile reparsed(const IniFile& ini)
{
    QString error;
    const std::optional<IniFile> again = IniFile::parse(ini.toText(), &error);
    if (!again)
        std::fprintf(stderr, "written back, it does not parse: %s\n", qPrintable(error));
    FUZZ_CHECK(again.has_value());
    return *again;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzedDataProvider in(data, size);
    // A section as a registration would write it, from the input's own words.
    IniFile::Section added{fuzz::text(in, 40).simplified(), {}};
    for (int n = in.ConsumeIntegralInRange(0, 3); n > 0; --n)
        added.entries.append({QStringLiteral("Key%1").arg(n), fuzz::text(in, 40).simplified()});
    const QString removed = fuzz::text(in, 40);

    QString error;
    std::optional<IniFile> ini = IniFile::parse(fuzz::rest(in), &error);
    if (!ini) {
        FUZZ_CHECK(error.startsWith(QStringLiteral("line ")));
        return 0;
    }
    FUZZ_CHECK(sameSections(*ini, reparsed(*ini)));
    for (const IniFile::Section& s : ini->sections()) {
        FUZZ_CHECK(ini->section(s.name) != nullptr);
        for (const IniFile::Entry& e : s.entries)
            FUZZ_CHECK(ini->value(s.name, e.name).has_value());
    }
    ini->removeSection(removed);
    FUZZ_CHECK(ini->section(removed) == nullptr);
    if (!added.name.isEmpty() && !added.name.startsWith(u';') && !added.name.startsWith(u'#')) {
        ini->setSection(added);
        FUZZ_CHECK(ini->section(added.name) != nullptr);
        reparsed(*ini);
    }
    return 0;
}
