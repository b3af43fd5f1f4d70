/*
 * Keeps running totals of distinct tiles in a list that owns its records. Counts for a known tile
 * are added to its record, others start a new one, and the prices are worked out again from the
 * summed counts. Adding, appending and searching also choose the current record, a plain pointer
 * into the list that SetCurrentNames writes through, so the names must be set before another call
 * moves it.
 */
#include "records/CTileCountList.h"

#include "records/CTileCount.h"

#include "numbers/Cents.h"

namespace {

// The record's counts times its unit price, each rounded once: counts added
// from several areas are priced together, not as the sum of their rows.
void PricePieces(CTileCount& record)
{
    record.countPriceCents = platform::PiecesPriceCents(record.count, record.unitPrice);
    record.kPriceCents = platform::PiecesPriceCents(record.kCount, record.unitPrice);
}

std::unique_ptr<CTileCount> MakeRecord(const QString& title, const QString& databaseName,
                                       const QString& brandFullName, const QString& brand,
                                       const QString& supplyNumber, float width, float height, int32_t count,
                                       int32_t kCount, float unitPrice, const QString& currency)
{
    auto record = std::make_unique<CTileCount>();
    record->title = title;
    record->databaseName = databaseName;
    record->brandFullName = brandFullName;
    record->brand = brand;
    record->supplyNumber = supplyNumber;
    record->width = width;
    record->height = height;
    record->count = count;
    record->kCount = kCount;
    record->unitPrice = unitPrice;
    record->currency = currency;
    // Comes after the counts and the unit price are stored, since it reads them back from the
    // record.
    PricePieces(*record);
    return record;
}

} // namespace

// The constructor and destructor are defined where CTileCount is complete, which deleting through
// the unique pointers needs; the header only declares the type.
CTileCountList::CTileCountList() = default;

// The list owns its records, so it frees them here as well as in RemoveAll.
CTileCountList::~CTileCountList() = default;

bool CTileCountList::AddCount(const QString& title, const QString& databaseName, const QString& brandFullName,
                              const QString& brand, const QString& supplyNumber, float width, float height,
                              int32_t count, int32_t cutCount, int32_t kCount, float unitPrice,
                              const QString& currency)
{
    for (auto& record : m_records) {
        // Sizes and price are compared as exact floats. Database, brand and supply number are not
        // compared, so a merged record keeps those of its first call.
        if (record->brandFullName == brandFullName && record->title == title && record->width == width
            && record->height == height && record->currency == currency && record->unitPrice == unitPrice) {
            m_current = record.get();
            record->count += count;
            record->cutCount += cutCount;
            record->kCount += kCount;
            PricePieces(*record);
            return false;
        }
    }
    auto record = MakeRecord(title, databaseName, brandFullName, brand, supplyNumber, width, height, count,
                             kCount, unitPrice, currency);
    record->cutCount = cutCount;
    // Taken before the insertion, so the first record gets 1. Records put in by Append count
    // towards the size whatever number they carry.
    record->number = static_cast<int32_t>(m_records.size()) + 1;
    // Read before the move below empties the local owner; the record itself stays at the same
    // address.
    m_current = record.get();
    m_records.push_back(std::move(record));
    return true;
}

void CTileCountList::Append(const QString& title, const QString& databaseName, const QString& brandFullName,
                            const QString& brand, const QString& supplyNumber, float width, float height,
                            int32_t count, int32_t kCount, int32_t number, float unitPrice,
                            const QString& currency)
{
    auto record = MakeRecord(title, databaseName, brandFullName, brand, supplyNumber, width, height, count,
                             kCount, unitPrice, currency);
    record->number = number;
    m_current = record.get();
    m_records.push_front(std::move(record));
}

CTileCount* CTileCountList::FindByNumber(int32_t number)
{
    m_current = nullptr;
    for (auto& record : m_records) {
        if (record->number == number) {
            m_current = record.get();
            break;
        }
    }
    return m_current;
}

CTileCount* CTileCountList::FindTile(const QString& title, const QString& brandFullName,
                                     const QString& /*supplyNumber*/, float width, float height)
{
    // Unit price and currency are not compared: of two records that differ only there, the one
    // nearer the front is found.
    m_current = nullptr;
    for (auto& record : m_records) {
        if (record->title == title && record->brandFullName == brandFullName && record->width == width
            && record->height == height) {
            m_current = record.get();
            break;
        }
    }
    return m_current;
}

void CTileCountList::SetCurrentNames(const QString& family, const QString& serie, const QString& texturePath)
{
    if (!m_current)
        return;
    m_current->family = family;
    m_current->serie = serie;
    m_current->texturePath = texturePath;
}

QString CTileCountList::GetFirstCurrency() const
{
    // Append inserts at the front, so the last appended record decides; an empty list gives an
    // empty string.
    return m_records.empty() ? QString() : m_records.front()->currency;
}

void CTileCountList::RemoveAll()
{
    m_records.clear();
    // The record it pointed to was freed by the clear.
    m_current = nullptr;
}
