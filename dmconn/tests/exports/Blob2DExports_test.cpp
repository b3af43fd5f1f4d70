/*
 * Tests the conversion of a polygon blob into one flat point array and an array of 16-bit point
 * counts. The test binds a loaded proxy module, builds blobs by hand, converts them and frees the
 * results, while a counter exported by the module shows whether its intermediate list was
 * released. The binding must be in place before the first conversion.
 */
#include "DomalExports.h"

#include "HostModuleBinding.h"
#include "Proxy2DBinding.h"

#include <gtest/gtest.h>

#include <QByteArray>
#include <QFile>

#include <vector>

#include <dlfcn.h>

namespace dmconn {
namespace {

// A blob of the test module: polygons of the point counts, point i of
// polygon p at (p, i).
QByteArray Blob(const std::vector<int32_t>& counts)
{
    // The layout is the polygon count, then for each polygon its point count followed by its
    // points, all in native byte order. Counts {4, 3} give 2, 4, four points, 3, three points.
    QByteArray blob;
    const auto put = [&blob](const auto& value) { blob.append(reinterpret_cast<const char*>(&value), sizeof value); };
    put(int32_t(counts.size()));
    for (std::size_t p = 0; p < counts.size(); ++p) {
        put(counts[p]);
        for (int32_t i = 0; i < counts[p]; ++i)
            put(BlobPoint{float(p), float(i)});
    }
    return blob;
}

TEST(Blob2DExports, PolygonsAreFlattenedAndTheModulesListFreed)
{
    void* complete = dlopen(QFile::encodeName(HostModulePath(QStringLiteral("Proxy2DComplete.dll"))).constData(),
                            RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(complete, nullptr);
    ASSERT_EQ(BindProxy2D(complete), 1);
    const auto freedLists = reinterpret_cast<int (*)()>(dlsym(complete, "FreedLists"));
    const int info = 0;

    struct Case {
        const char* name;
        std::vector<int32_t> counts;
        int32_t converted;
        int32_t totalPoints;
        std::vector<uint16_t> storedCounts;
    };
    // Stored counts are uint16_t, so 70000 does not fit. The whole blob is then refused, although
    // its first polygon of 3 points would fit.
    const Case cases[] = {
        {"four and three points", {4, 3}, 1, 7, {4, 3}},
        {"a polygon above 65535 points", {3, 70000}, 0, 0, {}},
    };
    for (const Case& row : cases) {
        const QByteArray blob = Blob(row.counts);
        const int freedBefore = freedLists();
        int32_t total = 0, polygons = 0;
        BlobPoint* points = nullptr;
        uint16_t* counts = nullptr;
        EXPECT_EQ(dqLinkConvert2DBlobToPols(blob.constData(), &info, &total, &polygons, &points, &counts),
                  row.converted)
            << row.name;
        // The module's list is released exactly once per call, also when the conversion is
        // refused.
        EXPECT_EQ(freedLists(), freedBefore + 1) << row.name;
        if (row.converted) {
            EXPECT_EQ(total, row.totalPoints) << row.name;
            ASSERT_EQ(polygons, int32_t(row.storedCounts.size())) << row.name;
            EXPECT_EQ(std::vector<uint16_t>(counts, counts + polygons), row.storedCounts) << row.name;
            // Polygon 0 fills points 0 to 3, so point 4 is (1, 0) and point 6 is (1, 2).
            EXPECT_EQ(points[4].x, 1.0f) << row.name;
            EXPECT_EQ(points[6].y, 2.0f) << row.name;
        } else {
            EXPECT_EQ(points, nullptr) << row.name;
            EXPECT_EQ(counts, nullptr) << row.name;
            EXPECT_EQ(polygons, 0) << row.name;
        }
        // Freeing also returns 1 after a refused conversion, where both pointers are already null.
        EXPECT_EQ(dqLinkFree2DPols(&points, &counts), 1) << row.name;
        EXPECT_EQ(points, nullptr) << row.name;
    }
    // The forwarders pass nothing on without their arguments.
    EXPECT_EQ(dqLinkConvert2DBlobToPolsEx(nullptr, nullptr, nullptr, nullptr), 0);
    void* none = nullptr;
    EXPECT_EQ(dqLinkFree2DPolsEx(&none, &none), 0);
    // The binding is dropped before the module is unloaded, so no bound function outlives its
    // code.
    BindProxy2D(nullptr);
    dlclose(complete);
}

} // namespace
} // namespace dmconn
