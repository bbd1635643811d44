// The caption under the month grid, produced by the calendar control created through the
// class registry, as the window does it.
#include "CalendarRegistry.h"
#include "LunarCaption.h"
#include "PlatformDoubles.h"

#include <LunavexIds.h>
#include <MessageSink.h>
#include <RefCounted.h>

namespace {

using namespace component;

QString lines(const QString& a, const QString& b, const QString& c) { return a + "\r\n" + b + "\r\n" + c; }

struct CaptionCase {
    QDate selected;
    QString caption;
};

class LunarCaptionOfControl : public ::testing::TestWithParam<CaptionCase> {
protected:
    void SetUp() override
    {
        QString error;
        control = createObject<IDispatch>(lunavex::kControlClsid, &error);
        ASSERT_TRUE(control) << error.toStdString();
    }

    CalendarRegistry registry;
    Ptr<IDispatch> control;
    QStringList messages;
    ScopedMessageSink sink{[this](const QString&, const QString& text) { messages << text; }};
};

TEST_P(LunarCaptionOfControl, ShowsTheLunarDateOrTheRangeText)
{
    EXPECT_EQ(LunarCaption::convert(control.get(), GetParam().selected), GetParam().caption);
    EXPECT_EQ(messages, QStringList()); // the window's own range test keeps the control quiet
}

const QString kOutOfRange = QStringLiteral("农历转换超限.(1901-2049)");

INSTANTIATE_TEST_SUITE_P(
    Dates, LunarCaptionOfControl,
    ::testing::Values(
        CaptionCase{QDate(2024, 2, 10), lines(" 农历  (龙)年", "2024年01月01日", "甲辰 丙寅 甲辰")},
        CaptionCase{QDate(2024, 2, 14), lines(" 农历  (龙)年", "2024年01月05日", "甲辰 丙寅 戊申")}, // two digits
        CaptionCase{QDate(1901, 1, 1), lines(" 农历  (鼠)年", "1900年11月11日", "庚子 戊子 己卯")},   // first accepted
        CaptionCase{QDate(2049, 12, 31), lines(" 农历  (蛇)年", "2049年12月07日", "己巳 丁丑 庚辰")}, // last accepted
        CaptionCase{QDate(2001, 5, 23), lines(" 农历  (蛇)年", "2001年04月01日", "辛巳 癸巳 丙戌")},  // leap month, unmarked
        CaptionCase{QDate(1900, 12, 31), kOutOfRange}, CaptionCase{QDate(2050, 1, 1), kOutOfRange},
        CaptionCase{QDate(1850, 6, 1), kOutOfRange}));

// Records what the window asks of the control and answers every read with a fixed year.
class RecordingControl final : public RefCounted<RecordingControl, IDispatch> {
public:
    QStringList calls;
    Variant yearRead = Variant(std::int16_t(2024));

    HResult GetTypeInfoCount(std::uint32_t* count) override
    {
        *count = 0;
        return Ok;
    }
    HResult GetIDsOfNames(const QStringList&, QList<DispId>*) override { return NotImplemented; }
    HResult Invoke(DispId id, std::uint16_t flags, const QList<Variant>& args, Variant* result) override
    {
        if (flags == PropertyPut)
            calls << QStringLiteral("put %1 %2 %3").arg(id).arg(int(args[0].type())).arg(args[0].toString());
        else
            calls << QStringLiteral("%1 %2").arg(flags == Method ? "call" : "get").arg(id);
        if (result && id == lunavex::dispid::SolarYear)
            *result = yearRead;
        return Ok;
    }
};

const int kText = int(Variant::Type::String);

TEST(LunarCaption, WritesDayMonthYearAsTextThenChecksTheYearBeforeConverting)
{
    auto control = Ptr<RecordingControl>::adopt(new RecordingControl);
    LunarCaption::convert(control.get(), QDate(2024, 2, 5));
    const QStringList expected = {QStringLiteral("put 3 %1 05").arg(kText), QStringLiteral("put 2 %1 02").arg(kText),
                                  QStringLiteral("put 1 %1 2024").arg(kText), "get 1", "call 16"};
    EXPECT_EQ(control->calls.mid(0, 5), expected);
    // Only the properties the caption shows are read, by their dispatch ids.
    QStringList reads = control->calls.mid(5);
    reads.sort();
    EXPECT_EQ(reads, (QStringList{"get 10", "get 11", "get 12", "get 14", "get 4", "get 5", "get 6"}));
}

TEST(LunarCaption, DoesNotConvertWhenTheControlReadsTheYearBackOutOfRange)
{
    auto control = Ptr<RecordingControl>::adopt(new RecordingControl);
    control->yearRead = Variant(std::int16_t(1900)); // what the control made of the text decides
    EXPECT_EQ(LunarCaption::convert(control.get(), QDate(2024, 2, 5)), kOutOfRange);
    EXPECT_FALSE(control->calls.contains("call 16"));
}

} // namespace
