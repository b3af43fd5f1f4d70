#include "BuildingModel.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

namespace domalsim {
namespace {

class BuildingModelTest : public testing::Test {
protected:
    QString Fixture(const QByteArray& text)
    {
        const QString path = m_folder.filePath(QStringLiteral("fixture.json"));
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
        return path;
    }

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
    EXPECT_FALSE(BuildingModel::Read(m_folder.filePath(QStringLiteral("missing.json")), &error));
    EXPECT_TRUE(error.contains(QLatin1String("missing.json")));
}

} // namespace
} // namespace domalsim
