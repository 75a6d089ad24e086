// Searches along a routed system: the chain of routing objects that joins
// two objects, and the next connections from an object.
#include <algorithm>
#include <vector>

#include "host/route/path.h"
#include "host/sm/sm.h"
#include "zy_route_internal.h"

// A vector of tags into a new host array for the caller (NULL when empty).
zy_tag_t* ZY_ROUTE__copy_tag_vector(const std::vector<zy_tag_t>& tags, int* count) {
    *count = int(tags.size());
    if (tags.empty()) return nullptr;
    auto* out = static_cast<zy_tag_t*>(SM_alloc(tags.size() * sizeof(zy_tag_t)));
    std::copy(tags.begin(), tags.end(), out);
    return out;
}

// The out-parameters are cleared before the initialisation check.
ZY_API(cpe) int ZY_ROUTE_find_path(zy_tag_t from, zy_tag_t to, int* num_objects, zy_tag_t** objects) {
    ZY_TRACE("ZY_ROUTE_find_path");
    if (num_objects) *num_objects = 0;
    if (objects) *objects = nullptr;
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(num_objects != nullptr, 3);
    ZY_CHECK_ARG(objects != nullptr, 4);
    ZY_TRY {
        std::vector<zy_tag_t> path;
        (void)TRX::Routing::PathFinder::FindPath(from, to, path);
        if (path.empty()) return ROUTE_ERR_no_path;
        *objects = ZY_ROUTE__copy_tag_vector(path, num_objects);
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cp) int ZY_ROUTE_get_next_connections(zy_tag_t object, zy_tag_t previous, int* num_next, zy_tag_t** next_first,
                                             zy_tag_t** next_second) {
    ZY_TRACE("ZY_ROUTE_get_next_connections");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(num_next != nullptr, 3);
    ZY_CHECK_ARG(next_first != nullptr, 4);
    ZY_CHECK_ARG(next_second != nullptr, 5);
    ZY_TRY {
        ROUTE__traverse_through(object, previous, nullptr, num_next, next_first, next_second);
        return 0;
    }
    ZY_CATCH;
}
