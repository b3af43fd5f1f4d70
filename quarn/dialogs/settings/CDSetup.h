#pragma once

#include "CQuarnSettings.h"
#include "dialogs/FieldExchange.h"

#include <functional>
#include <memory>
#include <vector>

class CQuarnDoc;
class CSetupPage;
class QTabWidget;

// What the settings dialog needs of its caller besides the document.
struct SetupContext
{
    // Opened from the host's button: only the five output pages.
    bool hostMode = false;
    // The design view's pattern-design flag: which coordinate stack the bar shows.
    bool patternMode = false;
    // The design view's page index, kept between openings in normal mode; may be null.
    int* rememberedPage = nullptr;
    // The main frame's autosave timer starts again with the new settings.
    std::function<void()> restartAutoSave;
    // The design view makes its pens and brushes from the new colours.
    std::function<void()> recreateDrawingObjects;
};

// "Nastavení": the settings of the main ini file on up to ten pages. OK
// checks every page, applies them to the document and the settings and
// writes the ini file; a refused field applies and writes nothing. Cancel
// applies nothing.
class CDSetup : public platform::CFieldDialog
{
    Q_OBJECT
public:
    static constexpr int kTabs = 1467;
    // RunSetup's results after OK.
    static constexpr int kTexturesUnchanged = 0;
    static constexpr int kTexturesChanged = 1;

    CDSetup(platform::UiServices& ui, CQuarnDoc& document, SetupContext context, QWidget* parent = nullptr);
    ~CDSetup() override;

    // Runs the dialog: kTexturesChanged or kTexturesUnchanged after OK,
    // platform::kDialogCancel after Cancel.
    int RunSetup();

    // A field of a page is "<page class>/ctl_<id>", e.g. "CDSetupMisc/ctl_1044";
    // "ctl_1467" chooses the page by its tab index.
    bool setFieldValue(const QString& field, const QVariant& value) override;
    void reject() override;

protected:
    bool OnOk() override;

private:
    CSetupPage* AddPage(const QString& className, const QString& title);
    void BuildGridPage();
    void BuildLayingPage();
    void BuildSnapPage();
    void BuildHostPage();
    void BuildExportPage();
    void BuildPreviewsPage();
    void BuildPrintPage();
    void BuildFoldersPage();
    void BuildMiscPage();
    void BuildColoursPage();
    void LoadWorkingValues();
    void RememberPage();
    void ApplyPatternWorkspace();
    bool TexturesChanged() const;

    CQuarnDoc& m_document;
    SetupContext m_context;
    // The values the pages show and read, applied only when every page reads.
    CQuarnSettings m_working;
    int32_t m_splitSegmentPosition = 2;
    QTabWidget* m_tabs;
    std::vector<CSetupPage*> m_pages;
    bool m_texturesChanged = false;
};
