#pragma once

#include "CQuarnView.h"

#include "DocumentTestSupport.h"
#include "PictureExtent.h"
#include "area/CRectTileArea.h"
#include "catalogue/CTileDatabase.h"
#include "tile/CAreaTile.h"
#include "doc/DocumentSetUp.h"

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QKeyEvent>
#include <QProcess>
#include <QStringList>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

// The viewport pixel of a model point; the view's scale must show every
// model unit, so that the pixel maps back to the point.
inline QPoint DeviceOfModelPoint(const CQuarnView& view, QPoint model)
{
    const QPoint device = view.Transform().LogicalToDevice(model);
    EXPECT_EQ(view.Transform().DeviceToLogical(device), model) << "the scale must show every model unit";
    return device;
}

inline void ClickModelPoint(CQuarnView& view, QPoint model, Qt::MouseButton button, Qt::KeyboardModifiers modifiers)
{
    QTest::mouseClick(view.viewport(), button, modifiers, DeviceOfModelPoint(view, model));
}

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
    const CQuarnSettings& Settings() { return std::as_const(*fixture.document).Settings(); }
    // The project as the document holds it; the settings change through the
    // document.
    const ProjectContent& Project() { return std::as_const(*fixture.document).Project(); }
    void ChangeSettings(const std::function<void(CQuarnSettings&)>& change)
    {
        fixture.document->ChangeSettings(change);
    }
    // A rectangle area of the document; select makes it selected and active.
    CRectTileArea* AddArea(QRect rect, bool select)
    {
        auto* area = new CRectTileArea(*fixture.document);
        area->SetCorner(true, rect.left(), rect.top());
        area->SetCorner(true, rect.right(), rect.bottom());
        DocumentSetUp(*fixture.document).AddTileArea(area, select, select);
        return area;
    }

    DocumentFixture fixture;
    std::unique_ptr<CQuarnView> view;
};

// The first page of the PDF file as pdftoppm renders it at 30 dots per inch
// (a tenth of the resolution the view prints at); null when it cannot.
inline QImage RenderPdfPage(const QString& pdf)
{
    const QString stem = pdf + QStringLiteral(".page");
    if (QProcess::execute(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QStringLiteral("30"), QStringLiteral("-png"),
                                                       QStringLiteral("-singlefile"), pdf, stem})
        != 0)
        return QImage();
    return QImage(stem + QStringLiteral(".png"));
}

// A new project whose red wall is 3000 × 2500.
inline void NewRedWall(DocumentFixture& fixture)
{
    fixture.document->OnNewDocument(); // the program's start prepares the lists
    fixture.document->ChangeSettings([&](CQuarnSettings& settings) { settings.paveSettings.wallColor = 0x0000FF; });
    WallDefinition wall;
    wall.width = 3000;
    wall.height = 2500;
    fixture.frame.wallAnswer = wall;
    ASSERT_TRUE(fixture.document->OnNewDocument());
}

// The colours of FlatLaidArea's tiles and joints.
inline const QColor kFlatTileColour(200, 150, 100);
inline const QColor kFlatJointColour(128, 128, 128);

// A rectangle area of the document laid with 60 x 60 tiles of one colour
// and 3 mm joints, turned to the angle, with its laying origin at the
// point; the tile picture is written into the folder as catalogue 1's.
// Textures are shown, the grid and helper lines hidden. Null when the
// picture cannot be written.
inline CRectTileArea* AddFlatLaidArea(DocumentFixture& fixture, const QString& folder, QRect rect, float angle,
                                      QPoint origin)
{
    constexpr int32_t kDatabase = 1;
    QImage picture(64, 64, QImage::Format_RGB32);
    picture.fill(kFlatTileColour);
    if (!QDir(folder).mkpath("kat") || !picture.save(QDir(folder).filePath("kat/tile.png")))
        return nullptr;
    CQuarnDoc& doc = *fixture.document;
    doc.ChangeSettings([&folder](CQuarnSettings& settings) {
        settings.defaultPaths.textureDir = folder;
        settings.display.color = true;
        settings.display.grid = false;
        settings.display.helpLines = false;
    });
    DocumentSetUp(doc).PlaceDatabase(std::make_unique<CTileDatabase>(kDatabase, "kat", folder, "floor", "1", "floor(1)"));
    auto* area = new CRectTileArea(doc);
    area->SetCorner(true, rect.left(), rect.top());
    area->SetCorner(true, rect.right(), rect.bottom());
    DocumentSetUp(doc).AddTileArea(area, false, false);
    area->gap = 3;
    area->gapColor = uint32_t(kFlatJointColour.red()) | uint32_t(kFlatJointColour.green()) << 8 |
                     uint32_t(kFlatJointColour.blue()) << 16;
    area->paveAngle = angle;
    area->paveRefX = origin.x();
    area->paveRefY = origin.y();
    CAreaTile tile(doc);
    tile.width = tile.height = 60.0f;
    tile.pixelWidth = tile.pixelHeight = 60;
    tile.square = true;
    tile.databaseNumber = kDatabase;
    tile.textureFile = "tile.png";
    tile.BuildOutline();
    tile.GetSymmetry();
    area->SetPrimaryTile(tile);
    area->isTiled = true;
    doc.RebuildAreaRegion(*area);
    area->LayTiles(doc, nullptr);
    return area;
}
