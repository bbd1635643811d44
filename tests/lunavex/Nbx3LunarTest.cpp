// nbx3 lunar and nbx3 solar as scripts run them: the control registered with regcomp into a
// temporary registry, nbx3 a child process under LC_ALL=C, its output compared byte for byte.
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

struct Finished {
    QByteArray out, err;
    int exitCode;
};

Finished run(const QString& program, const QStringList& args, const QString& registry,
             const QList<std::pair<QString, QString>>& moreEnvironment = {})
{
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("LC_ALL"), QStringLiteral("C"));
    env.insert(QStringLiteral("NUMBRIX3_REGISTRY"), registry);
    for (const auto& [name, value] : moreEnvironment)
        env.insert(name, value);
    p.setProcessEnvironment(env);
    p.start(program, args);
    EXPECT_TRUE(p.waitForFinished(10000));
    return {p.readAllStandardOutput(), p.readAllStandardError(), p.exitCode()};
}

struct Case {
    std::vector<const char*> args;
    const char* out;
    const char* err;
    int exitCode;
};

void PrintTo(const Case& c, std::ostream* os)
{
    for (const char* a : c.args)
        *os << a << ' ';
}

class Nbx3Calendar : public ::testing::TestWithParam<Case> {
protected:
    static void SetUpTestSuite()
    {
        dir = new QTemporaryDir;
        const Finished reg = run(QStringLiteral(REGCOMP_PATH), {QStringLiteral(LUNAVEX_LIBRARY)}, registry());
        ASSERT_EQ(reg.exitCode, 0) << reg.err.toStdString();
    }
    static void TearDownTestSuite() { delete dir; }
    static QString registry() { return dir->filePath(QStringLiteral("registry.ini")); }
    static inline QTemporaryDir* dir = nullptr;
};

TEST_P(Nbx3Calendar, PrintsExactlyWhatScriptsRelyOn)
{
    const Case& c = GetParam();
    QStringList args;
    for (const char* a : c.args)
        args << QString::fromUtf8(a);
    const Finished r = run(QStringLiteral(NBX3_PATH), args, registry());
    EXPECT_EQ(r.out.toStdString(), c.out);
    EXPECT_EQ(r.err.toStdString(), c.err);
    EXPECT_EQ(r.exitCode, c.exitCode);
}

INSTANTIATE_TEST_SUITE_P(Lunar, Nbx3Calendar, ::testing::Values(
    Case{{"lunar", "1900-01-31"}, "1900-01-01 - 三 庚子 戊寅 甲辰 甲子 鼠\n", "", 0},
    Case{{"lunar", "2000-02-05", "0"}, "2000-01-01 - 六 庚辰 戊寅 癸巳 壬子 龙\n", "", 0},
    Case{{"lunar", "2001-05-23"}, "2001-04-01 leap 三 辛巳 癸巳 丙戌 戊子 蛇\n", "", 0},
    Case{{"lunar", "1999-12-31", "23"}, "1999-11-25 - 五 己卯 丙子 戊午 壬子 兔\n", "", 0},
    Case{{"lunar", "2049-12-31"}, "2049-12-07 - 五 己巳 丁丑 庚辰 丙子 蛇\n", "", 0},
    Case{{"lunar", "1999-02-30"}, "1999-01-15 - 二 己卯 丙寅 癸丑 壬子 兔\n", "日期超出范围.\n", 1},
    Case{{"lunar", "2000-13-40", "30"}, "2001-01-17 - 五 辛巳 庚寅 癸卯 乙卯 蛇\n",
         "月份值非法.\n日期超出范围.\n时辰超出范围.\n日期超出范围.\n", 1},
    Case{{"lunar", "2024/02/10"}, "", "usage: nbx3 lunar YYYY-MM-DD [HOUR]\n", 2},
    Case{{"lunar", "2024-02-10", "--leap"}, "", "usage: nbx3 lunar YYYY-MM-DD [HOUR]\n", 2},
    Case{{"lunar", "40000-01-01"}, "", "nbx3: 40000 is out of range\n", 2}));

INSTANTIATE_TEST_SUITE_P(Solar, Nbx3Calendar, ::testing::Values(
    Case{{"solar", "2001-04-01", "--leap"}, "2001-05-23 三 辛巳 癸巳 丙戌 戊子 蛇\n", "", 0},
    Case{{"solar", "2001-04-01"}, "2001-04-23 一 辛巳 癸巳 丙辰 戊子 蛇\n", "", 0},
    Case{{"solar", "1999-11-25", "23"}, "1999-12-31 五 己卯 丙子 戊午 壬子 兔\n", "", 0},
    Case{{"solar", "2049-12-29"}, "2050-01-22 六 己巳 丁丑 壬寅 庚子 蛇\n", "年度超出范围.\n", 1},
    Case{{"solar", "2001-05-01", "--leap"}, "", "阴历本月不是该年中的闰月.\n", 1},
    Case{{"solar", "2024-01-01", "x"}, "", "usage: nbx3 solar YYYY-MM-DD [HOUR] [--leap]\n", 2}));

TEST(Nbx3CalendarUnregistered, SaysTheControlCannotBeCreated)
{
    QTemporaryDir dir;
    const QString registry = dir.filePath(QStringLiteral("registry.ini"));
    const Finished r = run(QStringLiteral(NBX3_PATH), {QStringLiteral("lunar"), QStringLiteral("2024-02-10")}, registry);
    EXPECT_EQ(r.out, QByteArray());
    EXPECT_EQ(r.err.toStdString(), "nbx3: cannot create the calendar control: the class registry " + registry.toStdString()
                                       + " does not exist\n");
    EXPECT_EQ(r.exitCode, 2);
}

// What the dynamic loader initialised for a converting nbx3 that also shows a message: the
// control, but neither a widget library nor the control's windows module.
TEST(Nbx3CalendarLoading, LoadsTheControlButNoWidgetOrGuiLibrary)
{
    QTemporaryDir dir;
    const QString registry = dir.filePath(QStringLiteral("registry.ini"));
    ASSERT_EQ(run(QStringLiteral(REGCOMP_PATH), {QStringLiteral(LUNAVEX_LIBRARY)}, registry).exitCode, 0);
    const Finished r = run(QStringLiteral(NBX3_PATH), {QStringLiteral("lunar"), QStringLiteral("2024-13-10")}, registry,
                           {{QStringLiteral("LD_DEBUG"), QStringLiteral("libs")}});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_TRUE(r.err.contains("月份值非法.")) << r.err.toStdString();

    QStringList initialised;
    static const QRegularExpression initLine(QStringLiteral("calling init: (\\S+)"));
    for (auto it = initLine.globalMatch(QString::fromUtf8(r.err)); it.hasNext();)
        initialised << it.next().captured(1).section(QLatin1Char('/'), -1);
    EXPECT_TRUE(initialised.contains(QStringLiteral("liblunavex.so"))) << initialised.join(QLatin1Char(' ')).toStdString();
    for (const QString& library : initialised)
        for (const char* forbidden : {"libQt6Widgets.so", "libQt6Gui.so", "liblunavex_ui.so"})
            EXPECT_FALSE(library.startsWith(QLatin1String(forbidden))) << library.toStdString();
}

} // namespace
