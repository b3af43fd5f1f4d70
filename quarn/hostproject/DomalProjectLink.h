#pragma once

#include "IHostProjectLink.h"

#include "hostside/IHostSideLookup.h"

class CDomalEventHandler;
class CQuarnDoc;

// The running link to the host as a host project and the project reader
// reach it. It registers itself as the document's side lookup while it lives.
class DomalProjectLink final : public IHostProjectLink, public IHostSideLookup
{
public:
    DomalProjectLink(CDomalEventHandler& link, CQuarnDoc& document);
    ~DomalProjectLink() override;
    DomalProjectLink(const DomalProjectLink&) = delete;
    DomalProjectLink& operator=(const DomalProjectLink&) = delete;

    bool ElementExists(int32_t constructionType, int32_t elementId) override;
    bool SideExists(int32_t elementId, int32_t sideIndex, int32_t constructionType) override;
    float GetElementInfo(int32_t constructionType, int32_t elementId, int32_t sideIndex, int32_t& storeyId) override;
    QString GetCurrentProjectName() override;
    void DeleteObjects(const QString& key) override;
    void DeleteAllObjects() override;
    void DeleteElements() override;
    std::unique_ptr<IHostLink::EventHold> HoldHostEvents() override;
    void InsertIntoDomal(bool deleteOld, int32_t total, int32_t done) override;
    void SetMode(int32_t mode) override;
    void SetStatusText(const QString& text) override;
    void StartProgressbar(const QString& title, int32_t percent) override;
    void SetProgressbarSubTitle(const QString& text) override;
    void SetProgressbarValue(int32_t percent) override;
    void StopProgressbar() override;
    void Redraw3DViews() override;
    void ClearProjectClosed() override;
    int32_t PredefinedViewpointCount() override;
    bool PredefinedViewpoint(int32_t index, QString& description) override;
    int32_t ViewPicture(int32_t viewIndex, const QString& bitmapPath, QImage& picture) override;

    // The side records are read afresh: the link's element list is emptied
    // first, since openings are added onto the sides it keeps.
    CDomalSideRecordList SidesOfStoredOutlines(const std::vector<StoredHostKey>& walls,
                                               const std::vector<StoredHostKey>& openings) override;

private:
    CDomalSideRecordList RoomFace(const StoredHostKey& room);

    CDomalEventHandler& m_link;
    CQuarnDoc& m_document;
};
