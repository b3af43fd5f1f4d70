#include "projectfile/ProjectXmlText.h"

#include "numbers/NumberText.h"

namespace projectfile {

platform::XmlElement FirstDescendant(const platform::XmlElement& element, const QString& name)
{
    // Depth first in document order, stopping at the first match: a large
    // file is not walked to its end for a header element near its start.
    platform::XmlElement node = element.firstChild();
    while (!node.isNull()) {
        if (node.name() == name)
            return node;
        platform::XmlElement next = node.firstChild();
        while (next.isNull() && !(node == element)) {
            next = node.nextSibling();
            if (next.isNull())
                node = node.parent();
        }
        node = next;
    }
    return {};
}

void SetIntAttribute(platform::XmlElement& element, const QString& name, int32_t value)
{
    element.setAttribute(name, platform::FormatInt(value));
}

int32_t IntAttribute(const platform::XmlElement& element, const QString& name)
{
    return platform::LeadingInt(element.attribute(name));
}

void SetFlagAttribute(platform::XmlElement& element, const QString& name, bool on)
{
    element.setAttribute(name, on ? QStringLiteral("1") : QStringLiteral("0"));
}

bool FlagAttribute(const platform::XmlElement& element, const QString& name)
{
    return element.attribute(name) == QLatin1String("1");
}

} // namespace projectfile
