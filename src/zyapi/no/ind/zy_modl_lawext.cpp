// Law extensions: the checks of the public record (record, strings, spine,
// geometry), creation under a temporary mark, the edit (all of it, or none
// of it), the two inquiries and the release of what they made.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "host/error/error.h"
#include "host/feat/feat.h"
#include "host/feat/lawext.h"
#include "host/kernel/topology.h"
#include "host/law/law.h"
#include "host/om/om.h"
#include "host/sm/sm.h"
#include "host/so/collector.h"
#include "host/topo/topo.h"
#include "host/undo/undo.h"
#include "zy_frame.h"
#include "zy_list_internal.h"
#include "zy_modl.h"
#include "zy_modl_law.h"
#include "zy_modl_law_internal.h"

namespace {

constexpr int kLawextNoData = 875179;
constexpr int kLawextNoCurves = 875242;
constexpr int kLawextBadType = 875072;
constexpr int kLawextNoFaces = 875245;
constexpr int kLawextNoDirection = 875126;
constexpr int kLawextBadSpine = 875091;
constexpr int kLawextNoLaw = 875211;
constexpr int kLawextBadTolerance = 875036;
constexpr int kLawextSpineMismatch = 875090;
constexpr int kLawextNotG1 = 670952;
constexpr int kLawextNoShape = 671366;
constexpr int kLawextNoReference = 690009;
constexpr int kLawextNotLoaded = 670079;
constexpr int kLawextOtherFeature = 875004;
constexpr double kLawextZero = 1e-10;

// Validation errors of the strings to modelling codes: section curves, spine.
int lawext_validation_code(int error, bool spine) {
    static const int curves_codes[8] = {0, 875098, 875094, 875058, 875095, 875096, 875093, 875105};
    static const int spine_codes[8] = {0, 875092, 875088, 875058, 875089, 875090, 875087, 875105};
    if (error >= 1 && error <= 7) return spine ? spine_codes[error] : curves_codes[error];
    return 875052;
}

int lawext_check_record(const ZY_MODL_lawext_data_t* d) {
    if (!d) return kLawextNoData;
    if (!d->curves || d->curves->count < 1) return kLawextNoCurves;
    if (d->type != 0 && d->type != 1) return kLawextBadType;
    if (d->type == 0 && (!d->ref_faces || d->num_ref_faces <= 0)) return kLawextNoFaces;
    if (d->type == 1 && !d->direction) return kLawextNoDirection;
    if (!d->spine || d->spine->count < 0) return kLawextBadSpine;
    // A handle that is no live law (freed, or never one) is refused as missing.
    if (!LAW_is_live(d->length_law) || !LAW_is_live(d->angle_law)) return kLawextNoLaw;
    if (!(d->distance_tolerance > 0) || !(d->angle_tolerance > 0) || !std::isfinite(d->distance_tolerance) ||
        !std::isfinite(d->angle_tolerance))
        return kLawextBadTolerance;
    return 0;
}

// Two sections are the same: as many strings, each with the same curves in
// any order.
bool lawext_same_section(const LAW_section& a, const LAW_section& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        if (a[i].size() != b[i].size()) return false;
        for (tag_t t : a[i])
            if (std::find(b[i].begin(), b[i].end(), t) == b[i].end()) return false;
        for (tag_t t : b[i])
            if (std::find(a[i].begin(), a[i].end(), t) == a[i].end()) return false;
    }
    return true;
}

// The tangent of a chain's curve at its start or end, along the chain.
void lawext_end_tangent(const LAW_chain& c, size_t i, bool at_end, double out[3]) {
    const KN::Range r = KN::ask_range(c.curves[i]);
    const bool curve_end = at_end != c.reversed[i];
    double at[6];
    KN::evaluate(c.curves[i], curve_end ? r.end : r.start, 1, at);
    const double len = std::sqrt(at[3] * at[3] + at[4] * at[4] + at[5] * at[5]);
    for (int k = 0; k < 3; ++k) out[k] = len > 0 ? (c.reversed[i] ? -1 : 1) * at[3 + k] / len : 0.0;
}

bool lawext_is_g1(const LAW_chain& c, double angle_tolerance) {
    for (size_t i = 0; i + 1 < c.curves.size(); ++i) {
        double a[3], b[3];
        lawext_end_tangent(c, i, true, a);
        lawext_end_tangent(c, i + 1, false, b);
        const double dot = std::max(-1.0, std::min(1.0, a[0] * b[0] + a[1] * b[1] + a[2] * b[2]));
        if (std::acos(dot) * 180.0 / M_PI > angle_tolerance) return false;
    }
    return true;
}

double lawext_dot(const double a[3], const double b[3]) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }

// The record's reference faces: a single collector (for a newer feature)
// gives its faces, else the entries; 875245 at the first that is no face.
int lawext_faces(const ZY_MODL_lawext_data_t& d, bool newer, std::vector<tag_t>* faces) {
    faces->clear();
    if (!d.ref_faces || d.num_ref_faces <= 0) return 0;
    if (newer && d.num_ref_faces == 1 && SC_is_collector(d.ref_faces[0]))
        *faces = SC_ask_faces(d.ref_faces[0]);
    else
        faces->assign(d.ref_faces, d.ref_faces + d.num_ref_faces);
    for (tag_t f : *faces)
        if (!OM_cast<TRX::SolidFace>(TAG_ask_pointer_of_tag(f))) return kLawextNoFaces;
    return 0;
}

int lawext_geometry(const ZY_MODL_lawext_data_t& d, const LAW_section& curves, const LAW_section& spine, bool newer) {
    if (!d.direction && (!d.ref_faces || d.num_ref_faces <= 0)) return 0;
    double direction[3] = {0, 0, 0};
    std::vector<tag_t> faces;
    if (d.direction) {
        if (!LAWEXT_direction(d.direction, direction)) return kLawextNoDirection;
    } else if (int rc = lawext_faces(d, newer, &faces)) {
        return rc;
    }
    int status = 0;
    if (!spine.empty()) {
        const std::vector<LAW_chain> s = LAW_chain_section(spine, &status);
        for (const LAW_chain& c : s)
            if (!lawext_is_g1(c, d.angle_tolerance)) return kLawextNotG1;
    }
    const std::vector<LAW_chain> chains = LAW_chain_section(curves, &status);
    std::vector<KN::Curve> all;
    for (const LAW_chain& c : chains) all.insert(all.end(), c.curves.begin(), c.curves.end());
    double shape_dir[3];
    const int shape = chains.empty() ? 0 : LAW_curve_shape(all, d.distance_tolerance, shape_dir);
    if (shape == 0) return kLawextNoShape;
    double mid[3], tangent[3];
    LAW_chain_point(chains[0], 0.5, mid, tangent);
    if (d.direction) {
        if (shape == 1 && std::fabs(std::fabs(lawext_dot(shape_dir, direction)) - 1) <= kLawextZero)
            return kLawextNoReference;
        if (shape == 2 && std::fabs(lawext_dot(shape_dir, direction)) <= kLawextZero) return kLawextNoReference;
        const double c[3] = {direction[1] * tangent[2] - direction[2] * tangent[1],
                             direction[2] * tangent[0] - direction[0] * tangent[2],
                             direction[0] * tangent[1] - direction[1] * tangent[0]};
        if (std::sqrt(lawext_dot(c, c)) <= kLawextZero) return kLawextNoReference;
        return 0;
    }
    for (tag_t f : faces) {
        TOPO_entity e;
        if (!TOPO_ask_face(f, &e) || e.topology.IsNull()) continue;
        const KN::FaceClosest c = KN::face_closest_point(e.topology, e.index, mid, true, 1e-7);
        if (c.distance <= d.distance_tolerance) return 0;
    }
    return kLawextNoReference;
}

// Every check of create and edit, in order; fills the parameters that do
// not depend on the feature (sections, laws, tolerances, options).
int lawext_checks(const ZY_MODL_lawext_data_t* d, bool newer, LAWEXT_parms* p) {
    if (int rc = lawext_check_record(d)) return rc;
    if (int e = zy::law_section_from_string(d->curves, &p->curves, nullptr)) return lawext_validation_code(e, false);
    if (d->spine->count > 0) {
        LAW_chain chain;
        if (int e = zy::law_section_from_string(d->spine, &p->spine, &chain)) return lawext_validation_code(e, true);
    }
    p->length_law = LAW_checked(d->length_law).data;
    p->angle_law = LAW_checked(d->angle_law).data;
    for (const MODL_law_t_data* law : {&p->length_law, &p->angle_law}) {
        if (law->spine.empty()) continue;
        if (p->spine.empty() || !lawext_same_section(p->spine, law->spine)) return kLawextSpineMismatch;
    }
    if (int rc = lawext_geometry(*d, p->curves, p->spine, newer)) return rc;
    p->distance_tolerance = d->distance_tolerance;
    p->angle_tolerance = d->angle_tolerance;
    p->option_1 = d->option_1;
    p->option_2 = d->option_2;
    return 0;
}

// The references: a direction (type 1), or faces with their collector
// (type 0; a newer feature keeps the collector given, or a new one of the
// faces).
void lawext_references(const ZY_MODL_lawext_data_t& d, bool newer, LAWEXT_parms* p) {
    if (d.type == 1) {
        p->direction = d.direction;
        p->face_count = d.num_ref_faces > 0 ? d.num_ref_faces : 0;
        return;
    }
    std::vector<tag_t> faces;
    lawext_faces(d, true, &faces);
    p->faces = faces;
    p->face_count = 0;
    if (!newer) return;
    if (d.num_ref_faces == 1 && SC_is_collector(d.ref_faces[0]))
        p->collector = d.ref_faces[0];
    else
        p->collector = SC_collector_from_faces(faces);
}

// A live feature record, or the code for the tag.
int lawext_feature(tag_t feature) {
    if (!feature || !TAG_ask_pointer_of_tag(feature)) return kLawextNotLoaded;
    if (!LAWEXT_is_a(feature)) return kLawextOtherFeature;
    return 0;
}

string_list* lawext_new_strings(const LAW_section& section) {
    auto* s = static_cast<string_list*>(SM_alloc(sizeof(string_list)));
    ZY_MODL_init_string_list(s);
    try {
        if (!section.empty()) zy::law_string_from_section(section, s);
    } catch (...) {
        SM_free(s);
        throw;
    }
    return s;
}

// Releases a string list the inquiries made (the record too); a record of
// the caller's keeps its record and loses its arrays.
void lawext_free_strings(string_list** strings) {
    if (!*strings) return;
    if (SM_is_host_block(*strings)) {
        ZY_MODL_free_string_list(*strings);
        SM_free(*strings);
    } else if ((*strings)->count > 0) {
        ZY_MODL_free_string_list(*strings);
    }
    *strings = nullptr;
}

int lawext_ask(tag_t feature, ZY_MODL_lawext_data_t* data, bool collector_form) {
    if (int rc = lawext_feature(feature)) return rc;
    ZY_CHECK_ARG(data != nullptr, 2);
    const LAWEXT_parms p = LAWEXT_ask(feature);
    ZY_MODL_lawext_data_t out = *data;
    out.curves = nullptr;
    out.spine = nullptr;
    out.ref_faces = nullptr;
    out.length_law = nullptr;
    out.angle_law = nullptr;
    try {
        out.curves = lawext_new_strings(p.curves);
        out.spine = lawext_new_strings(p.spine);
        out.num_ref_faces = 0;
        if (!p.faces.empty()) {
            out.type = 0;
            const bool newer = (p.algorithm_version & LAWEXT_newer_bit) != 0;
            std::vector<tag_t> refs = collector_form && newer && p.collector ? std::vector<tag_t>{p.collector} : p.faces;
            out.ref_faces = zy::make_tag_array(refs);
            out.num_ref_faces = static_cast<int>(refs.size());
        }
        out.direction = p.direction;
        if (p.direction) out.type = 1;
        out.distance_tolerance = p.distance_tolerance;
        out.angle_tolerance = p.angle_tolerance;
        out.option_1 = p.option_1;
        out.option_2 = p.option_2;
        out.length_law = reinterpret_cast<ZY_MODL_law_object_p_t>(LAW_create(p.length_law));
        out.angle_law = reinterpret_cast<ZY_MODL_law_object_p_t>(LAW_create(p.angle_law));
    } catch (...) {
        lawext_free_strings(&out.curves);
        lawext_free_strings(&out.spine);
        SM_free(out.ref_faces);
        LAW_free(reinterpret_cast<TRX::MODL_law*>(out.length_law));
        throw;
    }
    *data = out;
    return 0;
}

}  // namespace

ZY_API(cpe) int ZY_MODL_create_law_extension(ZY_MODL_lawext_data_p_t data, zy_tag_t* feature) {
    ZY_TRACE("ZY_MODL_create_law_extension");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(feature != nullptr, 2);
    *feature = NULL_TAG;
    ZY_TRY {
        LAWEXT_parms parms;
        if (int rc = lawext_checks(data, true, &parms)) return rc;
        int error = 0;
        const int mark = UNDO_QV_set_mark(0, "ZYAPI Create Law Extension", &error);
        try {
            lawext_references(*data, true, &parms);
            FEAT_record* record = nullptr;
            const int rc = LAWEXT_create(parms, &record);
            if (rc != 0 || !record) {
                UNDO_QV_roll_back_and_delete(mark);
                return rc != 0 ? rc : kLawextNoReference;
            }
            if (mark) UNDO_QV_delete_mark(mark, nullptr);
            *feature = record->Tag();
            return 0;
        } catch (...) {
            UNDO_QV_roll_back_and_delete(mark);
            throw;
        }
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_MODL_edit_law_extension(ZY_MODL_lawext_data_p_t data, zy_tag_t feature) {
    ZY_TRACE("ZY_MODL_edit_law_extension");
    ZY_CHECK_INIT();
    ZY_TRY {
        if (int rc = lawext_feature(feature)) return rc;
        const bool newer = (LAWEXT_ask(feature).algorithm_version & LAWEXT_newer_bit) != 0;
        LAWEXT_parms parms;
        if (int rc = lawext_checks(data, newer, &parms)) return rc;
        // All of the edit or none of it: a tolerance expression that cannot
        // be edited takes back the new curves, spine and references too.
        int error = 0;
        const int mark = UNDO_QV_set_mark(0, nullptr, &error);
        try {
            lawext_references(*data, newer, &parms);
            LAWEXT_edit(feature, parms);
        } catch (...) {
            UNDO_QV_roll_back_and_delete(mark);
            throw;
        }
        if (mark) UNDO_QV_delete_mark(mark, nullptr);
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_MODL_ask_law_extension(zy_tag_t feature, ZY_MODL_lawext_data_p_t data) {
    ZY_TRACE("ZY_MODL_ask_law_extension");
    ZY_CHECK_INIT();
    ZY_TRY {
        return lawext_ask(feature, data, false);
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_MODL_ask_law_extension1(zy_tag_t feature, ZY_MODL_lawext_data_p_t data) {
    ZY_TRACE("ZY_MODL_ask_law_extension1");
    ZY_CHECK_INIT();
    ZY_TRY {
        return lawext_ask(feature, data, true);
    }
    ZY_CATCH;
}

ZY_API(cpe) ZY_NO_INIT_CHECK int ZY_MODL_free_law_extension(ZY_MODL_lawext_data_p_t data, bool free_laws) {
    ZY_TRACE("ZY_MODL_free_law_extension");
    if (!data) return kLawextNoData;
    ZY_TRY {
        if (free_laws) {
            LAW_free(reinterpret_cast<TRX::MODL_law*>(data->length_law));
            LAW_free(reinterpret_cast<TRX::MODL_law*>(data->angle_law));
            data->length_law = nullptr;
            data->angle_law = nullptr;
        }
        lawext_free_strings(&data->curves);
        if (SM_is_host_block(data->ref_faces)) SM_free(data->ref_faces);
        data->ref_faces = nullptr;
        data->num_ref_faces = 0;
        data->direction = NULL_TAG;
        lawext_free_strings(&data->spine);
        return 0;
    }
    ZY_CATCH;
}
