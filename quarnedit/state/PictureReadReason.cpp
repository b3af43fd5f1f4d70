/*
 * Turns the fault of a failed picture read into a message from the string resources.
 */
#include "PictureReadReason.h"

#include "PictureFile.h"
#include "strings/ResStrings.h"

namespace {

constexpr uint32_t kPictureTooLarge = 893;
constexpr uint32_t kPictureFormatUnknown = 894;
constexpr uint32_t kPictureDamaged = 895;
constexpr uint32_t kPictureUnreadable = 896;
constexpr uint32_t kPictureNotAFile = 888;

} // namespace

QString PictureReadReason(const PictureFileRead& read)
{
    switch (read.fault) {
    case PictureReadFault::TooLarge:
        // Only this text takes figures, in the order width, height, limit; a translated text must
        // keep its place markers in that order.
        return platform::LoadStr(kPictureTooLarge)
            .arg(QString::number(read.size.width()), QString::number(read.size.height()), QString::number(read.limitMb));
    case PictureReadFault::UnknownFormat: return platform::LoadStr(kPictureFormatUnknown);
    case PictureReadFault::Damaged: return platform::LoadStr(kPictureDamaged);
    case PictureReadFault::NotAFile: return platform::LoadStr(kPictureNotAFile);
    // A fault without a case of its own still gets a text, the general one.
    default: return platform::LoadStr(kPictureUnreadable);
    }
}
