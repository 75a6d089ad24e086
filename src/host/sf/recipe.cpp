// Mesh recipes, element collectors and the update-pending marks.
#include "host/sf/recipe.h"

#include <memory>

#include "host/part/part_store.h"

namespace {

template <class T>
T* as(tag_t tag) {
    return tag ? OM_cast<T>(TAG_ask_pointer_of_tag(tag)) : nullptr;
}

const bool recipe_registered = [] {
    PART_STORE::RegisterClass(
        "Recipe",
        [](const TRX::OM::Object& o, PART_STORE::Writer& out) {
            out.PutI32(static_cast<const TRX::CaeMesh::Recipe&>(o).update_pending ? 1 : 0);
        },
        [](PART_STORE::Reader& in) -> std::unique_ptr<TRX::OM::Object> {
            std::unique_ptr<TRX::CaeMesh::Recipe> r(new TRX::CaeMesh::Recipe);
            r->update_pending = in.GetI32() != 0;
            return r;
        });
    PART_STORE::RegisterClass(
        "ElemCollector",
        [](const TRX::OM::Object& o, PART_STORE::Writer& out) {
            out.PutRef(static_cast<const TRX::CaeFem::ElemCollector&>(o).recipe);
        },
        [](PART_STORE::Reader& in) -> std::unique_ptr<TRX::OM::Object> {
            std::unique_ptr<TRX::CaeFem::ElemCollector> c(new TRX::CaeFem::ElemCollector);
            c->recipe_pid = in.GetRef();
            return c;
        },
        [](TRX::OM::Object& o, const PART_STORE::PidMap& pids) {
            auto& c = static_cast<TRX::CaeFem::ElemCollector&>(o);
            c.recipe = pids.TagOf(c.recipe_pid);
            c.recipe_pid = 0;
        });
    return true;
}();

}  // namespace

void TRX::CaeMesh::Recipe::SetUpdatePending(bool on) {
    if (update_pending == on) return;
    OM_note_modify(this);
    update_pending = on;
}

tag_t SFOM_locate_mesh_recipe(tag_t collector, int) {
    TRX::CaeFem::ElemCollector* c = as<TRX::CaeFem::ElemCollector>(collector);
    if (!c || !as<TRX::CaeMesh::Recipe>(c->recipe)) return 0;
    return c->recipe;
}

void SFOM_set_update_pending(tag_t object) {
    if (as<TRX::CaeFem::ElemCollector>(object)) object = SFOM_locate_mesh_recipe(object, 4);
    if (TRX::CaeMesh::Recipe* r = as<TRX::CaeMesh::Recipe>(object)) r->SetUpdatePending(true);
}

tag_t SF_TEST_create_mesh_recipe(tag_t part) { return OM_create<TRX::CaeMesh::Recipe>(part)->Tag(); }

tag_t SF_TEST_create_elem_collector(tag_t part, tag_t recipe) {
    auto* c = OM_create<TRX::CaeFem::ElemCollector>(part);
    c->recipe = recipe;
    return c->Tag();
}

bool SF_TEST_is_update_pending(tag_t object) {
    TRX::CaeMesh::Recipe* r = as<TRX::CaeMesh::Recipe>(object);
    return r && r->update_pending;
}

bool SF_TEST_recipe_marked(tag_t recipe) { return SF_TEST_is_update_pending(recipe); }
