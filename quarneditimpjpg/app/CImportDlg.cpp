/*
 * Runs the importer's main window: it collects the options, prepares the target database and hands
 * the long work to m_worker. OnStart copies the widgets into the worker's options, lets
 * PrepareTarget find or create the target file, opens the log, prepares the database and then
 * starts the thread. While it runs, a timer shows the shared counters, and closing the window only
 * asks the worker to stop. OnImportFinished waits for the thread, reports the counters, closes the
 * log and gives the controls back. Options, counters and log live in the worker and are reused by
 * the next run, so they may be reset only between runs.
 */
#include "CImportDlg.h"

#include "BarResources.h"
#include "CAboutDlg.h"
#include "CDialogGlobalSettings.h"
#include "CEditorState.h"
#include "CatalogDatabase.h"
#include "DatabaseFile.h"
#include "ImportPreparation.h"
#include "PictureImport.h"
#include "PictureTree.h"
#include "ProgramTitle.h"
#include "dialogs/FieldExchange.h"
#include "files/Paths.h"
#include "strings/ResStrings.h"
#include "strings/ResourceBundle.h"
#include "ui/UiServices.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QIcon>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QProgressBar>
#include <QPushButton>
#include <QSpinBox>

using platform::LoadStr;
using platform::MessageIcon;
using platform::Named;

namespace {

constexpr uint32_t kCannotOpen = 250;
constexpr uint32_t kCannotCreate = 252;
constexpr uint32_t kReadOnly = 253;
constexpr uint32_t kNoPaths = 255;
constexpr uint32_t kFailed = 256;
constexpr uint32_t kStoppedByUser = 257;
constexpr uint32_t kSummary = 258;
constexpr uint32_t kNoPictures = 259;
constexpr uint32_t kNotLoaded = 260;
constexpr uint32_t kRemoved = 261;
constexpr uint32_t kNoDimensions = 262;
constexpr uint32_t kNotResampled = 263;
constexpr uint32_t kBadCodes = 264;
constexpr uint32_t kOutsideTheForm = 265;
constexpr uint32_t kUnstorableName = 266;
constexpr uint32_t kReady = 600;
constexpr uint32_t kDone = 601;
constexpr uint32_t kWorking = 602;
constexpr uint32_t kStatusStopped = 603;
constexpr uint32_t kStatusFailed = 604;
constexpr uint32_t kReadError = 419;
constexpr uint32_t kFirstCode = 704;
constexpr uint32_t kNoName = 750;
constexpr uint32_t kSourceTitle = 500;
constexpr uint32_t kTargetTitle = 501;
constexpr uint32_t kTargetFilter = 200;
constexpr uint32_t kCopyright = 153;
constexpr uint32_t kSettingsTip = 751;
constexpr uint32_t kHelpTip = 752;
constexpr uint32_t kAboutTip = 753;
constexpr int kAboutPicture = 129;
constexpr int kBanner = 139;
constexpr int kSettingsPicture = 142;
constexpr int kAboutButtonPicture = 143;
constexpr int kHelpPicture = 145;
constexpr int kIcon = 128;

// The folder part of a path (before its last separator), empty without one.
QString FolderOf(const QString& path)
{
    // Example: "a/b/c.mdb" gives "a/b", and "c.mdb" gives an empty string.
    const qsizetype separator = platform::LastPathSeparator(path);
    return separator < 0 ? QString() : path.left(separator);
}

} // namespace

// The settings members take their paths from m_context, because the context parameter has already
// been moved from by then.
CImportDlg::CImportDlg(ImportDialogContext context, QWidget* parent)
    : QDialog(parent),
      m_context(std::move(context)),
      m_settings(m_context.ownIniPath),
      m_mainSettings(QString(), m_context.dataFolder)
{
    setObjectName(QStringLiteral("CImportDlg"));
    setWindowTitle(m_context.title);
    // Callers may leave the two callbacks empty. They get defaults here, so the other methods can
    // call them without a test.
    if (!m_context.openDocument)
        m_context.openDocument = OpenWithDesktop;
    if (!m_context.isReadOnly)
        m_context.isReadOnly = [](const QString& path) {
            // A file counts as read-only when neither the owner nor the current user has the write
            // bit; one of the two is enough to make it writable.
            return !(QFile::permissions(path) & (QFile::WriteOwner | QFile::WriteUser));
        };
    m_ini.SetOwnIniPath(m_context.ownIniPath);
    BuildControls();
    m_progressTimer.setInterval(100);
    connect(&m_progressTimer, &QTimer::timeout, this, &CImportDlg::OnTimer);
    // Queued, so the slot runs from the dialog's event loop and not inside the emit.
    // OnImportFinished touches widgets and waits for the thread, and neither could be done from
    // the worker thread itself.
    connect(&m_worker, &CImportThread::Finished, this, &CImportDlg::OnImportFinished, Qt::QueuedConnection);
    ReadSettings();
}

CImportDlg::~CImportDlg() = default;

void CImportDlg::BuildControls()
{
    auto* layout = new QGridLayout(this);
    int row = 0;
    if (m_context.bundle)
        setWindowIcon(QIcon(m_context.bundle->resourcePath(QStringLiteral("icons/%1.svg").arg(kIcon))));
    auto* banner = new QLabel(this);
    banner->setObjectName(QStringLiteral("banner"));
    banner->setPixmap(QPixmap::fromImage(Bitmap(kBanner)));
    layout->addWidget(banner, row++, 0, 1, 3);
    // Adds one labelled line to the three-column grid and moves row on. A field without a button
    // spans the last two columns, which keeps the right edges aligned.
    auto addRow = [&](const QString& label, QWidget* field, QWidget* button = nullptr) {
        layout->addWidget(new QLabel(label, this), row, 0);
        layout->addWidget(field, row, 1, 1, button ? 1 : 2);
        if (button)
            layout->addWidget(button, row, 2);
        ++row;
    };
    m_source = Named(new QLineEdit(this), 1000);
    auto* browseSource = Named(new QPushButton(QStringLiteral("..."), this), 1001);
    connect(browseSource, &QPushButton::clicked, this, &CImportDlg::OnBrowseSource);
    addRow(QStringLiteral("Kořenová složka značek:"), m_source, browseSource);

    m_dimsFromName = Named(new QCheckBox(QStringLiteral("soubory ve formátu:"), this), 1012);
    // The clicked signal comes from user action only, so calling setChecked on this box would not
    // run OnDimsFromName.
    connect(m_dimsFromName, &QCheckBox::clicked, this, &CImportDlg::OnDimsFromName);
    m_widthSeparator = Named(new QLineEdit(QStringLiteral("x"), this), 1011);
    m_heightSeparator = Named(new QLineEdit(QStringLiteral("_"), this), 1009);
    auto* format = new QHBoxLayout;
    format->addWidget(m_dimsFromName);
    format->addWidget(new QLabel(QStringLiteral("šířka"), this));
    format->addWidget(m_widthSeparator);
    format->addWidget(new QLabel(QStringLiteral("výška"), this));
    format->addWidget(m_heightSeparator);
    format->addWidget(new QLabel(QStringLiteral("označení.jpg"), this));
    layout->addLayout(format, row++, 0, 1, 3);
    m_resample = Named(new QCheckBox(QStringLiteral("převzorkovat na 1pix = 1mm (přepíše soubory)"), this), 1008);
    m_fullName = Named(new QCheckBox(QStringLiteral("název dlaždice do databáze celý i s rozměry"), this), 1010);
    // Both options depend on the name format box, which starts unticked, so they start disabled
    // until OnDimsFromName enables them.
    m_resample->setEnabled(false);
    m_fullName->setEnabled(false);
    layout->addWidget(m_resample, row++, 0, 1, 3);
    layout->addWidget(m_fullName, row++, 0, 1, 3);
    layout->addWidget(new QLabel(QStringLiteral("Nejsou-li textury v rozlišení 1 pixel = 1 mm, opravte rozměry dlaždic "
                                                "v QUARNedit."),
                                 this),
                      row++, 0, 1, 3);

    auto* target = new QGroupBox(QStringLiteral("Cílová databáze"), this);
    auto* targetLayout = new QGridLayout(target);
    m_target = Named(new QLineEdit(target), 1002);
    connect(m_target, &QLineEdit::textEdited, this, &CImportDlg::OnTargetChanged);
    auto* browseTarget = Named(new QPushButton(QStringLiteral("..."), target), 1003);
    connect(browseTarget, &QPushButton::clicked, this, &CImportDlg::OnBrowseTarget);
    targetLayout->addWidget(new QLabel(QStringLiteral("QUARN 1.0 - 3.x mdb:"), target), 0, 0);
    targetLayout->addWidget(m_target, 0, 1, 1, 5);
    targetLayout->addWidget(browseTarget, 0, 6);
    m_identification = Named(new QLineEdit(target), 1006);
    targetLayout->addWidget(new QLabel(QStringLiteral("Identifikace:"), target), 1, 0);
    targetLayout->addWidget(m_identification, 1, 1, 1, 6);
    m_updateMode = Named(new QCheckBox(QStringLiteral("aktualizační mód"), target), 1007);
    // The box is never shown and OnStart does not read it. It mirrors the mode, which
    // PrepareTarget decides from whether the target file exists.
    m_updateMode->setVisible(false);
    targetLayout->addWidget(new QLabel(QStringLiteral("Jazyky *"), target), 2, 0);
    for (int i = 0; i < ImportOptions::kLanguageSlots; ++i) {
        // Slot i gets control number 1013 + i, so slot 2 is 1015. A seventh slot would reach 1019,
        // the number of the count field below.
        m_codes[i] = Named(new QLineEdit(target), 1013 + i);
        m_codes[i]->setMaxLength(3);
        targetLayout->addWidget(m_codes[i], 2, 1 + i);
    }
    m_languagesUsed = Named(new QSpinBox(target), 1019);
    m_languagesUsed->setRange(1, ImportOptions::kLanguageSlots);
    targetLayout->addWidget(new QLabel(QStringLiteral("Použitých:"), target), 3, 0);
    targetLayout->addWidget(m_languagesUsed, 3, 1);
    targetLayout->addWidget(new QLabel(QStringLiteral("* vyplňte všechny i když nebudou použity"), target), 3, 2, 1, 5);
    layout->addWidget(target, row++, 0, 1, 3);

    auto* state = new QGroupBox(QStringLiteral("Stav"), this);
    auto* stateLayout = new QVBoxLayout(state);
    m_progress = Named(new QProgressBar(state), 1004);
    m_status = Named(new QLineEdit(state), 1005);
    m_status->setReadOnly(true);
    stateLayout->addWidget(m_progress);
    stateLayout->addWidget(m_status);
    layout->addWidget(state, row++, 0, 1, 3);

    auto* buttons = new QHBoxLayout;
    auto* settings = PictureButton(1024, kSettingsPicture, kSettingsTip);
    connect(settings, &QPushButton::clicked, this, &CImportDlg::OnSettings);
    auto* about = PictureButton(1023, kAboutButtonPicture, kAboutTip);
    connect(about, &QPushButton::clicked, this, &CImportDlg::OnAbout);
    auto* help = PictureButton(1025, kHelpPicture, kHelpTip);
    connect(help, &QPushButton::clicked, this, &CImportDlg::OnHelp);
    m_start = Named(new QPushButton(QStringLiteral("Start"), this), 3);
    m_start->setDefault(true);
    connect(m_start, &QPushButton::clicked, this, &CImportDlg::OnStart);
    m_interrupt = Named(new QPushButton(QStringLiteral("Přerušit"), this), 4);
    m_interrupt->setEnabled(false);
    connect(m_interrupt, &QPushButton::clicked, this, &CImportDlg::OnInterrupt);
    auto* close = Named(new QPushButton(QStringLiteral("Konec"), this), 1);
    // Goes through the overridden reject, so this button cannot close the window during a run.
    connect(close, &QPushButton::clicked, this, &CImportDlg::reject);
    buttons->addWidget(settings);
    buttons->addWidget(about);
    buttons->addWidget(help);
    buttons->addStretch();
    buttons->addWidget(m_start);
    buttons->addWidget(m_interrupt);
    buttons->addWidget(close);
    layout->addLayout(buttons, row++, 0, 1, 3);

    // These calls write to the language, count and status fields without a null test, so they must
    // stay after the creation of all controls.
    m_identification->setText(UserIdentification(kNoName));
    ResetLanguages();
    SetStatus(kReady);
}

QPushButton* CImportDlg::PictureButton(int controlId, int pictureId, uint32_t tooltipId)
{
    auto* button = Named(new QPushButton(this), controlId);
    button->setToolTip(LoadStr(tooltipId));
    // value() returns an empty icon for a picture that was not loaded, and without a bundle the
    // icon is never set. Both cases end in the text fallback below.
    if (m_context.bundle)
        button->setIcon(LoadButtonIcons(*m_context.bundle, {pictureId}).value(pictureId));
    // A bundle without the picture still leaves a button one can find.
    if (button->icon().isNull())
        button->setText(button->toolTip());
    return button;
}

// Yields a null image when there is no bundle or the data cannot be decoded. Callers pass it on
// unchecked, so a missing picture leaves an empty place and does not stop the dialog.
QImage CImportDlg::Bitmap(int id) const
{
    QImage picture;
    if (m_context.bundle)
        picture.loadFromData(m_context.bundle->readFile(QStringLiteral("bitmaps/%1.png").arg(id)), "PNG");
    return picture;
}

// Called by the constructor and again after the settings dialog is accepted, so it must work on
// repeated calls. The ini path has to be found and handed to m_mainSettings before that object
// reads anything.
void CImportDlg::ReadSettings()
{
    m_resampleMethod = m_settings.ReadResample();
    m_ini.FindMainIniPath(m_context.dataFolder);
    m_mainSettings.SetIniPath(m_ini.mainIniPath);
    // Without the main program's ini file its defaults stand.
    if (!m_ini.mainIniPath.isEmpty())
        m_mainSettings.ReadSettings();
}

QString CImportDlg::StatusText() const
{
    return m_status->text();
}

void CImportDlg::SetStatus(uint32_t stringId)
{
    m_status->setText(LoadStr(stringId));
}

void CImportDlg::ResetLanguages()
{
    // Default codes come from consecutive string ids: slot 0 takes 704, slot 1 takes 705 and so
    // on. The fields are enabled again because OnTargetChanged may have locked them for an earlier
    // target.
    for (int i = 0; i < ImportOptions::kLanguageSlots; ++i) {
        m_codes[i]->setEnabled(true);
        m_codes[i]->setText(LoadStr(kFirstCode + static_cast<uint32_t>(i)));
    }
    m_languagesUsed->setEnabled(true);
    m_languagesUsed->setValue(1);
}

// ---- Options ----

void CImportDlg::OnDimsFromName()
{
    // Ticking the box also ticks resampling again, even if the user had cleared it before.
    // Unticking leaves the two dependent ticks as they are, which does no harm because OnStart
    // combines each of them with this box.
    const bool on = m_dimsFromName->isChecked();
    m_resample->setEnabled(on);
    m_fullName->setEnabled(on);
    if (on)
        m_resample->setChecked(true);
}

void CImportDlg::OnTargetChanged()
{
    QStringList codes;
    int32_t used = 1;
    // A target whose languages cannot be read gets the editable defaults. Otherwise the database
    // dictates its codes and count, and the fields are locked so that the user cannot contradict
    // it.
    if (!ProbeTargetLanguages(m_target->text(), codes, used)) {
        ResetLanguages();
        return;
    }
    for (int i = 0; i < ImportOptions::kLanguageSlots; ++i) {
        m_codes[i]->setEnabled(false);
        // value(i) gives an empty string past the end of the list, so a list shorter than the
        // number of slots is no index error.
        m_codes[i]->setText(codes.value(i));
    }
    // The count read from the database is forced into the range of the spin box, so 0 becomes 1.
    m_languagesUsed->setValue(std::clamp(used, 1, ImportOptions::kLanguageSlots));
    m_languagesUsed->setEnabled(false);
}

void CImportDlg::OnBrowseSource()
{
    QString start = m_source->text();
    // The starting folder is the typed one, else the last one picked, else the main program's
    // texture folder. If that is not an existing folder, the last target folder is used.
    if (start.isEmpty())
        start = !m_lastSourceFolder.isEmpty() ? m_lastSourceFolder : m_mainSettings.defaultPaths.textureDir;
    if (start.isEmpty() || !QFileInfo(start).isDir())
        start = m_lastTargetFolder;
    const QString folder = m_context.ui->folderName(LoadStr(kSourceTitle), start);
    if (folder.isEmpty())
        return;
    m_source->setText(folder);
    m_lastSourceFolder = folder;
}

void CImportDlg::OnBrowseTarget()
{
    platform::FileDialogOptions options;
    options.title = LoadStr(kTargetTitle);
    options.filter = LoadStr(kTargetFilter);
    options.defaultSuffix = QStringLiteral("mdb");
    options.folder = !m_lastTargetFolder.isEmpty() ? m_lastTargetFolder : m_mainSettings.defaultPaths.databaseDir;
    // With no usable folder so far, the search starts near the pictures, from the outside in. For
    // a source of "a/b/c" it tries "a", then "a/b", then "a/b/c", and takes the first that exists.
    if ((options.folder.isEmpty() || !QFileInfo(options.folder).isDir()) && !m_source->text().isEmpty()) {
        const QString parent = FolderOf(m_source->text());
        options.folder.clear();
        for (const QString& candidate : {FolderOf(parent), parent, m_source->text()})
            if (!candidate.isEmpty() && QFileInfo(candidate).isDir()) {
                options.folder = candidate;
                break;
            }
    }
    const QString path = m_context.ui->saveFileName(options);
    if (path.isEmpty())
        return;
    const bool exists = QFileInfo::exists(path);
    // Refuses a read-only file as soon as it is picked. PrepareTarget repeats the test, since a
    // path can also be typed by hand and the file can change before the start.
    if (exists && m_context.isReadOnly(path)) {
        m_context.ui->messageBox(kReadOnly, MessageIcon::Exclamation);
        m_target->clear();
        return;
    }
    m_target->setText(path);
    m_updateMode->setChecked(exists);
    m_lastTargetFolder = FolderOf(path);
    // setText does not emit textEdited, so the language fields must be refreshed by hand after
    // browsing.
    OnTargetChanged();
}

void CImportDlg::OnAbout()
{
    // The picture is stretched over its place, whatever its aspect.
    const AboutBoxLayout layout{QStringLiteral("O aplikaci QuarnEditImpJpg"), QSize(295, 92), false, 1008, 1000};
    CAboutDlg dialog(Bitmap(kAboutPicture),
                     {LoadStr(kProgramTitle), LoadStr(kProgramSubtitle), LoadStr(kCopyright),
                      QStringLiteral("ver. 1.3.0.5")},
                     layout, this);
    m_context.ui->runModal(dialog);
}

void CImportDlg::OnHelp()
{
    m_context.openDocument(HelpFilePath(m_context.programFolder, QStringLiteral("QuarnEditImpJpg.chm")));
}

void CImportDlg::OnSettings()
{
    CDialogGlobalSettings dialog(*m_context.ui, m_ini.mainIniPath, m_resampleMethod, this);
    // Any result but OK leaves both the stored and the active settings untouched.
    if (m_context.ui->runModal(dialog) != platform::kDialogOk)
        return;
    m_ini.SetMainIniPath(dialog.MainIniPath());
    m_settings.WriteResample(dialog.Method());
    // Reads everything back, so that m_resampleMethod and the main program's default folders
    // follow the new values at once.
    ReadSettings();
}

// ---- Start and the run ----

QString CImportDlg::ReasonToRefuse(const QString& path) const
{
    // The importer neither opens a password-protected catalogue nor writes
    // into a real Access file: it says so and leaves the file alone.
    const DatabaseFileKind kind = InspectDatabaseFile(path);
    // The kind is tested first, so that only a SQLite file is ever opened here. An empty return
    // value means there is no objection.
    if (kind != DatabaseFileKind::SQLite)
        return DatabaseFileProblem(kind, path);
    CatalogDatabase database;
    // Only a wrong password becomes a reason here. Other failures to open pass this test and are
    // caught by the second Open in OnStart, which accepts nothing but Opened.
    if (database.Open(path, QString()) == CatalogDatabase::OpenResult::WrongPassword)
        return QStringLiteral("%1\n%2").arg(path, database.LastError());
    return {};
}

// Settles the update mode from the disk: an existing target is updated, a missing one is created
// from the template. It shows its own message on failure, so the caller only has to reset the
// status. createdNew is true only when the copy was made and is writable.
bool CImportDlg::PrepareTarget(bool& createdNew)
{
    const QString path = m_worker.options.targetPath;
    createdNew = false;
    if (path.isEmpty() || m_worker.options.sourceFolder.isEmpty()) {
        m_context.ui->messageBox(kNoPaths, MessageIcon::Information);
        return false;
    }
    if (QFileInfo::exists(path)) {
        if (m_context.isReadOnly(path)) {
            m_context.ui->messageBox(kReadOnly, MessageIcon::Exclamation);
            return false;
        }
        if (const QString reason = ReasonToRefuse(path); !reason.isEmpty()) {
            m_context.ui->messageText(reason, MessageIcon::Exclamation);
            return false;
        }
        m_worker.options.updateMode = true;
    } else {
        // QFile::copy never overwrites.
        if (!QFile::copy(platform::JoinPath(m_context.programFolder, QStringLiteral("QuarnEdit.dbt")), path)) {
            m_context.ui->messageBox(kCannotCreate, MessageIcon::Exclamation);
            return false;
        }
        // A copy can inherit the template's permissions, so a write-protected template would give
        // a target that cannot be filled. The owner's rights are added before the test below.
        QFile::setPermissions(path, QFile::permissions(path) | QFile::WriteOwner | QFile::ReadOwner);
        if (m_context.isReadOnly(path)) {
            m_context.ui->messageBox(kCannotCreate, MessageIcon::Exclamation);
            // The unusable copy is removed, or the next start would take it for an existing
            // target.
            QFile::remove(path);
            return false;
        }
        m_worker.options.updateMode = false;
        createdNew = true;
    }
    m_updateMode->setChecked(m_worker.options.updateMode);
    return true;
}

// Ends a start that failed before the controls were switched, so only the status line needs
// resetting. Pass logIt as true only when the log is already open, because it writes to the log
// and closes it.
void CImportDlg::FailStart(uint32_t stringId, bool logIt)
{
    m_context.ui->messageBox(stringId, MessageIcon::Stop);
    if (logIt) {
        m_worker.log.WriteLine(CImportLog::kPlain, LoadStr(stringId));
        m_worker.log.Close(LoadStr(kReady));
    }
    SetStatus(kReady);
}

void CImportDlg::OnStart()
{
    // A run in progress uses the worker's options and counters, which the code below resets, so a
    // second start must not get past this line.
    if (IsRunning())
        return;
    QStringList codes;
    for (QLineEdit* code : m_codes)
        codes << code->text();
    // Every slot is checked, including those beyond the used count. indexOf finds the first equal
    // code, so with "A", "B", "A" the third slot finds index 0 instead of 2 and is refused as a
    // duplicate.
    for (int i = 0; i < codes.size(); ++i)
        if (codes[i].isEmpty() || codes.indexOf(codes[i]) != i) {
            m_context.ui->messageBox(kBadCodes, MessageIcon::Information);
            return;
        }
    // This is a reference into the worker: what is written here is what the thread will use.
    // Assigning a fresh ImportOptions drops everything left from the previous run.
    ImportOptions& options = m_worker.options;
    options = ImportOptions();
    options.languagesUsed = m_languagesUsed->value();
    options.languageCodes = codes;
    ImportCounters& counters = m_worker.counters;
    counters.processed = 0;
    counters.added = counters.notLoaded = counters.removed = counters.notResampled = counters.outsideTheForm = counters.unstorableName = 0;
    counters.namesWithoutDimensions = 0;
    options.resampleMethod = m_resampleMethod;
    options.targetPath = m_target->text();
    options.sourceFolder = m_source->text();
    // Counted once before the run. The total serves as the end of the progress bar and as the
    // second number in the window title.
    counters.total = CountPictures(options.sourceFolder);
    options.identification = m_identification->text();
    options.heightSeparator = m_heightSeparator->text();
    options.widthSeparator = m_widthSeparator->text();
    options.dimensionsFromName = m_dimsFromName->isChecked();
    // A tick can remain in a disabled box, so both dependent options count only while dimensions
    // are taken from the names.
    options.resample = options.dimensionsFromName && m_resample->isChecked();
    options.fullNameWithDimensions = options.dimensionsFromName && m_fullName->isChecked();
    SetStatus(kWorking);
    // A range of 0 to 0 would turn the Qt progress bar into a busy indicator, so an empty source
    // gets 0 to 1.
    m_progress->setRange(0, std::max(counters.total, 1));
    m_progress->setValue(0);

    bool createdNew = false;
    if (!PrepareTarget(createdNew)) {
        SetStatus(kReady);
        return;
    }
    if (counters.total == 0) {
        m_context.ui->messageBox(kNoPictures, MessageIcon::Information);
        SetStatus(kReady);
        return;
    }
    // An empty identification is replaced by the default text, which also goes back into the field
    // so the user sees what was used.
    if (options.identification.isEmpty()) {
        options.identification = LoadStr(kNoName);
        m_identification->setText(options.identification);
    }
    // The log receives the options, so it opens only after the target mode and the identification
    // are settled. The exits above happen before it is open and therefore do not close it; every
    // failure from here on must.
    m_worker.log.Open(platform::JoinPath(m_context.dataFolder, CImportLog::FileName()), options, createdNew,
                      QDateTime::currentDateTime());
    {
        // The preparation runs here; the worker opens the target anew.
        CatalogDatabase database;
        // The inner block ends before the worker starts, so this database object is destroyed
        // before the thread opens the same file.
        if (database.Open(options.targetPath, QString()) != CatalogDatabase::OpenResult::Opened) {
            FailStart(kCannotOpen, true);
            return;
        }
        // Zero means success; any other result ends the start with a read error.
        if (PrepareTargetDatabase(database, options, QDateTime::currentDateTime()) != 0) {
            FailStart(kReadError, true);
            return;
        }
    }
    // The window is switched to its running state before the thread starts. The finish signal is
    // queued, so even a very short run cannot reach OnImportFinished before this method returns.
    m_start->setEnabled(false);
    m_interrupt->setEnabled(true);
    setCursor(Qt::BusyCursor);
    m_running = true;
    m_progressTimer.start();
    // If the thread does not start, the switch above is undone right here and the log is closed.
    if (!m_worker.Start(m_context.threadCount)) {
        m_progressTimer.stop();
        m_running = false;
        unsetCursor();
        m_start->setEnabled(true);
        m_interrupt->setEnabled(false);
        m_worker.log.WriteLine(CImportLog::kPlain, QStringLiteral("The import thread could not be started."));
        m_worker.log.Close(LoadStr(kReady));
        SetStatus(kReady);
    }
}

void CImportDlg::OnTimer()
{
    // The worker may still be counting, so the value is read once and the bar and the title agree.
    // With 12 of 40 done, the title begins with "12/40".
    const int32_t processed = m_worker.counters.processed;
    m_progress->setValue(processed);
    // The program title is inserted last, so a percent mark in it cannot be taken for a
    // placeholder by a later arg().
    setWindowTitle(QStringLiteral("%1/%2 %3").arg(processed).arg(m_worker.counters.total).arg(m_context.title));
}

void CImportDlg::OnInterrupt()
{
    // Only requests the stop. The buttons, the cursor and the log are put right in
    // OnImportFinished.
    m_worker.Stop();
}

void CImportDlg::OnImportFinished(int code)
{
    // The signal can arrive while the thread is still winding down. After this wait the counters,
    // the options and the log can be used without the thread changing them.
    m_worker.wait();
    // One last tick shows the final count, which the timer may have missed by up to 100 ms.
    if (m_progressTimer.isActive()) {
        OnTimer();
        m_progressTimer.stop();
    }
    m_running = false;
    unsetCursor();
    QApplication::beep();
    const ImportCounters& counters = m_worker.counters;
    uint32_t status = kDone;
    if (code == kImportFinished) {
        // The summary is built from fragments, and a zero count adds none. With 10 added, 2 not
        // loaded and the rest 0, it is kSummary followed by kNotLoaded. No separator is added
        // here, so any must come from the strings themselves.
        QString summary = platform::FormatResStr(kSummary, counters.added);
        if (m_worker.options.updateMode && counters.removed != 0)
            summary += platform::FormatResStr(kRemoved, counters.removed);
        if (counters.notLoaded != 0)
            summary += platform::FormatResStr(kNotLoaded, counters.notLoaded);
        if (counters.outsideTheForm != 0)
            summary += platform::FormatResStr(kOutsideTheForm, counters.outsideTheForm);
        if (counters.unstorableName != 0)
            summary += platform::FormatResStr(kUnstorableName, counters.unstorableName);
        // These two counts are reported only if resampling was on for this run. The worker's
        // options are asked, not the check boxes, which the user may have changed meanwhile.
        if (m_worker.options.resample) {
            if (counters.namesWithoutDimensions != 0)
                summary += platform::FormatResStr(kNoDimensions, counters.namesWithoutDimensions);
            if (counters.notResampled != 0)
                summary += platform::FormatResStr(kNotResampled, counters.notResampled);
        }
        m_context.ui->messageBox(kSummary, summary, MessageIcon::Information);
        m_worker.log.WriteLine(CImportLog::kPlain, summary);
    } else if (code == kImportStopped) {
        // A stopped or failed run gets no summary; its log ends with just the status text.
        m_context.ui->messageBox(kStoppedByUser, MessageIcon::Exclamation);
        status = kStatusStopped;
    } else {
        m_context.ui->messageBox(kFailed, MessageIcon::Exclamation);
        status = kStatusFailed;
    }
    SetStatus(status);
    // The log closes with the same text as the status line. Start is enabled only afterwards, so a
    // new run cannot reopen the log before this one is finished with it.
    m_worker.log.Close(LoadStr(status));
    // Replaces the progress numbers that OnTimer put into the title.
    setWindowTitle(m_context.title);
    m_start->setEnabled(true);
    m_interrupt->setEnabled(false);
}

// ---- Closing ----

void CImportDlg::reject()
{
    // While a run goes on, closing asks it to stop and keeps the dialog.
    if (IsRunning()) {
        // The dialog stays open after the stop, so the user has to close it again once the run has
        // ended.
        m_worker.Stop();
        return;
    }
    QDialog::reject();
}

void CImportDlg::closeEvent(QCloseEvent* event)
{
    // The window's own close button arrives here. A close event is accepted by default, so without
    // ignore() the window would vanish while the thread still runs.
    if (IsRunning()) {
        m_worker.Stop();
        event->ignore();
        return;
    }
    QDialog::closeEvent(event);
}
