// Free-form edits: B-surface faces trimmed to a parameter window or divided
// at a parameter line, sheets trimmed by curves, faces and planes, the
// strings of surfaces through curves and curve meshes, thickened sheets and
// the base face of offset surfaces.  Each edit sets a visible mark without a
// name; the isoparametric edits and the base-face change leave it when they
// succeed (the user undoes the edit with it), the others remove it; an edit
// that fails is rolled back and its mark removed.  A face edit makes the
// body's feature a stored-shape feature ("BREP") holding the edited shape.
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "host/display/display.h"
#include "host/feat/ffedit.h"
#include "host/assy/assy.h"
#include "host/curve/curve.h"
#include "host/feat/datum.h"
#include "host/feat/freeform.h"
#include "host/feat/ssoffset.h"
#include "host/sm/sm.h"
#include "host/topo/topo.h"
#include "host/undo/undo.h"
#include "zy_frame.h"
#include "zy_modl.h"
#include "zy_modl_topo_internal.h"
#include "zy_modl_trim_internal.h"
#include "zy_retiring_internal.h"

namespace {

constexpr double ffedit_tol = 1e-8;
constexpr int ffedit_ERR_window = 1105005;       // an empty window, a division at the face's edge
constexpr int ffedit_ERR_no_face = 875144;       // no face of the object
constexpr int ffedit_ERR_not_bsurface = 875125;  // not a B-surface face
constexpr int ffedit_ERR_no_sides = 875149;      // the surface's side data cannot be read
constexpr int ffedit_ERR_closed = 875146;        // a closed direction cannot be cut
constexpr int ffedit_ERR_degenerate = 875138;    // a collapsed side allows no such cut
constexpr int ffedit_ERR_trim = 875148;          // a trim failed
constexpr int ffedit_ERR_divide = 875147;        // a division failed
constexpr int ffedit_ERR_no_kernel = 875288;     // no kernel entity
constexpr int ffedit_bsurface_class = 43;        // pxpsus's class of a B-spline surface
enum { ffedit_u_start, ffedit_u_end, ffedit_v_start, ffedit_v_end };

bool ffedit_near(double a, double b) { return std::fabs(a - b) <= ffedit_tol; }

// A mark that rolls the model back and goes unless it is kept.
class FfeditMark {
public:
    FfeditMark() : mark_(UNDO_QV_set_mark(1, nullptr, &error_)) {}
    ~FfeditMark() {
        if (!kept_) UNDO_QV_roll_back_and_delete(mark_);
    }
    void keep() { kept_ = true; }
    // The edit stands and the mark goes.
    void drop() {
        kept_ = true;
        if (mark_) UNDO_QV_delete_mark(mark_, nullptr);
    }
    bool set() const { return mark_ != 0; }

private:
    int error_ = 0;
    int mark_;
    bool kept_ = false;
};

// Steps 3 to 5 of both edits: the face, its kernel face, a B-surface, its
// side data.  0 and the sides, or the code.
int ffedit_checked_face(tag_t face, KN::IsoSides* sides) {
    if (!face || !TAG_ask_pointer_of_tag(face) || OCC_is_occurrence(face) || !zy::topo::is_solid(face, TOPO_face_subtype))
        return ffedit_ERR_no_face;
    TOPO_entity e;
    if (!TOPO_ask_face(face, &e) || e.topology.IsNull()) return ffedit_ERR_no_kernel;
    if (pxpsus(face) != ffedit_bsurface_class) return ffedit_ERR_not_bsurface;
    try {
        *sides = FFEDIT_ask_sides(face);
    } catch (const TRX::Error::Exception&) {
        return ffedit_ERR_no_sides;
    }
    return sides->bsurface ? 0 : ffedit_ERR_not_bsurface;
}

// Steps 8 and 9: the face still there (the edits are features of its body,
// after the body's own), the face drawn again.
int ffedit_finish(tag_t face) {
    TOPO_entity e;
    if (!TOPO_ask_face(face, &e) || e.topology.IsNull()) return ffedit_ERR_no_kernel;
    DSS_REGEN_regen_object(face);
    return 0;
}

// The trims of one direction (1 u, 2 v) for the window [a, b]: 0 or the
// code of the first that fails.
int ffedit_trim_direction(tag_t face, int direction, double a, double b) {
    struct Cut {
        double at;
        int side;
    };
    Cut cuts[2];
    int n = 0;
    if (std::fabs(a) >= 1) {
        cuts[n++] = {b, 1};
        cuts[n++] = {a / b, 2};
    } else if (std::fabs(a) > ffedit_tol) {
        cuts[n++] = {a, 2};
        if (std::fabs(b - 1) > ffedit_tol) cuts[n++] = {(b - a) / (1 - a), 1};
    } else if (std::fabs(b - 1) > ffedit_tol) {
        cuts[n++] = {b, 1};
    }
    for (int i = 0; i < n; ++i) {
        int error = 0;
        j4329(face, direction, cuts[i].at, cuts[i].side, &error);
        if (error) return ffedit_ERR_trim;
    }
    return 0;
}

}  // namespace

ZY_API(cpe) int ZY_MODL_isotrim_face(zy_tag_t* face, double window[4]) {
    ZY_TRACE("ZY_MODL_isotrim_face");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(face != nullptr, 1);
    ZY_CHECK_ARG(window != nullptr, 2);
    ZY_TRY {
        const double w[4] = {window[0], window[1], window[2], window[3]};
        for (double x : w)
            if (!std::isfinite(x)) return ffedit_ERR_window;
        if (!(w[0] < w[1]) || !(w[2] < w[3])) return ffedit_ERR_window;
        FfeditMark mark;
        KN::IsoSides sides;
        if (int rc = ffedit_checked_face(*face, &sides)) return rc;
        // A closed direction stays whole.
        for (int d = 0; d < 2; ++d)
            if (sides.closed[d] && !(ffedit_near(w[2 * d], 0) && ffedit_near(w[2 * d + 1], 1))) return ffedit_ERR_closed;
        // A collapsed side lets only the opposite side of its direction be cut.
        const bool full_u = ffedit_near(w[0], 0) && ffedit_near(w[1], 1);
        const bool full_v = ffedit_near(w[2], 0) && ffedit_near(w[3], 1);
        const bool allowed[4] = {ffedit_near(w[0], 0) && full_v, ffedit_near(w[1], 1) && full_v,
                                 ffedit_near(w[2], 0) && full_u, ffedit_near(w[3], 1) && full_u};
        for (int side = 0; side < 4; ++side)
            if (sides.degenerate[side] && !allowed[side]) return ffedit_ERR_degenerate;
        if (int rc = ffedit_trim_direction(*face, 1, w[0], w[1])) return rc;
        if (int rc = ffedit_trim_direction(*face, 2, w[2], w[3])) return rc;
        if (int rc = ffedit_finish(*face)) return rc;
        mark.keep();
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_MODL_isodivide_face(zy_tag_t* face, double parameter, int direction, zy_tag_t* new_face) {
    ZY_TRACE("ZY_MODL_isodivide_face");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(face != nullptr, 1);
    ZY_CHECK_ARG(direction == 0 || direction == 1, 3);
    ZY_CHECK_ARG(new_face != nullptr, 4);
    ZY_TRY {
        *new_face = 0;
        if (!std::isfinite(parameter) || ffedit_near(parameter, 0) || ffedit_near(parameter, 1) || parameter < 0 ||
            parameter > 1)
            return ffedit_ERR_window;
        FfeditMark mark;
        KN::IsoSides sides;
        if (int rc = ffedit_checked_face(*face, &sides)) return rc;
        if (sides.closed[direction]) return ffedit_ERR_closed;
        const bool start = sides.degenerate[2 * direction], end = sides.degenerate[2 * direction + 1];
        if (start && end) return ffedit_ERR_degenerate;
        int error = 0;
        tag_t made = 0;
        j4339(*face, direction + 1, parameter, &error, &made);
        if (error) return ffedit_ERR_divide;
        if (int rc = ffedit_finish(*face)) return rc;
        mark.keep();
        *new_face = made;
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_MODL_trim_sheet(zy_tag_t sheet, int count, ZY_MODL_trim_sheet_object_t** bounds,
                                   double vector[3], int region_option, int num_points, double* points,
                                   double tolerance, int* num_gaps, double** gaps) {
    ZY_TRACE("ZY_MODL_trim_sheet");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(num_gaps != nullptr, 9);
    ZY_CHECK_ARG(gaps != nullptr, 10);
    ZY_TRY {
        *num_gaps = 0;
        *gaps = nullptr;
        FfeditMark mark;
        if (!mark.set()) return ffedit_ERR_trim;  // no way back without it
        if (int rc = zy::trim::check_sheet(sheet)) return rc;
        if (count < 1) return 875045;
        if (!bounds) return zy::arg_code(3);
        std::vector<tag_t> along_normal, along_vector, faces, planes;
        for (int i = 0; i < count; ++i) {
            if (!bounds[i]) return zy::arg_code(3);
            const tag_t o = bounds[i]->object;
            zy::trim::Bound kind = zy::trim::bound_curve;
            if (int rc = zy::trim::sort_bound(o, &kind)) return rc;
            if (kind == zy::trim::bound_face) {
                faces.push_back(o);
            } else if (kind == zy::trim::bound_plane) {
                planes.push_back(o);
            } else {
                const int projection = bounds[i]->projection;
                if (projection != 1 && projection != 2) return 875159;
                (projection == 1 ? along_normal : along_vector).push_back(o);
            }
        }
        const double v[3] = {vector ? vector[0] : 0, vector ? vector[1] : 0, vector ? vector[2] : 0};
        if (!along_vector.empty() && !(std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]) > 1e-10)) return 875126;
        std::vector<double> region;
        if (int rc = zy::trim::check_region(region_option, num_points, points, 7, tolerance, &region)) return rc;
        int status = 0;
        std::vector<double> open;
        TS_trim_sheet_zy(sheet, along_normal, along_vector, faces, planes, v, region_option, region, tolerance, &status,
                         &open);
        if (status == 0) mark.drop();
        return zy::trim::status_code(status, open, num_gaps, gaps);
    }
    ZY_CATCH;
}

namespace zy {
namespace trim {

int check_sheet(tag_t sheet) {
    if (!sheet || !TAG_ask_pointer_of_tag(sheet)) return 875027;
    if (!zy::topo::is_solid(sheet, zy::topo::kBodySubtype)) return 875032;
    int type = 0;
    if (ZY_MODL_ask_body_type(sheet, &type) != 0 || type != FEAT_sheet_body_type) return 875158;
    if (OCC_is_occurrence(sheet)) return 875161;
    return 0;
}

int sort_bound(tag_t o, Bound* kind) {
    TRX::OM::Object* obj = o ? TAG_ask_pointer_of_tag(o) : nullptr;
    if (!obj) return 875027;
    if (OCC_is_occurrence(o)) return 875033;
    if (zy::topo::is_solid(o, TOPO_face_subtype))
        *kind = bound_face;
    else if (OM_cast<TRX::DatumPlane>(obj))
        *kind = bound_plane;
    else if (CURVE_has_kernel_curve(o))
        *kind = bound_curve;
    else
        return 875033;
    return 0;
}

int check_region(int option, int count, const double* points, int points_position, double tolerance,
                 std::vector<double>* region) {
    if (option != 0 && option != 1) return 875160;
    if (count < 1) return 875045;
    if (!points) return zy::arg_code(points_position);
    if (!(tolerance > 0) || !std::isfinite(tolerance)) return 875036;
    region->assign(points, points + 3 * size_t(count));
    for (double x : *region)
        if (!std::isfinite(x)) return zy::arg_code(points_position);
    return 0;
}

int status_code(int status, const std::vector<double>& open, int* num_gaps, double** gaps) {
    if (status == KN::trim_sheet_open_bounds) {
        if (open.empty()) return 875148;
        *gaps = static_cast<double*>(SM_alloc(open.size() * sizeof(double)));
        std::memcpy(*gaps, open.data(), open.size() * sizeof(double));
        *num_gaps = int(open.size() / 3);
    }
    return FFEDIT_trim_status_code(status);
}

}  // namespace trim
}  // namespace zy

namespace {

constexpr int ffedit_ERR_not_surface = 875233;  // not a surface through curves or a mesh, not an offset surface
constexpr int ffedit_ERR_bad_face = 875007;     // the base face is no face of a body

// The strings of a caller's list, each object in order.  False when the
// list cannot be read (no strings, a size below 1, a missing array).
bool ffedit_strings_of(const string_list* list, std::vector<FREEFORM_string>* out) {
    if (!list || list->count < 1 || !list->sizes || !list->directions || !list->objects) return false;
    size_t at = 0;
    for (int i = 0; i < list->count; ++i) {
        if (list->sizes[i] < 1) return false;
        FREEFORM_string s;
        s.direction = list->directions[i];
        s.objects.assign(list->objects + at, list->objects + at + size_t(list->sizes[i]));
        at += size_t(list->sizes[i]);
        out->push_back(std::move(s));
    }
    return true;
}

// Step 3 of the string edit: the rules of the feature's kind and string
// counts, the first that fails giving its code; `option` set as the kind
// takes it.
int ffedit_string_rules(tag_t feature, const FREEFORM_record& r, int which, int* option) {
    const size_t primary = r.sections.size(), cross = r.guides.size();
    switch (r.kind) {
        case 2:
            if (*option < 1 || *option > 2) return 875282;
            if (*option == 1 && primary == 2 && which == 1) return 875279;
            if (*option == 2 && cross == 2 && which == 1) return 875280;
            break;
        case 4:
            *option = 1;
            if (primary == 2 && which == 1) return 875276;
            if (primary == 2 && which == 0) return 875277;
            break;
        case 1:
            if (cross == 3 && which == 0) return 875281;
            if (*option < 1 || *option > 2) return 875282;
            break;
        case 3: {
            *option = 1;
            int most = 0, fewest = 0;
            SKIN_ask_max_min_rows(feature, &most, &fewest);
            if (size_t(fewest) == primary && which == 1) return 875278;
            break;
        }
        case 5:
            *option = 1;
            break;
        default:
            break;
    }
    return 0;
}

}  // namespace

ZY_API(cpe) int ZY_MODL_replace_feat_strings(zy_tag_t feature, int which, string_list* strings, int option,
                                             int count) {
    ZY_TRACE("ZY_MODL_replace_feat_strings");
    ZY_CHECK_INIT();
    ZY_TRY {
        FfeditMark mark;
        char* type = nullptr;
        const int typed = ZY_MODL_ask_feat_type(feature, &type);
        const std::string name = typed == 0 && type ? type : "";
        SM_free(type);
        if ((name != "SKIN" && name != "THRU_CURVE" && name != "THRU_CURVE_MESH") || !FREEFORM_is_a(feature))
            return ffedit_ERR_not_surface;
        if (which < 0 || which > 2) return 875120;
        if (which == 0 && count < 0) return 875010;
        if (which != 0 && count < 1) return 875049;
        const FREEFORM_record& r = FREEFORM_ask_record(feature);
        if (int rc = ffedit_string_rules(feature, r, which, &option)) return rc;
        std::vector<FREEFORM_string> added;
        if (which != 1) {
            if (!strings) return zy::arg_code(3);
            int error = 0;
            if (!ffedit_strings_of(strings, &added)) return 875184;
            const int set_kind = r.kind >= 2 && r.kind <= 4 ? 3 : 2;
            const int checked_option = r.kind == 1 ? (option == 1 ? 2 : 1) : option;
            CMP_validate_strings(set_kind, checked_option, r.kind, added, &error);
            if (error) return 875184;
        }
        int error = 0;
        SKIN_edit_strings_no_update(feature, which, count, added, option, &error);
        if (error) return 875275;
        mark.drop();
        return 0;
    }
    catch (const std::exception& e) {
        const int code = ZY_SECTION_FAIL(zy::handle_exception(e, zy::source_name(__FILE__), __LINE__, 3));
        return code == 820519 ? 875011 : code;
    }
}

ZY_API(cpe) int ZY_MODL_redefine_thicken_sheet(zy_tag_t feature, char* first_offset, char* second_offset,
                                               zy_tag_t sheet, zy_tag_t target) {
    ZY_TRACE("ZY_MODL_redefine_thicken_sheet");
    ZY_CHECK_INIT();
    // Each text must fit the host's field, terminator included.
    ZY_CHECK_ARG(!first_offset || strnlen(first_offset, THICKEN_SHEET_text_size) < THICKEN_SHEET_text_size, 2);
    ZY_CHECK_ARG(!second_offset || strnlen(second_offset, THICKEN_SHEET_text_size) < THICKEN_SHEET_text_size, 3);
    zy::note_retiring_call("ZY_MODL_redefine_thicken_sheet");
    ZY_TRY {
        FfeditMark mark;
        THICKEN_SHEET_s data;
        THICKEN_SHEET_get_data(feature, &data);
        if (sheet) data.sheet = sheet;
        if (target) data.target = target;
        char* fields[2] = {data.first_offset, data.second_offset};
        const char* texts[2] = {first_offset, second_offset};
        for (int i = 0; i < 2; ++i)
            if (texts[i] && texts[i][0]) std::strcpy(fields[i], texts[i]);  // fits: checked above
        if (int rc = THICKEN_SHEET_reconstruct(feature, data)) return rc;
        mark.drop();
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_MODL_change_offset_base_face(zy_tag_t feature, zy_tag_t face) {
    ZY_TRACE("ZY_MODL_change_offset_base_face");
    ZY_CHECK_INIT();
    ZY_TRY {
        FfeditMark mark;
        if (!SS_is_a(feature)) return ffedit_ERR_not_surface;
        get_ssoffset_data(feature);
        bool valid = false;
        int error = 0;
        j7043(face, &valid, &error);
        if (error || !valid || OCC_is_occurrence(face)) return ffedit_ERR_bad_face;
        TOPO_reference reference;
        if (!TOPO_ask_reference(face, &reference)) return ffedit_ERR_bad_face;
        if (int rc = MODL_check_eid_time_stamp(feature, face)) return rc;
        if (int rc = SS_edt_ssoffset_replace_fref(feature, face)) return rc;
        UPDATE_log_object_to_update(CM_ask_object_of_eid(feature));
        mark.keep();
        return 0;
    }
    ZY_CATCH;
}
