// Fuzzes the readers of the project file's sections: any bytes that parse as
// XML go through every section reader, on objects made for the one input.

#include "SmallOutlines.h"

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
