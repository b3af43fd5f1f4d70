#pragma once

#include "HostObjectBuilder.h"

#include "polygon/PolygonWithHoles.h"
#include "texture/SplitTextureGrid.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <vector>

// One tile area as the transfer hands it to the object creation of a side,
// a floor or a ceiling.
struct AreaObjectInput
{
    // The visible outline in the face's frame (metres; z, u, v unused).
    std::vector<HostPoint> outline;
    // The visible polygons in the same frame, for cutting pieces.
    HostPolygonList clip;
    // The transfer's texture folder (ends with a separator).
    QString textureFolder;
    // A whole area's texture path, or the pieces' shared file name.
    QString texture;
    // "<entry name>:<area id>".
    QString objectName;
    // The label of the objects' 2D substitutes.
    QString label;
    // Tile layer thickness, metres.
    float thickness = 0.0f;
    // The wall outline's top above the design's base line, millimetres.
    float topHeight = 0.0f;
    MaterialRecord material;
    // Square metres.
    float area = 0.0f;
    // This area's part of the progress bar, and the areas before it.
    float progressShare = 1.0f;
    int32_t areaIndex = 0;
    int32_t constructionType = 0;
    // [Domal] Split and MaxNoSplitArea: the area goes in square pieces.
    bool split = false;
    float maxNoSplitArea = 20.0f;
    // The pieces' grid as the texture writer cut the pictures.
    int32_t columns = 0;
    int32_t rows = 0;
    float segment = 1.024f; // metres
    ObjectSettings settings;

    bool IsSplit() const { return split && area > maxNoSplitArea; }
};

// The texture pieces of an outline's box (metres): the grid of the box in
// whole millimetres, as the texture writer cuts its pictures.
TextureSplitGrid PieceGridOf(const HostBounds& box, float splitSegment);

// One part of a piece of a split area: the clip region within the piece's
// square, counter-clockwise, and the picture the texture writer made for
// the piece (its row counted from the top).
struct AreaSection
{
    int32_t column;
    int32_t row; // from the bottom
    float x0;    // the square's left and lower edges
    float y0;
    QString texture;
    std::vector<HostPoint> points;
    HostBounds box;
};

// Walks the pieces column by column, each row from the bottom: advances the
// host's progress bar once per piece (also for one that yields nothing) and
// hands over every part of it; false from the visit ends the walk.
void ForEachAreaSection(const AreaObjectInput& input, const HostObject& application,
                        const std::function<bool(const AreaSection&)>& visit);
