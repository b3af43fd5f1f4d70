/*
 * Finds message texts by number and passes finished texts to the UiServices pointer set from
 * outside. Without one, a message goes to the error output and a question counts as answered with
 * no. Callers fetch and fill in the text themselves, so the number given with it serves only the
 * ui.
 */
#include "LibraryMessages.h"

#include "DomalStringTable.h"

#include "ui/UiServices.h"

#include <QDebug>

#include <cstdio>

namespace dmconn {

namespace {

// Not owned here, so whoever sets it must keep the object alive until it is replaced or set to
// null.
platform::UiServices* g_ui = nullptr;

struct MessageString {
    uint32_t id;
    const char16_t* text;
};

// Texts of the binding, server-start and client-start messages; kept verbatim.
const MessageString kMessages[] = {
    {15, u"Dynamickou knihovnu programu %s nelze načíst!"},
    {16, u"Dynamická knihovna programu '%s' je staré verze.\nFunkce '%s' nebyla nalezena.\nOvěřte prosím vaši instalaci!"},
    {17, u"Fatální chyba - Program nebude fungovat!"},
    {25, u"Inicializace OLE se nezdařila!\r\nChyba: 0x%08x"},
    {26, u"Registrace OLE se nezdařila!\r\nFunktce '%s', Chyba 0x%08x"},
    {27, u"Automaticky spouštěné makro nezareagovalo včas!\r\nZkontrolujte, zda je pro toto makro nastaven auto-start."},
    {28, u"Překročený čas"},
    {12, u"V otvíraném projektu byla nalezena data makra \"%s\".\n\nChcete nyní toto makro spustit?"},
    {20, u"dmMakros.dll"},
    {29, u"Spouští se makro. Čekejte prosím..."},
    {30, u"Makro již bylo spušteno v hlavním programu,\na běží současně s tímto programem.\nNa vašem PC již běží jiný program, ve kterém\nbylo makro již spuštěno.\n\nChcete jej spustit v jiném programu?"},
    {31, u"Spustit makro"},
    {32, u"Makro neukončilo správně připojení na modální dialog!\nVazba na chybné makro bude ukončena."},
    {33, u"Nasprávné makro!"},
};

} // namespace

void SetLibraryUi(platform::UiServices* ui) { g_ui = ui; }

platform::UiServices* LibraryUi() { return g_ui; }

QString LibraryString(uint32_t id)
{
    // The table is not sorted by id (12 follows 28), so it is searched from start to end.
    for (const MessageString& entry : kMessages) {
        if (entry.id == id)
            return QString::fromUtf16(entry.text);
    }
    // Reached only when the table has no such id: 17 is answered above, while 5012 is looked up
    // here. An id added to the table therefore hides the same id there.
    return LoadDomalString(id);
}

void ShowLibraryMessage(uint32_t stringId, const QString& text, const QString& caption, platform::MessageIcon icon)
{
    if (g_ui) {
        g_ui->showMessage({stringId, text, icon, platform::MessageButtons::Ok, caption});
        return;
    }
    std::fprintf(stderr, "dmConn: %s: %s\n", qPrintable(caption), qPrintable(text));
}

// The test of g_ui comes first, so a null pointer is never called; an answer other than Yes counts
// as no.
bool AskLibraryQuestion(uint32_t stringId, const QString& text, const QString& caption)
{
    // A host without a window system has nobody to ask: the answer is no.
    return g_ui && g_ui->showMessage({stringId, text, platform::MessageIcon::Question,
                                      platform::MessageButtons::YesNo, caption}) == platform::MessageAnswer::Yes;
}

// noquote stops qDebug from putting the string in quotes and escaping its special characters.
void TraceLine(const QString& line) { qDebug().noquote() << line; }

} // namespace dmconn
