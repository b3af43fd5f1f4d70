#pragma once

#include <QList>
#include <QString>

#include <functional>

class CCoords;
class CQuarnSettings;

// What the application object and the main frame need of the project
// document; CProjectDocumentLink gives them the program's CQuarnDoc through it.
class IProjectDocument {
public:
    virtual ~IProjectDocument() = default;

    // The settings object, read once when the document was built; null when
    // the document has none.
    virtual const CQuarnSettings* Settings() const = 0;
    // `change` edits the settings (and writes the ini sections it changed).
    virtual void ChangeSettings(const std::function<void(CQuarnSettings&)>& change) = 0;

    // File New: the new-document step (the main frame asks SaveModified first).
    virtual bool OnNewDocument() = 0;
    // The save-on-close question: true when the caller may go on.
    virtual bool SaveModified() = 0;
    // Loads a project file; true on success.
    virtual bool OnOpenDocument(const QString& path) = 0;
    // Writes the project file; true on success, after which the project
    // counts as saved outside host-macro mode. A failure has been shown to
    // the user, once, with its reason, and keeps the modified mark.
    virtual bool OnSaveDocument(const QString& path) = 0;
    // File Open's check: true for a file whose root is QuarnDoc with a
    // WallList, which the OnOpenDocument of that path that follows takes as
    // read; else the document has shown why it is refused.
    virtual bool ReadProjectToOpen(const QString& path) = 0;
    virtual void SetPathName(const QString& path) = 0;
    virtual QString PathName() const = 0;
    virtual void SetTitle(const QString& title) = 0;
    // The project was never saved.
    virtual bool IsUntitled() const = 0;

    // The project belongs to a host project (host-binding flag).
    virtual void ClearHostBinding() = 0;
    // The document took over a single host wall side or area (host-side flag).
    virtual bool IsHostSide() const = 0;
    virtual void ClearHostSide() = 0;

    // The active tile database (empty: none) and its own texture folder.
    virtual QString ActiveDatabasePath() const = 0;
    virtual QString ActiveDatabaseTextureFolder() const = 0;

    // The coordinate stack of pattern-design or of laying mode, from its head.
    virtual QList<CCoords> CoordsStack(bool patternMode) const = 0;

    // Removes this instance's autosave files (none once a copy was kept).
    virtual void DeleteAutoSaveFiles() = 0;
    // The program ends without a question: true when no unsaved work is
    // left or it is kept as the autosave copy the next start offers; false,
    // the reason shown, when the program must stay open with it.
    virtual bool KeepWorkForRecovery() = 0;
    // A laying runs (its progress lets events in): the project is half laid.
    virtual bool IsLayingRunning() const = 0;
    // The active-tile panel follows a new theme.
    virtual void RefreshTilePanel() = 0;
    // Shows or hides the active-tile panel (the window switching with the host).
    virtual void ShowTilePanel(bool show) = 0;
    // The panel's tile actions (primary, secondary, pattern, decor) follow
    // the selection and the mode as they stand now.
    virtual void UpdateTilePanelButtons() = 0;
};
