#include <QCoreApplication>
#include <gtest/gtest.h>

// main() for tests whose sockets and child processes need an event loop but no GUI.
int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
