#pragma once
// The hatches of filled polygons and shapes, named by the host hatch
// module's ids. The module is bound when a hatch is first set or read; a
// missing module or function is reported once per process and leaves every
// hatch at handle 0 and no id.
#include <QString>

#include <cstdint>

namespace dmconn {

// 1 when the module and its four functions are bound.
int BindDmHatch();
// The module's handle of a hatch id; 0 when the module is not bound.
uint32_t HatchHandleOfId(const QString& id);
// The id of a hatch handle; null when the module knows no text for it.
QString HatchIdOfHandle(uint32_t handle);

} // namespace dmconn
