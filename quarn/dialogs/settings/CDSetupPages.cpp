/*
 * Lays out the settings pages row by row and ties their controls to fields through pointers. A
 * control's row, id, label, allowed range and target are given in one call, and the page uses the
 * target when it loads or is read. Enabling rules follow the present state of the controls, and
 * browse buttons write into the controls alone, so a chosen path reaches the settings only by way
 * of OK. Ids need to be unique within one page only: 1046, for example, returns on several, which
 * is why a field is addressed together with its page.
 */
#include "CDSetup.h"

#include "CSetupPage.h"
#include "doc/CQuarnDoc.h"
#include "text/PathText.h"
#include "ui/UiServices.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QComboBox>
#include <QFileInfo>
#include <QLineEdit>

#include <utility>

// The pages of the settings dialog, in tab order. Each binds its controls to
// the working copy of the settings (m_working), loaded by LoadWorkingValues.

void CDSetup::BuildGridPage()
{
    // LoadWorkingValues has replaced both raster steps and the reference point with those of the
    // open project, so the page shows these and not the stored settings; the pattern sizes below
    // do come from the settings.
    CSetupPage* page = AddPage(QStringLiteral("CDSetupRaster"), QStringLiteral("Mřížka"));
    CQuarnSettings::PaveGrid& grid = m_working.paveGrid;
    CQuarnSettings::Pattern& pattern = m_working.pattern;
    constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
    page->Label(0, 0, QStringLiteral("Návrh pokládky"), 2);
    // A raster step of 0 would never finish drawing: the steps start at 1.
    page->Whole(1, 1040, QStringLiteral("Krok rastru [mm] x:"), &grid.stepX, 1, kMax);
    page->Whole(2, 1045, QStringLiteral("y:"), &grid.stepY, 1, kMax);
    // Counted from the wall's lower left corner, so unlike the steps 0 is a valid entry; a
    // negative one is out of range.
    page->Whole(3, 1042, QStringLiteral("Počátek (ref. bod) [mm] x:"), &grid.refX, 0, kMax);
    page->Whole(4, 1043, QStringLiteral("y:"), &grid.refY, 0, kMax);
    page->Label(5, 0, QStringLiteral("Návrh vzoru"), 2);
    page->Whole(6, 1041, QStringLiteral("Krok rastru [mm] x:"), &pattern.gridStepX, 1, kMax);
    page->Whole(7, 1046, QStringLiteral("y:"), &pattern.gridStepY, 1, kMax);
    // The range starts at 0 although the label names 3000: a smaller entry passes here and
    // ApplyPatternWorkspace raises it, so 1200 becomes 3000.
    page->Whole(8, 1044, QStringLiteral("Velikost pracovní plochy [mm] šířka (min. 3000):"), &pattern.sizeX, 0, kMax);
    page->Whole(9, 1047, QStringLiteral("výška (min. 3000):"), &pattern.sizeY, 0, kMax);
}

void CDSetup::BuildLayingPage()
{
    CSetupPage* page = AddPage(QStringLiteral("CDSetupPave"), QStringLiteral("Pokládka"));
    // OnOk copies gap, gap colour, thickness and reference corner one by one, so another control
    // bound to this struct has no effect until it gets its own line there.
    CQuarnSettings::PaveSettings& pave = m_working.paveSettings;
    constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
    page->Label(0, 0, QStringLiteral("Implicitní parametry pokládky"), 2);
    page->Whole(1, 1037, QStringLiteral("Šířka spáry [mm]:"), &pave.gap, 0, kMax);
    page->Colour(2, 1041, 1039, QString(), QStringLiteral("Barva..."), &pave.gapColor, Ui());
    page->Whole(3, 1038, QStringLiteral("Tloušťka [mm]:"), &pave.thickness, 0, kMax);
    // The chosen position is what gets stored, here 0 for the upper and 1 for the lower left
    // corner, so swapping the entries would change the meaning of saved settings.
    page->Combo(4, 1204, QStringLiteral("Počátek pokládky vzhledem k dlaždici — Roh dlaždice:"),
                {QStringLiteral("levý horní"), QStringLiteral("levý dolní")}, &pave.refVertex);
    page->Label(5, 0, QStringLiteral("Dekory — Odstraňování nedostupných dekorů:"), 2);
    page->Radios(6, {{1471, QStringLiteral("zeptat se")}, {1472, QStringLiteral("odstraňovat automaticky")},
                     {1473, QStringLiteral("neodstraňovat")}},
                 &m_working.decorTiles.handleInvisible);
}

void CDSetup::BuildSnapPage()
{
    CSetupPage* page = AddPage(QStringLiteral("CDSetupSnap"), QStringLiteral("Přichytávání"));
    // Value and unit go to the document together through SetSnapThreshold; the three target
    // switches are copied singly in OnOk. Nothing here converts the value when the unit changes:
    // 10 pixels become 10 millimetres.
    CQuarnSettings::Snap& snap = m_working.snap;
    page->Label(0, 0, QStringLiteral("Přichytávání k objektům v projektu"), 2);
    page->Whole(1, 1046, QStringLiteral("hodntota:"), &snap.value, 0, std::numeric_limits<int32_t>::max());
    // Each radio button takes a row of its own: two buttons fill rows 2 and 3, so the next label
    // stands on row 4.
    page->Radios(2, {{1153, QStringLiteral("pixely")}, {1154, QStringLiteral("milimetry")}}, &snap.type);
    page->Label(4, 0, QStringLiteral("objekty:"));
    page->Check(5, 1171, QStringLiteral("stěny, otvory"), &snap.targetCElements);
    page->Check(6, 1030, QStringLiteral("plochy pokládky"), &snap.targetTAreas);
    page->Check(7, 1515, QStringLiteral("pomocné linky"), &snap.targetHLines);
}

void CDSetup::BuildHostPage()
{
    // The first page with a tab in host mode, since the three before it are left out; in normal
    // mode it is the fourth, index 3.
    CSetupPage* page = AddPage(QStringLiteral("CDSetupDomal"), QStringLiteral("Domal"));
    CQuarnSettings::Domal& domal = m_working.domal;
    page->Label(0, 0, QStringLiteral("Nastavení výstupu do Domalu"), 2);
    page->Slider(1, 1475, QStringLiteral("Kvalita textur:"), 2,
                 {QStringLiteral("nižší - náhledové zobrazení"), QStringLiteral("střední - návrhové zobrazení"),
                  QStringLiteral("vysoká - finální zobrazení")},
                 &domal.textureQuality);
    page->Combo(2, 1081, QStringLiteral("Režim oken — Viditelnost Domal/QUARN:"),
                {QStringLiteral("Pouze aktivní (skrývat neaktivní)"), QStringLiteral("Skrývat neaktivní QUARN"),
                 QStringLiteral("Souběžné zobrazení (neskrývat nic)")},
                &domal.windowMode);
    // The split controls stay hidden; their values pass through OK unchanged.
    page->Check(3, 1192, QStringLiteral("Dělit plochu od obsahu:"), &domal.split)->hide();
    page->Real(4, 1050, QStringLiteral("m2"), &domal.maxNoSplitArea);
    // Bound to the position and not to the length: OnOk looks the length up in kSplitSegments, so
    // position 1 is stored as 0.512.
    page->Slider(5, 1474, QStringLiteral("délka úseku:"), 2,
                 {QStringLiteral("0.256 m"), QStringLiteral("0.512 m"), QStringLiteral("1.024 m")},
                 &m_splitSegmentPosition)
        ->hide();
    page->ControlOf<QLineEdit>(1050)->hide();
    // The rule asks the controls and not m_working, because the working copy gets the user's
    // entries only when OK reads the page.
    page->SetEnablingRule([page] {
        const bool split = page->ControlOf<QAbstractButton>(1192)->isChecked();
        platform::EnableControl(*page, 1474, split);
        platform::EnableControl(*page, 1050, split);
    });
}

void CDSetup::BuildExportPage()
{
    CSetupPage* page = AddPage(QStringLiteral("CDSetupExport"), QStringLiteral("Export"));
    CQuarnSettings::JpgExport& jpg = m_working.jpgExport;
    // Unlike the JPG options, which OnOk copies as a whole, the DXF fields are copied one by one,
    // and the editor only under a condition.
    CQuarnSettings::DxfExport& dxf = m_working.dxfExport;
    page->Label(0, 0, QStringLiteral("Export JPG"), 2);
    page->Check(1, 1184, QStringLiteral("automaticky vytvářet při ukládání vzoru"), &jpg.autoPatternSave);
    page->Check(2, 1189, QStringLiteral("jpg vzoru s ukázkou pokládky"), &jpg.enhancedPattern);
    page->Check(3, 1185, QStringLiteral("nekreslit rastr*"), &jpg.noGrid);
    page->Check(4, 1186, QStringLiteral("nekreslit pomocné linky*"), &jpg.noHlines);
    page->Check(5, 1190, QStringLiteral("nekreslit obrys ploch s pokládkou"), &jpg.noPaveOutline);
    page->Check(6, 1192, QStringLiteral("nekreslit okraj vně stěny"), &jpg.noOutWall);
    page->Colour(7, 1047, 1048, QString(), QStringLiteral("Barva pozadí..."), &jpg.background, Ui());
    // Five labels for positions 0 to 4. Position n stands for 1:2^n, which OnOk computes by
    // shifting, so a further label needs the clamp there widened too.
    const QStringList marks{QStringLiteral("1:1"), QStringLiteral("1:2"), QStringLiteral("1:4"), QStringLiteral("1:8"),
                            QStringLiteral("1:16")};
    page->Slider(8, 1489, QStringLiteral("Úprava rozměru plochy:"), 4, marks, &jpg.areaResize);
    page->Slider(9, 1488, QStringLiteral("projekt:"), 4, marks, &jpg.projectResize);
    page->Slider(10, 1484, QStringLiteral("vzory:"), 4, marks, &jpg.patternResize);
    page->Label(11, 0, QStringLiteral("* když nezatrženo, vykreslení proběhne podle aktuálního nastavení zobrazení"), 3);
    page->Label(12, 0, QStringLiteral("Export DXF"), 2);
    page->Check(13, 1193, QStringLiteral("ořezat dlaždice"), &dxf.cutTiles);
    // Position 1, the chosen program, is tested by number in the enabling rule below and in OnOk;
    // new entries belong after the existing ones.
    page->Combo(14, 1081, QStringLiteral("Akce po exportu:"),
                {QStringLiteral("žádná"), QStringLiteral("otevřít ve vybraném programu"),
                 QStringLiteral("otevřít ve výchozím programu")},
                &dxf.run);
    page->Text(15, 1507, QString(), &dxf.editor);
    QAbstractButton* program = page->Button(15, 2, 1194, QStringLiteral("..."));
    connect(program, &QAbstractButton::clicked, this, [this, page] {
        // Programs here carry no extension: any file may be chosen, and only
        // one the user may run is taken.
        platform::FileDialogOptions options;
        options.title = QStringLiteral("Vyberte aplikaci pro otevření DXF...");
        options.filter = QStringLiteral("Aplikace (*)|*||");
        const QString chosen = Ui().openFileName(options);
        const QFileInfo program(chosen);
        // An empty name means that nothing was chosen. A folder or a file without execute
        // permission leaves the old text in place, with no message.
        if (!chosen.isEmpty() && program.isFile() && program.isExecutable())
            platform::PutText(*page, 1507, chosen);
    });
    // With another action the path can't be edited, which fits OnOk: it then keeps the stored
    // path.
    page->SetEnablingRule([page] {
        const bool chosenProgram = page->ControlOf<QComboBox>(1081)->currentIndex() == 1;
        platform::EnableControl(*page, 1507, chosenProgram);
        platform::EnableControl(*page, 1194, chosenProgram);
    });
}

void CDSetup::BuildPreviewsPage()
{
    CSetupPage* page = AddPage(QStringLiteral("CDSetupThumbnails"), QStringLiteral("Náhledy"));
    CQuarnSettings::Thumbnails& thumbnails = m_working.thumbnails;
    page->Label(0, 0, QStringLiteral("Katalog dlaždic"), 2);
    // LoadWorkingValues caps the stored number at the same 5000, so both must change together. The
    // tile panel is enabled while the catalogue's count doesn't exceed this number; 0 leaves it to
    // an empty catalogue.
    page->Whole(1, 1046, QStringLiteral("Povolit náhledy pro max. dlaždic:"), &thumbnails.tilesMax, 0, 5000);
    page->Label(2, 0, QStringLiteral("Vzory"), 2);
    page->Check(3, 1216,
                QStringLiteral("Pouze okolí hlavní dlaždice, když jeden rozměr vzoru značně převyšuje druhý (panely),\npro:"),
                &thumbnails.patternsPanel);
    page->Radios(4, {{1219, QStringLiteral("oba náhledy")}, {1221, QStringLiteral("pouze malý náhled (lišta správy vzorů)")},
                     {1222, QStringLiteral("pouze větší náhled (vlastnosti plochy)")}},
                 &thumbnails.patternsPanelTarget);
    // Disabling greys the buttons but leaves their selection, so ticking the option again brings
    // back the earlier choice.
    page->SetEnablingRule([page] {
        const bool panel = page->ControlOf<QAbstractButton>(1216)->isChecked();
        for (int id : {1219, 1221, 1222})
            platform::EnableControl(*page, id, panel);
    });
}

void CDSetup::BuildPrintPage()
{
    CSetupPage* page = AddPage(QStringLiteral("CDSetupPrint"), QStringLiteral("Tisk"));
    CQuarnSettings::Print& print = m_working.print;
    page->Label(0, 0, QStringLiteral("Tisk projektu / vzoru"), 2);
    // The asterisk points to the footnote in row 13: an unticked box doesn't force the grid or the
    // lines to print, it leaves that to the current display settings.
    page->Check(1, 1187, QStringLiteral("netisknout mřížku*"), &print.noGrid);
    page->Check(2, 1188, QStringLiteral("netisknout pomocné linky*"), &print.noHlines);
    page->Label(3, 0, QStringLiteral("Tisk výpisu (tabulky)"), 2);
    page->Check(4, 1030, QStringLiteral("mřížka tabulky"), &print.tabLines);
    page->Check(5, 1031, QStringLiteral("čísla stránek"), &print.pageNums);
    page->Whole(6, 1233, QStringLiteral("okraje [mm]: nahoře"), &print.topMargin, 0, 50);
    page->Whole(7, 1234, QStringLiteral("vlevo"), &print.leftMargin, 0, 50);
    page->Whole(8, 1235, QStringLiteral("vpravo"), &print.rightMargin, 0, 50);
    page->Whole(9, 1236, QStringLiteral("dole"), &print.bottomMargin, 0, 50);
    // Font and size are two controls with their own fields on one row, so both calls pass the same
    // row number.
    page->FontCombo(10, 1237, QStringLiteral("písmo záhlaví (projekt, datum, společnost):"), &print.headerFont);
    page->SizeCombo(10, 1082, &print.headerFontSize);
    page->FontCombo(11, 1083, QStringLiteral("písmo pro text buněk:"), &print.textFont);
    page->SizeCombo(11, 1084, &print.textFontSize);
    page->FontCombo(12, 1085, QStringLiteral("písmo zápatí (poznámka):"), &print.footerFont);
    page->SizeCombo(12, 1086, &print.footerFontSize);
    page->Label(13, 0, QStringLiteral("* když nezatrženo, tisk proběhne podle aktuálního nastavení zobrazení"), 3);
}

void CDSetup::BuildFoldersPage()
{
    CSetupPage* page = AddPage(QStringLiteral("CDSetupFolders"), QStringLiteral("Složky"));
    CQuarnSettings::DefaultPaths& paths = m_working.defaultPaths;
    // The browse handlers below keep pointers into these settings, so the document must outlive
    // the dialog and its settings object must stay in place while the dialog is open.
    const CQuarnSettings::DefaultPaths& stored = std::as_const(m_document).Settings().defaultPaths;
    // One line per folder: a new one needs ids unused on this page and a field in DefaultPaths.
    // OnOk copies that struct as a whole, so nothing has to be added there.
    const struct {
        const char* label;
        int field;
        int button;
        QString* value;
        const QString* storedValue;
        const char* title;
    } rows[] = {
        {"Databáze:", 1428, 1193, &paths.databaseDir, &stored.databaseDir, "Vyberte složku s databázemi..."},
        {"Textury:", 1429, 1194, &paths.textureDir, &stored.textureDir, "Vyberte složku s texturami..."},
        {"Projekty:", 1023, 1195, &paths.projectDir, &stored.projectDir, "Vyberte složku s projekty..."},
        {"Auto uložení:", 1029, 1201, &paths.autoSaveDir, &stored.autoSaveDir, "Vyberte složku pro automatické ukládání"},
        {"Projekty Domal:", 1024, 1196, &paths.domalProjectDir, &stored.domalProjectDir, "Vyberte složku s Domal projekty..."},
        {"Dxf export:", 1028, 1197, &paths.dxfDir, &stored.dxfDir, "Vyberte složku pro DXF export"},
        {"Odkládací prostor:", 1025, 1198, &paths.tempDir, &stored.tempDir,
         "Vyberte odkládací složku pro dočasné soubory..."},
        {"Vzory:", 1026, 1199, &paths.patternDir, &stored.patternDir, "Vyberte složku se vzory..."},
        {"QuarnEdit:", 1027, 1200, &paths.quarnEditDir, &stored.quarnEditDir, "Vyberte složku s QUARNedit"},
    };
    page->Label(0, 0, QStringLiteral("Používané složky"), 2);
    int row = 1;
    // The handlers run after this table is gone, so they capture copies of the id, the pointer and
    // the title and not the row itself.
    for (const auto& folder : rows) {
        page->Text(row, folder.field, QString::fromUtf8(folder.label), folder.value, true);
        QAbstractButton* browse = page->Button(row, 2, folder.button, QStringLiteral("..."));
        // The browser starts at the stored folder, not at the page's field.
        connect(browse, &QAbstractButton::clicked, this,
                [this, page, field = folder.field, start = folder.storedValue, title = QString::fromUtf8(folder.title)] {
                    // The result goes into the control only; an empty one, when nothing was
                    // chosen, leaves the field alone. Cancel of the settings dialog therefore
                    // drops the new folder.
                    const QString chosen = Ui().folderName(title, *start);
                    if (!chosen.isEmpty())
                        platform::PutText(*page, field, chosen);
                });
        ++row;
    }
}

void CDSetup::BuildMiscPage()
{
    CSetupPage* page = AddPage(QStringLiteral("CDSetupMisc"), QStringLiteral("Ostatní"));
    CQuarnSettings::UserInfo& user = m_working.userInfo;
    page->Label(0, 0, QStringLiteral("Informace o uživateli"), 2);
    page->Text(1, 1182, QStringLiteral("Společnost:"), &user.company);
    page->ControlOf<QLineEdit>(1182)->setMaxLength(259);
    page->Text(2, 1183, QStringLiteral("Adresa:"), &user.companyInfo1);
    page->Text(3, 1184, QString(), &user.companyInfo2);
    page->Text(4, 1185, QString(), &user.companyInfo3);
    page->Text(5, 1187, QString(), &user.companyInfo4);
    page->Check(6, 1207, QStringLiteral("Logo:"), &user.companyLogo);
    page->Text(7, 1186, QString(), &user.companyLogoPath, true);
    QAbstractButton* logo = page->Button(7, 2, 1524, QStringLiteral("..."));
    connect(logo, &QAbstractButton::clicked, this, [this, page] {
        platform::FileDialogOptions options;
        options.title = QStringLiteral("Vyberte obrázek s logem společnosti...");
        options.filter = QStringLiteral("Soubor JPG (*.jpg)|*.jpg||");
        options.defaultSuffix = QStringLiteral("jpg");
        // Starts in the folder of the path now in the field, so a second browse continues where
        // the first one ended, unlike on the folders page.
        options.folder = PathGetFolder(page->ControlOf<QLineEdit>(1186)->text());
        const QString chosen = Ui().openFileName(options);
        if (!chosen.isEmpty())
            platform::PutText(*page, 1186, chosen);
    });
    page->Label(8, 0, QStringLiteral("Vykreslování"), 2);
    page->Check(9, 1174, QStringLiteral("zjednodušené při editaci"), &m_working.drawing.simpleEdit);
    page->Check(10, 1175, QStringLiteral("počátku pokládky (zobrazení s pom. přímkami)"), &m_working.drawing.paveRefAsHline);
    page->Label(11, 0, QStringLiteral("Klávesa hromadného výběru"), 2);
    page->Radios(12, {{1210, QStringLiteral("Ctrl")}, {1211, QStringLiteral("Shift")}}, &m_working.keyBindings.multiSel);
    page->Check(14, 1512, QStringLiteral("Internetové odkazy značek"), &m_working.outputs.brandsInternet);
    page->Check(15, 1205, QStringLiteral("Automatické ukládání — Interval [min]:"), &m_working.autoSave.enabled);
    page->Whole(16, 1045, QString(), &m_working.autoSave.minutes, 1, 120);
    page->Check(17, 1206, QStringLiteral("Nový projekt — Ponechat načtené vzory"), &m_working.newProject.keepPatterns);
    // Goes to the document through SetCoordsStackSize, together with the caller's pattern mode,
    // and not with the block of settings that OnOk copies.
    page->Whole(18, 1044, QStringLiteral("Zásobník souřadnic — Velikost [položek]:"), &m_working.coordsStack.size, 1, 20);
    page->SetEnablingRule([page] {
        platform::EnableControl(*page, 1045, page->ControlOf<QAbstractButton>(1205)->isChecked());
        const bool logoOn = page->ControlOf<QAbstractButton>(1207)->isChecked();
        platform::EnableControl(*page, 1186, logoOn);
        platform::EnableControl(*page, 1524, logoOn);
    });
}

void CDSetup::BuildColoursPage()
{
    CSetupPage* page = AddPage(QStringLiteral("CDSetupColors"), QStringLiteral("Barvy"));
    CQuarnSettings::Colors& colours = m_working.colors;
    const struct {
        int swatch;
        int button;
        const char* label;
        uint32_t* value;
    } rows[] = {
        {1201, 1202, "vybraný objekt", &colours.pick},
        {1042, 1040, "vybraný segment", &colours.pickSeg},
        {1044, 1043, "plocha pokládky", &colours.area},
        {1046, 1045, "pomocná linka", &colours.hline},
        {1054, 1053, "automatická:", &colours.hlineAuto},
        {1048, 1047, "mřížka (rastr) a pomocné údaje", &colours.raster},
        {1050, 1049, "přístupné pozadí návrhové oblasti", &colours.ws},
        {1052, 1051, "přichytávaný bod", &colours.snap},
        {1056, 1055, "vektory vzoru a kandidáti na ně", &colours.patternVec},
    };
    page->Label(0, 0, QStringLiteral("Barvy objektů v projektu"), 2);
    int row = 1;
    for (const auto& colour : rows)
        page->Colour(row++, colour.swatch, colour.button, QString::fromUtf8(colour.label), QStringLiteral("Barva..."),
                     colour.value, Ui());
    // After nine colours starting at row 1 the counter stands at 10, so the button lands below the
    // last colour.
    QAbstractButton* standard = page->Button(row, 0, 1057, QStringLiteral("Standardní schéma"));
    connect(standard, &QAbstractButton::clicked, this, [this, page] {
        // Assigned in place, so the pointers the page holds stay valid. Load() then shows the
        // defaults instead of the colours picked so far; the document gets them only on OK.
        m_working.colors = CQuarnSettings::Colors{};
        page->Load();
    });
}
