// Which window the message and input boxes open over.
#include "QtDialogs.h"

#include <QApplication>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

namespace {

struct BoxCase {
    const char* name;
    std::function<void(QtDialogs&)> open;
};

void PrintTo(const BoxCase& c, std::ostream* os) { *os << c.name; }

class BoxOwner : public testing::TestWithParam<BoxCase> {
protected:
    // Opens a box, notes the window it is over and cancels it.
    QWidget* ownerOfNextBox()
    {
        QWidget* parent = nullptr;
        QTimer::singleShot(0, [&parent] {
            QWidget* box = QApplication::activeModalWidget();
            ASSERT_NE(box, nullptr);
            parent = box->parentWidget();
            box->close();
        });
        GetParam().open(dialogs);
        return parent;
    }

    QtDialogs dialogs;
};

// Between two questions the window manager has not yet given the activation back to the
// window that asked: the second box still opens over it, not in the middle of the screen.
TEST_P(BoxOwner, WhileNoWindowIsActiveTheBoxOpensOverTheWindowOfTheLastOne)
{
    QWidget asking;
    asking.setGeometry(100, 100, 300, 200);
    asking.show();
    QApplication::setActiveWindow(&asking);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&asking));
    EXPECT_EQ(ownerOfNextBox(), &asking);
    QApplication::setActiveWindow(nullptr);
    EXPECT_EQ(ownerOfNextBox(), &asking);
    asking.hide();
    EXPECT_EQ(ownerOfNextBox(), nullptr) << "a hidden window is no place for a question";
}

INSTANTIATE_TEST_SUITE_P(Boxes, BoxOwner,
                         testing::Values(BoxCase{"message",
                                                 [](QtDialogs& d) {
                                                     d.message(QStringLiteral("是否继续？"), QStringLiteral("提示"),
                                                               MsgIcon::Question, MsgButtons::YesNo);
                                                 }},
                                         BoxCase{"input",
                                                 [](QtDialogs& d) {
                                                     d.input(QStringLiteral("您计划每月存入多少元？"),
                                                             QStringLiteral("计算存款本息"), QString());
                                                 }}),
                         [](const testing::TestParamInfo<BoxCase>& info) { return std::string(info.param.name); });

// Over a short message the title bar still has room for the whole title.
TEST(MessageBox, IsWideEnoughForItsTitle)
{
    QtDialogs dialogs;
    int width = 0;
    int titleWidth = 0;
    QTimer::singleShot(0, [&] {
        QWidget* box = QApplication::activeModalWidget();
        ASSERT_NE(box, nullptr);
        width = box->width();
        titleWidth = box->fontMetrics().horizontalAdvance(box->windowTitle());
        box->close();
    });
    dialogs.message(QStringLiteral("溢出"), QStringLiteral("numbrix3"), MsgIcon::Critical, MsgButtons::Ok);
    EXPECT_GE(width, titleWidth + 100);
}

} // namespace
