#include "projectfile/ProjectHeaderXml.h"

#include "order/COrderInfo.h"
#include "projectfile/ProjectXmlText.h"

#include "numbers/NumberText.h"
#include "xml/XmlElement.h"

#include <algorithm>

using platform::XmlElement;
using projectfile::FirstDescendant;
using projectfile::IntAttribute;
using projectfile::SetIntAttribute;

namespace {

constexpr int32_t kMinimumMargin = 20;

// Replaces the text when the attribute is there and not empty.
void TakeText(const XmlElement& element, const QString& name, QString& member)
{
    const QString text = element.attribute(name);
    if (!text.isEmpty())
        member = text;
}

// Replaces the number when the attribute is there and not empty.
template <class Number>
void TakeInt(const XmlElement& element, const QString& name, Number& member)
{
    const QString text = element.attribute(name);
    if (!text.isEmpty())
        member = static_cast<Number>(platform::LeadingInt(text));
}

void WriteCustomer(XmlElement& order, const COrderInfo& info)
{
    XmlElement customer = order.appendChild(QStringLiteral("Customer"));
    customer.setAttribute(QStringLiteral("name"), info.customerName);
    for (size_t i = 0; i < info.customerLines.size(); ++i)
        customer.setAttribute(QStringLiteral("info%1").arg(i + 1), info.customerLines[i]);
}

void WriteInformation(XmlElement& order, const COrderInfo& info)
{
    XmlElement block = order.appendChild(QStringLiteral("Info"));
    block.setAttribute(QStringLiteral("title"), info.informationTitle);
    for (const QString& line : info.informationLines)
        block.appendChild(QStringLiteral("Line")).setText(line);
}

void ReadCustomer(const XmlElement& order, COrderInfo& info)
{
    const XmlElement customer = FirstDescendant(order, QStringLiteral("Customer"));
    if (customer.isNull())
        return;
    TakeText(customer, QStringLiteral("name"), info.customerName);
    for (size_t i = 0; i < info.customerLines.size(); ++i)
        TakeText(customer, QStringLiteral("info%1").arg(i + 1), info.customerLines[i]);
}

void ReadInformation(const XmlElement& order, COrderInfo& info)
{
    const XmlElement block = FirstDescendant(order, QStringLiteral("Info"));
    if (block.isNull())
        return;
    TakeText(block, QStringLiteral("title"), info.informationTitle);
    const QList<XmlElement> lines = block.descendants(QStringLiteral("Line"));
    if (lines.isEmpty())
        return;
    info.informationLines.clear();
    for (const XmlElement& line : lines)
        info.informationLines.append(line.text());
}

} // namespace

void WriteRootAttributes(XmlElement& root, const QString& productText, int32_t workspaceWidth,
                         int32_t workspaceHeight)
{
    root.setAttribute(QStringLiteral("quarn"), productText);
    SetIntAttribute(root, QStringLiteral("width"), workspaceWidth);
    SetIntAttribute(root, QStringLiteral("height"), workspaceHeight);
}

ProjectRootAttributes ReadRootAttributes(const XmlElement& root)
{
    ProjectRootAttributes read;
    read.isDomalProject = root.attribute(QStringLiteral("quarn")).contains(QLatin1String("Domal"), Qt::CaseSensitive);
    read.workspaceWidth = IntAttribute(root, QStringLiteral("width"));
    read.workspaceHeight = IntAttribute(root, QStringLiteral("height"));
    return read;
}

void WriteOrderXml(XmlElement& root, const COrderInfo& info)
{
    XmlElement order = root.appendChild(QStringLiteral("Order"));
    order.setAttribute(QStringLiteral("number"), info.orderNumber);
    order.setAttribute(QStringLiteral("date"), info.date);
    order.setAttribute(QStringLiteral("seller"), info.seller);
    order.setAttribute(QStringLiteral("dph"), info.FormatVat());
    WriteCustomer(order, info);
    WriteInformation(order, info);
}

void ReadOrderXml(const XmlElement& root, COrderInfo& info)
{
    const XmlElement order = FirstDescendant(root, QStringLiteral("Order"));
    if (order.isNull())
        return;
    TakeText(order, QStringLiteral("number"), info.orderNumber);
    TakeText(order, QStringLiteral("date"), info.date);
    TakeText(order, QStringLiteral("seller"), info.seller);
    const QString vat = order.attribute(QStringLiteral("dph"));
    if (!vat.isEmpty())
        info.vatRate = static_cast<float>(platform::LeadingDouble(vat));
    ReadCustomer(order, info);
    ReadInformation(order, info);
}

void WritePropertiesXml(XmlElement& root, const ProjectProperties& properties)
{
    XmlElement element = root.appendChild(QStringLiteral("Properties"));
    // "Treshold" is the file's spelling.
    SetIntAttribute(element, QStringLiteral("snapTreshold"), properties.snapThreshold);
    SetIntAttribute(element, QStringLiteral("snapType"), properties.snapType);
    SetIntAttribute(element, QStringLiteral("snapTarget"), properties.snapTarget);
    SetIntAttribute(element, QStringLiteral("coordsStack"), properties.coordsStackSize);
    SetIntAttribute(element, QStringLiteral("paveThickness"), properties.paveThickness);
    SetIntAttribute(element, QStringLiteral("gap"), properties.gap);
    SetIntAttribute(element, QStringLiteral("gapColor"), static_cast<int32_t>(properties.gapColor));
    SetIntAttribute(element, QStringLiteral("wsX"), properties.marginX);
    SetIntAttribute(element, QStringLiteral("wsY"), properties.marginY);
}

bool ReadPropertiesXml(const XmlElement& root, ProjectProperties& properties)
{
    const XmlElement element = FirstDescendant(root, QStringLiteral("Properties"));
    if (element.isNull())
        return false;
    ProjectProperties read = properties;
    TakeInt(element, QStringLiteral("snapTreshold"), read.snapThreshold);
    TakeInt(element, QStringLiteral("snapType"), read.snapType);
    TakeInt(element, QStringLiteral("snapTarget"), read.snapTarget);
    TakeInt(element, QStringLiteral("coordsStack"), read.coordsStackSize);
    TakeInt(element, QStringLiteral("paveThickness"), read.paveThickness);
    TakeInt(element, QStringLiteral("gap"), read.gap);
    TakeInt(element, QStringLiteral("gapColor"), read.gapColor);
    TakeInt(element, QStringLiteral("wsX"), read.marginX);
    TakeInt(element, QStringLiteral("wsY"), read.marginY);

    // The same rules as the settings: a threshold or a stack that cannot
    // work falls back to the default.
    if (read.snapThreshold <= 0)
        read.snapThreshold = ProjectProperties().snapThreshold;
    if (read.snapType < 0 || read.snapType > 2)
        read.snapType = 0;
    if (read.coordsStackSize <= 0)
        read.coordsStackSize = ProjectProperties().coordsStackSize;
    read.marginX = std::max(read.marginX, kMinimumMargin);
    read.marginY = std::max(read.marginY, kMinimumMargin);
    properties = read;
    return true;
}
