// The design view's commands of the bars: the catalogue boxes of the
// database bar, showing and hiding the bars and the tile panel, and the
// database manager and settings dialogs.
#include "CQuarnView.h"

#include "CommandIds.h"
#include "catalogue/CTileDatabase.h"
#include "doc/CQuarnDoc.h"
#include "doc/ICatalogueBar.h"
#include "doc/ICoordinateBars.h"
#include "doc/IPatternBar.h"
#include "doc/ITilePanel.h"
#include "ui/UiServices.h"

bool CQuarnView::OnBarCommand(int commandId)
{
    if (!m_doc)
        return false;
    switch (commandId) {
    case cmd::kDatabaseCombo:
        m_doc->OnDatabaseSelected();
        return true;
    case cmd::kBrandCombo:
        m_doc->OnBrandSelected();
        return true;
    case cmd::kProgramCombo:
        m_doc->OnFamilySelected();
        return true;
    case cmd::kSeriesCombo:
        m_doc->OnSeriesSelected();
        return true;
    case cmd::kDatabaseBar:
        m_doc->ChangeViewState([](DocumentViewState& state) { state.databaseBarShown = !state.databaseBarShown; });
        m_doc->Frame().catalogueBar->ShowDatabaseBar(ViewState().databaseBarShown);
        return true;
    case cmd::kQuickBar:
        m_doc->ChangeViewState([](DocumentViewState& state) { state.quickBarShown = !state.quickBarShown; });
        m_doc->Frame().coordinateBars->ShowQuickBar(ViewState().quickBarShown);
        return true;
    case cmd::kTilePanel: {
        m_doc->ChangeSettings([](CQuarnSettings& settings) { settings.display.tileList = !settings.display.tileList; });
        m_doc->Frame().tilePanel->ShowTilePanel(Settings().display.tileList);
        return true;
    }
    case cmd::kDatabaseManager:
        OnDatabaseManager();
        return true;
    case cmd::kSettings:
        OnSettings();
        return true;
    default:
        return false;
    }
}

bool CQuarnView::UpdateBarCommand(int commandId, CommandState& state) const
{
    if (!m_doc)
        return false;
    state.enabled = true;
    switch (commandId) {
    case cmd::kDatabaseCombo:
    case cmd::kBrandCombo:
        state.enabled = Databases().openCount > 0;
        return true;
    // A family is offered once a brand is chosen, a series once a family is:
    // the boxes' first entries stand for all of them.
    case cmd::kProgramCombo:
        state.enabled = Databases().brandIndex > 0;
        return true;
    case cmd::kSeriesCombo:
        state.enabled = Databases().familyIndex > 0;
        return true;
    case cmd::kDatabaseBar:
        state.checkable = true;
        state.checked = ViewState().databaseBarShown;
        return true;
    case cmd::kQuickBar:
        state.checkable = true;
        state.checked = ViewState().quickBarShown;
        return true;
    case cmd::kTilePanel:
        state.checkable = true;
        state.checked = Settings().display.tileList;
        return true;
    case cmd::kDatabaseManager:
        state.enabled = bool(m_dialogs.projectDatabases);
        return true;
    case cmd::kSettings:
        state.enabled = bool(m_dialogs.settings);
        return true;
    default:
        return false;
    }
}

void CQuarnView::OnDatabaseManager()
{
    const std::unique_ptr<ProjectDatabasesDialog> dialog =
        m_dialogs.projectDatabases ? m_dialogs.projectDatabases() : nullptr;
    if (!dialog)
        return;
    m_doc->Ui().runModal(*dialog);
    if (dialog->DatabaseListChanged()) {
        m_doc->SetModifiedFlag();
        m_doc->ReloadCatalogueBars(dialog->ChosenDatabase());
    } else if (dialog->LanguageChanged() && Databases().activeDatabase
               && dialog->ChosenLanguage() != Databases().activeDatabase->languageIndex) {
        m_doc->ReloadCatalogue();
    }
}

void CQuarnView::OnSettings()
{
    if (!m_dialogs.settings)
        return;
    m_dialogs.settings();
    // Whatever the answer: the settings are part of the project.
    m_doc->SetModifiedFlag();
    if (m_patternDesign) {
        const CPatternEnvironment& environment = Project().patternEnv;
        m_doc->Frame().patternBar->ShowPatternSteps(environment.raster.stepX, environment.raster.stepY);
        SetWorkspaceSize(Project().patternWorkspaceWidth, Project().patternWorkspaceHeight);
        OnCommand(cmd::kZoomAll);
    }
    Redraw();
}
