#include "ordering/ListRowColour.h"

#include "foundation/Strings.h"
#include "ordering/CategoryGroups.h"

namespace ordalo {

unsigned ListRowColour(std::string_view ctgName)
{
    const std::string name = Trim(ctgName);
    for (const CategoryGroup& group : kCategoryGroups)
        if (name == group.name)
            return group.rowColour;
    return kWhiteRow;
}

} // namespace ordalo
