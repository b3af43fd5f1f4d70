/*
 * Counts elements by following child, sibling and parent links, so text, comments and other nodes
 * are passed over.
 */
#include "xml/XmlElementCount.h"

namespace platform {

qsizetype ElementsOfTree(xmlNode* top)
{
    qsizetype count = 0;
    for (xmlNode* node = top; node;) {
        ++count;
        if (xmlNode* child = xmlFirstElementChild(node)) {
            node = child;
            continue;
        }
        // Climbing stops at top, so top's own siblings are never counted.
        while (node != top && !xmlNextElementSibling(node))
            node = node->parent;
        node = node == top ? nullptr : xmlNextElementSibling(node);
    }
    return count;
}

} // namespace platform
