#pragma once

#include "ui/ModalDialog.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

#include <QString>

// The project-databases dialog as the view's database manager command runs
// it; the dialog itself is built with the program's dialogs.
class ProjectDatabasesDialog : public platform::ModalDialog
{
public:
    // The project's database list changed; the catalogue bars then show
    // the database at this position.
    virtual bool DatabaseListChanged() const = 0;
    virtual int32_t ChosenDatabase() const = 0;
    // A database's language changed; the language index (1 to 5) chosen.
    virtual bool LanguageChanged() const = 0;
    virtual int32_t ChosenLanguage() const = 0;
};

// The used tile that the user chose to find in the catalogue bars.
struct CatalogueTileChoice
{
    int32_t databaseNumber = -1; // the tile's database slot
    QString brand;
    QString family;
    QString serie;
    QString name;
    QString supplyNumber;
    int32_t width = 0; // whole millimetres
    int32_t height = 0;
};

// What the area import dialog asked for.
struct ImportAreasChoice
{
    QString sourcePath;
    bool placeWithMouse = false;
    bool deleteAreas = false;
};

// The dialogs that the view's commands run through UiServices::runModal.
// The program sets them; a dialog without a factory is not offered.
struct ViewDialogFactories
{
    std::function<std::unique_ptr<ProjectDatabasesDialog>()> projectDatabases;
    // Runs the settings dialog, which applies what it shows on OK.
    std::function<void()> settings;

    // Run their dialogs; nothing when the user cancelled.
    std::function<std::optional<CatalogueTileChoice>()> findAreaTile;
    std::function<std::optional<ImportAreasChoice>()> importAreas;
};
