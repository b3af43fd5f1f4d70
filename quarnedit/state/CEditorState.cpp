#include "CEditorState.h"

#include "strings/ResStrings.h"

#include <pwd.h>
#include <unistd.h>

CEditorState::CEditorState(QString folder)
    : settings(QString(), folder), dataFolder(std::move(folder))
{
    identification = UserIdentification();
    tileEntries.filter.BindLists(materialList, typeList, glossList, structureList);
}

CEditorState::~CEditorState()
{
    if (database)
        database->Close();
}

void CEditorState::SetViewingLanguage(int language)
{
    viewingLanguage = language;
    viewingLanguageText = QString::number(language);
}

void CEditorState::ClearCatalogLists()
{
    for (IdNameList* list : {&languageList, &brandList, &familyList, &serieList, &filterFamilyList,
                             &filterSerieList, &typeList, &materialList, &structureList, &glossList})
        list->clear();
}

void CEditorState::ReadMainSettings()
{
    // Every reading starts from the defaults, so a file that lacks a key, or
    // no file at all, gives the default and not what an earlier file held.
    settings = CQuarnSettings(QString(), dataFolder);
    settings.SetIniPath(ini.mainIniPath);
    if (!settings.IniPath().isEmpty())
        settings.ReadSettings();
}

QString UserIdentification(uint32_t unknownUserId)
{
    // The password database, not $USER: the login name cannot be set by
    // whoever started the program.
    if (const passwd* entry = ::getpwuid(::geteuid()); entry && entry->pw_name && *entry->pw_name)
        return QString::fromLocal8Bit(entry->pw_name);
    return platform::LoadStr(unknownUserId);
}
