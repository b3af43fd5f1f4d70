/*
 * Sets up a real project document for tests and stands in for the parts around it: the dialogs,
 * the design view, the main frame, the clock and the text table. DocumentFixture writes the ini
 * file, passes its fakes to the document in a Context and attaches the view last. From then on the
 * document's calls land in the public fields of the fakes, which a test fills in before an action
 * as answers and reads afterwards as results. The fakes are members of the fixture and the
 * document points to them, so it is destroyed first.
 */
#pragma once

#include "doc/CQuarnDoc.h"
#include "doc/AllFrameRoles.h"
#include "doc/DocumentSetUp.h"

#include "contour/CAreaContour.h"

#include "missing/CMissingTileList.h"
#include "tilelist/CTileList.h"

#include "strings/ResStrings.h"
#include "strings/StringTable.h"
#include "ui/CRuntimeRandom.h"
#include "ui/FixedClock.h"
#include "ui/RecordingProcessLauncher.h"
#include "ui/ScriptedUiServices.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <array>
#include <functional>
#include <list>
#include <memory>
#include <vector>

// The file's bytes; empty when it cannot be read.
inline QByteArray ReadAll(const QString& path)
{
    QFile file(path);
    // A file that is there but has no bytes gives the same result as one that cannot be opened, so
    // a test that cares must check for existence itself.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Replaces what the file held, since WriteOnly truncates, and does not create missing folders. A
// short write counts as a failure, and the file is closed on return, so it can be read back
// straight away.
inline bool WriteAll(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// The outline of the rectangle (left, top)-(right, bottom).
inline std::unique_ptr<CAreaContour> RectOutline(int32_t left, int32_t top, int32_t right, int32_t bottom)
{
    // QRect wants a width and a height, not a second corner: (20, 20)-(1020, 520) becomes 1000 by
    // 500 at 20, 20. QRect's own right() would then say 1019, one less than the right edge given
    // here.
    return CAreaContour::FromRectArea(QRect(left, top, right - left, bottom - top));
}

// A design view for document tests: zoom 1, the default margins, and a note
// of what the document asked of it.
class FakeDocumentView : public IDocumentView
{
public:
    // Keeps the last size only; a test that needs to know of an earlier one has to look in
    // between.
    void SetWorkspaceSize(int32_t width, int32_t height) override { workspace = QSize(width, height); }
    void ZoomAll() override { ++zoomAllCalls; }
    void Redraw() override { ++redrawCalls; }
    // Counted under idleCalls, the field to look at when a test expects the document to put the
    // view back to selecting.
    void OnSelectArea() override { ++idleCalls; }
    int32_t MarginX() const override { return marginX; }
    int32_t MarginY() const override { return marginY; }
    void SetMargins(int32_t x, int32_t y) override
    {
        marginX = x;
        marginY = y;
    }
    // Keeps each change in order rather than the latest state, so a test can see that a busy state
    // was switched on and then off again.
    void SetBusy(bool on) override { busyChanges.push_back(on); }
    void ResetWallDrawing() override { drawingWall = false; }
    void BeginWallDrawing() override { drawingWall = true; }
    bool IsDrawingWall() const override { return drawingWall; }
    bool IsPatternMode() const override { return patternMode; }
    void SetPatternMode(bool on) override { patternMode = on; }
    // Screen pixels are model units times the zoom, from the origin.
    QPoint DeviceToLogical(QPoint point) const override
    {
        // The conversion cuts towards zero: at zoom 2 the point (5, -5) gives (2, -2). The zoom
        // must not be 0, as it divides.
        return QPoint(int32_t(point.x() / zoom), int32_t(point.y() / zoom));
    }
    float Zoom() const override { return zoom; }
    void LogicalToDevice(QPoint* points, int32_t count) const override
    {
        // Overwrites the caller's points in place. Because of the cut to whole numbers it does not
        // exactly undo DeviceToLogical: at zoom 0.5 a 5 becomes 2, which converts back to 4.
        for (int32_t i = 0; i < count; ++i)
            points[i] = QPoint(int32_t(points[i].x() * zoom), int32_t(points[i].y() * zoom));
    }
    void UpdatePickPen(int32_t width) override { pickPenWidth = width; }
    bool IsTangentClick() const override { return false; }
    // A fixed answer, as is the one for tangent clicks, so tests with this view meet one kind of
    // outline input.
    int32_t OutlineInputKind() const override { return IViewState::kCurveInput; }
    // Default-made pens and brushes will do because this view paints nothing; the kind asked for
    // is ignored.
    QPen Pen(IViewPens::ViewPen) const override { return QPen(); }
    QBrush Brush(IViewPens::ViewBrush) const override { return QBrush(); }
    QPen PatternVectorPen() const override { return QPen(); }
    QBrush PatternVectorBrush() const override { return QBrush(); }
    bool IsGapDisplayOn() const override { return false; }

    // A default QSize is invalid, so isValid() tells a test whether the document has set a size at
    // all.
    QSize workspace;
    // The document has no way to set this through the view; a test assigns it before the action
    // that converts points.
    float zoom = 1.0f;
    int32_t marginX = 20;
    int32_t marginY = 20;
    int32_t zoomAllCalls = 0;
    int32_t redrawCalls = 0;
    int32_t idleCalls = 0;
    int32_t pickPenWidth = 0;
    std::vector<bool> busyChanges;
    bool drawingWall = false;
    bool patternMode = false;
};

// A main frame for document tests playing every role: scripted dialog
// answers, and the bars' contents as the document left them.
class FakeDocumentFrame : public AllFrameRoles
{
public:
    // An empty wallAnswer plays Cancel: false is returned and answer stays as the caller left it.
    // The proposed size and the call are noted first, so a cancelled dialog can be checked too.
    bool AskWallDefinition(int32_t width, int32_t height, WallDefinition& answer) override
    {
        wallDialogStart = QSize(width, height);
        ++wallDialogCalls;
        if (!wallAnswer)
            return false;
        answer = *wallAnswer;
        return true;
    }
    bool AskRemoveInvalidDecors(const QString&, const std::list<PartPointer<CDecorating*>>&, int32_t) override
    {
        // The answer is a fixed refusal and the decors offered are not kept; a test learns how
        // often the question came up.
        ++invalidDecorQuestions;
        return false;
    }
    // Works like the wall dialog: no prepared answer means Cancel, with placement untouched, and
    // the run is counted either way.
    bool AskTilePlacement(int32_t& placement) override
    {
        ++placementDialogCalls;
        if (!placementAnswer)
            return false;
        placement = *placementAnswer;
        return true;
    }
    int32_t AskTransferToDomal(bool changed) override
    {
        // One entry for each question, so the size of the vector is also the number of times the
        // dialog was shown.
        transferDialogChanged.push_back(changed);
        return transferAnswer;
    }
    // Saves nothing by itself: it counts the request and reports the result the test chose, which
    // lets a failed save be played without touching the disk.
    bool RunFileSave() override
    {
        ++saveCalls;
        return saveSucceeds;
    }
    // Builds the list anew on each call, so coordItems mirrors the stack last given. An entry of
    // 100 and 200 with the note A reads "100,200 [A]", and without a note "100,200".
    void FillCoordStack(const std::list<CCoords>& stack) override
    {
        coordItems.clear();
        for (const CCoords& entry : stack) {
            QString item = QString::asprintf("%i,%i", entry.x, entry.y);
            if (!entry.GetNote().isEmpty())
                item += QStringLiteral(" [") + entry.GetNote() + QLatin1Char(']');
            coordItems.append(item);
        }
    }
    int32_t SelectedCoordIndex() const override { return selectedCoord; }
    QString CoordEditText() const override { return coordEdit; }
    // Changes the text shown in the bar, not the document's own stack. The edit field is cleared
    // even when no entry is selected.
    void ReplaceCoordEntry(const QString& text) override
    {
        // The selection is a plain field that a test sets by hand, so it may be -1 or lie past a
        // list that has since become shorter; then no item changes.
        if (selectedCoord >= 0 && selectedCoord < coordItems.size())
            coordItems[selectedCoord] = text;
        coordEdit.clear();
    }
    void SetNumericInput(int32_t x, int32_t y) override { numericInput = QPoint(x, y); }
    void ShowMargins(int32_t x, int32_t y) override { margins = QPoint(x, y); }
    void RefreshPatternBar() override { ++patternBarRefreshes; }
    // A plain flag that starts as false, so a request to hide the bar looks the same as no
    // request. The database and quick bars use an optional to tell the two apart.
    void ShowPatternBar(bool show) override { patternBarShown = show; }
    void ShowDatabaseBar(bool show) override { databaseBarShown = show; }
    void ShowQuickBar(bool show) override { quickBarShown = show; }
    void SetNumericAngle(float degrees) override { numericAngle = degrees; }
    void ClearNumericInput() override { ++numericClears; }
    // Shares its field with PatternStepFields(), so what the document shows is what it reads back
    // unless a test puts other steps in between, as a user typing would.
    void ShowPatternSteps(int32_t x, int32_t y) override { patternSteps = QPoint(x, y); }
    int32_t SelectedPatternItem() const override { return selectedPattern; }
    QString PatternLabel() const override { return patternLabel; }
    // Stores the name without asking the rule set by LimitPatternLabel; a test that wants the rule
    // applied calls patternLabelRule itself.
    void ShowPatternLabel(const QString& name) override { patternLabel = name; }
    void LimitPatternLabel(std::function<bool(const QString&)> fits, std::function<QString()> whyRefused) override
    {
        // Both callbacks are kept for the test to call later. They may refer to the document, so
        // they should not be called once it is gone.
        patternLabelRule = std::move(fits);
        patternLabelRefusal = std::move(whyRefused);
    }
    int32_t PatternGapField() const override { return patternGap; }
    void ShowPatternGap(int32_t gap) override { patternGap = gap; }
    QPoint PatternStepFields() const override { return patternSteps; }
    struct Box
    {
        QStringList items;
        int32_t selected = -1;
        bool enabled = false;
    };
    // Puts a fresh Box in place, which empties the items and also resets the selection to -1 and
    // disables the box. Selecting and enabling therefore have to come after clearing.
    void ClearCatalogueBox(CatalogueBox box) override { boxes[int(box)] = Box(); }
    void AddCatalogueBoxItem(CatalogueBox box, const QString& text) override { boxes[int(box)].items << text; }
    // The index is not checked against the items, so a test sees exactly the number the document
    // passed.
    void SelectCatalogueBoxItem(CatalogueBox box, int32_t index) override { boxes[int(box)].selected = index; }
    int32_t SelectedCatalogueBoxItem(CatalogueBox box) const override { return boxes[int(box)].selected; }
    void EnableCatalogueBox(CatalogueBox box, bool enable) override { boxes[int(box)].enabled = enable; }
    void ShowStatusText(const QString& text) override { status = text; }
    void SetStatusReady() override { status.clear(); }
    void BeginProgress(int32_t stringId, int32_t range) override
    {
        // Progress is kept as text lines in call order, for example "begin 201 12", "step", "end",
        // so a test compares one list to check the calls and their order together.
        progress << QStringLiteral("begin %1 %2").arg(stringId).arg(range);
    }
    void StepProgress() override { progress << QStringLiteral("step"); }
    void EndProgress() override { progress << QStringLiteral("end"); }
    void BeginJobProgress(const QString& text) override { jobProgress << QStringLiteral("begin ") + text; }
    bool ShowJobProgress(int32_t percent) override
    {
        jobProgress << QString::number(percent);
        // False asks the job to stop. With cancelJobAt at 50, a report of 49 goes on and 50 stops;
        // the percent is noted before that, so the one that cancelled is in the list.
        return percent < cancelJobAt;
    }
    void EndJobProgress() override { jobProgress << QStringLiteral("end"); }
    void SetStatusInfo(const QString& text) override { statusInfo = text; }
    QString StatusText() const override { return status; }
    void ShowDocumentTitle(const QString& title) override { caption = title; }
    void ShowMissingTiles(const CMissingTileList& tiles, const QString& projectName, const QString& company) override
    {
        // Takes the count and not the list, so nothing here depends on how long the caller keeps
        // the tiles.
        missingTilesShown = tiles.GetCount();
        missingTilesProject = projectName;
        missingTilesCompany = company;
    }
    bool StartAutoSaveTimer(int32_t periodMs) override
    {
        // A failed start also drops the period of a timer that ran before, so autoSavePeriod has a
        // value exactly when the last start succeeded and no stop followed.
        autoSavePeriod = timerCanStart ? std::optional<int32_t>(periodMs) : std::nullopt;
        return timerCanStart;
    }
    void StopAutoSaveTimer() override { autoSavePeriod.reset(); }
    void RefreshTilePanel() override { ++tilePanelRefreshes; }
    // Looks among the visible tiles of panelTiles, as the panel does.
    int32_t SelectTileInPanel(const CatalogueTileKey& key) override
    {
        // Without a list set by the test there is no panel to search, and the document gets the
        // same -1 as for a tile that is not found.
        if (!panelTiles)
            return -1;
        // The index counts visible tiles only, so it can differ from the tile's position in the
        // whole list when hidden tiles come before it.
        return panelTiles->FindVisibleIndex(key.title, key.supplyNumber, key.width, key.height).value_or(-1);
    }
    void ShowTilePanel(bool show) override { tilePanelShown = show; }
    void PlaceTilePanel(int32_t side) override { tilePanelPlacements.push_back(side); }
    void EnableTilePanelAction(bool enable) override { tilePanelActionEnabled = enable; }
    void SetTilePanelPatternMode(bool patternDesign) override { tilePanelPatternMode = patternDesign; }

    // What the next wall dialog returns; it stays set and answers later dialogs as well until the
    // test changes it.
    std::optional<WallDefinition> wallAnswer;
    QSize wallDialogStart;
    int32_t wallDialogCalls = 0;
    bool saveSucceeds = true;
    int32_t saveCalls = 0;
    QStringList coordItems;
    int32_t selectedCoord = -1;
    QString coordEdit;
    // Starts at -1, -1 so that a test can tell coordinates of 0, 0 shown by the document from none
    // shown.
    QPoint numericInput{-1, -1};
    QPoint margins{-1, -1};
    int32_t patternBarRefreshes = 0;
    bool patternBarShown = false;
    // Empty until the document asks for the bar to be shown or hidden, so a test can check that it
    // was left alone.
    std::optional<bool> databaseBarShown;
    std::optional<bool> quickBarShown;
    float numericAngle = -1.0f;
    int32_t numericClears = 0;
    QPoint patternSteps{-1, -1};
    // The tile placement dialog's answer (none: Cancel) and its runs.
    std::optional<int32_t> placementAnswer;
    int32_t transferAnswer = 2;
    std::vector<bool> transferDialogChanged;
    int32_t placementDialogCalls = 0;
    int32_t invalidDecorQuestions = 0;
    // The pattern bar's combo selection, label and gap field.
    int32_t selectedPattern = -1;
    QString patternLabel;
    std::function<bool(const QString&)> patternLabelRule;
    std::function<QString()> patternLabelRefusal;
    int32_t patternGap = -1;
    std::optional<bool> tilePanelActionEnabled;
    std::optional<bool> tilePanelPatternMode;
    // No value means the panel was not mentioned, which differs from false, a request to hide it.
    std::optional<bool> tilePanelShown;
    std::vector<int32_t> tilePanelPlacements;
    QString status;
    QString statusInfo;
    QStringList progress;  // "begin <text id> <range>", "step", "end"
    QStringList jobProgress;  // "begin <text>", each percent shown, "end"
    // The user presses Storno once the bar shows this percent.
    int32_t cancelJobAt = 1000;
    QString caption;
    // What the dialog of missing tiles was given; -1 while it was not shown.
    int32_t missingTilesShown = -1;
    QString missingTilesProject;
    QString missingTilesCompany;
    // The period of the running autosave timer; none while none runs.
    std::optional<int32_t> autoSavePeriod;
    // Set to false to play a system that gives no timer, the case in which StartAutoSaveTimer
    // reports failure.
    bool timerCanStart = true;
    // Indexed by the CatalogueBox value with no range check, so each value used must lie from 0 to
    // 3. A new kind of box needs a larger array.
    std::array<Box, 4> boxes;
    int32_t tilePanelRefreshes = 0;
    // Not owned: the test sets it and must keep the list alive while the document may still select
    // tiles in the panel.
    const CTileList* panelTiles = nullptr;
};

// A clock for tests that shows the time it was given, run on by stepMs at
// each reading of either kind (a laying that takes its time).
class SteppingClock : public platform::FixedClock
{
public:
    using FixedClock::FixedClock;
    // The count goes up after it is used, so the first reading shows the time given. With stepMs
    // at 100, now(), steadyMsecs() and now() again are 0, 100 and 200 ms ahead, since both kinds
    // share one count.
    QDateTime now() const override { return FixedClock::now().addMSecs(stepMs * m_readings++); }
    int64_t steadyMsecs() const override { return FixedClock::steadyMsecs() + stepMs * m_readings++; }
    // At 0 the clock stands still. The step is multiplied by all readings so far: set to 10 after
    // five of them, it puts the next one 50 ms ahead, not 10.
    int64_t stepMs = 0;

private:
    // Mutable because the clock's reading methods are const, yet each reading has to move the time
    // on.
    mutable int64_t m_readings = 0;
};

// A project document on a fresh ini file in a temporary folder, with a fake
// view and frame and the program's texts the document shows.
class DocumentFixture
{
public:
    // drawportLibrary: the DXF writer library the document's export loads;
    // elementLimit: the most elements a project file may hold.
    explicit DocumentFixture(bool hostMacroMode = false, const QByteArray& ini = {}, int32_t instanceIndex = 0,
                             const QString& drawportLibrary = {},
                             qsizetype elementLimit = projectfile::kElementLimit)
    {
        // Comes first so that texts can already be looked up while the document is being built.
        // The table is installed for the whole program, so fixtures should not overlap: the end of
        // one removes the table for the other.
        platform::InstallStringTable(&m_strings);
        // With no ini text no file is written, and the document starts on a path where nothing
        // exists. Otherwise the file has to be complete before the document is made; the inner
        // scope closes it in time.
        if (!ini.isEmpty()) {
            QFile file(IniPath());
            if (file.open(QIODevice::WriteOnly))
                file.write(ini);
        }
        // The context carries bare pointers to the fixture's own members, so they have to outlive
        // the document and the fixture must stay where it was built.
        CQuarnDoc::Context context;
        context.iniPath = IniPath();
        context.dataFolder = m_folder.path();
        context.ui = &ui;
        context.random = &random;
        context.clock = &clock;
        context.frame = DocumentFrame::PlayedBy(frame);
        context.hostMacroMode = hostMacroMode;
        // Reads the flag at each call instead of copying it now, so a test can switch quiet on or
        // off while the document is in use.
        context.isQuiet = [this] { return quiet; };
        context.instanceIndex = instanceIndex;
        context.drawportLibrary = drawportLibrary;
        context.elementLimit = elementLimit;
        document = std::make_unique<CQuarnDoc>(std::move(context));
        // The view is attached after construction, so what the document does in its constructor is
        // not seen by the fake view.
        document->SetView(&view);
    }
    ~DocumentFixture()
    {
        // Needed despite the smart pointer. Members go in reverse order of declaration, so the
        // folder and the string table, declared after the document, would be destroyed before it.
        // Resetting here lets the document close down while its files, texts and fakes are still
        // there, and the table is taken out afterwards.
        document.reset();
        platform::InstallStringTable(nullptr);
    }

    QString IniPath() const { return m_folder.filePath(QStringLiteral("quarn.ini")); }
    // Only joins the name to the temporary folder; the file need not exist. Names with a subfolder
    // need that folder made first.
    QString FilePath(const QString& name) const { return m_folder.filePath(name); }

    platform::ScriptedUiServices ui;
    platform::RecordingProcessLauncher launcher;
    platform::CRuntimeRandom random;
    // The start is given in UTC, so the instant does not depend on the time zone of the machine
    // running the tests.
    SteppingClock clock{QDateTime(QDate(2026, 12, 14), QTime(10, 0), Qt::UTC)};
    FakeDocumentView view;
    FakeDocumentFrame frame;
    // Read by the document through the callback in its context; false unless a test changes it.
    bool quiet = false;
    std::unique_ptr<CQuarnDoc> document;

private:
    // Two placeholder styles occur, %1 as used by QString::arg and %s or %i as used by
    // printf-style formatting. The style, number and order in an entry have to match the code that
    // fills it in. Entries do not stand in the order of their ids, so search the list before
    // adding one.
    static constexpr platform::StringTable::Entry kTexts[] = {
        {2, "CZ"},
        {6, "Chyba při I/O operaci s databází!"},
        {7, "Databáze má špatný obsah!"},
        {8, "Nedostatek paměti!"},
        {9, "Verze databáze není shodná!"},
        {10, "Nelze přidat další databázi!"},
        {11, "Načítaná databáze obsahuje jazyk programu, byla však v projektu uložena s jiným jazykovým nastavením."},
        {12, "CS"},
        {13, "CZE"},
        {14, "Databázi „%1“ právě používá jiný program, který do ní zapisuje (například editor katalogu). Zkuste to "
              "znovu za chvíli."},
        {15, "Dotaz"},
        {59, "Projekt neobsahuje databáze. Použijte Správce databází."},
        {98, "Databáze %1 nebyla nalezena!\nChcete určit odpovídající databázi?"},
        {103, "Vybraná složka musí být podsložkou společné složky textur!"},
        {143, "Dlaždice '%1' v databázi '%2' nebyla nalezena."},
        {200, "Připraven"},
        {201, "Načítám dlaždice..."},
        {254, "Vyberte QUARN databázi..."},
        {301, "Vyberte složku s texturami..."},
        {353, "QUARN DB (*.mdb)|*.mdb||"},
        {33, "V projektu jsou dlaždice, které nebyly nalezeny v databázi."},
        {45, "Vybraný soubor XML není platný projekt pro QUARN nebo je poškozen!"},
        {46, "Chyba při načítání projektu!\nProjekt nebyl načten."},
        {404, "Přenáším stěnu do QUARNu..."},
        {58, "Chcete aktuální projekt uložit?"},
        {60, "Upozornění - projekt Domalu '%1' byl změněn."},
        {62, "Některé vzory dlažby nebyly úspěšně načteny."},
        {63, "Upozornění:  Editujete QUARN Domal projekt, některé volby mohou být nedostupné."},
        {64, "Z projektu byly odstraněny neplatné objekty."},
        {93, "Nalezen automaticky uložený projekt, otevřít jej?"},
        {99, "Chyba při načítání automaticky uloženého projektu!\nProjekt nebyl načten."},
        {101, "Nepodařilo se nastavit časovač pro automatické ukládání!\nAutomatické ukládání je neaktivní."},
        {170, "Soubor nelze přečíst: %s"},
        {171, "Soubor není platný dokument XML (řádek %i: %s)."},
        {172, "Soubor obsahuje deklaraci typu dokumentu (DOCTYPE), kterou projekt obsahovat nesmí."},
        {173, "Soubor obsahuje více než %i prvků XML."},
        {174, "Obrys stěny nebo otvoru je neplatný."},
        {175, "Souřadnice nebo rozměr v souboru leží mimo povolený rozsah ±%i mm."},
        {176, "Stěny a otvory projektu mají dohromady více než %i úseků."},
        {177, "Hrany stěn a otvorů nebo obrysy ploch projektu jsou dohromady delší než %i km."},
        {178, "Jeden režim návrhu má v souboru více než %i pomocných čar."},
        {83, "Vzor nelze odstranit, je %1x použit v pokládce!"},
        {189, "Několik vzorů projektu by se uložilo do stejného souboru:\n%s"},
        {190, "Soubor vzoru %s by měl název delší než %i bajtů, takový soubor nelze uložit."},
        {191, "Soubor %s nelze uložit: %s"},
        {1069, "<všechny značky>"},
        {1070, "<všechny programy>"},
        {1071, "<všechny série>"},
        {1017, "Vzor"},
        {1076, "Bez názvu"},
        {1089, "0x05"},
        {1502, "QUARN 3.1"},
        {1503, "QUARN Domal 3.1"},
        {197, "Pokládka plochy %s byla přerušena a plocha zůstává nepoložená.\nProjekt nebyl uložen."},
        {198, "Pokládám plochu %s…"},
        {186, "Projekt by měl více než %i prvků XML a takový soubor by již nešlo otevřít.\nProjekt nebyl uložen."},
        {188, "Vzor %s má více než %i dlaždic nebo jeho dlaždice pokrývají více než %i m², takový soubor vzoru by již nešlo otevřít.\nVzor nebyl uložen."},
        {1530, "soubor je prázdný"},
        {1531, "za kořenovým prvkem následuje další obsah"},
        {1532, "značka prvku není úplná"},
        {1533, "prvek není uzavřen nebo jeho koncová značka neodpovídá počáteční"},
        {1534, "chybný zápis atributu"},
        {1535, "neplatný znak nebo kódování"},
        {1536, "neznámá nebo neukončená entita"},
        {1537, "neukončený komentář, instrukce nebo sekce CDATA"},
        {1538, "chybný zápis XML"},
        {1540, "soubor neexistuje"},
        {1541, "je to složka, ne soubor"},
        {1542, "k souboru nemáte přístup"},
        {1543, "soubor nelze otevřít"},
        {1580, "je to pojmenovaná roura (FIFO), ne soubor"},
        {1581, "je to zařízení, ne soubor"},
        {1582, "je to soket, ne soubor"},
        {1545, "Soubor: %s"},
        {1546, "Prvky XML jsou v souboru vnořeny hlouběji než do %i úrovní (řádek %i)."},
        {1547, "Hodnota atributu %s na řádku %i je delší než %i bajtů."},
        {1544, "Prvek %s na řádku %i má víc než %i atributů."},
        {1586, "Soubor má víc než %i různých názvů prvků a atributů (prvek %s na řádku %i)."},
        {1548, "Text prvku %s na řádku %i je delší než %i bajtů."},
        {1549, "Seznam dokumentů %s obsahuje položku s prázdným názvem souboru (atribut fileName)."},
        {44, "Chyba při ukládání projektu!\nProjekt nebyl uložen."},
        {1650, "Ukládání projektu %s bylo přerušeno a nyní bylo dokončeno."},
        {1651, "Ukládání projektu %s bylo přerušeno a nyní bylo vráceno."},
        {1652, "Ukládání projektu %s bylo přerušeno a jeho soubory se nepodařilo uvést do stavu jednoho uložení "
               "(%s: %s). Záznam %s zůstal na disku."},
        {1653, "soubory byly mezitím změněny nebo odstraněny"},
        {1654, "Soubor %s už existuje a není souborem vzoru %s tohoto projektu ani projektu, který uložením "
               "nahrazujete (patří jinému projektu v téže složce nebo jej tam uložil někdo jiný); uložení by jej "
               "přepsalo. Přejmenujte vzor %s, nebo projekt uložte pod jiným názvem či do jiné složky."},
        {1655, "Projekt nebyl uložen, žádný z jeho souborů se nezměnil."},
        {1656, "na disku není dost volného místa"},
        {1657, "je vyčerpána vaše kvóta místa na disku"},
        {1658, "nemáte oprávnění zapisovat do souboru nebo do jeho složky"},
        {1659, "disk nebo složka jsou jen pro čtení"},
        {1660, "název souboru nebo cesta k němu je příliš dlouhá"},
        {1661, "složka neexistuje"},
        {1662, "část cesty k souboru není složka"},
        {1663, "chyba čtení nebo zápisu na disku"},
        {1664, "chyba systému č. %i"},
        {1696, "cesta vede přes smyčku symbolických odkazů"},
        {1670, "Automatickou záložní kopii projektu se nepodařilo vytvořit:\n%s"},
        {1671, "Složku %s pro automatické ukládání nelze použít: %s."},
        {1741, "Dokumenty %s QUARN Domal projektu chybí nebo je nelze přečíst. Automatická záložní kopie projektu je "
               "neobsahuje; ostatní dokumenty a seznam projektu se do ní ukládají dál."},
        {1672, "není to složka"},
        {1673, "složka patří jinému uživateli"},
        {1674, "QUARN se neukončí: rozpracovanou práci nelze uschovat do automatické záložní kopie ve složce %s.\n%s\n%s"},
        {1750, "Na místě složky je soubor, odkaz nebo jiná položka, která není složkou: přesuňte ji jinam "
               "nebo ji smažte a QUARN ukončete znovu, nebo práci uložte jinam (Soubor > Uložit jako)."},
        {1751, "Disk se složkou je připojen jen pro čtení: připojte jej pro zápis a QUARN ukončete znovu, "
               "nebo práci uložte jinam (Soubor > Uložit jako)."},
        {1752, "Do složky nemáte právo zapisovat: povolte si do ní zápis a QUARN ukončete znovu, nebo "
               "práci uložte jinam (Soubor > Uložit jako)."},
        {1753, "Na disku není dost volného místa: uvolněte místo na disku a QUARN ukončete znovu, nebo "
               "práci uložte jinam (Soubor > Uložit jako)."},
        {1754, "Uvolněte místo na disku nebo povolte zápis do této složky a QUARN ukončete znovu, nebo "
               "práci uložte jinam (Soubor > Uložit jako)."},
    };
    // Removed from disk with the fixture, along with what the tests wrote into it, so each fixture
    // starts with an empty folder.
    QTemporaryDir m_folder;
    platform::StringTable m_strings{kTexts};
};
