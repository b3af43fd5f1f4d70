/*
 * Exercises a shared library through its exported C functions, and the geometry block helpers
 * directly. The library tests load it in set-up, hand it files from a temporary folder, and check
 * return codes (0 for success, -1 for refusal) and the bytes left in the caller's record.
 * Tear-down closes before it unloads.
 */
#include "BuildPaths.h"
#include "OlderCatalogueBuilder.h"
#include "VornikGeometry.h"

#include <QLibrary>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstring>

namespace {

using InitFunction = int32_t (*)(const char16_t*);
using GetGeometrieFunction = int32_t (*)(int32_t, void*);
using CloseFunction = int32_t (*)();

// The library as the editor loads it: by its absolute path, each function
// resolved by name.
class VornikLibraryTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        library.setFileName(QString::fromUtf8(QUARN_VORNIK_LIBRARY));
        ASSERT_TRUE(library.load()) << library.errorString().toStdString();
        init = reinterpret_cast<InitFunction>(library.resolve("FS_Init"));
        getGeometrie = reinterpret_cast<GetGeometrieFunction>(library.resolve("FS_GetGeometrie"));
        close = reinterpret_cast<CloseFunction>(library.resolve("FS_Close"));
        ASSERT_TRUE(init && getGeometrie && close);
    }
    void TearDown() override
    {
        // Runs even when an assertion in SetUp failed, so the pointer may still be null. The call
        // has to precede unload, since the function's code lives in the library.
        if (close)
            close();
        library.unload();
    }

    // The pointer from utf16() belongs to the string, which the caller keeps alive for the whole
    // call.
    int32_t Init(const QString& path) { return init(reinterpret_cast<const char16_t*>(path.utf16())); }

    QTemporaryDir folder;
    QLibrary library;
    InitFunction init = nullptr;
    GetGeometrieFunction getGeometrie = nullptr;
    CloseFunction close = nullptr;
};

TEST_F(VornikLibraryTest, HandsOutTheStoredBlockOfExactlyItsSize)
{
    // The non-ASCII file name checks that the path survives the UTF-16 hand-over.
    OlderCatalogueBuilder catalogue(folder.filePath(QStringLiteral("Fliesen ř.mdb")));
    // Row 15 never gets a block, so its column stays NULL; 99, asked for below, has no row at all.
    catalogue.Execute(QStringLiteral("INSERT INTO tblFliesen (ID) VALUES (12), (13), (14), (15)"));
    catalogue.SetGeometrie(12, RectangleBlock(30.0f, 60.0f, QStringLiteral("C:\\Fliesen\\Alfa\\Rio\\rio.bmp")));
    catalogue.SetGeometrie(13, QByteArray(VornikGeometry::size - 1, '\1'));
    catalogue.SetGeometrie(14, QByteArray(VornikGeometry::size + 1, '\1'));
    ASSERT_EQ(Init(catalogue.Path()), 0);

    VornikGeometry block;
    ASSERT_EQ(getGeometrie(12, &block), 0);
    EXPECT_EQ(block.PicturePath(), QStringLiteral("C:\\Fliesen\\Alfa\\Rio\\rio.bmp"));
    EXPECT_EQ(block.WidthCm(), 30.0f);
    EXPECT_EQ(block.HeightCm(), 60.0f);
    EXPECT_EQ(block.PointCount(), 4);

    // A short, a long, a NULL and a missing block leave the record as it was.
    VornikGeometry untouched;
    // 0xAB differs from the '\1' bytes stored in rows 13 and 14, so even a partial copy would show
    // up.
    untouched.bytes.fill(0xAB);
    for (const int32_t id : {13, 14, 15, 99}) {
        VornikGeometry record = untouched;
        EXPECT_EQ(getGeometrie(id, &record), -1) << id;
        EXPECT_EQ(record.bytes, untouched.bytes) << id;
    }
}

TEST_F(VornikLibraryTest, AnythingButAnOlderCatalogueIsRefused)
{
    const QString text = folder.filePath(QStringLiteral("notes.mdb"));
    QFile file(text);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("just text");
    // Closing flushes the text to disk before Init reads it.
    file.close();
    for (const QString& path : {text, folder.filePath(QStringLiteral("missing.mdb"))}) {
        EXPECT_EQ(Init(path), -1) << path.toStdString();
        VornikGeometry record;
        EXPECT_EQ(getGeometrie(1, &record), -1);
    }
    EXPECT_EQ(init(nullptr), -1);
    // Closing succeeds although no Init did; TearDown then closes a second time.
    EXPECT_EQ(close(), 0);
}

TEST(VornikGeometryTest, ClearingZeroesSizeAndOutlineOnly)
{
    VornikGeometry block = RectangleBlock(20.0f, 10.0f, QStringLiteral("a.bmp"));
    ClearVornikGeometry(block);
    EXPECT_EQ(block.PicturePath(), QStringLiteral("a.bmp"));
    EXPECT_EQ(block.PointCount(), 4);
    EXPECT_EQ(block.WidthCm(), 0.0f);
    EXPECT_EQ(block.Point(3), CPoint2D());
    EXPECT_EQ(block.Point(8), CPoint2D()); // past the outline: nothing read
}

} // namespace
