#pragma once

#include "CQuarnView.h"

#include "DocumentTestSupport.h"
#include "area/CRectTileArea.h"

#include <QApplication>
#include <QKeyEvent>

#include <gtest/gtest.h>

#include <memory>

// A design view of 800 x 600 over a fresh document, fitted to the default
// workspace, with keys to press and the update handlers to ask.
class CQuarnViewTest : public ::testing::Test
{
protected:
    CQuarnViewTest()
    {
        view = std::make_unique<CQuarnView>(fixture.document.get(), nullptr);
        view->resize(800, 600);
        view->ResetWallDrawing();
        view->SetWorkspaceSize(4040, 2640);
        view->ZoomAll();
    }

    void Press(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QKeyEvent press(QEvent::KeyPress, key, modifiers);
        QApplication::sendEvent(view.get(), &press);
    }
    void Release(int key)
    {
        QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier);
        QApplication::sendEvent(view.get(), &release);
    }
    CommandState Update(int commandId)
    {
        CommandState state;
        EXPECT_TRUE(view->OnUpdateCommand(commandId, state)) << commandId;
        return state;
    }
    CQuarnSettings& Settings() { return fixture.document->m_settings; }
    // A rectangle area of the document; select makes it selected and active.
    CRectTileArea* AddArea(QRect rect, bool select)
    {
        auto* area = new CRectTileArea(*fixture.document);
        area->SetCorner(true, rect.left(), rect.top());
        area->SetCorner(true, rect.right(), rect.bottom());
        fixture.document->m_tileAreas.Add(area, select, select);
        return area;
    }

    DocumentFixture fixture;
    std::unique_ptr<CQuarnView> view;
};
