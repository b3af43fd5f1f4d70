#include "ui/QtTranslations.h"
#include "ui/QtUiServices.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileIconProvider>
#include <QFileInfo>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QTranslator>

namespace {

// Removes the translator at the end: other tests of this process expect
// Qt's English texts.
struct InstalledTranslator {
    ~InstalledTranslator()
    {
        QCoreApplication::removeTranslator(translator);
        delete translator;
    }
    QTranslator* translator = nullptr;
};

TEST(QtTranslationsTest, CzechGivesQtsOwnButtonsCzechTexts)
{
    const InstalledTranslator czech{platform::InstallQtTranslations(QStringLiteral("cs"))};
    ASSERT_NE(czech.translator, nullptr);
    QDialogButtonBox buttons(QDialogButtonBox::Cancel | QDialogButtonBox::Open);
    EXPECT_EQ(buttons.button(QDialogButtonBox::Cancel)->text(), QStringLiteral("Zrušit"));
    EXPECT_EQ(buttons.button(QDialogButtonBox::Open)->text(), QStringLiteral("Otevřít"));
}

// The save question as the program asks it: the buttons of the box on the
// screen, read while it is shown (Qt gives Yes and No their mnemonics).
TEST(QtTranslationsTest, TheProgramsWordForCancelLabelsTheCancelButtonOfAQuestion)
{
    const InstalledTranslator czech{
        platform::InstallQtTranslations(QStringLiteral("cs"), QStringLiteral("Storno"))};
    ASSERT_NE(czech.translator, nullptr);
    QStringList shown;
    QTimer look;
    QObject::connect(&look, &QTimer::timeout, [&shown, &look] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box || !box->isVisible())
            return;
        look.stop();
        for (const QMessageBox::StandardButton button : {QMessageBox::Yes, QMessageBox::No, QMessageBox::Cancel})
            shown << box->button(button)->text();
        box->button(QMessageBox::Cancel)->click();
    });
    look.start(10);
    platform::QtUiServices ui;
    const platform::MessageAnswer answer = ui.messageText(QStringLiteral("Uložit změny?"), platform::MessageIcon::Question,
                                                          platform::MessageButtons::YesNoCancel);
    EXPECT_EQ(answer, platform::MessageAnswer::Cancel);
    EXPECT_EQ(shown, (QStringList{QStringLiteral("&Ano"), QStringLiteral("&Ne"), QStringLiteral("Storno")}));
}

// The type column of the file dialog's list: Debian's catalogue has no
// Czech for it, so a folder read "Folder" among Czech texts.
TEST(QtTranslationsTest, TheFileDialogNamesAFolderInTheProgramsWord)
{
    const InstalledTranslator czech{platform::InstallQtTranslations(QStringLiteral("cs"), QStringLiteral("Storno"),
                                                                    QStringLiteral("Složka"))};
    ASSERT_NE(czech.translator, nullptr);
    EXPECT_EQ(QFileIconProvider().type(QFileInfo(QDir::tempPath())), QStringLiteral("Složka"));
}

TEST(QtTranslationsTest, ALanguageWithoutATranslationKeepsEnglish)
{
    EXPECT_EQ(platform::InstallQtTranslations(QStringLiteral("xx")), nullptr);
}

} // namespace
