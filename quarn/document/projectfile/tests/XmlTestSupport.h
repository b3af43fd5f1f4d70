#pragma once

#include "xml/XmlDocument.h"
#include "xml/XmlElement.h"

#include <QByteArrayView>
#include <QStringList>

#include <gtest/gtest.h>

#include <string_view>

namespace projectfile_test {

// The document a test's XML text makes; a text that does not parse fails
// the test and shows the text.
inline platform::XmlDocument Parse(QByteArrayView text)
{
    platform::XmlDocument document;
    EXPECT_TRUE(document.loadFromBytes(text.toByteArray())) << std::string_view(text.data(), size_t(text.size()));
    return document;
}

// The element's attribute names in their order.
inline QStringList AttributeNames(const platform::XmlElement& element)
{
    QStringList names;
    for (const auto& [name, value] : element.attributes())
        names.append(name);
    return names;
}

} // namespace projectfile_test
