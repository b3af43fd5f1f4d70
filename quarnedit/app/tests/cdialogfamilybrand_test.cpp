/*
 * Drives the dialog that assigns a brand to a family, against the sample catalogue opened in the
 * editor. The tests set its controls and call accept() directly, so no modal loop runs. The
 * outcome is read from result() and Chosen().
 */
#include "CDialogFamilyBrand.h"
#include "EditorFixture.h"

#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>

namespace {

// The sample catalogue has three brands; a copy emptied of them has none.
class FamilyBrandDialogTest : public EditorFixture {
protected:
    void SetUp() override
    {
        EditorFixture::SetUp();
        OpenDatabase(samplePath);
        // The dialogs below take the open database and the state's brand list, so a failed opening
        // has to stop the test here.
        ASSERT_TRUE(State().databaseOpen);
    }

    template <typename Control>
    static Control* Find(CDialogFamilyBrand& dialog, int id)
    {
        return dialog.findChild<Control*>(ControlName(id));
    }
};

TEST_F(FamilyBrandDialogTest, AnExistingBrandIsChosenFirstAndATypedNameFindsItsBrandInAnyCase)
{
    CDialogFamilyBrand dialog(ui, *State().database, State(), QStringLiteral("Příroda"));
    EXPECT_EQ(Find<QLineEdit>(dialog, 1266)->text(), QStringLiteral("Příroda"));
    EXPECT_TRUE(Find<QLineEdit>(dialog, 1266)->isReadOnly());
    ASSERT_TRUE(Find<QRadioButton>(dialog, 1264)->isChecked());
    ASSERT_EQ(Find<QComboBox>(dialog, 1265)->currentIndex(), 0);
    const IdNameEntry first = State().brandList.front();

    Find<QRadioButton>(dialog, 1263)->click();
    EXPECT_FALSE(Find<QComboBox>(dialog, 1265)->isEnabled());
    // The name is typed in upper case, yet Chosen() has to return the existing entry's id and its
    // original spelling.
    Find<QLineEdit>(dialog, 1267)->setText(first.name.toUpper());
    dialog.accept();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.Chosen(), (FamilyBrand{first.id, first.name}));
}

TEST_F(FamilyBrandDialogTest, AnEmptyNewNameIsRefusedWith616AndTheDialogStays)
{
    CDialogFamilyBrand dialog(ui, *State().database, State(), QStringLiteral("Příroda"));
    Find<QRadioButton>(dialog, 1263)->click();
    dialog.accept();
    EXPECT_EQ(MessageCount(616), 1);
    // accept() did not finish the dialog, so the result is not Accepted and the chosen id is still
    // 0.
    EXPECT_NE(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.Chosen().id, 0);
}

} // namespace
