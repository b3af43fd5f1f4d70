#pragma once

#include <cstdint>

class CTileArea;
class IDxfTileWriter;

// What a long laying tells the document, and where a counting laying hands
// its tiles.
class ILayingProgress
{
public:
    virtual ~ILayingProgress() = default;

    // A laying that records a plan or counts tells the document that it
    // begins (laying at most mostTiles tiles), how many tiles it has laid
    // every so many tiles, and that it ended. LayingGoesOn answers false once
    // the user cancelled it: the laying stops and its area stays unlaid. A
    // laying into a painter is part of a paint and is never reported.
    virtual void BeginLaying(const CTileArea& area, int64_t mostTiles) = 0;
    virtual bool LayingGoesOn(int64_t laidTiles) = 0;
    virtual void EndLaying() = 0;
    // A laying is running: what its progress lets through meanwhile (a
    // paint, a timer) starts no other laying.
    virtual bool IsLayingRunning() const = 0;
    // The DXF tile writer while the document's DXF export runs, else null.
    virtual IDxfTileWriter* DxfTileWriter() = 0;
};
