#pragma once

#include "IProjectDocument.h"

#include <memory>

class CMainFrameLink;
class CQuarnApp;
class CQuarnDoc;

namespace platform {
class CRuntimeRandom;
class SystemClock;
}

// The project document as the application object and the main frame see it.
// It builds the one CQuarnDoc of the program with the application's services
// and hands it to the frame's roles it is made with.
class CProjectDocumentLink : public IProjectDocument
{
public:
    explicit CProjectDocumentLink(CQuarnApp& app);
    ~CProjectDocumentLink() override;

    const CQuarnSettings* Settings() const override;
    void ChangeSettings(const std::function<void(CQuarnSettings&)>& change) override;
    bool OnNewDocument() override;
    bool SaveModified() override;
    bool OnOpenDocument(const QString& path) override;
    bool OnSaveDocument(const QString& path) override;
    bool ReadProjectToOpen(const QString& path) override;
    void SetPathName(const QString& path) override;
    QString PathName() const override;
    void SetTitle(const QString& title) override;
    bool IsUntitled() const override;
    void ClearHostBinding() override;
    bool IsHostSide() const override;
    void ClearHostSide() override;
    QString ActiveDatabasePath() const override;
    QString ActiveDatabaseTextureFolder() const override;
    QList<CCoords> CoordsStack(bool patternMode) const override;
    void DeleteAutoSaveFiles() override;
    bool KeepWorkForRecovery() override;
    bool IsLayingRunning() const override;
    void RefreshTilePanel() override;
    void ShowTilePanel(bool show) override;
    void UpdateTilePanelButtons() override;

    // The program's project document, for the design view.
    CQuarnDoc* Document() { return m_document.get(); }
    const CQuarnDoc* Document() const { return m_document.get(); }

private:
    CQuarnApp& m_app;
    std::unique_ptr<platform::CRuntimeRandom> m_random;
    std::unique_ptr<platform::SystemClock> m_clock;
    std::unique_ptr<CMainFrameLink> m_frame;
    std::unique_ptr<CQuarnDoc> m_document;
};
