#pragma once
// Where a model object came from: its id now and, when it was loaded from
// another project, its id there and that project's name.
#include "DispatchObject.h"

#include <QString>

namespace dmconn {

class CIDHistory final : public platform::DispatchObject {
public:
    CIDHistory();

    void Init(int32_t currentId, const platform::Ref<platform::DispatchObject>& parent, int32_t previousId,
              bool recentlyLoaded, const QString& previousProject);

private:
    static const platform::DispatchInterface& Members();

    int32_t m_currentId = 0;
    platform::Ref<platform::DispatchObject> m_parent;
    int32_t m_previousId = 0;
    bool m_recentlyLoaded = false;
    QString m_previousProject;
};

} // namespace dmconn
