/*
 * Checks how BuildingModel reads a JSON description of a project and answers questions about it.
 * The tests write their JSON to a temporary file, pass its path to BuildingModel::Read and compare
 * the resulting fields; the later ones go on to look up handles and ids and to add or remove
 * objects. Read returns an empty optional on failure and puts the reason in error, so a test
 * asserts on the model before it dereferences it.
 */
#include "BuildingModel.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

namespace domalsim {
namespace {

class BuildingModelTest : public testing::Test {
protected:
    // The path is the same on each call, so a second fixture in one test overwrites the first. The
    // local QFile closes on return, which flushes the text before Read opens the file.
    QString Fixture(const QByteArray& text)
    {
        const QString path = m_folder.filePath(QStringLiteral("fixture.json"));
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
        return path;
    }

    // Each test gets its own fixture object and so its own folder, which is removed with its
    // contents when the object is destroyed.
    QTemporaryDir m_folder;
};

TEST_F(BuildingModelTest, ReadsTheBuildingWithItsStoriesWallsAndRooms)
{
    QString error;
    const std::optional<BuildingModel> model = BuildingModel::Read(Fixture(R"({
      "environment": {"paths": {"textures": "/t", "materials": "/m"}, "names": ["Domal"]},
      "project": {"name": "Dum", "mode": 2, "state": 5},
      "buildings": [{"handle": 100, "stories": [{"handle": 200, "type": 3, "height": 2.6,
        "walls": [{"handle": 300, "start": [0, 0], "end": [500, 0], "sides": [{"handle": 301}, {"handle": 302}],
                   "openings": [{"handle": 400, "kind": "window", "width": 120, "parapet": 90}]}],
        "rooms": [{"handle": 500, "name": "Kuchyn", "outline": [[0, 0], [5, 0], [5, 4]]}]}]}]
    })"), &error);
    ASSERT_TRUE(model) << error.toStdString();
    // Named paths land in numbered slots, textures in 2 and materials in 6. A slot the JSON
    // doesn't name stays a null string, as slot 0 shows.
    EXPECT_EQ(model->environment.paths[2], QStringLiteral("/t"));
    EXPECT_EQ(model->environment.paths[6], QStringLiteral("/m"));
    EXPECT_TRUE(model->environment.paths[0].isNull());
    EXPECT_EQ(model->environment.names[0], QStringLiteral("Domal"));
    EXPECT_EQ(model->mode, 2);
    EXPECT_EQ(model->state, 5);
    ASSERT_EQ(model->buildings.size(), 1);
    const Story& story = model->buildings[0].stories.at(0);
    EXPECT_EQ(story.type, 3);
    const Wall& wall = story.walls.at(0);
    EXPECT_EQ(wall.end, QPointF(500, 0));
    ASSERT_EQ(wall.sides.size(), 2);
    EXPECT_EQ(wall.sides[1].handle, 302);
    EXPECT_EQ(wall.openings.at(0).kind, QStringLiteral("window"));
    EXPECT_EQ(wall.openings.at(0).parapet, 90.0);
    EXPECT_EQ(story.rooms.at(0).outline.size(), 3);
}

TEST_F(BuildingModelTest, AFileThatIsNoFixtureIsRefusedWithItsReason)
{
    QString error;
    EXPECT_FALSE(BuildingModel::Read(Fixture("[1, 2"), &error));
    EXPECT_FALSE(error.isEmpty());
    // The same error string is passed again without clearing; finding the second file's name in it
    // proves that this failure wrote its own reason.
    EXPECT_FALSE(BuildingModel::Read(m_folder.filePath(QStringLiteral("missing.json")), &error));
    EXPECT_TRUE(error.contains(QLatin1String("missing.json")));
}

TEST_F(BuildingModelTest, HandlesHaveKindsAndIdsAndTheProjectItsListsAndRecord)
{
    QString error;
    std::optional<BuildingModel> model = BuildingModel::Read(Fixture(R"({
      "project": {"record": "0a0b", "currentStory": 200, "terrains": [600, 601], "cuts": [{"handle": 700, "id": 77}]},
      "buildings": [{"handle": 100, "id": 11, "stories": [{"handle": 200,
        "walls": [{"handle": 300, "sides": [{"handle": 301}], "openings": [{"handle": 400, "kind": "door"}]}]}]}]
    })"), &error);
    ASSERT_TRUE(model) << error.toStdString();
    // The JSON gives two bytes in hex, 0a0b, yet the record has its full fixed size: the rest is
    // filled up, and the third byte is checked to be zero.
    EXPECT_EQ(model->projectRecord.size(), BuildingModel::kProjectRecordSize);
    EXPECT_EQ(model->projectRecord.left(3), QByteArray("\x0a\x0b\x00", 3));
    EXPECT_EQ(model->currentStory, 200);
    EXPECT_EQ(model->lists.terrains, QList<int32_t>({600, 601}));
    // The kind follows from where a handle stands in the model: 2 for a building, 12 for a wall's
    // side, 8 for a door, 15 for a terrain, 26 for a cut, and 0 for the null handle.
    EXPECT_EQ(model->KindOf(100), 2);
    EXPECT_EQ(model->KindOf(301), 12);
    EXPECT_EQ(model->KindOf(400), 8);
    EXPECT_EQ(model->KindOf(601), 15);
    EXPECT_EQ(model->KindOf(0), 0);
    EXPECT_EQ(model->IdOf(100), 11);
    // Wall 300 has no id in the JSON, so its handle serves as its id.
    EXPECT_EQ(model->IdOf(300), 300);
    EXPECT_EQ(model->HandleOfId(11), 100);
    // Building 100 has the id 11, so its handle is not accepted as an id and the lookup gives 0.
    EXPECT_EQ(model->HandleOfId(100), 0);
    EXPECT_EQ(model->HandleOfId(77), 700);
    EXPECT_EQ(model->KindOf(700), 26);
    EXPECT_EQ(model->BuildingOfStory(200), 100);
    const int32_t added = model->AddBuilding(4);
    EXPECT_EQ(model->KindOf(added), 2);
    EXPECT_EQ(model->buildings.last().stories.first().type, 4);
}

TEST_F(BuildingModelTest, TerrainsKeepTheirSurfaceAndADeletedSubTerrainLeavesItsOwner)
{
    QString error;
    std::optional<BuildingModel> model = BuildingModel::Read(Fixture(R"({
      "project": {"terrains": [{"handle": 600, "type": 1, "surface": "0000c03f", "terrains": [601],
                                "outline": [[0, 0], [30, 0], [30, 20]]},
                               {"handle": 601, "type": 2, "owner": 600}]},
      "terrainDefaults": [{"type": 2, "hedge": {"fileName": "Buxus.obj", "scaleToFit": true}}]
    })"), &error);
    ASSERT_TRUE(model) << error.toStdString();
    const Terrain* estate = model->FindTerrain(600);
    ASSERT_TRUE(estate);
    // The surface is the host's whole record, filled up with zeros.
    EXPECT_EQ(estate->surface.size(), Terrain::kSurfaceSize);
    // The length 5 is spelled out because the bytes contain zeros, at which a plain C string would
    // end. The fifth byte is the first one of the filling.
    EXPECT_EQ(estate->surface.left(5), QByteArray("\x00\x00\xc0\x3f\x00", 5));
    EXPECT_EQ(estate->outline.last(), QPointF(30, 20));
    EXPECT_EQ(model->KindOf(601), 15);
    EXPECT_EQ(model->terrainDefaults.value(2).hedgeFile, QStringLiteral("Buxus.obj"));
    EXPECT_TRUE(model->terrainDefaults.value(2).scaleToFit);

    EXPECT_TRUE(model->Remove(601));
    EXPECT_FALSE(model->FindTerrain(601));
    // Removing 601 also takes it out of the list of its owner 600. The owner is looked up again
    // because the estate pointer dates from before the removal.
    EXPECT_TRUE(model->FindTerrain(600)->terrains.isEmpty());
    EXPECT_EQ(model->KindOf(601), 0);
    // A second removal finds nothing under the handle and reports false.
    EXPECT_FALSE(model->Remove(601));
}

} // namespace
} // namespace domalsim
