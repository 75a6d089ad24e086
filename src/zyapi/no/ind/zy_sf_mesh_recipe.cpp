// The mesh recipes of a FEM part.
#include "host/part/part_kind.h"
#include "host/sf/mesh.h"
#include "zy_frame.h"
#include "zy_sf.h"
#include "zy_sf_internal.h"

namespace {

// The recipes of a FEM part, or a code: 1765056 for a part of another kind.
int recipe_list(tag_t part, std::vector<tag_t>* out) {
    TRX::OM::Object* o = TAG_ask_pointer_of_tag(part);
    if (!o || !OM_cast<TRX::Part>(o) || !(AP_is_type(part, AP_TYPE_fem) || AP_is_type(part, AP_TYPE_assembly_fem)))
        return SF_ERR_invalid_part;
    *out = SFOM_ask_mesh_recipes(part);
    return 0;
}

}  // namespace

// The host has no handler for either; no exception may leave the
// library, so they catch and return the code.
ZY_API(cp) int ZY_SF_ask_num_mesh_recipes(zy_tag_t part, int* count) ZY_NO_HANDLER {
    ZY_TRACE("ZY_SF_ask_num_mesh_recipes");
    ZY_CHECK_INIT();
    if (!count || part == NULL_TAG) return 0;
    *count = 0;
    ZY_TRY {
        std::vector<tag_t> recipes;
        if (int rc = recipe_list(part, &recipes)) return rc;
        *count = static_cast<int>(recipes.size());
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cp) int ZY_SF_ask_nth_mesh_recipe(zy_tag_t part, int index, zy_tag_t* recipe) ZY_NO_HANDLER {
    ZY_TRACE("ZY_SF_ask_nth_mesh_recipe");
    if (recipe) *recipe = NULL_TAG;
    ZY_CHECK_INIT();
    if (!recipe || part == NULL_TAG) return 0;
    ZY_TRY {
        std::vector<tag_t> recipes;
        if (int rc = recipe_list(part, &recipes)) return rc;
        if (index < 0 || static_cast<size_t>(index) >= recipes.size()) return SF_ERR_invalid_input;
        *recipe = recipes[static_cast<size_t>(index)];
        return 0;
    }
    ZY_CATCH;
}
