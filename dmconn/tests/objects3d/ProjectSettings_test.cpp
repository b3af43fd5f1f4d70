/*
 * Exercises the day-light, background, project, person and area settings and the preview pictures
 * against host callbacks that share one SettingsHost. Puts on objects tied to the host end in a
 * write callback, so the tests check the stored records, the write counters and the list of calls.
 * A project behaves in two ways: after SetLive its puts change the host's record, while a new one
 * keeps its values itself until FillHostRecord copies them out. The callbacks go through
 * g_settings, which is set between SetUp and TearDown alone.
 */
#include "FakeHost.h"
#include "ModelHostTest.h"

#include "CBackgroundSettings.h"
#include "CDayLightSettings.h"
#include "CIIBvSettings.h"
#include "CPerson.h"
#include "CProject.h"
#include "CProjectPreview.h"
#include "DibLayout.h"
#include "ProjectRecords.h"
#include "SettingsRecords.h"

#include "DomalDispids.h"
#include "SafeArray.h"

#include <gtest/gtest.h>

#include <QStringList>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <ctime>

namespace dmconn {
namespace {

using namespace platform;
using testing::Call;
using testing::Slot;

// The host's records of the project and its settings; every write as "slot".
struct SettingsHost {
    DayLightSettingsRecord dayLight{};
    bool dayLightFails = false;
    int dayLightWrites = 0;
    ProjectRecord project{};
    ProjectRecord newProject{};
    QList<BackgroundSettingsRecord> backgroundWrites;
    int backgroundReads = 0;
    PersonRecord person{};
    QByteArray personWritten;
    IIBvSettingsRecord areas[2] = {};  // [defaults]
    QStringList calls;
};
SettingsHost* g_settings = nullptr;

int32_t ReadDayLight(DayLightSettingsRecord* record)
{
    // The failure leaves the caller's record untouched, so a wrapper that ignored the 0 would work
    // on whatever it had there.
    if (g_settings->dayLightFails)
        return 0;
    *record = g_settings->dayLight;
    return 1;
}

int32_t WriteDayLight(const DayLightSettingsRecord* record)
{
    g_settings->dayLight = *record;
    ++g_settings->dayLightWrites;
    return 1;
}

void ReadProject(ProjectRecord* record, ProjectInfo* info)
{
    *record = g_settings->project;
    // The info block is optional for the caller. Its second text is the short name that the
    // paper-name test reads back.
    if (info)
        *info = {"projekty/Dum.dom", "Dum", 0, 0, 0, 0, 0, 0, 0, 0};
}

void WriteProject(const ProjectRecord* record)
{
    g_settings->project = *record;
    g_settings->calls.append(QStringLiteral("11"));
}

int32_t NewProjectSettings(ProjectRecord* record)
{
    *record = g_settings->newProject;
    return 1;
}

int32_t PaperDimensions(int32_t size, float* width, float* height)
{
    // Gives the same dimensions for every size and logs the size asked for, so the tests see both
    // the question and the answer's way into the project.
    g_settings->calls.append(QStringLiteral("paper %1").arg(size));
    *width = 29.7f;
    *height = 42.0f;
    return 1;
}

int32_t ReadBackground(BackgroundSettingsRecord* record, int32_t, int32_t)
{
    // Hands out an empty record each time, whatever was written before. A value that reads back
    // during a transaction therefore comes from the object and not from here.
    ++g_settings->backgroundReads;
    *record = {};
    return 1;
}

int32_t WriteBackground(const BackgroundSettingsRecord* record, int32_t day, int32_t defaults)
{
    g_settings->backgroundWrites.append(*record);
    g_settings->calls.append(QStringLiteral("26 %1 %2").arg(day).arg(defaults));
    return 1;
}

int32_t ReadPerson(int32_t, PersonRecord* record, int32_t)
{
    *record = g_settings->person;
    return 1;
}

int32_t WritePerson(int32_t which, const PersonRecord* record, int32_t defaults)
{
    // Writes "null" for a missing text, so it can be told from an empty one, which leaves two
    // adjacent blanks in the string. The record is logged but not stored, so later reads still
    // give the test's own person.
    g_settings->calls.append(QStringLiteral("7 %1 %2 %3")
                                 .arg(which)
                                 .arg(record->texts[1] ? QString::fromLatin1(record->texts[1]) : QStringLiteral("null"))
                                 .arg(defaults));
    return 1;
}

int32_t ReadAreas(IIBvSettingsRecord* record, int32_t defaults)
{
    *record = g_settings->areas[defaults != 0 ? 1 : 0];
    return 1;
}

int32_t WriteAreas(const IIBvSettingsRecord* record, int32_t defaults)
{
    g_settings->areas[defaults != 0 ? 1 : 0] = *record;
    return 1;
}

class ProjectSettingsTest : public testing::ModelHostTest {
protected:
    void SetUp() override
    {
        ModelHostTest::SetUp();
        g_settings = &m_settings;
        m_host.SetSlot(HostSettingsCallbacks, 14, Slot(&ReadDayLight));
        m_host.SetSlot(HostSettingsCallbacks, 15, Slot(&WriteDayLight));
        m_host.SetSlot(HostSettingsCallbacks, 10, Slot(&PaperDimensions));
        m_host.SetSlot(HostModelCallbacks, 10, Slot(&NewProjectSettings));
        m_host.SetSlot(HostModelCallbacks, 11, Slot(&WriteProject));
        m_host.SetSlot(HostModelCallbacks, 12, Slot(&ReadProject));
        m_host.SetSlot(HostModelCallbacks, 25, Slot(&ReadBackground));
        m_host.SetSlot(HostModelCallbacks, 26, Slot(&WriteBackground));
        m_host.SetSlot(HostModelCallbacks, 7, Slot(&WritePerson));
        m_host.SetSlot(HostModelCallbacks, 8, Slot(&ReadPerson));
        m_host.SetSlot(HostModelCallbacks, 29, Slot(&ReadAreas));
        m_host.SetSlot(HostModelCallbacks, 30, Slot(&WriteAreas));
    }
    void TearDown() override
    {
        ModelHostTest::TearDown();
        g_settings = nullptr;
    }
    Ref<CProject> LiveProject()
    {
        // SetLive must come before the first property call, since it decides whether that call
        // works on the host's record or on the object's own values.
        Ref<CProject> project(new CProject);
        project->SetLive();
        return project;
    }

    SettingsHost m_settings;
};

TEST_F(ProjectSettingsTest, TheTimeZoneIsKeptAsAFractionOfADayWithinTwelveHours)
{
    struct Case {
        const char* name;
        float hours;
        double stored;
        float read;
    };
    // The zone is stored in days, hours divided by 24, and limited to half a day either way: 14
    // becomes 12, stored as 0.5. NaN compares false with both limits, so it needs treatment of its
    // own and must end as 0.
    const Case cases[] = {
        {"five and a half hours", 5.5f, 5.5 / 24, 5.5f},
        {"above twelve hours", 14.0f, 0.5, 12.0f},
        {"below minus twelve hours", -20.0f, -0.5, -12.0f},
        {"not a number", std::nanf(""), 0.0, 0.0f},
    };
    const Ref<CDayLightSettings> settings(new CDayLightSettings);
    namespace IDayLight = dispid::IDayLightSettings;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Call(settings, IDayLight::TimeZone, DISPATCH_PROPERTYPUT, {Variant(c.hours)});
        EXPECT_DOUBLE_EQ(m_settings.dayLight.timeZone, c.stored);
        EXPECT_FLOAT_EQ(Call(settings, IDayLight::TimeZone, DISPATCH_PROPERTYGET).AsR4(), c.read);
    }
}

// The calendar time is the C library's local time of the zone set.
class PragueTime {
public:
    PragueTime()
    {
        const char* zone = std::getenv("TZ");
        // Copied because a later setenv may invalidate the pointer getenv returned. Whether TZ was
        // set at all is kept apart, since an empty value and a missing one are different states to
        // restore.
        m_old = zone ? QByteArray(zone) : QByteArray();
        m_hadZone = zone != nullptr;
        setenv("TZ", "Europe/Prague", 1);
        // Makes the C library take up the new TZ at once, as not every conversion function is
        // bound to look at it again.
        tzset();
    }
    // Restoring in the destructor covers a test that ends early. TZ belongs to the whole process,
    // so a leftover zone would change the results of later tests.
    ~PragueTime()
    {
        if (m_hadZone)
            setenv("TZ", m_old.constData(), 1);
        else
            unsetenv("TZ");
        tzset();
    }

private:
    QByteArray m_old;
    bool m_hadZone = false;
};

TEST_F(ProjectSettingsTest, TheLocalDateTimeIsTheHostsCalendarTimeAndAValueWithoutOneIsRefused)
{
    const PragueTime prague;
    const Ref<CDayLightSettings> settings(new CDayLightSettings);
    namespace IDayLight = dispid::IDayLightSettings;
    HRESULT code = E_FAIL;
    Call(settings, IDayLight::LocalDateTime, DISPATCH_PROPERTYPUT, {Variant(0)}, &code);
    EXPECT_EQ(code, S_OK);
    // A reference into the host's record, so it shows what the put above stored.
    const HostSystemTime& time = m_settings.dayLight.localDateTime;
    // Second 0 is 1:00 in Prague, which was one hour ahead of UTC that winter; the final 4 is
    // Thursday, counted from Sunday as 0.
    EXPECT_EQ(QList<int>({time.year, time.month, time.day, time.hour, time.minute, time.second, time.dayOfWeek}),
              QList<int>({1970, 1, 1, 1, 0, 0, 4}));
    EXPECT_EQ(Call(settings, IDayLight::LocalDateTime, DISPATCH_PROPERTYGET).AsI4(), 0);
    Call(settings, IDayLight::LocalDateTime, DISPATCH_PROPERTYPUT, {Variant(-1)}, &code);
    EXPECT_EQ(code, E_INVALIDARG);
    // Just the accepted put has written; the refused -1 must not touch the record.
    EXPECT_EQ(m_settings.dayLightWrites, 1);
    // A date the conversion does not take reads 0.
    m_settings.dayLight.localDateTime.year = 1850;
    EXPECT_EQ(Call(settings, IDayLight::LocalDateTime, DISPATCH_PROPERTYGET).AsI4(), 0);
}

TEST_F(ProjectSettingsTest, WhileTheHostCannotGiveTheDayLightRecordNothingIsReadOrWritten)
{
    // A put reads the record, changes one field and writes the whole back. Writing after a failed
    // read would replace every other field with made-up values, so the put is dropped, and the
    // client still gets S_OK. A read likewise succeeds but gives an empty value.
    m_settings.dayLightFails = true;
    const Ref<CDayLightSettings> settings(new CDayLightSettings);
    namespace IDayLight = dispid::IDayLightSettings;
    HRESULT code = E_FAIL;
    const Variant latitude = Call(settings, IDayLight::Latitude, DISPATCH_PROPERTYGET, {}, &code);
    EXPECT_EQ(code, S_OK);
    EXPECT_EQ(latitude.Type(), VT_EMPTY);
    Call(settings, IDayLight::ShowSun, DISPATCH_PROPERTYPUT, {Variant(true)}, &code);
    EXPECT_EQ(code, S_OK);
    EXPECT_EQ(m_settings.dayLightWrites, 0);
}

TEST_F(ProjectSettingsTest, ABackgroundTransactionReachesTheHostInOneWrite)
{
    const Ref<CBackgroundSettings> background(new CBackgroundSettings);
    background->Init(true, true);
    namespace IBackground = dispid::IBackgroundSettings;
    // Switching off twice must not fetch the record twice, and switching on twice below must not
    // write it twice. The puts in between change the object's copy, which is also what Mode is
    // read from.
    Call(background, IBackground::EnableUpdate, DISPATCH_METHOD, {Variant(false)});
    Call(background, IBackground::EnableUpdate, DISPATCH_METHOD, {Variant(false)});
    Call(background, IBackground::Color, DISPATCH_PROPERTYPUT, {Variant(0x8000FF)});
    Call(background, IBackground::Mode, DISPATCH_PROPERTYPUT, {Variant(1)});
    EXPECT_EQ(Call(background, IBackground::Mode, DISPATCH_PROPERTYGET).AsI4(), 1);
    EXPECT_EQ(m_settings.backgroundReads, 1);
    EXPECT_TRUE(m_settings.backgroundWrites.isEmpty());
    Call(background, IBackground::EnableUpdate, DISPATCH_METHOD, {Variant(true)});
    Call(background, IBackground::EnableUpdate, DISPATCH_METHOD, {Variant(true)});
    ASSERT_EQ(m_settings.backgroundWrites.size(), 1);
    const BackgroundSettingsRecord& written = m_settings.backgroundWrites[0];
    EXPECT_EQ(written.mode, 1);
    // 0x8000FF has red 0xFF in the low byte, green 0 and blue 0x80, hence 1, 0 and 128 / 255.
    EXPECT_EQ(written.color[0], 1.0f);
    EXPECT_EQ(written.color[1], 0.0f);
    EXPECT_EQ(written.color[2], 128.0f / 255.0f);
    EXPECT_EQ(m_settings.calls, QStringList{"26 1 0"});
}

TEST_F(ProjectSettingsTest, LiveProjectPutsChangeTheirOwnBytesOnly)
{
    struct Case {
        const char* name;
        DISPID dispid;
        Variant value;
        uint8_t scaleCode;
        uint16_t scale;
        uint16_t printer;
        Variant read;
    };
    namespace IProject = dispid::IProject;
    // A scale of 1:100 has a code of its own, 2, and leaves the denominator at 0. Scales without a
    // code use 3 plus the denominator, 75 as well as 250. The paper size 300 needs both bytes of
    // its field: cut to one byte it would read 44.
    const Case cases[] = {
        {"a scale of its own", IProject::Scale, Variant::I2(250), 3, 250, 0, Variant::I2(250)},
        {"a scale of its own below 100", IProject::Scale, Variant::I2(75), 3, 75, 0, Variant::I2(75)},
        {"1:100", IProject::Scale, Variant::I2(100), 2, 0, 0, Variant::I2(100)},
        {"a printer's paper size above 255", IProject::PaperSizePrinter, Variant::I2(300), 0, 0, 300, Variant::I2(300)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m_settings.project = {};
        // A marker in a field that none of the puts concerns; it must still be 1.5 afterwards.
        m_settings.project.worldRotation = 1.5f;
        const Ref<CProject> project = LiveProject();
        Call(project, c.dispid, DISPATCH_PROPERTYPUT, {c.value});
        const ProjectRecord& record = m_settings.project;
        uint16_t scale = 0, printer = 0;
        // Copying the bytes out works whatever the alignment or declared type of the record's
        // fields.
        std::memcpy(&scale, &record.scaleDenominator, 2);
        std::memcpy(&printer, &record.paperSizePrinter, 2);
        EXPECT_EQ(record.scaleCode, c.scaleCode);
        EXPECT_EQ(scale, c.scale);
        EXPECT_EQ(printer, c.printer);
        float rotation = 0;
        std::memcpy(&rotation, &record.worldRotation, 4);
        EXPECT_EQ(rotation, 1.5f);
        EXPECT_EQ(Call(project, c.dispid, DISPATCH_PROPERTYGET).AsI2(), c.read.AsI2());
    }
}

TEST_F(ProjectSettingsTest, APaperNameKeepsItsFirst63CharactersAndANulAndA64ByteNameIsReadWhole)
{
    const Ref<CProject> project = LiveProject();
    const QString name = QString(70, QLatin1Char('A'));
    m_settings.project.worldRotation = 2.0f;
    Call(project, dispid::IProject::PaperSizeName, DISPATCH_PROPERTYPUT, {Variant(name)});
    // Compared with an explicit length of 64, so the closing NUL counts too: of the 70 characters
    // 63 fit, and the last byte ends the text.
    EXPECT_EQ(QByteArray(m_settings.project.paperSizeName, 64), QByteArray(63, 'A') + '\0');
    // The next field is not overwritten.
    float rotation = 0;
    std::memcpy(&rotation, &m_settings.project.worldRotation, 4);
    EXPECT_EQ(rotation, 2.0f);
    EXPECT_EQ(Call(project, dispid::IProject::PaperSizeName, DISPATCH_PROPERTYGET).AsString(), name.left(63));
    // The host's name of 64 bytes has no NUL: the read stops at the field's end.
    std::memset(m_settings.project.paperSizeName, 'B', 64);
    EXPECT_EQ(Call(project, dispid::IProject::PaperSizeName, DISPATCH_PROPERTYGET).AsString(), QString(64, QLatin1Char('B')));
    EXPECT_EQ(Call(project, dispid::IProject::ShortName, DISPATCH_PROPERTYGET).AsString(), QStringLiteral("Dum"));
}

TEST_F(ProjectSettingsTest, ANewProjectKeepsItsValuesAndTakesTheHostsPaperDimensions)
{
    m_settings.newProject.scaleCode = 1;
    // The host's template carries a sheet centre, yet the new project must report 0, while the
    // scale is taken over: code 1 reads as 50.
    const float sheet[2] = {4.0f, 5.0f};
    std::memcpy(m_settings.newProject.sheetCenter, sheet, sizeof sheet);
    const Ref<CProject> project(new CProject);
    namespace IProject = dispid::IProject;
    EXPECT_EQ(Call(project, IProject::Scale, DISPATCH_PROPERTYGET).AsI2(), 50);
    EXPECT_EQ(Call(project, IProject::SheetCenterX, DISPATCH_PROPERTYGET).AsR4(), 0.0f);
    EXPECT_TRUE(Call(project, IProject::Name, DISPATCH_PROPERTYGET).AsString().isNull());
    Call(project, IProject::PaperSize, DISPATCH_PROPERTYPUT, {Variant::I2(3)});
    // The size put asked the host for the sheet's dimensions and nothing else; a write to the
    // host's project would have added "11" to this list.
    EXPECT_EQ(m_settings.calls, QStringList{"paper 3"});
    EXPECT_EQ(Call(project, IProject::PaperWidth, DISPATCH_PROPERTYGET).AsR4(), 29.7f);
    EXPECT_EQ(Call(project, IProject::PaperHeight, DISPATCH_PROPERTYGET).AsR4(), 42.0f);
    // Its values become the host's record for a new project.
    Call(project, IProject::BackColorDay, DISPATCH_PROPERTYPUT, {Variant(0x8000FF)});
    Call(project, IProject::PaperSizePrinter, DISPATCH_PROPERTYPUT, {Variant::I2(300)});
    ProjectRecord record{};
    // Carries the object's values into a host record, encoded as the host keeps them: the scale as
    // code 1 again, the printer's size in two bytes and the colour as three floats.
    ASSERT_TRUE(CProject::FillHostRecord(&record, *project));
    EXPECT_EQ(record.scaleCode, 1);
    EXPECT_EQ(record.paperSize, 3);
    uint16_t printer = 0;
    std::memcpy(&printer, &record.paperSizePrinter, 2);
    EXPECT_EQ(printer, 300);
    float day[3];
    std::memcpy(day, record.backColorDay, sizeof day);
    EXPECT_EQ(day[0], 1.0f);
    EXPECT_EQ(day[2], 128.0f / 255.0f);
}

// A packed DIB: the header, `entries` colours and the pixel bytes.
QByteArray Dib(uint16_t bits, uint32_t used, int entries, int pixels)
{
    // The number of colours stated in the header and the number of entries appended are separate
    // arguments, so a test can build a table that is shorter than its header promises.
    BitmapInfoHeader header;
    header.width = 4;
    header.height = 2;
    header.bitCount = bits;
    header.clrUsed = used;
    QByteArray dib(reinterpret_cast<const char*>(&header), sizeof header);
    dib.append(QByteArray(entries * 4 + pixels, '\x11'));
    return dib;
}

TEST_F(ProjectSettingsTest, PreviewPicturesStartWithTheOffsetOfTheirPixels)
{
    struct Case {
        const char* name;
        QByteArray dib;
        int32_t offset;  // -1: no picture
    };
    // The offset is 40 header bytes plus four per colour: 16 colours give 104. A stated count of 0
    // at 8 bits means the full 256, so 40 + 1024 = 1064, and at 24 bits there is no table. The row
    // with 100 entries and a count of 0 therefore ends before its table does and gives no picture.
    const Case cases[] = {
        {"8 bits with 16 colours", Dib(8, 16, 16, 8), 104},
        {"8 bits with the whole table", Dib(8, 0, 256, 8), 1064},
        {"true colour", Dib(24, 0, 0, 24), 40},
        {"no picture", QByteArray(), -1},
        {"shorter than its colour table", Dib(8, 0, 100, 0), -1},
        {"shorter than its header", QByteArray(20, '\0'), -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The empty case passes a null pointer together with length 0, so both have to be
        // accepted.
        const Variant picture = CProjectPreview::PictureOf(
            c.dib.isEmpty() ? nullptr : reinterpret_cast<const uint8_t*>(c.dib.constData()), uint32_t(c.dib.size()));
        if (c.offset < 0) {
            EXPECT_EQ(picture.Type(), VT_EMPTY);
            continue;
        }
        ASSERT_EQ(picture.Type(), VT_ARRAY | VT_UI1);
        const SafeArray& bytes = *picture.AsArray();
        // Four bytes longer than the DIB: the offset comes first and the DIB follows unchanged.
        ASSERT_EQ(bytes.ElementCount(), std::size_t(c.dib.size()) + 4);
        int32_t offset = 0;
        std::memcpy(&offset, bytes.Bytes().data(), 4);
        EXPECT_EQ(offset, c.offset);
        EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(bytes.Bytes().data()) + 4, c.dib.size()), c.dib);
    }
}

TEST_F(ProjectSettingsTest, APersonsNullTextGoesAsAnEmptyTextAndTheOthersAsTheHostGaveThem)
{
    const char* name = "Novak";
    m_settings.person.texts[0] = name;
    const Ref<CPerson> person(new CPerson);
    person->Init(1, true);
    Call(person, dispid::IPerson::Title, DISPATCH_PROPERTYPUT, {Variant(QString())});
    // The two blanks enclose the empty text; a null would have been logged as a word. The last
    // figure shows that true reaches this callback as -1.
    EXPECT_EQ(m_settings.calls, QStringList{"7 1  -1"});
    EXPECT_EQ(Call(person, dispid::IPerson::Name, DISPATCH_PROPERTYGET).AsString(), QStringLiteral("Novak"));
}

TEST_F(ProjectSettingsTest, AreaSettingsOfTheProjectAndOfTheDefaultsAreApart)
{
    const Ref<CIIBvSettings> project(new CIIBvSettings);
    project->Init(false);
    const Ref<CIIBvSettings> defaults(new CIIBvSettings);
    defaults->Init(true);
    namespace IAreas = dispid::IIIBvSettings;
    Call(project, IAreas::Staircases, DISPATCH_PROPERTYPUT, {Variant(7)});
    // 2 is true but is neither 1 nor VARIANT_TRUE, so it must be stored as 1 and read back as
    // VARIANT_TRUE.
    Call(project, IAreas::Visible1, DISPATCH_PROPERTYPUT, {Variant::Bool(VARIANT_BOOL(2))});
    EXPECT_EQ(m_settings.areas[0].staircases, 7);
    EXPECT_EQ(m_settings.areas[0].visible1, 1);
    // Still 0 after the project's put of 7: the two objects pass different flags and so reach
    // different records.
    EXPECT_EQ(Call(defaults, IAreas::Staircases, DISPATCH_PROPERTYGET).AsI4(), 0);
    EXPECT_EQ(Call(project, IAreas::Visible1, DISPATCH_PROPERTYGET).AsBool(), VARIANT_TRUE);
}

} // namespace
} // namespace dmconn
