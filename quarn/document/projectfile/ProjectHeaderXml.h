#pragma once

#include <QString>

#include <cstdint>

class COrderInfo;

namespace platform {
class XmlElement;
}

// The header of a project file: the root's attributes, the order with its
// customer and information block, and the project's properties. The
// document moves the values to and from its settings and its view.

// What the root element `QuarnDoc` carries.
struct ProjectRootAttributes
{
    // The file was written in host-macro mode: its product text names the
    // host ("Domal", letter case as written).
    bool isDomalProject = false;
    // Laying workspace, model units, margins included; a missing or empty
    // attribute gives 0.
    int32_t workspaceWidth = 0;
    int32_t workspaceHeight = 0;
};

// The project's properties: snapping, the coordinate-stack limit, the laying
// look and the design view's work-area margins.
struct ProjectProperties
{
    int32_t snapThreshold = 5;   // [Snap] Value
    int32_t snapType = 0;        // [Snap] Type: 0 screen pixels, 1 and 2 model units
    int32_t snapTarget = 3;      // [Snap] Target
    int32_t coordsStackSize = 10; // [Coords stack] Size
    int32_t paveThickness = 5;   // [Pave settings] Thickness
    int32_t gap = 5;             // [Pave settings] Gap
    uint32_t gapColor = 0x9B9B9B; // 0x00BBGGRR
    int32_t marginX = 20;        // the view's work-area margins, model units
    int32_t marginY = 20;

    bool operator==(const ProjectProperties&) const = default;
};

// `quarn`, `width`, `height`, in this order.
void WriteRootAttributes(platform::XmlElement& root, const QString& productText, int32_t workspaceWidth,
                         int32_t workspaceHeight);
ProjectRootAttributes ReadRootAttributes(const platform::XmlElement& root);

// `Order` with its `Customer` and `Info`, appended to the root.
void WriteOrderXml(platform::XmlElement& root, const COrderInfo& order);
// Only what the file carries changes the order: without an `Order` element
// nothing does; an absent or empty attribute keeps its member; the
// information lines are replaced only when `Info` holds a `Line`.
void ReadOrderXml(const platform::XmlElement& root, COrderInfo& order);

// `Properties`, appended to the root.
void WritePropertiesXml(platform::XmlElement& root, const ProjectProperties& properties);
// False (nothing changed) without a `Properties` element. An attribute that
// is absent or empty keeps the current value; a snap threshold or stack size
// of 0 or less gives the default (5, 10), a snap type outside 0 to 2 gives 0,
// and a margin below 20 gives 20.
bool ReadPropertiesXml(const platform::XmlElement& root, ProjectProperties& properties);
