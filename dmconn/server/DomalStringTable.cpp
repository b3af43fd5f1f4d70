#include "DomalStringTable.h"

#include <iterator>

namespace dmconn {

namespace {

struct StringEntry {
    uint32_t id;
    const char16_t* text;
};

// The library's own strings; the error texts keep their wording exactly.
const StringEntry kStrings[] = {
    // The keys of the macro registry, compared in lower case; 4 is the popup's title.
    {1, u"Automaticky"},
    {2, u"Jméno"},
    {3, u"Popis"},
    {4, u"&Makros"},
    {5, u"KeinIcon"},
    {6, u"Modi"},
    {7, u"Hilfedatei"},
    {8, u"HilfeNr"},
    {9, u"Ignorovat"},
    {10, u"ChunkID"},
    {11, u"auto"},
    // Host modules bound by name: the area-object module, the foil module,
    // the stair and window module, the roof module, the shape module.
    {13, u"dmVisu.DLL"},
    {14, u"dmFolie.DLL"},
    {18, u"dmAusb.DLL"},
    {19, u"dmDach.DLL"},
    {34, u"dmShape.dll"},
    {35, u"Změna 2D grafiky"},
    {50, u"Text"},
    {51, u"Čára"},
    {52, u"Obrázek"},
    {53, u"Polygon"},
    {54, u"Obdélník"},
    {55, u"Čtverec"},
    {56, u"Ovál"},
    {57, u"Kruh"},
    {58, u"2D grafický element"},
    {5000, u"Tento objekt nelze použít jako 2D grafický element!"},
    {5001, u"Neplatné jméno souboru. Soubor nelze vytvořit."},
    {5002, u"Soubor nebyl nalezen!"},
    {5003, u"Parametr není matice 4x4 z čísel z pohyblivou řádovou čárkou!"},
    {5004, u"Parametr není pole objektů!"},
    {5005, u"Parametr není seznam bodů!"},
    {5006, u"Parametr není polygonální otvor!"},
    {5007, u"Parametr neobsahuje platný obrázek Domalu!"},
    {5008, u"Tento objekt nepodporuje změnu události!"},
    {5009, u"Polygonální točité schodiště lze vytvořit pouze z polygonu, který má maximálně 30 bodů!"},
    {5010, u"In-Process Macros"},
    {5011, u"Tento objekt nemůže udržovat informaci o materiálů."},
    {5012, u"Proxy2D.dll"},
    {5013, u"Parametr neobsahuje platná data pro makro-okno (makro-dveře) (chybí bytové pole - Cena...)"},
    {5014, u"DmMod.dll"},
    {5015, u"DmHatch.dll"},
    // Argument errors of members that report no text of their own.
    {5016, u"Chybí objekt nebo výstupní proměnná: parametr nesmí být prázdný."},
    {5017, u"Neplatný parametr: hodnotu ani objekt nelze v tomto volání použít."},
};

} // namespace

QString LoadDomalString(uint32_t id)
{
    for (const StringEntry& entry : kStrings) {
        if (entry.id == id)
            return QString::fromUtf16(entry.text);
    }
    return {};
}

} // namespace dmconn
