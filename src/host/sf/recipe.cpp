// Mesh recipes, element collectors and the update-pending marks.
#include "host/sf/recipe.h"

#include <memory>

#include "host/part/part_codes.h"
#include "host/part/part_store.h"
#include "host/sf/mesh.h"

namespace {

void recipe_put_refs(PART_STORE::Writer& out, const std::vector<tag_t>& tags) {
    out.PutI32(static_cast<int32_t>(tags.size()));
    for (tag_t t : tags) out.PutRef(t);
}
void recipe_get_refs(PART_STORE::Reader& in, std::vector<uint64_t>* pids, std::vector<tag_t>* tags) {
    const int32_t n = in.GetI32();
    if (n < 0 || static_cast<size_t>(n) > in.Remaining() / 8) throw PART_STORE::Refused{PART_ERR_corrupt};
    tags->assign(static_cast<size_t>(n), 0);
    for (int32_t i = 0; i < n; ++i) pids->push_back(in.GetRef());
}

template <class T>
T* as(tag_t tag) {
    return tag ? OM_cast<T>(TAG_ask_pointer_of_tag(tag)) : nullptr;
}

const bool recipe_registered = [] {
    PART_STORE::RegisterClass(
        "Recipe",
        [](const TRX::OM::Object& o, PART_STORE::Writer& out) {
            const auto& r = static_cast<const TRX::CaeMesh::Recipe&>(o);
            out.PutI32(r.update_pending ? 1 : 0);
            // What to mesh (recipes stored before meshes existed end here).
            out.PutI32(r.kind);
            out.PutI32(r.element_type);
            out.PutF64(r.element_size);
            out.PutI32(r.midnode);
            out.PutString(r.parameters);
            recipe_put_refs(out, r.geometry);
            recipe_put_refs(out, r.hard_points);
            out.PutRef(r.collector);
            // Recipes stored before dependency meshes end here.
            out.PutRef(r.source);
            out.PutRef(r.dependency);
            out.PutString(r.descriptor);
        },
        [](PART_STORE::Reader& in) -> std::unique_ptr<TRX::OM::Object> {
            std::unique_ptr<TRX::CaeMesh::Recipe> r(new TRX::CaeMesh::Recipe);
            r->update_pending = in.GetI32() != 0;
            if (in.AtEnd()) return r;
            r->kind = in.GetI32();
            r->element_type = in.GetI32();
            r->element_size = in.GetF64();
            r->midnode = in.GetI32();
            r->parameters = in.GetString();
            recipe_get_refs(in, &r->pids, &r->geometry);
            recipe_get_refs(in, &r->pids, &r->hard_points);
            r->pids.push_back(in.GetRef());
            if (!in.AtEnd()) {
                r->pids.push_back(in.GetRef());
                r->pids.push_back(in.GetRef());
                r->descriptor = in.GetString();
            }
            return r;
        },
        [](TRX::OM::Object& o, const PART_STORE::PidMap& pids) {
            auto& r = static_cast<TRX::CaeMesh::Recipe&>(o);
            size_t k = 0;
            for (tag_t& t : r.geometry) t = pids.TagOf(r.pids[k++]);
            for (tag_t& t : r.hard_points) t = pids.TagOf(r.pids[k++]);
            if (k < r.pids.size()) r.collector = pids.TagOf(r.pids[k++]);
            if (k + 1 < r.pids.size()) {
                r.source = pids.TagOf(r.pids[k]);
                r.dependency = pids.TagOf(r.pids[k + 1]);
            }
            r.pids.clear();
        });
    PART_STORE::RegisterClass(
        "ElemCollector",
        [](const TRX::OM::Object& o, PART_STORE::Writer& out) {
            const auto& c = static_cast<const TRX::CaeFem::ElemCollector&>(o);
            out.PutRef(c.recipe);
            // The mesh (collectors stored before meshes existed end here).
            if (c.mesh) SFEM__put_mesh(out, *c.mesh);
        },
        [](PART_STORE::Reader& in) -> std::unique_ptr<TRX::OM::Object> {
            std::unique_ptr<TRX::CaeFem::ElemCollector> c(new TRX::CaeFem::ElemCollector);
            c->recipe_pid = in.GetRef();
            if (!in.AtEnd()) c->mesh = SFEM__get_mesh(in);
            return c;
        },
        [](TRX::OM::Object& o, const PART_STORE::PidMap& pids) {
            auto& c = static_cast<TRX::CaeFem::ElemCollector&>(o);
            c.recipe = pids.TagOf(c.recipe_pid);
            c.recipe_pid = 0;
            if (c.mesh) c.mesh = SFEM__resolve_mesh(*c.mesh, pids);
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
