#include "ValueReading.h"

#include <gtest/gtest.h>
#include <pthread.h>

#include <functional>

namespace {

struct ReadingCase {
    const char* text;
    const char* reading;
    int runs; // event breaks: one after each run of digits
};

void PrintTo(const ReadingCase& c, std::ostream* os) { *os << c.text; }

class ValueReading : public testing::TestWithParam<ReadingCase> {};

TEST_P(ValueReading, ReadsNumbersWithUnitsAndDecimalsDigitByDigit)
{
    int breaks = 0;
    const QString reading = BuildValueReading(QString::fromUtf8(GetParam().text), [&] { ++breaks; });
    EXPECT_EQ(reading.toStdString(), GetParam().reading);
    EXPECT_EQ(breaks, GetParam().runs);
}

INSTANTIATE_TEST_SUITE_P(Table, ValueReading, testing::Values(
    ReadingCase{"12+3.5=15.5", "壹拾贰+叁.5=壹拾伍.5", 5},
    ReadingCase{"-5", "-伍", 2},
    ReadingCase{"12+", "壹拾贰+", 2},
    ReadingCase{"", "", 0},
    ReadingCase{"15.00", "壹拾伍.00", 2},
    ReadingCase{"0.5", ".5", 2},
    ReadingCase{"1010*007", "壹仟零壹拾*柒", 2},
    ReadingCase{"(2)x", "(贰)x", 4},
    ReadingCase{"12-20=负8.00", "壹拾贰-贰拾=负捌.00", 5},
    ReadingCase{"100000001", "壹亿零壹", 1},
    ReadingCase{"12345678901234567.5", "壹亿贰仟叁佰肆拾伍万陆仟柒佰捌拾玖亿零壹佰贰拾叁万肆仟伍佰陆拾柒.5", 2},
    // An empty run after a decimal point counts as the digit 0.
    ReadingCase{"3.", "叁.0", 2}));

// Runs the work on a thread with a small stack, as a reading nested once per digit group
// would overflow it; false when the thread could not be made.
bool runOnSmallStack(const std::function<void()>& work)
{
    constexpr size_t StackSize = 256 * 1024;
    pthread_attr_t attributes;
    pthread_attr_init(&attributes);
    pthread_attr_setstacksize(&attributes, StackSize);
    pthread_t thread;
    auto trampoline = [](void* w) -> void* {
        (*static_cast<const std::function<void()>*>(w))();
        return nullptr;
    };
    const bool started = pthread_create(&thread, &attributes, trampoline, const_cast<std::function<void()>*>(&work)) == 0;
    pthread_attr_destroy(&attributes);
    return started && pthread_join(thread, nullptr) == 0;
}

TEST(ValueReading, ReadsTwoHundredThousandDigitsOnASmallStack)
{
    const QString group = QStringLiteral("12345678");
    const QString groupReading = QStringLiteral("壹仟贰佰叁拾肆万伍仟陆佰柒拾捌");
    constexpr int Groups = 25000;
    QString reading;
    ASSERT_TRUE(runOnSmallStack([&] { reading = BuildValueReading(group.repeated(Groups) + u'+'); }));
    EXPECT_EQ(reading.size(), Groups * (groupReading.size() + 1));
    EXPECT_TRUE(reading.startsWith(groupReading + u'亿' + groupReading));
    EXPECT_TRUE(reading.endsWith(u'亿' + groupReading + u'+'));
    EXPECT_EQ(reading.count(u'亿'), Groups - 1);
}

} // namespace

