/*
 * Manages the tile databases of a project in a table with one row per slot, where row r stands for
 * database id r + 1. Handlers take the id from the selected row and write to the document at once;
 * FillList and ShowProperties then copy the document's state back into the controls. m_bChanged,
 * m_bActiveLanguageChanged and m_nActiveIndex gather what the edits did to the project. An older
 * catalogue is converted into a new file, which then enters through AddDatabaseFile like one
 * picked by hand.
 */
#include "CDialogProjectDatabases.h"

#include "CDManuf.h"
#include "conversion/StatusPaneProgress.h"
#include "DialogLayout.h"

#include "catalogue/CTileDatabase.h"
#include "catalogue/CatalogueFile.h"
#include "catalogue/CatalogueQueries.h"
#include "doc/CQuarnDoc.h"
#include "doc/parts/DocumentTileDatabases.h"
#include "doc/IStatusPane.h"

#include "CatalogDatabase.h"

#include "files/Containment.h"
#include "text/FileHelpers.h"
#include "strings/ResStrings.h"
#include "ui/ProcessLauncher.h"
#include "ui/UiServices.h"
#include "CatalogueStringIds.h"
#include "ConversionStringIds.h"
#include "FrameStringIds.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTableWidget>
#include <QUrl>
#include <QVBoxLayout>

namespace {

// The fixed name and place of every conversion's result.
constexpr char kConvertedName[] = "Fliesen2Quarn";
constexpr int kIconUsed = 143;
constexpr int kIconEmpty = 144;
constexpr int kBitmapDatabasesPage = 355;
constexpr int kBitmapDataPage = 356;

// The order matches kColumns, and FillRow relies on the columns from alias to textures being
// consecutive.
enum Column { kColumnId, kColumnAlias, kColumnLanguage, kColumnPath, kColumnTextures };

struct ColumnHeading
{
    uint32_t stringId;
    int width;
};
constexpr ColumnHeading kColumns[] = {{1040, 50}, {1059, 100}, {1060, 50}, {1061, 200}, {1078, 200}};

// A null image gives an empty icon. With whiteTransparent the white pixels are masked out, so the
// button's background shows through.
QIcon PictureIcon(const QImage& image, bool whiteTransparent)
{
    if (image.isNull())
        return {};
    QPixmap pixmap = QPixmap::fromImage(image);
    if (whiteTransparent)
        pixmap.setMask(pixmap.createMaskFromColor(Qt::white));
    return QIcon(pixmap);
}

} // namespace

CDialogProjectDatabases::CDialogProjectDatabases(platform::UiServices& ui, CQuarnDoc& document,
                                                 ProjectDatabasesContext context, QWidget* parent)
    : CFieldDialog(ui, QStringLiteral("CDialogProjectDatabases"),
                   QStringLiteral("Správce databází dlaždic projektu"), parent),
      m_doc(document), m_context(std::move(context))
{
    // The picture source is optional; without it the buttons get empty icons.
    const auto picture = [this](int id) { return m_context.picture ? m_context.picture(id) : QImage(); };
    auto* layout = new QVBoxLayout(this);

    auto* listBox = new QGroupBox(QStringLiteral("Nastavené databáze"), this);
    auto* listLayout = new QVBoxLayout(listBox);
    // The row count is fixed: empty slots keep their rows, which is what lets a row number stand
    // for an id.
    m_list = new QTableWidget(kSlots, int(std::size(kColumns)), listBox);
    m_list->setObjectName(platform::ControlName(kList));
    m_list->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    m_list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Sorting would break the rule that row r shows the database with id r + 1.
    m_list->setSortingEnabled(false);
    m_list->verticalHeader()->hide();
    m_list->setShowGrid(true);
    for (size_t i = 0; i < std::size(kColumns); ++i) {
        m_list->setHorizontalHeaderItem(int(i), new QTableWidgetItem(platform::LoadStr(kColumns[i].stringId)));
        m_list->setColumnWidth(int(i), kColumns[i].width);
    }
    listLayout->addWidget(m_list);
    auto* listButtons = new QHBoxLayout;
    const std::pair<int, const char*> buttons[] = {{kAdd, "Přidat"}, {kRemove, "Odebrat"}, {kConvert, "Fliesen..."}};
    for (const auto& [id, text] : buttons) {
        auto* button = new QPushButton(QString::fromUtf8(text), listBox);
        button->setObjectName(platform::ControlName(id));
        listButtons->addWidget(button);
    }
    listLayout->addLayout(listButtons);
    layout->addWidget(listBox);

    auto* propertiesBox = new QGroupBox(QStringLiteral("Vlastnosti databáze"), this);
    auto* grid = new QGridLayout(propertiesBox);
    auto* language = new QComboBox(propertiesBox);
    language->setObjectName(platform::ControlName(kLanguage));
    language->setEditable(false);
    grid->addWidget(new QLabel(QStringLiteral("Jazyk:"), propertiesBox), 0, 0);
    grid->addWidget(language, 0, 1);
    auto* alias = new QLineEdit(propertiesBox);
    alias->setObjectName(platform::ControlName(kAlias));
    grid->addWidget(new QLabel(QStringLiteral("Alias:"), propertiesBox), 1, 0);
    grid->addWidget(alias, 1, 1);
    auto* apply = new QPushButton(QStringLiteral("Změnit"), propertiesBox);
    apply->setObjectName(platform::ControlName(kApply));
    grid->addWidget(apply, 1, 2);
    auto* manufacturer = new QPushButton(QStringLiteral("Info o výrobci"), propertiesBox);
    manufacturer->setObjectName(platform::ControlName(kManufacturer));
    grid->addWidget(manufacturer, 0, 2);
    auto* textures = new QLineEdit(propertiesBox);
    textures->setObjectName(platform::ControlName(kTextures));
    // Filled by code only: ApplyProperties reads the folder from this box, and OnChooseTextures
    // puts there a path relative to the common texture folder.
    textures->setReadOnly(true);
    grid->addWidget(new QLabel(QStringLiteral("Textury: *"), propertiesBox), 2, 0);
    grid->addWidget(textures, 2, 1);
    auto* choose = new QPushButton(QStringLiteral("..."), propertiesBox);
    choose->setObjectName(platform::ControlName(kChooseTextures));
    grid->addWidget(choose, 2, 2);
    auto* fullPath = new QLineEdit(propertiesBox);
    fullPath->setObjectName(platform::ControlName(kTexturesPath));
    fullPath->setReadOnly(true);
    grid->addWidget(new QLabel(QStringLiteral("Plná cesta k texturám:"), propertiesBox), 3, 0);
    grid->addWidget(fullPath, 3, 1, 1, 2);
    auto* note = new QLabel(QStringLiteral("* Upozornění: Cesta k texturám dle nastavení v menu: Projekt / Nastavení / "
                                           "Složky / Textury. Můžete zadat cestu k podsložce textur právě otevírané "
                                           "databáze."),
                            propertiesBox);
    note->setWordWrap(true);
    grid->addWidget(note, 4, 0, 1, 3);
    layout->addWidget(propertiesBox);

    auto* pagesBox = new QGroupBox(QStringLiteral("Data ke stažení z internetu"), this);
    auto* pages = new QGridLayout(pagesBox);
    const struct
    {
        int id;
        int bitmap;
        QString address;
        const char* label;
    } links[] = {{kDatabasesPage, kBitmapDatabasesPage, Document().Settings().internet.databases,
                  "Databáze obkladů a dlaždic poro QUARN"},
                 {kDataPage, kBitmapDataPage, Document().Settings().internet.data,
                  "3D objekty a další data pro Domal"}};
    int row = 0;
    for (const auto& link : links) {
        auto* button = new QPushButton(QStringLiteral("DB"), pagesBox);
        button->setObjectName(platform::ControlName(link.id));
        button->setIcon(PictureIcon(picture(link.bitmap), true));
        // A page without an address is offered neither by click nor by tip.
        button->setEnabled(!link.address.isEmpty());
        if (!link.address.isEmpty())
            button->setToolTip(link.address);
        // The address is captured by value because the links array ends with the constructor.
        connect(button, &QPushButton::clicked, this, [this, address = link.address] { OpenPage(address); });
        pages->addWidget(button, row, 0);
        pages->addWidget(new QLabel(QString::fromUtf8(link.label), pagesBox), row, 1);
        ++row;
    }
    layout->addWidget(pagesBox);
    AddOkCancel(*this, *layout, false);
    if (auto* close = ControlOf<QPushButton>(kClose))
        close->setText(QStringLiteral("Zavřít"));

    connect(ControlOf<QPushButton>(kAdd), &QPushButton::clicked, this, &CDialogProjectDatabases::OnAdd);
    connect(ControlOf<QPushButton>(kRemove), &QPushButton::clicked, this, &CDialogProjectDatabases::OnRemove);
    // The button, the language box and the alias box share one handler. It compares each control
    // with the document, so a call without a change stores nothing.
    connect(apply, &QPushButton::clicked, this, &CDialogProjectDatabases::ApplyProperties);
    connect(language, &QComboBox::activated, this, &CDialogProjectDatabases::ApplyProperties);
    // textEdited comes from typing only, so text that ShowProperties puts into the box does not
    // start an edit. The alias is stored with each keystroke.
    connect(alias, &QLineEdit::textEdited, this, &CDialogProjectDatabases::ApplyProperties);
    connect(choose, &QPushButton::clicked, this, &CDialogProjectDatabases::OnChooseTextures);
    connect(manufacturer, &QPushButton::clicked, this, &CDialogProjectDatabases::OnManufacturer);
    connect(m_list, &QTableWidget::itemSelectionChanged, this, &CDialogProjectDatabases::ShowProperties);
    QPushButton* convert = ControlOf<QPushButton>(kConvert);
    // Without a conversion context the button stays disabled, and OnFliesen checks again before
    // using it.
    convert->setEnabled(m_context.conversion.has_value());
    connect(convert, &QPushButton::clicked, this, &CDialogProjectDatabases::OnFliesen);

    // Copied once here, then kept in step by AddDatabaseFile and OnRemove as slots below the
    // active database fill or empty.
    m_nActiveIndex = Document().Databases().activeIndex;
    const CTileDatabase* active = Document().Databases().activeDatabase;
    m_nActiveLanguage = active ? active->languageIndex : 0;
    FillList();
    ShowProperties();
}

bool CDialogProjectDatabases::setFieldValue(const QString& field, const QVariant& value)
{
    if (field != platform::ControlName(kList))
        return CFieldDialog::setFieldValue(field, value);
    bool ok = false;
    const int row = value.toInt(&ok);
    // Row -1 clears the selection; the last valid row is kSlots - 1. Other values return false and
    // change nothing.
    if (!ok || row < -1 || row >= kSlots)
        return false;
    SelectRow(row);
    return true;
}

void CDialogProjectDatabases::FillList()
{
    // No selection signal leaves the table while it is refilled, so callers must call
    // ShowProperties themselves afterwards.
    const QSignalBlocker blocker(m_list);
    m_list->clearContents();
    for (int32_t row = 0; row < kSlots; ++row)
        FillRow(row);
}

void CDialogProjectDatabases::FillRow(int32_t row)
{
    // Rows count from 0 and ids from 1: row 0 shows database 1.
    const CTileDatabase* database = m_doc.TileDatabases().Database(row + 1);
    const QImage icon = m_context.picture ? m_context.picture(database ? kIconUsed : kIconEmpty) : QImage();
    auto* id = new QTableWidgetItem(PictureIcon(icon, false), QString::number(row + 1));
    m_list->setItem(row, kColumnId, id);
    const QString texts[] = {database ? database->alias : QString(), database ? database->GetLanguage() : QString(),
                             database ? database->path : QString(), database ? database->textures : QString()};
    // The first text belongs to kColumnAlias, hence the subtraction: the language column, 2, takes
    // texts[1].
    for (int column = kColumnAlias; column <= kColumnTextures; ++column)
        m_list->setItem(row, column, new QTableWidgetItem(texts[column - kColumnAlias]));
}

int32_t CDialogProjectDatabases::SelectedId() const
{
    const QList<QTableWidgetSelectionRange> ranges = m_list->selectedRanges();
    // Ids start at 1, so 0 can stand for no selection.
    return ranges.isEmpty() ? 0 : ranges.front().topRow() + 1;
}

void CDialogProjectDatabases::SelectRow(int32_t row)
{
    if (row < 0) {
        m_list->clearSelection();
        return;
    }
    m_list->selectRow(row);
    // The current cell moves along with the selection, so that the arrow keys go on from this row.
    m_list->setCurrentCell(row, kColumnId);
    m_list->scrollToItem(m_list->item(row, kColumnId));
}

QString CDialogProjectDatabases::FullTexturePath(const QString& subfolder) const
{
    const QString root = Document().Settings().defaultPaths.textureDir;
    // With the root "D:/Textures", the subfolder "Abc" gives "D:/Textures/Abc" and an empty one
    // gives the root itself.
    return subfolder.isEmpty() ? root : root + QLatin1Char('/') + subfolder;
}

void CDialogProjectDatabases::ShowProperties()
{
    // Both an empty slot and no selection end in a null database, which disables the property
    // controls and empties their texts.
    const CTileDatabase* database = m_doc.TileDatabases().Database(SelectedId());
    for (int id : {int(kRemove), int(kApply), int(kAlias), int(kChooseTextures), int(kLanguage), int(kManufacturer)})
        platform::EnableControl(*this, id, database != nullptr);
    auto* language = ControlOf<QComboBox>(kLanguage);
    {
        const QSignalBlocker blocker(language);
        language->clear();
        if (database) {
            for (int32_t i = 0; i < database->languageCount; ++i)
                language->addItem(database->languages[size_t(i)]);
            // languageIndex counts from 1 and the box from 0, so language 2 is entry 1. An index
            // of 0 becomes -1, which shows no entry.
            language->setCurrentIndex(database->languageIndex - 1);
        }
    }
    const QString textures = database ? database->textures : QString();
    platform::PutText(*this, kAlias, database ? database->alias : QString());
    platform::PutText(*this, kTextures, textures);
    platform::PutText(*this, kTexturesPath, FullTexturePath(textures));
    // Adding depends on a free slot, not on the selected row, so all slots are counted.
    int32_t used = 0;
    for (int32_t id = 1; id <= kSlots; ++id)
        used += m_doc.TileDatabases().Database(id) ? 1 : 0;
    platform::EnableControl(*this, kAdd, used < kSlots);
}

bool CDialogProjectDatabases::CheckDatabaseFile(const QString& path)
{
    CatalogDatabase file;
    QString reason;
    // Starts as an error, so a file that cannot be opened fails below with the reason the open
    // call gave.
    int32_t result = catalogue::kDatabaseError;
    if (OpenCatalogueFile(file, path, reason)) {
        QString version;
        result = catalogue::ReadVersion(file, QString(), version);
        // Only a database error brings a reason. Another nonzero result of ReadVersion gives the
        // plain message without details.
        reason = result == catalogue::kDatabaseError ? file.LastError() : QString();
    }
    if (result == 0)
        return true;
    const QString text = platform::LoadStr(kMsgBadContent);
    Ui().messageBox(kMsgBadContent, reason.isEmpty() ? text : text + QStringLiteral(":\n") + reason.left(255),
                    platform::MessageIcon::Exclamation);
    return false;
}

void CDialogProjectDatabases::OnAdd()
{
    platform::FileDialogOptions options;
    options.title = platform::LoadStr(kStrChooseDatabase);
    options.filter = platform::LoadStr(kStrDatabaseFilter);
    options.folder = Document().Settings().defaultPaths.databaseDir;
    options.defaultSuffix = QStringLiteral("mdb");
    const QString path = Ui().openFileName(options);
    if (!path.isEmpty())
        AddDatabaseFile(path);
}

void CDialogProjectDatabases::AddDatabaseFile(const QString& path)
{
    // Checked before a slot is taken, so a file that fails here leaves the project as it was.
    if (!CheckDatabaseFile(path))
        return;
    // Only the last suffix is cut: "Tiles.v2.mdb" gives "Tiles.v2". The name is also the key for
    // the texture folder in the settings.
    const QString name = QFileInfo(path).completeBaseName();
    const int32_t id = m_doc.TileDatabases().AddDatabase(QString(), path, name, QString());
    if (id <= 0)
        return;
    // Without languages or a database row the file is no tile database the
    // catalogue can read: it does not stay (string 7 was shown).
    if (m_doc.TileDatabases().OpenAddedDatabase(id) != 0) {
        m_doc.TileDatabases().RemoveDatabase(id);
        return;
    }
    // A database placed below the active one pushes it up by one. With the active one in slot 5, a
    // new one in slot 3 raises the index, while one in slot 7 leaves it.
    if (Document().Databases().activeDatabase && Document().Databases().activeDatabase->identifier > id)
        ++m_nActiveIndex;
    m_bChanged = true;
    QString textures;
    // A file name the settings know gets its remembered folder. Otherwise the name itself becomes
    // the folder and is entered in the settings: "Abc.mdb" starts with the textures "Abc".
    if (Document().Settings().databases.Lookup(name, textures)) {
        m_doc.TileDatabases().SetDatabaseTextures(id, textures);
    } else {
        m_doc.TileDatabases().SetDatabaseTextures(id, name);
        m_doc.ChangeSettings([&](CQuarnSettings& settings) { settings.databases.Add(name, name); });
    }
    FillList();
    SelectRow(id - 1);
    // Called outright because selecting a row that is already selected sends no signal.
    ShowProperties();
}

void CDialogProjectDatabases::OnRemove()
{
    const int32_t id = SelectedId();
    const CTileDatabase* active = Document().Databases().activeDatabase;
    // Noted before the removal, so that the comparison below does not depend on what the removal
    // does to the active database.
    const int32_t activeId = active ? active->identifier : 0;
    const int32_t result = m_doc.TileDatabases().RemoveDatabase(id);
    // A database in use stays and the user is told. Any other failure ends without a message, and
    // in both cases the flags and the index remain as they were.
    if (result == CQuarnDoc::kDatabaseInUse) {
        Ui().messageBox(kMsgInUse, platform::MessageIcon::Exclamation);
        return;
    }
    if (result != 0)
        return;
    // The reverse of the step in AddDatabaseFile: with the active database in slot 5, removing
    // slot 3 lowers the index and removing slot 7 does not. Without an active database activeId is
    // 0 and the test fails.
    if (id < activeId)
        --m_nActiveIndex;
    m_bChanged = true;
    FillList();
    ShowProperties();
}

void CDialogProjectDatabases::ApplyProperties()
{
    const int32_t row = SelectedId() - 1;
    const int32_t id = row + 1;
    // Typing or a click can arrive while no used slot is selected; there is nothing to store then.
    const CTileDatabase* database = Document().TileDatabases().Database(id);
    if (!database)
        return;
    const QString alias = ControlOf<QLineEdit>(kAlias)->text();
    if (alias != database->alias) {
        m_doc.TileDatabases().SetDatabaseAlias(id, alias);
        // Only the cell is rewritten. A call to FillList would rebuild the whole table at each
        // keystroke.
        m_list->item(row, kColumnAlias)->setText(alias);
        m_bChanged = true;
    }
    const QString textures = ControlOf<QLineEdit>(kTextures)->text();
    // A change of case alone, "abc" to "ABC", does not count as a new folder and is not stored.
    if (textures.compare(database->textures, Qt::CaseInsensitive) != 0) {
        m_doc.TileDatabases().SetDatabaseTextures(id, textures);
        m_list->item(row, kColumnTextures)->setText(textures);
        platform::PutText(*this, kTexturesPath, FullTexturePath(textures));
        // The folder is kept in the settings too, under the database's file name, besides the
        // project's own entry.
        m_doc.ChangeSettings([&](CQuarnSettings& settings) {
            settings.databases.SetTextures(database->fileName, textures);
            settings.WriteDatabases();
        });
    }
    ApplyLanguage(*database);
    // Comes after ApplyLanguage so that the cell shows the language now in force.
    m_list->item(row, kColumnLanguage)->setText(database->GetLanguage());
}

void CDialogProjectDatabases::ApplyLanguage(const CTileDatabase& database)
{
    // Back from the box's count to the database's: entry 1 is language 2. An empty choice, -1,
    // becomes 0 and is turned down below.
    const int32_t position = ControlOf<QComboBox>(kLanguage)->currentIndex() + 1;
    if (position < 1 || position == database.languageIndex)
        return;
    // Comparing addresses tells whether this is the very object the document holds as active; the
    // flag is raised for that one alone.
    if (&database == Document().Databases().activeDatabase)
        m_bActiveLanguageChanged = true;
    // Override cursors stack, so each one set needs its restore; a return added between the two
    // would leave the wait cursor on.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    m_doc.TileDatabases().SetDatabaseLanguage(database.identifier, position);
    QApplication::restoreOverrideCursor();
}

void CDialogProjectDatabases::OnChooseTextures()
{
    const QString root = Document().Settings().defaultPaths.textureDir;
    const QString chosen = Ui().folderName(platform::LoadStr(kStrChooseTextureFolder), root);
    if (chosen.isEmpty())
        return;
    // Inside the common folder at a separator: ".../Textures2" is not
    // inside ".../Textures".
    if (root.isEmpty() || !platform::IsPathUnderRoot(root, chosen)) {
        Ui().messageBox(kMsgOutsideTextures, platform::MessageIcon::Exclamation);
        platform::PutText(*this, kTextures, QString());
        return;
    }
    // Both paths are cleaned so that "..", doubled or trailing separators do not spoil the result.
    // From "D:/Textures" the choice "D:/Textures/Abc/Small" gives "Abc/Small".
    const QString relative = QDir(QDir::cleanPath(root)).relativeFilePath(QDir::cleanPath(chosen));
    // Choosing the root itself gives ".", kept as an empty text, which FullTexturePath turns back
    // into the root.
    platform::PutText(*this, kTextures, relative == QLatin1String(".") ? QString() : relative);
    // Text set by code starts no handler, so the new folder has to be applied here.
    ApplyProperties();
}

void CDialogProjectDatabases::OnManufacturer()
{
    const int32_t id = SelectedId();
    // The selected slot may be empty, and CDManuf would then have no file to open.
    if (!m_doc.TileDatabases().Database(id))
        return;
    CDManuf dialog(Ui(), m_doc, id, this);
    dialog.Run();
}

void CDialogProjectDatabases::OpenPage(const QString& address)
{
    // Only web pages: an address from the settings must not open a local
    // file or start a program.
    const QUrl url(address, QUrl::StrictMode);
    // QUrl gives the scheme in lower case, so capitals in the address do not matter. Another
    // scheme, such as file, or a missing host leads to the message below.
    const bool web = url.isValid() && (url.scheme() == QLatin1String("http") || url.scheme() == QLatin1String("https"))
                     && !url.host().isEmpty();
    // The launcher is asked only for a web address; a missing launcher or a failed start ends in
    // the same message.
    if (web && m_context.launcher && m_context.launcher->openWithDesktop(url.toString()).started)
        return;
    Ui().messageBox(kMsgBrowserFailed,
                    platform::LoadStr(kMsgBrowserFailed) + QStringLiteral(" %1").arg(kBrowserFailureCode),
                    platform::MessageIcon::Exclamation);
}

void CDialogProjectDatabases::OnFliesen()
{
    if (!m_context.conversion)
        return;
    // The questions come first and the deleting last: cancelling at a picker or at the
    // confirmation leaves the former result in place.
    platform::FileDialogOptions options;
    options.title = platform::LoadStr(kStrChooseOlderCatalogue);
    options.filter = platform::LoadStr(kStrOlderCatalogueFilter);
    options.defaultSuffix = QStringLiteral("mdb");
    const QString oldDb = Ui().openFileName(options);
    if (oldDb.isEmpty())
        return;
    const QString srcTextures = Ui().folderName(platform::LoadStr(kStrChooseTextureFolder), QFileInfo(oldDb).path());
    if (srcTextures.isEmpty())
        return;
    // Old results are deleted below the configured folders only, so both
    // must be absolute.
    const QString databaseDir = Document().Settings().defaultPaths.databaseDir;
    const QString textureDir = Document().Settings().defaultPaths.textureDir;
    if (!QDir::isAbsolutePath(databaseDir) || !QDir::isAbsolutePath(textureDir)) {
        Ui().messageBox(kStrConversionFailed, platform::MessageIcon::Stop);
        return;
    }
    // The name is fixed, so each conversion replaces the file and the texture folder of the one
    // before.
    const QString name = QString::fromLatin1(kConvertedName);
    const QString newDb = QDir(databaseDir).filePath(name + QStringLiteral(".mdb"));
    const QString dstTextures = QDir(textureDir).filePath(name);
    // A rerun would give the project's tiles of that file new ids.
    for (int32_t id = 1; id <= kSlots; ++id) {
        const CTileDatabase* database = m_doc.TileDatabases().Database(id);
        // QFileInfo compares existing files by canonical path, so another spelling of the same
        // file is caught too.
        if (database && QFileInfo(database->path) == QFileInfo(newDb)) {
            Ui().messageBox(kMsgInUse, platform::MessageIcon::Exclamation);
            return;
        }
    }
    if (!Ui().question(kStrConfirmConversion))
        return;
    // Reached only after the user has agreed and no project slot holds this file.
    QFile::remove(newDb);
    DeleteFolderTree(dstTextures);
    // The file's base name is also the name of dstTextures, so for a name new to the settings the
    // default folder set by AddDatabaseFile is the one the conversion filled.
    if (ConvertOlderCatalogue(oldDb, srcTextures, newDb, dstTextures))
        AddDatabaseFile(newDb);
}

bool CDialogProjectDatabases::ConvertOlderCatalogue(const QString& oldDb, const QString& srcTextures,
                                                    const QString& newDb, const QString& dstTextures)
{
    IStatusPane& statusPane = *m_doc.Frame().statusPane;
    // Must outlive the converter, which gets a pointer to it; declared first, it is destroyed
    // last.
    StatusPaneProgress progress(statusPane);
    // A copy, so the pointers of this run do not stay behind in m_context for the next conversion.
    FliesenConversionContext context = *m_context.conversion;
    context.ui = &Ui();
    context.progress = &progress;
    CFliesenConverter converter(std::move(context));
    QApplication::setOverrideCursor(Qt::WaitCursor);
    statusPane.ShowStatusText(platform::LoadStr(kStrStatusConverting));
    const int32_t result = converter.Convert(oldDb, srcTextures, newDb, dstTextures, false);
    // Closed before the new file is either deleted below or opened by AddDatabaseFile.
    converter.CloseDatabases();
    QApplication::restoreOverrideCursor();
    statusPane.SetStatusReady();
    // A failed run takes its partial folder and file with it, and false keeps OnFliesen from
    // adding them.
    if (result != 0) {
        Ui().messageBox(kStrConversionFailed, platform::MessageIcon::Stop);
        DeleteFolderTree(dstTextures);
        QFile::remove(newDb);
        return false;
    }
    // Result 0 can still come with errors counted. The new database is kept in both cases; with
    // errors the user gets their number and the log.
    if (converter.m_nErrors == 0) {
        Ui().messageBox(kStrConverted, platform::MessageIcon::Information);
        return true;
    }
    Ui().messageBox(kStrConvertedWithErrors,
                    platform::LoadStr(kStrConvertedWithErrors).replace(QStringLiteral("%1"),
                                                                       QString::number(converter.m_nErrors)),
                    platform::MessageIcon::Information);
    const platform::LaunchResult opened = m_context.launcher
                                              ? m_context.launcher->openWithDesktop(converter.GetLogPath())
                                              : platform::LaunchResult();
    // A log that cannot be shown brings a message but does not undo the conversion, so the result
    // stays true.
    if (!opened.started) {
        Ui().messageBox(kStrCannotStart,
                        platform::LoadStr(kStrCannotStart).replace(QStringLiteral("%1"), QStringLiteral("*.log"))
                            + QStringLiteral("\n\n") + opened.errorText,
                        platform::MessageIcon::Exclamation);
    }
    return true;
}
