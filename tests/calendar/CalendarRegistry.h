#pragma once
#include <Hosting.h>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

// A private class registry for one test: empty, or with the freshly built control registered.
class CalendarRegistry {
public:
    explicit CalendarRegistry(bool withControl)
    {
        qputenv("NUMBRIX3_REGISTRY", m_dir.filePath(QStringLiteral("registry.ini")).toLocal8Bit());
        if (!withControl)
            return;
        QString error;
        const QString library = QFileInfo(QStringLiteral(LUNAVEX_LIBRARY)).absoluteFilePath();
        EXPECT_EQ(component::callRegistrationEntry(library, false, &error), component::Ok) << error.toStdString();
    }
    ~CalendarRegistry() { qunsetenv("NUMBRIX3_REGISTRY"); }

private:
    QTemporaryDir m_dir;
};
