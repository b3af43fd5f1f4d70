#pragma once

// Command ids of the main program. Menus, tool-bar buttons and the controls
// that replace buttons carry them; the string of the same id holds a
// command's "status text\ntooltip".
namespace cmd {

// Application
inline constexpr int kFileNew = 57600;
inline constexpr int kFileOpen = 57601;
inline constexpr int kFilePrintSetup = 57606;
inline constexpr int kFilePrint = 57607;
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

// Design view: mode commands (each a switch with a check flag)
inline constexpr int kSelectArea = 32784;
inline constexpr int kHelperLineGeneral = 32785;
inline constexpr int kHelperLineParallel = 32786;
inline constexpr int kHelperLinePerpendicular = 32787;
inline constexpr int kHelperLineHorizontal = 32788;
inline constexpr int kHelperLineVertical = 32789;
inline constexpr int kRectangleArea = 32790;
inline constexpr int kPolygonArea = 32791;
inline constexpr int kLayingOrigin = 32792;
inline constexpr int kLayingAngle = 32793;
inline constexpr int kZoomWindow = 32797;
inline constexpr int kDynamicMove = 32838;
inline constexpr int kDynamicCopy = 32839;
inline constexpr int kShapeEditing = 32848;
inline constexpr int kWallOutlineCurve = 32853;
inline constexpr int kWallOutlineArc = 32854;
inline constexpr int kPan = 32862;
// The laid areas into the host (the document's command).
inline constexpr int kTransferToDomal = 32863;
inline constexpr int kTakeLaying = 32888;
inline constexpr int kDeleteDecor = 32898;
inline constexpr int kMoveDecor = 32902;
inline constexpr int kRotateDecor = 32903;
inline constexpr int kCopyDecor = 32904;
inline constexpr int kRectangleOpening = 32907;
inline constexpr int kPolygonOpening = 32908;
inline constexpr int kMeasure = 32918;
inline constexpr int kAreaInRegion = 32962;
inline constexpr int kDecorAlongSegment = 32993;

// Design view: display and input switches, object commands
inline constexpr int kDeleteObject = 32796;
inline constexpr int kToggleRaster = 32799;
inline constexpr int kToggleHelperLines = 32800;
inline constexpr int kSnapToRaster = 32821;
inline constexpr int kSnapToHelperLines = 32822;
inline constexpr int kToggleRelative = 32823;
inline constexpr int kActivateX = 32824;
inline constexpr int kActivateY = 32826;
inline constexpr int kActivateAngle = 32828;
inline constexpr int kActivateLength = 32830;
inline constexpr int kToggleSnap = 33004;

// Design view: bars, the tile panel, area order and look, dialogs
inline constexpr int kDatabaseManager = 32780;
inline constexpr int kTilePanel = 32781;
inline constexpr int kBringToFront = 32794;
inline constexpr int kSendToBack = 32795;
inline constexpr int kToggleTextures = 32801;
inline constexpr int kGapColour = 32947;

// Design view: numeric input, move and copy, properties, snapping and
// display switches, coordinate stack and margins
inline constexpr int kAddVertex = 32832;
inline constexpr int kFinishPolygon = 32837;
inline constexpr int kApplyNumeric = 32840;
inline constexpr int kNumericMove = 33008;
inline constexpr int kNumericCopy = 32808;
inline constexpr int kAreaProperties = 32810;
inline constexpr int kWallProperties = 32820;
inline constexpr int kSnapToVertices = 32841;
inline constexpr int kSnapToEdges = 32842;
inline constexpr int kSnapToEdgeMidpoints = 33003;
inline constexpr int kSnapToIntersections = 32896;
inline constexpr int kSnapToGapVertices = 32891;
inline constexpr int kSnapToGapEdges = 32892;
inline constexpr int kSnapToShiftVectors = 32893;
inline constexpr int kShowGapOutline = 32895;
inline constexpr int kSimplifiedAreas = 32856;
inline constexpr int kTextureOnSelectedOnly = 32864;
inline constexpr int kAreaDimensions = 32994;
inline constexpr int kRedrawScene = 32771;
inline constexpr int kRedrawSelectedAreas = 32857;
inline constexpr int kScaleOneToOne = 32846;
inline constexpr int kCatalogueRight = 32845;
inline constexpr int kCatalogueLeft = 32912;
inline constexpr int kStoreNextCoords = 32883;
inline constexpr int kUseCoords = 32885;
inline constexpr int kRemoveCoords = 32886;
inline constexpr int kSaveCoordsNote = 32901;
inline constexpr int kSetMargins = 32997;

// Design view: pattern design, pattern files, pattern editing, area shape
// editing and undo
inline constexpr int kPatternDesign = 32843;
inline constexpr int kNewPattern = 32866;
inline constexpr int kLoadPattern = 32867;
inline constexpr int kUpdatePattern = 32944;
inline constexpr int kSavePattern = 32869;
inline constexpr int kExportPatternJpg = 32923;
inline constexpr int kDeletePattern = 32870;
inline constexpr int kRenamePattern = 32872;
inline constexpr int kPatternOrigin = 32873;
inline constexpr int kPatternRowVector = 32874;
inline constexpr int kPatternNextRowVector = 32875;
inline constexpr int kPatternVectorInfo = 32913;
inline constexpr int kSavePatternRaster = 32878;
inline constexpr int kSavePatternGap = 32890;
inline constexpr int kResetTileRotation = 32879;
inline constexpr int kRotateTile90 = 32880;
inline constexpr int kRotateTile180 = 32881;
inline constexpr int kRotateTile270 = 32882;
inline constexpr int kPatternPreview = 32910;
inline constexpr int kPatternTileProperties = 32844;
inline constexpr int kMovePatternTiles = 33010;
inline constexpr int kCopyPatternTiles = 32858;
inline constexpr int kMoveEdge = 32849;
inline constexpr int kMoveVertex = 32851;
inline constexpr int kInsertVertex = 32850;
inline constexpr int kDeleteVertex = 32852;
inline constexpr int kUndo = 57643;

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

// Design view: exports of the laid project
inline constexpr int kExportDxf = 32922;
inline constexpr int kExportJpg = 32926;
inline constexpr int kExportAreasJpg = 32928;
// Design view: the offer (HTML calculation) of the laid project
inline constexpr int kOfferBudget = 33002;

// Design view: print, budgets and the project check
inline constexpr int kFilePrintDirect = 57608;
inline constexpr int kFilePrintPreview = 57609;
inline constexpr int kFilePrintPreviewMenu = 57610;
inline constexpr int kProjectBudget = 32847;
inline constexpr int kAreaBudget = 32865;
inline constexpr int kHostProjectBudget = 32942;
inline constexpr int kTilesNotLoaded = 32946;
inline constexpr int kRemoveUnreachable = 32941;

// Design view: catalogue search, area import, texture reload, host assignment
inline constexpr int kFindAreaTileInCatalogue = 32952;
inline constexpr int kFindPatternTileInCatalogue = 32951;
inline constexpr int kImportAreas = 32955;
inline constexpr int kReloadTextures = 32960;
inline constexpr int kAssignToHostSurface = 32998;
inline constexpr int kCancelHostAssignment = 33000;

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
