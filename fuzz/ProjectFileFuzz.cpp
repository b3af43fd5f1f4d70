// Fuzzes the readers of the project file's sections: any bytes that parse as
// XML go through every section reader, on objects made for the one input.

#include "projectfile/EnvironmentXml.h"
#include "projectfile/OutlineListXml.h"
#include "projectfile/ProjectHeaderXml.h"

#include "order/COrderInfo.h"

#include "contour/CAreaContour.h"
#include "environment/CPatternEnvironment.h"
#include "environment/CPaveEnvironment.h"
#include "host/tests/FakeEngineHost.h"
#include "records/CCoords.h"

#include "numbers/NumberText.h"
#include "xml/XmlDocument.h"
#include "xml/XmlElement.h"

#include <QByteArray>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <list>

namespace {

// Model units either side of the origin that a fuzzed segment may reach.
// An outline's region comes from Qt's polygon scan conversion, whose time
// grows with the square of the outline's height (about 2 s for a curved edge
// 10,000 units tall, in a release build): larger outlines would make the
// fuzzer spend its time there and report slow inputs, not faults.
constexpr int64_t kFuzzExtent = 1000;

bool HasSmallOutlines(const platform::XmlDocument& document)
{
    for (const platform::XmlElement& segment : document.elements(QStringLiteral("Segment"))) {
        for (const auto& [name, value] : segment.attributes()) {
            if (std::abs(static_cast<int64_t>(platform::LeadingInt(value))) > kFuzzExtent)
                return false;
        }
    }
    return true;
}

void ReadSections(const platform::XmlElement& root)
{
    ReadRootAttributes(root);
    ProjectProperties properties;
    ReadPropertiesXml(root, properties);
    COrderInfo order;
    ReadOrderXml(root, order);

    FakeEngineHost host;
    CPaveEnvironment pave(host);
    CPatternEnvironment pattern(host);
    std::list<CCoords> paveStack;
    std::list<CCoords> patternStack;
    ReadPaveEnvironmentXml(root, pave, paveStack, false);
    ReadPatternEnvironmentXml(root, pattern, patternStack);

    OutlineList walls;
    OutlineList openings;
    ReadOutlineListsXml(root, walls, openings);
    // Host mode compares the stored outlines with the ones the host gave;
    // the ones just read stand in for them.
    CompareOutlineListsXml(root, walls, openings);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    platform::XmlDocument document;
    if (!document.loadFromBytes(QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size))))
        return 0;
    // -1 keeps the input out of the corpus.
    if (!HasSmallOutlines(document))
        return -1;
    ReadSections(document.root());
    return 0;
}
