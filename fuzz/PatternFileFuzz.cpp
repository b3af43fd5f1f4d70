// Fuzzes the pattern file's reader: any bytes that parse as XML are read
// into a fresh pattern, which is then drawn as a thumbnail and written back,
// as the program does with every pattern it loads and saves.

#include "projectfile/PatternFileXml.h"
#include "projectfile/ProjectFileLimits.h"
#include "projectfile/tests/NoDatabaseLookup.h"
#include "projectfile/tests/PatternFileRoles.h"

#include "pattern/CPattern.h"
#include "host/EngineRoles.h"
#include "host/tests/FakeViewPens.h"
#include "host/tests/FakeViewState.h"

#include "xml/XmlDocument.h"

#include <QByteArray>

#include <cstddef>
#include <cstdint>

namespace {

// What the reader asks, and the view and its pens that draw the thumbnail.
struct ThumbnailRoles : PatternFileRoles
{
    operator EngineRoles()
    {
        EngineRoles roles = PatternFileRoles::operator EngineRoles();
        roles.view = &view;
        roles.pens = &pens;
        return roles;
    }

    FakeViewState view;
    FakeViewPens pens;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    platform::XmlDocument document;
    document.setElementLimit(projectfile::kElementLimit);
    if (!document.loadFromBytes(QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size))))
        return 0;
    ThumbnailRoles host;
    NoDatabaseLookup lookup;
    CPattern pattern(host);
    bool tilesMissing = false;
    if (ReadPatternFileXml(document.root(), pattern, lookup, tilesMissing)) {
        pattern.UpdateThumbnail(0, true);
        WritePatternFileXml(pattern, QStringLiteral("QUARN 3.1"), NoOpenDatabase).toBytes();
    }
    return 0;
}
