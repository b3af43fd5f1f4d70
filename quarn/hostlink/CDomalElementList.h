#pragma once

#include "CDomalElement.h"

#include <cstdint>
#include <memory>
#include <vector>

// The host element as a wall, beam, support or chimney (construction type
// 2 to 5) with its sides; null for another type or a failed read.
std::unique_ptr<CDomalElement> ReadHostElement(const HostObject& hostElement, int32_t constructionType);

// The host elements the link has read, each once while a tool is in use, so
// that their sides stay the same objects between mouse moves and clicks.
class CDomalElementList
{
public:
    // Tool bits of the walls tool: which kinds a pick may find.
    static constexpr uint32_t kPickWalls = 0x01;
    static constexpr uint32_t kPickBeams = 0x02;
    static constexpr uint32_t kPickBeamAreas = 0x04;
    static constexpr uint32_t kPickChimneys = 0x08;
    static constexpr uint32_t kPickSupports = 0x10;

    // The element of the id in the list (whatever its type), else read from
    // the host element as type 2 to 5 and added. Null when the reading failed.
    CDomalElement* GetElement(int32_t elementId, const HostObject& hostElement, int32_t constructionType);
    // The side of a stored element side, searched in every building and
    // storey of the host. A beam's index above 4 gives its cover, linked with
    // the vertical side ((index - 1) mod 4) + 1. Null for none or a failed read.
    CDomalSide* FindSideById(const HostObject& application, int32_t elementId, int32_t sideIndex,
                             int32_t constructionType);
    // The side nearest to the plan point of the elements the host finds there
    // on its current storey, of the kinds the tool bits allow; walls win ties.
    CDomalSide* PickSide(const HostObject& application, float x, float y, uint32_t toolBits);

    void Clear() { m_elements.clear(); }
    size_t Size() const { return m_elements.size(); }

private:
    std::vector<std::unique_ptr<CDomalElement>> m_elements;
};
