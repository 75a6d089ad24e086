// Spherical corners: init, create, edit and ask.  No trace hooks and no
// initialisation check; a host exception is caught at the export and its
// code returned.  The record's three body fields are translated between
// body tags and the tags of the bodies' references.
#include <cstdio>
#include <cstring>

#include "host/feat/spf2.h"
#include "zy_frame.h"
#include "zy_modl_corner.h"

namespace {

// The host data of a record whose body fields hold body tags; the fields
// then hold the references' tags.
SPH_CORNER_data_t zy_modl_sph_corner_in(ZY_MODL_spherical_corner_t* r) {
    SPH_CORNER_data_t d;
    d.radius.assign(r->radius, strnlen(r->radius, sizeof r->radius));
    for (int i = 0; i < 3; ++i) d.reverse[i] = r->reverse[i];
    for (int i = 0; i < 2; ++i) d.options[i] = r->options[i];
    for (int i = 0; i < 3; ++i) {
        r->bodies[i] = BREF_ask_bref_of_eidbody(r->bodies[i]);
        d.refs[i] = r->bodies[i];
    }
    return d;
}

}  // namespace

ZY_API(cp) ZY_NO_FRAME int ZY_MODL_init_spherical_corner_data(ZY_MODL_spherical_corner_p_t data) {
    ::zy::TraceScope zy_claim_("ZY_MODL_init_spherical_corner_data", false);
    if (!data) return ::zy::arg_code(1);
    std::memset(data, 0, sizeof *data);
    std::snprintf(data->radius, sizeof data->radius, "%s", "10");
    return 0;
}

ZY_API(cp) ZY_NO_FRAME int ZY_MODL_create_spherical_corner(ZY_MODL_spherical_corner_p_t data, zy_tag_t* feature) {
    ZY_CLAIM("ZY_MODL_create_spherical_corner");
    ZY_CHECK_ARG(data != nullptr, 1);
    ZY_CHECK_ARG(feature != nullptr, 2);
    ZY_TRY {
        *feature = 0;
        FEAT_record* f = nullptr;
        const int rc = SPH_CORNER_create_feature(zy_modl_sph_corner_in(data), &f);
        if (rc == 0 && f) *feature = CM_ask_eid_of_object(f);
        return rc;
    }
    ZY_CATCH;
}

ZY_API(cp) ZY_NO_FRAME int ZY_MODL_edit_spherical_corner(zy_tag_t feature, ZY_MODL_spherical_corner_p_t data) {
    ZY_CLAIM("ZY_MODL_edit_spherical_corner");
    ZY_CHECK_ARG(data != nullptr, 2);
    ZY_TRY {
        FEAT_record* f = CM_ask_object_of_eid(feature);
        const int rc = SPH_CORNER_edit_feature(f, zy_modl_sph_corner_in(data));
        if (rc == 0) UPDATE_log_object_to_update(f);
        return rc;
    }
    ZY_CATCH;
}

ZY_API(cp) ZY_NO_FRAME int ZY_MODL_ask_spherical_corner(zy_tag_t feature, ZY_MODL_spherical_corner_p_t data) {
    ZY_CLAIM("ZY_MODL_ask_spherical_corner");
    ZY_CHECK_ARG(data != nullptr, 2);
    ZY_TRY {
        SPH_CORNER_data_t d;
        const int rc = SPH_CORNER_ask_frec_data(CM_ask_object_of_eid(feature), &d);
        if (rc == 0) {
            std::snprintf(data->radius, sizeof data->radius, "%s", d.radius.c_str());
            for (int i = 0; i < 3; ++i) data->reverse[i] = d.reverse[i];
            for (int i = 0; i < 2; ++i) data->options[i] = d.options[i];
            for (int i = 0; i < 3; ++i) data->bodies[i] = d.refs[i];
        }
        // Back to body tags whatever the status.
        for (int i = 0; i < 3; ++i) data->bodies[i] = BREF_ask_qveid_of_bref(data->bodies[i]);
        return rc;
    }
    ZY_CATCH;
}
