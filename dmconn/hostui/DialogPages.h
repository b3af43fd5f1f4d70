#pragma once
// Pages that clients add to the host's dialogs. The host registers tables of
// functions (callback sets) for ranges of its dialog ids and announces each
// dialog that opens; every client hears of it and may attach a window of its
// own as a page, read and write the dialog's values through the dialog's
// set, and hears of activation, sub-object changes, the defaults button and
// the dialog's end. A client's pages leave the open dialogs when its
// connection ends. Host thread only.
#include "HostCallbackTables.h"

#include <QByteArray>

#include <cstdint>
#include <optional>
#include <variant>

namespace dmconn {

// A dialog callback set: attach page, set value, get value, close dialog,
// enable recalculation (may be null).
using DialogCallbackSet = const HostFunction*;

// The value record exchanged with the host (16 bytes).
struct DialogValueRecord {
    int32_t given;  // 1 when the library hands the value to the host
    int32_t type;  // 0 double, 1 integer, 2 float, 3 ANSI string, 4 boolean byte
    union {
        double real;
        int32_t integer;
        float single;
        const char* text;
        uint8_t flag;
    } value;
};
static_assert(sizeof(DialogValueRecord) == 16);

// A value of a dialog: double, integer, float, text (null for a null host
// string) or boolean.
using DialogValue = std::variant<double, int32_t, float, std::optional<QByteArray>, bool>;

// The host's exports.
int32_t AddDialogCallbacks(int32_t firstDialogId, int32_t lastDialogId, DialogCallbackSet set);
int32_t RemoveDialogCallbacks(DialogCallbackSet set);
int32_t LoadDialog(int32_t dialogId, int32_t token, int32_t objectHandle);
int32_t DialogActivateWindow(int32_t token, int32_t window, int32_t subObjectCount, int32_t activated);
void DialogAsStandard(int32_t token);
int32_t DialogChangedSubObject(int32_t token, int32_t subObject);
void DialogEnd(int32_t token, int32_t ok);
int32_t DialogHelp(int32_t token, int32_t window);
int32_t GetDialogHelpId(int32_t token, int32_t window, int32_t* helpId);

// A client's page; nothing for a dialog that is not open.
void AttachDialogPage(int32_t connection, int32_t token, int32_t window, int32_t icon, int32_t helpContext,
                      bool isActive, bool exclusive);
// None for a dialog that is not open, a failing host or a type it does not know.
std::optional<DialogValue> GetDialogValue(int32_t token, int32_t subObject, int32_t dataId);
bool SetDialogValue(int32_t token, int32_t subObject, int32_t dataId, const DialogValue& value);
bool CloseHostDialog(int32_t token, bool withOk);
bool EnableDialogRecalculation(int32_t token, bool enabled);

void RemoveConnectionDialogPages(int32_t connection);
// Forgets every registration and open dialog (clean-up).
void FreeDialogPages();

} // namespace dmconn
