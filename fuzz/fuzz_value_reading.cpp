// Any text through the value reading; any run of digits through ReadingSplit and ChineseGroups.
#include "ChineseAmount.h"
#include "FuzzSupport.h"
#include "ValueReading.h"

namespace {

// The input's bytes as decimal digits, so every length and every pattern of zeros is reached.
QString digitsOf(const std::string& bytes)
{
    QString digits;
    digits.reserve(qsizetype(bytes.size()));
    for (const char b : bytes)
        digits += QChar(u'0' + static_cast<unsigned char>(b) % 10);
    return digits;
}

qsizetype separatorCount(const QString& text)
{
    qsizetype n = 0;
    for (const QChar c : text)
        n += c < u'0' || c > u'9';
    return n;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzedDataProvider in(data, size);
    const bool speechMode = in.ConsumeBool();
    const std::string digitBytes = in.ConsumeRandomLengthString(64);
    const QString digits = digitsOf(digitBytes);
    ReadingSplit(digits, speechMode);
    ChineseGroups(digits.left(8), speechMode);
    ChineseGroups(fuzz::anyDouble(in), speechMode);

    const QString text = fuzz::rest(in);
    int runs = 0;
    const QString reading = BuildValueReading(text, [&runs] { ++runs; });
    // Every part lets events run once; the separators pass through, so a text of separators
    // only (no decimal point, whose empty part reads as "0") reads as itself.
    FUZZ_CHECK(runs == (text.isEmpty() ? 0 : separatorCount(text) + 1));
    if (separatorCount(text) == text.size() && !text.contains(u'.'))
        FUZZ_CHECK(reading == text);
    return 0;
}
