#pragma once

class CDomalWallSide;

// Links a with b when a's start meets b's end (b becomes a's previous side)
// or else a's end meets b's start (b becomes a's next side), within 0.01 m.
// Only a changes.
void JoinAdjacentSides(CDomalWallSide& a, CDomalWallSide& b);
// Appends the rectangle of side s, in target's frame, to target's openings.
void AddSideRectangle(const CDomalWallSide& s, CDomalWallSide& target);
