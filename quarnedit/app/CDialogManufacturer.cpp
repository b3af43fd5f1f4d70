#include "CDialogManufacturer.h"

#include "CEditorState.h"
#include "CatalogLists.h"

namespace {

std::vector<CTableDialog::TextField> BrandFields()
{
    return {
        {1075, "FullName", "Celý název:*", 255, 618, 631},
        {1077, "ShortName", "Krátký název:*", 50, 619, 632},
        {1079, "Clause", "Doložka:", 255},
        {1081, "IIC", "IČ:", 50},
        {1083, "Region", "Kraj:", 50},
        {1085, "City", "Město:", 50},
        {1087, "Street", "Ulice:", 255},
        {1089, "HouseNumber", "Číslo domu:", 50},
        {1091, "Postbox", "P. O. Box:", 50},
        {1093, "Postcode", "PSČ:", 50},
        {1095, "Internet", "Internet:", 50},
        {1097, "Email", "E-mail:", 50},
        {1099, "Phone", "Telefon:", 50},
        {1101, "Fax", "Fax:", 50},
        {1103, "ContactTitle", "Titul:", 50},
        {1105, "ContactPerson", "Kontaktní osoba:", 50},
        {1107, "ContactPhone", "Telefon kontaktu:", 50},
        {1109, "ContactEmail", "E-mail kontaktu:", 50},
        {1111, "Note", "Poznámka:", 255},
    };
}

} // namespace

CDialogManufacturer::CDialogManufacturer(const EditorContext& context, QWidget* parent)
    : CTableDialog(context, QStringLiteral("CDialogManufacturer"), QStringLiteral("Správa značek"),
                   QStringLiteral("tl_Brand"), 1071, {1112, 1113, 1114, 1115}, BrandFields(), parent)
{
    Build();
}

int32_t CDialogManufacturer::LoadList(IdNameList& list)
{
    const int32_t result = LoadBrandList(Database(), State().brandList);
    list = State().brandList;
    return result;
}
