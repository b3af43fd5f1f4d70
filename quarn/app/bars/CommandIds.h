#pragma once

// Command ids of the main program. Menus, tool-bar buttons and the controls
// that replace buttons carry them; the string of the same id holds a
// command's "status text\ntooltip".
namespace cmd {

// Application
inline constexpr int kFileNew = 57600;
inline constexpr int kFileOpen = 57601;
inline constexpr int kFilePrintSetup = 57606;
inline constexpr int kAppAbout = 57664;
inline constexpr int kAppExit = 57665;
inline constexpr int kFileSave = 32919;
inline constexpr int kFileSaveAs = 32920;

// Help: topics, help, context help, default help
inline constexpr int kHelpFinder = 57667;
inline constexpr int kHelp = 57670;
inline constexpr int kContextHelp = 57669;
inline constexpr int kDefaultHelp = 57671;

// Main frame
inline constexpr int kEditDatabase = 32914;
inline constexpr int kSettings = 32804;
inline constexpr int kZoomAll = 32798;

// Bars (also the View menu's commands that show and hide them)
inline constexpr int kStandardBar = 59392;
inline constexpr int kStatusBar = 59393;
inline constexpr int kDatabaseBar = 32782;
inline constexpr int kQuickBar = 32783;
inline constexpr int kNumericBar = 32979;
inline constexpr int kCoordStackBar = 32887;
inline constexpr int kPatternBar = 32917;
inline constexpr int kDecorBar = 32977;
inline constexpr int kBasicBar = 32981;
inline constexpr int kMenuBar = 128;

// Controls in the bars
inline constexpr int kDatabaseCombo = 32772;
inline constexpr int kProgramCombo = 32773;
inline constexpr int kSeriesCombo = 32779;
inline constexpr int kBrandCombo = 32899;
inline constexpr int kCoordList = 32884;
inline constexpr int kCoordNote = 32900;
inline constexpr int kNumericX = 32825;
inline constexpr int kNumericY = 32827;
inline constexpr int kNumericAngle = 32829;
inline constexpr int kNumericLength = 32831;
inline constexpr int kPatternGap = 32889;
inline constexpr int kPatternLabel = 32871;
inline constexpr int kPatternStepX = 32876;
inline constexpr int kPatternStepY = 32877;
inline constexpr int kPatternCombo = 32868;
inline constexpr int kQuickMarginX = 32995;
inline constexpr int kQuickMarginY = 32996;

} // namespace cmd
