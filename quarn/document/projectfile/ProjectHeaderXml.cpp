/*
 * Moves the head of a project file between its XML elements and plain structs: the root's
 * attributes, the order with its customer and information block, and the project's properties. The
 * writers for the order and the properties append an element of their own to the root, and the
 * matching readers find it by name below the root, wherever it stands. Reading is lenient: what
 * the file lacks stays as the caller had it, and settings that cannot work fall back. Only a
 * workspace size out of range refuses the file.
 */
#include "projectfile/ProjectHeaderXml.h"

#include "order/COrderInfo.h"
#include "projectfile/ProjectFileLimits.h"
#include "projectfile/ProjectXmlText.h"

#include "numbers/NumberText.h"
#include "xml/XmlDocument.h"
#include "xml/XmlElement.h"


using platform::XmlElement;
using projectfile::FirstDescendant;
using projectfile::IntAttribute;
using projectfile::SetIntAttribute;

namespace {

// Both the smallest margin accepted and the value an unusable margin falls back to.
constexpr int32_t kMinimumMargin = 20;
constexpr double kMaximumVatRate = 100.0;

// The value when it lies in [minimum, maximum], else the fallback.
int32_t InRangeOr(int32_t value, int32_t minimum, int32_t maximum, int32_t fallback)
{
    // Both ends count as inside. A value outside goes to the fallback, not to the nearer end: a
    // snap type of 5 in the range 0 to 2 gives 0, not 2. The fallback itself is not checked, so it
    // must be a usable value.
    return value >= minimum && value <= maximum ? value : fallback;
}

// Replaces the text when the attribute is there and not empty.
void TakeText(const XmlElement& element, const QString& name, QString& member)
{
    // The test is on the text, so an order saved with an empty seller does not blank the seller
    // the caller already holds.
    const QString text = element.attribute(name);
    if (!text.isEmpty())
        member = text;
}

// Replaces the number when the attribute is there and not empty.
template <class Number>
void TakeInt(const XmlElement& element, const QString& name, Number& member)
{
    // The cast lets the same code fill the unsigned colour: the text "-1" becomes 0xFFFFFFFF
    // again. Text without digits still counts as present and gives 0, which is then up to the
    // caller's range check.
    const QString text = element.attribute(name);
    if (!text.isEmpty())
        member = static_cast<Number>(platform::LeadingInt(text));
}

void WriteCustomer(XmlElement& order, const COrderInfo& info)
{
    XmlElement customer = order.appendChild(QStringLiteral("Customer"));
    customer.setAttribute(QStringLiteral("name"), info.customerName);
    // The attribute names count from 1 while the lines count from 0, so the first line is stored
    // as `info1`; ReadCustomer uses the same shift.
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
    // The caller's own number of customer lines decides how many are looked up; an `info`
    // attribute numbered beyond it is ignored.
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
    // The file's lines replace the whole list instead of being merged into it. Unlike an empty
    // attribute, an empty `Line` is kept, as an empty line.
    info.informationLines.clear();
    for (const XmlElement& line : lines)
        info.informationLines.append(line.text());
}

} // namespace

XmlElement ProjectRoot(const platform::XmlDocument& document)
{
    // The root has to be tested by itself, because the search looks only at elements below the one
    // it is given.
    const XmlElement root = document.root();
    return root.name() == kProjectRootName ? root : FirstDescendant(root, kProjectRootName);
}

void WriteRootAttributes(XmlElement& root, const QString& productText, int32_t workspaceWidth,
                         int32_t workspaceHeight)
{
    root.setAttribute(QStringLiteral("quarn"), productText);
    SetIntAttribute(root, QStringLiteral("width"), workspaceWidth);
    SetIntAttribute(root, QStringLiteral("height"), workspaceHeight);
}

LoadRefusal ReadRootAttributes(const XmlElement& root, ProjectRootAttributes& attributes)
{
    // Filled apart from the caller's struct, so that a refused file leaves `attributes` as it was.
    ProjectRootAttributes read;
    read.isDomalProject = root.attribute(QStringLiteral("quarn")).contains(QLatin1String("Domal"), Qt::CaseSensitive);
    read.workspaceWidth = IntAttribute(root, QStringLiteral("width"));
    read.workspaceHeight = IntAttribute(root, QStringLiteral("height"));
    for (const int32_t size : {read.workspaceWidth, read.workspaceHeight}) {
        // Zero passes, since that is what a missing size reads as. With the limit at 100,040, that
        // size is accepted and 100,041 is refused.
        if (size < 0 || size > projectfile::kWorkspaceLimit)
            return {LoadRefusal::Reason::OutOfRange};
    }
    attributes = read;
    return {};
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
    const double rate = platform::LeadingDouble(vat);
    // The test for empty text matters because such text reads as 0, a valid rate that would
    // overwrite the current one. A stored "0" is taken as a real rate of zero.
    if (!vat.isEmpty() && rate >= 0.0 && rate <= kMaximumVatRate)
        info.vatRate = static_cast<float>(rate);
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
    // The colour is stored as signed decimal text: 0x9B9B9B is written as 10197915, and a value
    // with its top bit set as a negative number. TakeInt turns it back into the same bits.
    SetIntAttribute(element, QStringLiteral("gapColor"), static_cast<int32_t>(properties.gapColor));
    SetIntAttribute(element, QStringLiteral("wsX"), properties.marginX);
    SetIntAttribute(element, QStringLiteral("wsY"), properties.marginY);
}

bool ReadPropertiesXml(const XmlElement& root, ProjectProperties& properties)
{
    const XmlElement element = FirstDescendant(root, QStringLiteral("Properties"));
    if (element.isNull())
        return false;
    // Starts from the current values, so that attributes the file lacks keep them. The range
    // checks below then cover kept values as well as read ones, and the caller's struct changes
    // only once all are done.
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

    // The ranges of the settings, each bounded by what the plan can hold: a
    // value that cannot work falls back to the default.
    const ProjectProperties defaults;
    const int32_t limit = projectfile::kCoordinateLimit;
    // Text without digits has been read as 0, which is below the range of this setting, so it ends
    // as the default: "abc" becomes 0 and then 5. The colour has no range and is taken as read.
    read.snapThreshold = InRangeOr(read.snapThreshold, 1, limit, defaults.snapThreshold);
    read.snapType = InRangeOr(read.snapType, 0, 2, 0);
    read.snapTarget = InRangeOr(read.snapTarget, 1, 3, defaults.snapTarget);
    read.coordsStackSize = InRangeOr(read.coordsStackSize, 1, limit, defaults.coordsStackSize);
    read.paveThickness = InRangeOr(read.paveThickness, 1, limit, defaults.paveThickness);
    read.gap = InRangeOr(read.gap, 1, limit, defaults.gap);
    read.marginX = InRangeOr(read.marginX, kMinimumMargin, limit, kMinimumMargin);
    read.marginY = InRangeOr(read.marginY, kMinimumMargin, limit, kMinimumMargin);
    properties = read;
    return true;
}
