#pragma once
// What the stand-in host's foil module asks of the program that loaded it:
// the program exports DomalSimFoilOpen, which reads a drawing by file name
// (or lets its file dialog answer a name first) and lends its arrays until
// the next call.
#include "FoilRecords.h"

#include <cstdint>

namespace domalsim {

struct FoilDrawingView {
    dmconn::FoilInfo info;
    const float* coordinates;
    const int32_t* indexes;
    const dmconn::FoilLineRecord* lines;
    const dmconn::FoilLabelRecord* labels;
};

// fileName: a buffer of size bytes, which a dialog may change; filter: the
// reader asked for without a dialog. Non-zero when a drawing was read.
using FoilOpenFunction = int32_t (*)(char* fileName, int32_t size, int32_t filter, int32_t withDialog,
                                     FoilDrawingView* drawing);
constexpr const char* kFoilOpenFunction = "DomalSimFoilOpen";

} // namespace domalsim
