/*
 * Small helpers that the sections of the project file use to find elements and to turn numbers and
 * flags into attribute text and back. The number writers first ask the element whether it keeps
 * values, so that no text is formatted for a save that only counts elements.
 */
#include "projectfile/ProjectXmlText.h"

#include "numbers/NumberText.h"

#include <algorithm>
#include <limits>

namespace projectfile {

platform::XmlElement FirstDescendant(const platform::XmlElement& element, const QString& name)
{
    return element.firstDescendant(name);
}

bool HoldsProject(const platform::XmlDocument& document)
{
    const platform::XmlElement root = document.root();
    const QString project = QStringLiteral("QuarnDoc");
    const platform::XmlElement doc = root.name() == project ? root : FirstDescendant(root, project);
    return !doc.isNull() && !FirstDescendant(doc, QStringLiteral("WallList")).isNull();
}

void SetIntAttribute(platform::XmlElement& element, const QString& name, int32_t value)
{
    if (element.keepsValues())
        element.setAttribute(name, platform::FormatInt(value));
}

int32_t IntAttribute(const platform::XmlElement& element, const QString& name)
{
    QByteArray storage;
    // The returned view may point into `storage`, so the buffer has to live until the number has
    // been parsed.
    return platform::LeadingInt(element.attributeUtf8(name, storage));
}

int32_t AddToIntAttribute(platform::XmlElement& element, const QString& name, int32_t amount)
{
    // Added in 64 bits, where two 32-bit values cannot overflow, and clamped before narrowing:
    // 2147483647 plus 1 is stored as 2147483647.
    const int64_t sum = int64_t{IntAttribute(element, name)} + amount;
    SetIntAttribute(element, name,
                    static_cast<int32_t>(std::clamp<int64_t>(sum, std::numeric_limits<int32_t>::min(),
                                                             std::numeric_limits<int32_t>::max())));
    return 0;
}

void SetFloatAttribute(platform::XmlElement& element, const QString& name, double value)
{
    if (element.keepsValues())
        element.setAttribute(name, platform::FormatFixed(value));
}

float FloatAttribute(const platform::XmlElement& element, const QString& name)
{
    QByteArray storage;
    return static_cast<float>(platform::LeadingDouble(element.attributeUtf8(name, storage)));
}

void SetFlagAttribute(platform::XmlElement& element, const QString& name, bool on)
{
    element.setAttribute(name, on ? QStringLiteral("1") : QStringLiteral("0"));
}

bool FlagAttribute(const platform::XmlElement& element, const QString& name)
{
    QByteArray storage;
    // An exact comparison without trimming, so "1" with a blank beside it is off too.
    return element.attributeUtf8(name, storage) == QByteArrayView("1");
}

} // namespace projectfile
