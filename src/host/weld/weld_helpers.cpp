// The weld layer's helpers (weld_helpers.h).
#include "host/weld/weld_helpers.h"

#include <algorithm>
#include <cstring>

#include "host/assy/assy.h"
#include "host/curve/curve.h"
#include "host/error/error.h"
#include "host/kernel/curves.h"
#include "host/rm/rm.h"
#include "host/so/so.h"
#include "host/exp/exp.h"
#include "host/feat/feat.h"
#include "host/kernel/topology.h"
#include "host/topo/topo.h"
#include "host/vemo/vemo.h"
#include "host/weld/weld_feature.h"

namespace {

const char* const weld_set_names[WELD_set_type_bits] = {
    "SPOT",    "ARC_SPOT", "CLINCH",  "DOLLOP",  "WELDNUT",     "WELDSTUD", "SEAM",
    "BEAD",    "GROOVE",   "EDGE",    "PLUG",    "SLOT",        "STUD",     "TAPE",
    "ADHESIVE", "SEALER",  "HEM",     "MASTIC",  "SURFACE",     "DATUM_POINT", "MEASURE",
    "CUSTOM",  "GROOVE_EDGE", "COMBINED", "FILLET"};

int weld_frozen_of(tag_t weld, WELD_construction how, bool* frozen) {
    *frozen = false;
    if (!TAG_ask_pointer_of_tag(weld)) TRX::OM::ThrowDeletedTagError(weld, "Weld");
    if (!WELD_is_weld(weld)) return WELD_ERR_not_a_weld;
    *frozen = WELD_ask_construction(weld) == how && WELD_is_frozen(weld);
    return 0;
}

int weld_checked(tag_t weld) {
    if (!TAG_ask_pointer_of_tag(weld)) TRX::OM::ThrowDeletedTagError(weld, "Weld");
    return WELD_is_weld(weld) ? 0 : WELD_ERR_not_a_weld;
}

}  // namespace

const char* WELD_set_type_name_of_bit(int bit) {
    return bit >= 0 && bit < WELD_set_type_bits ? weld_set_names[bit] : nullptr;
}

int WELD__read_attribute(tag_t object, const char* title, int* type, TRX::Attr::Attr* value) {
    if (!TAG_ask_pointer_of_tag(object)) TRX::OM::ThrowDeletedTagError(object, "Object");
    TRX::Attr::Desc key;
    key.title = title;
    key.type = TRX::Attr::Any;
    TRX::Attr::Desc desc;
    if (!TRX::Attr::GetUserAttribute(object, key, value, &desc)) return ATTR_ERR_bad_value;
    *type = TRX::Attr::AttrToZyopType(value->type);
    if (value->reference) *type = 7;
    return 0;
}

int WELD__cycle_attributes(tag_t object, std::vector<std::string>* titles, std::vector<int>* types,
                           std::vector<TRX::Attr::Attr>* values) {
    if (!TAG_ask_pointer_of_tag(object)) TRX::OM::ThrowDeletedTagError(object, "Object");
    for (const TRX::Attr::Item& item : TRX::Attr::ListUserAttributes(object, TRX::Attr::Any)) {
        titles->push_back(item.desc.array ? TRX::Attr::EncodeArrayElementTitle(item.desc.title, item.desc.format,
                                                                               item.attr.index)
                                          : item.desc.title);
        types->push_back(item.attr.reference ? 7 : TRX::Attr::AttrToZyopType(item.attr.type));
        values->push_back(item.attr);
    }
    return 0;
}

int WELD__ask_feat_tag_from_fset(tag_t set, const char* name, std::vector<tag_t>* features) {
    features->clear();
    if (const int code = weld_checked(set)) return code;
    if (CM_ask_object_of_eid(set)->AskTypeName() == name) features->push_back(set);
    return 0;
}

int WELD__ask_transformation_matrix(tag_t feature, double matrix[16]) {
    if (!TAG_ask_pointer_of_tag(feature)) TRX::OM::ThrowDeletedTagError(feature, "LinkedFeature");
    const VEMO_link_s* link = VEMO_ask_link(feature);
    if (!link) return VEMO_ERR_not_a_link;
    std::memcpy(matrix, link->matrix, sizeof link->matrix);
    return 0;
}

int WELD__is_non_assoc_frozen_spot(tag_t weld, bool* frozen) { return weld_frozen_of(weld, weld_spot, frozen); }
int WELD__is_non_assoc_frozen_seam(tag_t weld, bool* frozen) { return weld_frozen_of(weld, weld_seam, frozen); }

int WELD__ask_feat_set_type(const char* name, int* type) {
    for (int b = 0; b < WELD_set_type_bits; ++b)
        if (std::strcmp(name, weld_set_names[b]) == 0) {
            *type = 1 << b;
            return 0;
        }
    return WELD_ERR_bad_type;
}

int WELD__ask_feat_set_string(int types, std::string* name) {
    if (types < 1 || types > WELD_all_set_types) return WELD_ERR_bad_type;
    name->clear();
    for (int b = 0; b < WELD_set_type_bits; ++b)
        if (types & (1 << b)) {
            if (!name->empty()) *name += "|";
            *name += weld_set_names[b];
        }
    return 0;
}

int WELD__ask_feat_type_of_set(tag_t weld, int* type) {
    if (const int code = weld_checked(weld)) return code;
    *type = WELD_ask_set_type(weld);
    return 0;
}

int WELD__ask_feat_type_of_set2(tag_t weld, int* feature_type) {
    if (const int code = weld_checked(weld)) return code;
    *feature_type = WELD_ask_feature_type(weld);
    return 0;
}

bool WELD__project_pt_normal_to_face(const double point[3], tag_t face, double foot[3]) {
    TOPO_entity e;
    if (!TAG_ask_pointer_of_tag(face)) TRX::OM::ThrowDeletedTagError(face, "Face");
    if (!TOPO_ask_face(face, &e)) TRX::OM::ThrowBadObjectError(face, "Face");
    const KN::FaceClosest c = KN::face_closest_point(e.topology, e.index, point, false, 1e-9);
    std::memcpy(foot, c.point, 3 * sizeof(double));
    return c.where == 1 || c.where == 3;
}

int WELD__get_exp_name_from_ref_attr(tag_t object, const char* title, char* name, tag_t* exp) {
    TRX::OM::Object* o = TAG_ask_pointer_of_tag(object);
    if (!o) TRX::OM::ThrowDeletedTagError(object, "Object");
    TRX::Attr::Desc key;
    key.title = title;
    key.type = TRX::Attr::String;
    TRX::Attr::Attr a;
    if (!TRX::Attr::GetUserAttribute(object, key, &a) || !a.reference) return ATTR_ERR_bad_value;
    const tag_t found = EXP::find(o->OwningPart(), a.value.text);
    if (!found || a.value.text.size() > EXP_name_max) return EXP_ERR_not_found;
    std::memcpy(name, a.value.text.c_str(), a.value.text.size() + 1);
    *exp = found;
    return 0;
}

// --- Guides, sweeps and the objects around a weld ---------------------------------

namespace {

void weld_helpers_live(tag_t object, const char* what) {
    if (!TAG_ask_pointer_of_tag(object)) TRX::OM::ThrowDeletedTagError(object, what);
}

// The ends and the middle of a curve source.
void weld_helpers_three_points(tag_t object, double p[3][3]) {
    const KN::Curve c = CURVE_ask_kernel_curve(object);
    const KN::Range r = KN::ask_range(c);
    KN::evaluate(c, r.start, 0, p[0]);
    KN::evaluate(c, 0.5 * (r.start + r.end), 0, p[1]);
    KN::evaluate(c, r.end, 0, p[2]);
}

bool weld_helpers_near(const double a[3], const double b[3]) {
    double d = 0;
    for (int k = 0; k < 3; ++k) d += (a[k] - b[k]) * (a[k] - b[k]);
    return d <= 1e-12;
}

}  // namespace

int WELD__ask_parent_point(tag_t object, tag_t* point) {
    *point = NULL_TAG;
    weld_helpers_live(object, "Object");
    if (WELD_is_weld(object)) return 0;
    if (!SO_is_so(object)) TRX::OM::ThrowBadObjectError(object, "SmartObject");
    for (tag_t p : SO_ask_parents(object, false))
        if (p != NULL_TAG && RM_ask_entity_type(p) == CURVE_point_type) {
            *point = p;
            break;
        }
    return 0;
}

tag_t WELD__ask_occ_tag_frm_lnk_feat(tag_t feature, tag_t part_occ) {
    if (feature == NULL_TAG) return NULL_TAG;
    weld_helpers_live(feature, "LinkedFeature");
    if (!VEMO_ask_link(feature) || part_occ == NULL_TAG || !OCC_is_part_occurrence(part_occ)) return NULL_TAG;
    const tag_t source = VEMO_ask_link_source_object(feature);
    if (source == NULL_TAG) return NULL_TAG;
    return OCC_find_occurrence(part_occ, source);
}

int WELD__grv_edg_edit_get_data(tag_t weld, WELD_sweep_data_s* sweep, std::vector<tag_t>* guides,
                                std::vector<tag_t>* faces1, std::vector<tag_t>* faces2, std::vector<tag_t>* bodies,
                                tag_t* body) {
    if (const int code = weld_checked(weld)) return code;
    sweep->construction = static_cast<int>(WELD_ask_construction(weld));
    sweep->count = WELD_ask_count(weld);
    sweep->spacing = WELD_ask_spacing(weld);
    sweep->length = WELD_ask_guide_length(weld);
    *guides = WELD_ask_guides(weld);
    *faces1 = WELD_ask_faces(weld, 0);
    *faces2 = WELD_ask_faces(weld, 1);
    *bodies = WELD_ask_bodies(weld);
    *body = bodies->empty() ? NULL_TAG : bodies->front();
    return 0;
}

int WELD__assign_sweep_string(int count, int direction, const int* sizes, const tag_t* objects,
                              std::vector<int>* string_sizes, std::vector<int>* directions,
                              std::vector<tag_t>* string_objects) {
    if (count < 0 || (direction != 1 && direction != -1)) return WELD_ERR_bad_count;
    size_t total = 0;
    for (int i = 0; i < count; ++i) {
        if (sizes[i] < 1 || sizes[i] > 100000) return WELD_ERR_bad_count;
        total += static_cast<size_t>(sizes[i]);
    }
    for (size_t i = 0; i < total; ++i) weld_helpers_live(objects[i], "Object");
    string_sizes->assign(sizes, sizes + count);
    directions->assign(static_cast<size_t>(count), direction);
    string_objects->assign(objects, objects + total);
    return 0;
}

int WELD__ask_corr_edge(const std::vector<tag_t>& objects, tag_t edge, std::vector<tag_t>* edges) {
    edges->clear();
    weld_helpers_live(edge, "Edge");
    TOPO_entity e;
    if (!TOPO_ask_edge(edge, &e)) TRX::OM::ThrowBadObjectError(edge, "Edge");
    double want[3][3];
    weld_helpers_three_points(edge, want);
    std::vector<tag_t> bodies;
    for (tag_t o : objects) {
        if (o == NULL_TAG) continue;
        weld_helpers_live(o, "Object");
        const tag_t b = OM_cast<TRX::SolidBody>(TAG_ask_pointer_of_tag(o)) ? o : TOPO_ask_body_of(o);
        if (b != NULL_TAG && std::find(bodies.begin(), bodies.end(), b) == bodies.end()) bodies.push_back(b);
    }
    for (tag_t b : bodies)
        for (tag_t candidate : TOPO_ask_body(b).edges) {
            if (candidate == edge) continue;
            double p[3][3];
            weld_helpers_three_points(candidate, p);
            const bool same = weld_helpers_near(p[1], want[1]) &&
                              ((weld_helpers_near(p[0], want[0]) && weld_helpers_near(p[2], want[2])) ||
                               (weld_helpers_near(p[0], want[2]) && weld_helpers_near(p[2], want[0])));
            if (same) edges->push_back(candidate);
        }
    return 0;
}

int WELD__ask_extrusion_along_guide(tag_t weld, std::vector<std::vector<tag_t>>* guides,
                                    std::vector<std::vector<tag_t>>* sections) {
    if (const int code = weld_checked(weld)) return code;
    guides->clear();
    sections->clear();
    std::vector<tag_t> g =
        WELD_ask_construction(weld) == weld_fillet ? WELD_ask_fillet_root_edges(weld) : WELD_ask_guides(weld);
    if (!g.empty()) guides->push_back(g);
    for (int side = 0; side < 2; ++side) {
        std::vector<tag_t> f = WELD_ask_faces(weld, side);
        if (!f.empty()) sections->push_back(f);
    }
    return 0;
}

int WELD__ask_sel_faces_from_feature(tag_t weld, tag_t body, int* sides, std::vector<tag_t>* faces) {
    *sides = 0;
    faces->clear();
    if (const int code = weld_checked(weld)) return code;
    weld_helpers_live(body, "Body");
    for (int side = 0; side < 2; ++side)
        for (tag_t f : WELD_ask_faces(weld, side))
            if (TOPO_ask_body_of(f) == body) {
                *sides |= side + 1;
                faces->push_back(f);
            }
    return 0;
}

int WELD__cre_sm_dir_tangent_to_crv(tag_t curve, const double point[3], bool reverse, tag_t* direction,
                                    double vector[3]) {
    *direction = NULL_TAG;
    weld_helpers_live(curve, "Curve");
    if (!CURVE_has_kernel_curve(curve)) TRX::OM::ThrowBadObjectError(curve, "Curve");
    const KN::Curve c = CURVE_ask_kernel_curve(curve);
    const KN::Range r = KN::ask_range(c);
    const KN::Closest near = KN::closest_point(c, point);
    const double span = r.end - r.start;
    const tag_t part = TAG_ask_pointer_of_tag(curve)->OwningPart();
    SO_spec scalar;
    scalar.kind = TRX::SO_parms::scalar_double;
    scalar.value = span > 0 ? (near.parameter - r.start) / span : 0.0;
    SO_spec dir;
    dir.kind = TRX::SO_parms::dirr_on_curve;
    dir.parents = {curve, SO_create(part, scalar)};
    dir.flag = reverse ? 1 : 0;
    const tag_t made = SO_create(part, dir);
    double origin[3];
    SO_ask_direction(made, origin, vector);
    *direction = made;
    return 0;
}

int WELD__get_curve_related_to_face(tag_t weld, tag_t face, int index, tag_t* curve, int* side, tag_t* body) {
    *curve = NULL_TAG;
    *side = 0;
    *body = NULL_TAG;
    if (const int code = weld_checked(weld)) return code;
    weld_helpers_live(face, "Face");
    *body = TOPO_ask_body_of(face);
    for (int s = 0; s < 2 && *side == 0; ++s) {
        const std::vector<tag_t> f = WELD_ask_faces(weld, s);
        if (std::find(f.begin(), f.end(), face) != f.end()) *side = s + 1;
    }
    if (*side == 0) return 0;
    const std::vector<tag_t> g = WELD_ask_guides(weld);
    if (index < 0 || static_cast<size_t>(index) >= g.size()) {
        *side = 0;
        *body = NULL_TAG;
        return WELD_ERR_bad_count;
    }
    *curve = g[static_cast<size_t>(index)];
    return 0;
}
