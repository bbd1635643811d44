// Any bytes as the tape file, of either version: refused with a reason, or read as rows that
// write back (always as version 2) to a file reading as the same tape. A version-2 file reads
// as the same values under any locale; the tape restored from it runs its totals.
#include "FuzzSupport.h"
#include "TapeFile.h"
#include "TapeModel.h"

namespace {

bool sameValues(const TapeModel::Row& a, const TapeModel::Row& b)
{
    return a.expression == b.expression && a.value == b.value && a.places == b.places &&
           a.subtotalNumber == b.subtotalNumber && a.subtotalSum == b.subtotalSum;
}

bool sameTape(const TapeFile::Contents& a, const TapeFile::Contents& b, bool sameTexts)
{
    if (a.decimalPlaces != b.decimalPlaces || a.subtotalCount != b.subtotalCount || a.rows.size() != b.rows.size())
        return false;
    for (size_t i = 0; i < a.rows.size(); ++i)
        if (!sameValues(a.rows[i], b.rows[i]) || (sameTexts && a.rows[i].result != b.rows[i].result))
            return false;
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const QLocale c = QLocale::c();
    static const QLocale german(QLocale::German, QLocale::Germany);
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    QString error;
    std::optional<TapeFile::Contents> contents = TapeFile::parse(bytes, &error, c);
    if (!contents) {
        FUZZ_CHECK(!error.isEmpty());
        return 0;
    }
    FUZZ_CHECK(contents->subtotalCount >= 0 && contents->subtotalCount <= qint64(contents->rows.size()));
    QString again;
    const QByteArray written = TapeFile::serialise(*contents);
    const std::optional<TapeFile::Contents> reread = TapeFile::parse(written, &again, c);
    FUZZ_CHECK(reread.has_value());
    FUZZ_CHECK(sameTape(*contents, *reread, true));
    // Values, not texts: another locale reads the very same tape.
    const std::optional<TapeFile::Contents> inGerman = TapeFile::parse(written, nullptr, german);
    FUZZ_CHECK(inGerman.has_value());
    FUZZ_CHECK(sameTape(*contents, *inGerman, false));

    TapeModel tape;
    const size_t rows = contents->rows.size();
    tape.restore(std::move(contents->rows), contents->subtotalCount);
    FUZZ_CHECK(size_t(tape.size()) == rows);
    tape.updateTotals(false);
    if (!tape.isEmpty()) {
        tape.removeRowAt(0);
        tape.updateTotals(true);
        // What the tape holds now is written in a form the reader takes.
        FUZZ_CHECK(TapeFile::parse(TapeFile::serialise({tape.rows(), tape.SubtotalCount, 2}), nullptr, c).has_value());
    }
    return 0;
}
