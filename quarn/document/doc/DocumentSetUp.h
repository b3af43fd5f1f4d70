#pragma once

#include "doc/parts/DocumentPart.h"

#include <QPoint>
#include <QString>

#include <concepts>
#include <cstdint>
#include <memory>

class CAreaContour;
class CAreaTile;
class CPattern;
class CQuarnDoc;
class CTileArea;
class CTileDatabase;
struct DocumentCatalogueBar;
struct DocumentHostBinding;

// A project put together outside the editor (a sample, a test, a
// benchmark), one part at a time: each step changes the project as it
// stands, with no undo record and no modified mark. Its own library
// (quarn_document_setup), which only the tests, the benchmarks and the
// sample-project tool link; the program changes the project through the
// document's operations.
class DocumentSetUp : public DocumentPart
{
public:
    // Made by code that sees the document's whole class (a test, a
    // benchmark, the sample tool). A part sees only its declaration, so a
    // document a part was handed is refused here by the compiler.
    template <typename Document>
        requires requires { sizeof(Document); } && std::derived_from<Document, CQuarnDoc>
    explicit DocumentSetUp(Document& doc) : DocumentSetUp(static_cast<CQuarnDoc&>(doc), WholeDocument{})
    {
    }

    // A pattern with its id and name, a wall outline with the wall's
    // regions anew.
    CPattern* AddPattern(int32_t id, const QString& name, bool makeActive);
    void AddWallOutline(std::unique_ptr<CAreaContour> wall);
    // Setting up a test's catalogue and host: how many databases count as
    // open and the brand and family boxes' items; the project stands for a
    // host's side (linked) or belongs to a host project.
    void SetOpenDatabaseCount(int32_t count);
    void SetCatalogueBoxItems(int32_t brandIndex, int32_t familyIndex);
    void SetHostBinding(bool linked, bool isDomalProject);
    // An area put on top of the project (which takes it over); with select
    // it becomes the active area, added to the selection with
    // addToSelection.
    void AddTileArea(CTileArea* area, bool select, bool addToSelection);
    void RemoveAllAreas();
    void MakeAreaActive(CTileArea* area);
    // A pattern appended to the project (which takes it over); the pattern.
    CPattern* AddPattern(std::unique_ptr<CPattern> pattern);
    void MakePatternActive(CPattern* pattern);
    // Setting up a test's catalogue: the catalogue holds only this tile, as
    // its current one; the active database (not owned) and its position in
    // the database box.
    void SetCatalogueTile(std::unique_ptr<CAreaTile> tile);
    void MakeDatabaseActive(CTileDatabase* database);
    void SetActiveDatabaseIndex(int32_t index);
    // Setting up a test's laying raster: its reference point in view
    // coordinates.
    void SetRasterReference(QPoint reference);
    // The laying workspace's size (model units; nothing on it
    // moves), the outline of a wall with the areas it holds, and a database
    // record put into the slot of its identifier as it stands (neither opened
    // nor counted).
    void SetWorkspaceSize(int32_t width, int32_t height);
    void AddWall(std::unique_ptr<CAreaContour> wall);
    void PlaceDatabase(std::unique_ptr<CTileDatabase> database);

private:
    struct WholeDocument {};
    DocumentSetUp(CQuarnDoc& doc, WholeDocument);

    // The document's entry in the host project, as the document's own
    // folder changes it.
    DocumentHostBinding& m_hostBinding;
    DocumentCatalogueBar& m_catalogueBar;
};
