#pragma once

#include "CQuarnView.h"
#include "DocumentTestSupport.h"
#include "PictureExtent.h"

#include <QImage>
#include <QProcess>
#include <QStringList>

#include <gtest/gtest.h>

#include <memory>

// A view of 800 × 600 over the fixture's document, showing the whole work
// area of a new view.
class ViewTest : public ::testing::Test
{
protected:
    ViewTest()
    {
        view = std::make_unique<CQuarnView>(fixture.document.get(), nullptr);
        view->resize(800, 600);
        view->ResetWallDrawing();
        view->SetWorkspaceSize(4040, 2640);
        view->ZoomAll();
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
    fixture.document->m_settings.paveSettings.wallColor = 0x0000FF;
    WallDefinition wall;
    wall.width = 3000;
    wall.height = 2500;
    fixture.frame.wallAnswer = wall;
    ASSERT_TRUE(fixture.document->OnNewDocument());
}
