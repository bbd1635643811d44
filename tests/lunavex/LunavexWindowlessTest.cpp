// A host without a GUI: the control works, says its messages on stderr, shows no windows,
// and no widget library is ever loaded into the process.
#include "LoadedLibraries.h"
#include "LunavexIds.h"

#include <DispatchCalls.h>
#include <Hosting.h>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace component;
using namespace lunavex;

namespace {

const QStringList kWindowedLibraries{QStringLiteral("libQt6Widgets.so"), QStringLiteral("libQt6Gui.so"),
                                     QStringLiteral("liblunavex_ui.so")};

TEST(LunavexWindowlessHost, ConvertsAndSpeaksOnStderrWithoutLoadingWidgets)
{
    QTemporaryDir dir;
    qputenv("NUMBRIX3_REGISTRY", dir.filePath(QStringLiteral("registry.ini")).toLocal8Bit());
    QString error;
    ASSERT_EQ(callRegistrationEntry(QFileInfo(QStringLiteral(LUNAVEX_LIBRARY)).absoluteFilePath(), false, &error), Ok)
        << error.toStdString();
    const auto c = createObject<IDispatch>(kControlClsid, &error);
    ASSERT_TRUE(c) << error.toStdString();

    putProperty(c.get(), dispid::SolarMonth, Variant(std::int16_t(13)));
    putProperty(c.get(), dispid::TheHour, Variant(std::int16_t(24)));
    testing::internal::CaptureStderr();
    EXPECT_EQ(callMethod(c.get(), dispid::SolarToLunar), Ok);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "月份值非法.\n时辰超出范围.\n");
    Variant gzYear;
    getProperty(c.get(), dispid::GzYear, &gzYear);
    EXPECT_EQ(gzYear.toString().size(), 2); // converted all the same

    // The windowed members have nowhere to show and return at once.
    EXPECT_EQ(callMethod(c.get(), dispid::AboutBox), Ok);
    EXPECT_EQ(c.query<IControl>()->DoVerb(VerbProperties), Ok);
    EXPECT_FALSE(createObject<IPropertyPage>(kPropPageClsid, &error));

    EXPECT_EQ(loadedOf(kWindowedLibraries), "");
    EXPECT_EQ(loadedOf({QStringLiteral("liblunavex.so")}), QStringLiteral(LUNAVEX_LIBRARY).toStdString());
}

} // namespace
