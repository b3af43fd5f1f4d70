#pragma once

#include "text/BrandLink.h"

#include <QString>

#include <memory>
#include <vector>

class BrandWebAddressSource;
class QPainter;
class QRect;

// The makers of the tiles of a budget, each once, in the order they were
// first added, with the web address read from their catalogue. Two records
// are the same maker when both the short and the full name are equal without
// regard to case.
class CBrandLinkList {
public:
    // addresses is borrowed and must outlive the list; without one every
    // web address is empty.
    explicit CBrandLinkList(BrandWebAddressSource* addresses = nullptr);
    ~CBrandLinkList();
    CBrandLinkList(const CBrandLinkList&) = delete;
    CBrandLinkList& operator=(const CBrandLinkList&) = delete;

    // Appends the maker with its web address from the project's tile
    // database in slot databaseIndex; false when it is listed already.
    bool AddBrand(int databaseIndex, const QString& shortName, const QString& fullName);

    // The same with the web address from the named tile database file.
    bool AddBrandFrom(const QString& databaseName, const QString& shortName, const QString& fullName);

    bool Contains(const QString& shortName, const QString& fullName) const;
    void RemoveAll();

    int GetCount() const;
    // Record n, or null when n lies outside the list.
    const BrandLink* GetAt(int n) const;

    // Draws record n as one line, "<full name> : <short name> : <web address>",
    // with the painter's font and pen, single-line and vertically centred in
    // the rectangle from (column left + indent, top) to (column right,
    // top + height), clipped to it. Returns 0, or -1 when the painter or the
    // column is missing or n lies outside the list.
    int DrawEntry(int n, QPainter* painter, const QRect* column, int indent, int top, int height) const;

private:
    void Append(const QString& shortName, const QString& fullName, const QString& webAddress);

    BrandWebAddressSource* m_addresses;
    std::vector<std::unique_ptr<BrandLink>> m_links;
};
