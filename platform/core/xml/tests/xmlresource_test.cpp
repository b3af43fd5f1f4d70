/*
 * Loads XML resources by type and id from a bundle beside the test program and checks the
 * document's root afterwards, for a resource that exists and one that does not.
 */
#include "xml/XmlResource.h"

#include "strings/ResourceBundle.h"
#include "xml/XmlDocument.h"
#include "xml/XmlElement.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

namespace {

using platform::LoadXmlResource;
using platform::ResourceBundle;
using platform::XmlDocument;

class XmlResourceTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A fatal failure here makes gtest skip the test's body, so none runs on an unloaded
        // bundle.
        ASSERT_TRUE(bundle.load(QStringLiteral("PlatformTestRes"), QCoreApplication::applicationDirPath()))
            << bundle.errorText().toStdString();
    }
    ResourceBundle bundle;
};

TEST_F(XmlResourceTest, LoadsTheResourceOfTypeAndIdIntoTheDocument)
{
    XmlDocument document;
    LoadXmlResource(bundle, 4, QStringLiteral("XSL"), document);
    ASSERT_FALSE(document.root().isNull());
    EXPECT_EQ(document.root().name(), QStringLiteral("stylesheet"));
}

TEST_F(XmlResourceTest, MissingResourceLeavesTheDocumentAsItWas)
{
    XmlDocument document;
    // Content put in first, so that a failed load that cleared the document would show.
    ASSERT_TRUE(document.loadFromBytes("<QuarnDoc/>"));
    LoadXmlResource(bundle, 5, QStringLiteral("XSL"), document);
    EXPECT_EQ(document.root().name(), QStringLiteral("QuarnDoc"));
}

} // namespace
