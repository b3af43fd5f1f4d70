/*
 * Fills the attribute record from one XML element, reading text fields as they stand and numbers
 * by their leading digits, then repairs sizes that cannot be used.
 */
#include "tile/CTileAttributes.h"

#include "numbers/NumberText.h"
#include "xml/XmlElement.h"

void CTileAttributes::ReadXml(const platform::XmlElement& element)
{
    dbLanguage = element.attribute("dbLanguage");
    id = element.attribute("id");
    sn = element.attribute("sn");
    cornerCode = static_cast<uint8_t>(platform::LeadingInt(element.attribute("cornerCode")));
    cornerXY = platform::LeadingInt(element.attribute("cornerXY"));
    if (cornerXY < 0)
        cornerXY = 0;
    width = static_cast<float>(platform::LeadingDouble(element.attribute("width")));
    height = static_cast<float>(platform::LeadingDouble(element.attribute("height")));
    lRev = element.attribute("lRev") == "1";
    rRev = element.attribute("rRev") == "1";
    name = element.attribute("name");
    serie = element.attribute("serie");
    family = element.attribute("family");
    brand = element.attribute("brand");
    brandFull = element.attribute("brandFull");
    // Width is settled first, so the height can rely on it: 0 x 200 becomes 200 x 200, and 0 x 0
    // becomes 100 x 100.
    if (width <= 0.0f)
        width = height > 0.0f ? height : 100.0f;
    if (height <= 0.0f)
        height = width;
}
