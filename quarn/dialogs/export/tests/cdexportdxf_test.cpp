/*
 * Tests the DXF export dialog through scripted answers and the form behind it without widgets. The
 * parameterised cases set controls in order, answer the dialog, and compare its result, its
 * messages and the stored numbers. The font tests compare stored names with a separately filled
 * font combo, and the swatch test changes a colour without running the dialog. Most expectations
 * start from a default-constructed DxfDrawing, so they depend on its default values.
 */
#include "export/CDExportDXF.h"
#include "export/DxfExportSettingsForm.h"

#include "CColorStatic.h"
#include "fonts/CFontCombo.h"
#include "kernel/DxfColor.h"
#include "ui/ScriptedUiServices.h"
#include "ViewDrawingObjects.h"

#include <gtest/gtest.h>

using platform::ControlName;
using D = CDExportDXF;

namespace {

// The numbers the dialog stores: units, the four sizes, the four colours.
struct StoredNumbers
{
    // The members are filled by position in NumbersOf and in the case table, so their order must
    // stay in step with both.
    int32_t units, legendTextSize, idTextSize, legendOffset, lineHeight;
    int32_t legend, element, area, tile;
    bool operator==(const StoredNumbers&) const = default;
};

StoredNumbers NumbersOf(const CQuarnSettings::DxfDrawing& d)
{
    return {d.units,          d.legendTextSize,   d.idTextSize,        d.legendOffset,  d.legendLineHeight,
            d.legendLayerColor, d.elementLayerColor, d.areaLayerColor, d.tileLayerColor};
}

// GoogleTest finds this overload by argument lookup and prints the values in a failure message;
// the slash separates the sizes from the colours.
void PrintTo(const StoredNumbers& n, std::ostream* os)
{
    *os << n.units << ' ' << n.legendTextSize << ' ' << n.idTextSize << ' ' << n.legendOffset << ' ' << n.lineHeight
        << " / " << n.legend << ' ' << n.element << ' ' << n.area << ' ' << n.tile;
}

// Must equal the defaults of a new DxfDrawing, since the cases that store nothing, or store what
// was loaded, expect these numbers. The leading 2 is the unit metres.
constexpr StoredNumbers kInitial{2, 60, 50, 100, 80, 254, 2, 30, 140};

struct DxfDialogCase
{
    // Also used as the test name suffix, so it must be unique and hold only letters, digits or
    // underscores.
    const char* name;
    std::vector<std::pair<int, QVariant>> fields; // control, value as set in order
    // The scripted button; result is what Run returns. The two differ when OK is pressed but the
    // input is refused.
    int answer;
    int result;
    uint32_t message; // 0: none
    StoredNumbers stored;
};

void PrintTo(const DxfDialogCase& c, std::ostream* os) { *os << c.name; }

class DxfExportDialogTest : public ::testing::TestWithParam<DxfDialogCase> {};

TEST_P(DxfExportDialogTest, OkStoresWhatIsShownAndAnythingElseNothing)
{
    const DxfDialogCase& c = GetParam();
    platform::ScriptedUiServices ui;
    CQuarnSettings::DxfDrawing drawing;
    CDExportDXF dialog(ui, drawing);
    QList<std::pair<QString, QVariant>> fields;
    for (const auto& [control, value] : c.fields)
        fields.append({ControlName(control), value});
    // Queued before Run, which would otherwise have no answer to work with. The name is the one
    // the dialog passes to its base class.
    ui.answerDialog(c.answer, fields, QStringLiteral("CDExportDXF"));

    EXPECT_EQ(dialog.Run(), c.result);
    EXPECT_EQ(NumbersOf(drawing), c.stored);
    EXPECT_EQ(ui.messageIds(), c.message ? QList<uint32_t>{c.message} : QList<uint32_t>{});
    EXPECT_TRUE(ui.problems().isEmpty()) << ui.problems().join(u'\n').toStdString();
}

// In TypedValues, cm stores 1, area entry 9 stores index 10, tile entry 254 stores 255, and the
// negative line height -5 is accepted. StandardAfterTypingResetsIt relies on the field order, with
// the button pressed last. In SizeNoNumberRefused the standard values are already showing, but the
// unreadable offset makes OnOk return false, so even the valid values stay unstored and the
// initial numbers remain.
INSTANTIATE_TEST_SUITE_P(
    Cases, DxfExportDialogTest,
    ::testing::Values(
        DxfDialogCase{"OkKeepsTheFirstExportsMetres", {}, platform::kDialogOk, platform::kDialogOk, 0, kInitial},
        DxfDialogCase{"StandardThenOk", {{D::kStandard, true}}, platform::kDialogOk, platform::kDialogOk, 0,
                      {0, 40, 50, 100, 60, 254, 2, 30, 140}},
        DxfDialogCase{"StandardThenCancel", {{D::kStandard, true}}, platform::kDialogCancel, platform::kDialogCancel,
                      0, kInitial},
        // Colour entries hold the indices from 1: entry 9 is index 10.
        DxfDialogCase{"TypedValues",
                      {{D::kCm, true}, {D::kLegendTextSize, "75"}, {D::kLineHeight, "-5"}, {D::kAreaColour, 9},
                       {D::kTileColour, 254}},
                      platform::kDialogOk, platform::kDialogOk, 0, {1, 75, 50, 100, -5, 254, 2, 10, 255}},
        DxfDialogCase{"StandardAfterTypingResetsIt", {{D::kIdTextSize, "9"}, {D::kElementColour, 0}, {D::kStandard, true}},
                      platform::kDialogOk, platform::kDialogOk, 0, {0, 40, 50, 100, 60, 254, 2, 30, 140}},
        DxfDialogCase{"NoColourSelectedStoresZero", {{D::kLegendColour, -1}}, platform::kDialogOk,
                      platform::kDialogOk, 0, {2, 60, 50, 100, 80, 0, 2, 30, 140}},
        DxfDialogCase{"SizeNoNumberRefused", {{D::kStandard, true}, {D::kLegendOffset, "velká"}}, platform::kDialogOk,
                      platform::kDialogCancel, platform::kMsgNotWhole, kInitial}),
    [](const auto& info) { return std::string(info.param.name); });

// The legend face matches nothing and falls back to entry 0, while the identifier face is listed
// and must come back unchanged.
TEST(DxfExportDialogFontsTest, AFaceThatIsNotInstalledShowsAndStoresTheFirstFont)
{
    CFontCombo installed;
    installed.FillFontList();
    ASSERT_GT(installed.count(), 0);
    platform::ScriptedUiServices ui;
    CQuarnSettings::DxfDrawing drawing;
    drawing.legendFont = QStringLiteral("Písmo, které není");
    // The last entry differs from the fallback entry 0 as soon as two fonts are listed, so a wrong
    // fallback would show up.
    drawing.idFont = installed.itemText(installed.count() - 1);
    CDExportDXF dialog(ui, drawing);
    ui.answerDialog(platform::kDialogOk);
    ASSERT_EQ(dialog.Run(), platform::kDialogOk);
    EXPECT_EQ(drawing.legendFont, installed.itemText(0));
    EXPECT_EQ(drawing.idFont, installed.itemText(installed.count() - 1));
}

// The default face "Arial" is rarely installed here: the dialog shows and
// stores the family fontconfig puts in its place, as the print dialogs do.
TEST(DxfExportDialogFontsTest, TheDefaultFaceShowsTheFamilyStandingInForIt)
{
    CFontCombo installed;
    installed.FillFontList();
    // The project's set-up installs it; fontconfig maps Arial onto it.
    ASSERT_GE(installed.findText(QStringLiteral("Liberation Sans"), Qt::MatchFixedString), 0);
    platform::ScriptedUiServices ui;
    // Left at its defaults, so both fonts start from the default face.
    CQuarnSettings::DxfDrawing drawing;
    CDExportDXF dialog(ui, drawing);
    ui.answerDialog(platform::kDialogOk);
    ASSERT_EQ(dialog.Run(), platform::kDialogOk);
    EXPECT_EQ(drawing.legendFont, QStringLiteral("Liberation Sans"));
    EXPECT_EQ(drawing.idFont, QStringLiteral("Liberation Sans"));
}

// The constructor already paints the swatch, so the default area colour 30 is visible without Run.
// Setting the combo to entry 0 then goes through currentIndexChanged to ShowSwatch, which paints
// index 1.
TEST(DxfExportDialogSwatchTest, ASwatchShowsTheColourOfItsComboEntry)
{
    platform::ScriptedUiServices ui;
    CQuarnSettings::DxfDrawing drawing;
    CDExportDXF dialog(ui, drawing);
    const auto swatch = [&dialog] { return dialog.findChild<CColorStatic*>(ControlName(D::kAreaSwatch))->Color(); };
    EXPECT_EQ(swatch(), ViewDrawingObjects::FromColorRef(DxfColorToRgb(30)));
    ASSERT_TRUE(dialog.setFieldValue(ControlName(D::kAreaColour), 0));
    EXPECT_EQ(swatch(), ViewDrawingObjects::FromColorRef(DxfColorToRgb(1)));
}

// Exercises the form alone with a fixed two-font list, so the result does not depend on the
// installed fonts. The legend face keeps its default "Arial", which is entry 1 here.
TEST(DxfExportSettingsFormTest, EntriesFollowTheFontListAndTheColourIndices)
{
    CQuarnSettings::DxfDrawing drawing;
    drawing.idFont.clear();
    // 0 lies outside 1 to 255 and therefore has no entry.
    drawing.areaLayerColor = 0;
    const QStringList fonts{QStringLiteral("DejaVu Sans"), QStringLiteral("Arial")};
    DxfExportSettingsForm form = DxfExportSettingsForm::FromSettings(drawing, fonts);
    EXPECT_EQ(form.legendFont, 1);
    EXPECT_EQ(form.idFont, DxfExportSettingsForm::kNoEntry);
    EXPECT_EQ(form.colours[2], DxfExportSettingsForm::kNoEntry);

    form.Store(drawing);
    EXPECT_EQ(drawing.idFont, QString());
    EXPECT_EQ(drawing.areaLayerColor, 0); // no entry stores 0

    // The font list kept from FromSettings contains "Arial", so the identifier font that was empty
    // now gets a name. The area colour goes from no entry to entry 29, stored as 30.
    form.RestoreStandard();
    form.Store(drawing);
    EXPECT_EQ(drawing.idFont, QStringLiteral("Arial"));
    EXPECT_EQ(drawing.areaLayerColor, 30);
}

} // namespace
