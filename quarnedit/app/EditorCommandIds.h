#pragma once

// The command ids of the catalogue editor's menus, tool bars and form, as
// its resource bundle names them.
namespace editcmd {

// Resources.
constexpr int kMenu = 128;
constexpr int kMainToolBar = 128;
constexpr int kFilterToolBar = 162;
constexpr int kSplashBitmap = 166;
constexpr int kNoPictureBitmap = 157;
// The filter's sketches of a corner cut measured along the cut and by its legs.
constexpr int kChamferSketchBitmap = 170;
constexpr int kXySketchBitmap = 172;

// Files and databases.
constexpr int kFileNew = 57600;
constexpr int kFileOpen = 57601;
constexpr int kFileClose = 57602;
constexpr int kDatabaseCopy = 32786;
constexpr int kPasswordChange = 134;
constexpr int kExportXml = 154;
constexpr int kImportXml = 155;
constexpr int kImportOlder = 32776;
constexpr int kAppExit = 57665;
constexpr int kAppAbout = 57664;

// Catalogue dialogs.
constexpr int kBrands = 136;
constexpr int kFamilies = 137;
constexpr int kSeries = 138;
constexpr int kTypes = 139;
constexpr int kStructures = 140;
constexpr int kGlosses = 141;
constexpr int kMaterials = 142;
constexpr int kLighting = 143;
constexpr int kOptions = 135;
constexpr int kLanguages = 156;

// Tools and view.
constexpr int kReloadTiles = 144;
constexpr int kFilterSettings = 32783;
constexpr int kFilterOnOff = 32784;
constexpr int kFilterBar = 32787;
constexpr int kReadingLanguage = 32794;
constexpr int kViewingLanguage = 32795;
constexpr int kSettings = 32797;
constexpr int kFindTile = 32799;
constexpr int kToolBarToggle = 59392;
constexpr int kStatusBarToggle = 59393;

// Help.
constexpr int kHelpFinder = 57667;
constexpr int kHelp = 57669;
constexpr int kContextHelp = 57670;
constexpr int kDefaultHelp = 57671;

// The filter bar's narrowing combos.
constexpr int kBrandChoice = 32777;
constexpr int kFamilyChoice = 32778;
constexpr int kSerieChoice = 32779;

// Controls of the form (dialog 101).
constexpr int kTileList = 1000;
constexpr int kRowCounter = 1273;
constexpr int kClearButton = 1065;
constexpr int kDeleteButton = 1068;
constexpr int kAddButton = 1070;
constexpr int kOverwriteButton = 1071;
constexpr int kBrowseButton = 1064;
constexpr int kShapeCombo = 1043;
constexpr int kItemLanguageCombo = 1241;
constexpr int kTextureFileEdit = 1063;

} // namespace editcmd
