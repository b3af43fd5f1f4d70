#pragma once

#include "HostObject.h"

#include "polygon/PolygonWithHoles.h"

#include <cstdint>

class CDomalHorzSide;
class CDomalWallSide;

// The running host tool's 2D graphics (IToolData::Graphics2D of
// IDomal::RunningTool); a null object when no tool runs or a read failed.
HostObject RunningToolGraphics(const HostObject& application);

// A line of the given width (drawn as -width: screen pixels) into the
// running tool's graphics, on layer 0x100, colour 0x00BBGGRR.
void AddToolFeedbackLine(float width, const HostObject& application, const HostPoint& start, const HostPoint& end,
                         uint32_t colour);

// The side's line, then the part of it that each of its openings covers.
void ShowWallSideFeedback(const HostObject& application, const CDomalWallSide& side);
// A cover against the side: from its centre to the side's middle, and its
// two diagonals, one pixel wide.
void ShowCoverFeedbackWithSide(const HostObject& application, const CDomalHorzSide& cover,
                               const CDomalWallSide& side);
