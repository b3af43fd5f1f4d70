/*
 * Sets up both ends of a host link in one process, so that a test can act as the host and watch
 * what the link does. The constructor scripts the host and its project, gives the document a
 * recording project and registers the host on the bus; a test then calls Connect() to create the
 * link, and after that Fire() to send it events. Effects are read back from the journal, the
 * host's recorded calls, the recording project and the two counters.
 */
#pragma once

#include "CDomalEventHandler.h"
#include "DomalEventSink.h"
#include "FakeHost.h"

#include "DocumentTestSupport.h"
#include "RecordingHostProject.h"

#include "BusEndpoint.h"
#include "doc/parts/DocumentHost.h"

#include <QDBusConnection>

#include <gtest/gtest.h>

#include <memory>

// A link connected over the session bus to a fake host application in this
// process, with the program's document holding a recording host project.
// The host numbers the buttons it defines from 100 in the order asked.
class LinkFixture : public testing::Test
{
protected:
    LinkFixture() : endpoint(QDBusConnection::sessionBus())
    {
        host = fakehost::Make("IDomal", &journal);
        host->Events(DomalEventSink::EventInterface());
        project = fakehost::Make("IProject", &journal);
        project->Set(QStringLiteral("ShortName"), platform::Variant(QStringLiteral("Dum")));
        host->AcceptAll()
            .Set(QStringLiteral("StartMe"), platform::Variant(true))
            .SetLater(QStringLiteral("CurrentProject"), [this] { return platform::Variant(currentProject); })
            .Out(QStringLiteral("GetButtonState"),
                 {platform::Variant(), platform::Variant(true), platform::Variant(true), platform::Variant(true)});
        // The four members draw on one counter, so ids run on across them: the first definition
        // gets 100 and the next 101, whichever members are used.
        for (const char* member : {"DefMultiButton", "DefMultiButtonVariant", "DefHowButton", "DefButton"})
            host->SetLater(QString::fromLatin1(member), [this] { return platform::Variant(nextButton++); });
        currentProject = project;
        auto recording = std::make_unique<RecordingHostProject>();
        recording->hostProject = QStringLiteral("dum");
        // Taken before the move below, which leaves the unique_ptr empty.
        hostProject = recording.get();
        document.document->Host().SetHostProject(std::move(recording));
        // EXPECT, because a fatal GoogleTest assertion returns from its function and doesn't
        // compile in a constructor.
        EXPECT_EQ(endpoint.RegisterClassObject(QStringLiteral("Domal.Application.1"),
                                               [this] { return platform::Ref<platform::DispatchObject>(host); }),
                  platform::S_OK);
    }

    void Connect()
    {
        HostLinkEnvironment environment;
        environment.document = document.document.get();
        environment.ui = &document.ui;
        environment.bitmap = [](int32_t) {
            QImage picture(2, 2, QImage::Format_RGB888);
            picture.fill(Qt::white);
            return picture;
        };
        environment.handOverToHost = [this] { handOvers++; };
        environment.switchToProgram = [this] { switches++; };
        link = std::make_unique<CDomalEventHandler>(endpoint, QString(), environment);
        // A failure here leaves only Connect(), not the test that called it.
        ASSERT_EQ(link->ErrorCode(), CDomalEventHandler::kConnected);
    }

    // The ids the host gave, in the order they were asked for.
    int32_t ButtonId(int32_t order) const { return 100 + order; }

    // The arguments of every SetButtonState since the journal was cleared.
    const std::vector<std::vector<platform::Variant>>& ButtonStates() const
    {
        return host->CallsOf(QStringLiteral("SetButtonState"));
    }

    void Fire(platform::DISPID event, std::vector<platform::Variant> arguments)
    {
        host->FindConnectionPoint(DomalEventSink::EventInterface())->Fire(event, std::move(arguments));
    }

    // Declared, like the endpoint, ahead of link, so the link is destroyed before the document and
    // endpoint it was given.
    DocumentFixture document{true};
    platform::BusEndpoint endpoint;
    QStringList journal;
    platform::Ref<fakehost::Object> host;
    platform::Ref<fakehost::Object> project;
    platform::Ref<platform::DispatchObject> currentProject;
    // Not owned: the document's host holds the project, and the pointer is good only while it
    // does.
    RecordingHostProject* hostProject = nullptr;
    std::unique_ptr<CDomalEventHandler> link;
    // Has to start at the number that ButtonId() adds to.
    int32_t nextButton = 100;
    int handOvers = 0;
    int switches = 0;
};
