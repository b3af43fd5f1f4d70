#pragma once

#include <QSize>

class CQuarnDoc;

// The view's margins (horizontal, vertical; each at least 20) that show
// every tile area and laying helper line round the workspace.
QSize ZoomToWall(CQuarnDoc& doc);
