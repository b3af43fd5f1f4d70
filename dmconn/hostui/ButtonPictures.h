#pragma once
// The pictures of macro buttons and how tools. A client hands a picture as a
// byte array: a 32-bit header length, the bitmap header with its colour
// table, then the bits. An in-process caller hands a HostBitmap. A resource
// picture is "bitmaps/<id>.png" of a resource bundle in the host's program
// folder, read as data; when there is none the library's own picture stands
// in. The library keeps its own copy of every picture it hands to the host.
#include "MacroButtonRecords.h"

#include <QImage>
#include <QString>

#include <memory>
#include <optional>

namespace platform {
class Variant;
}

namespace dmconn {

// A picture the library owns, with the record the host reads.
class ButtonBitmap {
public:
    explicit ButtonBitmap(const QImage& image);
    ButtonBitmap(const ButtonBitmap&) = delete;
    ButtonBitmap& operator=(const ButtonBitmap&) = delete;

    const HostBitmap* Host() const { return &m_host; }
    const QImage& Image() const { return m_image; }

private:
    QImage m_image;
    HostBitmap m_host;
};

using OwnedBitmap = std::unique_ptr<ButtonBitmap>;

// The picture of a client's argument (also behind a by-reference variant).
// None unless it is a one-dimensional byte array whose header length is at
// least 40 and inside the array, whose width and height are 1 to 4096 and
// whose bits lie inside the array.
std::optional<QImage> PictureFromBytes(const platform::Variant& picture);

// A copy of an in-process caller's picture; none for a null or malformed one.
std::optional<QImage> PictureFromHostBitmap(const HostBitmap* bitmap);

// Picture id of the bundle moduleFileName (a file of the program folder),
// else the library's own picture.
QImage ResourcePicture(const QString& moduleFileName, int32_t id);

// The library's own 20 x 20 button picture.
QImage LibraryButtonPicture();

} // namespace dmconn
