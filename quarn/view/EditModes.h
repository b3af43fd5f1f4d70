#pragma once

// What a click in the design view does (EditMode) and the sub-modes of area
// and opening input (InputMode). The values are stored as they stand.
enum EditMode : int {
    EDIT_SELECT = 300,
    EDIT_PAN = 310,
    EDIT_ZOOM_WINDOW = 320,
    EDIT_MOVE = 330,
    EDIT_COPY = 340,
    EDIT_TAKE_LAYING = 345,
    EDIT_LAYING_ORIGIN = 350,
    EDIT_LAYING_ANGLE = 360,
    EDIT_AREA_INPUT = 370,
    EDIT_OPENING_INPUT = 371,
    EDIT_WALL_OUTLINE = 372,
    EDIT_HELPER_LINE = 380,
    EDIT_SHAPE = 410,
    EDIT_DECOR_PLACE = 420,
    EDIT_DECOR_SEGMENT = 421,
    EDIT_DECOR_DELETE = 430,
    EDIT_DECOR_MOVE = 440,
    EDIT_DECOR_COPY = 450,
    EDIT_DECOR_ROTATE = 460,
    EDIT_MEASURE = 470,
    EDIT_PLACE_IMPORTED = 480,
    EDIT_ASSIGN_HOST = 490,
};

enum InputMode : int {
    INPUT_IN_REGION = 371,
    INPUT_RECTANGLE = 372,
    INPUT_POLYGON = 373,
    INPUT_PATTERN_XVECTOR = 374,
    INPUT_PATTERN_YVECTOR = 375,
    INPUT_PATTERN_ORIGIN = 376,
};

// Kinds of helper line in EDIT_HELPER_LINE; the line's type is kind - 375.
enum HelperLineKind : int {
    HLINE_GENERAL = 381,
    HLINE_PARALLEL = 382,
    HLINE_PERPENDICULAR = 383,
    HLINE_HORIZONTAL = 384,
    HLINE_VERTICAL = 385,
};

// Zoom-window states.
inline constexpr int kZoomWindowWaiting = 321;
inline constexpr int kZoomWindowIdle = 323;
