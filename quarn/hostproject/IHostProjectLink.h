#pragma once

#include "hostside/IHostLink.h"

#include <QImage>
#include <QString>

#include <cstdint>
#include <memory>

// What a host project asks of the link to the running host. The link
// (quarn/hostlink) gives it; tests give a recording fake.
class IHostProjectLink
{
public:
    virtual ~IHostProjectLink() = default;

    // A room (types 0 and 1), wall, beam, support or chimney of the id exists
    // in some storey of some building.
    virtual bool ElementExists(int32_t constructionType, int32_t elementId) = 0;
    // The host finds that side of the wall, beam, support or chimney.
    virtual bool SideExists(int32_t elementId, int32_t sideIndex, int32_t constructionType) = 0;
    // The element's height in metres, -1 when it is not found (floors and
    // ceilings never are); storeyId gets the storey of the match, else the
    // last storey searched.
    virtual float GetElementInfo(int32_t constructionType, int32_t elementId, int32_t sideIndex,
                                 int32_t& storeyId) = 0;
    // The host's open project's short name; empty for none.
    virtual QString GetCurrentProjectName() = 0;
    // Removes every host 3D object whose name contains the key.
    virtual void DeleteObjects(const QString& key) = 0;
    // Removes every host 3D object the program inserted (their names hold a
    // colon).
    virtual void DeleteAllObjects() = 0;
    // Empties the link's list of host elements.
    virtual void DeleteElements() = 0;
    // Lays the open document's surfaces into the host as 3D objects; total
    // and done (sums of area counts) scale the host's progress bar.
    virtual void InsertIntoDomal(bool deleteOld, int32_t total, int32_t done) = 0;
    // The host's editing modes SetMode takes.
    static constexpr int32_t kConstructionMode = 1;
    static constexpr int32_t kDesignMode = 2;
    virtual void SetMode(int32_t mode) = 0;
    virtual void SetStatusText(const QString& text) = 0;
    virtual void StartProgressbar(const QString& title, int32_t percent) = 0;
    virtual void SetProgressbarSubTitle(const QString& text) = 0;
    virtual void SetProgressbarValue(int32_t percent) = 0;
    virtual void StopProgressbar() = 0;
    virtual void Redraw3DViews() = 0;
    // Clears the link's note that the host closed its project.
    virtual void ClearProjectClosed() = 0;
    // The host's events wait while the hold lives (as the document's link
    // holds them).
    [[nodiscard]] virtual std::unique_ptr<IHostLink::EventHold> HoldHostEvents() = 0;

    // The host's predefined 3D viewpoints: how many, and the description of
    // one (description in: the text the call before left); false when the
    // host does not describe it.
    virtual int32_t PredefinedViewpointCount() = 0;
    virtual bool PredefinedViewpoint(int32_t index, QString& description) = 0;
    // A picture of the host's active view: as it stands (index -1) or from
    // the predefined viewpoint in perspective, saved through the bitmap file
    // (deleted afterwards). 0 made, -1 the host did not save it, -2 the file
    // did not load, -3 no picture. The host's editing mode and the view's
    // mode are as before afterwards, whatever failed.
    virtual int32_t ViewPicture(int32_t viewIndex, const QString& bitmapPath, QImage& picture) = 0;
};
