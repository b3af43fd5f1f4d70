#pragma once

#include <QPoint>

#include <cstdint>

// The wall's measures in millimetres that the shape preview's handles read
// and write; they belong to the wall definition dialog.
struct WallShapeDimensions
{
    int64_t width = 0;
    int64_t height = 0;
    int64_t leftTopOffset = 0;  // along the top, from the left side
    int64_t rightTopOffset = 0; // along the top, from the right side
    int64_t leftDrop = 0;       // from the top down to the left side's top
    int64_t rightDrop = 0;
    int64_t arch = 0;
    float archProportion = 0.0f;
};

// The wall preview's template and its triangular handles, in the canvas's
// pixels (y down). Each handle sits on a guide line outside the wall's box
// (left, top, right, bottom) and stands for one measure of the wall in
// proportion to where it lies between the box's edges.
struct WallShapeHandles
{
    enum Kind { kNothing = 0, kSlopedTop = 1, kArchedTop = 2 };
    enum Handle { kNone = 0, kLeft = 1, kLeftTop = 2, kRightTop = 3, kRight = 4, kArch = 5 };
    static constexpr int32_t kReach = 5; // pixels around a handle's tip that grab it

    int32_t kind = kNothing;
    int32_t drawingWidth = 400;
    int32_t drawingHeight = 300;
    int32_t left = 30;
    int32_t top = 30;
    int32_t right = 370;
    int32_t bottom = 290;
    QPoint leftHandle{20, 100};      // its y: the top of the left side
    QPoint rightHandle{380, 100};    // its y: the top of the right side
    QPoint leftTopHandle{100, 20};   // its x: where the left slope meets the top
    QPoint rightTopHandle{300, 20};  // its x: where the right slope meets the top
    QPoint archHandle{0, 0};         // its y: the centre of the arch's circle
    int32_t dragged = kNone;
    // Decides between the two top handles when one click hits both.
    bool topToggle = true;

    // The wide (400 pixels) or narrow (300) template, sloped top.
    void SetTemplate(bool wide);
    // The handles from the measures' proportions (0 to 1): left drop, left
    // top offset, right top offset, right drop; rounded half up to pixels.
    void SetProportions(float leftDrop, float leftTopOffset, float rightTopOffset, float rightDrop);
    // Which handle a button press at the point grabs (a later hit replaces
    // an earlier one); kNone when none.
    void Press(QPoint point);
    // Moves the grabbed handle towards the point within its limits and
    // writes its measure; the handle moved, kNone without one.
    int32_t Drag(QPoint point, WallShapeDimensions& wall);
    void Release() { dragged = kNone; }
};
