/*
 * Checks the dialog that shows the manufacturers stored in one tile catalogue. The tests write a
 * catalogue, open it in the project and construct the dialog with a database id, then read the
 * brand box and the line edits. The dialog must be a pure reader: the file's hash is the same
 * before and after it is used. Where there is nothing to show, the box and the fields stay empty.
 */
#include "databases/CDManuf.h"

#include "doc/tests/CatalogueDocumentFixture.h"

#include <QComboBox>
#include <QCryptographicHash>
#include <QLineEdit>

#include <gtest/gtest.h>

using platform::ControlName;

namespace {

// The function returns a value, so it uses EXPECT: the ASSERT macros work only in functions
// returning void.
QByteArray FileHash(const QString& path)
{
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    return QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256);
}

class ManufacturerTest : public ::testing::Test, public CatalogueDocumentFixture
{
protected:
    QString Field(const CDManuf& dialog, int id) const { return dialog.findChild<QLineEdit*>(ControlName(id))->text(); }
    QComboBox& Brands(const CDManuf& dialog) const { return *dialog.findChild<QComboBox*>(ControlName(CDManuf::kBrand)); }
    QStringList Items(const CDManuf& dialog) const
    {
        QStringList items;
        for (int i = 0; i < Brands(dialog).count(); ++i)
            items << Brands(dialog).itemText(i);
        return items;
    }
};

TEST_F(ManufacturerTest, ShowsEachBrandsOwnRowWithNullColumnsEmptyAndLeavesTheFileAlone)
{
    const QString path = DatabasePath(QStringLiteral("A"));
    {
        // The block ends the TestCatalogue before the file is added to the project and hashed.
        TestCatalogue catalogue(path);
        // Both rows share the short name, so only the chosen position can tell them apart, not the
        // text. The first has a null fax and a postcode with a leading zero, which must survive as
        // text; the second has no postcode at all.
        catalogue.Insert("tl_Brand", {{"ShortName", "Rako"}, {"FullName", "Rako a.s."}, {"Postcode", "01234"},
                                      {"Fax", QVariant()}, {"City", "Rakovník"}});
        catalogue.Insert("tl_Brand", {{"ShortName", "Rako"}, {"FullName", "Rako Objekt"}, {"Fax", "+420 1"}});
    }
    AddOpenDatabase(QStringLiteral("A"));
    const QByteArray before = FileHash(path);

    CDManuf dialog(f.ui, doc, 1);
    EXPECT_EQ(Items(dialog), (QStringList{"Rako", "Rako"}));
    EXPECT_EQ(Field(dialog, 1075), QStringLiteral("Rako a.s."));
    EXPECT_EQ(Field(dialog, 1093), QStringLiteral("01234"));
    EXPECT_EQ(Field(dialog, 1101), QString());
    EXPECT_EQ(Field(dialog, 1085), QStringLiteral("Rakovník"));
    // Moving to the second row has to replace the old values as well as fill new ones: the
    // postcode "01234" must disappear.
    ASSERT_TRUE(dialog.setFieldValue(ControlName(CDManuf::kBrand), 1));
    EXPECT_EQ(Field(dialog, 1075), QStringLiteral("Rako Objekt"));
    EXPECT_EQ(Field(dialog, 1101), QStringLiteral("+420 1"));
    EXPECT_EQ(Field(dialog, 1093), QString()) << "the fields of the first brand are cleared";
    // The dialog is closed before the second hash, so a write made on closing would be noticed
    // too.
    dialog.done(platform::kDialogOk);
    EXPECT_TRUE(f.ui.messages().isEmpty());
    EXPECT_EQ(FileHash(path), before);
}

struct EmptyCase
{
    const char* name;
    // Only database 1 is opened, so id 2 stands for an empty slot.
    int32_t databaseId;
    bool damaged;
    QList<uint32_t> messages;
};

class ManufacturerEmptyTest : public ManufacturerTest, public ::testing::WithParamInterface<EmptyCase> {};

TEST_P(ManufacturerEmptyTest, ShowsNothing)
{
    const EmptyCase& c = GetParam();
    {
        TestCatalogue catalogue(DatabasePath(QStringLiteral("A")));
    }
    AddOpenDatabase(QStringLiteral("A"));
    if (c.damaged) {
        // The file is overwritten only after it was opened in the project, so the damage is first
        // met when the dialog reads the brands.
        ASSERT_TRUE(WriteAll(DatabasePath(QStringLiteral("A")), "damaged"));
    }
    CDManuf dialog(f.ui, doc, c.databaseId);
    EXPECT_EQ(Brands(dialog).count(), 0);
    // The loop goes over the dialog's own field table, so a field added there is checked here
    // without a change to the test.
    for (const CDManuf::Field& field : CDManuf::Fields()) {
        EXPECT_TRUE(Field(dialog, field.controlId).isEmpty()) << field.column;
    }
    EXPECT_EQ(f.ui.messageIds(), c.messages);
}

INSTANTIATE_TEST_SUITE_P(Cases, ManufacturerEmptyTest,
                         ::testing::Values(EmptyCase{"NoBrands", 1, false, {}},
                                           EmptyCase{"EmptySlot", 2, false, {}},
                                           EmptyCase{"DamagedFile", 1, true, {6}}),
                         [](const auto& info) { return info.param.name; });

} // namespace
