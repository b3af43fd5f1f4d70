/*
 * Looks an area up by address along the nextArea links; a null area or an empty list gives false.
 */
#include "undobuffer/AreaChain.h"

#include "area/CTileArea.h"
#include "arealist/CTileAreaList.h"

bool IsInAreaList(const CTileAreaList& list, const CTileArea* area)
{
    for (const CTileArea* node = list.firstArea; node && area; node = node->nextArea)
        if (node == area)
            return true;
    return false;
}
