/*
 * Loads a DXF writing library at run time, binds its functions by name and wraps them for Qt
 * strings. Load comes first, then CreateDxfFile, the drawing calls and CloseFile; Release closes
 * what is still open and lets the functions go. Text passes through Ansi, which converts it to the
 * code page and remembers the result. The wrappers shown return 0 or false instead of calling the
 * library when it is not loaded or a text cannot be converted. Bound functions are shared between
 * objects through one table guarded by a mutex.
 */
#include "DrawportLib.h"

#include "files/CodePageText.h"

#include <algorithm>
#include <mutex>


namespace {

// The slot's type supplies the signature. resolve returns an untyped address, so nothing checks
// that the declaration in Functions matches the library.
template <typename Slot>
bool Bind(QLibrary& library, Slot& slot, const char* name)
{
    slot = reinterpret_cast<Slot>(library.resolve(name));
    return slot != nullptr;
}

// Every function, in binding order; false when one is missing.
bool BindAll(QLibrary& library, DrawportLib::Functions& f)
{
    // The chain stops at the first missing name and leaves the later slots unbound, so f must not
    // be used after false.
    return Bind(library, f.writeParamString, "dxfWriteParamString")
           && Bind(library, f.writeParamInteger, "dxfWriteParamInteger")
           && Bind(library, f.writeParamDouble, "dxfWriteParamDouble")
           && Bind(library, f.createFile, "dxfCreateFile") && Bind(library, f.closeFile, "dxfCloseFile")
           && Bind(library, f.setCurrentColor, "dxfSetCurrentColor")
           && Bind(library, f.sectionBegin, "dxfSectionBegin") && Bind(library, f.sectionEnd, "dxfSectionEnd")
           && Bind(library, f.tableTypeBegin, "dxfTableTypeBegin")
           && Bind(library, f.tableTypeEnd, "dxfTableTypeEnd") && Bind(library, f.addLayer, "dxfAddLayer")
           && Bind(library, f.setCurrentLayer, "dxfSetCurrentLayer")
           && Bind(library, f.addLinetype, "dxfAddLinetype")
           && Bind(library, f.setCurrentLinetype, "dxfSetCurrentLinetype")
           && Bind(library, f.addTextStyle, "dxfAddTextStyle")
           && Bind(library, f.setCurrentTextStyle, "dxfSetCurrentTextStyle") && Bind(library, f.line, "dxfLine")
           && Bind(library, f.polyLine, "dxfPolyLine") && Bind(library, f.circle, "dxfCircle")
           && Bind(library, f.solid, "dxfSolid") && Bind(library, f.text, "dxfText")
           && Bind(library, f.dimLinear, "dxfDimLinear") && Bind(library, f.addDimStyle, "dxfAddDimStyle")
           && Bind(library, f.setCurrentDimStyle, "dxfSetCurrentDimStyle") && Bind(library, f.arc, "dxfArc")
           && Bind(library, f.ellipse, "dxfEllipse") && Bind(library, f.insertBlock, "dxfInsertBlock")
           && Bind(library, f.blockBegin, "dxfBlockBegin") && Bind(library, f.blockEnd, "dxfBlockEnd");
}

// The functions of the libraries bound before, by path. A library loaded
// once stays mapped (PreventUnloadHint), so what was bound stays valid and a
// later export does not load and bind it again.
struct BoundLibraries {
    std::mutex lock;
    QHash<QString, DrawportLib::Functions> functions;
};

// Created on first use, which C++ makes safe between threads, and shared by all DrawportLib
// objects.
BoundLibraries& Bound()
{
    static BoundLibraries bound;
    return bound;
}

bool IsAscii(const QString& text)
{
    return std::all_of(text.begin(), text.end(), [](QChar c) { return c.unicode() < 0x80; });
}

bool HasLoneSurrogate(const QString& text)
{
    // A high surrogate followed by a low one is skipped as a pair. One at the end of the text, or
    // a low one without a high one before it, counts as lone.
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate())
            ++i;
        else if (c.isSurrogate())
            return true;
    }
    return false;
}

} // namespace

DrawportLib::~DrawportLib() { Release(); }

bool DrawportLib::Load(const QString& libraryPath)
{
    // Cleared first, so that each failing return below leaves the object unloaded, even if an
    // earlier Load had succeeded.
    m_loaded = false;
    m_fileOpen = false;
    if (libraryPath.isEmpty())
        return false;
    BoundLibraries& libraries = Bound();
    // Held through loading and binding, so two threads asking for the same path bind it once.
    const std::lock_guard guard(libraries.lock);
    // On this way m_library is not touched: the object works with the copied functions alone.
    if (const auto known = libraries.functions.constFind(libraryPath); known != libraries.functions.constEnd()) {
        m_functions = *known;
        m_loaded = true;
        return true;
    }
    m_library.setFileName(libraryPath);
    // Has to be set before load. Without it an unload could unmap the library while the shared
    // table still points into it.
    m_library.setLoadHints(QLibrary::PreventUnloadHint);
    if (!m_library.load())
        return false;
    // Bound into a local first, so that an incomplete set reaches neither the table nor this
    // object.
    Functions bound;
    if (!BindAll(m_library, bound)) {
        m_library.unload();
        return false;
    }
    libraries.functions.insert(libraryPath, bound);
    m_functions = bound;
    m_loaded = true;
    return true;
}

std::optional<QByteArray> DrawportLib::Ansi(const QString& text)
{
    // Only successes are remembered. A text that failed is tried again and sets m_textFailed
    // again.
    if (const auto known = m_converted.constFind(text); known != m_converted.constEnd())
        return *known;
    std::optional<QByteArray> bytes;
    if (IsAscii(text))
        bytes = text.toLatin1(); // the same bytes in CP1250, without a converter to open
    else if (!HasLoneSurrogate(text))
        bytes = platform::EncodeCodePage(text, platform::kAnsiCodePage, '?');
    if (!bytes) {
        m_textFailed = true;
        return bytes;
    }
    m_converted.insert(text, *bytes);
    return bytes;
}

namespace {

bool SpellsExactly(const QString& text)
{
    if (IsAscii(text))
        return true;
    if (HasLoneSurrogate(text))
        return false;
    const std::optional<QByteArray> bytes = platform::EncodeCodePage(text, platform::kAnsiCodePage, '?');
    // The round trip finds replaced letters: one that was turned into '?' comes back as '?' and no
    // longer equals the text.
    return bytes && platform::DecodeCodePage(*bytes, platform::kAnsiCodePage) == text;
}

} // namespace

std::optional<QString> LetterOutsideCodePage(const QString& text)
{
    // The library takes the name as a C string: a NUL would end it early and
    // lead it to another file.
    if (const qsizetype nul = text.indexOf(QChar(0)); nul >= 0)
        return text.mid(nul, 1);
    // The NUL had to be looked for before this, since it lies below 0x80 and would pass here as
    // ASCII.
    if (SpellsExactly(text))
        return std::nullopt;
    for (qsizetype at = 0; at < text.size();) {
        // A letter beyond U+FFFF takes two units. Taken one by one, each half would be a lone
        // surrogate, and half a letter would be reported.
        const qsizetype length = text.at(at).isHighSurrogate() && at + 1 < text.size() ? 2 : 1;
        const QString letter = text.mid(at, length);
        if (!SpellsExactly(letter))
            return letter;
        at += length;
    }
    // Each letter alone is spelled, yet not all together (letters the code
    // page composes into one): the whole name is what cannot be spelled.
    return text;
}

// A path the code page cannot spell exactly would lead the library to
// another file: it is refused.
bool DrawportLib::CreateDxfFile(const QString& path)
{
    const std::optional<QByteArray> ansiPath = Ansi(path);
    // A successful conversion is not enough for a path, because Ansi accepts '?' in place of a
    // letter, which only drawn text can bear.
    if (!m_loaded || !ansiPath || LetterOutsideCodePage(path))
        return false;
    const int32_t file = m_functions.createFile(ansiPath->constData());
    if (file == 0)
        return false;
    m_file = file;
    m_fileOpen = true;
    // The layer remembered from the previous file says nothing about the new one. If it were kept,
    // SetCurrentLayer could skip a call that the new file needs.
    m_currentLayer.reset();
    return true;
}

int32_t DrawportLib::SetCurrentLayer(const QString& name) { return SetCurrentLayer(Ansi(name)); }

int32_t DrawportLib::SetCurrentLayer(const std::optional<QByteArray>& ansiName)
{
    if (!m_loaded || !ansiName)
        return 0;
    // Repeating the current layer costs no library call and reports success.
    if (m_fileOpen && m_currentLayer == ansiName)
        return 1;
    const int32_t result = m_functions.setCurrentLayer(m_file, ansiName->constData(), nullptr);
    // After a failure the older name stays remembered, so asking for the new layer again reaches
    // the library again.
    if (result != 0 && m_fileOpen)
        m_currentLayer = ansiName;
    return result;
}

int32_t DrawportLib::Text(const QString& text, double x, double y, double height, const QString& style)
{
    return Text(Ansi(text), x, y, height, Ansi(style));
}

int32_t DrawportLib::Text(const std::optional<QByteArray>& ansiText, double x, double y, double height,
                          const std::optional<QByteArray>& ansiStyle)
{
    if (!m_loaded || !ansiText || !ansiStyle)
        return 0;
    return m_functions.text(m_file, ansiText->constData(), x, y, x, y, height, 0.0, 0, 0.0, ansiStyle->constData());
}

int32_t DrawportLib::CloseFile()
{
    if (!m_fileOpen || !m_loaded)
        return 0;
    const int32_t result = m_functions.closeFile(m_file);
    // A file that failed to close stays marked open, so closing can be tried again.
    if (result != 0)
        m_fileOpen = false;
    return result;
}

bool DrawportLib::Release()
{
    // Closing must come before the lines below, as CloseFile needs both m_loaded and the bound
    // function. After a failed close a second Release returns false again, because the file still
    // counts as open.
    const bool closed = !m_fileOpen || CloseFile() != 0;
    if (m_loaded)
        m_library.unload();
    m_loaded = false;
    m_functions = Functions();
    return closed;
}
