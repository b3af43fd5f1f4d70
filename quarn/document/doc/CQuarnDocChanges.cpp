#include "doc/CQuarnDoc.h"

void CQuarnDoc::ChangeSettings(const std::function<void(CQuarnSettings&)>& change)
{
    change(m_settings);
}

void CQuarnDoc::ChangeViewState(const std::function<void(DocumentViewState&)>& change)
{
    change(m_viewState);
}
