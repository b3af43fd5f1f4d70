#pragma once

#include "projectfile/LoadRefusal.h"

#include <QString>

#include <cstdint>

class COrderInfo;

namespace platform {
class XmlDocument;
class XmlElement;
}

// The project file's root element.
inline const QString kProjectRootName = QStringLiteral("QuarnDoc");

// The first QuarnDoc element of the document, the root itself included.
platform::XmlElement ProjectRoot(const platform::XmlDocument& document);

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
    // attribute gives 0. A size below 0 or beyond projectfile::kWorkspaceLimit
    // refuses the file.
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
LoadRefusal ReadRootAttributes(const platform::XmlElement& root, ProjectRootAttributes& attributes);

// `Order` with its `Customer` and `Info`, appended to the root.
void WriteOrderXml(platform::XmlElement& root, const COrderInfo& order);
// Only what the file carries changes the order: without an `Order` element
// nothing does; an absent or empty attribute keeps its member, and so does a
// VAT rate outside 0 to 100 per cent; the information lines are replaced
// only when `Info` holds a `Line`.
void ReadOrderXml(const platform::XmlElement& root, COrderInfo& order);

// `Properties`, appended to the root.
void WritePropertiesXml(platform::XmlElement& root, const ProjectProperties& properties);
// False (nothing changed) without a `Properties` element. An attribute that
// is absent or empty keeps the current value. Each value then keeps to the
// range of its setting, or takes the default: snap threshold, stack size,
// thickness and gap 1 to projectfile::kCoordinateLimit (else 5, 10, 5, 5),
// snap type 0 to 2 (else 0), snap target 1 to 3 (else 3); a margin below 20
// gives 20 and one beyond the coordinate limit too.
bool ReadPropertiesXml(const platform::XmlElement& root, ProjectProperties& properties);
