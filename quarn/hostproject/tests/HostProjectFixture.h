/*
 * Gives the host-project tests a fake host and a base class that links it to a real project on a
 * test document. A test fills the fake's tables, calls the project, and then reads the journal to
 * see what the host was told and in which order. WriteList writes a list file and has the project
 * read it, which prepares the folder that InFolder builds paths from. Documents are therefore
 * written after the list.
 */
#pragma once

#include "CQuarnDomalProject.h"
#include "IHostProjectLink.h"

#include "doc/tests/DocumentTestSupport.h"

#include <QByteArray>
#include <QDir>
#include <QMap>
#include <QStringList>

#include <gtest/gtest.h>

#include <set>
#include <tuple>

// A floor of room 5 that loads as a project.
inline const QByteArray kFloorDocument =
    R"(<QuarnDoc width="3040" height="2540"><WallList><Wall id="5" sideIndex="1" constructionType="0" height="0">)"
    R"(<Segment i="0" type="0" aX="20" aY="20" bX="20" bY="20" cX="3020" cY="20" dX="3020" dY="20"/>)"
    R"(<Segment i="1" type="0" aX="3020" aY="20" bX="3020" bY="20" cX="3020" cY="2520" dX="3020" dY="2520"/>)"
    R"(<Segment i="2" type="0" aX="3020" aY="2520" bX="3020" bY="2520" cX="20" cY="2520" dX="20" dY="2520"/>)"
    R"(</Wall></WallList></QuarnDoc>)";

// A host that answers from tables and notes every call that changes it.
class FakeHostProjectLink : public IHostProjectLink
{
public:
    struct Element
    {
        // The default equals the answer for an unknown element, so an entry of {} means an element
        // that exists without a height.
        float heightMetres = -1.0f;
        int32_t storey = 0;
    };

    bool ElementExists(int32_t type, int32_t id) override { return elements.contains({type, id}); }
    bool SideExists(int32_t id, int32_t sideIndex, int32_t type) override
    {
        // Noted before the lookup, so a question about a side that is gone counts too. The key
        // order is type, id, side, unlike the parameters.
        sidesAsked.append(type);
        return sides.count({type, id, sideIndex}) > 0;
    }
    float GetElementInfo(int32_t type, int32_t id, int32_t, int32_t& storeyId) override
    {
        // Set before the lookup, so a failed answer still carries a storey. A caller that trusts
        // it without checking the height shows up as 99.
        storeyId = lastStorey;
        const auto found = elements.find({type, id});
        if (found == elements.end() || type < 2)
            return -1.0f;
        storeyId = found->storey;
        return found->heightMetres;
    }
    QString GetCurrentProjectName() override { return projectName; }
    void DeleteObjects(const QString& key) override { journal << QStringLiteral("DeleteObjects ") + key; }
    void DeleteAllObjects() override { journal << QStringLiteral("DeleteAllObjects"); }
    void DeleteElements() override {}
    void InsertIntoDomal(bool deleteOld, int32_t total, int32_t done) override
    {
        // The parameters come as total, then done, but the text puts done first: total 6 and done
        // 5 read "5/6".
        journal << QStringLiteral("Insert %1 %2/%3").arg(deleteOld).arg(done).arg(total);
    }
    void SetMode(int32_t mode) override { journal << QStringLiteral("Mode %1").arg(mode); }
    void SetStatusText(const QString& text) override { journal << QStringLiteral("Status ") + text; }
    void StartProgressbar(const QString&, int32_t) override {}
    void SetProgressbarSubTitle(const QString&) override {}
    void SetProgressbarValue(int32_t) override {}
    void StopProgressbar() override {}
    void Redraw3DViews() override {}
    void ClearProjectClosed() override {}
    // Nothing here sends events: a hold has nothing to hold.
    std::unique_ptr<IHostLink::EventHold> HoldHostEvents() override { return std::make_unique<IHostLink::EventHold>(); }
    int32_t PredefinedViewpointCount() override { return int32_t(viewpoints.size()); }
    bool PredefinedViewpoint(int32_t index, QString& description) override
    {
        // The index is not checked here; it must be below PredefinedViewpointCount.
        if (viewpoints[index].isEmpty())
            return false;
        description = viewpoints[index];
        return true;
    }
    int32_t ViewPicture(int32_t viewIndex, const QString& bitmapPath, QImage& picture) override
    {
        journal << QStringLiteral("ViewPicture %1 %2").arg(viewIndex).arg(QFileInfo(bitmapPath).fileName());
        // The call is already in the journal when it fails, and picture is left as the caller
        // passed it.
        if (unsavedViews.count(viewIndex) > 0)
            return -1;
        picture = QImage(40, 30, QImage::Format_RGB32);
        picture.fill(Qt::darkCyan);
        return 0;
    }

    QMap<std::pair<int32_t, int32_t>, Element> elements;
    std::set<std::tuple<int32_t, int32_t, int32_t>> sides;
    QList<int32_t> sidesAsked;
    int32_t lastStorey = 99;
    QString projectName = QStringLiteral("Byt");
    // The host's predefined viewpoints; an empty description is one the host
    // does not describe.
    QStringList viewpoints;
    // Views whose picture the host does not save.
    std::set<int32_t> unsavedViews;
    // Holds calls in order. DeleteElements, the progress bar, redrawing and ClearProjectClosed
    // leave no entry, so tests that compare the whole journal do not cover them.
    QStringList journal;
};

// A host project "Byt" in the fixture's folder, linked to the fake host.
class HostProjectTestBase : public testing::Test
{
protected:
    explicit HostProjectTestBase(bool hostMacroMode = false) : fixture(hostMacroMode)
    {
        project.SetLink(&host);
        // Set directly, without opening a list; tests that need a closed project set it back to
        // false.
        project.open = true;
    }

    QString ListPath(const char* name = "Byt.xml") const { return fixture.FilePath(QString::fromUtf8(name)); }
    QString InFolder(const QString& name) const { return project.projectFolder + name; }

    static void Write(const QString& path, const QByteArray& bytes)
    {
        QDir().mkpath(QFileInfo(path).path());
        // A failed ASSERT returns from this helper only; the calling test runs on with the failure
        // recorded.
        ASSERT_TRUE(WriteAll(path, bytes));
    }

    // A list of the documents (name and count) for host project "Byt",
    // opened as the project's list.
    void WriteList(const QList<std::pair<QString, int>>& documents, const char* name = "Byt.xml")
    {
        // The host project is "Byt" whatever the file is called. File names go in unescaped, so
        // they must not contain XML special characters.
        QByteArray xml = R"(<?xml version="1.0" encoding="UTF-8"?><QuarnDomalProject domalProject="Byt" lastIndex="0"><QuarnDocList>)";
        for (const auto& [file, count] : documents)
            xml += QStringLiteral(R"(<QuarnDoc fileName="%1" count="%2"/>)").arg(file).arg(count).toUtf8();
        xml += "</QuarnDocList></QuarnDomalProject>";
        Write(ListPath(name), xml);
        ASSERT_TRUE(project.ReadList(ListPath(name), QStringLiteral("Byt")));
    }

    // What the project left in the document.
    const CQuarnDoc& Doc() const { return *fixture.document; }

    DocumentFixture fixture;
    FakeHostProjectLink host;
    // Declared last because it is given the document and the host's address: it is built after
    // both and destroyed before them.
    CQuarnDomalProject project{*fixture.document};
};
