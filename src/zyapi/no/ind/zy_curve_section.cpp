// Section curves: bodies, faces, faceted models, curves and planes cut by
// selected, parallel, radial or curve-normal planes, as a section feature
// or as plain curves in a group; the read-backs of a section feature and
// the parents of its curves.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "host/curve/curve.h"
#include "host/curve/section_curve.h"
#include "host/display/display.h"
#include "host/facet/facet.h"
#include "host/feat/datum.h"
#include "host/feat/feat.h"
#include "host/feat/plane_object.h"
#include "host/group/group.h"
#include "host/om/om.h"
#include "host/part/part.h"
#include "host/rm/rm.h"
#include "host/sm/sm.h"
#include "host/so/so.h"
#include "host/topo/topo.h"
#include "zy_curve_feat.h"
#include "zy_curve_internal.h"
#include "zy_frame.h"
#include "zy_list_internal.h"
#include "zy_modl.h"

namespace {

constexpr int kSectionEmpty = 875005;       // no objects, or no planes
constexpr int kSectionWrongType = 875226;   // an object or plane of a type not accepted
constexpr int kSectionBadFlag = 875179;     // associate or second option not 0 or 1
constexpr int kSectionBadFit = 875120;      // fit method not 0 to 4
constexpr int kSectionBadTolerance = 875106;  // tolerance not above 1e-10
constexpr const char* kFile = "zy_curve_section";

// A live object of the work part (FEAT_ERR_bad_input for a deleted one or
// one of another part), and its type and subtype.
int section_live(tag_t t, int* type, int* subtype) {
    const TRX::OM::Object* o = t ? TAG_ask_pointer_of_tag(t) : nullptr;
    if (!t) return kSectionWrongType;
    if (!o || o->OwningPart() != CONTEXT_ask_work_part()) return FEAT_ERR_bad_input;
    RM_ask_entity_type_and_subtype(t, type, subtype);
    return 0;
}

bool section_is_curve_type(int type) { return type == 3 || type == 5 || type == 6 || type == 9; }
bool section_is_plane_type(int type) { return type == PLANE_object_type || type == DATUM_plane_type; }

int section_check_typed(tag_t t, bool (*accepted)(int type, int subtype)) {
    int type = 0, subtype = 0;
    if (const int rc = section_live(t, &type, &subtype)) return rc;
    return accepted(type, subtype) ? 0 : kSectionWrongType;
}

bool section_object_accepted(int type, int subtype) {
    return (type == FEAT_solid_type && (subtype == FEAT_body_subtype || subtype == TOPO_face_subtype)) ||
           (type == FACET_type && (subtype == 0 || subtype == 1)) || section_is_curve_type(type) ||
           section_is_plane_type(type);
}

// The objects record, checked in order: count, each object, the two
// flags, the fit method, the tolerance.
int section_check_objects(const ZY_CURVE_section_objects_data_t* o) {
    if (!o) return ZY_ERR_ARG_1;
    if (o->num_objects < 1) return kSectionEmpty;
    if (!o->objects) return ZY_ERR_ARG_1;
    for (int i = 0; i < o->num_objects; ++i)
        if (const int rc = section_check_typed(o->objects[i], section_object_accepted)) return rc;
    if (o->associate != 0 && o->associate != 1) return kSectionBadFlag;
    if (o->second_option != 0 && o->second_option != 1) return kSectionBadFlag;
    if (o->fit_method < 0 || o->fit_method > 4) return kSectionBadFit;
    if (!std::isfinite(o->tolerance) || o->tolerance < 0 || !(std::fabs(o->tolerance) > 1e-10))
        return kSectionBadTolerance;
    return 0;
}

// The objects in the order the section takes them: bodies that have faces
// first, then in the caller's order each face not of a listed body, each
// faceted object, curve and plane (each once).
std::vector<tag_t> section_sort(const ZY_CURVE_section_objects_data_t& o) {
    std::vector<tag_t> out, body_faces;
    auto add = [&](tag_t t) {
        if (std::find(out.begin(), out.end(), t) == out.end()) out.push_back(t);
    };
    for (int i = 0; i < o.num_objects; ++i) {
        int type = 0, subtype = 0;
        RM_ask_entity_type_and_subtype(o.objects[i], &type, &subtype);
        if (type != FEAT_solid_type || subtype != FEAT_body_subtype) continue;
        const TOPO_body& b = TOPO_ask_body(o.objects[i]);
        if (b.faces.empty()) continue;
        body_faces.insert(body_faces.end(), b.faces.begin(), b.faces.end());
        add(o.objects[i]);
    }
    for (int i = 0; i < o.num_objects; ++i) {
        const tag_t t = o.objects[i];
        int type = 0, subtype = 0;
        RM_ask_entity_type_and_subtype(t, &type, &subtype);
        if (type == FEAT_solid_type && subtype == FEAT_body_subtype) continue;
        if (type == FEAT_solid_type && std::find(body_faces.begin(), body_faces.end(), t) != body_faces.end()) continue;
        add(t);
    }
    return out;
}

// The host data of the objects record (checked) and the curve-fit defaults.
INTSEC_data_s section_data_of(const ZY_CURVE_section_objects_data_t& o, int type) {
    INTSEC_data_s d;
    d.associative = o.associate == 1;
    d.objects = section_sort(o);
    d.type = type;
    d.fit_method = o.fit_method == 4 ? 2 : o.fit_method;
    d.second_option = o.second_option == 1;
    d.tolerance = o.tolerance;
    ZY_MODL_curve_fit_data_t fit;
    ZY_MODL_ask_curve_fit_data(&fit);
    d.output_type = fit.method;
    d.max_degree = fit.max_degree;
    d.max_segments = fit.max_segments;
    return d;
}

// Runs the section: a feature under a visible mark, or plain curves in a
// new group; the out tag is 0 when no curve resulted.
int section_create(const INTSEC_data_s& d, zy_tag_t* out) {
    *out = NULL_TAG;
    if (d.associative) {
        return zy::curve_under_mark(1, "Sectioning (ZYAPI)", kFile, [&] {
            tag_t feature = 0;
            if (const int rc = INTSEC_create_feature(d, &feature)) return rc;
            *out = feature;
            return 0;
        });
    }
    return zy::curve_under_mark(0, "Sectioning (ZYAPI)", kFile, [&] {
        std::vector<tag_t> curves;
        if (const int rc = INTSEC_curves(d, &curves)) return rc;
        // A curve of no group goes into the new group; one whose group is
        // in no group brings that group; one deeper brings nothing.
        std::vector<tag_t> members;
        for (tag_t c : curves) {
            const tag_t g = GROUP_ask_group_of_object(c);
            const tag_t m = !g ? c : !GROUP_ask_group_of_object(g) ? g : 0;
            if (m && std::find(members.begin(), members.end(), m) == members.end()) members.push_back(m);
            DSS_REGEN_regen_object(c);
        }
        *out = GROUP_create_with_property(static_cast<int>(members.size()), members.data(), false);
        return 0;
    });
}

bool section_finite(const double* v, int n) {
    for (int i = 0; i < n; ++i)
        if (!std::isfinite(v[i])) return false;
    return true;
}

// A feature's data into the objects record: associate 1, second option
// 0, the fit method 1 to 3 as kept (else 0), the tolerance.
int section_read(zy_tag_t feature, ZY_CURVE_section_objects_data_t* o, INTSEC_data_s* d) {
    if (const int rc = INTSEC_read(feature, d)) return rc;
    if (o) {
        o->objects = zy::make_tag_array(d->objects);
        o->num_objects = static_cast<int>(d->objects.size());
        o->associate = 1;
        o->second_option = 0;
        o->fit_method = d->fit_method >= 1 && d->fit_method <= 3 ? d->fit_method : 0;
        o->tolerance = d->tolerance;
    }
    return 0;
}

}  // namespace

ZY_API(cpe) int ZY_CURVE_section_from_planes(ZY_CURVE_section_objects_data_p_t objects,
                                              ZY_CURVE_section_planes_data_p_t planes, zy_tag_t* section) {
    ZY_TRACE("ZY_CURVE_section_from_planes");
    if (section) *section = NULL_TAG;
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(section != nullptr, 3);
    ZY_TRY {
        if (const int rc = section_check_objects(objects)) return rc;
        if (!planes) return ZY_ERR_ARG_2;
        if (planes->num_planes < 1) return kSectionEmpty;
        if (!planes->planes) return ZY_ERR_ARG_2;
        for (int i = 0; i < planes->num_planes; ++i)
            if (const int rc = section_check_typed(planes->planes[i], [](int type, int) {
                    return section_is_plane_type(type);
                }))
                return rc;
        INTSEC_data_s d = section_data_of(*objects, INTSEC_type_selected);
        d.planes.assign(planes->planes, planes->planes + planes->num_planes);
        return section_create(d, section);
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_CURVE_section_from_parallel_planes(ZY_CURVE_section_objects_data_p_t objects,
                                                       ZY_CURVE_section_parallel_data_p_t parallel,
                                                       zy_tag_t* section) {
    ZY_TRACE("ZY_CURVE_section_from_parallel_planes");
    if (section) *section = NULL_TAG;
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(section != nullptr, 3);
    ZY_TRY {
        if (const int rc = section_check_objects(objects)) return rc;
        if (!parallel) return ZY_ERR_ARG_2;
        if (const int rc = section_check_typed(parallel->base_plane, [](int type, int) {
                return section_is_plane_type(type);
            }))
            return rc;
        const double v[3] = {parallel->start, parallel->end, parallel->step};
        if (!section_finite(v, 3)) return ZY_ERR_ARG_2;
        INTSEC_data_s d = section_data_of(*objects, INTSEC_type_parallel);
        d.base_plane = parallel->base_plane;
        std::copy(v, v + 3, d.parallel);
        return section_create(d, section);
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_CURVE_section_from_radial_planes(ZY_CURVE_section_objects_data_p_t objects,
                                                     ZY_CURVE_section_radial_data_p_t radial, zy_tag_t* section) {
    ZY_TRACE("ZY_CURVE_section_from_radial_planes");
    if (section) *section = NULL_TAG;
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(section != nullptr, 3);
    ZY_TRY {
        if (!radial) return ZY_ERR_ARG_2;
        if (const int rc = section_check_typed(radial->axis, [](int type, int) {
                return type == SO_axis_type || type == DATUM_axis_type;
            }))
            return rc;
        if (const int rc = section_check_typed(radial->point, [](int type, int) { return type == 2; })) return rc;
        if (const int rc = section_check_objects(objects)) return rc;
        const double v[3] = {radial->start, radial->end, radial->step};
        if (!section_finite(v, 3)) return ZY_ERR_ARG_2;
        INTSEC_data_s d = section_data_of(*objects, INTSEC_type_radial);
        d.axis = radial->axis;
        d.point = radial->point;
        std::copy(v, v + 3, d.radial);
        return section_create(d, section);
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_CURVE_section_from_perpcrv_planes(ZY_CURVE_section_objects_data_p_t objects,
                                                      ZY_CURVE_section_perpcrv_data_p_t perpcrv, zy_tag_t* section) {
    ZY_TRACE("ZY_CURVE_section_from_perpcrv_planes");
    if (section) *section = NULL_TAG;
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(section != nullptr, 3);
    ZY_TRY {
        if (!perpcrv) return ZY_ERR_ARG_2;
        if (const int rc = section_check_typed(perpcrv->curve, [](int type, int) {
                return section_is_curve_type(type);
            }))
            return rc;
        if (const int rc = section_check_objects(objects)) return rc;
        if (!section_finite(perpcrv->values, 5)) return ZY_ERR_ARG_2;
        // The second tag, when given, must be a live point of the part.
        if (perpcrv->point)
            if (const int rc = section_check_typed(perpcrv->point, [](int type, int) { return type == 2; })) return rc;
        INTSEC_data_s d = section_data_of(*objects, INTSEC_type_perpcrv);
        d.perp.curve = perpcrv->curve;
        d.perp.second = perpcrv->point;
        d.perp.method = perpcrv->method >= 1 && perpcrv->method <= 4 ? perpcrv->method : 0;
        d.perp.count = perpcrv->num_planes;
        std::copy(perpcrv->values, perpcrv->values + 5, d.perp.values);
        return section_create(d, section);
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_CURVE_section_ask_type(zy_tag_t section, int* type) {
    ZY_TRACE("ZY_CURVE_section_ask_type");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(type != nullptr, 2);
    ZY_TRY {
        INTSEC_data_s d;
        if (INTSEC_read(section, &d) != 0) return INTSEC_ERR_not_section;
        *type = d.type;
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_CURVE_section_ask_planes_data(zy_tag_t section, ZY_CURVE_section_objects_data_p_t objects,
                                                  ZY_CURVE_section_planes_data_p_t planes) {
    ZY_TRACE("ZY_CURVE_section_ask_planes_data");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(objects != nullptr, 2);
    ZY_CHECK_ARG(planes != nullptr, 3);
    ZY_TRY {
        INTSEC_data_s d;
        if (const int rc = section_read(section, objects, &d)) return rc;
        planes->planes = zy::make_tag_array(d.planes);
        planes->num_planes = static_cast<int>(d.planes.size());
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_CURVE_section_ask_parallel_data(zy_tag_t section, ZY_CURVE_section_objects_data_p_t objects,
                                                    ZY_CURVE_section_parallel_data_p_t parallel) {
    ZY_TRACE("ZY_CURVE_section_ask_parallel_data");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(objects != nullptr, 2);
    ZY_CHECK_ARG(parallel != nullptr, 3);
    ZY_TRY {
        INTSEC_data_s d;
        if (const int rc = section_read(section, objects, &d)) return rc;
        parallel->base_plane = d.base_plane;
        parallel->start = d.parallel[0];
        parallel->end = d.parallel[1];
        parallel->step = d.parallel[2];
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_CURVE_section_ask_radial_data(zy_tag_t section, ZY_CURVE_section_objects_data_p_t objects,
                                                  ZY_CURVE_section_radial_data_p_t radial) {
    ZY_TRACE("ZY_CURVE_section_ask_radial_data");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(objects != nullptr, 2);
    ZY_CHECK_ARG(radial != nullptr, 3);
    ZY_TRY {
        INTSEC_data_s d;
        if (const int rc = section_read(section, objects, &d)) return rc;
        radial->axis = d.axis;
        radial->point = d.point;
        radial->start = d.radial[0];
        radial->end = d.radial[1];
        radial->step = d.radial[2];
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_CURVE_section_ask_perpcrv_data(zy_tag_t section, ZY_CURVE_section_objects_data_p_t objects,
                                                   ZY_CURVE_section_perpcrv_data_p_t perpcrv) {
    ZY_TRACE("ZY_CURVE_section_ask_perpcrv_data");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(objects != nullptr, 2);
    ZY_CHECK_ARG(perpcrv != nullptr, 3);
    ZY_TRY {
        INTSEC_data_s d;
        if (const int rc = section_read(section, objects, &d)) return rc;
        perpcrv->curve = d.perp.curve;
        perpcrv->point = d.perp.second;
        perpcrv->method = d.perp.method;
        perpcrv->num_planes = d.perp.count;
        std::copy(d.perp.values, d.perp.values + 5, perpcrv->values);
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_CURVE_section_curve_ask_parents(zy_tag_t curve, zy_tag_t* section, int* plane_index,
                                                    zy_tag_t* object, zy_tag_t* plane) {
    ZY_TRACE("ZY_CURVE_section_curve_ask_parents");
    if (section) *section = NULL_TAG;
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(section != nullptr, 2);
    ZY_CHECK_ARG(plane_index != nullptr, 3);
    ZY_CHECK_ARG(object != nullptr, 4);
    ZY_CHECK_ARG(plane != nullptr, 5);
    ZY_TRY {
        if (!curve || !TAG_ask_pointer_of_tag(curve)) return INTSEC_ERR_not_a_curve;
        tag_t f = 0, o = 0, p = 0;
        int index = 0;
        const int rc = INTSEC_ask_section_curve_parents(curve, &f, &o, &index, &p);
        if (rc == 1) return INTSEC_ERR_not_a_curve;
        if (rc != 0) return INTSEC_ERR_not_readable;
        *section = f;
        *plane_index = index;
        *object = o;
        *plane = p;
        return 0;
    }
    ZY_CATCH;
}
