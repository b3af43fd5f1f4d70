#pragma once
// The application object's interfaces for callers inside the host process:
// the host's own modules and in-process macros, which may pass raw pointers.
// They are never offered on the bus. Every method of IDomalHostSetup and
// IDomalInProc answers E_ACCESSDENIED while the object's client has not
// started; IDomalServerProcess works at once.
#include "ClientConnectionTable.h"
#include "HtmlViewFunctions.h"
#include "InteractionRecords.h"
#include "MacroButtonRecords.h"
#include "ViewEventSink.h"
#include "HResult.h"
#include "Variant.h"

#include <cstdint>

namespace platform {
class DispatchObject;
}

namespace dmconn {

using platform::HRESULT;

class IDomalHostSetup {
public:
    virtual HRESULT SetInternalMode(int32_t mode) = 0;
    // Kept library-wide; a later call replaces them.
    virtual HRESULT RegisterHtmlViewCallbacks(HtmlViewCreate create, HtmlViewNavigate navigate,
                                              HtmlViewDestroy destroy) = 0;

protected:
    ~IDomalHostSetup() = default;
};

class IDomalServerProcess {
public:
    // The id of the process that serves the object.
    virtual HRESULT GetProcessId(uint32_t* processId) = 0;

protected:
    ~IDomalServerProcess() = default;
};

// An in-process client's event interface for the events of 3D objects in the
// world, with the host's raw values; each result starts as the event's
// default and is the event's result after the call.
class IDirectEventSink : public virtual platform::RefCounted {
public:
    virtual void WorldObjectDoubleClicked(platform::DispatchObject* selected, platform::DispatchObject* clicked,
                                          int32_t partId, int32_t* result) = 0;
    virtual void WorldObjectMoved(platform::DispatchObject* object, platform::DispatchObject* wallSegment,
                                  platform::DispatchObject* snapObject, float* matrix) = 0;
    virtual void ObjectInserted(platform::DispatchObject* object, platform::DispatchObject* wallSegment,
                                platform::DispatchObject* snapObject, float* position, int32_t* result) = 0;
    virtual void TextureDropped(platform::DispatchObject* object, int32_t event, const float* hitPoint,
                                const void* material, int32_t partId, int32_t oldTexture, int32_t newTexture,
                                int32_t* result) = 0;
    virtual void MaterialDropped(platform::DispatchObject* object, int32_t event, const float* hitPoint,
                                 const void* picked, int32_t partId, const void* oldMaterial,
                                 const void* newMaterial, int32_t* result) = 0;
};

struct AreaObjectEndResult;

class IDomalInProc {
public:
    virtual HRESULT SetHostLoopCallbacks(ClientIdleFunction idle, ClientPreTranslateFunction preTranslate) = 0;
    // A class of the host from an area object the caller finished with the
    // host's area-object module; null when the host made none.
    virtual HRESULT CreateConstructorFromAreaObject(int32_t value, const AreaObjectEndResult* endResult,
                                                    const char* name, int32_t storeInProject, int32_t duration,
                                                    platform::DispatchObject** constructor) = 0;
    // The host's pointer to the texture's name, usable only inside the host process.
    virtual HRESULT GetTextureNameById(int32_t textureId, const char** name) = 0;
    virtual HRESULT SetDirectEventSink(IDirectEventSink* sink) = 0;
    // A null view sets the client's own view sink of that index (0 to 2).
    virtual HRESULT SetViewEventSink(platform::DispatchObject* view, int32_t index, IViewEventSink* sink) = 0;
    virtual HRESULT QuerySceneRect(int32_t a, int32_t b, int32_t* rect, int32_t* out1, int32_t* out2) = 0;
    virtual HRESULT QuerySceneValue(int32_t a, int32_t b, int32_t c, int32_t d, int32_t e, int32_t* value) = 0;
    // Buttons from pictures of the caller, which the library copies: the
    // new id, 0 when refused. E_POINTER for a null id.
    virtual HRESULT DefButtonBitmap(const HostBitmap* bitmap, int32_t info, const char* text, int32_t helpId,
                                    int32_t* buttonId) = 0;
    virtual HRESULT DefHowButtonBitmap(int32_t variantId, const HostBitmap* bitmap, int32_t info, const char* text,
                                       int32_t helpId, int32_t* howToolId) = 0;
    virtual HRESULT DefMultiButtonVariantBitmap(int32_t buttonId, const HostBitmap* bitmap, const char* text,
                                                int32_t helpId, int32_t* variantId) = 0;
    // The cursor of the how tool whose event the caller is hearing.
    virtual HRESULT SetHowToolCursor(intptr_t cursor) = 0;
    // The same with the host's additional flags.
    virtual HRESULT CreateConstructorFromAreaObjectEx(int32_t value, const AreaObjectEndResult* endResult,
                                                      const char* name, int32_t storeInProject, int32_t duration,
                                                      int32_t additionalFlags,
                                                      platform::DispatchObject** constructor) = 0;
    // A placing request for the caller to run: the cursor made from the
    // outline, the snap points (null: none) and the description copied into
    // the request. Only point collections of the library; E_INVALIDARG for
    // any other object.
    virtual HRESULT PreparePlacingRequest(const char* description, int32_t flags,
                                          platform::DispatchObject* cursorOutline, platform::DispatchObject* snapPoints,
                                          int32_t penColour, int16_t penStyle, PlacingRequest* request,
                                          platform::VARIANT_BOOL* prepared) = 0;
    // Releases the host's cursor and the request's copies.
    virtual HRESULT ReleasePlacingRequest(PlacingRequest* request) = 0;

protected:
    ~IDomalInProc() = default;
};

} // namespace dmconn
