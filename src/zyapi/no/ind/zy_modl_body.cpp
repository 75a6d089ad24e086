// Body inquiry and density: the edges, faces and features of a body, its
// type, its density and the session's default density, the validity check
// of bodies and the search of a named face or edge.
#include <cmath>
#include <cstring>
#include <string>

#include "host/assy/assy.h"
#include "host/feat/density.h"
#include "host/feat/feat.h"
#include "host/topo/topo.h"
#include "zy_frame.h"
#include "zy_modl.h"
#include "zy_modl_topo.h"
#include "zy_modl_topo_internal.h"

using namespace zy::topo;

namespace {

constexpr int ERR_no_features = 875253;
constexpr int ERR_check_failed = 875051;

bool good_unit(int units) { return DENS_good_units(units); }

// The body of a tag after the object and body checks.
int body_check(tag_t body) {
    int type = 0, subtype = 0;
    if (!zy::topo::type_of(body, &type, &subtype)) return ERR_no_object;
    if (type != kSolidType || subtype != kBodySubtype) return ERR_not_body;
    return 0;
}

// Faces or edges of a body for the caller.
int body_topology(zy_tag_t body, zy_list_p_t* out, bool faces, const char* name) {
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(out != nullptr, 2);
    ZY_TRY {
        *out = nullptr;
        if (int rc = body_check(body)) return rc;
        Context c = context_of(body, name);
        if (c.part_occ && has_own_topology(body)) {
            // A cut occurrence: the faces and edges of its cut shape.
            c = Context();
            c.proto = body;
        }
        if (int unread = FEAT_ask_body_unread(c.proto)) return unread;
        const TOPO_body& b = TOPO_ask_body(c.proto);
        if (b.topology.IsNull()) return ERR_no_kernel;
        *out = list_of(map_out(c, faces ? b.faces : b.edges));
        return 0;
    }
    ZY_CATCH;
}

}  // namespace

ZY_API(cpe) int ZY_MODL_ask_body_edges(zy_tag_t body, zy_list_p_t* edges) {
    ZY_TRACE("ZY_MODL_ask_body_edges");
    return body_topology(body, edges, false, "ZY_MODL_ask_body_edges");
}

ZY_API(cpe) int ZY_MODL_ask_body_faces(zy_tag_t body, zy_list_p_t* faces) {
    ZY_TRACE("ZY_MODL_ask_body_faces");
    return body_topology(body, faces, true, "ZY_MODL_ask_body_faces");
}

ZY_API(cpe) ZY_NO_INIT_CHECK int ZY_MODL_ask_body_feats(zy_tag_t body, zy_list_p_t* features) {
    ZY_TRACE("ZY_MODL_ask_body_feats");
    ZY_CHECK_ARG(features != nullptr, 2);
    ZY_TRY {
        if (int rc = body_check(body)) return rc;
        tag_t proto = OCC_is_occurrence(body) ? OCC_ask_prototype_of_occ(body) : body;
        TRX::OM::Object* o = TAG_ask_pointer_of_tag(proto);
        if (!o) return ERR_proto_not_loaded;
        std::vector<tag_t> tags;
        for (FEAT_record* f : FEAT_ask_features(o->OwningPart()))
            if (f->body == proto) tags.push_back(f->Tag());
        if (tags.empty()) return ERR_no_features;
        *features = list_of(tags);
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) ZY_NO_INIT_CHECK int ZY_MODL_ask_body_type(zy_tag_t body, int* type) {
    ZY_TRACE("ZY_MODL_ask_body_type");
    ZY_CHECK_ARG(type != nullptr, 2);
    ZY_TRY {
        if (int rc = body_check(body)) return rc;
        Context c = context_of(body, "ZY_MODL_ask_body_type");
        if (int unread = FEAT_ask_body_unread(c.proto)) return unread;
        if (!ES_solid_ask_brakken_tag(c.proto)) return ERR_no_object;
        switch (FEAT_ask_body_shape(c.proto).Kind()) {
            case KN::body_solid: *type = FEAT_solid_body_type; break;
            case KN::body_sheet: *type = FEAT_sheet_body_type; break;
            default: *type = 0; break;
        }
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_MODL_ask_body_density(zy_tag_t body, int units, double* density) {
    ZY_TRACE("ZY_MODL_ask_body_density");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(body != 0, 1);
    ZY_CHECK_ARG(good_unit(units), 2);
    ZY_CHECK_ARG(density != nullptr, 3);
    ZY_TRY {
        if (int rc = body_check(body)) return rc;
        Context c = context_of(body, "ZY_MODL_ask_body_density");
        *density = ES_ask_solid_density(*TAG_ask_pointer_of_tag(c.proto)) * DENS_from_kg_m3[units];
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_MODL_set_body_density(zy_tag_t body, int units, double density) {
    ZY_TRACE("ZY_MODL_set_body_density");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(body != 0, 1);
    ZY_CHECK_ARG(good_unit(units), 2);
    ZY_CHECK_ARG(!OCC_is_occurrence(body), 1);
    // A density of zero or less is no density: refused.
    ZY_CHECK_ARG(density > 0 && std::isfinite(density), 3);
    ZY_TRY {
        if (int rc = body_check(body)) return rc;
        return ES_set_solid_density(body, units, density, false);
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_MODL_ask_default_density(int units, double* density) {
    ZY_TRACE("ZY_MODL_ask_default_density");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(good_unit(units), 1);
    ZY_CHECK_ARG(density != nullptr, 2);
    *density = DENS_ask_default(units);
    return 0;
}

ZY_API(cpe) int ZY_MODL_set_default_density(double density, int units) {
    ZY_TRACE("ZY_MODL_set_default_density");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(good_unit(units), 2);
    // A density of zero or less is no density: refused.
    ZY_CHECK_ARG(density > 0 && std::isfinite(density), 1);
    DENS_set_default(density, units);
    return 0;
}

ZY_API(cpe) int ZY_MODL_validate_body(int count, zy_tag_t* bodies, int* results) {
    ZY_TRACE("ZY_MODL_validate_body");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(count > 0, 2);
    ZY_CHECK_ARG(bodies != nullptr, 2);
    ZY_CHECK_ARG(results != nullptr, 3);
    ZY_TRY {
        for (int i = 0; i < count; ++i) {
            int type = 0, subtype = 0;
            if (!zy::topo::type_of(bodies[i], &type, &subtype) || type != kSolidType) return ERR_not_body;
        }
        for (int i = 0; i < count; ++i) results[i] = 1;
        for (int i = 0; i < count; ++i) {
            Context c = context_of(bodies[i], "ZY_MODL_validate_body");
            tag_t b = TOPO_ask_body_of(c.proto);
            // A body whose geometry could not be read from its file is invalid.
            if (FEAT_ask_body_unread(b ? b : c.proto) || !KN::is_valid(FEAT_ask_body_shape(b ? b : c.proto)))
                results[i] = 2;
        }
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) ZY_NO_INIT_CHECK ZY_FIXED_CODE int ZY_MODL_ask_named_body_object(zy_tag_t* body, int* kind, char* name, zy_tag_t* object) {
    ZY_TRACE("ZY_MODL_ask_named_body_object");
    ZY_CHECK_ARG(body != nullptr, 1);
    ZY_CHECK_ARG(kind != nullptr, 2);
    ZY_CHECK_ARG(name != nullptr, 3);
    ZY_CHECK_ARG(object != nullptr, 4);
    try {
        *object = 0;
        if (!ES_solid_ask_brakken_tag(*body)) return ERR_no_kernel;
        if (*kind != 2 && *kind != 3) return 0;
        const TOPO_body& b = TOPO_ask_body(*body);
        for (tag_t t : *kind == 2 ? b.faces : b.edges) {
            if (TAG_ask_pointer_of_tag(t)->Name() == name) {
                *object = t;
                break;
            }
        }
        return 0;
    } catch (const std::exception&) {
        return 875052;
    }
}
