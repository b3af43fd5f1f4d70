#pragma once

#include "DocumentTestSupport.h"
#include "PictureExtent.h"

#include <gtest/gtest.h>

// A new project whose red wall is 3000 × 2500.
inline void NewRedWall(DocumentFixture& fixture)
{
    fixture.document->OnNewDocument(); // the program's start prepares the lists
    fixture.document->m_settings.paveSettings.wallColor = 0x0000FF;
    WallDefinition wall;
    wall.width = 3000;
    wall.height = 2500;
    fixture.frame.wallAnswer = wall;
    ASSERT_TRUE(fixture.document->OnNewDocument());
}
