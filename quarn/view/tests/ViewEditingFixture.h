#pragma once

#include "CQuarnView.h"

#include "CommandIds.h"
#include "DocumentTestSupport.h"
#include "area/CRectTileArea.h"
#include "doc/DocumentSetUp.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

// A design view over a document with scripted services, fitted to a window
// of 800 × 600, its numeric bar and margin fields given by the test.
class ViewEditingTest : public ::testing::Test
{
protected:
    explicit ViewEditingTest(bool hostMacroMode = false) : fixture(hostMacroMode)
    {
        view = std::make_unique<CQuarnView>(fixture.document.get(), nullptr);
        view->resize(800, 600);
        view->ResetWallDrawing();
        view->SetWorkspaceSize(4040, 2640);
        view->ZoomAll();
        ViewHooks hooks;
        hooks.readNumericBar = [this] { return bar; };
        hooks.readMarginFields = [this] { return marginFields; };
        hooks.validateNewArea = [this](CTileArea&) { return newAreaFinding; };
        view->SetHooks(std::move(hooks));
    }

    CQuarnDoc& Doc() { return *fixture.document; }
    // The project as the document holds it; the settings change through the
    // document.
    const ProjectContent& Project() { return std::as_const(*fixture.document).Project(); }
    void ChangeSettings(const std::function<void(CQuarnSettings&)>& change)
    {
        fixture.document->ChangeSettings(change);
    }
    const CTileAreaList& Areas() { return std::as_const(*fixture.document).Project().tileAreas; }
    const CQuarnSettings& Settings() { return std::as_const(*fixture.document).Settings(); }
    CommandState Update(int commandId)
    {
        CommandState state;
        EXPECT_TRUE(view->OnUpdateCommand(commandId, state)) << commandId;
        return state;
    }
    // A rectangle area from corner to corner, appended to the list.
    CRectTileArea* AddArea(QPoint corner1, QPoint corner2, bool select, bool add)
    {
        auto* area = new CRectTileArea(Doc());
        area->SetCorner(true, corner1.x(), corner1.y());
        area->SetCorner(true, corner2.x(), corner2.y());
        area->paveRefX = corner1.x();
        area->paveRefY = corner1.y();
        DocumentSetUp(Doc()).AddTileArea(area, select, add);
        return area;
    }
    // Switches the numeric fields X, Y, angle and length into use as given.
    void UseFields(bool x, bool y, bool angle, bool length)
    {
        const std::pair<bool, int> fields[] = {{x, cmd::kActivateX}, {y, cmd::kActivateY},
                                               {angle, cmd::kActivateAngle}, {length, cmd::kActivateLength}};
        const bool active[] = {view->IsInputXActive(), view->IsInputYActive(), view->IsInputAngleActive(),
                               view->IsInputLengthActive()};
        for (size_t i = 0; i < 4; ++i) {
            if (fields[i].first != active[i])
                view->OnCommand(fields[i].second);
        }
    }
    void UseRelativeInput()
    {
        if (view->IsAbsoluteInput())
            view->OnCommand(cmd::kToggleRelative);
    }

    DocumentFixture fixture;
    std::unique_ptr<CQuarnView> view;
    NumericBarValues bar;
    QPoint marginFields{20, 20};
    int32_t newAreaFinding = 0;
};
