#include "ui/QtTranslations.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QPushButton>
#include <QTranslator>

namespace {

TEST(QtTranslationsTest, CzechGivesQtsOwnButtonsCzechTexts)
{
    QTranslator* czech = platform::InstallQtTranslations(QStringLiteral("cs"));
    ASSERT_NE(czech, nullptr);
    QDialogButtonBox buttons(QDialogButtonBox::Cancel | QDialogButtonBox::Open);
    const QString cancel = buttons.button(QDialogButtonBox::Cancel)->text();
    const QString open = buttons.button(QDialogButtonBox::Open)->text();
    // Other tests of this process expect Qt's English texts.
    QCoreApplication::removeTranslator(czech);
    delete czech;
    EXPECT_EQ(cancel, QStringLiteral("Zrušit"));
    EXPECT_EQ(open, QStringLiteral("Otevřít"));
}

TEST(QtTranslationsTest, ALanguageWithoutATranslationKeepsEnglish)
{
    EXPECT_EQ(platform::InstallQtTranslations(QStringLiteral("xx")), nullptr);
}

} // namespace
