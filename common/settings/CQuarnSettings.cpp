/*
 * Moves the program's settings between the fields of CQuarnSettings and an INI file. ReadSettings
 * takes one snapshot and hands it to the section readers, which cut, default and range-check the
 * values; colours go through ReadColor, which opens the file by itself. The section writers run
 * inside WriteIni, which opens the file for the outermost call and lends it to calls nested in
 * that one, so a group of writers ends in a single flush. Tables of key names and member pointers
 * serve the reader and the writer of a section alike. Reading may fall back to the defaults path,
 * but writing goes to iniPath_.
 */
#include "CQuarnSettings.h"

#include "files/Paths.h"
#include "ini/ProfileFile.h"
#include "numbers/NumberText.h"

#include <QDir>
#include <QFileInfo>
#include <QScopeGuard>

#include <functional>
#include <limits>
#include <utility>

using platform::ProfileFile;

namespace {

// Section names shared by the readers and the writers. Changing one leaves values saved under the
// old name unread, and their fields then take the defaults.
constexpr QStringView kGeneral = u"General";
constexpr QStringView kSettings = u"Settings";
constexpr QStringView kDefaultPaths = u"Default paths";
constexpr QStringView kUserInfo = u"User info";
constexpr QStringView kPaveGrid = u"Pave grid";
constexpr QStringView kPaveSettings = u"Pave settings";
constexpr QStringView kPattern = u"Pattern";
constexpr QStringView kSnap = u"Snap";
constexpr QStringView kColors = u"Colors";
constexpr QStringView kDrawing = u"Drawing";
constexpr QStringView kPrint = u"Print";
constexpr QStringView kJpgExport = u"JPG export";
constexpr QStringView kDxfExport = u"DXF export";
constexpr QStringView kThumbnails = u"Thumbnails";
constexpr QStringView kDatabases = u"Databases";
constexpr QStringView kAutoSave = u"AutoSave";
constexpr QStringView kCoordsStack = u"Coords stack";
constexpr QStringView kDecorTiles = u"Decor tiles";
constexpr QStringView kNewProject = u"NewProject";
constexpr QStringView kKeyBindings = u"KeyBindings";
constexpr QStringView kInternet = u"Internet";
constexpr QStringView kOutputs = u"Outputs";
constexpr QStringView kGui = u"GUI";
constexpr QStringView kDomal = u"Domal";

// Folders and the company name were read into 260-character buffers, every
// other value into a 512-character one; longer values are cut as they were.
constexpr qsizetype kFolderLength = 259;
// Each limit is one less than its buffer, whose last place went to the terminating zero: 512 - 1 =
// 511.
constexpr qsizetype kValueLength = 511;

using Settings = CQuarnSettings;

// The keys of [Default paths] in the order the writer writes them.
const std::pair<QStringView, QString Settings::DefaultPaths::*> kFolderKeys[] = {
    {u"DatabaseDir", &Settings::DefaultPaths::databaseDir},
    {u"TextureDir", &Settings::DefaultPaths::textureDir},
    {u"ProjectDir", &Settings::DefaultPaths::projectDir},
    {u"DxfDir", &Settings::DefaultPaths::dxfDir},
    {u"AutoSaveDir", &Settings::DefaultPaths::autoSaveDir},
    {u"PatternDir", &Settings::DefaultPaths::patternDir},
    {u"DomalProjectDir", &Settings::DefaultPaths::domalProjectDir},
    {u"TempDir", &Settings::DefaultPaths::tempDir},
    {u"QuarnEditDir", &Settings::DefaultPaths::quarnEditDir},
};

// The switches of [Settings]. An entry here makes a field both read and written; a missing key
// reads as off for each of them.
const std::pair<QStringView, bool Settings::Display::*> kDisplayKeys[] = {
    {u"Grid", &Settings::Display::grid},
    {u"HelpLines", &Settings::Display::helpLines},
    {u"Color", &Settings::Display::color},
    {u"HidePave", &Settings::Display::hidePave},
    {u"ActivePaveOnly", &Settings::Display::activePaveOnly},
    {u"TileList", &Settings::Display::tileList},
    {u"AreaDims", &Settings::Display::areaDims},
};

// The flags of [Snap]; the writer writes them after Value, Type and Target.
const std::pair<QStringView, bool Settings::Snap::*> kSnapFlagKeys[] = {
    {u"On", &Settings::Snap::on},
    {u"Target_TAreas", &Settings::Snap::targetTAreas},
    {u"Target_CElements", &Settings::Snap::targetCElements},
    {u"Target_HLines", &Settings::Snap::targetHLines},
    {u"Grid", &Settings::Snap::grid},
    {u"Hlines", &Settings::Snap::hlines},
    {u"HXpoints", &Settings::Snap::hxPoints},
    {u"Vertices", &Settings::Snap::vertices},
    {u"Edges", &Settings::Snap::edges},
    {u"GapVertices", &Settings::Snap::gapVertices},
    {u"GapEdges", &Settings::Snap::gapEdges},
    {u"PattVpoints", &Settings::Snap::pattVpoints},
    {u"EdgesCentre", &Settings::Snap::edgesCentre},
};

// The margins share one default, 10, and one range, 0 to 50, which is why a single loop can read
// them. A margin with other limits needs its own ReadInt call.
const std::pair<QStringView, int32_t Settings::Print::*> kMarginKeys[] = {
    {u"TopMargin", &Settings::Print::topMargin},
    {u"BottomMargin", &Settings::Print::bottomMargin},
    {u"LeftMargin", &Settings::Print::leftMargin},
    {u"RightMargin", &Settings::Print::rightMargin},
};

// Each name is a stem for three keys: Pick stands for PickR, PickG and PickB. The default of a
// colour is the same member of a freshly made Colors, so a new entry needs no default here.
const std::pair<QStringView, COLORREF Settings::Colors::*> kColorKeys[] = {
    {u"Pick", &Settings::Colors::pick},
    {u"PickSeg", &Settings::Colors::pickSeg},
    {u"Area", &Settings::Colors::area},
    {u"Hline", &Settings::Colors::hline},
    {u"HlineAuto", &Settings::Colors::hlineAuto},
    {u"Raster", &Settings::Colors::raster},
    {u"Ws", &Settings::Colors::ws},
    {u"Snap", &Settings::Colors::snap},
    {u"PatternVec", &Settings::Colors::patternVec},
};

// The range of an integer key and the value that replaces one outside it.
struct IntRule {
    // Both limits are inclusive: ReadInt replaces only a number below min or above max.
    int32_t min;
    int32_t max;
    // Used for a number that is present but out of range. It need not equal the default for a
    // missing key, which is passed to ReadInt separately.
    int32_t replacement;
};

constexpr int32_t kIntMax = std::numeric_limits<int32_t>::max();

// No int32_t lies outside this range, so the replacement of 0 is never used. ReadColor takes this
// rule because it masks the number itself.
constexpr IntRule Any() { return {std::numeric_limits<int32_t>::min(), kIntMax, 0}; }
// "0 or less gives replacement"
constexpr IntRule Positive(int32_t replacement) { return {1, kIntMax, replacement}; }
// "below min gives replacement"
constexpr IntRule AtLeast(int32_t min, int32_t replacement) { return {min, kIntMax, replacement}; }
// "outside min to max gives replacement"
constexpr IntRule Between(int32_t min, int32_t max, int32_t replacement) { return {min, max, replacement}; }

// The cut comes before any parsing or comparison, so a value of 600 characters is judged by its
// first 511.
QString ReadValue(const ProfileFile& ini, QStringView section, QStringView key)
{
    return ini.ReadString(section, key).left(kValueLength);
}

// An empty value counts as a missing one, so a cleared font name comes back as the default at the
// next read. Where empty is a meaning of its own, as for the DXF editor, ReadValue is the one to
// call.
QString ReadText(const ProfileFile& ini, QStringView section, QStringView key, const QString& defaultValue)
{
    const QString value = ReadValue(ini, section, key);
    return value.isEmpty() ? defaultValue : value;
}

// There is no default: an empty folder stays empty, and only the autosave folder is filled in
// afterwards. The company name is read through here too, for the sake of its length limit.
QString ReadFolder(const ProfileFile& ini, QStringView section, QStringView key)
{
    return ini.ReadString(section, key).left(kFolderLength);
}

// Exactly "1" is on; a missing or empty value gives the default.
bool ReadFlag(const ProfileFile& ini, QStringView section, QStringView key, bool defaultValue)
{
    // Any other non-empty text is off, even for a flag that defaults to on: BrandsInternet=yes
    // gives false.
    const QString value = ReadValue(ini, section, key);
    return value.isEmpty() ? defaultValue : value == u"1";
}

// There are two fallbacks. A missing or empty value gives defaultValue, which is not checked
// against rule; a number outside rule gives rule.replacement, not the nearest limit. With the
// default 2 and Between(0, 8, 6), as for Theme, a missing key gives 2, the text 8 gives 8 and the
// text 9 gives 6.
int32_t ReadInt(const ProfileFile& ini, QStringView section, QStringView key, int32_t defaultValue, IntRule rule)
{
    const QString value = ReadValue(ini, section, key);
    if (value.isEmpty())
        return defaultValue;
    const int32_t number = platform::LeadingInt(value);
    return number < rule.min || number > rule.max ? rule.replacement : number;
}

// Takes no range, unlike ReadInt; a caller that needs limits applies them to the result, as
// ReadDomal does for the sharp angle.
float ReadFloat(const ProfileFile& ini, QStringView section, QStringView key, float defaultValue)
{
    const QString value = ReadValue(ini, section, key);
    return value.isEmpty() ? defaultValue : static_cast<float>(platform::LeadingDouble(value));
}

void WriteText(ProfileFile& ini, QStringView section, QStringView key, const QString& value)
{
    ini.WriteString(section, key, value);
}

// Off is written as 0 rather than left out, because some flags default to on and a missing key
// would switch them on again at the next read.
void WriteFlag(ProfileFile& ini, QStringView section, QStringView key, bool on)
{
    ini.WriteString(section, key, on ? u"1" : u"0");
}

void WriteInt(ProfileFile& ini, QStringView section, QStringView key, int32_t value)
{
    ini.WriteString(section, key, platform::FormatInt(value));
}

// A key formed of two parts: a colour's stem and "R", "Db" and a number.
QString KeyName(QStringView first, QStringView second)
{
    QString key;
    key.reserve(first.size() + second.size());
    return key.append(first).append(second);
}

// Red lies in the lowest byte, as COLORREF has it: red 255, green 128 and blue 0 give 255 + 128 *
// 256 = 33023, or 0x0080FF. Each part must be at most 255, since a larger one would spill into the
// next colour; ReadColor masks its parts for that reason.
COLORREF MakeColor(uint32_t red, uint32_t green, uint32_t blue)
{
    return red | (green << 8) | (blue << 16);
}

// folder followed by name, with the separator the folder already uses: a
// folder typed on Windows keeps its backslashes.
QString AppendFolder(const QString& folder, const QString& name)
{
    // The empty test must come first, as back() may not be called on an empty string. An empty
    // folder gives the bare name, which is a relative path.
    if (folder.isEmpty() || platform::IsPathSeparator(folder.back()))
        return folder + name;
    // The backslash is used only when the folder has backslashes and no slash: D:\Work gives
    // D:\Work\autosave, while a mixed D:\Work/a, or a folder with neither, gets a slash.
    const QChar separator = folder.contains(u'\\') && !folder.contains(u'/') ? u'\\' : u'/';
    return folder + separator + name;
}

} // namespace

// Only stores the three strings; no setting is read from a file until ReadSettings is called.
CQuarnSettings::CQuarnSettings(QString iniPath, QString dataFolder, QString defaults)
    : iniPath_(std::move(iniPath)), dataFolder_(std::move(dataFolder)), defaults_(std::move(defaults))
{
}

// The defaults path is used only when it is given and iniPath_ does not exist yet. The test is
// made anew at each call, so reading turns to the user's own file as soon as a write has created
// it. From then on this path no longer leads to the defaults, and a key missing from the user's
// file takes the default coded in its reader.
QString CQuarnSettings::ReadPath() const
{
    return defaults_.isEmpty() || QFileInfo::exists(iniPath_) ? iniPath_ : defaults_;
}

CQuarnSettings::~CQuarnSettings() = default;

// Overwrites the fields in memory, so changes not yet written are lost when it is called again.
void CQuarnSettings::ReadSettings()
{
    // Read once: every key from the same text.
    const ProfileFile ini(ReadPath(), ProfileFile::Mode::Snapshot);
    // The readers use no results of one another, so their order is free. A step that does depend
    // on an earlier value, such as the autosave folder on the project folder, stays within one
    // reader.
    ReadGeneralAndPaths(ini);
    ReadUserInfoAndInternet(ini);
    ReadGrids(ini);
    ReadSnap(ini);
    ReadViewAndOutputSwitches(ini);
    ReadJpgAndDxfExport(ini);
    ReadPrint(ini);
    ReadDomal(ini);
    ReadColors();
    ReadPaveSettings(ini);
    ReadDatabases(ini);
}

void CQuarnSettings::ReadGeneralAndPaths(const ProfileFile& ini)
{
    general.mbError = ReadFlag(ini, kGeneral, u"MBerror", false);
    for (const auto& [key, folder] : kFolderKeys)
        defaultPaths.*folder = ReadFolder(ini, kDefaultPaths, key);
    // Must come after the loop, because MakeAutoSaveDir builds on the project folder just read.
    if (defaultPaths.autoSaveDir.isEmpty())
        MakeAutoSaveDir();
}

// Without a project folder the autosave folder lies in the data folder, not
// in the root of the file system.
void CQuarnSettings::MakeAutoSaveDir()
{
    const QString& base = defaultPaths.projectDir.isEmpty() ? dataFolder_ : defaultPaths.projectDir;
    // Cut once more after joining, so that the folder used now is the one a later read of the
    // saved value gives. WriteDefaultPaths stores this folder like the others; after that the key
    // is no longer empty, and a new project folder does not move the autosave folder by itself.
    defaultPaths.autoSaveDir = AppendFolder(base, QStringLiteral("autosave")).left(kFolderLength);
    // A folder written on Windows ("C:\...") names no place here; a failure
    // to create the folder is left to the autosave that writes into it.
    const QString folder = platform::ToFileSystemPath(defaultPaths.autoSaveDir);
    // The drive letter is looked for in the text as stored, not in the converted path. Relative
    // paths are left out because mkpath would create them below whatever the current directory
    // happens to be.
    if (!platform::HasDriveLetter(defaultPaths.autoSaveDir) && QDir::isAbsolutePath(folder))
        QDir().mkpath(folder);
}

void CQuarnSettings::ReadUserInfoAndInternet(const ProfileFile& ini)
{
    userInfo.company = ReadFolder(ini, kUserInfo, u"Company");
    userInfo.companyLogoPath = ReadValue(ini, kUserInfo, u"CompanyLogoPath");
    userInfo.companyInfo1 = ReadValue(ini, kUserInfo, u"CompanyInfo1");
    userInfo.companyInfo2 = ReadValue(ini, kUserInfo, u"CompanyInfo2");
    userInfo.companyInfo3 = ReadValue(ini, kUserInfo, u"CompanyInfo3");
    userInfo.companyInfo4 = ReadValue(ini, kUserInfo, u"CompanyInfo4");
    userInfo.companyLogo = ReadFlag(ini, kUserInfo, u"CompanyLogo", false);
    // A fresh object supplies the built-in addresses, so they are kept in the class alone and not
    // repeated here.
    const Internet builtIn;
    internet.databases = ReadText(ini, kInternet, u"Databases", builtIn.databases);
    internet.data = ReadText(ini, kInternet, u"Data", builtIn.data);
}

void CQuarnSettings::ReadGrids(const ProfileFile& ini)
{
    // Positive(100) keeps a step of 0 or less out of the grid: 0 and -5 both give 100, as a
    // missing key does. The reference values follow the same rule, so a stored RefX of 0 also
    // becomes 100.
    paveGrid.stepX = ReadInt(ini, kPaveGrid, u"StepX", 100, Positive(100));
    paveGrid.stepY = ReadInt(ini, kPaveGrid, u"StepY", 100, Positive(100));
    paveGrid.refX = ReadInt(ini, kPaveGrid, u"RefX", 100, Positive(100));
    paveGrid.refY = ReadInt(ini, kPaveGrid, u"RefY", 100, Positive(100));
    pattern.gridStepX = ReadInt(ini, kPattern, u"GridStepX", 50, Positive(50));
    pattern.gridStepY = ReadInt(ini, kPattern, u"GridStepY", 50, Positive(50));
    // 3000 is the smallest size as well as the default: 2999 becomes 3000, while 3001 is kept.
    pattern.sizeX = ReadInt(ini, kPattern, u"SizeX", 3000, AtLeast(3000, 3000));
    pattern.sizeY = ReadInt(ini, kPattern, u"SizeY", 3000, AtLeast(3000, 3000));
    coordsStack.size = ReadInt(ini, kCoordsStack, u"Size", 10, Positive(10));
}

void CQuarnSettings::ReadSnap(const ProfileFile& ini)
{
    // Gives the values for missing keys. The numbers in the rules apply only to values out of
    // range: a Type of 3 becomes 0 and a Target of 0 becomes 3.
    const Snap defaults;
    snap.value = ReadInt(ini, kSnap, u"Value", defaults.value, Positive(5));
    snap.type = ReadInt(ini, kSnap, u"Type", defaults.type, Between(0, 2, 0));
    snap.target = ReadInt(ini, kSnap, u"Target", defaults.target, Between(1, 3, 3));
    // The same member pointer picks the field to set and its default, so a flag added to the table
    // takes its default from the class.
    for (const auto& [key, flag] : kSnapFlagKeys)
        snap.*flag = ReadFlag(ini, kSnap, key, defaults.*flag);
}

void CQuarnSettings::ReadViewAndOutputSwitches(const ProfileFile& ini)
{
    for (const auto& [key, flag] : kDisplayKeys)
        display.*flag = ReadFlag(ini, kSettings, key, false);
    drawing.simpleEdit = ReadFlag(ini, kDrawing, u"SimpleEdit", false);
    drawing.paveRefAsHline = ReadFlag(ini, kDrawing, u"PaveRefAsHline", false);
    thumbnails.tilesMax = ReadInt(ini, kThumbnails, u"TilesMax", 300, Positive(300));
    thumbnails.patternsPanel = ReadFlag(ini, kThumbnails, u"PatternsPanel", false);
    // 0 is accepted although the fallback is 1: a missing key and -1 both give 1, but a stored 0
    // stays 0.
    thumbnails.patternsPanelTarget = ReadInt(ini, kThumbnails, u"PatternsPanelTarget", 1, AtLeast(0, 1));
    keyBindings.multiSel = ReadInt(ini, kKeyBindings, u"MultiSel", 0, Between(0, 1, 0));
    outputs.brandsInternet = ReadFlag(ini, kOutputs, u"BrandsInternet", true);
    autoSave.minutes = ReadInt(ini, kAutoSave, u"Minutes", 3, Positive(3));
    autoSave.enabled = ReadFlag(ini, kAutoSave, u"Enabled", false);
    // The only key of this group whose default and replacement differ: a missing theme gives 2,
    // one outside 0 to 8 gives 6.
    gui.theme = ReadInt(ini, kGui, u"Theme", 2, Between(0, 8, 6));
    newProject.keepPatterns = ReadFlag(ini, kNewProject, u"KeepPatterns", true);
    decorTiles.handleInvisible = ReadInt(ini, kDecorTiles, u"HandleInvisible", 0, Between(0, 2, 0));
}

void CQuarnSettings::ReadJpgAndDxfExport(const ProfileFile& ini)
{
    jpgExport.autoPatternSave = ReadFlag(ini, kJpgExport, u"AutoPatternSave", false);
    jpgExport.noGrid = ReadFlag(ini, kJpgExport, u"NoGrid", false);
    jpgExport.noHlines = ReadFlag(ini, kJpgExport, u"NoHlines", false);
    jpgExport.enhancedPattern = ReadFlag(ini, kJpgExport, u"EnhancedPattern", false);
    // The one flag of this section that is on when its key is missing.
    jpgExport.noPaveOutline = ReadFlag(ini, kJpgExport, u"NoPaveOutline", true);
    jpgExport.noOutWall = ReadFlag(ini, kJpgExport, u"NoOutWall", false);
    // A temporary JpgExport supplies the built-in colour, and ReadColor takes it apart to get a
    // default for each of BackgroundR, BackgroundG and BackgroundB.
    jpgExport.background = ReadColor(kJpgExport, u"Background", JpgExport().background);
    jpgExport.areaResize = ReadInt(ini, kJpgExport, u"AreaResize", 0, Between(0, 4, 0));
    jpgExport.patternResize = ReadInt(ini, kJpgExport, u"PatternResize", 0, Between(0, 4, 0));
    jpgExport.projectResize = ReadInt(ini, kJpgExport, u"ProjectResize", 0, Between(0, 4, 0));
    dxfExport.cutTiles = ReadFlag(ini, kDxfExport, u"CutTiles", false);
    dxfExport.run = ReadInt(ini, kDxfExport, u"Run", 0, Between(0, 2, 0));
    dxfExport.editor = ReadValue(ini, kDxfExport, u"Editor");
}

void CQuarnSettings::ReadPrint(const ProfileFile& ini)
{
    const QString arial = QStringLiteral("Arial");
    print.noGrid = ReadFlag(ini, kPrint, u"NoGrid", false);
    print.noHlines = ReadFlag(ini, kPrint, u"NoHlines", false);
    print.tabLines = ReadFlag(ini, kPrint, u"TabLines", true);
    print.pageNums = ReadFlag(ini, kPrint, u"PageNums", true);
    // A margin of 0 is valid and kept; 51 gives 10, not 50.
    for (const auto& [key, margin] : kMarginKeys)
        print.*margin = ReadInt(ini, kPrint, key, 10, Between(0, 50, 10));
    print.headerFont = ReadText(ini, kPrint, u"HeaderFont", arial);
    print.textFont = ReadText(ini, kPrint, u"TextFont", arial);
    print.footerFont = ReadText(ini, kPrint, u"FooterFont", arial);
    // A size out of range returns to the default of its own font, not to the nearest limit: a
    // header size of 31 gives 12, a footer size of 4 gives 6.
    print.headerFontSize = ReadInt(ini, kPrint, u"HeaderFontSize", 12, Between(5, 30, 12));
    print.textFontSize = ReadInt(ini, kPrint, u"TextFontSize", 8, Between(5, 30, 8));
    print.footerFontSize = ReadInt(ini, kPrint, u"FooterFontSize", 6, Between(5, 30, 6));
}

void CQuarnSettings::ReadDomal(const ProfileFile& ini)
{
    domal.split = false; // splitting is chosen per transfer, never taken from the file
    domal.maxNoSplitArea = ReadFloat(ini, kDomal, u"MaxNoSplitArea", 20.0f);
    // Compared as text: only the two smaller lengths that the writer's "%.3f"
    // gives are taken, anything else is the full 1.024 m.
    const QString segment = ReadValue(ini, kDomal, u"SplitSegment");
    // The match is exact, so 0.2560 or 0.5 also gives 1.024. WriteDomal must go on writing three
    // decimals for its own values to be recognised here.
    domal.splitSegment = segment == u"0.256" ? 0.256f : segment == u"0.512" ? 0.512f : 1.024f;
    domal.textureQuality = ReadInt(ini, kDomal, u"TextureQuality", 1, Between(0, 2, 1));
    domal.windowMode = ReadInt(ini, kDomal, u"WindowMode", 0, Between(0, 2, 0));
    domal.bmp = ReadFlag(ini, kDomal, u"BMP", false);
    domal.dmDuration = ReadInt(ini, kDomal, u"DM_Duration", 0, Between(0, 2, 0));
    // Read as a flag but kept as a number, 1 or 0; a missing key gives 1.
    domal.dmSharpEdges = ReadFlag(ini, kDomal, u"DM_SharpEdges", true) ? 1 : 0;
    const float angle = ReadFloat(ini, kDomal, u"DM_SharpAngle", 0.0f);
    // An angle outside 0 to 359 is dropped, not wrapped round: 370 gives 0 rather than 10, and so
    // does 359.5.
    domal.dmSharpAngle = angle < 0.0f || angle > 359.0f ? 0.0f : angle;
    domal.dmEpsilon = ReadFloat(ini, kDomal, u"DM_Epsilon", 0.0f);
}

void CQuarnSettings::ReadColors()
{
    const Colors defaults;
    for (const auto& [stem, color] : kColorKeys)
        colors.*color = ReadColor(kColors, stem, defaults.*color);
}

void CQuarnSettings::ReadPaveSettings(const ProfileFile& ini)
{
    const PaveSettings defaults;
    // A missing key takes the default of the class, while 0 or less gives 5, whatever that default
    // is.
    paveSettings.gap = ReadInt(ini, kPaveSettings, u"Gap", defaults.gap, Positive(5));
    paveSettings.thickness = ReadInt(ini, kPaveSettings, u"Thickness", defaults.thickness, Positive(5));
    paveSettings.refVertex = ReadInt(ini, kPaveSettings, u"RefVertex", defaults.refVertex, Between(0, 1, 1));
    // The origin's offset belongs to one laying: it is written, but a new run
    // starts without it.
    paveSettings.refOffX = 0;
    paveSettings.refOffY = 0;
    // The stem shares its name with the integer key Gap above, but the colour lives in GapR, GapG
    // and GapB, so the two do not collide.
    paveSettings.gapColor = ReadColor(kPaveSettings, u"Gap", defaults.gapColor);
    paveSettings.wallColor = ReadColor(kPaveSettings, u"Wall", defaults.wallColor);
}

// Only pairs up to Count are read, and a pair without a database is left
// out, so the list may hold fewer pairs than Count says.
void CQuarnSettings::ReadDatabases(const ProfileFile& ini)
{
    // A negative Count becomes 0, and the loop below then does not run.
    databaseCount = ReadInt(ini, kDatabases, u"Count", 0, AtLeast(0, 0));
    // Emptied first, since Add appends without looking for duplicates and a second read would
    // double the list.
    databases.RemoveAll();
    for (int32_t i = 1; i <= databaseCount; ++i) {
        const QString number = platform::FormatInt(i);
        const QString database = ReadValue(ini, kDatabases, KeyName(u"Db", number));
        const QString textures = ReadValue(ini, kDatabases, KeyName(u"Tex", number));
        // A gap ends neither the loop nor the numbering. With Count=3 and an empty Db2 the list
        // gets Db1 and Db3, and databaseCount stays 3 until WriteDatabases sets it to 2 and stores
        // the former third pair as Db2.
        if (database.isEmpty())
            continue;
        databases.Add(database, textures);
        // Read after Add, because SetRefused finds its record by name and needs it in the list. It
        // marks each record of that name, so a stamp on a later duplicate also reaches the earlier
        // one.
        const QString refused = ReadValue(ini, kDatabases, KeyName(u"Refused", number));
        if (!refused.isEmpty())
            databases.SetRefused(database, refused);
    }
}

// Works from a section and a stem alone, so callers need no open file. Each part that is missing
// falls back to the same part of defaultColor: a file holding only PickR changes the red of that
// colour and leaves its green and blue at the default.
COLORREF CQuarnSettings::ReadColor(QStringView section, QStringView stem, COLORREF defaultColor) const
{
    const ProfileFile ini(ReadPath());
    const auto component = [&](QStringView suffix, int shift) {
        const uint32_t fallback = (defaultColor >> shift) & 0xFF;
        const int32_t value = ReadInt(ini, section, KeyName(stem, suffix), static_cast<int32_t>(fallback), Any());
        // Keeps the lowest eight bits instead of limiting the number: 256 gives 0, 300 gives 44
        // and -1 gives 255. This ensures that MakeColor gets parts that fit their bytes.
        return static_cast<uint32_t>(value) & 0xFF;
    };
    return MakeColor(component(u"R", 0), component(u"G", 8), component(u"B", 16));
}

// The reverse of ReadColor, under the same three key names. Called by itself it opens and flushes
// the file; called from a section writer it adds to the file already open.
void CQuarnSettings::WriteColor(QStringView section, QStringView stem, COLORREF color)
{
    WriteIni([&](ProfileFile& ini) {
        WriteInt(ini, section, KeyName(stem, u"R"), static_cast<int32_t>(color & 0xFF));
        WriteInt(ini, section, KeyName(stem, u"G"), static_cast<int32_t>((color >> 8) & 0xFF));
        WriteInt(ini, section, KeyName(stem, u"B"), static_cast<int32_t>((color >> 16) & 0xFF));
    });
}

// The sections in the order of a fresh file, in one write of the file (none
// when nothing changed). An off log switch is not written, so a hand-set
// MBerror=1 stays in the file.
void CQuarnSettings::WriteSettings()
{
    WriteIni([this](ProfileFile& ini) {
        if (general.mbError)
            WriteFlag(ini, kGeneral, u"MBerror", true);
        // This and the calls below each go through WriteIni again, which finds openIni_ set and
        // lends them the same file. None of them flushes; that happens once, after the last one
        // returns.
        WriteSettingsSection();
        WriteDefaultPaths();
        WriteUserInfo();
        WritePattern();
        WritePaveGrid();
        WritePaveSettings();
        WriteDecorTiles();
        WriteCoordsStack();
        WriteDrawing();
        WriteSnap();
        WriteJpgExport();
        WriteDxfExport();
        WritePrint();
        WriteDomal();
        WriteColors();
        WriteAutoSave();
        WriteNewProject();
        WriteOutputs();
        WriteKeyBindings();
        WriteThumbnails();
        WriteDatabases();
        WriteInternet();
    });
}

// Lets a caller group several Write methods into one write of the file. The callback gets no file,
// because the methods it calls find it through openIni_.
void CQuarnSettings::WriteTogether(const std::function<void()>& writes)
{
    WriteIni([&writes](ProfileFile&) { writes(); });
}

// The single way to the file for all writers. The outermost call opens the file, publishes it in
// openIni_ and flushes it at the end; a call made meanwhile from inside write gets the same object
// and returns without flushing. A section writer therefore works the same alone or as part of a
// group, but in a group its changes wait for the outermost call to finish.
void CQuarnSettings::WriteIni(const std::function<void(ProfileFile&)>& write)
{
    if (openIni_) {
        write(*openIni_);
        return;
    }
    ProfileFile ini(iniPath_, ProfileFile::Mode::Snapshot, defaults_);
    openIni_ = &ini;
    // openIni_ points to a local object, so it must be cleared before that object goes. The guard
    // is declared after ini and is therefore destroyed first, also when write throws. Without it
    // the next write would use a dangling pointer.
    const auto closed = qScopeGuard([this] { openIni_ = nullptr; });
    write(ini);
    ini.Flush();
}

void CQuarnSettings::WriteSettingsSection()
{
    WriteIni([this](ProfileFile& ini) {
        for (const auto& [key, flag] : kDisplayKeys)
            WriteFlag(ini, kSettings, key, display.*flag);
    });
}

void CQuarnSettings::WriteDefaultPaths()
{
    WriteIni([this](ProfileFile& ini) {
        for (const auto& [key, folder] : kFolderKeys)
            WriteText(ini, kDefaultPaths, key, defaultPaths.*folder);
    });
}

// The texts are written uncut, and the length limits apply on reading: a company name of 300
// characters comes back with its first 259.
void CQuarnSettings::WriteUserInfo()
{
    WriteIni([this](ProfileFile& ini) {
        WriteText(ini, kUserInfo, u"Company", userInfo.company);
        WriteText(ini, kUserInfo, u"CompanyInfo1", userInfo.companyInfo1);
        WriteText(ini, kUserInfo, u"CompanyInfo2", userInfo.companyInfo2);
        WriteText(ini, kUserInfo, u"CompanyInfo3", userInfo.companyInfo3);
        WriteText(ini, kUserInfo, u"CompanyInfo4", userInfo.companyInfo4);
        WriteFlag(ini, kUserInfo, u"CompanyLogo", userInfo.companyLogo);
        WriteText(ini, kUserInfo, u"CompanyLogoPath", userInfo.companyLogoPath);
    });
}

// The writers do not check ranges; that is left to the readers. A step set to 0 in memory is saved
// as 0 and comes back as 100.
void CQuarnSettings::WritePaveGrid()
{
    WriteIni([this](ProfileFile& ini) {
        WriteInt(ini, kPaveGrid, u"StepX", paveGrid.stepX);
        WriteInt(ini, kPaveGrid, u"StepY", paveGrid.stepY);
        WriteInt(ini, kPaveGrid, u"RefX", paveGrid.refX);
        WriteInt(ini, kPaveGrid, u"RefY", paveGrid.refY);
    });
}

void CQuarnSettings::WritePattern()
{
    WriteIni([this](ProfileFile& ini) {
        WriteInt(ini, kPattern, u"GridStepX", pattern.gridStepX);
        WriteInt(ini, kPattern, u"GridStepY", pattern.gridStepY);
        WriteInt(ini, kPattern, u"SizeX", pattern.sizeX);
        WriteInt(ini, kPattern, u"SizeY", pattern.sizeY);
    });
}

void CQuarnSettings::WriteSnap()
{
    WriteIni([this](ProfileFile& ini) {
        WriteInt(ini, kSnap, u"Value", snap.value);
        WriteInt(ini, kSnap, u"Type", snap.type);
        WriteInt(ini, kSnap, u"Target", snap.target);
        for (const auto& [key, flag] : kSnapFlagKeys)
            WriteFlag(ini, kSnap, key, snap.*flag);
    });
}

void CQuarnSettings::WriteCoordsStack()
{
    WriteIni([this](ProfileFile& ini) {
        WriteInt(ini, kCoordsStack, u"Size", coordsStack.size);
    });
}

void CQuarnSettings::WriteDrawing()
{
    WriteIni([this](ProfileFile& ini) {
        WriteFlag(ini, kDrawing, u"SimpleEdit", drawing.simpleEdit);
        WriteFlag(ini, kDrawing, u"PaveRefAsHline", drawing.paveRefAsHline);
    });
}

void CQuarnSettings::WriteDxfExport()
{
    WriteIni([this](ProfileFile& ini) {
        WriteFlag(ini, kDxfExport, u"CutTiles", dxfExport.cutTiles);
        WriteInt(ini, kDxfExport, u"Run", dxfExport.run);
        WriteText(ini, kDxfExport, u"Editor", dxfExport.editor);
    });
}

void CQuarnSettings::WriteJpgExport()
{
    WriteIni([this](ProfileFile& ini) {
        WriteFlag(ini, kJpgExport, u"AutoPatternSave", jpgExport.autoPatternSave);
        WriteFlag(ini, kJpgExport, u"EnhancedPattern", jpgExport.enhancedPattern);
        WriteFlag(ini, kJpgExport, u"NoGrid", jpgExport.noGrid);
        WriteFlag(ini, kJpgExport, u"NoHlines", jpgExport.noHlines);
        WriteFlag(ini, kJpgExport, u"NoPaveOutline", jpgExport.noPaveOutline);
        WriteFlag(ini, kJpgExport, u"NoOutWall", jpgExport.noOutWall);
        // A nested WriteIni call: the three colour keys join the file that is already open here.
        WriteColor(kJpgExport, u"Background", jpgExport.background);
        WriteInt(ini, kJpgExport, u"AreaResize", jpgExport.areaResize);
        WriteInt(ini, kJpgExport, u"PatternResize", jpgExport.patternResize);
        WriteInt(ini, kJpgExport, u"ProjectResize", jpgExport.projectResize);
    });
}

void CQuarnSettings::WritePaveSettings()
{
    WriteIni([this](ProfileFile& ini) {
        WriteInt(ini, kPaveSettings, u"Gap", paveSettings.gap);
        WriteInt(ini, kPaveSettings, u"Thickness", paveSettings.thickness);
        WriteInt(ini, kPaveSettings, u"RefVertex", paveSettings.refVertex);
        WriteInt(ini, kPaveSettings, u"RefOffX", paveSettings.refOffX);
        WriteInt(ini, kPaveSettings, u"RefOffY", paveSettings.refOffY);
        WriteColor(kPaveSettings, u"Gap", paveSettings.gapColor);
        WriteColor(kPaveSettings, u"Wall", paveSettings.wallColor);
    });
}

void CQuarnSettings::WriteDecorTiles()
{
    WriteIni([this](ProfileFile& ini) {
        WriteInt(ini, kDecorTiles, u"HandleInvisible", decorTiles.handleInvisible);
    });
}

void CQuarnSettings::WritePrint()
{
    WriteIni([this](ProfileFile& ini) {
        WriteFlag(ini, kPrint, u"NoGrid", print.noGrid);
        WriteFlag(ini, kPrint, u"NoHlines", print.noHlines);
        WriteFlag(ini, kPrint, u"TabLines", print.tabLines);
        WriteFlag(ini, kPrint, u"PageNums", print.pageNums);
        for (const auto& [key, margin] : kMarginKeys)
            WriteInt(ini, kPrint, key, print.*margin);
        WriteText(ini, kPrint, u"HeaderFont", print.headerFont);
        WriteInt(ini, kPrint, u"HeaderFontSize", print.headerFontSize);
        WriteText(ini, kPrint, u"TextFont", print.textFont);
        WriteInt(ini, kPrint, u"TextFontSize", print.textFontSize);
        WriteText(ini, kPrint, u"FooterFont", print.footerFont);
        WriteInt(ini, kPrint, u"FooterFontSize", print.footerFontSize);
    });
}

// BMP and the DM_ keys are read by ReadDomal but not written here, so values set by hand in the
// file are left as they are. Split is written, though ReadDomal always starts with it off.
void CQuarnSettings::WriteDomal()
{
    WriteIni([this](ProfileFile& ini) {
        WriteFlag(ini, kDomal, u"Split", domal.split);
        WriteText(ini, kDomal, u"MaxNoSplitArea", platform::FormatFixed(domal.maxNoSplitArea));
        // The three decimals are part of the format: ReadDomal compares the text, and with two
        // decimals 0.256 would be stored as 0.26 and read back as 1.024.
        WriteText(ini, kDomal, u"SplitSegment", platform::FormatFixed(domal.splitSegment, 3));
        WriteInt(ini, kDomal, u"TextureQuality", domal.textureQuality);
        WriteInt(ini, kDomal, u"WindowMode", domal.windowMode);
    });
}

// The outer WriteIni has no use for the file itself and leaves its parameter unnamed. It is there
// to hold the file open, so that the nine colours with their 27 keys are flushed once and not nine
// times.
void CQuarnSettings::WriteColors()
{
    WriteIni([this](ProfileFile&) {
        for (const auto& [stem, color] : kColorKeys)
            WriteColor(kColors, stem, colors.*color);
    });
}

void CQuarnSettings::WriteAutoSave()
{
    WriteIni([this](ProfileFile& ini) {
        WriteFlag(ini, kAutoSave, u"Enabled", autoSave.enabled);
        WriteInt(ini, kAutoSave, u"Minutes", autoSave.minutes);
    });
}

void CQuarnSettings::WriteNewProject()
{
    WriteIni([this](ProfileFile& ini) {
        WriteFlag(ini, kNewProject, u"KeepPatterns", newProject.keepPatterns);
    });
}

void CQuarnSettings::WriteOutputs()
{
    WriteIni([this](ProfileFile& ini) {
        WriteFlag(ini, kOutputs, u"BrandsInternet", outputs.brandsInternet);
    });
}

void CQuarnSettings::WriteKeyBindings()
{
    WriteIni([this](ProfileFile& ini) {
        WriteInt(ini, kKeyBindings, u"MultiSel", keyBindings.multiSel);
    });
}

void CQuarnSettings::WriteThumbnails()
{
    WriteIni([this](ProfileFile& ini) {
        WriteInt(ini, kThumbnails, u"TilesMax", thumbnails.tilesMax);
        WriteFlag(ini, kThumbnails, u"PatternsPanel", thumbnails.patternsPanel);
        WriteInt(ini, kThumbnails, u"PatternsPanelTarget", thumbnails.patternsPanelTarget);
    });
}

// Keys of higher numbers left by an earlier, longer list stay in the file;
// the reader never reads beyond Count.
void CQuarnSettings::WriteDatabases()
{
    WriteIni([this](ProfileFile& ini) {
        // Brings the count in line with the list, which may have been changed since the read or
        // have lost pairs without a name.
        databaseCount = databases.GetCount();
        WriteInt(ini, kDatabases, u"Count", databaseCount);
        int32_t i = 0;
        for (const CDatabaseAlias& alias : databases) {
            // The increment comes first, so numbers start at 1, as ReadDatabases expects. A number
            // is only a place in the list and may have belonged to another database before; that
            // is why a Refused key left under it has to be removed when the present one has no
            // stamp.
            const QString number = platform::FormatInt(++i);
            WriteText(ini, kDatabases, KeyName(u"Db", number), alias.name);
            WriteText(ini, kDatabases, KeyName(u"Tex", number), alias.textures);
            // Only a refused database has the key.
            if (alias.refused.isEmpty())
                ini.RemoveKey(kDatabases, KeyName(u"Refused", number));
            else
                WriteText(ini, kDatabases, KeyName(u"Refused", number), alias.refused);
        }
    });
}

// Not among the calls of WriteSettings: the theme is saved only when this method is called.
void CQuarnSettings::WriteGui()
{
    WriteIni([this](ProfileFile& ini) {
        WriteInt(ini, kGui, u"Theme", gui.theme);
    });
}

// An address equal to the built-in one is written as well, and from then on the stored one is used
// even if the built-in one changes. Emptying the key brings the built-in address back, since
// ReadText treats an empty value as missing.
void CQuarnSettings::WriteInternet()
{
    WriteIni([this](ProfileFile& ini) {
        WriteText(ini, kInternet, u"Databases", internet.databases);
        WriteText(ini, kInternet, u"Data", internet.data);
    });
}
