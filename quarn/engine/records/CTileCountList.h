#pragma once

#include "kernel/PartPointer.h"

#include <QString>

#include <cstdint>
#include <list>
#include <memory>

struct CTileCount;

// The tile totals of a calculation, one record per distinct tile, with a
// current record that the last search, merge or append chose.
class CTileCountList
{
public:
    CTileCountList();
    ~CTileCountList();
    CTileCountList(const CTileCountList&) = delete;
    CTileCountList& operator=(const CTileCountList&) = delete;

    // Adds the counts to the record of the same tile (title, brand full name,
    // width, height, unit price and currency, compared exactly) or appends a
    // new record numbered after the records before it; the record's prices
    // are its counts times the unit price, rounded to whole cents once
    // (platform::PiecesPriceCents). True when
    // a record was appended. The merged or appended record becomes current.
    bool AddCount(const QString& title, const QString& databaseName, const QString& brandFullName,
                  const QString& brand, const QString& supplyNumber, float width, float height, int32_t count,
                  int32_t cutCount, int32_t kCount, float unitPrice, const QString& currency);
    // Inserts a record with the given number at the front; it becomes current.
    void Append(const QString& title, const QString& databaseName, const QString& brandFullName,
                const QString& brand, const QString& supplyNumber, float width, float height, int32_t count,
                int32_t kCount, int32_t number, float unitPrice, const QString& currency);
    // The first record with the number, made current; null (and no current
    // record) when there is none.
    CTileCount* FindByNumber(int32_t number);
    // The first record with the same title, brand full name, width and height
    // (the supply number is not compared), made current; null otherwise.
    CTileCount* FindTile(const QString& title, const QString& brandFullName, const QString& supplyNumber,
                         float width, float height);
    // Sets family, serie and texture path of the current record, if any.
    void SetCurrentNames(const QString& family, const QString& serie, const QString& texturePath);
    QString GetFirstCurrency() const;
    void RemoveAll();

    // The current record and the records, const to a const holder.
    CTileCount* Current() { return m_current; }
    const CTileCount* Current() const { return m_current; }
    const std::list<PartPointer<std::unique_ptr<CTileCount>>>& Records() const { return m_records; }

private:
    CTileCount* m_current = nullptr;
    std::list<PartPointer<std::unique_ptr<CTileCount>>> m_records;
};
