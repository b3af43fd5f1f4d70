/*
 * Carries out a host project's requests on the running host, either through the event handler or
 * by dispatch id on its application object. A query the host does not answer becomes a plain value
 * such as false, 0 or -1, so callers need no optional. While it lives, the object is also the
 * document's side lookup, and SidesOfStoredOutlines turns stored wall and opening keys back into
 * outlines read from the host. ViewPicture switches the host's mode and view for one picture and
 * puts both back through a scope guard.
 */
#include "DomalProjectLink.h"

#include "CDomalEventHandler.h"
#include "CDomalHorzSide.h"
#include "CDomalWallSide.h"
#include "HostElementQueries.h"
#include "HostRooms.h"
#include "SideJoining.h"

#include "DomalDispids.h"
#include "doc/CQuarnDoc.h"
#include "doc/parts/DocumentHost.h"
#include "PictureFile.h"

#include <QFile>
#include <QScopeGuard>

namespace dispid = dmconn::dispid;
using namespace platform;

namespace {

// A perspective view, its normal subtype, textured Gouraud shading.
constexpr int32_t kPerspective = 2;
constexpr int32_t kNormalSubtype = 0;
constexpr int32_t kTexturedShading = 3;
// The saved picture's size is free: the view's width and height.
constexpr int32_t kFreeSize = 2;

// New picture settings as the global ones render (ray tracing, anti-aliasing,
// oversampling, colours), as a bitmap of the view's size.
std::optional<HostObject> PictureSettings(const HostObject& application, int32_t width, int32_t height)
{
    namespace S = dispid::ISavePictureSettings;
    // The values go into a new settings object, so the global settings are only read and the
    // user's own choices stay as they are.
    const std::optional<HostObject> settings = application.ObjectOf(dispid::IDomal::NewSavePictureSettings,
                                                                    DISPATCH_METHOD, {});
    const std::optional<HostObject> global = application.ObjectOf(dispid::IDomal::TheSavePictureSettings,
                                                                  DISPATCH_METHOD, {});
    // The call can succeed and still hand back a null object, so both cases are tested for both
    // objects.
    if (!settings || settings->IsNull() || !global || global->IsNull())
        return std::nullopt;
    settings->Put(S::WMF, Variant(false));
    // A global value that cannot be read falls back to the plain choice: no ray tracing, no
    // anti-aliasing, oversampling 0, true colour on.
    settings->Put(S::Raytrace, Variant(global->Bool(S::Raytrace).value_or(false)));
    settings->Put(S::AntiAliasing, Variant(global->Bool(S::AntiAliasing).value_or(false)));
    settings->Put(S::Oversampling, Variant(global->Long(S::Oversampling).value_or(0)));
    settings->Put(S::TrueColor, Variant(global->Bool(S::TrueColor).value_or(true)));
    settings->Put(S::Size, Variant(kFreeSize));
    settings->Put(S::width, Variant(width));
    settings->Put(S::height, Variant(height));
    return settings;
}

} // namespace

// The document keeps a pointer to this object from here until the destructor clears it, so the
// document must outlive the link.
DomalProjectLink::DomalProjectLink(CDomalEventHandler& link, CQuarnDoc& document) : m_link(link), m_document(document)
{
    m_document.Host().SetHostSideLookup(this);
}

DomalProjectLink::~DomalProjectLink() { m_document.Host().SetHostSideLookup(nullptr); }

// No answer from the host counts as an element that does not exist.
bool DomalProjectLink::ElementExists(int32_t constructionType, int32_t elementId)
{
    return ::ElementExists(m_link.Application(), constructionType, elementId).value_or(false);
}

// The element id comes first and the construction type last here, unlike in ElementExists and
// GetElementInfo. All are int32_t, so the compiler does not catch a swap.
bool DomalProjectLink::SideExists(int32_t elementId, int32_t sideIndex, int32_t constructionType)
{
    return m_link.Elements().FindSideById(m_link.Application(), elementId, sideIndex, constructionType) != nullptr;
}

// Returns -1 when the host gives no information. The storey comes back through storeyId, which
// means something only with a real result.
float DomalProjectLink::GetElementInfo(int32_t constructionType, int32_t elementId, int32_t sideIndex,
                                       int32_t& storeyId)
{
    return ::GetElementInfo(m_link.Application(), constructionType, elementId, sideIndex, storeyId).value_or(-1.0f);
}

QString DomalProjectLink::GetCurrentProjectName() { return m_link.GetCurrentProjectName(); }
void DomalProjectLink::DeleteObjects(const QString& key) { m_link.DeleteObjects(key); }
void DomalProjectLink::DeleteAllObjects() { m_link.DeleteAllObjects(); }
void DomalProjectLink::DeleteElements() { m_link.DeleteElements(); }

std::unique_ptr<IHostLink::EventHold> DomalProjectLink::HoldHostEvents() { return m_link.HoldHostEvents(); }

void DomalProjectLink::InsertIntoDomal(bool deleteOld, int32_t total, int32_t done)
{
    m_link.InsertIntoDomal(deleteOld, total, done);
}

void DomalProjectLink::SetMode(int32_t mode) { m_link.Application().Put(dispid::IDomal::Mode, Variant(mode)); }
void DomalProjectLink::SetStatusText(const QString& text) { m_link.SetStatusText(text); }

void DomalProjectLink::StartProgressbar(const QString& title, int32_t percent)
{
    m_link.StartProgressbar(title, percent);
}

void DomalProjectLink::SetProgressbarSubTitle(const QString& text)
{
    m_link.Application().Call(dispid::IDomal::SetProgressbarSubTitle, DISPATCH_METHOD, {Variant(text)});
}

void DomalProjectLink::SetProgressbarValue(int32_t percent)
{
    m_link.Application().Call(dispid::IDomal::SetProgressbarValue, DISPATCH_METHOD, {Variant(percent)});
}

void DomalProjectLink::StopProgressbar() { m_link.StopProgressbar(); }
void DomalProjectLink::Redraw3DViews() { m_link.Redraw3DViews(); }
void DomalProjectLink::ClearProjectClosed() { m_link.projectClosed = false; }

// Without an answer the count is 0, so a caller's loop over the viewpoints does not run.
int32_t DomalProjectLink::PredefinedViewpointCount()
{
    const std::optional<Variant> count = m_link.Application().Result(dispid::IDomal::PredefinedViewing3DCount, {});
    return count ? count->AsI4() : 0;
}

// The host writes its answer through references into text and place; only the text is used. The
// caller's description goes in as the starting text and is overwritten even when the result is
// false.
bool DomalProjectLink::PredefinedViewpoint(int32_t index, QString& description)
{
    Variant text(description);
    // Seven floats are passed by reference after the index and the text, nine arguments in all.
    // The vector has its full size before any reference is taken; growing it later would leave the
    // references pointing at freed memory.
    std::vector<Variant> place(7, Variant(0.0f));
    std::vector<Variant> arguments{Variant(index), Variant::ByRef(&text)};
    for (Variant& value : place)
        arguments.push_back(Variant::ByRef(&value));
    const std::optional<Variant> described = m_link.Application().Result(dispid::IDomal::GetPredefinedViewing3D,
                                                                         arguments);
    description = text.AsString();
    return described && described->AsBool() != VARIANT_FALSE;
}

// A viewIndex of 0 or more selects that predefined viewpoint in a textured perspective view; a
// negative one takes the view as it stands. Returns 0 only when a picture was read, otherwise a
// negative code.
int32_t DomalProjectLink::ViewPicture(int32_t viewIndex, const QString& bitmapPath, QImage& picture)
{
    namespace V = dispid::IView;
    const HostObject& application = m_link.Application();
    const std::optional<HostObject> view = application.ObjectOf(dispid::IDomal::ActiveView, DISPATCH_METHOD, {});
    const std::optional<int32_t> mode = application.Long(dispid::IDomal::Mode);
    if (!view || view->IsNull() || !mode)
        return -1;
    const std::optional<HostObject> settings = PictureSettings(application, view->Long(V::width).value_or(0),
                                                               view->Long(V::height).value_or(0));
    // The three values of the view's present mode are fetched before anything changes, because the
    // guard below hands the same vector to SetMode. The returns above and just below happen while
    // there is still nothing to restore.
    const std::optional<std::vector<Variant>> viewMode = view->Outs(V::GetMode, {Variant(0), Variant(0), Variant(0)});
    if (!settings || !viewMode)
        return -1;
    // Whatever happens below, the host and its view are left as they were.
    const auto restore = qScopeGuard([&] {
        // The host's mode goes back first, then the view's own mode, and the bitmap is deleted on
        // success as well as on failure.
        application.Put(dispid::IDomal::Mode, Variant(*mode));
        view->Call(V::SetMode, DISPATCH_METHOD, *viewMode);
        QFile::remove(bitmapPath);
    });
    if (*mode != IHostProjectLink::kDesignMode)
        application.Put(dispid::IDomal::Mode, Variant(IHostProjectLink::kDesignMode));
    if (viewIndex >= 0) {
        view->Call(V::SetMode, DISPATCH_METHOD,
                   {Variant(kPerspective), Variant(kNormalSubtype), Variant(kTexturedShading)});
        view->Call(V::SelectPredefinedViewing3D, DISPATCH_METHOD, {Variant(viewIndex)});
    }
    // A file left from an earlier call goes first, so whatever is read below was saved by this
    // call.
    QFile::remove(bitmapPath);
    const std::optional<Variant> saved = view->Result(V::SavePicture, {Variant(settings->Dispatch()), Variant(bitmapPath)});
    int32_t code = -1;
    if (saved && saved->AsBool() != VARIANT_FALSE) {
        // The picture is read into memory here, since the guard deletes the file when the method
        // returns.
        picture = ReadPictureFile(bitmapPath).picture;
        code = picture.isNull() ? -2 : 0;
    }
    if (picture.isNull())
        code = -3;
    return code;
}

// The side index follows from the type: 1 for a floor, 0 for a ceiling. The list holds one record,
// or none when the room is not found or has no outline.
CDomalSideRecordList DomalProjectLink::RoomFace(const StoredHostKey& room)
{
    const bool floor = room.constructionType == actFloor;
    auto record = std::make_unique<CDomalSideRecord>(room.constructionType, room.id, floor ? 1 : 0);
    CDomalSideRecordList found;
    // A room that is gone leaves the record without points.
    if (FindRoom(m_link.Application(), room.id, *record, floor) && !record->outline.empty())
        found.push_back(std::move(record));
    return found;
}

// Looks up the wall keys first, in stored order, then adds each opening to the wall side it lies
// along, and lets BuildElementOutlines make the records. Keys whose side is gone are skipped, so a
// partly changed host still gives the sides that remain.
CDomalSideRecordList DomalProjectLink::SidesOfStoredOutlines(const std::vector<StoredHostKey>& walls,
                                                             const std::vector<StoredHostKey>& openings)
{
    if (walls.empty())
        return {};
    // Only the first key is looked at: for a floor or ceiling the other keys and the openings play
    // no part.
    if (walls.front().constructionType == actFloor || walls.front().constructionType == actCeiling)
        return RoomFace(walls.front());

    // The sides collected below stay the element list's across host calls.
    const auto holdEvents = m_link.HoldHostEvents();
    m_link.DeleteElements();
    CDomalElementList& elements = m_link.Elements();
    const HostObject& application = m_link.Application();
    std::vector<CDomalSide*> sides;
    bool anyWallSide = false;
    CDomalSide* previous = nullptr;
    for (const StoredHostKey& wall : walls) {
        CDomalSide* side = elements.FindSideById(application, wall.id, wall.sideIndex, wall.constructionType);
        if (!side)
            continue;
        // A horizontal side is linked to the wall side found right after it, in both directions.
        // Cover, wall gives a link; wall, cover gives none. A missing key does not move previous,
        // so cover, missing, wall still links the cover to the wall.
        auto* cover = dynamic_cast<CDomalHorzSide*>(previous);
        auto* vertical = dynamic_cast<CDomalWallSide*>(side);
        if (cover && vertical) {
            cover->linkedSide = vertical;
            vertical->linkedCover = cover;
        }
        anyWallSide = anyWallSide || vertical;
        sides.push_back(side);
        previous = side;
    }
    // With nothing found, or horizontal sides alone, there is no wall to outline.
    if (!anyWallSide)
        return {};

    for (const StoredHostKey& opening : openings) {
        // Ids of 0 or below are passed over without asking the host.
        if (opening.id <= 0)
            continue;
        auto* openingSide = dynamic_cast<CDomalWallSide*>(
            elements.FindSideById(application, opening.id, opening.sideIndex, opening.constructionType));
        if (!openingSide)
            continue;
        // The opening goes to the first wall side it lies along, and the break keeps it from being
        // added twice. The lookup can return a side already collected, hence the test against the
        // side itself. An opening that fits no wall is dropped.
        for (CDomalSide* side : sides) {
            auto* wallSide = dynamic_cast<CDomalWallSide*>(side);
            if (wallSide && wallSide != openingSide && openingSide->LiesAlong(*wallSide)) {
                AddSideRectangle(*openingSide, *wallSide);
                break;
            }
        }
    }
    return m_link.BuildElementOutlines(sides);
}
