/*
 * Supplies the host tests with two JSON scenes, two pictures built byte by byte and a way to start
 * the host process. Records in the scenes refer to one another by handle, so a handle must be
 * changed everywhere it occurs: roof face 1170 names roof 1160 and room 500, and class 5000 lists
 * object 6000, which names 5000 in turn. The picture builders start from zeroed bytes and write
 * only the header fields that differ from zero, so their pixels are black. The start function
 * returns once the process has written its first line or has ended, and leaves the process to the
 * caller.
 */
#pragma once
// The building and the 3D world that the host tests have domalsim serve.
#include <QByteArray>
#include <QProcess>
#include <QStringList>

#include <cstdint>

// A house: one building of two stories with walls, openings, rooms, roofs and
// the other elements, a terrain, catalogues and hatches.
inline constexpr char kHouseFixture[] = R"({
  "environment": {"programName": "Domal 9.1", "paths": {"textures": "/srv/domal/Textures", "help": "/srv/domal/domal.hlp"}},
  "project": {"name": "Rodinny dum", "mode": 2, "state": 3, "currentStory": 200,
              "terrains": [{"handle": 600, "type": 1, "name": "Pozemek", "terrains": [601], "buildings": [100],
                            "itemText": "Zahrada"},
                           {"handle": 601, "type": 2, "owner": 600}]},
  "hatches": [{"id": "00112233445566778899aabbccddeeff", "text": "{Omitka-hatch}"}],
  "roofFaces": [{"handle": 1170, "roof": 1160, "room": 500, "area": 31.25, "remark": "2,5*12,5",
                 "record": "0000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000100000000"}],
  "banisterCatalog": [{"origin": 7, "name": "Nerez 42"}],
  "catalog": {"windows": ["Okno 1", "Okno 2"], "constructedWindows": 1, "doors": ["Dvere 1", "Dvere 2"],
              "geodeticPoints": [[0, 0, 1.5], [2, 1, 3.25]]},
  "terrainDefaults": [{"type": 1, "hedge": {"fileName": "Thuja.obj", "distance": 0.8}}],
  "buildings": [{"handle": 100, "name": "Dum", "stories": [{
    "handle": 200, "name": "Prizemi", "type": 3, "level": 0.0, "height": 2.6,
    "walls": [{"handle": 300, "id": 3300, "type": 0, "start": [0, 0], "end": [500, 0], "thickness": 30, "height": 260,
               "sides": [{"handle": 301, "bottom": 0, "top": 260, "texture": "0100"},
                         {"handle": 302, "bottom": 0, "top": 250, "outside": true}],
               "openings": [{"handle": 400, "kind": "door", "position": 100, "width": 90, "height": 200,
                             "parapet": 2, "left": [[55, 0], [145, 0], [145, 200], [55, 200]],
                             "right": [[145, 30], [55, 30]], "depths": [30, 28]},
                            {"handle": 410, "kind": "window", "position": 300, "width": 120, "height": 140,
                             "parapet": 90, "key": 5, "textures": [3], "construction": {"Breite": 1.2},
                             "left": [[240, 90], [360, 90], [360, 230], [240, 230]], "depths": [30, 30]},
                            {"handle": 420, "kind": "hole", "position": 450, "width": 40, "height": 60, "sides": [302],
                             "right": [[430, 20], [470, 20], [470, 80]], "depths": [0, 12]}],
               "layers": [{"name": "Omitka", "thickness": 1.5, "hatch": "00112233445566778899aabbccddeeff",
                           "supporting": false, "polygons": [[[0, 0], [500, 0], [500, 1.5], [0, 1.5]],
                                                             [[0, 1.5], [250, 1.5], [500, 1.5], [500, 30], [0, 30]]]},
                          {"name": "Cihla", "thickness": 28.5, "supporting": true}]},
              {"handle": 310, "type": 1, "start": [500, 0], "end": [500, 400], "thickness": 24,
               "sides": [{"handle": 311, "top": 255}]}],
    "rooms": [{"handle": 500, "name": "Obyvak", "outline": [[0, 0], [500, 0], [500, 400], [0, 400]],
               "scene": [[[0, 0, 0], [500, 0, 0]], [[0, 0, 260]]]}],
    "outlines": [{"handle": 900, "room": 500, "sides": [301, 311]}, {"handle": 901, "room": 500, "inner": true}],
    "virtualWalls": [{"handle": 1100, "wall": 310, "start": [500, 0], "end": [500, 400]}],
    "chimneys": [{"handle": 1140, "room": 500}],
    "stairs": [{"handle": 1150, "stair": 5, "figures": [425, 100, 20, 260, 28, 18.5, 450, 440, 90, 95]},
               {"handle": 1151, "figures": [310]}],
    "roofs": [{"handle": 1160, "outline": [[0, 0], [500, 0], [500, 400], [0, 400]], "area": 62.5, "construction": 7,
               "timber": [{"type": 1, "number": 14, "width": 0.08, "height": 0.16, "length": 5.2, "name": "Krokev"},
                          {"type": 8, "number": 2, "width": 0.14, "height": 0.14, "length": 12.5, "name": "Pozednice"},
                          {"type": 11, "number": 7, "width": 0.06, "height": 0.18, "length": 6.3, "name": "Kleština"}]}],
    "balconies": [{"handle": 1050}],
    "banisters": [{"handle": 1060, "origin": 7, "polyline": [[1, 1, 0], [4, 5, 0], [4, 5, 2]]}],
    "supports": [{"handle": 1110, "record": "0000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000abababababababababababababababababababababababababababab0000f0420000a042", "remark": "sloup"}],
    "ceilings": [{"handle": 1120, "outline": [[0, 0], [500, 0], [500, 400]], "area": 10}],
    "ceilingOpenings": [{"handle": 1121, "ceiling": 1120, "outline": [[1, 1], [2, 1], [2, 2]]}],
    "beams": [{"handle": 1130, "record": "0000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000c843000000000000c8430000a041000000000000a041"}]},
    {"handle": 201, "name": "Patro", "type": 4, "level": 290.0, "height": 250.0, "remark": "podkrovi",
     "objects": [1000, 1001]}]}]
})";

// The host's 3D world: one texture with a picture of 128 x 64 pixels and a
// palette of 16 colours, a class and one object placed of it.
inline constexpr char kWorldFixture[] = R"({
  "textures": [{"id": 3, "name": "Dlazba.jpg", "picture": "dlazba.bmp", "metres": [4, 0.5], "palette": 16}],
  "constructors": [{"handle": 5000, "name": "Stul", "materials": 1, "instances": [6000]}],
  "worldObjects": [{"handle": 6000, "constructor": 5000, "name": "Stul"}]
})";

// An uncompressed 24-bit picture file of the size.
inline QByteArray BitmapFile(int32_t width, int32_t height)
{
    // Rows of a bitmap are padded to a multiple of four bytes: a width of 3 needs 9 bytes and
    // takes 12, while a width of 128 needs 384 and takes just that.
    const int32_t rowBytes = (width * 3 + 3) / 4 * 4;
    const int32_t imageBytes = rowBytes * height;
    // 54 is the 14-byte file header plus the 40-byte info header. For 128 x 64 pixels the image
    // takes 384 * 64 = 24576 bytes and the file 24630. The compression field stays 0, which means
    // uncompressed.
    QByteArray file(54 + imageBytes, '\0');
    // Writes the low byte first, as the format wants, whatever the byte order of the machine. The
    // caller gives the width of the field: the value 24 in two bytes becomes 24, 0.
    const auto put = [&file](int offset, int32_t value, int bytes) {
        for (int i = 0; i < bytes; ++i)
            file[offset + i] = char((value >> (8 * i)) & 0xff);
    };
    // The two letters by which a reader recognises a bitmap file.
    file[0] = 'B';
    file[1] = 'M';
    put(2, 54 + imageBytes, 4);
    // Where the pixels begin: right after both headers, as 24-bit pictures need no palette.
    put(10, 54, 4);
    // The info header starts here with its own length, and the offsets below count from the start
    // of the file.
    put(14, 40, 4);
    put(18, width, 4);
    // A positive height means that the rows are stored from the bottom up.
    put(22, height, 4);
    // Planes and bits per pixel are two-byte fields side by side; writing four bytes for the
    // planes would run into the bit count.
    put(26, 1, 2);
    put(28, 24, 2);
    put(34, imageBytes, 4);
    return file;
}

// A packed picture of 2 x 2 pixels of 24 bits: the length of its header,
// the header, the bits (a button's picture, a project's preview).
inline QByteArray PackedPicture()
{
    // A row of two pixels needs 6 bytes and is padded to 8, so the whole is 4 + 40 + 16 = 60
    // bytes. There is no file header as in a bitmap file.
    QByteArray bytes(4 + 40 + 2 * 8, '\0');
    const auto put = [&bytes](int offset, int32_t value, int count) {
        for (int i = 0; i < count; ++i)
            bytes[offset + i] = char((value >> (8 * i)) & 0xff);
    };
    // The length placed in front for the reader; the next 40 is the header's own size field.
    // Because of these four bytes, each header field lies 4 further than in the bare header: the
    // width at 8 instead of 4.
    put(0, 40, 4);
    put(4, 40, 4);
    put(8, 2, 4);
    put(12, 2, 4);
    // One plane, then 24 bits per pixel. The image size field stays 0, which the format allows for
    // uncompressed pictures.
    put(16, 1, 2);
    put(18, 24, 2);
    return bytes;
}

// Starts the stand-in host and waits for the line it writes once it serves
// the fixture; false when it does not start or ends before that.
inline bool StartHostUntilReady(QProcess& host, const QString& program, const QStringList& arguments)
{
    host.start(program, arguments);
    if (!host.waitForStarted())
        return false;
    // A read may bring only part of a line, so the loop goes on until a whole line is there or the
    // process has ended. The wait has no time limit, and it works without a running event loop.
    while (!host.canReadLine() && host.state() == QProcess::Running)
        host.waitForReadyRead(-1);
    // Only the first line counts, so a host that prints something else before it gives false.
    // Trimming removes the line end. If the process ended without output, the line is empty and
    // the answer is false as well. A false answer does not stop a process that still runs.
    return host.readLine().trimmed() == QByteArray("ready");
}
