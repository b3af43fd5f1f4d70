/*
 * Runs the settings dialog on a private copy of the document's settings. The constructor completes
 * the copy from the project, builds the pages, which get pointers into the copy, and loads their
 * controls. OK first reads the pages back, and only when none refuses does it pass the values to
 * the document, write them and call the caller's hooks. Host mode narrows both the tabs and what
 * is applied.
 */
#include "CDSetup.h"

#include "CSetupPage.h"
#include "DialogLayout.h"
#include "doc/CQuarnDoc.h"
#include "doc/parts/DocumentCatalogue.h"
#include "doc/RasterReference.h"
#include "ui/UiServices.h"
#include "DialogsStringIds.h"

#include <QTabWidget>
#include <QVBoxLayout>
#include <QVariant>

#include <utility>

namespace {

// Applied in ApplyPatternWorkspace and not in the page's range, so a smaller entry is raised
// instead of refused.
constexpr int32_t kMinPatternSide = 3000;
// Indexed by m_splitSegmentPosition, so the order must match the labels of the slider on the host
// page.
constexpr float kSplitSegments[] = {0.256f, 0.512f, 1.024f};

// Normal mode shows all ten pages, host mode the five output pages.
bool InHostMode(const QString& page)
{
    // The names must equal the class names given to AddPage; in host mode a page missing here gets
    // no tab.
    return page == u"CDSetupDomal" || page == u"CDSetupExport" || page == u"CDSetupPrint" ||
           page == u"CDSetupFolders" || page == u"CDSetupMisc";
}

} // namespace

CDSetup::CDSetup(platform::UiServices& ui, CQuarnDoc& document, SetupContext context, QWidget* parent)
    : CFieldDialog(ui, QStringLiteral("CDSetup"), QStringLiteral("Nastavení"), parent), m_document(document),
      m_context(std::move(context)), m_working(std::as_const(document).Settings())
{
    // Has to run before the pages load, since it completes the copied settings with values taken
    // from the project.
    LoadWorkingValues();
    auto* layout = new QVBoxLayout(this);
    m_tabs = new QTabWidget(this);
    m_tabs->setObjectName(platform::ControlName(kTabs));
    layout->addWidget(m_tabs);
    AddOkCancel(*this, *layout);

    // The order of these calls is the order of the tabs. A remembered page and the tab field of
    // setFieldValue are plain indexes, so moving a call changes which page they mean.
    BuildGridPage();
    BuildLayingPage();
    BuildSnapPage();
    BuildHostPage();
    BuildExportPage();
    BuildPreviewsPage();
    BuildPrintPage();
    BuildFoldersPage();
    BuildMiscPage();
    BuildColoursPage();
    for (CSetupPage* page : m_pages)
        page->Load();
    const int start = !m_context.hostMode && m_context.rememberedPage ? *m_context.rememberedPage : 0;
    // An index that fits no tab, such as -1 or 10 with ten tabs, falls back to the first.
    m_tabs->setCurrentIndex(start >= 0 && start < m_tabs->count() ? start : 0);
}

CDSetup::~CDSetup() = default;

CSetupPage* CDSetup::AddPage(const QString& className, const QString& title)
{
    auto* page = new CSetupPage(className, title, m_tabs);
    // A page of the other mode is built all the same, so that its bindings
    // exist, but it gets no tab and OK neither reads nor applies it.
    if (!m_context.hostMode || InHostMode(className)) {
        m_tabs->addTab(page, title);
        m_pages.push_back(page);
    } else {
        page->hide();
    }
    return page;
}

void CDSetup::LoadWorkingValues()
{
    // The rasters and the reference point live in the drawing environments;
    // the reference is shown from the wall's lower left corner.
    const ProjectContent& project = std::as_const(m_document).Project();
    const RasterGrid& raster = project.paveEnv.raster;
    m_working.paveGrid.stepX = raster.stepX;
    m_working.paveGrid.stepY = raster.stepY;
    const QPoint reference = RasterReferenceFromLowerLeft(project);
    m_working.paveGrid.refX = reference.x();
    m_working.paveGrid.refY = reference.y();
    m_working.pattern.gridStepX = project.patternEnv.raster.stepX;
    m_working.pattern.gridStepY = project.patternEnv.raster.stepY;
    // 5000 is the upper limit of the field on the previews page; a stored 8000 opens as 5000
    // instead of outside the range.
    m_working.thumbnails.tilesMax = std::min(m_working.thumbnails.tilesMax, 5000);
    const float segment = m_working.domal.splitSegment;
    // The comparison is exact; another stored length, say 0.3, shows as position 2 and is stored
    // as 1.024 on OK.
    m_splitSegmentPosition = segment == kSplitSegments[0] ? 0 : segment == kSplitSegments[1] ? 1 : 2;
}

bool CDSetup::setFieldValue(const QString& field, const QVariant& value)
{
    if (field == platform::ControlName(kTabs)) {
        m_tabs->setCurrentIndex(value.toInt());
        // QTabWidget ignores an index it doesn't have, so reading the index back tells whether the
        // page was there.
        return m_tabs->currentIndex() == value.toInt();
    }
    const qsizetype slash = field.indexOf(u'/');
    if (slash < 0)
        return false;
    auto* page = findChild<CSetupPage*>(field.left(slash));
    // In host mode findChild can also meet pages without a tab; the indexOf test turns those away.
    return page && m_tabs->indexOf(page) >= 0 && platform::SetControlValue(*page, field.mid(slash + 1), value);
}

// Host mode has fewer tabs, so its index would name another page in normal mode and isn't kept.
void CDSetup::RememberPage()
{
    if (!m_context.hostMode && m_context.rememberedPage)
        *m_context.rememberedPage = m_tabs->currentIndex();
}

void CDSetup::reject()
{
    RememberPage();
    CFieldDialog::reject();
}

int CDSetup::RunSetup()
{
    const int result = Run();
    if (result != platform::kDialogOk) {
        RememberPage();
        return platform::kDialogCancel;
    }
    return m_texturesChanged ? kTexturesChanged : kTexturesUnchanged;
}

// Must be asked before OnOk stores the new values, or both sides would be equal. While splitting
// is off, a new segment length or area limit makes no difference.
bool CDSetup::TexturesChanged() const
{
    const CQuarnSettings::Domal& now = m_working.domal;
    const CQuarnSettings::Domal& stored = std::as_const(m_document).Settings().domal;
    return now.textureQuality != stored.textureQuality || now.split != stored.split ||
           (now.split && (kSplitSegments[m_splitSegmentPosition] != stored.splitSegment ||
                          now.maxNoSplitArea != stored.maxNoSplitArea));
}

void CDSetup::ApplyPatternWorkspace()
{
    int32_t width = std::max(m_working.pattern.sizeX, kMinPatternSide);
    int32_t height = std::max(m_working.pattern.sizeY, kMinPatternSide);
    m_document.ChangeSettings([&](CQuarnSettings& settings) {
        settings.pattern.sizeX = width;
        settings.pattern.sizeY = height;
    });
    QPoint largest(0, 0);
    // A nonzero result counts as no extent: the point is reset so that it can't enlarge the
    // workspace.
    if (std::as_const(m_document).Project().patterns.GetMaxExtent(&largest) != 0)
        largest = QPoint(0, 0);
    // With 3000 entered and a pattern 4200 wide, the workspace becomes 4200 while the setting was
    // already given 3000.
    if (largest.x() > width || largest.y() > height) {
        width = std::max(width, largest.x());
        height = std::max(height, largest.y());
        Ui().messageBox(kStrPatternWorkspaceGrown, platform::MessageIcon::Information);
    }
    m_document.SetPatternWorkspace(width, height);
}

bool CDSetup::OnOk()
{
    RememberPage();
    for (CSetupPage* page : m_pages) {
        // The pages read into the working copy, which the next OK reads
        // again from the controls: the user's other entries stay.
        if (!page->Read(Ui())) {
            m_tabs->setCurrentWidget(page);
            return false;
        }
    }
    const CQuarnSettings& w = m_working;
    if (!m_context.hostMode) {
        m_document.SetLayingRaster(w.paveGrid.stepX, w.paveGrid.stepY, QPoint(w.paveGrid.refX, w.paveGrid.refY));
        m_document.SetPatternRaster(w.pattern.gridStepX, w.pattern.gridStepY);
        m_document.ChangeSettings([&](CQuarnSettings& settings) {
            settings.paveGrid = w.paveGrid;
            settings.pattern.gridStepX = w.pattern.gridStepX;
            settings.pattern.gridStepY = w.pattern.gridStepY;
        });
        ApplyPatternWorkspace();

        m_document.ChangeSettings([&](CQuarnSettings& settings) {
            settings.paveSettings.thickness = w.paveSettings.thickness;
            settings.paveSettings.gap = w.paveSettings.gap;
            settings.paveSettings.gapColor = w.paveSettings.gapColor;
            settings.paveSettings.refVertex = w.paveSettings.refVertex;
            settings.decorTiles = w.decorTiles;

            settings.snap.targetTAreas = w.snap.targetTAreas;
            settings.snap.targetCElements = w.snap.targetCElements;
            settings.snap.targetHLines = w.snap.targetHLines;
        });
        m_document.SetSnapThreshold(w.snap.value, w.snap.type);
    }

    m_texturesChanged = TexturesChanged();
    m_document.SetCoordsStackSize(w.coordsStack.size, m_context.patternMode);
    m_document.ChangeSettings([&](CQuarnSettings& settings) {
        settings.domal.split = w.domal.split;
        settings.domal.maxNoSplitArea = w.domal.maxNoSplitArea;
        settings.domal.textureQuality = w.domal.textureQuality;
        settings.domal.splitSegment = kSplitSegments[m_splitSegmentPosition];
        settings.domal.windowMode = w.domal.windowMode;

        const QString editor = settings.dxfExport.editor;
        settings.jpgExport = w.jpgExport;
        settings.dxfExport.cutTiles = w.dxfExport.cutTiles;
        settings.dxfExport.run = w.dxfExport.run;
        // Only action 1 uses the chosen program; with another action the path stored so far is
        // kept and the field's text dropped.
        settings.dxfExport.editor = w.dxfExport.run == 1 ? w.dxfExport.editor : editor;

        settings.print = w.print;
        settings.defaultPaths = w.defaultPaths;
        settings.drawing = w.drawing;
        settings.autoSave = w.autoSave;
        settings.newProject = w.newProject;
        settings.keyBindings = w.keyBindings;
        settings.outputs = w.outputs;
        settings.userInfo = w.userInfo;
        if (!m_context.hostMode) {
            settings.thumbnails = w.thumbnails;
            settings.colors = w.colors;
        }
        settings.WriteSettings();
    });
    m_document.ChangeViewState([&](DocumentViewState& view) {
        // The slider position is a power of two: position 3 gives 1 shifted by 3 = 8, the label
        // 1:8. The clamp keeps the scale between 1 and 16.
        view.areaPictureScale = 1 << std::clamp(w.jpgExport.areaResize, 0, 4);
        view.patternPictureScale = 1 << std::clamp(w.jpgExport.patternResize, 0, 4);
        view.projectPictureScale = 1 << std::clamp(w.jpgExport.projectResize, 0, 4);
    });
    // The hooks may be empty, and calling an empty std::function throws. They run after the
    // settings are in place because they work from the new values.
    if (m_context.restartAutoSave)
        m_context.restartAutoSave();

    if (!m_context.hostMode) {
        m_document.EnableTilePanel(std::as_const(m_document).Catalogue().Tiles().Count()
                                   <= w.thumbnails.tilesMax);
        if (m_context.recreateDrawingObjects)
            m_context.recreateDrawingObjects();
        m_document.UpdatePatternThumbnails(w.thumbnails.patternsPanelTarget, w.thumbnails.patternsPanel);
    }
    return true;
}
