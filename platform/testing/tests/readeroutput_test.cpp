// xmllint's complaints about files a test's program wrote: none for
// well-formed XML, the file named for one that is not.
#include "ReaderOutput.h"

#include "files/AtomicWrite.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

namespace {

TEST(XmlComplaintsTest, NameOnlyTheFileThatIsNoWellFormedXml)
{
    QTemporaryDir folder;
    const QString good = folder.filePath(QStringLiteral("dobry.xml"));
    const QString broken = folder.filePath(QStringLiteral("vadny.xml"));
    ASSERT_TRUE(platform::WriteFileAtomically(good, "<a><b/></a>"));
    ASSERT_TRUE(platform::WriteFileAtomically(broken, "<a><b></a>"));
    EXPECT_EQ(XmlComplaints({good}), QString());
    const QString complaints = XmlComplaints({good, broken});
    EXPECT_TRUE(complaints.contains(broken)) << complaints.toStdString();
    EXPECT_FALSE(complaints.contains(good)) << complaints.toStdString();
}

TEST(XmlComplaintsTest, AFileThatIsNotThereIsAComplaint)
{
    QTemporaryDir folder;
    EXPECT_NE(XmlComplaints({folder.filePath(QStringLiteral("chybi.xml"))}), QString());
}

} // namespace
