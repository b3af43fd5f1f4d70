/*
 * Stores the pattern list as ids, names and the active position, and reads it back.
 * ReadPatternListXml replaces the list's content and settles the ids once all entries are in;
 * ReadPatternNamesXml collects just the names, under the same cap, and touches no list.
 */
#include "projectfile/PatternListXml.h"

#include "projectfile/ProjectXmlText.h"

#include "pattern/CPattern.h"

using platform::XmlElement;

namespace {

const QString kPatternList = QStringLiteral("PatternList");
const QString kPattern = QStringLiteral("Pattern");
const QString kActiveIndex = QStringLiteral("activePatternIndex");
const QString kId = QStringLiteral("id");
const QString kName = QStringLiteral("name");

// Ids 1 to 31: a file with more patterns was not written by the program.
constexpr int32_t kMostPatterns = CPatternList::kIdCapacity - 1;

} // namespace

void WritePatternListXml(XmlElement& root, const CPatternList& patterns)
{
    XmlElement list = root.appendChild(kPatternList);
    projectfile::SetIntAttribute(list, kActiveIndex, patterns.IndexOf(patterns.Active()));
    for (int32_t i = 0; i < patterns.GetCount(); ++i) {
        const CPattern* pattern = patterns.GetAt(i);
        XmlElement element = list.appendChild(kPattern);
        projectfile::SetIntAttribute(element, kId, pattern->id);
        element.setAttribute(kName, pattern->name);
    }
}

PatternIdMap ReadPatternListXml(const XmlElement& root, CPatternList& patterns)
{
    // Emptied before the lookup, so a root without `PatternList` leaves an empty list and gives an
    // empty map.
    patterns.RemoveAll();
    const XmlElement list = projectfile::FirstDescendant(root, kPatternList);
    if (list.isNull())
        return {};
    const int32_t activeIndex = projectfile::IntAttribute(list, kActiveIndex);
    int32_t i = 0;
    // The active pattern is found by position, not by id: an index of 2 marks the third `Pattern`,
    // whatever its id.
    for (XmlElement element = list.firstChild(kPattern); !element.isNull() && i < kMostPatterns;
         element = element.nextSibling(kPattern), ++i)
        patterns.Add(projectfile::IntAttribute(element, kId), element.attribute(kName), i == activeIndex);
    // Ids go in as stored, duplicates included, and are renumbered together at the end.
    return patterns.RenumberIds();
}

QStringList ReadPatternNamesXml(const XmlElement& root)
{
    QStringList names;
    const XmlElement list = projectfile::FirstDescendant(root, kPatternList);
    // A missing list starts the loop with a null element, so the result is empty.
    for (XmlElement element = list.isNull() ? XmlElement() : list.firstChild(kPattern);
         !element.isNull() && names.size() < kMostPatterns; element = element.nextSibling(kPattern))
        names << element.attribute(kName);
    return names;
}
