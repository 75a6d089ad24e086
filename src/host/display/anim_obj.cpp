// Animation objects (anim_obj.h).
#include "host/display/anim_obj.h"

#include <algorithm>
#include <memory>

#include "host/disp/disp.h"
#include "host/error/error.h"
#include "host/facet/facet.h"
#include "host/kernel/facets.h"
#include "host/part/part.h"
#include "host/reset.h"
#include "host/topo/topo.h"

namespace {

constexpr int anim_kind_bsurface = 2;

class AnimObject : public TRX::OM::Object {
    TRX_OM_CLASS(AnimObject, TRX::OM::Object)
public:
    std::shared_ptr<SURF> surface;  // the face's evaluator (evsrff when the last holder goes); null once released
    KN::BSurfaceData bsurface;      // its own copy of the face's surface
    tag_t face = 0;
    std::vector<double> triangles;  // 9 doubles each
    int color = 1, shaded = 0, analysis = 0, normdir = 1;
    bool blanked = false;
};

// The objects made this session, in creation order (dead tags are passed
// over and dropped when the list is walked).
std::vector<tag_t>& anim_made() {
    static auto& made = *new std::vector<tag_t>;
    return made;
}
void anim_reset() { anim_made().clear(); }
const HOST_reset_registration anim_registration{{"animation objects", HOST_RESET_service, nullptr, anim_reset}};

AnimObject* anim_of_tag(tag_t tag) {
    auto* a = OM_cast<AnimObject>(TAG_ask_pointer_of_tag(tag));
    if (!a) ERROR_raise("anim_obj", __LINE__, ANIM_ERR_bad_object, "%u is no animation object", tag);
    return a;
}

// The triangles of a surface's sheet.
std::vector<double> anim_mesh(const KN::BSurfaceData& data) {
    KN::Result sheet = KN::bsurface_sheet(data, "animation");
    KN::MeshParameters p;
    p.surface_tolerance = DISPLAY_ask_curve_tol();
    const KN::Mesh m = KN::facets(sheet.body, p);
    std::vector<double> out;
    out.reserve(m.triangles.size() * 3);
    for (int corner : m.triangles) {
        const double* n = &m.nodes[3 * static_cast<size_t>(m.corner_node[corner])];
        out.insert(out.end(), n, n + 3);
    }
    return out;
}

template <class F>
void anim_change(tag_t object, F change) {
    change(*anim_of_tag(object));
    DSS_LIST_mark_view(NULL_TAG);
}

}  // namespace

int ANIM_OBJ_surface_type(const SURF* evaluator) {
    // The kernel's class of a B-spline face (43) is the evaluator's type.
    return evaluator ? pxpsus(evaluator->face) : 0;
}

tag_t ANIM_OBJ_create(int kind, tag_t face1, tag_t, tag_t, SURF* evaluator) {
    std::shared_ptr<SURF> owned(evaluator, evsrff);
    TOPO_entity e;
    auto a = std::make_unique<AnimObject>();
    if (kind != anim_kind_bsurface || !owned || !TOPO_ask_face(owned->face, &e) ||
        !KN::ask_bsurface(e.topology, e.index, &a->bsurface))
        ERROR_raise("anim_obj", __LINE__, ANIM_ERR_not_bsurface, "no B-surface to animate");
    TRX::OM::Object* f = TAG_ask_pointer_of_tag(face1);
    if (!f) TRX::OM::ThrowDeletedTagError(face1, "face");
    a->triangles = anim_mesh(a->bsurface);
    a->surface = std::move(owned);
    a->face = face1;
    const tag_t tag = OM_add_transient_object(std::move(a), f->OwningPart());
    anim_made().push_back(tag);
    DSS_LIST_mark_view(NULL_TAG);
    return tag;
}

SURF* ANIM_OBJ_ask_surface(tag_t object) {
    AnimObject* a = anim_of_tag(object);
    if (!a->surface) ERROR_raise("anim_obj", __LINE__, ANIM_ERR_bad_object, "%u holds no surface", object);
    return a->surface.get();
}

KN::BSurfaceData* ANIM_OBJ_ask_bsurface(tag_t object) {
    ANIM_OBJ_ask_surface(object);
    return &anim_of_tag(object)->bsurface;
}

void ANIM_OBJ_update_geometry(tag_t object, int, SURF* evaluator) {
    AnimObject* a = anim_of_tag(object);
    if (!evaluator || evaluator != a->surface.get())
        ERROR_raise("anim_obj", __LINE__, ANIM_ERR_bad_object, "not the evaluator of object %u", object);
    std::vector<double> made = anim_mesh(a->bsurface);
    anim_change(object, [&](AnimObject& o) { o.triangles = std::move(made); });
}

void ANIM_OBJ_update_tri_mesh(tag_t object, tag_t mesh) {
    anim_of_tag(object);
    auto* model = OM_cast<TRX::Facet::FacetTopology>(TAG_ask_pointer_of_tag(mesh));
    if (!model || !model->data) ERROR_raise("anim_obj", __LINE__, ANIM_ERR_bad_object, "%u is no faceted model", mesh);
    const FACET_model_data& d = *model->data;
    std::vector<double> made;
    int32_t v[FACET_max_slot_vertices];
    for (int slot = 0; slot < d.topology->SlotCount(); ++slot) {
        const int n = d.topology->SlotVertices(slot, v);
        for (int k = 1; k + 1 < n; ++k)  // a fan of each slot's polygon
            for (int c : {v[0], v[k], v[k + 1]}) made.insert(made.end(), &d.vertices[3 * c], &d.vertices[3 * c] + 3);
    }
    anim_change(object, [&](AnimObject& o) { o.triangles = std::move(made); });
}

void ANIM_OBJ_blank(tag_t object) {
    anim_change(object, [](AnimObject& o) { o.blanked = true; });
}
void ANIM_OBJ_unblank(tag_t object) {
    anim_change(object, [](AnimObject& o) { o.blanked = false; });
}

void ANIM_OBJ_release_surface(tag_t object) {
    anim_of_tag(object)->surface.reset();
}

void ANIM_OBJ_delete(tag_t object) {
    anim_of_tag(object);
    OM_delete_transient_object(object);
    DSS_LIST_mark_view(NULL_TAG);
}

void ANIM_OBJ_set_color(tag_t object, int color) {
    anim_change(object, [&](AnimObject& o) { o.color = color; });
}
void ANIM_OBJ_set_shaded(tag_t object, int shaded) {
    anim_change(object, [&](AnimObject& o) { o.shaded = shaded; });
}
void ANIM_OBJ_set_srfanl(tag_t object, int analysis) {
    anim_change(object, [&](AnimObject& o) { o.analysis = analysis; });
}
void ANIM_OBJ_set_normdir(tag_t object, int direction) {
    anim_change(object, [&](AnimObject& o) { o.normdir = direction; });
}

int PX_face_ask_normdir(tag_t face) {
    TOPO_entity e;
    if (!TOPO_ask_face(face, &e)) TRX::OM::ThrowBadObjectError(face, "face");
    // The kernel keeps every face's normal along its surface's.
    return 1;
}

void ES_read_face_color(tag_t face, int* color) { *color = ES_ask_entity_color(face); }

void ANIM_OBJ_draw(std::vector<DSS_item_s>* items) {
    const tag_t root = CONTEXT_ask_root_part();
    if (!root) return;
    std::vector<tag_t>& made = anim_made();
    made.erase(std::remove_if(made.begin(), made.end(), [](tag_t t) { return !TAG_ask_pointer_of_tag(t); }),
               made.end());
    for (tag_t t : made) {
        const AnimObject* a = OM_cast<AnimObject>(TAG_ask_pointer_of_tag(t));
        if (!a || a->OwningPart() != root || a->blanked || a->triangles.empty()) continue;
        DSS_item_s item;
        item.kind = DSS_item_facets;
        item.object = t;
        item.color = a->color;
        item.filled = true;
        item.points = a->triangles;
        items->push_back(std::move(item));
    }
}

int ANIM_OBJ_ask_state(tag_t object, ANIM_OBJ_state_s* out) {
    const AnimObject* a = OM_cast<AnimObject>(TAG_ask_pointer_of_tag(object));
    if (!a) return -1;
    if (out) *out = ANIM_OBJ_state_s{a->triangles, a->color, a->shaded, a->analysis, a->normdir, a->blanked};
    return 0;
}
