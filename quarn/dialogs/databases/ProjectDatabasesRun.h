/*
 * Wraps the database manager dialog as a member and forwards the view's dialog interface to it.
 * The result getters read the dialog's public fields directly and cache nothing, so they are to be
 * read after execModal() returns and while this object lives.
 */
#pragma once

#include "CDialogProjectDatabases.h"

#include "ViewDialogs.h"

// The database manager as the design view's command runs it: the dialog
// with its four results under the view's names.
class ProjectDatabasesRun : public ProjectDatabasesDialog
{
public:
    ProjectDatabasesRun(platform::UiServices& ui, CQuarnDoc& document, ProjectDatabasesContext context,
                        QWidget* parent = nullptr)
        : m_dialog(ui, document, std::move(context), parent)
    {
    }

    QString dialogName() const override { return m_dialog.dialogName(); }
    int execModal() override { return m_dialog.execModal(); }
    bool setFieldValue(const QString& field, const QVariant& value) override
    {
        return m_dialog.setFieldValue(field, value);
    }

    bool DatabaseListChanged() const override { return m_dialog.m_bChanged; }
    int32_t ChosenDatabase() const override { return m_dialog.m_nActiveIndex; }
    bool LanguageChanged() const override { return m_dialog.m_bActiveLanguageChanged; }
    int32_t ChosenLanguage() const override { return m_dialog.m_nActiveLanguage; }

    // The reference points into this object and must not outlive it.
    CDialogProjectDatabases& Dialog() { return m_dialog; }

private:
    CDialogProjectDatabases m_dialog;
};
