// The routing layer's part search path.
#include <cstring>

#include "host/route/part_place.h"
#include "host/sm/sm.h"
#include "zy_route_internal.h"

ZY_API(cpe) int ZY_ROUTE_set_part_search_path(unsigned int search_path) {
    ZY_TRACE("ZY_ROUTE_set_part_search_path");
    ZY_CHECK_INIT();
    ZY_TRY {
        ROUTE_set_part_search_path(search_path);
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_ROUTE_ask_part_search_path(unsigned int* search_path) {
    ZY_TRACE("ZY_ROUTE_ask_part_search_path");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(search_path != NULL, 1);
    ZY_TRY {
        *search_path = ROUTE_ask_part_search_path();
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_ROUTE_find_part_in_path(const char* name, char** path) {
    ZY_TRACE("ZY_ROUTE_find_part_in_path");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(path != NULL, 2);
    *path = NULL;
    ZY_TRY {
        std::string found = ROUTE_find_part_in_path(name);
        *path = SM_string_copy(found.c_str());
        return 0;
    }
    ZY_CATCH;
}
