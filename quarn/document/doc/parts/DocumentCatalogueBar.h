#pragma once

#include <QString>
#include <QStringList>

#include <cstdint>
#include <vector>

// The catalogue bar's choice as the document holds it: the catalogue's
// file, what the brand, family and series boxes list and which item each
// shows, and whether the active database's filter applies to the catalogue.
struct DocumentCatalogueBar
{
    // Catalogue selection meaning "all" (brand, family, serie) or "none".
    static constexpr int32_t kAllOrNone = -5;

    // One of the brand, family and series boxes. Item 0 is "all"; item n
    // shows names[n - 1], whose catalogue id is ids[n - 1].
    struct Box
    {
        std::vector<int32_t> ids;
        QStringList names;
        // The chosen item's catalogue id, kAllOrNone for "all".
        int32_t id = kAllOrNone;
        int32_t index = 0;
    };

    // The file the catalogue connection reads: the active database's.
    QString path = QStringLiteral("fliesen.mdb");
    Box brand;
    Box family;
    Box serie;
    bool filterOn = false;
};
