// The control as a host meets it: registered with its own entry points, created through the
// class registry, called by dispatch id. No GUI here, so messages go to the host's sink.
#include "LunavexIds.h"

#include <DispatchCalls.h>
#include <Hosting.h>
#include <MessageSink.h>
#include <PropertyBag.h>
#include <Registry.h>
#include <cstring>
#include <unistd.h>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace component;
using namespace lunavex;

namespace {

// Absolute, because the tests compare it with the library path that registration stores.
const QString kLibrary = QFileInfo(QStringLiteral(LUNAVEX_LIBRARY)).absoluteFilePath();

// Reads one property. A failed read is reported with its dispatch id and does not stop the test,
// so the comparisons after it still run.
Variant get(IDispatch* object, DispId id)
{
    Variant v;
    EXPECT_EQ(getProperty(object, id, &v), Ok) << id;
    return v;
}

// Gives each test its own registry file in its own temporary folder, so nothing registered by one
// test is found by the next. The environment variable belongs to the whole process and is
// therefore set again before every test.
class LunavexHost : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        // Only the path is set here. The file does not exist until a test writes or registers
        // something, and CreationFailuresSayWhy relies on that.
        qputenv("NUMBRIX3_REGISTRY", registryPath().toLocal8Bit());
    }
    QString registryPath() const { return dir.filePath(QStringLiteral("registry.ini")); }
    // A missing file and an empty one both read as empty bytes.
    QByteArray registryText() const
    {
        QFile f(registryPath());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    void writeRegistry(const QByteArray& text)
    {
        // Truncating replaces all earlier content, and leaving the function closes the file, so
        // the text is on disk before the library reads it.
        QFile f(registryPath());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(text);
    }
    void registerLunavex()
    {
        QString error;
        // The flag picks the direction: false registers, true unregisters.
        ASSERT_EQ(callRegistrationEntry(kLibrary, false, &error), Ok) << error.toStdString();
    }
    // Points the control's class at another file, as when the module was moved or replaced.
    void setControlLibrary(const QString& file)
    {
        // Loads the file, changes the library in a copy of the class's entry and saves it under
        // the same id, so its other fields stay as registered. The class must be registered first,
        // since the found entry is dereferenced at once.
        Registry r;
        ASSERT_TRUE(r.load());
        ClassRegistration e = *r.findClass(kControlClsid);
        e.library = file;
        r.registerClass(e);
        ASSERT_TRUE(r.save());
    }
    Ptr<IDispatch> create()
    {
        QString error;
        Ptr<IDispatch> control = createObject<IDispatch>(kControlClsid, &error);
        // EXPECT, not ASSERT, because googletest's fatal checks need a function returning void. On
        // failure the caller receives a null pointer.
        EXPECT_TRUE(control) << error.toStdString();
        return control;
    }

    QTemporaryDir dir;
};

TEST_F(LunavexHost, RegisteringWritesTheClassesAndTheTypeLibrary)
{
    registerLunavex();
    // A separate Registry object reads the file back, so the checks see what reached the disk.
    Registry r;
    ASSERT_TRUE(r.load());

    const auto control = r.findClass(kControlClsid);
    ASSERT_TRUE(control);
    EXPECT_EQ(control->typeName, QStringLiteral("Lunavex Control"));
    EXPECT_EQ(control->library, kLibrary);
    EXPECT_EQ(control->progId, QLatin1String(kControlProgId));
    EXPECT_EQ(control->threadingModel, QStringLiteral("Apartment"));
    EXPECT_TRUE(control->insertable);
    EXPECT_TRUE(control->control);
    EXPECT_EQ(control->toolboxBitmap, kLibrary + QStringLiteral(",1"));
    // DispatchAnswersByIdAndName expects the same number from the live control, so a change must
    // be made on both sides.
    EXPECT_EQ(control->miscStatus, 0x20591u);
    EXPECT_EQ(control->typeLib, kTypeLibId);
    EXPECT_EQ(control->typeLibVersion, QStringLiteral("1.0"));
    // The reverse path, from ProgID to class id, which creation by ProgID depends on.
    EXPECT_EQ(r.findProgId(QLatin1String(kControlProgId)), kControlClsid);

    const auto page = r.findClass(kPropPageClsid);
    ASSERT_TRUE(page);
    EXPECT_EQ(page->typeName, QStringLiteral("Lunavex Property Page"));
    EXPECT_EQ(page->library, kLibrary);

    const auto lib = r.findTypeLib(kTypeLibId, 1, 0);
    ASSERT_TRUE(lib);
    EXPECT_EQ(lib->name, QStringLiteral("LUNAVEXLib"));
    EXPECT_EQ(lib->locale, 0x409);
    EXPECT_EQ(lib->helpString, QStringLiteral("Lunavex ActiveX Control module"));
    EXPECT_EQ(lib->helpFile, QStringLiteral("Lunavex.hlp"));
    EXPECT_EQ(lib->flags, QStringLiteral("control"));
    EXPECT_EQ(lib->library, kLibrary);
    // Fatal, because the entries are indexed right after it. The same holds for the class list
    // below.
    ASSERT_EQ(lib->interfaces.size(), 2);
    EXPECT_EQ(lib->interfaces[0], (InterfaceInfo{kDispatchIid, QStringLiteral("_DLunavex"), QStringLiteral("dispinterface"),
                                                QStringLiteral("hidden dispatchable"),
                                                QStringLiteral("Dispatch interface for Lunavex Control")}));
    EXPECT_EQ(lib->interfaces[1].name, QStringLiteral("_DLunavexEvents"));
    EXPECT_EQ(lib->interfaces[1].helpString, QStringLiteral("Event interface for Lunavex Control"));
    ASSERT_EQ(lib->coClasses.size(), 1);
    EXPECT_EQ(lib->coClasses[0], (CoClassInfo{kControlClsid, QStringLiteral("Lunavex"), QStringLiteral("creatable control"),
                                             QStringLiteral("Lunavex Control"), kDispatchIid, kEventsIid}));
}

TEST_F(LunavexHost, UnregisteringRemovesExactlyWhatRegisteringWrote)
{
    // An unrelated class is put there first. The final text must equal this one byte for byte, so
    // unregistering may neither drop nor reformat what others wrote.
    const QByteArray others = "[CLSID\\{00000000-0000-0000-0000-000000000001}]\nName=Other\n";
    writeRegistry(others);
    registerLunavex();
    registerLunavex(); // registering twice writes the same once
    QString error;
    ASSERT_EQ(callRegistrationEntry(kLibrary, true, &error), Ok) << error.toStdString();
    EXPECT_EQ(registryText(), others);
    // Nothing left to unregister: the type library step fails first.
    EXPECT_EQ(callRegistrationEntry(kLibrary, true, &error), SelfRegTypeLibFailed);
}

TEST_F(LunavexHost, RegisteringIntoACorruptRegistryFailsAndLeavesItAlone)
{
    writeRegistry("not an ini file\n");
    QString error;
    // The file must be rejected before anything is saved. Saving after a failed load would replace
    // the user's damaged file with one holding only this control.
    EXPECT_EQ(callRegistrationEntry(kLibrary, false, &error), SelfRegTypeLibFailed);
    EXPECT_EQ(registryText(), QByteArray("not an ini file\n"));
}

TEST_F(LunavexHost, CreatesByProgIdAndByClassId)
{
    registerLunavex();
    QString error;
    const auto byProgId = createObject<IDispatch>(QString::fromLatin1(kControlProgId), &error);
    ASSERT_TRUE(byProgId) << error.toStdString();
    const auto byClassId = create();
    ASSERT_TRUE(byClassId);
    // Different pointers show that each creation makes a new object instead of handing out a
    // shared one.
    EXPECT_NE(byProgId.get(), byClassId.get());

    // The dispatch interface answers to its own id as well.
    EXPECT_TRUE(byClassId.query<IControl>());
    // QueryInterface hands back a counted reference through the raw pointer, which no smart
    // pointer owns here. Without the Release the object would outlive the test and could keep the
    // module marked as in use for later tests in this process.
    void* raw = nullptr;
    ASSERT_EQ(byClassId->QueryInterface(kDispatchIid, &raw), Ok);
    static_cast<IDispatch*>(raw)->Release();
}

// No property is set, so this pins the starting date: 31 January 1900, the first day of lunar year
// 1900. DispatchAnswersByIdAndName reads the same default day and year.
TEST_F(LunavexHost, FreshControlConvertsItsDefaults)
{
    registerLunavex();
    const auto c = create();
    Variant result;
    ASSERT_EQ(callMethod(c.get(), dispid::SolarToLunar, &result), Ok);
    // The result is also 0 when the control has complained about its input, as later tests show,
    // so success has to be judged by the properties.
    EXPECT_EQ(result, Variant(std::int16_t(0)));
    EXPECT_EQ(get(c.get(), dispid::LunarYear), Variant(std::int16_t(1900)));
    EXPECT_EQ(get(c.get(), dispid::LunarMonth), Variant(std::int16_t(1)));
    EXPECT_EQ(get(c.get(), dispid::LunarDay), Variant(std::int16_t(1)));
    EXPECT_EQ(get(c.get(), dispid::LeapFlag), Variant(false));
    EXPECT_EQ(get(c.get(), dispid::WeekDay).toString(), QStringLiteral("三"));
    EXPECT_EQ(get(c.get(), dispid::Animal).toString(), QStringLiteral("鼠"));
    EXPECT_EQ(get(c.get(), dispid::GzYear).toString(), QStringLiteral("庚子"));
    // Year and month names follow the lunar calendar, not the solar terms: 31 January comes before
    // the start of spring in early February, yet the first lunar month already counts as 戊寅.
    EXPECT_EQ(get(c.get(), dispid::GzMonth).toString(), QStringLiteral("戊寅"));
    EXPECT_EQ(get(c.get(), dispid::GzDay).toString(), QStringLiteral("甲辰"));
    EXPECT_EQ(get(c.get(), dispid::GzHour).toString(), QStringLiteral("甲子"));
}

// As the calendar window does: the date written as text, the result read back.
TEST_F(LunavexHost, ConvertsADateWrittenAsText)
{
    registerLunavex();
    const auto c = create();
    ASSERT_EQ(putProperty(c.get(), dispid::SolarDay, Variant(QStringLiteral("10"))), Ok);
    ASSERT_EQ(putProperty(c.get(), dispid::SolarMonth, Variant(QStringLiteral("02"))), Ok);
    ASSERT_EQ(putProperty(c.get(), dispid::SolarYear, Variant(QStringLiteral("2024"))), Ok);
    // The text "02" was converted when it was written, so it reads back as the 16-bit number 2.
    EXPECT_EQ(get(c.get(), dispid::SolarMonth), Variant(std::int16_t(2)));
    ASSERT_EQ(callMethod(c.get(), dispid::SolarToLunar), Ok);
    EXPECT_EQ(get(c.get(), dispid::Animal).toString(), QStringLiteral("龙"));
    EXPECT_EQ(get(c.get(), dispid::LunarYear), Variant(std::int16_t(2024)));
    EXPECT_EQ(get(c.get(), dispid::LunarMonth), Variant(std::int16_t(1)));
    EXPECT_EQ(get(c.get(), dispid::LunarDay), Variant(std::int16_t(1)));
    EXPECT_EQ(get(c.get(), dispid::GzYear).toString() + get(c.get(), dispid::GzMonth).toString()
                  + get(c.get(), dispid::GzDay).toString(),
              QStringLiteral("甲辰丙寅甲辰"));
}

TEST_F(LunavexHost, MessagesOfTheControlReachTheHostsSinkInOrder)
{
    registerLunavex();
    QStringList seen;
    // Receives the control's messages for as long as it is in scope.
    ScopedMessageSink sink([&](const QString& title, const QString& text) { seen << title + QLatin1Char(':') + text; });
    const auto c = create();
    // Two bad values at once: a year one below the default 1900, and an hour past 23. One call
    // must report both, year first, and not stop at the first.
    putProperty(c.get(), dispid::SolarYear, Variant(std::int16_t(1899)));
    putProperty(c.get(), dispid::TheHour, Variant(std::int16_t(24)));
    Variant result;
    ASSERT_EQ(callMethod(c.get(), dispid::SolarToLunar, &result), Ok);
    EXPECT_EQ(result, Variant(std::int16_t(0)));
    EXPECT_EQ(seen, (QStringList{QStringLiteral("Lunavex:年度超出范围."), QStringLiteral("Lunavex:时辰超出范围.")}));
}

TEST_F(LunavexHost, LunarToSolarKeepsThePropertiesWhenTheLeapMonthIsWrong)
{
    registerLunavex();
    QStringList seen;
    ScopedMessageSink sink([&](const QString&, const QString& text) { seen << text; });
    const auto c = create();
    // Sets a known baseline: solar year 1900, day name 甲辰 and lunar day 1. The lunar day is not
    // written again, so both conversions below start from day 1.
    callMethod(c.get(), dispid::SolarToLunar);
    putProperty(c.get(), dispid::LunarYear, Variant(std::int16_t(2001)));
    putProperty(c.get(), dispid::LunarMonth, Variant(std::int16_t(5)));
    // The leap month of 2001 is the fourth, so a leap fifth month does not exist. The call must
    // complain and leave the solar date and day name from the baseline.
    putProperty(c.get(), dispid::LeapFlag, Variant(true));
    Variant result;
    ASSERT_EQ(callMethod(c.get(), dispid::LunarToSolar, &result), Ok);
    EXPECT_EQ(result, Variant(std::int16_t(0)));
    EXPECT_EQ(seen, QStringList{QStringLiteral("阴历本月不是该年中的闰月.")});
    EXPECT_EQ(get(c.get(), dispid::SolarYear), Variant(std::int16_t(1900)));
    EXPECT_EQ(get(c.get(), dispid::GzDay).toString(), QStringLiteral("甲辰"));

    // Only the month is corrected; the leap flag is still true. Day 1 of leap month 4 in 2001 is
    // 23 May 2001.
    putProperty(c.get(), dispid::LunarMonth, Variant(std::int16_t(4)));
    ASSERT_EQ(callMethod(c.get(), dispid::LunarToSolar), Ok);
    EXPECT_EQ(get(c.get(), dispid::SolarYear), Variant(std::int16_t(2001)));
    EXPECT_EQ(get(c.get(), dispid::SolarMonth), Variant(std::int16_t(5)));
    EXPECT_EQ(get(c.get(), dispid::SolarDay), Variant(std::int16_t(23)));
    EXPECT_EQ(get(c.get(), dispid::LeapFlag), Variant(true));
}

TEST_F(LunavexHost, PersistsTheSevenPropertiesAndNothingElse)
{
    registerLunavex();
    const auto c = create();
    const auto persist = c.query<IPersistPropertyBag>();
    ASSERT_TRUE(persist);
    ASSERT_EQ(persist->InitNew(), Ok);
    // False and Ok are the two answers here: False means nothing to save, Ok means changed.
    EXPECT_EQ(persist->IsDirty(), False);

    // The lunar values are those that 23 May 2001 converts to, so the conversion below leaves them
    // as written and the comparison after reloading still holds.
    const std::pair<DispId, std::int16_t> values[] = {{dispid::SolarYear, 2001}, {dispid::SolarMonth, 5}, {dispid::SolarDay, 23},
                                                      {dispid::LunarYear, 2001}, {dispid::LunarMonth, 4}, {dispid::LunarDay, 1},
                                                      {dispid::TheHour, 12}};
    for (const auto& [id, v] : values)
        putProperty(c.get(), id, Variant(v));
    putProperty(c.get(), dispid::Season, Variant(QStringLiteral("小满")));
    // Fills the derived texts and turns the leap flag on. Their empty and false values after
    // reloading therefore show that they were not saved.
    callMethod(c.get(), dispid::SolarToLunar);
    EXPECT_EQ(persist->IsDirty(), Ok);

    const auto bag = MemoryPropertyBag::create();
    ASSERT_EQ(persist->Save(bag.get(), /*clearDirty=*/true), Ok);
    EXPECT_EQ(persist->IsDirty(), False);
    // The names are expected in character order, where the underscore sorts after the capitals.
    EXPECT_EQ(bag->values().keys(),
              (QStringList{QStringLiteral("LunarDay"), QStringLiteral("LunarMonth"), QStringLiteral("LunarYear"),
                           QStringLiteral("SolarDay"), QStringLiteral("SolarMonth"), QStringLiteral("SolarYear"),
                           QStringLiteral("TheHour"), QStringLiteral("_ExtentX"), QStringLiteral("_ExtentY"),
                           QStringLiteral("_Version")}));
    EXPECT_EQ(bag->values().value(QStringLiteral("_Version")).toString(), QStringLiteral("65536"));

    // A second control, so that its values can only have come from the bag.
    const auto reloaded = create();
    ASSERT_EQ(reloaded.query<IPersistPropertyBag>()->Load(bag.get()), Ok);
    for (const auto& [id, v] : values)
        EXPECT_EQ(get(reloaded.get(), id), Variant(v)) << id;
    // Still empty, because loading restores the inputs without running a conversion.
    for (const DispId id : {dispid::WeekDay, dispid::GzYear, dispid::GzMonth, dispid::GzDay, dispid::GzHour,
                            dispid::Animal, dispid::Season})
        EXPECT_EQ(get(reloaded.get(), id), Variant(QString())) << id;
    EXPECT_EQ(get(reloaded.get(), dispid::LeapFlag), Variant(false));
    EXPECT_EQ(reloaded.query<IPersistPropertyBag>()->IsDirty(), False);
}

TEST_F(LunavexHost, DispatchAnswersByIdAndName)
{
    registerLunavex();
    const auto c = create();
    std::uint32_t count = 0;
    ASSERT_EQ(c->GetTypeInfoCount(&count), Ok);
    EXPECT_EQ(count, 1u);

    QList<DispId> ids;
    // Names match without regard to case. One unknown name makes the whole call return
    // UnknownName, yet the known ones are still resolved and the unknown one gets -1 in its own
    // position.
    EXPECT_EQ(c->GetIDsOfNames({QStringLiteral("solartolunar"), QStringLiteral("Season"), QStringLiteral("AboutBox"),
                                QStringLiteral("Nope")},
                               &ids),
              UnknownName);
    EXPECT_EQ(ids, (QList<DispId>{16, 15, -552, -1}));

    EXPECT_EQ(c->Invoke(99, PropertyGet, {}, nullptr), MemberNotFound);
    // A method cannot be assigned to, and that counts as a missing member. The next two calls name
    // a real member in the right way but pass the wrong number of arguments: none for a put, one
    // for a method that takes none.
    EXPECT_EQ(c->Invoke(dispid::SolarToLunar, PropertyPut, {Variant(true)}, nullptr), MemberNotFound);
    EXPECT_EQ(c->Invoke(dispid::SolarDay, PropertyPut, {}, nullptr), BadParamCount);
    EXPECT_EQ(c->Invoke(dispid::SolarToLunar, Method, {Variant(true)}, nullptr), BadParamCount);
    EXPECT_EQ(putProperty(c.get(), dispid::SolarDay, Variant(QStringLiteral("abc"))), TypeMismatch);
    // 70000 is a number but exceeds 32767, the largest 16-bit value, hence Overflow where "abc"
    // gave TypeMismatch. The read below shows that a refused write keeps the old day, 31.
    EXPECT_EQ(putProperty(c.get(), dispid::SolarDay, Variant(QStringLiteral("70000"))), Overflow);
    EXPECT_EQ(get(c.get(), dispid::SolarDay), Variant(std::int16_t(31)));
    // A host that does not know property from method may ask for both.
    Variant v;
    EXPECT_EQ(c->Invoke(dispid::SolarYear, Method | PropertyGet, {}, &v), Ok);
    EXPECT_EQ(v, Variant(std::int16_t(1900)));

    const auto control = c.query<IControl>();
    std::uint32_t status = 0;
    QString type;
    QList<QUuid> pages;
    QSize extent;
    control->GetMiscStatus(&status);
    control->GetUserType(&type);
    control->GetPropertyPages(&pages);
    control->GetExtent(&extent);
    EXPECT_EQ(status, 0x20591u);
    EXPECT_EQ(type, QStringLiteral("Lunavex Control"));
    EXPECT_EQ(pages, QList<QUuid>{kPropPageClsid});
    EXPECT_EQ(extent, QSize(20, 20));
    EXPECT_EQ(control->DoVerb(VerbPrimary), Ok);
    EXPECT_EQ(control->DoVerb(42), NotImplemented);
}

TEST_F(LunavexHost, ModuleTellsWhetherItIsStillInUse)
{
    registerLunavex();
    QString error;
    // Held to the end of the test, since the function pointers and version data taken from it are
    // valid only while the library stays loaded.
    const auto module = Module::load(kLibrary, &error);
    ASSERT_TRUE(module) << error.toStdString();
    const auto canUnload = reinterpret_cast<DllCanUnloadNowFn>(module->symbol("DllCanUnloadNow", &error));
    ASSERT_TRUE(canUnload);
    {
        // The inner scope releases the control before the second question is asked. While it lives
        // the answer is False; afterwards Ok allows unloading.
        const auto c = create();
        EXPECT_EQ(canUnload(), False);
    }
    EXPECT_EQ(canUnload(), Ok);

    const VersionResource* version = module->versionResource();
    ASSERT_TRUE(version);
    // Copied into arrays so that the four parts are compared by value, as 1.0.0.1.
    EXPECT_EQ((std::array{version->fileVersion[0], version->fileVersion[1], version->fileVersion[2], version->fileVersion[3]}),
              (std::array<std::uint16_t, 4>{1, 0, 0, 1}));
    EXPECT_EQ((std::array{version->productVersion[0], version->productVersion[3]}), (std::array<std::uint16_t, 2>{1, 1}));
    EXPECT_STREQ(version->fileDescription, "Lunavex ActiveX Control Module");
    EXPECT_TRUE(version->selfRegister);

    const auto getClassObject = reinterpret_cast<DllGetClassObjectFn>(module->symbol("DllGetClassObject", &error));
    void* out = nullptr;
    const QUuid factoryIid = IClassFactory::iid();
    // An interface id is passed where a class id belongs, so the module must refuse to give a
    // factory for it.
    EXPECT_EQ(getClassObject(&kDispatchIid, &factoryIid, &out), ClassNotAvailable);
}

// A registry crowded with other classes still opens the control at once: each lookup is a
// hash probe, not a scan per section.
TEST_F(LunavexHost, CreatesTheControlFromARegistryOfThirtyThousandClasses)
{
    QByteArray crowd;
    // The counter becomes eight hexadecimal digits, so 255 gives 000000ff and no two ids are
    // equal. Registering afterwards has to read the crowd and write it back too.
    for (int i = 0; i < 30000; ++i)
        crowd += QStringLiteral("[CLSID\\{%1-0000-0000-0000-000000000000}]\nName=Other\n\n").arg(i, 8, 16, QLatin1Char('0')).toLatin1();
    writeRegistry(crowd);
    registerLunavex();
    EXPECT_TRUE(create());
}

// Each way creation can fail gives one clear sentence.
TEST_F(LunavexHost, CreationFailuresSayWhy)
{
    QString error;
    // Must come first, while the registry file does not exist yet. The steps then go on through a
    // broken file, an empty one, and a registered class whose library is unusable in different
    // ways.
    EXPECT_FALSE(createObject<IDispatch>(kControlClsid, &error));
    EXPECT_TRUE(error.contains(QStringLiteral("does not exist"))) << error.toStdString();

    writeRegistry("[broken\n");
    EXPECT_FALSE(createObject<IDispatch>(kControlClsid, &error));
    EXPECT_TRUE(error.contains(QStringLiteral("is corrupt"))) << error.toStdString();

    // An empty file is a valid registry without classes, so the complaint moves from the file to
    // the class. Asked by ProgID, the message names the ProgID instead.
    writeRegistry("");
    EXPECT_FALSE(createObject<IDispatch>(kControlClsid, &error));
    EXPECT_TRUE(error.contains(QStringLiteral("is not registered"))) << error.toStdString();
    EXPECT_FALSE(createObject<IDispatch>(QString::fromLatin1(kControlProgId), &error));
    EXPECT_TRUE(error.contains(QStringLiteral("ProgID LUNAVEX.LunavexCtrl.1 is not registered"))) << error.toStdString();

    // Creates the entry that setControlLibrary changes in each step from here on.
    registerLunavex();
    setControlLibrary(dir.filePath(QStringLiteral("gone.so")));
    EXPECT_FALSE(createObject<IDispatch>(kControlClsid, &error));
    EXPECT_TRUE(error.contains(QStringLiteral("gone.so does not exist"))) << error.toStdString();

    // A link loop is there but unreadable: named as such, not as missing.
    const QString loop = dir.filePath(QStringLiteral("loop.so"));
    // The link points at itself, so resolving it fails with ELOOP. The expected text is built with
    // strerror and so follows the system's own wording.
    ASSERT_EQ(::symlink(QFile::encodeName(loop).constData(), QFile::encodeName(loop).constData()), 0);
    setControlLibrary(loop);
    EXPECT_FALSE(createObject<IDispatch>(kControlClsid, &error));
    EXPECT_TRUE(error.contains(QStringLiteral("loop.so cannot be read: ") + QString::fromLocal8Bit(std::strerror(ELOOP))))
        << error.toStdString();

    // A real library that loads but lacks the entry point. The next step uses the registry's own
    // text file, which exists and can be read but is no library, so loading itself fails.
    setControlLibrary(QStringLiteral(COMPONENT_LIBRARY));
    EXPECT_FALSE(createObject<IDispatch>(kControlClsid, &error));
    EXPECT_TRUE(error.contains(QStringLiteral("has no entry point DllGetClassObject"))) << error.toStdString();

    setControlLibrary(registryPath());
    EXPECT_FALSE(createObject<IDispatch>(kControlClsid, &error));
    EXPECT_TRUE(error.contains(QStringLiteral("cannot load the library"))) << error.toStdString();

    // Registration takes the library's path directly, so the unusable path left in the registry by
    // the previous step plays no part here.
    EXPECT_EQ(callRegistrationEntry(QStringLiteral(COMPONENT_LIBRARY), false, &error), Failure);
    EXPECT_TRUE(error.contains(QStringLiteral("is not marked as self-registering"))) << error.toStdString();
}

} // namespace
