#pragma once

#include <QtGlobal>

#include <libxml/tree.h>

namespace platform {

// The elements of a libxml2 tree, its top included; 0 for none. Walks depth
// first without recursion, so a deep tree needs no deep stack.
qsizetype ElementsOfTree(xmlNode* top);

} // namespace platform
