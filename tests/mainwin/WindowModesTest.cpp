// The main window's modes and hover effects, driven by real mouse events offscreen.
#include "ControlIndices.h"
#include "FocusRing.h"
#include "MainWindowRig.h"
#include "Twips.h"
#include "WindowModes.h"

#include <QAccessible>
#include <QApplication>
#include <QFontInfo>
#include <QFrame>
#include <QHeaderView>
#include <QMenu>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// The result's colour in a large window that has neither been small nor had its background
// switched twice. Both of those turn it black, so this colour also shows that neither has
// happened.
const QColor kDarkTeal(0, 64, 64);

class WindowModesTest : public MainWindowRig {
protected:
    // Presses and releases at the label's centre, QTest's default spot. The number is the label's
    // index in lblGroup: 8 makes the window small, 10 switches the background, 11 minimises, 12
    // toggles the record window.
    void click(int command) { QTest::mouseClick(form->lblGroup[command], Qt::LeftButton); }
    // As a hand does it: a click, then the second press that makes it double, then its release.
    void doubleClickResult()
    {
        QTest::mouseClick(form->lblResult, Qt::LeftButton);
        QTest::mouseDClick(form->lblResult, Qt::LeftButton);
        QTest::mouseRelease(form->lblResult, Qt::LeftButton);
    }
    // A null point means the widget's centre to QTest, so leaving `at` out hovers the middle, and
    // the corner (0, 0) cannot be asked for.
    void hover(QWidget* widget, QPoint at = {}) { QTest::mouseMove(widget, at); }
    // A spot of bare background, left of the entry area.
    void hoverBackground() { hover(form.get(), QPoint(5, 5)); }
    QColor entryTextColour() const { return form->ExprText->palette().color(QPalette::Text); }
    QStringList commandColours(int first, int last) const
    {
        // Both ends count: 6 to 11 gives six names, which is why callers compare with
        // QStringList(6, black). Names rather than QColor values keep a failed comparison
        // readable.
        QStringList names;
        for (int i = first; i <= last; ++i)
            names << form->lblGroup[i]->foreColor().name();
        return names;
    }
    QStringList tapeCommandColours() const
    {
        // Walks the entries rather than the index numbers, so the gap at index 3 adds nothing and
        // label 4 comes fourth in the list.
        QStringList names;
        for (FormLabel* label : form->lblListGroup)
            names << label->foreColor().name();
        return names;
    }
};

TEST_F(WindowModesTest, RecordWindowToggleCutsTheTapeOffAndBringsItBack)
{
    // The height stays 200 and the width alone changes. The label's text is its glyph: 4 while the
    // tape is cut off, 3 while it shows.
    click(12);
    EXPECT_EQ(form->size(), QSize(347, 200));
    EXPECT_EQ(form->lblGroup[12]->text(), QStringLiteral("4"));
    click(12);
    EXPECT_EQ(form->size(), QSize(696, 200));
    EXPECT_EQ(form->lblGroup[12]->text(), QStringLiteral("3"));
}

// From the large window and from the one with the record window closed.
TEST_F(WindowModesTest, SmallWindowIsOneLineAtTheTopLeftAndADoubleClickRestoresTheLargeOne)
{
    // Both passes use the same window, so the order matters: the second needs the large window
    // that the first one restored before its click on 12 can close the record window.
    for (const bool recordClosed : {false, true}) {
        SCOPED_TRACE(recordClosed ? "record window closed" : "large");
        if (recordClosed)
            click(12);
        // Moved away first, so that (20, 0) below is the command's doing. In the second pass the
        // window would otherwise already be there.
        form->move(100, 150);
        click(8);
        // 566 pixels wide: the result starts at 289 and 277 are left for it.
        EXPECT_EQ(form->geometry(), QRect(20, 0, 289 + 277, 20));
        // sizeState takes twips, not pixels. At 15 twips a pixel, 566 by 20 becomes 8490 by 300,
        // and a height of 300 is under the limit of 500 for Small.
        EXPECT_EQ(WindowModes::sizeState(QSize(toTwips(form->width()), toTwips(form->height()))),
                  WindowModes::SizeState::Small);
        EXPECT_EQ(form->ExprText->pos(), QPoint(0, 0));
        EXPECT_EQ(form->lblResult->pos(), QPoint(289, 0));
        // QFontInfo tells the font really in use, not the one asked for, so this check needs
        // Liberation Sans to be installed.
        EXPECT_EQ(QFontInfo(form->lblResult->font()).family(), QStringLiteral("Liberation Sans"));
        EXPECT_DOUBLE_EQ(form->lblResult->font().pointSizeF(), 10);
        // The colour is optional: here the label has a background of its own, and after the way
        // back it has none (nullopt).
        EXPECT_EQ(form->lblResult->backColor(), std::optional<QColor>(QColor(0, 128, 128)));
        EXPECT_EQ(form->lblResult->foreColor(), QColor(0, 255, 255));
        EXPECT_TRUE(form->ListView1->isHidden());
        EXPECT_FALSE(form->lblResult->isHidden());

        // The way back changes the size but not the place: the window stays at (20, 0) and does
        // not return to (100, 150).
        doubleClickResult();
        EXPECT_EQ(form->geometry(), QRect(20, 0, 696, 200)) << "the window keeps its position";
        EXPECT_EQ(form->ExprText->pos(), QPoint(27, 33));
        EXPECT_EQ(form->lblResult->pos(), QPoint(41, 54));
        // The way back sets its own look instead of the first one: 16 points and black, where a
        // window that was never small has 15.75 points and dark teal.
        EXPECT_DOUBLE_EQ(form->lblResult->font().pointSizeF(), 16);
        EXPECT_EQ(form->lblResult->font().weight(), QFont::Black);
        EXPECT_EQ(form->lblResult->backColor(), std::nullopt);
        EXPECT_EQ(form->lblResult->foreColor(), QColor(Qt::black));
        EXPECT_FALSE(form->ListView1->isHidden());
        EXPECT_EQ(form->lblGroup[12]->text(), QStringLiteral("3")) << "the toggle's glyph says the tape shows";
    }
}

TEST_F(WindowModesTest, ResultInTheSmallWindowOffersDragAndWayBackAndTheEntryBoxGivesThePointerBack)
{
    hover(form->lblResult);
    EXPECT_TRUE(form->lblResult->toolTip().isEmpty());
    EXPECT_EQ(form->cursor().shape(), Qt::ArrowCursor);

    click(8);
    // The line is 20 pixels high, so y 10 is its middle. The pointer shape is read from the form,
    // not from the label under the mouse.
    hover(form->lblResult, QPoint(40, 10));
    EXPECT_EQ(form->lblResult->toolTip(), QStringLiteral("按下左键拖动，双击返回"));
    EXPECT_EQ(form->cursor().shape(), Qt::SizeAllCursor);
    hover(form->ExprText, QPoint(40, 10));
    EXPECT_EQ(form->cursor().shape(), Qt::ArrowCursor);

    // Back over the result to bring the drag pointer up again. Without this move the arrow left by
    // the entry box would satisfy the check after the double click.
    hover(form->lblResult, QPoint(60, 10));
    doubleClickResult();
    EXPECT_EQ(form->cursor().shape(), Qt::ArrowCursor) << "back in the large window the pointer is the default";
    hover(form->lblResult);
    EXPECT_TRUE(form->lblResult->toolTip().isEmpty());
}

TEST_F(WindowModesTest, WayBackGivesTheResultAreaBackFromAnAmountInWords)
{
    // 12*3 leaves 36.00 as the result. The conversion then fills Label2, and the assertion makes
    // sure there is something for the way back to clear.
    evaluate(QStringLiteral("12*3"));
    form->mnuConvertC_Click();
    ASSERT_FALSE(form->Label2->text().isEmpty());
    click(8);
    EXPECT_FALSE(form->lblResult->isHidden());
    doubleClickResult();
    EXPECT_TRUE(form->Label2->text().isEmpty());
    EXPECT_FALSE(form->Label1->isHidden());
    EXPECT_FALSE(form->lblResult->isHidden());
    EXPECT_EQ(form->lblResult->text(), QStringLiteral("36.00"));
}

TEST_F(WindowModesTest, DoubleClickOnTheResultInTheLargeWindowChangesNothing)
{
    for (const bool recordClosed : {false, true}) {
        SCOPED_TRACE(recordClosed ? "record window closed" : "large");
        if (recordClosed)
            click(12);
        // Taken after the toggle, so the second pass compares with the window 347 pixels wide.
        const QRect before = form->geometry();
        doubleClickResult();
        EXPECT_EQ(form->geometry(), before);
        EXPECT_EQ(form->lblResult->pos(), QPoint(41, 54));
        // 15.75 points and dark teal show that the way back did not run at all, since it would
        // have set 16 points and black even where the geometry came out the same.
        EXPECT_DOUBLE_EQ(form->lblResult->font().pointSizeF(), 15.75);
        EXPECT_EQ(form->lblResult->foreColor(), kDarkTeal);
        // Holds with the record window closed too: the tape is cut off by the narrower window, not
        // hidden.
        EXPECT_FALSE(form->ListView1->isHidden());
    }
}

TEST_F(WindowModesTest, BackgroundSwitchShowsThePanelAndTheSecondClickGreensTheEntryAndBlackensTheResult)
{
    ASSERT_TRUE(form->Shape1->isHidden());
    click(10);
    EXPECT_FALSE(form->Shape1->isHidden());
    EXPECT_EQ(form->Shape1->geometry(), QRect(22, 24, 301, 126));
    EXPECT_EQ(entryTextColour(), QColor(0, 255, 255));
    EXPECT_EQ(form->lblResult->foreColor(), kDarkTeal) << "the first switch leaves the result's colour";
    // The second click hides the panel but is not a plain undo: the result, dark teal until now,
    // turns black.
    click(10);
    EXPECT_TRUE(form->Shape1->isHidden());
    EXPECT_EQ(entryTextColour(), QColor(0, 255, 0));
    EXPECT_EQ(form->lblResult->foreColor(), QColor(Qt::black));
}

TEST_F(WindowModesTest, MinimiseCommandMinimisesTheWindow)
{
    click(11);
    EXPECT_TRUE(form->windowState().testFlag(Qt::WindowMinimized));
}

TEST_F(WindowModesTest, HoverRectangleFollowsTheCommandsAndTheBackgroundTakesItAway)
{
    const QString black = QColor(Qt::black).name(), green = QColor(0, 255, 0).name();
    ASSERT_TRUE(form->Shape2->isHidden());
    hover(form->lblGroup[6]);
    EXPECT_FALSE(form->Shape2->isHidden());
    EXPECT_EQ(form->Shape2->geometry(), QRect(27, 130, 23, 16));
    EXPECT_EQ(commandColours(6, 12), (QStringList{green, black, black, black, black, black, black}));

    // Passes over three labels in a row, so the list below shows that each one left goes dark
    // again: of indexes 6 to 12 just the fourth, 9, is green.
    hover(form->lblGroup[7]);
    hover(form->lblGroup[8]);
    hover(form->lblGroup[9]);
    EXPECT_EQ(form->Shape2->geometry(), QRect(form->lblGroup[9]->x(), 130, 23, 16));
    // The same place given in twips: 1485 at 15 a pixel is x 99.
    EXPECT_EQ(form->Shape2->x(), twips(1485));
    EXPECT_EQ(commandColours(6, 12), (QStringList{black, black, black, green, black, black, black}));

    hoverBackground();
    EXPECT_TRUE(form->Shape2->isHidden());
    EXPECT_EQ(commandColours(6, 11), QStringList(6, black));
}

// The glyph says whether the tape shows, however the window came to its width.
TEST_F(WindowModesTest, RecordToggleGlyphFollowsTheTapeThroughTheSmallWindow)
{
    click(12);
    ASSERT_EQ(form->lblGroup[12]->text(), QStringLiteral("4"));
    // Goes small with the tape closed. The way back opens the tape, so the glyph has to turn from
    // 4 to 3 without a click on the toggle.
    click(8);
    doubleClickResult();
    EXPECT_EQ(form->size(), QSize(696, 200));
    EXPECT_TRUE(form->ListView1->isVisible());
    EXPECT_EQ(form->lblGroup[12]->text(), QStringLiteral("3"));
    // A toggle that counted its own clicks would open the tape on this second one. It has to go by
    // the window as it stands, which is large, and so close the tape.
    click(12);
    EXPECT_EQ(form->size(), QSize(347, 200));
    EXPECT_EQ(form->lblGroup[12]->text(), QStringLiteral("4"));
}

// The menu took the mouse: no move over the background will come to take the frame away.
TEST_F(WindowModesTest, HoverFrameGoesWhenItsMenuCloses)
{
    const QString black = QColor(Qt::black).name();
    for (int command : {7, 9}) {
        SCOPED_TRACE(command);
        QMenu* menu = command == 7 ? form->mnuHelp : form->mnuTool;
        hover(form->lblGroup[command]);
        ASSERT_FALSE(form->Shape2->isHidden());
        // The click has to return while the menu is still open. A menu that held the call until it
        // closed would keep the Escape below from being sent.
        click(command);
        ASSERT_TRUE(menu->isVisible());
        QTest::keyClick(menu, Qt::Key_Escape);
        ASSERT_FALSE(menu->isVisible());
        // No move over the background was sent, so the closing of the menu itself must have taken
        // the frame away and darkened the label.
        EXPECT_TRUE(form->Shape2->isHidden());
        EXPECT_EQ(commandColours(6, 11), QStringList(6, black));
    }
}

TEST_F(WindowModesTest, MovesOverLabelsThatCarryNoRectangleLeaveItAlone)
{
    hover(form->lblGroup[11]);
    const QRect at11 = form->Shape2->geometry();
    // Label 12 belongs to the same group as the commands that carry the rectangle, yet hovering it
    // neither moves the rectangle nor takes the green from 11.
    for (int index : {3, 12}) {
        hover(form->lblGroup[index]);
        EXPECT_FALSE(form->Shape2->isHidden()) << index;
        EXPECT_EQ(form->Shape2->geometry(), at11) << index;
    }
    EXPECT_EQ(form->lblGroup[11]->foreColor(), QColor(0, 255, 0));
    hover(form->Label1); // a plain label is not the background
    EXPECT_FALSE(form->Shape2->isHidden());
}

TEST_F(WindowModesTest, DateArrowsTakeTheSpeakerPointer)
{
    QTest::qWait(0); // the speaker pointer is made after the first paint
    for (int index : {4, 5}) {
        hover(form->lblGroup[index]);
        EXPECT_EQ(form->lblGroup[index]->cursor().shape(), Qt::BitmapCursor) << index;
        // Copies of a pixmap share its cache key, so equal keys mean the very same picture as on
        // lblSpeak1, not just another bitmap pointer.
        EXPECT_EQ(form->lblGroup[index]->cursor().pixmap().cacheKey(), form->lblSpeak1->cursor().pixmap().cacheKey());
    }
}

TEST_F(WindowModesTest, TapeCommandsLightUnderTheMouseAndTheTapeAndBackgroundDimThem)
{
    const QString medium = QColor(0, 192, 0).name(), green = QColor(0, 255, 0).name();
    hover(form->lblListGroup[2]);
    EXPECT_EQ(form->lblListGroup[2]->foreColor().name(), green);
    // Going straight from one label to the next must dim the first, with no background in between.
    hover(form->lblListGroup[1]);
    EXPECT_EQ(tapeCommandColours(), (QStringList{medium, green, medium, medium})); // indexes 0, 1, 2, 4
    // The mouse moves of a scrolling view arrive at its viewport, so the hover is sent there and
    // not to ListView1 itself.
    hover(form->ListView1->viewport(), QPoint(50, 50));
    EXPECT_EQ(tapeCommandColours(), QStringList(4, medium));
    // Lights a label again, so that the background has something to dim.
    hover(form->lblListGroup[4]);
    hoverBackground();
    EXPECT_EQ(tapeCommandColours(), QStringList(4, medium));
}

TEST_F(WindowModesTest, PressingTheBackgroundAndMovingDragsTheWindowAndAShortTwitchDoesNot)
{
    form->move(100, 100);
    QTest::mousePress(form.get(), Qt::LeftButton, {}, QPoint(5, 5));
    QTest::mouseMove(form.get(), QPoint(7, 6)); // within the drag distance
    EXPECT_EQ(form->pos(), QPoint(100, 100));
    // The window moves by the whole way from the press, the twitch included: (45, 25) less (5, 5)
    // is (40, 20), which takes (100, 100) to (140, 120).
    QTest::mouseMove(form.get(), QPoint(45, 25));
    EXPECT_EQ(form->pos(), QPoint(140, 120));
    // The window has followed the mouse, so the pointer is over (5, 5) of the form again.
    QTest::mouseRelease(form.get(), Qt::LeftButton, {}, QPoint(5, 5));
    hover(form.get(), QPoint(60, 60));
    EXPECT_EQ(form->pos(), QPoint(140, 120)) << "the release ends the drag";
}

TEST_F(WindowModesTest, TheSmallWindowIsDraggedByItsResultAndStillGoesBackOnADoubleClick)
{
    click(8);
    QTest::mousePress(form->lblResult, Qt::LeftButton, {}, QPoint(10, 10));
    // From (10, 10) to (60, 30) is (50, 20), and the small window starts at (20, 0), hence (70,
    // 20). The label travels with the window, so the release is at (10, 10) again.
    QTest::mouseMove(form->lblResult, QPoint(60, 30));
    QTest::mouseRelease(form->lblResult, Qt::LeftButton, {}, QPoint(10, 10));
    EXPECT_EQ(form->pos(), QPoint(70, 20));
    // The drag must not leave a state behind that swallows the double click. The large window
    // opens where the small one was dragged to.
    doubleClickResult();
    EXPECT_EQ(form->geometry(), QRect(70, 20, 696, 200));
}

// The small window by keys alone: the way in is a Tab stop, so the way back is one too. While
// the window is one line, Tab meets only what shows in it: the entry box and the result, a
// button named by what it does that Enter or Space presses as the double click does.
class SmallWindowKeysTest : public WindowModesTest, public ::testing::WithParamInterface<Qt::Key> {
protected:
    void SetUp() override
    {
        // The base builds the form, so it comes first. The window must then be active, or setFocus
        // gives no focus widget and the Tab rounds come out empty.
        WindowModesTest::SetUp();
        form->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    }
    // The focus's round under Tab, from where it is.
    QList<QWidget*> tabRound() const
    {
        QList<QWidget*> round;
        // Ends when no widget has the focus, when one comes up a second time, or at 60 entries.
        // The list begins with the widget focused at the call, so two rounds compare equal only if
        // they start from the same one.
        for (QWidget* w = QApplication::focusWidget(); w && !round.contains(w) && round.size() < 60;
             w = QApplication::focusWidget()) {
            round << w;
            QTest::keyClick(w, Qt::Key_Tab);
        }
        return round;
    }
    static QString names(const QList<QWidget*>& widgets)
    {
        QStringList out;
        // Used for the failure messages. The interface is not checked, so every widget passed in
        // must have one.
        for (QWidget* w : widgets)
            out << QAccessible::queryAccessibleInterface(w)->text(QAccessible::Name);
        return out.join(u", ");
    }
};

TEST_P(SmallWindowKeysTest, TheWayInAndTheWayBackAreKeysAndTabMeetsOnlyWhatShows)
{
    const Qt::Key press = GetParam();
    evaluate(QStringLiteral("12*3"));
    form->ExprText->setFocus(Qt::TabFocusReason);
    const QList<QWidget*> largeRound = tabRound();
    // Guards the next check: a round cut short would lack the result label for the wrong reason.
    ASSERT_GE(largeRound.size(), 20) << names(largeRound).toStdString();
    ASSERT_FALSE(largeRound.contains(form->lblResult)) << "the large window's result is read, not pressed";

    FormLabel* wayIn = form->lblGroup[CommandLabel::SmallWindow];
    wayIn->setFocus(Qt::TabFocusReason);
    QTest::keyClick(wayIn, press);
    ASSERT_EQ(form->size(), QSize(289 + 277, 20));
    QWidget* focused = QApplication::focusWidget();
    ASSERT_TRUE(focused);
    // Both rectangles are in the form's coordinates. The way in lies around y 138, far below the
    // 20 pixels that still show, so a focus left there fails.
    EXPECT_TRUE(form->rect().intersects(QRect(focused->mapTo(form.get(), QPoint()), focused->size())))
        << "the focus stayed on " << names({focused}).toStdString() << ", out of sight";
    const QList<QWidget*> smallRound = tabRound();
    // The round may start at either widget, so the size and the two members are checked, not the
    // order.
    EXPECT_EQ(smallRound.size(), 2) << names(smallRound).toStdString();
    EXPECT_TRUE(smallRound.contains(form->ExprText));
    ASSERT_TRUE(smallRound.contains(form->lblResult));
    form->ExprText->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(FocusRing::instance() && FocusRing::instance()->isVisible());
    // contentsRect is in the label's own coordinates. Adding the label's position puts it in the
    // form's, and right() is the last column the frame covers.
    const QRect text = form->lblResult->contentsRect().translated(form->lblResult->pos());
    EXPECT_LT(FocusRing::instance()->geometry().right(), text.left()) << "the entry's focus frame hides the result's first digit";

    // The same interface is asked again after the way back, so role, name and description must
    // follow the window's current mode and not be fixed when the interface is made.
    QAccessibleInterface* result = QAccessible::queryAccessibleInterface(form->lblResult);
    EXPECT_EQ(result->role(), QAccessible::Button);
    EXPECT_EQ(result->text(QAccessible::Name), QStringLiteral("恢复窗口"));
    EXPECT_EQ(result->text(QAccessible::Description), QStringLiteral("结果 36.00"));
    EXPECT_TRUE(result->actionInterface() &&
                result->actionInterface()->actionNames().contains(QAccessibleActionInterface::pressAction()));
    type(QStringLiteral("7")); // the entry line still takes sums
    enter();
    revealAll();
    EXPECT_EQ(result->text(QAccessible::Description), QStringLiteral("结果 7.00"));

    form->lblResult->setFocus(Qt::TabFocusReason);
    QTest::keyClick(form->lblResult, press);
    EXPECT_EQ(form->size(), QSize(696, 200)) << "the key goes back as the double click does";
    EXPECT_EQ(form->lblResult->pos(), QPoint(41, 54));
    EXPECT_DOUBLE_EQ(form->lblResult->font().pointSizeF(), 16);
    EXPECT_FALSE(form->ListView1->isHidden());
    EXPECT_EQ(QApplication::focusWidget(), wayIn) << "the focus goes back to the way in";
    EXPECT_EQ(result->role(), QAccessible::StaticText);
    EXPECT_EQ(result->text(QAccessible::Name), QStringLiteral("结果 7.00"));
    EXPECT_EQ(result->text(QAccessible::Description), QStringLiteral("最近一次计算的结果"));
    // The first round started at the entry box, so this one must too for the lists to match.
    form->ExprText->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(tabRound(), largeRound) << "every Tab stop is back, in its order";
}

// Return and Enter are separate keys in Qt, the second being the keypad's, so both are tried.
INSTANTIATE_TEST_SUITE_P(Keys, SmallWindowKeysTest, ::testing::Values(Qt::Key_Space, Qt::Key_Return, Qt::Key_Enter),
                         [](const auto& info) {
                             // GoogleTest wants test names that are unique and made of letters,
                             // digits or underscores, so the keys are spelled out.
                             return info.param == Qt::Key_Space ? "Space" : info.param == Qt::Key_Return ? "Return" : "Enter";
                         });

// The mouse keeps its ways: one click on the small window's result neither goes back nor moves it.
TEST_F(WindowModesTest, OneClickOnTheSmallWindowsResultStaysSmall)
{
    click(8);
    const QRect small = form->geometry();
    // The full geometry is compared, so a click that shifted the window would fail as well as one
    // that restored it.
    QTest::mouseClick(form->lblResult, Qt::LeftButton);
    EXPECT_EQ(form->geometry(), small);
}

TEST(WindowModesLogic, SizeStateFollowsTheSizeAlone)
{
    using WindowModes::SizeState;
    // Sizes in twips, on both sides of each limit. A height under 500 is Small even at full width
    // (10440 by 499). From 500 up the width decides: 10440, which is 696 pixels, is Large and
    // 10439 is RecordClosed.
    const struct {
        QSize size;
        SizeState state;
    } cases[] = {
        {{10440, 3000}, SizeState::Large},     {{12000, 3000}, SizeState::Large},
        {{5200, 3000}, SizeState::RecordClosed}, {{10439, 3000}, SizeState::RecordClosed},
        {{8490, 300}, SizeState::Small},       {{10440, 499}, SizeState::Small},
        {{10440, 500}, SizeState::Large},
    };
    for (const auto& c : cases)
        EXPECT_EQ(WindowModes::sizeState(c.size), c.state) << c.size.width() << "x" << c.size.height();
}

} // namespace
