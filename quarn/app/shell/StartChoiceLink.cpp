/*
 * Adapts the program's start dialog to the interface the view asks through: each call is forwarded
 * to the dialog held inside, with only the two last-project getters renamed.
 */
#include "StartChoiceLink.h"

#include "CMainFrame.h"
#include "CQuarnApp.h"
#include "CRecentFileList.h"
#include "project/CDialogStartChoice.h"

#include <QVariant>

namespace {

// The dialog as the view asks for it.
class StartChoiceLink final : public IStartChoiceDialog
{
public:
    StartChoiceLink(platform::UiServices& ui, const QString& lastProject, QWidget* parent)
        : m_dialog(ui, lastProject, parent)
    {
    }

    QString dialogName() const override { return m_dialog.dialogName(); }
    int execModal() override { return m_dialog.execModal(); }
    bool setFieldValue(const QString& field, const QVariant& value) override
    {
        return m_dialog.setFieldValue(field, value);
    }
    QString LastProjectPath() const override { return m_dialog.MruPath(); }
    QString LastProjectTitle() const override { return m_dialog.MruTitle(); }

private:
    CDialogStartChoice m_dialog;
};

} // namespace

std::unique_ptr<IStartChoiceDialog> MakeStartChoiceDialog(CQuarnApp& app)
{
    // The recent list is a temporary that lives until this statement ends, long enough for the
    // constructor to read its first entry. The caller owns the result, and the dialog goes with
    // it.
    return std::make_unique<StartChoiceLink>(app.Ui(), CRecentFileList().First(), app.MainFrame());
}
