/*
 * Switches the whole application between nine looks by replacing its Qt style and palette. A theme
 * number indexes both tables below, so their order must match; a number passed in by a caller is
 * normalized first, which keeps the indexing in range. The last look installed is remembered, and
 * asking for it again does nothing.
 */
#include "QuarnThemes.h"

#include <QApplication>
#include <QPalette>
#include <QStyle>
#include <QStyleFactory>

namespace {

constexpr int kDefaultTheme = 6;
// Indexed by theme and not in ascending order: theme 4 gives 32986 but theme 5 gives 32984, so a
// command cannot be computed from the first one.
constexpr int kCommands[kThemeCount] = {32972, 32973, 32974, 32975, 32986, 32984, 32988, 32990, 32992};

struct Look {
    const char* style;
    QRgb window;
    QRgb button;
    QRgb base;
    QRgb text;
    QRgb highlight;
    QRgb highlightedText;
};

// Office 2000, Office XP, Office 2003, Visual Studio 2005, Office 2003
// without its colours, Windows XP, Office 2007 R1, R2 Luna blue, R2 Obsidian.
constexpr Look kLooks[kThemeCount] = {
    {"Windows", 0xD4D0C8, 0xD4D0C8, 0xFFFFFF, 0x000000, 0x0A246A, 0xFFFFFF},
    {"Fusion", 0xF7F6F3, 0xEEEDE8, 0xFFFFFF, 0x000000, 0xB6BDD2, 0x000000},
    {"Fusion", 0xC3DAF9, 0xDDECFE, 0xFFFFFF, 0x000000, 0xFFC76F, 0x000000},
    {"Fusion", 0xECE9D8, 0xF5F4EE, 0xFFFFFF, 0x000000, 0xC1D2EE, 0x000000},
    {"Fusion", 0xD4D0C8, 0xE4E2DD, 0xFFFFFF, 0x000000, 0xB6BDD2, 0x000000},
    {"Fusion", 0xECE9D8, 0xECE9D8, 0xFFFFFF, 0x000000, 0x316AC5, 0xFFFFFF},
    {"Fusion", 0xBFDBFF, 0xDAE6F4, 0xFFFFFF, 0x15428B, 0xFFD963, 0x000000},
    {"Fusion", 0xD5E4F2, 0xE3EDF8, 0xFFFFFF, 0x15428B, 0xFFE59B, 0x000000},
    {"Fusion", 0x535353, 0x6A6A6A, 0x3F3F3F, 0xFFFFFF, 0xFFC94C, 0x000000},
};

int g_installed = -1;

QPalette MakePalette(const Look& look)
{
    QPalette palette(QColor::fromRgb(look.button), QColor::fromRgb(look.window));
    palette.setColor(QPalette::Base, QColor::fromRgb(look.base));
    // Disabled is left out, so greyed text keeps the colours the constructor derived from button
    // and window.
    for (const auto group : {QPalette::Active, QPalette::Inactive}) {
        palette.setColor(group, QPalette::WindowText, QColor::fromRgb(look.text));
        palette.setColor(group, QPalette::Text, QColor::fromRgb(look.text));
        palette.setColor(group, QPalette::ButtonText, QColor::fromRgb(look.text));
        palette.setColor(group, QPalette::Highlight, QColor::fromRgb(look.highlight));
        palette.setColor(group, QPalette::HighlightedText, QColor::fromRgb(look.highlightedText));
    }
    return palette;
}

} // namespace

int ThemeCommand(int theme)
{
    return kCommands[NormalizedTheme(theme)];
}

int NormalizedTheme(int value)
{
    return value >= 0 && value < kThemeCount ? value : kDefaultTheme;
}

bool InstallTheme(int theme)
{
    // Normalizing before the comparison lets 12 count as 6, so the call returns false when 6 is
    // installed.
    theme = NormalizedTheme(theme);
    if (theme == g_installed)
        return false;
    const Look& look = kLooks[theme];
    // An unknown style name gives null: the old style then stays and only the palette changes.
    if (QStyle* style = QStyleFactory::create(QString::fromLatin1(look.style)))
        QApplication::setStyle(style); // the application owns the style
    QApplication::setPalette(MakePalette(look));
    g_installed = theme;
    return true;
}

int InstalledTheme()
{
    return g_installed;
}
