/*
 * Builds three table dialogs on the shared base, for materials, structures and glosses. Each keeps
 * its list in the editor state and hands the base a copy when LoadList runs. Structures and
 * glosses meet in the lighting rows: adding a structure pairs it with a gloss, deleting it removes
 * its lighting, and a gloss in use is not deleted. The structure dialog depends on the gloss list
 * in the state, which it reads but does not load.
 */
#include "CDialogSurface.h"

#include "CEditorState.h"
#include "CatalogLists.h"
#include "EditorMessageIds.h"
#include "LightingRows.h"
#include "ui/UiServices.h"

namespace {

constexpr uint32_t kGlossInUse = 612;

// The loader comes in as a function pointer, so one body serves three tables. The state's list is
// filled in the viewing language and then copied to the caller. The copy is made even after a
// failure, so the caller has to go by the returned result.
int32_t Reload(int32_t (*loader)(CatalogDatabase&, int, IdNameList&), CatalogDatabase& database,
               CEditorState& state, IdNameList& stateList, IdNameList& list)
{
    const int32_t result = loader(database, state.viewingLanguage, stateList);
    list = stateList;
    return result;
}

} // namespace

CDialogMaterial::CDialogMaterial(const EditorContext& context, QWidget* parent)
    : CTableDialog(context, QStringLiteral("CDialogMaterial"), QStringLiteral("Správa materiálů"),
                   QStringLiteral("tl_Material"), 1159, {1176, 1177, 1178, 1179},
                   NameFields({"Material1", "Material2", "Material3", "Material4", "Material5"},
                              {"Materiál 1:*", "Materiál 2:", "Materiál 3:", "Materiál 4:", "Materiál 5:"},
                              {1162, 1165, 1168, 1171, 1174}, {1163, 1166, 1169, 1172, 1175}, 620, 633),
                   parent)
{
    Build();
}

int32_t CDialogMaterial::LoadList(IdNameList& list)
{
    return Reload(LoadMaterialList, Database(), State(), State().materialList, list);
}

CDialogStructure::CDialogStructure(const EditorContext& context, QWidget* parent)
    : CTableDialog(context, QStringLiteral("CDialogStructure"), QStringLiteral("Správa struktur"),
                   QStringLiteral("tl_Structure"), 1181, {1198, 1199, 1200, 1201},
                   NameFields({"Structure1", "Structure2", "Structure3", "Structure4", "Structure5"},
                              {"Struktura 1:*", "Struktura 2:", "Struktura 3:", "Struktura 4:", "Struktura 5:"},
                              {1184, 1186, 1188, 1190, 1192}, {1193, 1194, 1195, 1196, 1197}, 622, 635),
                   parent)
{
    // AfterAdd takes front() of this list, which is undefined for an empty list, so without a
    // gloss the dialog is ended before it is shown.
    if (State().glossList.empty()) {
        Ui().messageBox(editmsg::kNoGloss, platform::MessageIcon::Exclamation);
        EndBeforeShowing();
    }
    Build();
}

int32_t CDialogStructure::LoadList(IdNameList& list)
{
    return Reload(LoadStructureList, Database(), State(), State().structureList, list);
}

void CDialogStructure::AfterAdd(int32_t id)
{
    // The new structure's gloss is the first of the sorted gloss list until
    // the lighting dialog pairs it with another.
    if (!AddStructureLighting(Database(), id, State().glossList.front().id))
        Ui().messageText(Database().LastError(), platform::MessageIcon::Exclamation);
}

bool CDialogStructure::BeforeDelete(int32_t id)
{
    // A failure here is reported but does not stop the deletion: the result is true either way,
    // and the base may go on with the structure's own row.
    if (!DeleteStructureLighting(Database(), id))
        Ui().messageText(Database().LastError(), platform::MessageIcon::Exclamation);
    return true;
}

CDialogGloss::CDialogGloss(const EditorContext& context, QWidget* parent)
    : CTableDialog(context, QStringLiteral("CDialogGloss"), QStringLiteral("Správa lesklostí"),
                   QStringLiteral("tl_Gloss"), 1203, {1220, 1221, 1222, 1223},
                   NameFields({"Gloss1", "Gloss2", "Gloss3", "Gloss4", "Gloss5"},
                              {"Lesklost 1:*", "Lesklost 2:", "Lesklost 3:", "Lesklost 4:", "Lesklost 5:"},
                              {1206, 1208, 1210, 1212, 1214}, {1215, 1216, 1217, 1218, 1219}, 617, 628),
                   parent)
{
    Build();
}

int32_t CDialogGloss::LoadList(IdNameList& list)
{
    return Reload(LoadGlossList, Database(), State(), State().glossList, list);
}

bool CDialogGloss::BeforeDelete(int32_t id)
{
    // Starts as true so that a failed query which leaves it untouched still refuses the deletion.
    // In that case the database error is shown first and the in-use message after it.
    bool inUse = true;
    if (!IsGlossInUse(Database(), id, inUse))
        Ui().messageText(Database().LastError(), platform::MessageIcon::Exclamation);
    if (inUse)
        Ui().messageBox(kGlossInUse, platform::MessageIcon::Exclamation);
    return !inUse;
}
