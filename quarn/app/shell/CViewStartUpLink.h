#pragma once

#include "IViewStartUp.h"

class CQuarnApp;
class CQuarnDoc;

// The design view's start-up completion as the application object gives it:
// its main frame, splash, host connection, start-choice dialog and commands.
class CViewStartUpLink : public IViewStartUp
{
public:
    // document: the program's project document, null when the application
    // was given another one.
    CViewStartUpLink(CQuarnApp& app, CQuarnDoc* document) : m_app(app), m_document(document) {}

    platform::UiServices& Ui() override;
    bool IsStartUpDone() const override;
    void SetStartUpDone() override;
    void ShowMainWindow() override;
    bool IsHostMacroMode() const override;
    bool ConnectHost() override;
    QString HostLinkError() const override;
    void OpenHostProjectList() override;
    std::unique_ptr<IStartChoiceDialog> MakeStartChoice() override;
    void NewProject() override;
    void OpenProject() override;
    void RememberProject(const QString& path) override;
    void Quit() override;

private:
    CQuarnApp& m_app;
    CQuarnDoc* m_document;
};
