// The control in-process with a GUI: drawing, the modified flag, the property page, the
// Properties verb, the about box and the message boxes. Offscreen, one QApplication.
#include "CLunavexPropPage.h"
#include "ClassFactory.h"
#include "LunavexIds.h"
#include "LunavexModule.h"
#include "OleControl.h"

#include <DispatchCalls.h>
#include <MessageSink.h>
#include <QApplication>
#include <QCheckBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPainter>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

using namespace component;
using namespace lunavex;

namespace {

// A failed read is reported with its property id but does not end the test; the caller then gets
// the variant as the call left it.
Variant get(IDispatch* object, DispId id)
{
    Variant v;
    EXPECT_EQ(getProperty(object, id, &v), Ok) << id;
    return v;
}

Ptr<IDispatch> newControl() { return createModuleObject<IDispatch>(kControlClsid); }

// Only stores the date. The lunar fields and pillars keep their old values until SolarToLunar is
// called.
void setSolar(IDispatch* c, std::int16_t y, std::int16_t m, std::int16_t d)
{
    putProperty(c, dispid::SolarYear, Variant(y));
    putProperty(c, dispid::SolarMonth, Variant(m));
    putProperty(c, dispid::SolarDay, Variant(d));
}

// IsDirty answers Ok for a modified control, so every other code counts as unmodified here.
bool isDirty(const Ptr<IDispatch>& c) { return c.query<IPersistPropertyBag>()->IsDirty() == Ok; }

// Runs action while a zero-interval timer handles each modal window that opens, the way a
// user would answer it; the timer runs only inside the modal loops.
template <class Action>
void whileModal(const std::function<void(QWidget*)>& handle, Action action)
{
    QTimer timer;
    timer.setInterval(0);
    QObject::connect(&timer, &QTimer::timeout, [&] {
        // Timeouts with no modal window open do nothing. When one action opens several boxes in
        // turn, each comes here once it is the active one.
        if (QWidget* modal = QApplication::activeModalWidget())
            handle(modal);
    });
    timer.start();
    // Blocks inside the modal loop until handle closes the window, so handle has to close it. If
    // no window opens, handle is never called and nothing fails here; callers therefore check what
    // their handler noted.
    action();
}

// The page's fields carry their decimal control id as object name; an id without a line edit gives
// null.
QLineEdit* edit(QWidget* page, int id) { return page->findChild<QLineEdit*>(QString::number(id)); }

TEST(LunavexControl, DrawsTheGlyphOnWhiteFromTwoTwo)
{
    const auto control = newControl().query<IControl>();
    QImage image(20, 20, QImage::Format_RGB32);
    // Red is neither the background nor the glyph colour, so a pixel that is still red afterwards
    // was not painted.
    image.fill(Qt::red);
    {
        // The inner scope ends the painter before the pixels are read.
        QPainter painter(&image);
        ASSERT_EQ(control->Draw(&painter, image.rect()), Ok);
    }
    QRect ink;
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 20; ++x) {
            ASSERT_NE(image.pixel(x, y), QColor(Qt::red).rgb()) << "not filled at " << x << "," << y;
            // Dark pixels count as ink, and lighter smoothed edges do not. Uniting one-pixel
            // rectangles grows ink into the bounding box of the glyph.
            if (qGray(image.pixel(x, y)) < 128)
                ink |= QRect(x, y, 1, 1);
        }
    ASSERT_FALSE(ink.isEmpty());
    EXPECT_GE(ink.left(), 2);
    EXPECT_GE(ink.top(), 2);
    EXPECT_EQ(image.pixel(0, 0), QColor(Qt::white).rgb());
}

TEST(LunavexControl, WritesMarkModifiedConversionsDoNot)
{
    const auto c = newControl();
    c.query<IPersistPropertyBag>()->InitNew();
    // Converts the initial date first, so the results checked after the write below have known
    // values.
    callMethod(c.get(), dispid::SolarToLunar);
    EXPECT_FALSE(isDirty(c));

    putProperty(c.get(), dispid::SolarDay, Variant(std::int16_t(5)));
    EXPECT_TRUE(isDirty(c));
    // A write converts nothing: the results are still those of 1900-01-31.
    EXPECT_EQ(get(c.get(), dispid::GzDay).toString(), QStringLiteral("甲辰"));
    EXPECT_EQ(get(c.get(), dispid::LunarDay), Variant(std::int16_t(1)));
}

TEST(LunavexControl, SeasonKeepsWhatTheClientStored)
{
    const auto c = newControl();
    // Conversions do not fill Season: it is still an empty string after three of them, and a
    // stored text outlasts a conversion in either direction.
    for (int i = 0; i < 3; ++i)
        callMethod(c.get(), dispid::SolarToLunar);
    EXPECT_EQ(get(c.get(), dispid::Season), Variant(QString()));
    putProperty(c.get(), dispid::Season, Variant(QStringLiteral("立春")));
    callMethod(c.get(), dispid::SolarToLunar);
    callMethod(c.get(), dispid::LunarToSolar);
    EXPECT_EQ(get(c.get(), dispid::Season).toString(), QStringLiteral("立春"));
}

class PropertyPage : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The order matters: the date is converted before the page loads, so the lunar fields and
        // pillars shown belong to 2024-02-10. UpdateData(false) copies from the control to the
        // page, and UpdateData(true) copies back.
        setSolar(control.get(), 2024, 2, 10);
        callMethod(control.get(), dispid::SolarToLunar);
        page.setObject(control);
        ASSERT_TRUE(page.UpdateData(false));
    }
    Ptr<IDispatch> control = newControl();
    CLunavexPropPage page;
};

TEST_F(PropertyPage, ShowsTheCurrentValuesInFourRows)
{
    EXPECT_EQ(page.caption(), QStringLiteral("属性"));
    // Id 208 is missing because it is the check box tested below. The hour is still 0, so the hour
    // pillar in 215 is 甲子.
    const std::pair<int, const char*> shown[] = {
        {201, "2024"}, {202, "2"}, {203, "10"}, {204, "0"}, {205, "2024"}, {206, "1"}, {207, "1"}, {209, "龙"},
        {210, ""}, {211, "六"}, {212, "甲辰"}, {213, "丙寅"}, {214, "甲辰"}, {215, "甲子"}};
    for (const auto& [id, text] : shown) {
        ASSERT_TRUE(edit(&page, id)) << id;
        EXPECT_EQ(edit(&page, id)->text(), QString::fromUtf8(text)) << id;
        // Fields from 209 on show results and cannot be edited; the lower ids take input.
        EXPECT_EQ(edit(&page, id)->isReadOnly(), id >= 209) << id;
    }
    auto* leap = page.findChild<QCheckBox*>(QStringLiteral("208"));
    ASSERT_TRUE(leap);
    EXPECT_EQ(leap->text(), QStringLiteral("闰月"));
    EXPECT_FALSE(leap->isChecked());
    QStringList labels;
    for (const QLabel* l : page.findChildren<QLabel*>())
        labels << l->text();
    for (const char* text : {"阳历:", "阴历:", "属相", "节气:", "星期", "八字:", "年", "月", "日", "时"})
        EXPECT_TRUE(labels.contains(QString::fromUtf8(text))) << text;
}

TEST_F(PropertyPage, ApplyWritesOnlyChangedFieldsAndConvertsNothing)
{
    putProperty(control.get(), dispid::Season, Variant(QStringLiteral("雨水"))); // after the page loaded
    // The page still holds the empty Season it loaded. An apply that wrote every field would
    // replace 雨水 with that, which the last check would catch.
    edit(&page, 203)->setText(QStringLiteral("15"));
    page.findChild<QCheckBox*>(QStringLiteral("208"))->setChecked(true);
    ASSERT_TRUE(page.UpdateData(true));
    EXPECT_EQ(get(control.get(), dispid::SolarDay), Variant(std::int16_t(15)));
    EXPECT_EQ(get(control.get(), dispid::LeapFlag), Variant(true));
    EXPECT_TRUE(isDirty(control));
    // Still the pillar of February 10; a conversion for the 15th would have given 己酉.
    EXPECT_EQ(get(control.get(), dispid::GzDay).toString(), QStringLiteral("甲辰"));
    EXPECT_EQ(get(control.get(), dispid::Season).toString(), QStringLiteral("雨水"));
}

TEST_F(PropertyPage, RefusesANonIntegerAndWritesNothing)
{
    QStringList seen;
    // Takes the message as text while it is in scope, so no box opens and the test needs no modal
    // handling.
    ScopedMessageSink sink([&](const QString&, const QString& text) { seen << text; });
    // A valid edit next to the bad one: the month must stay 2 as well, since one refused field
    // holds back the whole page.
    edit(&page, 202)->setText(QStringLiteral("5"));
    edit(&page, 201)->setText(QStringLiteral("abc"));
    EXPECT_FALSE(page.UpdateData(true));
    EXPECT_EQ(seen, QStringList{QStringLiteral("请输入一个 -32768 到 32767 之间的整数.")});
    EXPECT_EQ(get(control.get(), dispid::SolarYear), Variant(std::int16_t(2024)));
    EXPECT_EQ(get(control.get(), dispid::SolarMonth), Variant(std::int16_t(2)));
}

// Records which properties the page reads, in order.
class RecordingObject final : public RefCounted<RecordingObject, IDispatch> {
public:
    HResult GetTypeInfoCount(std::uint32_t* count) override { return *count = 0, Ok; }
    HResult GetIDsOfNames(const QStringList& names, QList<DispId>* ids) override
    {
        // An id is the position of the name in the list, given out when the name is first asked
        // for. A repeated name gets the same id, and Invoke can turn the id back into the name.
        for (const QString& n : names) {
            if (!this->names.contains(n))
                this->names << n;
            ids->append(DispId(this->names.indexOf(n)));
        }
        return Ok;
    }
    HResult Invoke(DispId id, std::uint16_t, const QList<Variant>&, Variant* result) override
    {
        // Every property answers with the number 1, text and flags included, since only the order
        // of the reads is compared.
        reads << names[id];
        *result = Variant(std::int16_t(1));
        return Ok;
    }
    QStringList names, reads;
};

TEST(PropertyPageBinding, BindsInItsOwnOrder)
{
    auto* object = new RecordingObject;
    CLunavexPropPage page;
    // The adopted pointer takes over the object's first reference. The raw pointer is used again
    // below, so it relies on the page still holding the object.
    page.setObject(Ptr<IDispatch>::adopt(object));
    page.UpdateData(false);
    // Each of the fifteen properties is read once. SolarDay comes near the end, away from the year
    // and month, so the order is not that of the control ids.
    EXPECT_EQ(object->reads.join(QLatin1Char(' ')),
              QStringLiteral("SolarYear SolarMonth Animal GzDay GzHour GzMonth GzYear LeapFlag LunarDay LunarMonth "
                             "LunarYear Season SolarDay TheHour WeekDay"));
}

TEST(LunavexControl, PropertiesVerbOpensTheSheetAndOkApplies)
{
    const auto c = newControl();
    QString title, tab;
    whileModal(
        [&](QWidget* sheet) {
            // Title and tab are copied here because the sheet is gone once DoVerb returns.
            title = sheet->windowTitle();
            tab = sheet->findChild<QTabWidget*>()->tabText(0);
            edit(sheet, 203)->setText(QStringLiteral("12"));
            // The button is found by its label, 确定; clicking it both applies the edit and ends the
            // modal loop.
            for (QPushButton* b : sheet->findChildren<QPushButton*>())
                if (b->text() == QStringLiteral("确定"))
                    b->click();
        },
        [&] { EXPECT_EQ(c.query<IControl>()->DoVerb(VerbProperties), Ok); });
    EXPECT_EQ(title, QStringLiteral("Lunavex Control 属性"));
    EXPECT_EQ(tab, QStringLiteral("属性"));
    EXPECT_EQ(get(c.get(), dispid::SolarDay), Variant(std::int16_t(12)));
}

TEST(LunavexControl, AboutBoxShowsNameVersionAndOk)
{
    const auto c = newControl();
    QString title;
    QStringList texts;
    QString family;
    bool hasIcon = false;
    whileModal(
        [&](QWidget* box) {
            title = box->windowTitle();
            family = box->font().families().value(0);
            for (const QLabel* l : box->findChildren<QLabel*>()) {
                texts << l->text();
                // One label with a picture is enough, whichever it is.
                hasIcon = hasIcon || !l->pixmap().isNull();
            }
            box->findChild<QPushButton*>()->click();
        },
        [&] { EXPECT_EQ(callMethod(c.get(), dispid::AboutBox), Ok); });
    EXPECT_EQ(title, QStringLiteral("关于..."));
    EXPECT_TRUE(texts.contains(QStringLiteral("万年历, 版本号 1.0 (Beta)")));
    EXPECT_TRUE(hasIcon);
    EXPECT_TRUE(family.contains(QStringLiteral("UMing"))) << family.toStdString();
}

TEST(LunavexControl, WithAGuiEachMessageIsABoxTitledWithTheModuleName)
{
    const auto c = newControl();
    setSolar(c.get(), 2000, 13, 1);
    // Month 13 and hour -1 are both wrong, so a single conversion shows two boxes, the second
    // after the first has been answered.
    putProperty(c.get(), dispid::TheHour, Variant(std::int16_t(-1)));
    QStringList seen;
    whileModal(
        [&](QWidget* w) {
            auto* box = qobject_cast<QMessageBox*>(w);
            ASSERT_TRUE(box);
            seen << box->windowTitle() + QLatin1Char(':') + box->text();
            EXPECT_EQ(box->icon(), QMessageBox::NoIcon);
            box->button(QMessageBox::Ok)->click();
        },
        [&] { callMethod(c.get(), dispid::SolarToLunar); });
    EXPECT_EQ(seen, (QStringList{QStringLiteral("Lunavex:月份值非法."), QStringLiteral("Lunavex:时辰超出范围.")}));
}

TEST(LunavexControl, LooksUpItsRegisteredTypeLibraryOnce)
{
    QTemporaryDir dir;
    const QString registry = dir.filePath(QStringLiteral("registry.ini"));
    // Has to be set before the control looks up its type library, so that the lookup reads this
    // temporary registry.
    qputenv("NUMBRIX3_REGISTRY", registry.toLocal8Bit());
    ASSERT_EQ(registerModule(dir.filePath(QStringLiteral("liblunavex.so")), registry), Ok);
    const auto c = newControl();
    auto* control = static_cast<OleControl*>(c.get());
    const auto& lib = control->typeLibrary();
    ASSERT_TRUE(lib);
    EXPECT_EQ(lib->name, QStringLiteral("LUNAVEXLib"));
    EXPECT_EQ(lib->version(), QStringLiteral("1.0"));
    EXPECT_EQ(lib->coClasses.value(0).clsid, kControlClsid);
    // Removing the registration separates the two cases: the old control must answer from what it
    // kept, while a new one looks again and finds nothing.
    ASSERT_EQ(unregisterModule(registry), Ok);
    EXPECT_TRUE(control->typeLibrary()); // kept from the first lookup
    EXPECT_FALSE(static_cast<OleControl*>(newControl().get())->typeLibrary());
}

} // namespace

int main(int argc, char** argv)
{
    // Qt chooses its platform plugin while QApplication is being constructed, so this has to come
    // first.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Made before any test runs, because widgets need it, and kept alive until all of them have
    // finished.
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
