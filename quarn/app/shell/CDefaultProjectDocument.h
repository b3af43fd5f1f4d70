#pragma once

#include "IProjectDocument.h"

#include <memory>

// The document the start-up uses while the project document does not exist
// yet: it reads and keeps the settings, as the project document does when it
// is built, and holds an empty, untitled project that cannot be loaded or
// saved.
class CDefaultProjectDocument : public IProjectDocument {
public:
    CDefaultProjectDocument(const QString& iniPath, const QString& dataFolder);
    ~CDefaultProjectDocument() override;

    CQuarnSettings* Settings() override;
    bool OnNewDocument() override;
    bool SaveModified() override;
    bool OnOpenDocument(const QString& path) override;
    bool OnSaveDocument(const QString& path) override;
    bool IsProjectFile(const QString& path) const override;
    void SetPathName(const QString& path) override;
    QString PathName() const override;
    void SetTitle(const QString& title) override;
    void SetModifiedFlag(bool modified) override;
    bool IsUntitled() const override;
    void ClearHostBinding() override;
    bool IsHostSide() const override;
    void ClearHostSide() override;
    QString ActiveDatabasePath() const override;
    QString ActiveDatabaseTextureFolder() const override;
    QList<CCoords> CoordsStack(bool patternMode) const override;
    void DeleteAutoSaveFiles() override;
    void RefreshTilePanel() override;
    void ShowTilePanel(bool show) override;

private:
    std::unique_ptr<CQuarnSettings> m_settings;
    QString m_pathName;
};
