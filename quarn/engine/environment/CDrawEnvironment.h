#pragma once

#include "environment/ViewDrawingRoles.h"
#include "kernel/PartPointer.h"

#include <QPoint>

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

class CHLine;
class QPainter;
class QRect;

// Extent of the helper lines' end points; with no lines left and top are
// 2147483647 and right and bottom -2147483648.
struct HLineBounds
{
    int32_t left;
    int32_t top;
    int32_t right;
    int32_t bottom;
};

// The helper lines of one drawing environment in the order they were made
// (head first), with the selected, hot and nearest line. Owns the lines.
class CDrawEnvironment
{
public:
    CDrawEnvironment();
    virtual ~CDrawEnvironment();
    CDrawEnvironment(const CDrawEnvironment&) = delete;
    CDrawEnvironment& operator=(const CDrawEnvironment&) = delete;

    // Appends at the tail and takes the line over.
    void AddHLine(std::unique_ptr<CHLine> line);
    void DeleteHLines();
    // Deletes the current line; nothing without one.
    void DeleteSelectedHLines();
    void DeselectHLines();
    // A click: walking from the tail, the first line of type > 0 nearer than
    // 4 becomes current, the lines toward the head lose their selection.
    bool SelectHLineAt(int32_t x, int32_t y);
    // Walking from the tail, the first line nearer than 4 becomes hot.
    bool HitTestHLine(int32_t x, int32_t y, QPoint& foot);
    // Of the lines within the tolerance the nearest (the earlier on a tie).
    bool FindNearestHLine(QPoint point, int32_t tolerance, double& distance, QPoint& foot);
    // Every line extended to the window-system rectangle: left, top, and
    // right and bottom as x() + width() and y() + height().
    void ExtendHLines(const QRect& rect);
    HLineBounds GetHLineBounds() const;
    // The crossing of every pair of lines, each pair once (the earlier line
    // first), segment ends included; parallel lines give none. Both drawing
    // environments keep this list as their helper-line crossings.
    std::vector<QPoint> Crossings() const;
    // All lines head to tail, with the clip removed for the drawing.
    void DrawHLines(QPainter& painter, ViewDrawingRoles host) const { DrawHLinesScaled(painter, 1, host); }
    void DrawHLinesScaled(QPainter& painter, int32_t factor, ViewDrawingRoles host) const;

    // Head to tail; a holder that may change the lines gets them
    // changeable, a const one const.
    std::span<PartPointer<std::unique_ptr<CHLine>>> Lines() { return m_lines; }
    const std::vector<PartPointer<std::unique_ptr<CHLine>>>& Lines() const { return m_lines; }
    int32_t Count() const { return static_cast<int32_t>(m_lines.size()); }

    // Not owned; each is one of the lines or null, const to a const holder.
    PartPointer<CHLine*> hot;
    PartPointer<CHLine*> current;
    PartPointer<CHLine*> nearest;
    bool hasSelection = false;
    bool selectionChanged = true;

private:
    std::vector<PartPointer<std::unique_ptr<CHLine>>> m_lines;
};
