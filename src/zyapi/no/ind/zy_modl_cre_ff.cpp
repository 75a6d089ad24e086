// Skinned free-form features: sheets and bodies through sections (smooth
// or ruled), through a mesh of primary and cross curves, swept along
// guides, and bounded planes; the target-body variants; the option store
// the builders hand the host; the maps of string statuses and host codes.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "host/annot/annot_prefs.h"
#include "host/assy/assy.h"
#include "host/error/error.h"
#include "host/feat/bridge_face.h"
#include "host/feat/feat.h"
#include "host/feat/freeform.h"
#include "host/feat/srfc.h"
#include "host/ki/ki.h"
#include "host/math/math.h"
#include "host/reset.h"
#include "host/topo/topo.h"
#include "zy_frame.h"
#include "zy_temp_mark.h"
#include "zy_modl.h"

namespace {

// --- The option store ---------------------------------------------------------
// What the builders hand the host besides their strings: kept from one
// call to the next for as long as the library is loaded (reset with the
// host); a builder that does not write an entry hands on what an earlier
// call left there.
struct CreFfStore {
    std::string tolerance_texts[3];
    std::string value_texts[6];
    std::string copy_texts[10];
    int ints[5] = {0, 0, 0, 0, 0};
};
CreFfStore cre_ff_store;
const HOST_reset_registration cre_ff_store_registration{
    {"free-form option store", HOST_RESET_interface, nullptr, [] { cre_ff_store = CreFfStore(); }}};

std::string cre_ff_text(double v) {
    char buf[40];
    std::snprintf(buf, sizeof buf, "%.15g", v);
    return buf;
}
double cre_ff_value(const std::string& text) { return text.empty() ? 0.0 : std::strtod(text.c_str(), nullptr); }

void cre_ff_set_tolerances(const double tolerances[3]) {
    for (int i = 0; i < 3; ++i) cre_ff_store.tolerance_texts[i] = cre_ff_text(tolerances[i]);
}
// Alignment 3 takes a vector (three values and three zeros), alignment 4
// six values, any other six zeros; the copies get the same texts.
void cre_ff_set_alignment_values(int alignment, const double* values) {
    for (int i = 0; i < 6; ++i) {
        const bool given = (alignment == 3 && i < 3) || alignment == 4;
        cre_ff_store.value_texts[i] = cre_ff_text(given ? values[i] : 0.0);
        cre_ff_store.copy_texts[i] = cre_ff_store.value_texts[i];
    }
}
// The record's stored options: the whole store, as the host receives it.
void cre_ff_record_options(FREEFORM_record* r) {
    r->params.assign(cre_ff_store.ints, cre_ff_store.ints + 5);
    r->expressions.clear();
    for (const std::string& t : cre_ff_store.value_texts) r->expressions.push_back(cre_ff_value(t));
    r->tolerances.clear();
    for (const std::string& t : cre_ff_store.tolerance_texts) r->tolerances.push_back(cre_ff_value(t));
}

// --- Maps -----------------------------------------------------------------------

constexpr int kCreFfCreationFailed = 875044;
constexpr int kCreFfOtherStatus = 875052;

struct CreFfPair {
    int host, code;
};
const CreFfPair cre_ff_skin_map[] = {
    {670227, 875086}, {670252, 875085}, {670228, 875082}, {670232, 875083}, {670241, 875084}, {670242, 875081},
    {670348, 875098}, {670345, 875097}, {670342, 875094}, {670343, 875095}, {670344, 875096}, {670341, 875093},
    {670358, 875104}, {670356, 875103}, {670351, 875100}, {670353, 875101}, {670354, 875102}, {670350, 875099},
    {670330, 875092}, {670307, 875091}, {670268, 875088}, {670274, 875089}, {670275, 875090}, {670267, 875087},
    {670039, 875068}, {670159, 875062}, {670173, 875064}, {670174, 875065}, {670175, 875067}, {670069, 875059},
    {670071, 875061}, {670113, 875060}, {670072, 875377}, {670337, 875057}, {670340, 875056}, {670359, 875192},
    {670365, 875377}, {670041, 875372}, {670366, 875373}, {670047, 875044}, {670155, 875058}, {670157, 875288},
    {670158, 875240}, {670333, 875053}, {670368, 875385}, {671410, 875055}, {671019, 875113}, {670018, 875105},
    {670220, 875074}, {670221, 875069}, {670217, 875071}, {670218, 875070}, {670334, 875073}, {670335, 875080},
    {670336, 875076}, {670223, 875077}, {670224, 875078}, {670226, 875075},
};

// String roles: the columns of the status map.
enum CreFfRole { cre_ff_sections, cre_ff_primary, cre_ff_cross, cre_ff_spine, cre_ff_guides };
// Statuses 1 to 7 by role (status 3 and 7 the same for every role).
const int cre_ff_status_map[5][7] = {
    {875086, 875082, 875058, 875083, 875084, 875081, 875105},  // sections, boundary
    {875098, 875094, 875058, 875095, 875096, 875093, 875105},  // the mesh's primary curves
    {875104, 875100, 875058, 875101, 875102, 875099, 875105},  // cross curves
    {875092, 875088, 875058, 875089, 875090, 875087, 875105},  // spine
    {875080, 875076, 875058, 875077, 875078, 875075, 875105},  // guides of the sweep
};

int cre_ff_map_status(int status, CreFfRole role) {
    if (status == 0) return 0;
    if (status < 1 || status > 7) return kCreFfOtherStatus;
    return cre_ff_status_map[role][status - 1];
}

// --- Strings ------------------------------------------------------------------------

int cre_ff_count(const string_list* list) { return list ? list->count : 0; }

// The caller's strings; false when the list cannot be read (a count with
// a missing array or a negative size).
bool cre_ff_strings(const string_list* list, std::vector<FREEFORM_string>* out) {
    out->clear();
    if (!list || list->count <= 0) return true;
    if (!list->sizes || !list->directions || !list->objects) return false;
    size_t at = 0;
    for (int i = 0; i < list->count; ++i) {
        if (list->sizes[i] < 0) return false;
        FREEFORM_string s;
        s.direction = list->directions[i];
        s.objects.assign(list->objects + at, list->objects + at + size_t(list->sizes[i]));
        at += size_t(list->sizes[i]);
        out->push_back(std::move(s));
    }
    return true;
}

bool cre_ff_has_occurrence(const string_list* list) {
    if (!list || list->count <= 0 || !list->sizes || !list->objects) return false;
    long n = 0;
    for (int i = 0; i < list->count; ++i) n += list->sizes[i] > 0 ? list->sizes[i] : 0;
    for (long i = 0; i < n; ++i)
        if (OCC_is_occurrence(list->objects[i])) return true;
    return false;
}

int cre_ff_check(const std::vector<FREEFORM_string>& strings, double tolerance, CreFfRole role) {
    return cre_ff_map_status(SKIN_check_strings(strings, tolerance), role);
}

// Faces of the ends or the sides: the caller's array compacted in place
// (the given faces first, in order, the rest NULL_TAG), beside a flag per
// position of the caller's array.
void cre_ff_faces(zy_tag_t* faces, int n, FREEFORM_record* r) {
    r->face_refs.clear();
    r->side_face_counts.clear();
    if (!faces) return;
    std::vector<zy_tag_t> given;
    for (int i = 0; i < n; ++i) {
        r->side_face_counts.push_back(faces[i] != NULL_TAG ? 1 : 0);
        if (faces[i] != NULL_TAG) given.push_back(faces[i]);
    }
    for (int i = 0; i < n; ++i) faces[i] = size_t(i) < given.size() ? given[size_t(i)] : NULL_TAG;
    r->face_refs.assign(given.begin(), given.end());
}


// Steps after the checks of every builder: the sign (combined only when
// the record builds a solid) and the feature.
int cre_ff_make(const char* type, const FREEFORM_record& r, int sign, bool body_solid, zy_tag_t* feature) {
    // The host's creation service: a failure it raises reaches the
    // export's handler, past the builder's mark, which takes back the call.
    HOST__check_fault(r.kind == 2 || r.kind == 3 ? "SKIN_CONSTR_create_frec" : "SKIN_ui_create");
    bool solid = false;
    if (body_solid && sign >= 1 && sign <= 3) {
        try {
            solid = FREEFORM_builds_solid(type, r);
        } catch (const TRX::Error::Exception&) {
            return kCreFfCreationFailed;
        }
    }
    tag_t made = 0;
    if (FREEFORM_create(type, r, solid ? sign : 0, &made) != 0) return kCreFfCreationFailed;
    *feature = made;
    return 0;
}

double cre_ff_floor(double tolerance) { return tolerance < 1e-9 ? srfc1().distance : tolerance; }

bool cre_ff_unit(const double* v) {
    double m = 0, u[3];
    return v && VEC3_unitize(v, EQ_ask_length_tolerance(), &m, u);
}

// --- The builders ---------------------------------------------------------------------

int cre_ff_thru(string_list* sections, string_list* spine, int patch, int alignment, const double* values, int degree,
                int closed, int body_type, int sign, double tolerances[3], zy_tag_t end_faces[2],
                const int* end_options, const int extra[3], zy_tag_t* feature) {
    const int n = cre_ff_count(sections);
    if (n < 2 || n > 150) return 875085;
    if (alignment < 1 || alignment > 6) return 875055;
    if (alignment == 3 && !cre_ff_unit(values)) return 875053;
    if ((alignment == 3 || alignment == 4) && !values) return ::zy::arg_code(5);
    if (alignment == 5 && cre_ff_count(spine) != 1) return 875091;
    if (patch != 1 && patch != 2) return 875059;
    if (patch == 2 && (closed != 0 && closed != 1)) return 875061;
    if (patch == 2 && closed == 1 && n <= 2) return 875061;
    if (patch == 2 && (degree < 1 || degree > 2147483600)) return 875060;
    if (cre_ff_has_occurrence(sections) || cre_ff_has_occurrence(spine)) return 875161;
    FREEFORM_record r;
    if (!cre_ff_strings(sections, &r.sections)) return ::zy::arg_code(1);
    if (!cre_ff_strings(spine, &r.spine)) return ::zy::arg_code(2);
    zy::TempMark mark("ZYAPI Create Thru Curves");
    const double tol = cre_ff_floor(tolerances[0]);
    const double floored[3] = {tol, tolerances[1], tolerances[2]};
    cre_ff_set_tolerances(floored);
    int* o = cre_ff_store.ints;
    o[0] = alignment == 6 ? 7 : alignment;
    o[1] = patch == 2 && closed == 1 ? 3 : patch;
    o[3] = patch == 2 ? degree : 0;
    o[4] = patch == 2 ? closed : 0;
    if (patch == 2 && n < degree + 1) return mark.done(875085);
    o[2] = tolerances[0] > 0 ? 1 : 0;  // the fit method: by tolerance, or exact
    cre_ff_set_alignment_values(alignment, values);
    if (int rc = cre_ff_check(r.sections, tol, cre_ff_sections)) return mark.done(rc);
    if (alignment == 5)
        if (int rc = cre_ff_check(r.spine, tol, cre_ff_spine)) return mark.done(rc);
    r.kind = 3;
    r.alignment = o[0];
    cre_ff_record_options(&r);
    if (body_type == 1) r.flags |= 2;
    cre_ff_faces(end_faces, 2, &r);
    for (int i = 0; i < 2; ++i) r.side_values.push_back(end_options ? end_options[i] : 0);
    if (extra)
        for (int i = 0; i < 3; ++i) r.side_values.push_back(extra[i]);
    return mark.done(cre_ff_make("THRU_CURVE", r, sign, body_type == 1, feature));
}

int cre_ff_mesh(string_list* primary, string_list* cross, string_list* spine, int primary_option, int first_option,
                int body_type, int fourth_option, int sign, double tolerances[3], zy_tag_t faces[4],
                const int* face_options, const int extra[2], zy_tag_t* feature) {
    const int np = cre_ff_count(primary), nc = cre_ff_count(cross), ns = cre_ff_count(spine);
    if (np < 2 || np > 150) return 875097;
    if (nc < 2 || nc > 150) return 875103;
    if (ns < 0 || ns > 1) return 875091;
    if (first_option < 1 || first_option > 3) return 875056;
    if (fourth_option != 0 && fourth_option != 1) return 875192;
    if (primary_option < 0 || primary_option > 3) return 875057;
    FREEFORM_record r;
    if (!cre_ff_strings(primary, &r.sections)) return ::zy::arg_code(1);
    if (!cre_ff_strings(cross, &r.guides)) return ::zy::arg_code(2);
    if (!cre_ff_strings(spine, &r.spine)) return ::zy::arg_code(3);
    zy::TempMark mark("ZYAPI Create Curve Mesh");
    cre_ff_set_tolerances(tolerances);
    cre_ff_store.ints[0] = first_option;
    cre_ff_store.ints[3] = fourth_option;
    const double tol = tolerances[0];
    if (int rc = cre_ff_check(r.sections, tol, cre_ff_primary)) return mark.done(rc);
    if (int rc = cre_ff_check(r.guides, tol, cre_ff_cross)) return mark.done(rc);
    // A spine orients the sections; the mesh builds without it (the
    // strings' own curves place the sheet), so it is checked and kept.
    if (ns == 1)
        if (int rc = cre_ff_check(r.spine, tol, cre_ff_spine)) return mark.done(rc);
    r.kind = 2;
    cre_ff_record_options(&r);
    if (body_type == 1) r.flags |= 2;
    cre_ff_faces(faces, 4, &r);
    for (int i = 0; i < 4; ++i) r.side_values.push_back(face_options ? face_options[i] : 0);
    if (extra)
        for (int i = 0; i < 2; ++i) r.side_values.push_back(extra[i]);
    return mark.done(cre_ff_make("THRU_CURVE_MESH", r, sign, body_type == 1, feature));
}

int cre_ff_ruled(string_list* sections, string_list* spine, int alignment, const double* values, int section_option,
                 int body_type, int sign, double tolerances[3], zy_tag_t* feature) {
    if (cre_ff_count(sections) != 2) return 875085;
    if (alignment < 1 || alignment > 5) return 875055;
    if (alignment == 3 && !cre_ff_unit(values)) return 875053;
    if ((alignment == 3 || alignment == 4) && !values) return ::zy::arg_code(4);
    if (alignment == 5 && cre_ff_count(spine) != 1) return 875091;
    if (section_option != 0 && section_option != 1) return 875057;
    if (cre_ff_count(spine) < 0 || cre_ff_count(spine) > 1) return 875091;
    FREEFORM_record r;
    if (!cre_ff_strings(sections, &r.sections)) return ::zy::arg_code(1);
    if (!cre_ff_strings(spine, &r.spine)) return ::zy::arg_code(2);
    zy::TempMark mark("ZYAPI Create Ruled");
    const double tol = cre_ff_floor(tolerances[0]);
    const double floored[3] = {tol, tolerances[1], tolerances[2]};
    cre_ff_set_tolerances(floored);
    const int options[5] = {alignment, 2, tolerances[0] > 0 ? 1 : 0, 1, 0};
    for (int i = 0; i < 5; ++i) cre_ff_store.ints[i] = options[i];
    cre_ff_set_alignment_values(alignment, values);
    if (int rc = cre_ff_check(r.sections, tol, cre_ff_sections)) return mark.done(rc);
    if (alignment == 5)
        if (int rc = cre_ff_check(r.spine, tol, cre_ff_spine)) return mark.done(rc);
    r.kind = 4;
    r.alignment = alignment;
    cre_ff_record_options(&r);
    if (body_type == 1) r.flags |= 2;
    return mark.done(cre_ff_make("RULED", r, sign, body_type == 1, feature));
}

// A target variant's sign and target: the target's kernel body becomes the
// part's current target.
int cre_ff_target(int sign, zy_tag_t target, int sign_code, int target_code) {
    if (sign != 0 && (sign < 1 || sign > 3)) return sign_code;
    if (sign != 0 && target == NULL_TAG) return target_code;
    if (target == NULL_TAG) return 0;
    const uint64_t body = ES_solid_ask_brakken_tag(target);
    if (!body) return 875288;
    BREF_set_current_target(CM__ask_current_part_ptr(), body);
    return 0;
}

int cre_ff_map_skin(int code) {
    for (const CreFfPair& p : cre_ff_skin_map)
        if (p.host == code) return p.code;
    return code;
}

}  // namespace

ZY_API(cpe) int ZY_MODL_create_thru_curves(string_list* sections, string_list* spine, int* patch_kind, int* alignment,
                                           double* values, int* degree, int* closed, int* body_type,
                                           ZY_FEATURE_SIGNS sign, double tolerances[3], zy_tag_t end_faces[2],
                                           int* end_face_options, zy_tag_t* feature) {
    ZY_TRACE("ZY_MODL_create_thru_curves");
    if (feature) *feature = NULL_TAG;
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(sections != nullptr, 1);
    ZY_CHECK_ARG(patch_kind != nullptr, 3);
    ZY_CHECK_ARG(alignment != nullptr, 4);
    ZY_CHECK_ARG(degree != nullptr, 6);
    ZY_CHECK_ARG(closed != nullptr, 7);
    ZY_CHECK_ARG(body_type != nullptr, 8);
    ZY_CHECK_ARG(tolerances != nullptr, 10);
    ZY_CHECK_ARG(feature != nullptr, 13);
    ZY_TRY {
        return cre_ff_thru(sections, spine, *patch_kind, *alignment, values, *degree, *closed, *body_type, sign,
                           tolerances, end_faces, end_face_options, nullptr, feature);
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_MODL_create_curve_mesh(string_list* primary, string_list* cross, string_list* spine,
                                          int* primary_option, int* first_option, int* body_type, int* fourth_option,
                                          ZY_FEATURE_SIGNS sign, double tolerances[3], zy_tag_t faces[4],
                                          int* face_options, zy_tag_t* feature) {
    ZY_TRACE("ZY_MODL_create_curve_mesh");
    if (feature) *feature = NULL_TAG;
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(primary != nullptr, 1);
    ZY_CHECK_ARG(cross != nullptr, 2);
    ZY_CHECK_ARG(primary_option != nullptr, 4);
    ZY_CHECK_ARG(first_option != nullptr, 5);
    ZY_CHECK_ARG(body_type != nullptr, 6);
    ZY_CHECK_ARG(fourth_option != nullptr, 7);
    ZY_CHECK_ARG(tolerances != nullptr, 9);
    ZY_CHECK_ARG(feature != nullptr, 12);
    ZY_TRY {
        return cre_ff_mesh(primary, cross, spine, *primary_option, *first_option, *body_type, *fourth_option, sign,
                           tolerances, faces, face_options, nullptr, feature);
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_MODL_create_ruled(string_list* sections, string_list* spine, int* alignment, double* values,
                                     int* section_option, int* body_type, ZY_FEATURE_SIGNS sign,
                                     double tolerances[3], zy_tag_t* feature) {
    ZY_TRACE("ZY_MODL_create_ruled");
    if (feature) *feature = NULL_TAG;
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(sections != nullptr, 1);
    ZY_CHECK_ARG(alignment != nullptr, 3);
    ZY_CHECK_ARG(section_option != nullptr, 5);
    ZY_CHECK_ARG(body_type != nullptr, 6);
    ZY_CHECK_ARG(tolerances != nullptr, 8);
    ZY_CHECK_ARG(feature != nullptr, 9);
    ZY_TRY {
        return cre_ff_ruled(sections, spine, *alignment, values, *section_option, *body_type, sign, tolerances,
                            feature);
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_MODL_create_bplane(string_list* boundary, double tolerances[3], zy_tag_t* feature) {
    ZY_TRACE("ZY_MODL_create_bplane");
    if (feature) *feature = NULL_TAG;
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(boundary != nullptr, 1);
    ZY_CHECK_ARG(tolerances != nullptr, 2);
    ZY_CHECK_ARG(feature != nullptr, 3);
    ZY_TRY {
        const int n = cre_ff_count(boundary);
        if (n < 1 || n > 150) return 875085;
        FREEFORM_record r;
        if (!cre_ff_strings(boundary, &r.sections)) return ::zy::arg_code(1);
        zy::TempMark mark("ZYAPI Create Bplane");
        cre_ff_set_tolerances(tolerances);
        if (int rc = cre_ff_check(r.sections, std::max(tolerances[0], srfc1().distance), cre_ff_sections))
            return mark.done(rc);
        r.kind = 5;
        cre_ff_record_options(&r);
        return mark.done(cre_ff_make("BPLANE", r, 0, false, feature));
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_MODL_create_sweep(string_list* guides, string_list* sections, string_list* spine,
                                     skin_method_list* orientation, skin_method_list* scaling, int* alignment,
                                     int* section_option, int* extra_option, ZY_FEATURE_SIGNS sign,
                                     double* tolerances, zy_tag_t* feature) {
    ZY_TRACE("ZY_MODL_create_sweep");
    if (feature) *feature = NULL_TAG;
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(guides != nullptr, 1);
    ZY_CHECK_ARG(sections != nullptr, 2);
    ZY_CHECK_ARG(alignment != nullptr, 6);
    ZY_CHECK_ARG(tolerances != nullptr, 10);
    ZY_CHECK_ARG(feature != nullptr, 11);
    ZY_TRY {
        const int ng = cre_ff_count(guides), ns = cre_ff_count(sections);
        if (*alignment != 1 && *alignment != 2) return 875055;
        if (ng < 1 || ng > 3) return 875079;
        if (cre_ff_count(spine) < 0 || cre_ff_count(spine) > 1) return 875091;
        if (ns < 1 || ns > 150) return 875085;
        if (ng == 1) {
            if (!orientation) return ::zy::arg_code(4);
            if (!scaling) return ::zy::arg_code(5);
            if (orientation->method < 1 || orientation->method > 7) return 875072;
            if ((scaling->method < 1 || scaling->method > 5) && scaling->method != 8) return 875066;
            if (scaling->method == 2 && scaling->option != 1 && scaling->option != 2) return 875063;
        }
        if (ns > 1) {
            if (!section_option) return ::zy::arg_code(7);
            if (*section_option != 1 && *section_option != 2) return 875054;
        }
        FREEFORM_record r;
        if (!cre_ff_strings(guides, &r.guides)) return ::zy::arg_code(1);
        if (!cre_ff_strings(sections, &r.sections)) return ::zy::arg_code(2);
        if (!cre_ff_strings(spine, &r.spine)) return ::zy::arg_code(3);
        zy::TempMark mark("ZYAPI Create Sweep");
        const double tol = tolerances[0];
        // Error classes: 1 the guides, 2 the sections, 3 the spine.
        if (int rc = cre_ff_check(r.guides, tol, cre_ff_guides)) return mark.done(rc);
        if (int rc = cre_ff_check(r.sections, tol, cre_ff_sections)) return mark.done(rc);
        if (int rc = cre_ff_check(r.spine, tol, cre_ff_spine)) return mark.done(rc);
        r.kind = 1;
        r.alignment = *alignment;
        r.tolerances.assign(tolerances, tolerances + 3);
        r.params.assign(5, 0);
        r.params[2] = ns > 1 ? *section_option : (ng == 1 && scaling->method == 2 ? scaling->option : 0);
        r.expressions.assign(6, 0.0);
        if (ng == 1) {
            r.params[3] = orientation->method;
            r.params[4] = scaling->method;
            for (int i = 0; i < 3; ++i) r.expressions[size_t(i)] = orientation->values[i];
            for (int i = 0; i < 3; ++i) r.expressions[size_t(3 + i)] = scaling->values[i];
        }
        if (extra_option) r.side_values.push_back(*extra_option);
        return mark.done(cre_ff_make("SWEEP", r, sign, true, feature));
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_MODL_create_ruled1(string_list* sections, string_list* spine, int* alignment, double* values,
                                      int* section_option, int* body_type, ZY_FEATURE_SIGNS sign, zy_tag_t target,
                                      double tolerances[3], zy_tag_t* feature) {
    ZY_TRACE("ZY_MODL_create_ruled1");
    if (feature) *feature = NULL_TAG;
    ZY_CHECK_INIT();
    ZY_TRY {
        zy::TempMark mark("ZYAPI Create Ruled1");
        if (int rc = cre_ff_target(sign, target, 1105015, 1105016)) return mark.done(rc);
        return mark.done(
            ZY_MODL_create_ruled(sections, spine, alignment, values, section_option, body_type, sign, tolerances, feature));
    }
    ZY_CATCH;
}

// A host failure of the target variants comes back through the map of
// host codes.
#define CRE_FF_CATCH_MAPPED                                                                                      \
    catch (const std::exception& cre_ff_caught_) {                                                              \
        return cre_ff_map_skin(                                                                                 \
            ZY_SECTION_FAIL(::zy::handle_exception(cre_ff_caught_, ::zy::source_name(__FILE__), __LINE__, 3))); \
    }

ZY_API(cpe) int ZY_MODL_create_thru_curves1(string_list* sections, string_list* spine, int* patch_kind, int* alignment,
                                            double* values, int* degree, int* closed, int* body_type,
                                            int* end_continuity, ZY_FEATURE_SIGNS sign, zy_tag_t target,
                                            double tolerances[3], zy_tag_t end_faces[2], int* end_face_options,
                                            int* start_tangency, int* end_tangency, zy_tag_t* feature) {
    ZY_TRACE("ZY_MODL_create_thru_curves1");
    if (feature) *feature = NULL_TAG;
    ZY_CHECK_INIT();
    ZY_TRY {
        if (int rc = cre_ff_target(sign, target, 1105028, 1105037)) return rc;
        ZY_CHECK_ARG(sections != nullptr, 1);
        ZY_CHECK_ARG(patch_kind != nullptr, 3);
        ZY_CHECK_ARG(alignment != nullptr, 4);
        ZY_CHECK_ARG(degree != nullptr, 6);
        ZY_CHECK_ARG(closed != nullptr, 7);
        ZY_CHECK_ARG(body_type != nullptr, 8);
        ZY_CHECK_ARG(tolerances != nullptr, 12);
        ZY_CHECK_ARG(feature != nullptr, 17);
        HOST__check_fault("SKIN_cre_zy_thru_curves1");
        const int extra[3] = {end_continuity ? *end_continuity : 0, start_tangency ? *start_tangency : 0,
                              end_tangency ? *end_tangency : 0};
        return cre_ff_map_skin(cre_ff_thru(sections, spine, *patch_kind, *alignment, values, *degree, *closed,
                                           *body_type, sign, tolerances, end_faces, end_face_options, extra, feature));
    }
    CRE_FF_CATCH_MAPPED
}

ZY_API(cpe) int ZY_MODL_create_curve_mesh1(string_list* primary, string_list* cross, string_list* spine,
                                           int* primary_option, int* first_option, int* body_type,
                                           int* spine_option, int* fourth_option, ZY_FEATURE_SIGNS sign,
                                           zy_tag_t target, double tolerances[3], zy_tag_t faces[4],
                                           int* face_options, int* boundary_continuity, zy_tag_t* feature) {
    ZY_TRACE("ZY_MODL_create_curve_mesh1");
    if (feature) *feature = NULL_TAG;
    ZY_CHECK_INIT();
    ZY_TRY {
        if (int rc = cre_ff_target(sign, target, 1105027, 1105028)) return rc;
        ZY_CHECK_ARG(primary != nullptr, 1);
        ZY_CHECK_ARG(cross != nullptr, 2);
        ZY_CHECK_ARG(primary_option != nullptr, 4);
        ZY_CHECK_ARG(first_option != nullptr, 5);
        ZY_CHECK_ARG(body_type != nullptr, 6);
        ZY_CHECK_ARG(fourth_option != nullptr, 8);
        ZY_CHECK_ARG(tolerances != nullptr, 11);
        ZY_CHECK_ARG(feature != nullptr, 15);
        HOST__check_fault("SKIN_cre_zy_curve_mesh1");
        const int extra[2] = {spine_option ? *spine_option : 0, boundary_continuity ? *boundary_continuity : 0};
        return cre_ff_map_skin(cre_ff_mesh(primary, cross, spine, *primary_option, *first_option, *body_type,
                                           *fourth_option, sign, tolerances, faces, face_options, extra, feature));
    }
    CRE_FF_CATCH_MAPPED
}

// --- Bridge faces ---------------------------------------------------------------

namespace {

// A face, edge, side face or side edge as the bridge's checks see it: 0,
// or the code of the first of its checks that fails.
int cre_ff_bridge_entity(tag_t tag, bool face) {
    if (!tag || !TAG_ask_pointer_of_tag(tag)) return 875027;
    TOPO_entity e;
    if (face) return TOPO_ask_face(tag, &e) && !e.topology.IsNull() ? 0 : 875028;
    return TOPO_ask_edge(tag, &e) && !e.topology.IsNull() ? 0 : 875031;
}

// A drag string: 0 and its strings (none for a null list), or the code of
// its check as a curve mesh's primary curves.
int cre_ff_bridge_drag(const string_list* list, std::vector<FREEFORM_string>* out) {
    out->clear();
    if (!list) return 0;
    if (list->count < 1 || !cre_ff_strings(list, out)) return cre_ff_map_status(1, cre_ff_primary);
    if (cre_ff_has_occurrence(list)) return cre_ff_map_status(7, cre_ff_primary);
    return cre_ff_check(*out, srfc1().distance, cre_ff_primary);
}

int cre_ff_bridge_code(int status) {
    switch (status) {
        case 0: return 0;
        case 671121: return 875181;
        case 671123: return 875176;
        default: return 875185;
    }
}

}  // namespace

ZY_API(cpe) int ZY_MODL_create_bridge_face(int continuity, int, zy_tag_t faces[2], zy_tag_t edges[2], int senses[2],
                                           string_list* first_drag, string_list* second_drag, zy_tag_t side_faces[2],
                                           zy_tag_t side_edges[2], zy_tag_t* feature) {
    ZY_TRACE("ZY_MODL_create_bridge_face");
    if (feature) *feature = NULL_TAG;
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(faces != nullptr, 3);
    ZY_CHECK_ARG(edges != nullptr, 4);
    ZY_CHECK_ARG(senses != nullptr, 5);
    ZY_CHECK_ARG(side_faces != nullptr, 8);
    ZY_CHECK_ARG(side_edges != nullptr, 9);
    ZY_CHECK_ARG(feature != nullptr, 10);
    ZY_TRY {
        zy::TempMark mark("ZYAPI Create Bridge Face");
        if (continuity != 1 && continuity != 2) return mark.done(875182);
        // Every check runs; the last that fails decides.
        int rc = 0;
        for (int k = 0; k < 2; ++k) {
            if (int c = cre_ff_bridge_entity(faces[k], true)) rc = c;
            if (int c = cre_ff_bridge_entity(edges[k], false)) rc = c;
            if (side_faces[k])
                if (int c = cre_ff_bridge_entity(side_faces[k], true)) rc = c;
            if (side_edges[k])
                if (int c = cre_ff_bridge_entity(side_edges[k], false)) rc = c;
        }
        for (int k = 0; k < 2; ++k)
            if (senses[k] != 1 && senses[k] != -1) rc = 875050;
        BRIDGESRF_data_s data;
        const string_list* drags[2] = {first_drag, second_drag};
        for (int k = 0; k < 2; ++k)
            if (int c = cre_ff_bridge_drag(drags[k], &data.drags[k])) rc = c;
        const int shaping = (side_faces[0] ? 1 : 0) + (side_faces[1] ? 1 : 0) + (first_drag ? 1 : 0) +
                            (second_drag ? 1 : 0);
        if (shaping > 2) rc = 875206;
        if (rc) return mark.done(rc);
        for (int k = 0; k < 2; ++k) {
            data.faces[k] = faces[k];
            data.edges[k] = edges[k];
            data.senses[k] = senses[k];
            data.continuity[k] = continuity;
            data.side_faces[k] = side_faces[k];
            data.side_edges[k] = side_edges[k];
        }
        data.tolerances[0] = srfc1().distance;
        data.tolerances[1] = 0.0;
        tag_t made = 0;
        if (int status = BRIDGESRF_pi_method(data, &made)) return mark.done(cre_ff_bridge_code(status));
        *feature = made;
        return mark.done(0);
    }
    ZY_CATCH;
}
