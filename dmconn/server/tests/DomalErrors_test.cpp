/*
 * Checks the path of an error from its numbered text to the caller of an automation member.
 * ReportError looks up the text, adds the source and help details, leaves them as error info and
 * returns a failure code; the tests collect the result with TakeErrorInfo or through Invoke. The
 * help file name comes from a reader function that the tests install. That reader and the pending
 * error info outlive a test, so the fixture clears both. The last part compares the string table
 * with its expected texts.
 */
#include "DomalErrors.h"

#include "DispatchInterface.h"
#include "DispatchObject.h"
#include "DomalStringTable.h"
#include "ErrorInfo.h"

#include <gtest/gtest.h>

#include <ostream>

namespace dmconn {
namespace {

using namespace platform;

class DomalErrorsTest : public ::testing::Test {
protected:
    void TearDown() override
    {
        // HelpFileIsReadUntilItIsKnownThenKept installs a reader that refers to its local
        // variables, so it must not remain callable once the test body has returned.
        SetTypeLibraryHelpFileReader({});
        ClearErrorInfo();
    }
};

TEST_F(DomalErrorsTest, ReportedTextCarriesHelpContextAndHelpFile)
{
    SetTypeLibraryHelpFileReader([] { return std::optional<QString>("DmMakro.chm"); });
    EXPECT_EQ(ReportError(5008, "Domal.Application.1"), DISP_E_EXCEPTION);
    const std::optional<ErrorInfo> info = TakeErrorInfo();
    ASSERT_TRUE(info.has_value());
    EXPECT_EQ(info->description, QString::fromUtf8("Tento objekt nepodporuje změnu události!"));
    // The help context is the number of the text itself, and it is given only together with a help
    // file.
    EXPECT_EQ(info->helpContext, 5008u);
    EXPECT_EQ(info->helpFile, "DmMakro.chm");
    EXPECT_EQ(info->source, "Domal.Application.1");
}

TEST_F(DomalErrorsTest, WithoutHelpFileThereIsNoHelpContext)
{
    EXPECT_EQ(ReportError(5004), DISP_E_EXCEPTION);
    const std::optional<ErrorInfo> info = TakeErrorInfo();
    ASSERT_TRUE(info.has_value());
    EXPECT_EQ(info->description, QString::fromUtf8("Parametr není pole objektů!"));
    // The number 5004 is not passed on as context here, since without a help file it would point
    // nowhere.
    EXPECT_EQ(info->helpContext, 0u);
    EXPECT_TRUE(info->helpFile.isEmpty());
}

TEST_F(DomalErrorsTest, OwnResultIsKeptAndZeroBecomesException)
{
    EXPECT_EQ(ReportError(5002, QString(), E_ACCESSDENIED), E_ACCESSDENIED);
    // A success code would hide the reported error from the caller, so S_OK is replaced, while a
    // failure code such as E_ACCESSDENIED is passed through.
    EXPECT_EQ(ReportError(5002, QString(), S_OK), DISP_E_EXCEPTION);
}

TEST_F(DomalErrorsTest, HelpFileIsReadUntilItIsKnownThenKept)
{
    int reads = 0;
    std::optional<QString> answer;
    SetTypeLibraryHelpFileReader([&] {
        ++reads;
        return answer;
    });
    // An empty answer is not remembered, so the next call reads again and finds the name. The
    // third call uses the remembered name without reading, which leaves reads at 2 and "other.chm"
    // unseen until ForgetTypeLibHelpFile.
    EXPECT_TRUE(GetTypeLibHelpFile().isEmpty());
    answer = "DmMakro.chm";
    EXPECT_EQ(GetTypeLibHelpFile(), "DmMakro.chm");
    answer = "other.chm";
    EXPECT_EQ(GetTypeLibHelpFile(), "DmMakro.chm");
    EXPECT_EQ(reads, 2);
    ForgetTypeLibHelpFile();
    EXPECT_EQ(GetTypeLibHelpFile(), "other.chm");
}

// An object whose only member refuses a change of event with text 5008.
class Refusing final : public DispatchObject {
public:
    Refusing();
    HRESULT NotifyOnChange(DispatchCall&) { return ReportError(5008, "Domal.Application.1"); }
};

const DispatchInterface& RefusingMembers()
{
    // Built once on first use and kept until the process ends, because each Refusing object hands
    // its base a pointer to this table.
    static const DispatchInterface members(QUuid("{3a4b5c6d-7e8f-4091-a2b3-c4d5e6f70819}"), "IRefusing",
                                           {{"NotifyOnChange", DispatchKind::Method, 0x80, {}, VT_EMPTY,
                                             Handler(&Refusing::NotifyOnChange)}});
    return members;
}

// Defined only here because it needs RefusingMembers, which in turn needs the complete class to
// name its handler.
Refusing::Refusing() : DispatchObject(&RefusingMembers()) {}

TEST_F(DomalErrorsTest, CallerOfAMemberGetsTheReportedError)
{
    SetTypeLibraryHelpFileReader([] { return std::optional<QString>("DmMakro.chm"); });
    const Ref<Refusing> object(new Refusing);
    ErrorInfo error;
    // 0x80 is the member's number in the table above. The details arrive in the error argument of
    // Invoke, so this caller does not need TakeErrorInfo.
    EXPECT_EQ(object->Invoke(0x80, DISPATCH_METHOD, {}, nullptr, &error), DISP_E_EXCEPTION);
    EXPECT_EQ(error.helpContext, 5008u);
    EXPECT_EQ(error.helpFile, "DmMakro.chm");
    EXPECT_EQ(error.description, LoadDomalString(5008));
}

struct StringCase {
    const char* name;
    uint32_t id;
    const char* text;
};

void PrintTo(const StringCase& c, std::ostream* os) { *os << c.name; }

// The table holds module file names and a section name besides messages, so a changed letter can
// matter beyond the display. The last row asks for a number below the first text and expects an
// empty string.
const StringCase kStringCases[] = {
    {"NotAGraphicsElement", 5000, "Tento objekt nelze použít jako 2D grafický element!"},
    {"BadFileName", 5001, "Neplatné jméno souboru. Soubor nelze vytvořit."},
    {"FileNotFound", 5002, "Soubor nebyl nalezen!"},
    {"NotAMatrix", 5003, "Parametr není matice 4x4 z čísel z pohyblivou řádovou čárkou!"},
    {"NotAnObjectArray", 5004, "Parametr není pole objektů!"},
    {"NotAPointList", 5005, "Parametr není seznam bodů!"},
    {"NotAPolygonHole", 5006, "Parametr není polygonální otvor!"},
    {"NotAPicture", 5007, "Parametr neobsahuje platný obrázek Domalu!"},
    {"NoEventChange", 5008, "Tento objekt nepodporuje změnu události!"},
    {"SpiralStairTooLong", 5009, "Polygonální točité schodiště lze vytvořit pouze z polygonu, který má maximálně 30 bodů!"},
    {"InProcessSection", 5010, "In-Process Macros"},
    {"NoMaterialInformation", 5011, "Tento objekt nemůže udržovat informaci o materiálů."},
    {"ProxyModule", 5012, "Proxy2D.dll"},
    {"NoMacroWindowData", 5013, "Parametr neobsahuje platná data pro makro-okno (makro-dveře) (chybí bytové pole - Cena...)"},
    {"ModModule", 5014, "DmMod.dll"},
    {"HatchModule", 5015, "DmHatch.dll"},
    {"UnknownId", 4999, ""},
};

class DomalStringTest : public ::testing::TestWithParam<StringCase> {};

TEST_P(DomalStringTest, TableHoldsTheTextAsWritten)
{
    // The expected literals are UTF-8 and must be decoded before comparing. QString treats null
    // and empty as equal, so the unknown number may answer with either.
    EXPECT_EQ(LoadDomalString(GetParam().id), QString::fromUtf8(GetParam().text));
}

// The row names become part of the test names, so they must be unique and free of spaces and
// punctuation.
INSTANTIATE_TEST_SUITE_P(DomalStringTable, DomalStringTest, ::testing::ValuesIn(kStringCases),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace dmconn
