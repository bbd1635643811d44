// What an Enter repaints, and that the shortcuts taken leave the same pixels as a full
// repaint: the backdrop laid a piece at a time, and scroll bars that put back a picture.
#include "Artwork.h"
#include "Backdrop.h"
#include "MainWindowRig.h"
#include "NumberFormats.h"

#include <QFile>
#include <QGuiApplication>
#include <QPainter>
#include <QProxyStyle>
#include <QScreen>
#include <QScrollBar>
#include <QStyleFactory>

namespace {

// Fusion, counting how often it draws a scroll bar.
class CountingStyle final : public QProxyStyle {
public:
    CountingStyle() : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion"))) {}
    void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option, QPainter* painter,
                            const QWidget* widget) const override
    {
        if (control == CC_ScrollBar)
            ++scrollBarsDrawn;
        QProxyStyle::drawComplexControl(control, option, painter, widget);
    }
    mutable int scrollBarsDrawn = 0;
};

// What the window shows on the (offscreen) screen, from its backing store.
QImage onScreen(QWidget& window)
{
    return window.screen()->grabWindow(window.winId()).toImage().convertToFormat(QImage::Format_RGB32);
}

// The window painted afresh, every widget drawn.
QImage freshlyPainted(QWidget& window)
{
    return window.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

} // namespace

TEST(BackdropTest, PiecesMatchQtsOwnTiling)
{
    QImage tile(7, 5, QImage::Format_RGB32);
    for (int y = 0; y < tile.height(); ++y)
        for (int x = 0; x < tile.width(); ++x)
            tile.setPixel(x, y, qRgb(x * 30, y * 50, (x + y) * 10));
    const QPixmap tilePixmap = QPixmap::fromImage(tile);
    const QList<QRegion> regions = {
        QRegion(0, 0, 30, 20),                                    // the whole picture
        QRegion(3, 2, 1, 1),                                      // one pixel inside a tile
        QRegion(6, 4, 9, 7),                                      // across tile corners
        QRegion(0, 0, 30, 20) - QRegion(5, 5, 10, 10),            // a frame: several rectangles
        QRegion(2, 1, 4, 17) + QRegion(20, 3, 9, 2),              // two apart
    };
    for (const QRegion& region : regions) {
        QImage expected(30, 20, QImage::Format_RGB32);
        expected.fill(Qt::black);
        QImage actual = expected;
        {
            QPainter p(&expected);
            p.setClipRegion(region);
            p.drawTiledPixmap(expected.rect(), tilePixmap);
        }
        {
            QPainter p(&actual);
            paintBackdrop(p, region, tilePixmap);
        }
        EXPECT_EQ(actual, expected) << "region bounded by " << region.boundingRect().width() << "x"
                                    << region.boundingRect().height();
    }
}

TEST(ArtworkTest, ReadingThePicturesLoadsNoImagePlugin)
{
    auto pluginsLoaded = [] {
        QFile maps(QStringLiteral("/proc/self/maps"));
        return maps.open(QIODevice::ReadOnly) ? maps.readAll().count("imageformats") : 0;
    };
    if (pluginsLoaded() > 0)
        GTEST_SKIP() << "an image plugin was loaded before this test";
    Artwork::decodeAhead({"background"});
    EXPECT_FALSE(Artwork::pixmap("background").isNull());
    EXPECT_FALSE(Artwork::pixmap("pointer").isNull());
    EXPECT_EQ(pluginsLoaded(), 0);
}

class EnterRepaintTest : public MainWindowRig {
protected:
    void SetUp() override
    {
        MainWindowRig::SetUp();
        // Long enough that the slider is at its least length at the bottom, and both bars show.
        for (int i = 0; i < 3000; ++i)
            tapeModel.addRecord(QStringLiteral("12*3"), DisplayForms::tapeResult(36, 2));
        form->ListView1->scrollToBottom();
        for (QScrollBar* bar : scrollBars())
            bar->setStyle(&style);
        QCoreApplication::processEvents();
        // The corner between the bars, lit once by the bar that just appeared, is left as Qt
        // leaves it until a whole repaint: start from one.
        form->repaint();
        ASSERT_EQ(onScreen(*form), freshlyPainted(*form));
        ASSERT_TRUE(form->ListView1->verticalScrollBar()->isVisible());
        ASSERT_TRUE(form->ListView1->horizontalScrollBar()->isVisible());
    }
    QList<QScrollBar*> scrollBars() const
    {
        return {form->ListView1->verticalScrollBar(), form->ListView1->horizontalScrollBar()};
    }
    CountingStyle style;
};

TEST_F(EnterRepaintTest, AnEnterOnALongTapeDrawsNoScrollBarAndLeavesTheFullRepaintsPixels)
{
    for (const char* expression : {"1+1", "2*3", "1000+234.5"}) {
        style.scrollBarsDrawn = 0;
        evaluate(QString::fromLatin1(expression));
        QCoreApplication::processEvents();
        EXPECT_EQ(style.scrollBarsDrawn, 0) << expression;
        EXPECT_EQ(onScreen(*form), freshlyPainted(*form)) << expression;
    }
}

// A plain scroll bar in the (active) window, out of sight, in `bar`'s state, drawn over the
// window's backdrop where `bar` is: what `bar` would show were it a plain one.
class PlainScrollBar {
public:
    PlainScrollBar(QWidget& window, QScrollBar* bar) : m_window(window), m_bar(bar), m_plain(bar->orientation(), &window)
    {
        m_plain.setStyle(bar->style());
        m_plain.move(-200, -200);
        m_plain.show();
    }
    QScrollBar& bar() { return m_plain; }
    void takeState()
    {
        m_plain.setPalette(m_bar->palette());
        m_plain.resize(m_bar->size());
        m_plain.setRange(m_bar->minimum(), m_bar->maximum());
        m_plain.setPageStep(m_bar->pageStep());
        m_plain.setValue(m_bar->value());
    }
    QRect place() const { return {m_bar->mapTo(&m_window, QPoint(0, 0)), m_bar->size()}; }
    QImage look()
    {
        QImage image(place().size(), QImage::Format_RGB32);
        QPainter painter(&image);
        m_window.render(&painter, QPoint(), QRegion(place()), QWidget::DrawWindowBackground);
        m_plain.render(&painter, QPoint(), QRegion(), {});
        return image;
    }

private:
    QWidget& m_window;
    QScrollBar* m_bar;
    QScrollBar m_plain;
};

TEST_F(MainWindowRig, AsTheTapeGrowsTheScrollBarLooksAsAPlainOne)
{
    QScrollBar* bar = form->ListView1->verticalScrollBar();
    PlainScrollBar plain(*form, bar);
    for (int row = 1; row <= 30; ++row) {
        evaluate(QStringLiteral("12*3+%1").arg(row));
        QCoreApplication::processEvents();
        if (!bar->isVisible())
            continue;
        plain.takeState();
        EXPECT_EQ(onScreen(*form).copy(plain.place()), plain.look()) << "row " << row;
    }
}

TEST_F(EnterRepaintTest, PressedDraggedAndLetGoTheScrollBarLooksAsAPlainOne)
{
    QScrollBar* bar = form->ListView1->verticalScrollBar();
    PlainScrollBar plain(*form, bar);
    plain.takeState();
    const QPoint slider(bar->width() / 2, bar->height() - 30);
    const QPoint upArrow(bar->width() / 2, 5);
    auto bothSee = [&](auto&& action) {
        action(bar);
        action(&plain.bar());
        QCoreApplication::processEvents();
        EXPECT_EQ(onScreen(*form).copy(plain.place()), plain.look());
    };
    bothSee([&](QScrollBar* b) { QTest::mousePress(b, Qt::LeftButton, {}, slider); });
    bothSee([&](QScrollBar* b) { QTest::mouseMove(b, slider - QPoint(0, 60)); });
    bothSee([&](QScrollBar* b) { QTest::mouseRelease(b, Qt::LeftButton, {}, slider - QPoint(0, 60)); });
    EXPECT_LT(bar->value(), bar->maximum());
    bothSee([&](QScrollBar* b) { QTest::mousePress(b, Qt::LeftButton, {}, upArrow); });
    bothSee([&](QScrollBar* b) { QTest::mouseRelease(b, Qt::LeftButton, {}, upArrow); });
}
