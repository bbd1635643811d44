// Any bytes as the tape file: refused with a reason, or read as rows that write back to a
// file reading as the same tape; the tape restored from it runs its totals.
#include "FuzzSupport.h"
#include "TapeFile.h"
#include "TapeModel.h"

namespace {

bool sameTape(const TapeFile::Contents& a, const TapeFile::Contents& b)
{
    if (a.decimalPlaces != b.decimalPlaces || a.subtotalCount != b.subtotalCount || a.rows.size() != b.rows.size())
        return false;
    for (size_t i = 0; i < a.rows.size(); ++i)
        if (a.rows[i].expression != b.rows[i].expression || a.rows[i].result != b.rows[i].result)
            return false;
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    QString error;
    std::optional<TapeFile::Contents> contents = TapeFile::parse(bytes, &error);
    if (!contents) {
        FUZZ_CHECK(!error.isEmpty());
        return 0;
    }
    QString again;
    const std::optional<TapeFile::Contents> reread = TapeFile::parse(TapeFile::serialise(*contents), &again);
    FUZZ_CHECK(reread.has_value());
    FUZZ_CHECK(sameTape(*contents, *reread));

    TapeModel tape;
    const size_t rows = contents->rows.size();
    tape.restore(std::move(contents->rows), contents->subtotalCount);
    FUZZ_CHECK(size_t(tape.size()) == rows);
    tape.updateTotals(false);
    if (!tape.isEmpty()) {
        tape.removeRowAt(0);
        tape.updateTotals(true);
    }
    return 0;
}
