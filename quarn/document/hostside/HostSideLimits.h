#pragma once

#include "hostside/CDomalSideRecord.h"

#include <QString>

// What the program takes from the host's model. The host accepts any float
// for a wall's ends, thickness, heights and openings (a script can put a
// door at 1e9 m or at not-a-number); a side is unfolded onto the workspace
// in millimetres, so each value is checked before it is multiplied and
// rounded.

// Whether every point of the record (outline and openings) is a finite
// number within the project file's coordinate limit, in metres: the side
// alone can then be rounded to millimetres.
bool DomalSideFits(const CDomalSideRecord& record);

// Whether the sides laid out one beside the other fit the workspace that a
// project file can hold: each side fits, their widths with the gaps between
// them and the greatest height stay within the coordinate limit. A layout
// beyond it could not be saved and read back, and its millimetres would not
// fit the 32-bit model coordinates. An empty list fits.
bool DomalSidesFitWorkspace(const CDomalSideRecordList& records);

// The refusal of sides that do not fit, in the user's words.
QString DomalSidesRefusal();
