// Surface contact pairs (see contact.h).
#include "host/sf/contact.h"

#include <algorithm>
#include <cmath>

#include "host/caegeom/caegeom.h"
#include "host/kernel/face_subdiv.h"
#include "host/part/part.h"
#include "host/part/part_kind.h"
#include "host/part/part_store.h"
#include "host/sf/sf.h"
#include "host/sm/sm.h"

namespace {

using TRX::CaeFem::SurfaceContact;

const bool contact_registered = [] {
    PART_STORE::RegisterClass(
        "SurfaceContact",
        [](const TRX::OM::Object& o, PART_STORE::Writer& out) {
            const auto& c = static_cast<const SurfaceContact&>(o);
            out.PutRef(c.source);
            out.PutRef(c.target);
            out.PutF64(c.property.friction);
            out.PutI32(c.property.kind);
        },
        [](PART_STORE::Reader& in) -> std::unique_ptr<TRX::OM::Object> {
            std::unique_ptr<SurfaceContact> c(new SurfaceContact);
            c->pids[0] = in.GetRef();
            c->pids[1] = in.GetRef();
            c->property.friction = in.GetF64();
            c->property.kind = in.GetI32();
            return c;
        },
        [](TRX::OM::Object& o, const PART_STORE::PidMap& pids) {
            auto& c = static_cast<SurfaceContact&>(o);
            c.source = pids.TagOf(c.pids[0]);
            c.target = pids.TagOf(c.pids[1]);
            c.pids[0] = c.pids[1] = 0;
        });
    return true;
}();

const TRX::CAEGEOM_face* contact_face(tag_t face, tag_t fem) {
    const auto* f = face ? OM_cast<TRX::CAEGEOM_face>(TAG_ask_pointer_of_tag(face)) : nullptr;
    return f && f->OwningPart() == fem ? f : nullptr;
}

bool contact_exists(tag_t fem, tag_t a, tag_t b) {
    for (tag_t t : SF2D_CONT_pairs(fem)) {
        const auto* c = OM_cast<SurfaceContact>(TAG_ask_pointer_of_tag(t));
        if ((c->source == a && c->target == b) || (c->source == b && c->target == a)) return true;
    }
    return false;
}

tag_t contact_make(tag_t fem, tag_t source, tag_t target) {
    SurfaceContact* c = OM_create<SurfaceContact>(fem);
    c->source = source;
    c->target = target;
    return c->Tag();
}

// Whether two faces face each other: they share an area within the
// distance (faces meeting at an edge or lying side by side share none).
bool contact_facing(tag_t a, tag_t b, double distance) {
    const CAEGEOM_ref ra = CAEGEOM_ask_ref(a), rb = CAEGEOM_ask_ref(b);
    return KN::common_face_area(ra.topology, ra.index, rb.topology, rb.index, std::max(distance, 1e-6)) > 0;
}

}  // namespace

int SF2D_CONT_create_mesh(tag_t source, tag_t target, tag_t* pair) {
    if (pair) *pair = 0;
    const tag_t fem = CONTEXT_ask_work_part();
    if (!PART_is_fem_part(fem) || !contact_face(source, fem) || !contact_face(target, fem) || source == target)
        return SF_ERR_invalid_input;
    const tag_t made = contact_make(fem, source, target);
    if (pair) *pair = made;
    return 0;
}

int SF2D_CONT_auto_create_surface_contact_pairs(double distance, std::vector<tag_t>* pairs) {
    pairs->clear();
    const tag_t fem = CONTEXT_ask_work_part();
    if (!PART_is_fem_part(fem) || !std::isfinite(distance) || distance < 0) return SF_ERR_invalid_input;
    std::vector<tag_t> faces;
    int count = 0;
    tag_t* bodies = nullptr;
    CAEOBJ_status_ask_caegeom_bodies(fem, &count, &bodies);
    for (int b = 0; b < count; ++b) {
        int n = 0;
        tag_t* a = nullptr;
        CAEAPP_body_ask_cae_faces(bodies[b], &n, &a);
        faces.insert(faces.end(), a, a + n);
        SM_free(a);
    }
    SM_free(bodies);
    for (size_t i = 0; i < faces.size(); ++i)
        for (size_t k = i + 1; k < faces.size(); ++k) {
            const auto* a = OM_cast<TRX::CAEGEOM_face>(TAG_ask_pointer_of_tag(faces[i]));
            const auto* b = OM_cast<TRX::CAEGEOM_face>(TAG_ask_pointer_of_tag(faces[k]));
            if (!a || !b || a->body == b->body || contact_exists(fem, faces[i], faces[k])) continue;
            double d = 0, pa[3], pb[3];
            if (SFUTIL_find_minimum_distance(faces[i], faces[k], &d, pa, pb) != 0 || d > distance) continue;
            if (!contact_facing(faces[i], faces[k], distance)) continue;
            pairs->push_back(contact_make(fem, faces[i], faces[k]));
        }
    return 0;
}

int SF2D_CONT_set_surface_contact_property(tag_t pair, const SF2D_CONT_property_t& property) {
    auto* c = pair ? OM_cast<SurfaceContact>(TAG_ask_pointer_of_tag(pair)) : nullptr;
    if (!c || !std::isfinite(property.friction) || property.friction < 0 || property.kind < 0 || property.kind > 1)
        return SF_ERR_invalid_input;
    OM_note_modify(c);
    c->property = property;
    return 0;
}

std::vector<tag_t> SF2D_CONT_pairs(tag_t fem) { return OM_ask_part_objects_of_class(fem, SurfaceContact::ThisClassId()); }
