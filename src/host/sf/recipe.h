// Mesh recipes and element collectors, as far as the update-pending mark
// needs them: a recipe can be marked as needing an update, a collector
// names the recipe that makes its elements (or none).  Both are objects of
// their part and are stored with it.  Meshes themselves are not built yet.
#pragma once
#include "host/om/om.h"

namespace TRX {
namespace CaeMesh {
class Recipe : public OM::Object {
    TRX_OM_CLASS(Recipe, OM::Object)
public:
    // The recipe's own mark: its mesh must be made again.
    void SetUpdatePending(bool on);
    bool update_pending = false;
};
}  // namespace CaeMesh
namespace CaeFem {
class ElemCollector : public OM::Object {
    TRX_OM_CLASS(ElemCollector, OM::Object)
public:
    tag_t recipe = 0;
    uint64_t recipe_pid = 0;  // while loading
};
}  // namespace CaeFem
}  // namespace TRX

// The recipe of a collector (0 when it has none or the tag names no
// collector).  `dimension` is the recipe kind asked; 4 asks for any.
tag_t SFOM_locate_mesh_recipe(tag_t collector, int dimension);
// Notes the mesh of a recipe or collector as to be made again by the next
// mesh update: sets the mark of the recipe (of the collector's recipe; a
// collector without one and other objects are left alone).
void SFOM_set_update_pending(tag_t object);

// For tests: a recipe, a collector of a recipe (0: none), and what the
// marks say (the mark of a recipe; false for anything else).
tag_t SF_TEST_create_mesh_recipe(tag_t part);
tag_t SF_TEST_create_elem_collector(tag_t part, tag_t recipe);
bool SF_TEST_is_update_pending(tag_t object);
bool SF_TEST_recipe_marked(tag_t recipe);
