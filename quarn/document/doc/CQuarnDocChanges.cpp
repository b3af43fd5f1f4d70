#include "doc/CQuarnDoc.h"

#include "projectfile/ProjectHeaderXml.h"

void CQuarnDoc::ChangeSettings(const std::function<void(CQuarnSettings&)>& change)
{
    // A few settings are saved with the project (its properties): a change
    // of them is a change of the project, and only that.
    const ProjectProperties saved = CurrentProperties();
    change(m_settings);
    if (CurrentProperties() != saved)
        SetModifiedFlag();
}

void CQuarnDoc::ChangeViewState(const std::function<void(DocumentViewState&)>& change)
{
    change(m_viewState);
}
