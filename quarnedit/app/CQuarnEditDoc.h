#pragma once

#include <QObject>
#include <QString>

#include <array>
#include <cstdint>
#include <utility>
#include <vector>

// The editor's document: its title (the open database's name) and the
// working id maps of the catalogue imports, which translate the source's
// record numbers into the ids of the records made for them.
class CQuarnEditDoc : public QObject {
    Q_OBJECT
public:
    // The seven maps: types, materials, glosses, structures, brands,
    // families, series.
    enum IdMap { Types, Materials, Glosses, Structures, Brands, Families, Series, IdMapCount };
    using IdPairs = std::vector<std::pair<int32_t, int32_t>>; // source id, new id

    void SetTitle(const QString& title);
    const QString& Title() const { return m_title; }

    IdPairs& Map(IdMap map) { return m_idMaps[map]; }
    void ClearIdMaps();

    // Non-critical errors of the last import.
    int32_t errorCount = 0;

signals:
    void titleChanged(const QString& title);

private:
    QString m_title;
    std::array<IdPairs, IdMapCount> m_idMaps;
};
