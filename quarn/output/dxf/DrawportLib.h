#pragma once

#include "DrawportRecords.h"

#include <QByteArray>
#include <QHash>
#include <QLibrary>
#include <QString>

#include <cstdint>
#include <optional>

// The program's binding of the DXF writer library (libDrawport.so): loads
// it by its absolute path, binds its 29 functions by name, holds the one
// file being written and converts texts into the library's CP1250. Made for
// one export and released at its end; the library stays mapped after
// that, and the next export of the process takes the functions bound then
// without loading the library again. The export calls most functions
// through Table(); the three wrappers below serve the calls that need a
// conversion or fixed arguments.
// The first character of the text (a whole one, a surrogate pair
// included) that the library's code page, CP1250, cannot spell exactly;
// none when it spells the whole text. A NUL, which ends the library's C
// string, is such a letter too. A file name with such a letter would lead
// the library to another file.
std::optional<QString> LetterOutsideCodePage(const QString& text);

class DrawportLib {
public:
    // Every function but dxfCreateFile takes the file handle first and
    // answers non-zero on success, 0 on failure.
    struct Functions {
        int32_t (*writeParamString)(int32_t file, int32_t groupCode, const char* value) = nullptr;
        int32_t (*writeParamInteger)(int32_t file, int32_t groupCode, int32_t value) = nullptr;
        int32_t (*writeParamDouble)(int32_t file, int32_t groupCode, double value) = nullptr;
        int32_t (*createFile)(const char* path) = nullptr;
        int32_t (*closeFile)(int32_t file) = nullptr;
        void* setCurrentColor = nullptr;
        int32_t (*sectionBegin)(int32_t file, int32_t section) = nullptr;
        int32_t (*sectionEnd)(int32_t file) = nullptr;
        int32_t (*tableTypeBegin)(int32_t file, int32_t table) = nullptr;
        int32_t (*tableTypeEnd)(int32_t file) = nullptr;
        int32_t (*addLayer)(int32_t file, const char* name, int32_t color, const char* linetype) = nullptr;
        int32_t (*setCurrentLayer)(int32_t file, const char* name, const char* unused) = nullptr;
        int32_t (*addLinetype)(int32_t file, const drawport::LinetypeRecord* record) = nullptr;
        void* setCurrentLinetype = nullptr;
        int32_t (*addTextStyle)(int32_t file, const drawport::TextStyleRecord* record) = nullptr;
        int32_t (*setCurrentTextStyle)(int32_t file, const char* name) = nullptr;
        int32_t (*line)(int32_t file, double x1, double y1, double x2, double y2) = nullptr;
        int32_t (*polyLine)(int32_t file, const drawport::VertexRecord* vertices, int32_t count,
                            int32_t closed) = nullptr;
        void* circle = nullptr;
        void* solid = nullptr;
        int32_t (*text)(int32_t file, const char* text, double x1, double y1, double x2, double y2, double height,
                        double rotation, int32_t justification, double oblique, const char* style) = nullptr;
        void* dimLinear = nullptr;
        void* addDimStyle = nullptr;
        void* setCurrentDimStyle = nullptr;
        int32_t (*arc)(int32_t file, double cx, double cy, double radius, double startAngle, double endAngle,
                       double unused) = nullptr;
        void* ellipse = nullptr;
        void* insertBlock = nullptr;
        void* blockBegin = nullptr;
        void* blockEnd = nullptr;
    };

    DrawportLib() = default;
    // Releases what is still held.
    ~DrawportLib();
    DrawportLib(const DrawportLib&) = delete;
    DrawportLib& operator=(const DrawportLib&) = delete;

    // Loads the library and binds every function; false (and nothing bound)
    // when the file cannot be loaded or a function is missing. The object is
    // usable either way: without the library every call below fails.
    bool Load(const QString& libraryPath);
    bool IsLoaded() const { return m_loaded; }

    // Creates the DXF file; false without the library, for a path that CP1250
    // cannot spell exactly (LetterOutsideCodePage), or when the library refuses.
    bool CreateDxfFile(const QString& path);
    bool IsFileOpen() const { return m_fileOpen; }
    int32_t File() const { return m_file; }

    // dxfSetCurrentLayer(file, name, null); 0 without the library or when the
    // name cannot be converted. The layer set last for the open file is not
    // set again: tiles set theirs one by one, mostly the same.
    int32_t SetCurrentLayer(const QString& name);
    // The same with a name converted before (Ansi); 0 for none.
    int32_t SetCurrentLayer(const std::optional<QByteArray>& ansiName);
    // dxfText with both alignment points at (x, y), no rotation, no
    // justification, no slant.
    int32_t Text(const QString& text, double x, double y, double height, const QString& style);
    // The same with texts converted before (Ansi); 0 when one is missing.
    int32_t Text(const std::optional<QByteArray>& ansiText, double x, double y, double height,
                 const std::optional<QByteArray>& ansiStyle);

    // The text in CP1250: characters the code page lacks become "?". Nothing
    // for a text that cannot be converted at all (a lone surrogate), which
    // is remembered in TextFailed.
    std::optional<QByteArray> Ansi(const QString& text);
    bool TextFailed() const { return m_textFailed; }

    // The bound functions; tests replace entries.
    Functions& Table() { return m_functions; }

    // dxfCloseFile; 0 without an open file.
    int32_t CloseFile();
    // Closes the file when it is still open (true when that succeeded or
    // none was open) and unloads the library.
    bool Release();

private:
    // Layer names, numbers and style names repeat for every tile.
    QHash<QString, QByteArray> m_converted;
    QLibrary m_library;
    int32_t m_file = 0;
    bool m_loaded = false;
    bool m_fileOpen = false;
    bool m_textFailed = false;
    // The layer the open file writes on, once set through SetCurrentLayer.
    std::optional<QByteArray> m_currentLayer;
    Functions m_functions;
};
