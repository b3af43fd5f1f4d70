// The design view's commands of the bars: showing and hiding the database
// and quick bars and the tile panel, and the database manager and settings
// dialogs.
#include "CQuarnView.h"

#include "CommandIds.h"
#include "catalogue/CTileDatabase.h"
#include "doc/CQuarnDoc.h"
#include "doc/parts/DocumentCatalogue.h"
#include "doc/parts/ICatalogueBar.h"
#include "doc/ICoordinateBars.h"
#include "doc/IPatternBar.h"
#include "doc/ITilePanel.h"
#include "ui/UiServices.h"

void CQuarnView::OnDatabaseBar()
{
    m_doc->ChangeViewState([](DocumentViewState& state) { state.databaseBarShown = !state.databaseBarShown; });
    m_doc->Frame().catalogueBar->ShowDatabaseBar(ViewState().databaseBarShown);
}

void CQuarnView::OnQuickBar()
{
    m_doc->ChangeViewState([](DocumentViewState& state) { state.quickBarShown = !state.quickBarShown; });
    m_doc->Frame().coordinateBars->ShowQuickBar(ViewState().quickBarShown);
}

void CQuarnView::OnTilePanel()
{
    m_doc->ChangeSettings([](CQuarnSettings& settings) { settings.display.tileList = !settings.display.tileList; });
    m_doc->Frame().tilePanel->ShowTilePanel(Settings().display.tileList);
}

void CQuarnView::OnDatabaseManager()
{
    const std::unique_ptr<ProjectDatabasesDialog> dialog =
        m_dialogs.projectDatabases ? m_dialogs.projectDatabases() : nullptr;
    if (!dialog)
        return;
    m_doc->Ui().runModal(*dialog);
    if (dialog->DatabaseListChanged()) {
        m_doc->Catalogue().DatabaseListChanged(dialog->ChosenDatabase());
    } else if (dialog->LanguageChanged() && Databases().activeDatabase
               && dialog->ChosenLanguage() != Databases().activeDatabase->languageIndex) {
        m_doc->Catalogue().ReloadCatalogue();
    }
}

void CQuarnView::OnSettings()
{
    if (!m_dialogs.settings)
        return;
    // The document marks itself changed when a setting saved with the
    // project changed; a cancel or an OK without a change leaves it as it is.
    m_dialogs.settings();
    if (m_patternDesign) {
        const CPatternEnvironment& environment = Project().patternEnv;
        m_doc->Frame().patternBar->ShowPatternSteps(environment.raster.stepX, environment.raster.stepY);
        SetWorkspaceSize(Project().patternWorkspaceWidth, Project().patternWorkspaceHeight);
        OnCommand(cmd::kZoomAll);
    }
    Redraw();
}
