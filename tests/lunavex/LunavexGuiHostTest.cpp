// A host with a GUI that creates the control through the registry: liblunavex.so opens its
// windowed module from beside itself the first time it must show something, and not before.
#include "LoadedLibraries.h"
#include "LunavexIds.h"

#include <DispatchCalls.h>
#include <Hosting.h>
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

using namespace component;
using namespace lunavex;

namespace {

const QString kLibrary = QFileInfo(QStringLiteral(LUNAVEX_LIBRARY)).absoluteFilePath();
const QString kUiModule = QFileInfo(kLibrary).absolutePath() + QStringLiteral("/liblunavex_ui.so");

// Closes every modal window that opens while it lives, as a user would, and notes its title
// with a message box's text or a sheet's first tab.
class ModalCloser {
public:
    ModalCloser()
    {
        QObject::connect(&m_timer, &QTimer::timeout, [this] { closeModal(); });
        m_timer.start(0);
    }
    QStringList seen;

private:
    void closeModal()
    {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal)
            return;
        if (auto* box = qobject_cast<QMessageBox*>(modal)) {
            seen << box->windowTitle() + QLatin1Char(':') + box->text();
            box->button(QMessageBox::Ok)->click();
            return;
        }
        const auto* tabs = modal->findChild<QTabWidget*>();
        seen << modal->windowTitle() + QLatin1Char(':') + (tabs ? tabs->tabText(0) : QString());
        static_cast<QDialog*>(modal)->reject();
    }
    QTimer m_timer;
};

class LunavexGuiHost : public ::testing::Test {
protected:
    void SetUp() override
    {
        qputenv("NUMBRIX3_REGISTRY", dir.filePath(QStringLiteral("registry.ini")).toLocal8Bit());
        QString error;
        ASSERT_EQ(callRegistrationEntry(kLibrary, false, &error), Ok) << error.toStdString();
        control = createObject<IDispatch>(kControlClsid, &error);
        ASSERT_TRUE(control) << error.toStdString();
    }
    void setMonth(std::int16_t month) { putProperty(control.get(), dispid::SolarMonth, Variant(month)); }

    QTemporaryDir dir;
    Ptr<IDispatch> control;
};

TEST_F(LunavexGuiHost, OpensItsWindowsModuleFromBesideItselfOnTheFirstMessage)
{
    // A namesake in the working directory must never be taken for it.
    const QString previous = QDir::currentPath();
    QFile decoy(dir.filePath(QStringLiteral("liblunavex_ui.so")));
    ASSERT_TRUE(decoy.open(QIODevice::WriteOnly));
    decoy.write("not a module");
    decoy.close();
    ASSERT_TRUE(QDir::setCurrent(dir.path()));

    ASSERT_EQ(callMethod(control.get(), dispid::SolarToLunar), Ok);
    EXPECT_EQ(loadedOf({QStringLiteral("liblunavex_ui.so")}), "");

    setMonth(13);
    ModalCloser closer;
    ASSERT_EQ(callMethod(control.get(), dispid::SolarToLunar), Ok);
    QDir::setCurrent(previous);
    EXPECT_EQ(closer.seen, QStringList{QStringLiteral("Lunavex:月份值非法.")});
    EXPECT_EQ(loadedOf({QStringLiteral("liblunavex_ui.so")}), kUiModule.toStdString());
}

TEST_F(LunavexGuiHost, ShowsTheAboutBoxAndThePropertySheetFromTheModule)
{
    ModalCloser closer;
    ASSERT_EQ(callMethod(control.get(), dispid::AboutBox), Ok);
    ASSERT_EQ(control.query<IControl>()->DoVerb(VerbProperties), Ok);
    EXPECT_EQ(closer.seen, (QStringList{QStringLiteral("关于...:"), QStringLiteral("Lunavex Control 属性:属性")}));

    QString error;
    const auto page = createObject<IPropertyPage>(kPropPageClsid, &error);
    ASSERT_TRUE(page) << error.toStdString();
    QString title;
    page->GetTitle(&title);
    EXPECT_EQ(title, QStringLiteral("属性"));
}

// With its windows module gone, a GUI host still gets the messages, on stderr.
TEST_F(LunavexGuiHost, WithoutItsWindowsModuleSpeaksOnStderr)
{
    const QString alone = dir.filePath(QStringLiteral("alone/liblunavex.so"));
    ASSERT_TRUE(QDir().mkpath(QFileInfo(alone).absolutePath()));
    ASSERT_TRUE(QFile::copy(kLibrary, alone));
    QString error;
    ASSERT_EQ(callRegistrationEntry(alone, false, &error), Ok) << error.toStdString();
    const auto c = createObject<IDispatch>(kControlClsid, &error);
    ASSERT_TRUE(c) << error.toStdString();
    putProperty(c.get(), dispid::SolarMonth, Variant(std::int16_t(13)));

    ModalCloser closer;
    testing::internal::CaptureStderr();
    ASSERT_EQ(callMethod(c.get(), dispid::SolarToLunar), Ok);
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(closer.seen, QStringList());
    EXPECT_NE(err.find("Lunavex: cannot load its windows"), std::string::npos) << err;
    EXPECT_NE(err.find("月份值非法.\n"), std::string::npos) << err;
}

// The host's QApplication, offscreen, made before the first test and kept to the end.
class GuiHostEnvironment : public ::testing::Environment {
public:
    void SetUp() override
    {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        m_app = std::make_unique<QApplication>(m_argc, m_argv);
    }
    void TearDown() override { m_app.reset(); }

private:
    int m_argc = 1;
    char m_name[16] = "gui_host";
    char* m_argv[2] = {m_name, nullptr};
    std::unique_ptr<QApplication> m_app;
};

const auto* const kEnvironment = ::testing::AddGlobalTestEnvironment(new GuiHostEnvironment);

} // namespace
