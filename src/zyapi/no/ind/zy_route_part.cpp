// Route parts: loading by name or characteristics, the in-stock mark, the
// route-part test, placements and built-in paths.
#include <algorithm>
#include <vector>

#include "host/route/part_place.h"
#include "host/sm/sm.h"
#include "zy_route_internal.h"

// 0 whatever the host answers: only a raised failure reaches the caller.
ZY_API(cpe) int ZY_ROUTE_load_part_by_name(char* name, char* second_name, zy_tag_t* part) {
    ZY_TRACE("ZY_ROUTE_load_part_by_name");
    ZY_CHECK_INIT();
    if (!name) return ROUTE_ERR_null_part_name;
    ZY_CHECK_ARG(part != NULL, 3);
    ZY_TRY {
        tag_t p = NULL_TAG;
        ROUTE_load_part_by_name(name, second_name, &p);
        *part = p;
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_ROUTE_load_part_by_charx(int num_charx, ZY_EPLIB_charx_t* charx, zy_tag_t* part) {
    ZY_TRACE("ZY_ROUTE_load_part_by_charx");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(part != NULL, 3);
    ZY_TRY {
        TRX::Routing::CharxMap map;
        TRX::Routing::Routing_CopyLegacyCharxToCharxMap(num_charx, charx, map);
        tag_t p = NULL_TAG;
        int status = ROUTE_LoadPartByCharx(map, &p);
        *part = p;
        return status;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_ROUTE_set_part_in_stock(zy_tag_t part) {
    ZY_TRACE("ZY_ROUTE_set_part_in_stock");
    ZY_CHECK_INIT();
    ZY_TRY { return ROUTE_set_part_in_stock(part, true); }
    ZY_CATCH;
}

// No trace hooks; false before initialisation and on a failure.
ZY_API(cpe) bool ZY_ROUTE_is_part_occ_route_part(zy_tag_t part_occurrence) ZY_NO_WRAPPER {
    ::zy::TraceScope zy_claim_("ZY_ROUTE_is_part_occ_route_part", false);
    if (!ZY_is_initialized()) return false;
    ZY_TRY { return ROUTE_is_part_occ_route_part(part_occurrence); }
    ZY_ROUTE_CATCH_FALSE
}

ZY_API(cpe) int ZY_ROUTE_solve_places(zy_tag_t object, zy_tag_t target, int* num_solutions,
                                      ROUTE_place_solution_t*** solutions) {
    ZY_TRACE("ZY_ROUTE_solve_places");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(num_solutions != NULL, 3);
    ZY_CHECK_ARG(solutions != NULL, 4);
    ZY_TRY { return ROUTE_solve_places(object, target, num_solutions, solutions); }
    ZY_ROUTE_CATCH_CLEARING(num_solutions, solutions)
}

ZY_API(cpe) int ZY_ROUTE_ask_places_transform(double transform[4][4], double origin[3], double matrix[6]) {
    ZY_TRACE("ZY_ROUTE_ask_places_transform");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(transform != NULL, 1);
    ZY_CHECK_ARG(origin != NULL, 2);
    ZY_CHECK_ARG(matrix != NULL, 3);
    ZY_TRY {
        double out[12];
        OCC_transform_from_4x4(transform, out);
        for (int i = 0; i < 3; ++i) origin[i] = out[9 + i];
        for (int i = 0; i < 6; ++i) matrix[i] = out[i];
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_ROUTE_free_places(int num_solutions, ROUTE_place_solution_t** solutions) {
    ZY_TRACE("ZY_ROUTE_free_places");
    ZY_CHECK_INIT();
    ZY_TRY { return ROUTE_free_places(num_solutions, solutions); }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_ROUTE_ask_built_in_paths(zy_tag_t part, int* num_paths, zy_tag_t** paths, char*** names) {
    ZY_TRACE("ZY_ROUTE_ask_built_in_paths");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(num_paths != NULL, 2);
    ZY_CHECK_ARG(paths != NULL, 3);
    ZY_CHECK_ARG(names != NULL, 4);
    ZY_TRY {
        ROUTE_ask_built_in_paths(part, num_paths, paths, names);
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_ROUTE_create_built_in_path(zy_tag_t owner, int num_objects, zy_tag_t* objects, const char* name,
                                              zy_tag_t* path) {
    ZY_TRACE("ZY_ROUTE_create_built_in_path");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(num_objects >= 0, 2);
    ZY_CHECK_ARG(objects != NULL || num_objects == 0, 3);
    ZY_CHECK_ARG(path != NULL, 5);
    ZY_TRY {
        std::vector<tag_t> list(objects, objects + num_objects);
        *path = TRX::Routing::BuiltInPathFactory::Object(owner, list, name)->Tag();
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_ROUTE_ask_built_in_path_objs(zy_tag_t path, int* num_objects, zy_tag_t** objects) {
    ZY_TRACE("ZY_ROUTE_ask_built_in_path_objs");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(num_objects != NULL, 2);
    ZY_CHECK_ARG(objects != NULL, 3);
    ZY_TRY {
        std::vector<tag_t> list = ROUTE__built_in_path(path).Objects();
        *num_objects = static_cast<int>(list.size());
        *objects = NULL;
        if (list.empty()) return 0;
        *objects = static_cast<zy_tag_t*>(SM_alloc(list.size() * sizeof(zy_tag_t)));
        std::copy(list.begin(), list.end(), *objects);
        return 0;
    }
    ZY_ROUTE_CATCH_CLEARING(num_objects, objects)
}

ZY_API(cpe) int ZY_ROUTE_set_built_in_path_objs(zy_tag_t path, int num_objects, zy_tag_t* objects) {
    ZY_TRACE("ZY_ROUTE_set_built_in_path_objs");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(num_objects >= 0, 2);
    ZY_CHECK_ARG(objects != NULL || num_objects == 0, 3);
    ZY_TRY {
        std::vector<tag_t> list(objects, objects + num_objects);
        ROUTE__built_in_path(path).SetObjects(list);
        return 0;
    }
    ZY_CATCH;
}
