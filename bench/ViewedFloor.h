#pragma once

// A floor of LayingFloors as the only area of a project whose wall it
// covers, laid and shown in a design view at zoom all: what the view
// benchmarks draw.

#include "LayingFloors.h"

#include "DocumentTestSupport.h"

#include <QImage>
#include <QRegion>
#include <QSize>
#include <QTemporaryDir>

#include <memory>

class CQuarnDoc;
class CQuarnView;

class ViewedFloor
{
public:
    // Throws std::runtime_error when the project cannot be set up.
    ViewedFloor(const FloorPlan& plan, float angle, bool textures, QSize window);
    ~ViewedFloor();
    ViewedFloor(const ViewedFloor&) = delete;
    ViewedFloor& operator=(const ViewedFloor&) = delete;

    CQuarnDoc& Document() { return *m_fixture.document; }
    CQuarnView& View() { return *m_view; }
    // Paints the window now, as an exposure would (the view erases no
    // background), into a picture of the window's size that stays allocated;
    // only the part given, as a repaint of that part would.
    void Repaint(const QRegion& part = QRegion());
    // The scene is the window's size and its middle row shows the floor: the
    // tiles' colours (or their mean) with textures, something drawn without.
    bool ShowsTheFloor() const;

private:
    QTemporaryDir m_textures;
    bool m_texturesShown;
    DocumentFixture m_fixture;
    std::unique_ptr<CQuarnView> m_view;
    QImage m_window;
};
