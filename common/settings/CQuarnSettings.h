#pragma once

#include "CDatabaseAliasList.h"

#include <QString>
#include <QStringView>

#include <cstdint>
#include <functional>

namespace platform {
class ProfileFile;
}

// A colour as the files and the drawing code hold it: 0x00BBGGRR.
using COLORREF = uint32_t;

// The settings of the main program and their one store, the main ini file
// "quarn.ini". Each field belongs to one key of the file (a colour to the
// three keys stem + "R", "G", "B") and is named after its section and key:
// [Snap] Value is snap.value. The main program reads the file once at start
// and writes it section by section; the catalogue editor and the picture
// importer read it with the same reader and never write it.
//
// Reading never fails: a missing file, section or key, or an empty value,
// gives the field's default; a value outside its range gives the replacement
// its key names. The writers report nothing: a file that cannot be written
// leaves the fields as they are.
class CQuarnSettings {
public:
    struct General {
        bool mbError = false; // the log records lines only while this is on
    };
    struct Display { // section [Settings]
        bool grid = false;
        bool helpLines = false;
        bool color = false;
        bool tileList = false;
        bool hidePave = false;
        bool activePaveOnly = false;
        bool areaDims = false;
    };
    struct DefaultPaths { // each at most 259 characters
        QString databaseDir;
        QString textureDir;
        QString projectDir;
        QString autoSaveDir;
        QString dxfDir;
        QString domalProjectDir;
        QString patternDir;
        QString tempDir;
        QString quarnEditDir;
    };
    struct UserInfo {
        QString company; // at most 259 characters
        QString companyLogoPath;
        QString companyInfo1;
        QString companyInfo2;
        QString companyInfo3;
        QString companyInfo4;
        bool companyLogo = false;
    };
    struct Internet {
        // download page of tile databases
        QString databases = QStringLiteral("https://www.vyomira.cz/quarn/databaze/");
        // download page of 3D objects for the host
        QString data = QStringLiteral("https://www.vyomira.cz/domal/objekty/");
    };
    struct PaveGrid { // millimetres
        int32_t stepX = 100;
        int32_t stepY = 100;
        int32_t refX = 100;
        int32_t refY = 100;
    };
    struct Pattern { // millimetres
        int32_t gridStepX = 50;
        int32_t gridStepY = 50;
        int32_t sizeX = 3000;
        int32_t sizeY = 3000;
    };
    struct Snap {
        int32_t value = 5;  // snapping distance
        int32_t type = 0;   // unit of value: 0 pixels, 1 millimetres
        int32_t target = 3; // 1 walls and openings, 2 laying areas, 3 both
        bool on = true;
        bool targetTAreas = true;
        bool targetCElements = true;
        bool targetHLines = true;
        bool grid = false;
        bool hlines = false;
        bool hxPoints = false;
        bool vertices = false;
        bool edges = false;
        bool gapVertices = false;
        bool gapEdges = false;
        bool pattVpoints = false;
        bool edgesCentre = false;
    };
    struct Drawing {
        bool simpleEdit = false;
        bool paveRefAsHline = false;
    };
    struct Thumbnails {
        int32_t tilesMax = 300;
        bool patternsPanel = false;
        int32_t patternsPanelTarget = 1; // 0 both previews, 1 pattern bar, 2 area properties
    };
    struct KeyBindings {
        int32_t multiSel = 0; // 0 Ctrl, 1 Shift
    };
    struct CoordsStack {
        int32_t size = 10;
    };
    struct Outputs {
        bool brandsInternet = true;
    };
    struct AutoSave {
        int32_t minutes = 3;
        bool enabled = false;
    };
    struct JpgExport {
        bool autoPatternSave = false;
        bool noGrid = false;
        bool noHlines = false;
        bool enhancedPattern = false;
        bool noPaveOutline = true;
        bool noOutWall = false;
        COLORREF background = 0xFFFFFF;
        int32_t areaResize = 0; // 0 to 4: 1:1 to 1:16
        int32_t patternResize = 0;
        int32_t projectResize = 0;
    };
    struct DxfExport {
        bool cutTiles = false;
        int32_t run = 0; // 0 nothing, 1 open in editor, 2 open in the default program
        QString editor;
    };
    // Parameters of the DXF drawing that no key holds: each run starts with
    // these values.
    struct DxfDrawing {
        int32_t units = 2; // 0 millimetres, 1 centimetres, 2 metres
        QString legendFont = QStringLiteral("Arial");
        int32_t legendTextSize = 60; // mm
        QString idFont = QStringLiteral("Arial");
        int32_t idTextSize = 50;       // mm
        int32_t legendOffset = 100;    // mm from the drawing
        int32_t legendLineHeight = 80; // mm
        // AutoCAD Color Index of the layers
        int32_t legendLayerColor = 254;
        int32_t elementLayerColor = 2;
        int32_t areaLayerColor = 30;
        int32_t tileLayerColor = 140;
    };
    struct Print {
        bool noGrid = false;
        bool noHlines = false;
        bool tabLines = true;
        bool pageNums = true;
        int32_t topMargin = 10; // millimetres
        int32_t bottomMargin = 10;
        int32_t leftMargin = 10;
        int32_t rightMargin = 10;
        QString headerFont = QStringLiteral("Arial");
        QString textFont = QStringLiteral("Arial");
        QString footerFont = QStringLiteral("Arial");
        int32_t headerFontSize = 12;
        int32_t textFontSize = 8;
        int32_t footerFontSize = 6;
    };
    struct Domal {
        bool split = false;
        float maxNoSplitArea = 20.0f; // square metres
        float splitSegment = 1.024f;  // metres: 0.256, 0.512 or 1.024
        int32_t textureQuality = 1;   // 0 preview, 1 design, 2 final
        int32_t windowMode = 0;       // 0 only the active, 1 hide QUARN when inactive, 2 both
        bool bmp = false;
        // Passed on to the host when it creates the 3D objects; read only.
        int32_t dmDuration = 0;
        int32_t dmSharpEdges = 1;
        float dmSharpAngle = 0.0f; // degrees
        float dmEpsilon = 0.0f;
    };
    struct Colors {
        COLORREF pick = 0x0000FF;
        COLORREF pickSeg = 0xFA3CDC;
        COLORREF area = 0xFF0000;
        COLORREF hline = 0x00FF00;
        COLORREF hlineAuto = 0x8C9600;
        COLORREF raster = 0x000000;
        COLORREF ws = 0xC0C0C0;
        COLORREF snap = 0x0000FF;
        COLORREF patternVec = 0xFF0000;
    };
    struct Gui {
        int32_t theme = 2; // 0 to 8
    };
    struct NewProject {
        bool keepPatterns = true;
    };
    struct PaveSettings {
        int32_t gap = 5;       // millimetres
        int32_t thickness = 5; // millimetres
        int32_t refVertex = 1; // 0 top left, 1 bottom left
        int32_t refOffX = 0;   // millimetres; never taken from the file
        int32_t refOffY = 0;
        COLORREF gapColor = 0x9B9B9B;
        COLORREF wallColor = 0xF0F0F0;
    };
    struct DecorTiles {
        int32_t handleInvisible = 0; // 0 ask, 1 remove, 2 keep
    };

    // iniPath: the main ini file. dataFolder: the program's data folder,
    // where the autosave folder goes when no project folder is set.
    // defaults: on a first start, the common defaults the main ini file is
    // made from: read while the file is not there, and written into it,
    // whole, with the first write of the settings.
    CQuarnSettings(QString iniPath, QString dataFolder, QString defaults = {});
    virtual ~CQuarnSettings();

    const QString& IniPath() const { return iniPath_; }
    // The main ini file read from now on (the editors store the path the
    // user chose before each reading); at most 259 characters are kept.
    void SetIniPath(const QString& iniPath) { iniPath_ = iniPath.left(259); }

    // Reads every key into its field. When [Default paths] AutoSaveDir is
    // empty it becomes ProjectDir + "autosave" (the data folder's "autosave"
    // when ProjectDir is empty too), and that folder is created.
    void ReadSettings();

    // Writes every section but [GUI], in the order of a fresh file.
    void WriteSettings();

    // Runs writes (calls of the writers below) as one writing: the file is
    // replaced once with all they changed, or not at all.
    void WriteTogether(const std::function<void()>& writes);

    // One writer per section, each writing its keys in the file's order.
    // Each writer, WriteSettings and WriteColor replace the file once with
    // what they changed, and leave it untouched when every key already holds
    // its value.
    void WriteSettingsSection();
    void WriteDefaultPaths();
    void WriteUserInfo();
    void WritePaveGrid();
    void WritePattern();
    void WriteSnap();
    void WriteCoordsStack();
    void WriteDrawing();
    void WriteDxfExport();
    void WriteJpgExport();
    void WritePaveSettings();
    void WriteDecorTiles();
    void WritePrint();
    void WriteDomal();
    void WriteColors();
    void WriteAutoSave();
    void WriteNewProject();
    void WriteOutputs();
    void WriteKeyBindings();
    void WriteThumbnails();
    void WriteDatabases(); // sets databaseCount to the list's count first
    void WriteGui();

    // The colour of the keys stem + "R", "G", "B": each the low 8 bits of
    // its number; a missing or empty key takes the default's component.
    COLORREF ReadColor(QStringView section, QStringView stem, COLORREF defaultColor) const;
    void WriteColor(QStringView section, QStringView stem, COLORREF color);

    General general;
    Display display;
    DefaultPaths defaultPaths;
    UserInfo userInfo;
    Internet internet;
    PaveGrid paveGrid;
    Pattern pattern;
    Snap snap;
    Drawing drawing;
    Thumbnails thumbnails;
    KeyBindings keyBindings;
    CoordsStack coordsStack;
    Outputs outputs;
    AutoSave autoSave;
    JpgExport jpgExport;
    DxfExport dxfExport;
    DxfDrawing dxfDrawing;
    Print print;
    Domal domal;
    Colors colors;
    Gui gui;
    int32_t databaseCount = 0; // [Databases] Count
    CDatabaseAliasList databases;
    NewProject newProject;
    PaveSettings paveSettings;
    DecorTiles decorTiles;

private:
    void ReadGeneralAndPaths(const platform::ProfileFile& ini);
    void ReadUserInfoAndInternet(const platform::ProfileFile& ini);
    void ReadGrids(const platform::ProfileFile& ini);
    void ReadSnap(const platform::ProfileFile& ini);
    void ReadViewAndOutputSwitches(const platform::ProfileFile& ini);
    void ReadJpgAndDxfExport(const platform::ProfileFile& ini);
    void ReadPrint(const platform::ProfileFile& ini);
    void ReadDomal(const platform::ProfileFile& ini);
    void ReadColors();
    void ReadPaveSettings(const platform::ProfileFile& ini);
    void ReadDatabases(const platform::ProfileFile& ini);
    void MakeAutoSaveDir();
    void WriteInternet();
    // The file the settings are read from: the main ini file, or on a first
    // start, until it is written, the defaults.
    QString ReadPath() const;
    // Runs write on the ini file of this writing: the one an enclosing
    // writer holds open, else a snapshot of its own, written once write is
    // done.
    void WriteIni(const std::function<void(platform::ProfileFile&)>& write);

    QString iniPath_;
    QString dataFolder_;
    QString defaults_;
    // The file of the writing under way; null between writings.
    platform::ProfileFile* openIni_ = nullptr;
};
