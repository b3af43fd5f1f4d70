#pragma once
// What dimensions, guides and labelings share: the access rule of model
// objects (the detached record of a new annotation, the host's default
// record for handle -1, else the host's record of the handle), the story
// found through the get slot, the positions and the placing of a detached
// record on a story.
#include "AnnotationRecords.h"
#include "CModelObject.h"
#include "ModelKinds.h"
#include "StoryPlacement.h"

#include <cstring>
#include <initializer_list>

namespace dmconn {

// What the get slot gives beside the record: the annotation's story.
struct AnnotationMeasures {
    int32_t story;
};

template<class Record>
class CAnnotation : public CModelObject<Record, AnnotationMeasures>, public IStoryPlaceable {
public:
    using Base = CModelObject<Record, AnnotationMeasures>;

    // A new detached annotation filled from the host's default record.
    void InitNew() { Base::InitNew(0); }

    // The detached record with the points (x, y pairs) at the kind's
    // offset goes to the host; false without a host call when there is
    // none (placed already or never new).
    bool Place(int32_t story, std::initializer_list<float> coordinates)
    {
        return coordinates.size() == m_coordinates && PlaceAt(story, coordinates.begin());
    }
    bool PlaceAt(int32_t story, const float* points)
    {
        if (!this->IsDetached())
            return false;
        Record record = this->ReadData();
        std::memcpy(reinterpret_cast<char*>(&record) + m_pointsOffset, points, sizeof(float) * m_coordinates);
        // What the record points to lives until the host has it.
        const QByteArray kept = PrepareForHost(record);
        const int32_t handle = CallHostSlot<int32_t>(HostModelCallbacks, m_placeSlot, story, &record);
        return this->BindPlaced(handle);
    }
    bool PlaceOnStory(const StoryPlacement& placement) override
    {
        return placement.coordinates.size() == m_coordinates && PlaceAt(placement.story, placement.coordinates.data());
    }

protected:
    // The place slot, and where the record keeps how many coordinates.
    CAnnotation(const platform::DispatchInterface* members, const ModelSlots& hostSlots, int placeSlot,
                std::size_t pointsOffset, std::size_t coordinates)
        : Base(members, hostSlots, 0), m_placeSlot(placeSlot), m_pointsOffset(pointsOffset), m_coordinates(coordinates)
    {
    }

    // The kind's last changes of the record before the host places it; the
    // bytes it returns are kept until then.
    virtual QByteArray PrepareForHost(Record&) { return {}; }

    static platform::DispatchHandler StoryGetter()
    {
        return Base::WrapperGetter(RecordField<AnnotationMeasures, int32_t>{0}, kStoryKind);
    }
    // The count floats at the record's offset as out-arguments; false
    // (nothing read) for a detached object and, unless `withDefault`, the
    // default object.
    static platform::DispatchHandler PositionGetter(std::size_t offset, int count, bool withDefault)
    {
        return [offset, count, withDefault](platform::DispatchObject& self, platform::DispatchCall& call) {
            auto& object = static_cast<CAnnotation&>(self);
            call.result = platform::Variant(false);
            if (!object.HasPositions(withDefault))
                return platform::S_OK;
            const Record record = object.ReadData();
            for (int i = 0; i < count; ++i)
                call.arguments[i].SetReferenced(platform::Variant(FloatAt(record, offset + 4 * i)));
            call.result = platform::Variant(true);
            return platform::S_OK;
        };
    }
    static platform::DispatchHandler PositionSetter(std::size_t offset, int count, bool withDefault)
    {
        return [offset, count, withDefault](platform::DispatchObject& self, platform::DispatchCall& call) {
            auto& object = static_cast<CAnnotation&>(self);
            call.result = platform::Variant(false);
            if (!object.HasPositions(withDefault))
                return platform::S_OK;
            object.Change([&call, offset, count](Record& record) {
                for (int i = 0; i < count; ++i) {
                    const float value = call.arguments[i].AsR4();
                    std::memcpy(reinterpret_cast<char*>(&record) + offset + 4 * i, &value, sizeof value);
                }
            });
            call.result = platform::Variant(true);
            return platform::S_OK;
        };
    }
    static float FloatAt(const Record& record, std::size_t offset)
    {
        float value = 0;
        std::memcpy(&value, reinterpret_cast<const char*>(&record) + offset, sizeof value);
        return value;
    }

private:
    bool HasPositions(bool withDefault) const
    {
        return !this->IsDetached() && (withDefault || this->HostHandle() != -1);
    }

    int m_placeSlot;
    std::size_t m_pointsOffset;
    std::size_t m_coordinates;
};

} // namespace dmconn
