// Copy and paste of features: the helper that hands an ordered set of tags
// out as an array (also used by the design rules).
#include <algorithm>

#include "host/sm/sm.h"
#include "zy_modl_tag_set.h"

void ZY_MODL__tag_set_to_array(const std::set<zy_tag_t>& tags, int* count, zy_tag_t** array) {
    *count = static_cast<int>(tags.size());
    *array = nullptr;
    if (tags.empty()) return;
    *array = static_cast<zy_tag_t*>(SM_alloc(tags.size() * sizeof(zy_tag_t)));
    std::copy(tags.begin(), tags.end(), *array);
}

int ZY_MODL__tag_set_to_array(const std::set<zy_tag_t>& tags, zy_tag_t** array) {
    int count = 0;
    ZY_MODL__tag_set_to_array(tags, &count, array);
    return count;
}
