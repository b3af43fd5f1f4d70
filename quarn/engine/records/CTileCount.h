#pragma once

#include <QString>

#include <cstdint>

// The totals of one distinct tile in a calculation. Title, brand full name,
// width, height, unit price and currency make its identity.
struct CTileCount
{
    QString databaseName;
    QString title;
    QString brandFullName;
    QString supplyNumber;
    float width = 0.0f;  // mm
    float height = 0.0f; // mm
    // Totals in 64 bits: a budget adds the counts of many areas and documents.
    int64_t count = 0;
    int64_t cutCount = 0;
    // Count with the work and trim coefficients applied, rounded up by the caller.
    int64_t kCount = 0;
    // count × unit price and K count × unit price in hundredths of the
    // currency: the whole count times the stored unit price, rounded to
    // whole cents once (platform::PiecesPriceCents), however many areas the
    // count was added from.
    int64_t countPriceCents = 0;
    int64_t kPriceCents = 0;
    float unitPrice = 0.0f;
    QString currency;
    // 1-based position in the order of creation by AddCount.
    int32_t number = 0;
    QString brand;
    QString family;
    QString serie;
    // The tile's texture as the file system names it; empty when there is
    // none to read.
    QString texturePath;
};
