#pragma once

#include <QImage>

#include <cstdint>
#include <functional>

class COrderInfo;

// The plan preview of a stand-alone project's offer: both preview lists
// emptied, the scene rendered by render (0, or -1 when no picture could be
// drawn), the first list switched on and the second off, and a rendered
// picture made into the selected "preview.jpg" of the order's folder.
// Returns what render returned.
int32_t MakeHtmlPreviewImage(COrderInfo& order, const std::function<int32_t(QImage&)>& render);
