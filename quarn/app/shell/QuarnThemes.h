#pragma once

// The nine looks of the program ([GUI] Theme), each a Qt style with a
// palette, named after the looks the users know them by.

inline constexpr int kThemeCount = 9;

// The command of the theme menu that chooses a theme value.
int ThemeCommand(int theme);
// The theme a stored value gives: 0 to 8 as they are; any other value 6.
int NormalizedTheme(int value);

// Installs the theme's style and palette in the application: false when it
// was installed already, so nothing changed.
bool InstallTheme(int theme);
// The installed theme; -1 before the first install.
int InstalledTheme();
