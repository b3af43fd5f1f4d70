/*
 * Runs a table of setting changes against a document and checks after each whether the project
 * counts as modified. A case holds a function that makes the change through the document's own
 * methods. The test first sets known rasters, then clears the modified flag, then runs the case,
 * so the flag shows the effect of that change alone.
 */
#include "doc/CQuarnDoc.h"
#include "doc/tests/DocumentTestSupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>

namespace {

struct SettingChangeCase
{
    std::string name;
    // Receives the test's document and may read its current value first, as "SameGapAgain" does to
    // set the same gap whatever the default is.
    std::function<void(CQuarnDoc&)> change;
    bool changesTheProject;
};

void PrintTo(const SettingChangeCase& c, std::ostream* os) { *os << c.name; }

// What the settings dialog's OK hands the document. A setting saved with the
// project (its properties and rasters) changes the project; the same value
// again, or a setting of the program alone, does not.
const SettingChangeCase kSettingChangeCases[] = {
    {"SameGapAgain", [](CQuarnDoc& doc) {
         const int32_t gap = doc.Settings().paveSettings.gap;
         doc.ChangeSettings([gap](CQuarnSettings& s) { s.paveSettings.gap = gap; });
     },
     false},
    {"NewGap", [](CQuarnDoc& doc) { doc.ChangeSettings([](CQuarnSettings& s) { s.paveSettings.gap += 1; }); }, true},
    {"NewGapColour",
     [](CQuarnDoc& doc) { doc.ChangeSettings([](CQuarnSettings& s) { s.paveSettings.gapColor ^= 0xFF; }); }, true},
    {"NewThickness",
     [](CQuarnDoc& doc) { doc.ChangeSettings([](CQuarnSettings& s) { s.paveSettings.thickness += 1; }); }, true},
    {"ProgramSettingOnly",
     [](CQuarnDoc& doc) { doc.ChangeSettings([](CQuarnSettings& s) { s.print.tabLines = !s.print.tabLines; }); },
     false},
    {"SameLayingRasterAgain", [](CQuarnDoc& doc) { doc.SetLayingRaster(100, 100, QPoint(100, 100)); }, false},
    {"NewLayingRasterStep", [](CQuarnDoc& doc) { doc.SetLayingRaster(50, 100, QPoint(100, 100)); }, true},
    {"NewLayingRasterReference", [](CQuarnDoc& doc) { doc.SetLayingRaster(100, 100, QPoint(100, 150)); }, true},
    {"SamePatternRasterAgain", [](CQuarnDoc& doc) { doc.SetPatternRaster(30, 40); }, false},
    {"NewPatternRaster", [](CQuarnDoc& doc) { doc.SetPatternRaster(30, 45); }, true},
};

class SettingChanges : public testing::TestWithParam<SettingChangeCase>
{
protected:
    CQuarnDoc& Doc() { return *fixture.document; }

    DocumentFixture fixture;
};

TEST_P(SettingChanges, MarkTheProjectChangedOnlyWhenItsSavedPartsChange)
{
    // The "again" cases repeat exactly these values, and the others differ from them in one
    // number, such as 45 for 40. Changing them here means changing the table.
    Doc().SetLayingRaster(100, 100, QPoint(100, 100));
    Doc().SetPatternRaster(30, 40);
    // Cleared last, since setting the rasters above can itself mark the project as changed.
    Doc().SetModifiedFlag(false);
    GetParam().change(Doc());
    EXPECT_EQ(Doc().IsModified(), GetParam().changesTheProject);
}

INSTANTIATE_TEST_SUITE_P(Document, SettingChanges, testing::ValuesIn(kSettingChangeCases),
                         [](const auto& info) { return info.param.name; });

} // namespace
