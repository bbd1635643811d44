// The main window's date and time label under every locale Qt knows, on the fixed clock:
// the general date form with nothing of the patterns' time zone or unknown letters left, and
// the text whole within the label.
#include "ControlIndices.h"
#include "MainWindowRig.h"

#include <QFontMetrics>
#include <QRegularExpression>

namespace {

const QDateTime kEvening(QDate(2027, 1, 2), QTime(20, 47, 35));

class ClockLabel : public MainWindowRig {
protected:
    void TearDown() override { QLocale::setDefault(QLocale::c()); }

    FormLabel* label() const { return form->lblGroup[CommandLabel::DateTime]; }
    QString textUnder(const QLocale& locale)
    {
        QLocale::setDefault(locale);
        doubles.clock.time = kEvening;
        form->Timer3_Timer();
        return label()->text();
    }
    bool fits() const
    {
        return QFontMetrics(label()->font()).horizontalAdvance(label()->text()) <= label()->contentsRect().width();
    }
};

// The words a locale's own data may bring into the text: its AM/PM names, the month and week
// day of the date, and the texts its patterns quote.
QStringList wordsOf(const QLocale& l)
{
    QStringList words = {l.amText(), l.pmText(), l.monthName(1, QLocale::ShortFormat), l.monthName(1, QLocale::LongFormat),
                         l.standaloneMonthName(1, QLocale::ShortFormat), l.dayName(6, QLocale::ShortFormat)};
    words << l.amText().toUpper() << l.pmText().toUpper(); // as the AM/PM field writes them
    static const QRegularExpression quoted(QStringLiteral("'([^']+)'"));
    for (const QString& pattern : {l.dateFormat(QLocale::ShortFormat), l.timeFormat(QLocale::LongFormat)})
        for (const QRegularExpressionMatch& m : quoted.globalMatch(pattern))
            words << m.captured(1);
    return words;
}

TEST_F(ClockLabel, ReadsRightAndFitsInEveryLocale)
{
    static const QRegularExpression latinWord(QStringLiteral("[A-Za-z]+"));
    static const QRegularExpression emptyBrackets(QStringLiteral("[(\\[（【]\\s*[)\\]）】]"));
    const QList<QLocale> all = QLocale::matchingLocales(QLocale::AnyLanguage, QLocale::AnyScript, QLocale::AnyTerritory);
    ASSERT_GT(all.size(), 300);
    int checked = 0;
    for (const QLocale& locale : all) {
        const QString text = textUnder(locale);
        const std::string name = locale.name().toStdString() + ": " + text.toStdString();
        const QStringList words = wordsOf(locale);
        for (const QRegularExpressionMatch& m : latinWord.globalMatch(text))
            EXPECT_TRUE(std::any_of(words.begin(), words.end(), [&](const QString& w) { return w.contains(m.captured()); }))
                << name << ": stray \"" << m.captured().toStdString() << '"';
        EXPECT_FALSE(text.contains(emptyBrackets)) << name;
        for (const auto& [open, close] : {std::pair{u'(', u')'}, {u'[', u']'}, {u'（', u'）'}})
            EXPECT_EQ(text.count(open), text.count(close)) << name;
        // The minutes and the seconds are there, in the locale's digits.
        EXPECT_TRUE(text.contains(locale.toString(47)) && text.contains(locale.toString(35))) << name;
        EXPECT_TRUE(fits()) << name << " is " << QFontMetrics(label()->font()).horizontalAdvance(text) << " px wide";
        ++checked;
    }
    EXPECT_EQ(checked, all.size());
}

TEST_F(ClockLabel, ChineseAndJapaneseReadAsTheirReadersWriteThem)
{
    const std::pair<QLocale, QString> cases[] = {
        {QLocale(QLocale::Chinese, QLocale::TraditionalChineseScript, QLocale::Taiwan), QStringLiteral("2027/1/2 下午8:47:35")},
        {QLocale(QLocale::Chinese, QLocale::TraditionalChineseScript, QLocale::HongKong), QStringLiteral("2/1/2027 下午8:47:35")},
        {QLocale(QLocale::Chinese, QLocale::China), QStringLiteral("2027/1/2 20:47:35")},
        {QLocale(QLocale::Japanese, QLocale::Japan), QStringLiteral("2027/01/02 20時47分35秒")},
        {QLocale(QLocale::English, QLocale::UnitedStates), QStringLiteral("1/2/27 8:47:35 PM")},
    };
    for (const auto& [locale, text] : cases) {
        EXPECT_EQ(textUnder(locale), text) << locale.name().toStdString();
        EXPECT_TRUE(fits()) << locale.name().toStdString();
    }
}

} // namespace
