/*
 * Gives a test its own registry file in a temporary directory, named through an environment
 * variable, and fills it by running the control library's registration entry. The object must
 * exist before the control is looked up and outlive that use, since its destructor unsets the
 * variable.
 */
#pragma once
#include <Hosting.h>
#include <LunavexIds.h>
#include <Registry.h>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

// A private class registry for one test, with the freshly built control registered, or
// without it, or registered with its module file gone.
class CalendarRegistry {
public:
    enum class Control { Registered, Unregistered, FileGone };

    explicit CalendarRegistry(Control control = Control::Registered)
    {
        qputenv("NUMBRIX3_REGISTRY", m_dir.filePath(QStringLiteral("registry.ini")).toLocal8Bit());
        if (control == Control::Unregistered)
            return;
        QString error;
        const QString library = QFileInfo(QStringLiteral(LUNAVEX_LIBRARY)).absoluteFilePath();
        EXPECT_EQ(component::callRegistrationEntry(library, false, &error), component::Ok) << error.toStdString();
        if (control == Control::FileGone)
            pointControlAt(m_dir.filePath(QStringLiteral("gone/liblunavex.so")));
    }
    ~CalendarRegistry() { qunsetenv("NUMBRIX3_REGISTRY"); }

private:
    // Needs the class registered beforehand, as the entry found is dereferenced. Only the library
    // path changes, so the class is still found but its path leads to no file.
    static void pointControlAt(const QString& file)
    {
        component::Registry registry;
        ASSERT_TRUE(registry.load());
        component::ClassRegistration entry = *registry.findClass(lunavex::kControlClsid);
        entry.library = file;
        registry.registerClass(entry);
        ASSERT_TRUE(registry.save());
    }

    QTemporaryDir m_dir;
};
