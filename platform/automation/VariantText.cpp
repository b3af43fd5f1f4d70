/*
 * Answers a value's text through ChangeType, or a null QString when there is none.
 */
#include "VariantText.h"

#include "Variant.h"

using namespace platform;

QString VariantToStr(const Variant* value)
{
    if (!value)
        return {};
    Variant text;
    if (Failed(Variant::ChangeType(*value, VT_BSTR, &text)))
        return {};
    return text.AsString();
}
