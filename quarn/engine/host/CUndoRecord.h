#pragma once

// The undo record lives with the undo buffer that applies it.
#include "undo/CUndoRecord.h"
