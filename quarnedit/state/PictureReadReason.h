#pragma once

#include <QString>

struct PictureFileRead;

// Why a picture file that is there gave no picture, in the user's words,
// for the imports' logs.
QString PictureReadReason(const PictureFileRead& read);
