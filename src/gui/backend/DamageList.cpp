/*
 * Records each changed element once with its earliest area; later notes keep that first area.
 */
#include "gui/backend/DamageList.h"

namespace gui {

bool DamageList::note(const Element& element, const TwipRect& before)
{
    for (const auto& [known, then] : changed_) {
        if (known == &element)
            return false;
    }
    changed_.emplace_back(&element, before);
    return changed_.size() == 1;
}

} // namespace gui
