// Silhouette flanges: the record's defaults, the pipe, create, edit, ask
// and the release of what the record holds.  Init and free have the trace
// hooks only; the others also the initialisation check, and every export
// catches a host failure at its edge and returns its code.  No export sets
// an undo mark a user sees: the edit rolls back under an invisible one.
#include <cmath>
#include <vector>

#include "host/curve/curve.h"
#include "host/feat/feat.h"
#include "host/feat/spf1_silhouette.h"
#include "host/feat/srfc.h"
#include "host/kernel/curves.h"
#include "host/law/law.h"
#include "host/om/om.h"
#include "host/sm/sm.h"
#include "host/so/collector.h"
#include "host/topo/topo.h"
#include "zy_frame.h"
#include "zy_modl_edit_mark.h"
#include "zy_modl_law_internal.h"
#include "zy_modl_sflange.h"

namespace {

constexpr int kSflangeNoData = 875179;
constexpr int kSflangeNoCurves = 875242;
constexpr int kSflangeNoFaces = 875245;
constexpr int kSflangeNotFeature = 875233;
constexpr int kSflangeBadMode = 875072;
constexpr int kSflangeNoDirection = 875126;
constexpr int kSflangeBadTolerance = 875036;
constexpr int kSflangeNoLaw = 875211;
constexpr int kSflangeNotLoaded = 670079;

// A string validation error as a modelling code.
int sflange_string_code(int error) {
    static const int codes[8] = {0, 875098, 875094, 875058, 875095, 875096, 875093, 875105};
    return error >= 1 && error <= 7 ? codes[error] : 875052;
}

// The record's faces: one collector gives its faces, else the entries;
// kSflangeNoFaces when there are none or one is no face.
int sflange_faces(const ZY_MODL_silhouette_flange_data_t& d, std::vector<tag_t>* faces) {
    faces->clear();
    if (d.num_faces < 1 || !d.faces) return kSflangeNoFaces;
    if (d.num_faces == 1 && SC_is_collector(d.faces[0]))
        *faces = SC_ask_faces(d.faces[0]);
    else
        faces->assign(d.faces, d.faces + d.num_faces);
    if (faces->empty()) return kSflangeNoFaces;
    for (tag_t f : *faces)
        if (!OM_cast<TRX::SolidFace>(TAG_ask_pointer_of_tag(f))) return kSflangeNoFaces;
    return 0;
}

// The base curve as a host section (an empty one for no strings).
int sflange_curve(const ZY_MODL_silhouette_flange_data_t& d, LAW_section* section) {
    section->clear();
    if (!d.curve || d.curve->count <= 0) return 0;
    if (int e = zy::law_section_from_string(d.curve, section, nullptr)) return sflange_string_code(e);
    return 0;
}

// The checks of create and edit, in order; the first failure decides.
int sflange_validate(const ZY_MODL_silhouette_flange_data_t* d) {
    if (!d) return kSflangeNoData;
    if (d->type == 0 && (!d->curve || d->curve->count < 1)) return kSflangeNoCurves;
    std::vector<tag_t> faces;
    if (int rc = sflange_faces(*d, &faces)) return rc;
    if (d->base_flange) {
        const FEAT_record* base = CM_ask_object_of_eid(d->base_flange);
        if (!base && !TAG_ask_pointer_of_tag(d->base_flange)) return kSflangeNotFeature;
        if (!SFLANGE_is_a(base)) return kSflangeNoData;
    }
    if (d->mode < 0 || d->mode > 3) return kSflangeBadMode;
    if (d->type < 0 || d->type > 2) return kSflangeNoData;
    if (d->type == 2 && (d->mode == 0 || !d->direction)) return kSflangeNoDirection;
    if (d->direction) {
        double v[3];
        try {
            SFLANGE_view_direction(d->direction, v);
        } catch (const TRX::Error::Exception&) {
            return kSflangeNoDirection;
        }
    }
    if (!(d->distance_tolerance > 0) || !(d->angle_tolerance > 0) || !std::isfinite(d->distance_tolerance) ||
        !std::isfinite(d->angle_tolerance))
        return kSflangeBadTolerance;
    // A string of several curves must chain; one that is not tangent-
    // continuous passes, and the face and law checks still run for it.
    if (d->curve && d->curve->count >= 2) {
        LAW_section section;
        if (int rc = sflange_curve(*d, &section)) return rc;
    }
    if (int rc = SFLANGE_check_g1_faces(faces)) return rc;
    if (!LAW_is_live(d->law_1) || !LAW_is_live(d->law_2)) return kSflangeNoLaw;
    return 0;
}

// The host data of the record (laws copied when `laws`).
int sflange_host_data(const ZY_MODL_silhouette_flange_data_t& r, bool laws, SFLANGE_data_t* d) {
    if (int rc = sflange_curve(r, &d->curve)) return rc;
    d->type = r.type;
    d->mode = r.mode;
    d->option = r.option;
    for (int i = 0; i < 4; ++i) d->settings[i] = r.settings[i];
    d->base_flange = r.type != 0 ? r.base_flange : 0;
    if (r.num_faces >= 1 && r.faces) sflange_faces(r, &d->faces);
    d->direction = r.direction;
    d->value_1 = r.value_1;
    d->value_2 = r.value_2;
    d->distance_tolerance = r.distance_tolerance;
    d->angle_tolerance = r.angle_tolerance;
    for (int i = 0; i < 3; ++i) d->pipe_values[i] = r.pipe_values[i];
    for (int i = 0; i < 5; ++i) d->flags[i] = r.flags[i];
    if (r.mode == 2 || r.mode == 3) d->flags[0] = false;
    if (laws) {
        d->laws[0] = LAW_checked(r.law_1).data;
        d->laws[1] = LAW_checked(r.law_2).data;
        d->has_extra_law = LAW_is_live(r.extra_law);
        if (d->has_extra_law) d->laws[2] = LAW_checked(r.extra_law).data;
    }
    SFLANGE_take_base(d);
    return 0;
}

void sflange_defaults(ZY_MODL_silhouette_flange_data_t* d) {
    d->type = d->mode = d->option = 0;
    for (int& s : d->settings) s = 0;
    d->base_flange = 0;
    d->curve = static_cast<string_list*>(SM_alloc(sizeof(string_list)));
    ZY_MODL_init_string_list(d->curve);
    d->num_faces = 0;
    d->faces = nullptr;
    d->direction = 0;
    d->value_1 = 0.25;
    d->value_2 = 0.0;
    d->pipe_curve = 0;
    d->extra_law = d->law_1 = d->law_2 = nullptr;
    d->distance_tolerance = srfc1().distance;
    d->angle_tolerance = srfc1().angle;
    for (bool& f : d->flags) f = false;
}

}  // namespace

ZY_API(cp) ZY_NO_INIT_CHECK ZY_NO_HANDLER int ZY_MODL_init_silhouette_flange_data(ZY_MODL_silhouette_flange_data_p_t data) {
    ZY_TRACE("ZY_MODL_init_silhouette_flange_data");
    if (data) sflange_defaults(data);
    return 0;
}

ZY_API(cp) int ZY_MODL_create_silhouette_flange_pipe(ZY_MODL_silhouette_flange_data_p_t data, zy_tag_t* tag) {
    ZY_TRACE("ZY_MODL_create_silhouette_flange_pipe");
    ZY_CHECK_INIT();
    if (tag) *tag = 0;
    if (!data) return kSflangeNoData;
    ZY_TRY {
        SFLANGE_data_t d;
        if (int rc = sflange_host_data(*data, false, &d)) return rc;
        if (d.curve.empty()) return kSflangeNoCurves;
        KN::Curve centre;
        double direction[3], values[3];
        if (int rc = SFLANGE_create_tube(d, &centre, direction, values)) return rc;
        const KN::Range r = KN::ask_range(centre);
        data->pipe_curve = SPLINE_create(KN::ask_bspline(centre), r.start, r.end);
        for (int i = 0; i < 3; ++i) {
            data->pipe_direction[i] = direction[i];
            data->pipe_values[i] = values[i];
        }
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cp) int ZY_MODL_create_silhouette_flange(ZY_MODL_silhouette_flange_data_p_t data, zy_tag_t* feature) {
    ZY_TRACE("ZY_MODL_create_silhouette_flange");
    ZY_CHECK_INIT();
    if (feature) *feature = 0;
    ZY_TRY {
        if (int rc = sflange_validate(data)) return rc;
        if (!data->pipe_curve) return kSflangeNoData;
        if (!feature) return kSflangeNoData;
        SFLANGE_data_t d;
        if (int rc = sflange_host_data(*data, true, &d)) return rc;
        FEAT_record* f = nullptr;
        const int rc = SFLANGE_create(d, &f);
        if (rc == 0 && f) *feature = CM_ask_eid_of_object(f);
        return rc;
    }
    ZY_CATCH;
}

ZY_API(cp) int ZY_MODL_edit_silhouette_flange(ZY_MODL_silhouette_flange_data_p_t data, zy_tag_t feature) {
    ZY_TRACE("ZY_MODL_edit_silhouette_flange");
    ZY_CHECK_INIT();
    ZY_TRY {
        if (!feature || !TAG_ask_pointer_of_tag(feature)) return kSflangeNotLoaded;
        if (int rc = sflange_validate(data)) return rc;
        FEAT_record* f = CM_ask_object_of_eid(feature);
        if (!SFLANGE_is_a(f)) return kSflangeNotFeature;
        SFLANGE_data_t d;
        if (int rc = sflange_host_data(*data, true, &d)) return rc;
        zy::EditMark mark("Edit Silhouette Flange", 0);
        SFLANGE_edit(f, d);
        return mark.done(0);
    }
    ZY_CATCH;
}

ZY_API(cp) int ZY_MODL_ask_silhouette_flange(zy_tag_t feature, ZY_MODL_silhouette_flange_data_p_t data) {
    ZY_TRACE("ZY_MODL_ask_silhouette_flange");
    ZY_CHECK_INIT();
    ZY_TRY {
        if (!feature || !TAG_ask_pointer_of_tag(feature)) return kSflangeNotLoaded;
        if (!data) return kSflangeNoData;
        const FEAT_record* f = CM_ask_object_of_eid(feature);
        if (!SFLANGE_is_a(f)) return kSflangeNotFeature;
        const SFLANGE_data_t d = SFLANGE_read(*f);
        std::vector<tag_t> faces;
        for (tag_t t : d.faces)
            if (t) faces.push_back(t);
        if (faces.empty()) return 1;
        sflange_defaults(data);
        data->type = d.type;
        data->base_flange = d.type != 0 ? d.base_flange : 0;
        data->num_faces = int(faces.size());
        data->faces = static_cast<zy_tag_t*>(SM_alloc(faces.size() * sizeof(zy_tag_t)));
        for (size_t i = 0; i < faces.size(); ++i) data->faces[i] = faces[i];
        data->mode = d.mode;
        for (int i = 0; i < 5; ++i) data->flags[i] = d.flags[i];
        for (int i = 0; i < 4; ++i) data->settings[i] = d.settings[i];
        if (!d.curve.empty()) zy::law_string_from_section(d.curve, data->curve);
        data->value_1 = d.value_1;
        data->value_2 = d.value_2;
        data->direction = d.direction;
        data->distance_tolerance = d.distance_tolerance;
        data->angle_tolerance = d.angle_tolerance;
        data->law_1 = reinterpret_cast<ZY_MODL_law_object_p_t>(LAW_create(d.laws[0]));
        data->law_2 = reinterpret_cast<ZY_MODL_law_object_p_t>(LAW_create(d.laws[1]));
        data->extra_law = d.has_extra_law ? reinterpret_cast<ZY_MODL_law_object_p_t>(LAW_create(d.laws[2])) : nullptr;
        data->pipe_curve = 0;
        data->option = d.option;
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cp) ZY_NO_INIT_CHECK ZY_NO_HANDLER void ZY_MODL_free_silhouette_flange(ZY_MODL_silhouette_flange_data_p_t data) {
    ZY_TRACE("ZY_MODL_free_silhouette_flange");
    if (!data) return;
    try {
        for (ZY_MODL_law_object_p_t* law : {&data->law_1, &data->law_2, &data->extra_law}) {
            LAW_free(reinterpret_cast<TRX::MODL_law*>(*law));
            *law = nullptr;
        }
        if (data->curve) ZY_MODL_free_string_list(data->curve);
        if (data->faces) SM_free(data->faces);
        data->faces = nullptr;
        data->num_faces = 0;
        data->direction = 0;
        if (data->pipe_curve && TAG_ask_pointer_of_tag(data->pipe_curve)) OM_delete_object(data->pipe_curve);
        data->pipe_curve = 0;
    } catch (const TRX::Error::Exception&) {
    }
}
