// Surface sources and the host's surface evaluator.
#include "host/surf/surf.h"

#include <cstring>
#include <new>
#include <vector>

#include "host/error/error.h"
#include "host/reset.h"
#include "host/sm/sm.h"
#include "host/testing.h"
#include "host/topo/topo.h"

namespace {

std::vector<SURFACE_source_fn>& surf_sources() {
    static auto& s = *new std::vector<SURFACE_source_fn>;
    return s;
}

// The map evsrfu_map chooses, as a test set it.
struct SurfMap {
    int kind = 0;
    double u[2] = {0, 1};
    double v[2] = {0, 1};
};
SurfMap& surf_map() {
    static SurfMap m;
    return m;
}

void surf_reset() { surf_map() = SurfMap(); }
const HOST_reset_registration surf_registration{{"surface evaluator", HOST_RESET_service, nullptr, surf_reset}};

int surf_order_of_mask(int mask) {
    if (mask & 64) return 3;
    if (mask & 8) return 2;
    if (mask & 1) return 1;
    return 0;
}

}  // namespace

KN::Surface SURFACE_ask_kernel_surface(tag_t object) {
    TRX::OM::Object* o = TAG_ask_pointer_of_tag(object);
    if (o)
        for (SURFACE_source_fn fn : surf_sources()) {
            KN::Surface s = fn(*o);
            if (!s.IsNull()) return s;
        }
    ERROR_raise("surface", __LINE__, KN_ERR_not_this_kind, "object %u has no surface", object);
}

bool SURFACE_has_kernel_surface(tag_t object) {
    TRX::OM::Object* o = TAG_ask_pointer_of_tag(object);
    if (!o) return false;
    for (SURFACE_source_fn fn : surf_sources())
        if (!fn(*o).IsNull()) return true;
    return false;
}

void SURFACE_register_source(SURFACE_source_fn fn) { surf_sources().push_back(fn); }

SURF* evsrfu_01(tag_t face) {
    KN::Surface s = SURFACE_ask_kernel_surface(face);
    void* block = nullptr;
    try {
        block = SM_alloc(sizeof(SURF));
    } catch (const TRX::Error::Exception&) {
        return nullptr;
    }
    if (!block) return nullptr;
    SURF* e = new (block) SURF;
    e->surface = std::move(s);
    e->face = face;
    return e;
}

SURF* evsrfu_map(tag_t face, int /*level*/, int* map_kind, double u_map[2], double v_map[2]) {
    SURF* e = evsrfu_01(face);
    const SurfMap& m = surf_map();
    *map_kind = m.kind;
    if (m.kind == 1) {
        std::memcpy(u_map, m.u, sizeof m.u);
        std::memcpy(v_map, m.v, sizeof m.v);
    }
    return e;
}

void evsrfe(const SURF* s, int mask, int n, const double* uv, double* values) {
    KN::surface_evaluate_many(s->surface, n, uv, surf_order_of_mask(mask), values);
}

void evsrff(SURF* s) {
    if (!s) return;
    s->~SURF();
    SM_free(s);
}

int enpops(int kernel_surface, double u, double v, int order, int want_normal, double triples[15], double normal[3]) {
    std::memset(triples, 0, sizeof(double) * 15);
    std::memset(normal, 0, sizeof(double) * 3);
    try {
        const tag_t face = TOPO_ask_object_of_kernel_tag(kernel_surface);
        const KN::Surface s = SURFACE_ask_kernel_surface(face);
        double all[36];
        KN::surface_evaluate(s, u, v, order < 1 && want_normal ? 1 : order, all);
        if (want_normal) std::memcpy(normal, all + 9, sizeof(double) * 3);
        if (int code = HOST__fault_code("enpops")) return code;
        std::memcpy(triples, all, sizeof(double) * 3);
        if (order == 1) {
            std::memcpy(triples + 3, all + 3, sizeof(double) * 6);
        } else if (order >= 2) {
            std::memcpy(triples + 3, all + 3, sizeof(double) * 3);   // du
            std::memcpy(triples + 6, all + 12, sizeof(double) * 3);  // duu
            std::memcpy(triples + 9, all + 6, sizeof(double) * 3);   // dv
            std::memcpy(triples + 12, all + 18, sizeof(double) * 3); // dvv
        }
        return 0;
    } catch (const TRX::Error::Exception& e) {
        return e.askCode();
    }
}

void HOST_TEST_set_surface_map(int kind, double u_offset, double u_scale, double v_offset, double v_scale) {
    SurfMap& m = surf_map();
    m.kind = kind;
    m.u[0] = u_offset;
    m.u[1] = u_scale;
    m.v[0] = v_offset;
    m.v[1] = v_scale;
}
