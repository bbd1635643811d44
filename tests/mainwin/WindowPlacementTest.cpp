// Where the program's windows open beside the main window: directly below it, or over it,
// and never running past the edge of the screen.
#include "WindowHelpers.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

struct PlacementCase {
    const char* name;
    QRect above; // in pixels from the corner of the available area
    QSize window;
    QPoint expected;
};

void PrintTo(const PlacementCase& c, std::ostream* os) { *os << c.name; }

QRect room() { return QGuiApplication::primaryScreen()->availableGeometry(); }

class PlaceBelow : public testing::TestWithParam<PlacementCase> {};

TEST_P(PlaceBelow, PutsTheWindowDirectlyBelowAndKeepsItOnScreen)
{
    const PlacementCase& c = GetParam();
    ASSERT_EQ(room().size(), QSize(800, 800)) << "the cases are laid out on offscreen's screen";
    QWidget above;
    above.setGeometry(c.above.translated(room().topLeft()));
    QWidget window;
    window.resize(c.window);
    WindowHelpers::placeBelow(&window, &above);
    EXPECT_EQ(window.pos() - room().topLeft(), c.expected);
}

// Qt's offscreen screen is 800 by 800 pixels.
INSTANTIATE_TEST_SUITE_P(
    Cases, PlaceBelow,
    testing::Values(PlacementCase{"fits", {100, 50, 300, 200}, {200, 150}, {100, 250}},
                    PlacementCase{"touchesTheBottom", {100, 450, 300, 200}, {200, 150}, {100, 650}},
                    PlacementCase{"goesAboveWhereBelowRunsPastTheBottom", {100, 600, 300, 200}, {200, 150}, {100, 450}},
                    PlacementCase{"neitherBelowNorAboveFits", {100, 100, 300, 600}, {200, 150}, {100, 650}},
                    PlacementCase{"runsPastTheRight", {700, 50, 100, 100}, {200, 150}, {600, 150}},
                    PlacementCase{"startsLeftOfTheScreen", {-50, 50, 100, 100}, {200, 150}, {0, 150}},
                    PlacementCase{"largerThanTheScreen", {100, 50, 300, 200}, {900, 900}, {0, 0}}),
    [](const testing::TestParamInfo<PlacementCase>& info) { return std::string(info.param.name); });

// A window placed before it is shown can still grow on its way to the screen (a layout, the
// window manager's frame): once it has painted it is placed again.
class PlacedBeforeItIsShown : public testing::Test {
protected:
    PlacedBeforeItIsShown()
    {
        above.setGeometry(QRect(at(100, 400), QSize(300, 200)));
        window.resize(200, 150);
    }
    static QPoint at(int x, int y) { return room().topLeft() + QPoint(x, y); }
    void growAndShow()
    {
        window.resize(200, 300);
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    }
    bool framedInside() const { return room().contains(window.frameGeometry()); }

    QWidget above;
    QWidget window;
};

TEST_F(PlacedBeforeItIsShown, AWindowThatGrewIsPlacedAgainOnceItPainted)
{
    WindowHelpers::placeBelow(&window, &above);
    ASSERT_EQ(window.pos(), at(100, 600));
    growAndShow();
    // Directly above, frame and all, since below it would run past the bottom.
    EXPECT_TRUE(QTest::qWaitFor([&] { return window.frameGeometry().bottom() + 1 == above.frameGeometry().top(); }, 5000))
        << window.y() << "+" << window.frameGeometry().height();
    EXPECT_EQ(window.x(), at(100, 0).x());
}

TEST_F(PlacedBeforeItIsShown, AWindowMovedMeanwhileStaysWhereItWasPut)
{
    WindowHelpers::placeBelow(&window, &above);
    window.move(at(10, 20));
    growAndShow();
    QCoreApplication::processEvents();
    EXPECT_EQ(window.pos(), at(10, 20));
}

// Over the main window: moved back inside where it grew past the bottom.
TEST_F(PlacedBeforeItIsShown, AWindowKeptOnScreenThatGrewIsMovedBackInside)
{
    window.move(at(100, 600));
    WindowHelpers::keepOnScreen(&window, &above);
    ASSERT_EQ(window.pos(), at(100, 600));
    growAndShow();
    EXPECT_TRUE(QTest::qWaitFor([&] { return framedInside(); }, 5000)) << window.y() << "+" << window.frameGeometry().height();
    EXPECT_EQ(window.x(), at(100, 0).x());
}

TEST_F(PlacedBeforeItIsShown, AWindowInsideTheScreenIsNotMoved)
{
    window.move(at(10, 20));
    WindowHelpers::keepOnScreen(&window, &above);
    EXPECT_EQ(window.pos(), at(10, 20));
}

} // namespace
