// Fuzzes the pattern file's reader: any bytes that parse as XML are read
// into a fresh pattern, which is then drawn as a thumbnail and written back,
// as the program does with every pattern it loads and saves.

#include "projectfile/PatternFileXml.h"
#include "projectfile/ProjectFileLimits.h"
#include "projectfile/tests/NoDatabaseLookup.h"

#include "host/tests/FakeEngineRoles.h"
#include "pattern/CPattern.h"

#include "xml/XmlDocument.h"

#include <QByteArray>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    platform::XmlDocument document;
    document.setElementLimit(projectfile::kElementLimit);
    if (!document.loadFromBytes(QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size))))
        return 0;
    FakeEngineRoles host;
    NoDatabaseLookup lookup;
    CPattern pattern(host);
    bool tilesMissing = false;
    if (ReadPatternFileXml(document.root(), pattern, lookup, tilesMissing)) {
        pattern.UpdateThumbnail(0, true);
        WritePatternFileXml(pattern, QStringLiteral("QUARN 3.1"), NoOpenDatabase).toBytes();
    }
    return 0;
}
