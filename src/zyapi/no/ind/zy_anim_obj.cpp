// Animation objects: a copy of a B-surface face shown by the display,
// reshaped by new poles or a faceted model, blanked, deleted.
#include <cmath>
#include <new>

#include "host/display/anim_obj.h"
#include "host/disp/disp.h"
#include "zy_anim_obj.h"
#include "zy_frame.h"

namespace {

constexpr int anim_not_bsurface = ANIM_ERR_not_bsurface;
constexpr int anim_bad_object = ANIM_ERR_bad_object;
constexpr int anim_kind = 2;

// Whether the record's poles fit the surface and are poles.
bool anim_poles_fit(const ZY_MODL_bsurface_t& r, const KN::BSurfaceData& d) {
    if (r.num_poles_u != d.u_count || r.num_poles_v != d.v_count || !r.poles) return false;
    const size_t n = static_cast<size_t>(r.num_poles_u) * static_cast<size_t>(r.num_poles_v);
    for (size_t i = 0; i < 4 * n; ++i)
        if (!std::isfinite(r.poles[i])) return false;
    for (size_t i = 0; i < n; ++i)
        if (!(r.poles[4 * i + 3] > 0)) return false;
    return true;
}

}  // namespace

ZY_API(cp) ZY_NO_WRAPPER int ZY_ANIM_OBJ_surf_create(zy_tag_t face, zy_tag_t* object) {
    ::zy::TraceScope zy_claim_("ZY_ANIM_OBJ_surf_create", false);
    if (object) *object = NULL_TAG;
    ZY_CHECK_INIT();
    if (face == NULL_TAG) return anim_not_bsurface;
    if (!object) return anim_not_bsurface;
    ZY_TRY {
        SURF* s = evsrfu_01(face);
        if (!s) throw std::bad_alloc();
        if (ANIM_OBJ_surface_type(s) != ANIM_surface_type) {
            evsrff(s);
            return anim_not_bsurface;
        }
        *object = ANIM_OBJ_create(anim_kind, face, face, face, s);
        int color = 1;
        bool shaded = false, analysis = false;
        ES_read_face_color(face, &color);
        ANIM_OBJ_set_color(*object, color);
        ES_read_shaded(face, &shaded);
        ANIM_OBJ_set_shaded(*object, shaded ? 1 : 0);
        ES_read_srfanl(face, &analysis);
        ANIM_OBJ_set_srfanl(*object, analysis ? 1 : 0);
        ANIM_OBJ_set_normdir(*object, PX_face_ask_normdir(face));
        return *object != NULL_TAG ? 0 : anim_not_bsurface;
    }
    ZY_CATCH;
}

ZY_API(cp) ZY_NO_WRAPPER int ZY_ANIM_OBJ_update_geometry(zy_tag_t object, const ZY_MODL_bsurface_t* surface) {
    ::zy::TraceScope zy_claim_("ZY_ANIM_OBJ_update_geometry", false);
    ZY_CHECK_INIT();
    if (object == NULL_TAG) return anim_bad_object;
    ZY_TRY {
        SURF* s = ANIM_OBJ_ask_surface(object);
        KN::BSurfaceData& d = *ANIM_OBJ_ask_bsurface(object);
        if (!surface || !anim_poles_fit(*surface, d)) return anim_bad_object;
        const KN::BSurfaceData before = d;  // kept when the new shape cannot be meshed
        const int nu = surface->num_poles_u, nv = surface->num_poles_v;
        bool rational = !d.weights.empty();
        for (int i = 0; i < nu * nv && !rational; ++i) rational = surface->poles[4 * i + 3] != 1.0;
        if (rational) d.weights.assign(static_cast<size_t>(nu) * nv, 1.0);
        for (int v = 0; v < nv; ++v)
            for (int u = 0; u < nu; ++u) {
                const int i = v * nu + u;
                const double* p = surface->poles + 4 * i;
                for (int k = 0; k < 3; ++k) d.poles[3 * i + k] = p[k] / p[3];
                if (rational) d.weights[i] = p[3];
            }
        try {
            ANIM_OBJ_update_geometry(object, 0, s);
        } catch (...) {
            d = before;
            throw;
        }
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cp) ZY_NO_WRAPPER int ZY_ANIM_OBJ_update_tri_mesh(zy_tag_t object, zy_tag_t mesh) {
    ::zy::TraceScope zy_claim_("ZY_ANIM_OBJ_update_tri_mesh", false);
    ZY_CHECK_INIT();
    if (object == NULL_TAG) return anim_bad_object;
    ZY_TRY {
        ANIM_OBJ_update_tri_mesh(object, mesh);
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cp) ZY_NO_WRAPPER int ZY_ANIM_OBJ_set_display_state(zy_tag_t object, bool show) {
    ::zy::TraceScope zy_claim_("ZY_ANIM_OBJ_set_display_state", false);
    ZY_CHECK_INIT();
    if (object == NULL_TAG) return anim_bad_object;
    ZY_TRY {
        if (show)
            ANIM_OBJ_unblank(object);
        else
            ANIM_OBJ_blank(object);
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cp) ZY_NO_WRAPPER int ZY_ANIM_OBJ_delete(zy_tag_t object) {
    ::zy::TraceScope zy_claim_("ZY_ANIM_OBJ_delete", false);
    ZY_CHECK_INIT();
    if (object == NULL_TAG) return anim_bad_object;
    ZY_TRY {
        ANIM_OBJ_release_surface(object);
        ANIM_OBJ_delete(object);
        return 0;
    }
    ZY_CATCH;
}
