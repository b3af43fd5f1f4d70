#pragma once

#include "CImportThread.h"
#include "CIniRecord.h"
#include "CQuarnSettings.h"
#include "HelpFile.h"
#include "ImporterSettings.h"

#include <QDialog>
#include <QTimer>

#include <functional>

class QCheckBox;
class QImage;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QSpinBox;

namespace platform {
class ResourceBundle;
class UiServices;
}

// Where the importer's dialog finds what it needs.
struct ImportDialogContext {
    platform::UiServices* ui = nullptr;
    QString programFolder; // holds the template QuarnEdit.dbt
    QString dataFolder;    // holds the own ini and the log
    QString ownIniPath;
    QString title;
    // Where the pictures come from (the banner, the buttons' pictures, the
    // icon and the about box's picture); none without a bundle.
    const platform::ResourceBundle* bundle = nullptr;
    // Opens the help file; the desktop's viewer by default.
    DocumentOpener openDocument;
    // Threads that prepare pictures; the machine's cores by default.
    int threadCount = 1;
    // True when the file is write protected (tests decide; the root user
    // writes into read-only files).
    std::function<bool(const QString&)> isReadOnly;
};

// The importer's one dialog: where the pictures lie, the target catalogue,
// how names are read, the languages, and Start, Interrupt and the progress
// of the run (which a worker thread does). Controls are named "ctl_<id>".
class CImportDlg : public QDialog {
    Q_OBJECT
public:
    explicit CImportDlg(ImportDialogContext context, QWidget* parent = nullptr);
    ~CImportDlg() override;

    void OnStart();
    void OnInterrupt();
    void OnTargetChanged();
    void OnDimsFromName();
    void OnBrowseSource();
    void OnBrowseTarget();
    void OnSettings();
    void OnAbout();
    void OnHelp();

    bool IsRunning() const { return m_worker.isRunning() || m_running; }
    QString StatusText() const;

protected:
    void reject() override;
    void closeEvent(QCloseEvent* event) override;

private:
    void BuildControls();
    QPushButton* PictureButton(int controlId, int pictureId, uint32_t tooltipId);
    QImage Bitmap(int id) const;
    void OnTimer();
    void OnImportFinished(int code);
    bool PrepareTarget(bool& createdNew);
    void FailStart(uint32_t stringId, bool logIt);
    void SetStatus(uint32_t stringId);
    void ResetLanguages();
    void ReadSettings();
    QString ReasonToRefuse(const QString& path) const;

    ImportDialogContext m_context;
    CIniRecord m_ini;
    ImporterSettings m_settings;
    CQuarnSettings m_mainSettings;
    int32_t m_resampleMethod = 0;
    QString m_lastSourceFolder;
    QString m_lastTargetFolder;

    CImportThread m_worker;
    QTimer m_progressTimer;
    bool m_running = false;

    QLineEdit* m_source = nullptr;
    QLineEdit* m_target = nullptr;
    QLineEdit* m_identification = nullptr;
    QLineEdit* m_widthSeparator = nullptr;
    QLineEdit* m_heightSeparator = nullptr;
    QCheckBox* m_dimsFromName = nullptr;
    QCheckBox* m_resample = nullptr;
    QCheckBox* m_fullName = nullptr;
    QCheckBox* m_updateMode = nullptr;
    QLineEdit* m_codes[ImportOptions::kLanguageSlots] = {};
    QSpinBox* m_languagesUsed = nullptr;
    QProgressBar* m_progress = nullptr;
    QLineEdit* m_status = nullptr;
    QPushButton* m_start = nullptr;
    QPushButton* m_interrupt = nullptr;
};
