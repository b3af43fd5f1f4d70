/*
 * Lists the current storey's elements as XML, one section per kind, with the numbered sides of
 * each element and their sizes. The four wall-like kinds run through one table and AddElement,
 * which rebuilds each element from the host and measures the outlines of its sides; rooms come
 * last through AddRoom, which reads a floor record directly. One flag carries the state of the
 * walk through all sections: after the first failure no further element is read, but the remaining
 * sections are still created.
 */
#include "HostElementIdList.h"

#include "CDomalElementList.h"
#include "HostCollections.h"
#include "HostElementMembers.h"
#include "HostRooms.h"

#include "hostside/HostSideLimits.h"
#include "DomalDispids.h"
#include "xml/XmlDocument.h"
#include "xml/XmlElement.h"

#include <memory>

namespace dispid = dmconn::dispid;

namespace {

using platform::XmlElement;

// One section of the list: its XML name, the name of its items, and the construction type that
// selects the host members to read.
struct Section
{
    const char* name;
    const char* item;
    int32_t constructionType;
};

constexpr Section kSections[] = {
    {"Walls", "Wall", actWall},          {"Unterzugs", "Unterzug", actUnterzug},
    {"Supports", "Support", actSupport}, {"Chimneys", "Chimney", actChimney},
};

// Millimetres cut toward zero.
QString Millimetres(float metres) { return QString::number(int32_t(metres * 1000.0f)); }

// The index is the caller's one-based side number, or the cover's own index.
void AddSide(XmlElement& item, int32_t index, const CDomalSideRecord& record)
{
    XmlElement side = item.appendChild(QStringLiteral("Side"));
    side.setAttribute(QStringLiteral("index"), QString::number(index));
    // A side beyond the millimetre range is listed without its size.
    if (!DomalSideFits(record))
        return;
    // The size is the extent of the outline: minX 0.5 and maxX 3.0 give a length of 2500.
    side.setAttribute(QStringLiteral("length"), Millimetres(record.maxX - record.minX));
    side.setAttribute(QStringLiteral("height"), Millimetres(record.maxY - record.minY));
}

// One element with its sides; false when the host could not be read.
bool AddElement(XmlElement& section, const Section& kind, const HostObject& hostElement)
{
    // Read before the item is appended, so an element that cannot be read leaves no entry, while a
    // side failing further down leaves the item with the sides listed so far.
    const std::unique_ptr<CDomalElement> element = ReadHostElement(hostElement, kind.constructionType);
    if (!element)
        return false;
    XmlElement item = section.appendChild(QString::fromLatin1(kind.item));
    item.setAttribute(QStringLiteral("id"), QString::number(element->elementId));
    for (size_t k = 0; k < element->sides.size(); ++k) {
        const std::unique_ptr<CDomalSideRecord> record = element->sides[k]->BuildSideRecord(0);
        if (!record)
            return false;
        AddSide(item, int32_t(k + 1), *record);
    }
    // The cover and the first side are linked both ways before the cover builds its record, so
    // that the links are in place for it. When side 1 is no wall side the cast gives null and the
    // cover stays without a link.
    if (CDomalHorzSide* cover = element->horizontalSide.get()) {
        auto* first = dynamic_cast<CDomalWallSide*>(element->GetSide(1));
        cover->linkedSide = first;
        if (first)
            first->linkedCover = cover;
        const std::unique_ptr<CDomalSideRecord> record = cover->BuildSideRecord(0);
        if (!record)
            return false;
        AddSide(item, cover->GetSideIndex(), *record);
    }
    return true;
}

bool AddRoom(XmlElement& section, const HostObject& room)
{
    const std::optional<int32_t> id = room.Long(dispid::IRoom::id);
    if (!id)
        return false;
    XmlElement item = section.appendChild(QStringLiteral("Room"));
    item.setAttribute(QStringLiteral("id"), QString::number(*id));
    // A room is listed by its floor alone, as side 1.
    CDomalSideRecord floor(actFloor, *id, 1);
    // The item is already in the section, so a room that fails here stays listed with its id and
    // no side.
    if (!ReadRoom(room, floor, true))
        return false;
    AddSide(item, 1, floor);
    return true;
}

XmlElement AddSection(XmlElement& root, const char* name, int32_t constructionType)
{
    XmlElement section = root.appendChild(QString::fromLatin1(name));
    section.setAttribute(QStringLiteral("type"), QString::number(constructionType));
    return section;
}

} // namespace

bool BuildHostElementIdList(const HostObject& application, platform::XmlDocument& document, bool* complete)
{
    // Checked before the document is replaced, so the caller's document is untouched when this
    // answers false.
    const std::optional<HostObject> project = application.Object(dispid::IDomal::CurrentProject);
    if (!project || project->IsNull())
        return false;
    document = platform::XmlDocument::create(QStringLiteral("DomalProject"));
    XmlElement root = document.root();
    // An unreadable name becomes an empty one and does not count against completeness.
    root.setAttribute(QStringLiteral("name"), project->String(dispid::IProject::ShortName).value_or(QString()));
    const std::optional<HostObject> story = application.Object(dispid::IDomal::CurrentStory);
    // Without a current storey every section stays empty and complete becomes false, yet the list
    // still counts as built.
    bool walking = story && !story->IsNull();
    for (const Section& kind : kSections) {
        XmlElement section = AddSection(root, kind.name, kind.constructionType);
        // Not null here: each type in kSections has its own case in MembersOf, as has actFloor
        // below.
        const ElementMembers* members = MembersOf(kind.constructionType);
        // The flag is tested first because it also guards the dereference of story, which may hold
        // nothing.
        walking = walking && ForEachItemOf(*story, members->collection, members->items,
                                           [&](const HostObject& item) { return AddElement(section, kind, item); });
    }
    XmlElement rooms = AddSection(root, "Rooms", actFloor);
    const ElementMembers* roomMembers = MembersOf(actFloor);
    walking = walking && ForEachItemOf(*story, roomMembers->collection, roomMembers->items,
                                       [&](const HostObject& room) { return AddRoom(rooms, room); });
    if (complete)
        *complete = walking;
    return true;
}
