#pragma once
// The settings of a host project: the current project (live: every access
// reads the host's record, every put writes it back) or the description of
// a project still to be made (values kept in the object until
// IDomal::CreateProject hands them to the host).
#include "ProjectRecords.h"

#include "DispatchInterface.h"
#include "DispatchObject.h"

#include <QString>

namespace dmconn {

// A project's properties as clients see them.
struct ProjectValues {
    int32_t backColorDay = 0;  // COLORREF
    int32_t backColorNight = 0;
    float origin[3] = {0, 0, 0};
    float paperHeight = 0;
    float paperWidth = 0;
    int16_t paperSize = 0;
    int16_t paperSizePrinter = 0;
    int16_t scale = 0;  // the denominator
    int16_t unit = 0;
    QString paperSizeName;
    float worldRotation = 0;
    float sheetCenter[2] = {0, 0};
};

class CProject final : public platform::DispatchObject {
public:
    // Filled from the host's settings for a new project (none when the host
    // gives none), except the sheet centre.
    CProject();

    void SetLive() { m_live = true; }
    // The whole cache from the host's settings for a new project.
    void InitFromHost();
    // The record for the host to create a project from, by the property
    // gets of the project given (any IProject); bytes no property covers
    // are zero. False when a get fails.
    static bool FillHostRecord(ProjectRecord* record, platform::DispatchObject& project);

    static ProjectValues ValuesOf(const ProjectRecord& record);

private:
    static const platform::DispatchInterface& Members();

    bool m_live = false;
    ProjectValues m_cache;
};

} // namespace dmconn
