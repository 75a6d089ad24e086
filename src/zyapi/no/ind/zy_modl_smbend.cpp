// Older sheet-metal bends of the modelling module: on a face along a line,
// at a sharp corner, and adopted from a cylindrical face; the record
// converters, the debug trace and memory checks the older families share.
#include <cmath>
#include <cstring>

#include "host/feat/feat.h"
#include "host/feat/form.h"
#include "host/log.h"
#include "host/mach/mach.h"
#include "host/mach/rdebug.h"
#include "host/part/part.h"
#include "host/rm/rm.h"
#include "host/smd/smd.h"
#include "host/topo/topo.h"
#include "host/undo/undo.h"
#include "host/update/update.h"
#include "zy_frame.h"
#include "zy_modl_smd.h"
#include "zy_modl_smd_internal.h"

namespace {
constexpr const char* kSmbendFile = "zy_modl_smbend.cpp";
constexpr const char* kSmbendTrace = "SMBEND_routines";
constexpr const char* kSmbendMemory = "SMBEND_debug_memory";
constexpr double kSmbendDegrees = 57.29577951308235;
constexpr int kSmbendLineType = 3;

bool smbend_flag(const char* name) { return MACH__checking_level >= 1 && RDEBUG_ask_flag(name, 1) == 1; }

bool smbend_range(int value, int low, int high) { return value >= low && value <= high; }

// The face (or edge) of a record resolved for the host record: the one the
// feature already names when it has no kernel entity now, else its
// reference.  0 or 875233.
int smbend_resolve(tag_t object, bool face, tag_t* ref) {
    if (es7010_occ(object) == 0) return *ref && FREF_ask_qv_eid_of_fref(*ref) == object ? 0 : SMD_ERR_no_entity;
    TOPO_entity e;
    if (face ? !TOPO_ask_face(object, &e) : !TOPO_ask_edge(object, &e)) return SMD_ERR_no_entity;
    *ref = face ? FREF_ask_fref_of_face(object) : EREF_ask_eref_of_edge(object);
    return *ref ? 0 : SMD_ERR_no_entity;
}

// The radius of a cylindrical face (0 for another face).
double smbend_cylinder_radius(tag_t face) {
    TOPO_entity e;
    if (!TOPO_ask_face(face, &e)) return 0;
    const KN::SurfaceData s = KN::face_surface(e.topology, e.index);
    return s.kind == KN::surface_cylinder ? s.r1 : 0;
}

bool smbend_is_planar(tag_t face) {
    TOPO_entity e;
    return TOPO_ask_face(face, &e) && KN::face_surface(e.topology, e.index).kind == KN::surface_plane;
}

}  // namespace

// --- Shared steps -------------------------------------------------------------------------

namespace smd {

DebugScope::DebugScope(const char* file, const char* routine, const char* trace_flag, const char* memory_flag)
    : routine_(routine) {
    if (smbend_flag(trace_flag) && DEBUG_routine(file, routine) == 1) {
        traced_ = true;
        saved_ = DEBUG_indentation;
        if (DEBUG_indentation < 100) DEBUG_indentation += 2;
        RDEBUG_print_enter(saved_, routine);
        RDEBUG_print_message("%s", "");
    }
    if (smbend_flag(memory_flag)) {
        memory_ = true;
        SM_ask_statistics(&before_);
    }
}

DebugScope::~DebugScope() {
    if (traced_) DEBUG_indentation = saved_;
}

void DebugScope::normal_exit() {
    if (memory_) SMDF_debug_check_memory(routine_, before_);
    if (traced_) {
        DEBUG_indentation = saved_;
        RDEBUG_print_returning(saved_, routine_);
        RDEBUG_print_message("%s", "default exit");
    }
}

bool text_fits(const char* text, size_t size) { return text && memchr(text, '\0', size) != nullptr; }

void put_text(char* to, size_t size, const std::string& from) {
    const size_t n = std::min(from.size(), size - 1);
    std::memcpy(to, from.data(), n);
    to[n] = '\0';
}

std::string get_text(const char* from, size_t size) { return std::string(from, strnlen(from, size)); }

bool eval_expression(const std::string& text, char* out, size_t size, double* value) {
    const tag_t part = CONTEXT_ask_work_part();
    double v = 0;
    if (!part || EXP_ask_value_of_exp_str(part, TRX::TemporaryNameUString(text.c_str()), &v) != 0) return false;
    put_text(out, size, EXP_format_value(v));
    if (value) *value = v;
    return true;
}

}  // namespace smd

namespace {

// An angle of a bend: finite, its size above 0 and below 180; a radius
// above 0.
bool smbend_angle_ok(double a) { return std::isfinite(a) && std::fabs(a) > 0 && std::fabs(a) < 180; }
bool smbend_radius_ok(double r) { return std::isfinite(r) && r > 0; }

// --- Record to host ---------------------------------------------------------------------

int zy_modl__smbend_set_up_data(const ZY_MODL_smbend_data_t* data, SMBEND_data_s* h) {
    smd::DebugScope dbg(kSmbendFile, "zy_modl__smbend_set_up_internal_data", kSmbendTrace, kSmbendMemory);
    if (!data || !h) return SMD_ERR_bad;
    if (data->face == 0 || data->bend_line == 0) return SMD_ERR_no_tag;
    if (!smbend_range(data->bend_type, 0, 5) || !smbend_range(data->angle_option, 0, 1) ||
        !smbend_range(data->radius_option, 0, 1) || !smbend_range(data->bend_flag, 0, 1) ||
        !smbend_range(data->side, 0, 1))
        return SMD_ERR_bad;
    if (!smd::text_fits(data->angle, sizeof data->angle) || !smd::text_fits(data->radius, sizeof data->radius) ||
        !smd::text_fits(data->bend_allowance_formula, sizeof data->bend_allowance_formula))
        return SMD_ERR_bad;
    h->kind = 1;
    h->angle_option = data->angle_option;
    h->radius_option = data->radius_option;
    h->bend_type = data->bend_type;
    h->bend_flag = data->bend_flag == 1;
    h->side = data->side == 1;
    h->bend_line = data->bend_line;
    const bool has_entity = es7010_occ(data->face) != 0;
    if (const int rc = smbend_resolve(data->face, true, &h->face_ref)) return rc;
    if (has_entity) {
        if (!smbend_is_planar(data->face)) return SMD_ERR_not_planar;
        tag_t opposite = 0;
        bool uniform = false;
        SMDF_infer_max_thickness(h->face_ref, &opposite, 0, &h->thickness, &uniform);
    }
    double radius = 0, angle = 0;
    if (!smd::eval_expression(data->radius, h->radius, sizeof h->radius, &radius) || !smbend_radius_ok(radius))
        return SMD_ERR_bad;
    if (!smd::eval_expression(data->angle, h->angle, sizeof h->angle, &angle) || !smbend_angle_ok(angle))
        return SMD_ERR_bad;
    smd::put_text(h->baf, sizeof h->baf, data->bend_allowance_formula);
    dbg.normal_exit();
    return 0;
}

int zy_modl__smbend_set_up_data_corner(const ZY_MODL_smbend_corner_data_t* data, SMBEND_data_s* h) {
    smd::DebugScope dbg(kSmbendFile, "zy_modl__smbend_set_up_internal_data_corner", kSmbendTrace, kSmbendMemory);
    if (!data || !h) return SMD_ERR_bad;
    if (data->edge == 0) return SMD_ERR_no_tag;
    if (!smbend_range(data->radius_option, 0, 1) || !smbend_range(data->side, 0, 1)) return SMD_ERR_bad;
    if (!smd::text_fits(data->radius, sizeof data->radius) ||
        !smd::text_fits(data->bend_allowance_formula, sizeof data->bend_allowance_formula))
        return SMD_ERR_bad;
    h->kind = 3;
    h->radius_option = data->radius_option;
    h->side = data->side == 1;
    const bool has_entity = es7010_occ(data->edge) != 0;
    if (const int rc = smbend_resolve(data->edge, false, &h->edge_ref)) return rc;
    if (has_entity) {
        bool ok = false;
        double thickness = 0, angle = 0;
        tag_t eref = 0;
        SMBEND_get_corner_parameters(data->edge, h->side, &ok, &thickness, &angle, &eref);
        if (!ok) return SMD_ERR_no_entity;  // a corner bend needs a straight edge at a sharp corner
        h->thickness = thickness;
        smd::put_text(h->angle, sizeof h->angle, EXP_format_value(angle));
        h->radius_option = 0;
        h->bend_type = 0;
    }
    double radius = 0;
    if (!smd::eval_expression(data->radius, h->radius, sizeof h->radius, &radius) || !smbend_radius_ok(radius))
        return SMD_ERR_bad;
    if (!smd::eval_expression(smd::get_text(h->angle, sizeof h->angle), h->angle, sizeof h->angle)) return SMD_ERR_bad;
    smd::put_text(h->baf, sizeof h->baf, data->bend_allowance_formula);
    dbg.normal_exit();
    return 0;
}

int zy_modl__smbend_set_up_data_cylinder(const ZY_MODL_smbend_cylinder_data_t* data, SMBEND_data_s* h) {
    smd::DebugScope dbg(kSmbendFile, "zy_modl__smbend_set_up_internal_data_cylinder", kSmbendTrace, kSmbendMemory);
    if (!data || !h) return SMD_ERR_bad;
    if (data->face == 0) return SMD_ERR_no_tag;
    if (!smbend_range(data->side, 0, 1)) return SMD_ERR_bad;
    if (!smd::text_fits(data->bend_allowance_formula, sizeof data->bend_allowance_formula)) return SMD_ERR_bad;
    h->kind = 2;
    h->side = data->side == 1;
    const bool has_entity = es7010_occ(data->face) != 0;
    if (const int rc = smbend_resolve(data->face, true, &h->cyl_face_ref)) return rc;
    if (has_entity) {
        tag_t opposite = 0;
        bool uniform = false;
        double thickness = 0;
        SMDF_infer_max_thickness(h->cyl_face_ref, &opposite, 0, &thickness, &uniform);
        const double picked = smbend_cylinder_radius(data->face);
        if (picked <= 0) return SMD_ERR_no_entity;
        double a[3], b[3], p[3];
        SMBEND_calc_cyl_dir_vecs(h->cyl_face_ref, h->side, 0, a, p);
        SMBEND_calc_cyl_dir_vecs(h->cyl_face_ref, h->side, 1, b, p);
        const double cosine = std::max(-1.0, std::min(1.0, (a[0] * b[0] + a[1] * b[1] + a[2] * b[2]) /
                                                                (std::sqrt(a[0] * a[0] + a[1] * a[1] + a[2] * a[2]) *
                                                                 std::sqrt(b[0] * b[0] + b[1] * b[1] + b[2] * b[2]))));
        const double angle = 180 - std::acos(cosine) * kSmbendDegrees;
        const double other = opposite ? smbend_cylinder_radius(FREF_ask_qv_eid_of_fref(opposite)) : 0;
        // The smaller radius is the bend's; ties go to the opposite face.
        const bool inner = !(other > 0 && other <= picked);
        const double radius = inner ? picked : other;
        const char* parms = "SMBEND_parms";
        if (smbend_flag(parms)) {
            HOST_log_printf("Inferred angle: %f\n", angle);
            HOST_log_printf("%s\n", inner ? "Selected face = inner face." : "Selected face = outer face.");
            HOST_log_printf("Inferred thickness: %f\n", thickness);
            HOST_log_printf("Inferred radius: %f\n", radius);
            HOST_log_printf("Uniform: %d\n", uniform ? 1 : 0);
        }
        if (!uniform) return SMD_ERR_no_entity;
        h->thickness = thickness;
        smd::put_text(h->radius, sizeof h->radius, EXP_format_value(radius));
        smd::put_text(h->angle, sizeof h->angle, EXP_format_value(angle));
        h->radius_option = 0;
        h->bend_type = 0;
    }
    if (!smd::eval_expression(smd::get_text(h->angle, sizeof h->angle), h->angle, sizeof h->angle) ||
        !smd::eval_expression(smd::get_text(h->radius, sizeof h->radius), h->radius, sizeof h->radius))
        return SMD_ERR_bad;
    smd::put_text(h->baf, sizeof h->baf, data->bend_allowance_formula);
    dbg.normal_exit();
    return 0;
}

// --- Host to record --------------------------------------------------------------------

bool ZY_MODL__smbend_is_line(tag_t object, tag_t* out) {
    if (!object || !TAG_ask_pointer_of_tag(object)) return false;
    int type = 0, subtype = 0;
    RM_ask_entity_type_and_subtype(object, &type, &subtype);
    if (type != kSmbendLineType) return false;
    *out = object;
    return true;
}

int zy_modl__smbend_set_up_user_data(const SMBEND_data_s* h, ZY_MODL_smbend_data_t* data) {
    smd::DebugScope dbg(kSmbendFile, "zy_modl__smbend_set_up_user_data", kSmbendTrace, kSmbendMemory);
    if (!h->bend_line) return SMD_ERR_no_tag;
    if (!h->face_ref || !smbend_range(h->bend_type, 0, 5) || !smbend_range(h->angle_option, 0, 1) ||
        !smbend_range(h->radius_option, 0, 1))
        return SMD_ERR_bad;
    tag_t line = 0;
    if (!ZY_MODL__smbend_is_line(h->bend_line, &line)) return SMD_ERR_bad;
    data->face = FREF_ask_qv_eid_of_fref(h->face_ref);
    data->bend_line = line;
    data->bend_type = h->bend_type;
    data->angle_option = h->angle_option;
    data->radius_option = h->radius_option;
    data->bend_flag = h->bend_flag ? 1 : 0;
    data->side = h->side ? 1 : 0;
    if (!smd::eval_expression(smd::get_text(h->angle, sizeof h->angle), data->angle, sizeof data->angle) ||
        !smd::eval_expression(smd::get_text(h->radius, sizeof h->radius), data->radius, sizeof data->radius))
        return SMD_ERR_bad;
    smd::put_text(data->bend_allowance_formula, sizeof data->bend_allowance_formula, smd::get_text(h->baf, sizeof h->baf));
    dbg.normal_exit();
    return 0;
}

int zy_modl__smbend_set_up_user_data_corner(const SMBEND_data_s* h, ZY_MODL_smbend_corner_data_t* data) {
    smd::DebugScope dbg(kSmbendFile, "zy_modl__smbend_set_up_user_data_corner", kSmbendTrace, kSmbendMemory);
    if (!h->edge_ref || !smbend_range(h->radius_option, 0, 1)) return SMD_ERR_bad;
    data->edge = EREF_ask_qv_eid_of_eref(h->edge_ref);
    data->radius_option = h->radius_option;
    data->side = h->side ? 1 : 0;
    if (!smd::eval_expression(smd::get_text(h->radius, sizeof h->radius), data->radius, sizeof data->radius))
        return SMD_ERR_bad;
    smd::put_text(data->bend_allowance_formula, sizeof data->bend_allowance_formula, smd::get_text(h->baf, sizeof h->baf));
    dbg.normal_exit();
    return 0;
}

int zy_modl__smbend_set_up_user_data_cylinder(const SMBEND_data_s* h, ZY_MODL_smbend_cylinder_data_t* data) {
    smd::DebugScope dbg(kSmbendFile, "zy_modl__smbend_set_up_user_data_cylinder", kSmbendTrace, kSmbendMemory);
    if (!h->cyl_face_ref) return SMD_ERR_bad;
    data->face = FREF_ask_qv_eid_of_fref(h->cyl_face_ref);
    data->side = h->side ? 1 : 0;
    smd::put_text(data->bend_allowance_formula, sizeof data->bend_allowance_formula, smd::get_text(h->baf, sizeof h->baf));
    dbg.normal_exit();
    return 0;
}

// --- The three operations, for each variant ------------------------------------------------

// Create: the record converted, the bend made; `preset` fills what the
// variant starts with.
template <class Record, class ToHost>
int smbend_create(const char* name, Record* data, zy_tag_t* feature, ToHost to_host, bool preset) {
    smd::DebugScope dbg(kSmbendFile, name, kSmbendTrace, kSmbendMemory);
    if (!ZY_is_initialized()) return ZY_ERR_NOT_INITIALIZED;
    if (!data || !feature) return SMD_ERR_bad;
    *feature = 0;
    int rc = 0;
    ZY_TRY {
        SMBEND_data_s h;
        SMBEND_init_smbend(&h);
        h.operation = 1;
        if (preset) h.real_1 = h.real_2 = 1.0;
        rc = to_host(data, &h);
        if (rc == 0) {
            FEAT_record* f = nullptr;
            rc = SMBEND_create_smbend(&h, &f);
            if (rc == 0) *feature = CM_ask_eid_of_object(f);
        }
        SMBEND_free_smbend(&h);
    } catch (const std::exception& e) {
        rc = ZY_SECTION_FAIL(zy::handle_exception(e, zy::source_name(__FILE__), __LINE__, 3));
    }
    dbg.normal_exit();
    return rc;
}

// Edit: the feature's values loaded, the record converted over them, the
// bend edited and the model updated; a failing update takes the model back.
template <class Record, class ToHost>
int smbend_edit(const char* name, zy_tag_t feature, Record* data, ToHost to_host) {
    smd::DebugScope dbg(kSmbendFile, name, kSmbendTrace, kSmbendMemory);
    if (!ZY_is_initialized()) return ZY_ERR_NOT_INITIALIZED;
    if (feature == 0) return SMD_ERR_no_tag;
    if (!data) return SMD_ERR_bad;
    int rc = 0;
    ZY_TRY {
        if (!TAG_ask_pointer_of_tag(feature)) {
            rc = SMD_ERR_no_object;
        } else {
            FEAT_record* f = CM_ask_object_of_eid(feature);
            SMBEND_data_s h;
            SMBEND_init_smbend(&h);
            rc = f ? SMBEND__get_frec_parms(f, &h) : SMD_ERR_not_a;
            if (rc == 0) rc = to_host(data, &h);
            if (rc == 0) {
                h.operation = 2;
                rc = smd::edit_and_update(feature, [&] { return SMBEND_edit_smbend(&h, f); });
            }
            SMBEND_free_smbend(&h);
        }
    } catch (const std::exception& e) {
        rc = ZY_SECTION_FAIL(zy::handle_exception(e, zy::source_name(__FILE__), __LINE__, 3));
    }
    dbg.normal_exit();
    return rc;
}

template <class Record, class FromHost>
int smbend_ask(const char* name, zy_tag_t feature, Record* data, FromHost from_host) {
    smd::DebugScope dbg(kSmbendFile, name, kSmbendTrace, kSmbendMemory);
    if (!ZY_is_initialized()) return ZY_ERR_NOT_INITIALIZED;
    if (feature == 0) return SMD_ERR_no_tag;
    if (!data) return SMD_ERR_bad;
    int rc = 0;
    ZY_TRY {
        if (!TAG_ask_pointer_of_tag(feature)) {
            rc = SMD_ERR_no_object;
        } else {
            FEAT_record* f = CM_ask_object_of_eid(feature);
            SMBEND_data_s h;
            rc = f ? SMBEND__get_frec_parms(f, &h) : SMD_ERR_not_a;
            if (rc == 0) rc = from_host(&h, data);
            SMBEND_free_smbend(&h);
        }
    } catch (const std::exception& e) {
        rc = ZY_SECTION_FAIL(zy::handle_exception(e, zy::source_name(__FILE__), __LINE__, 3));
    }
    dbg.normal_exit();
    return rc;
}

}  // namespace

ZY_API(cpe) int ZY_MODL_create_smbend(ZY_MODL_smbend_data_p_t data, zy_tag_t* feature) {
    ZY_TRACE("ZY_MODL_create_smbend");
    return smbend_create("ZY_MODL_create_smbend", data, feature, zy_modl__smbend_set_up_data, false);
}

ZY_API(cpe) int ZY_MODL_edit_smbend(zy_tag_t feature, ZY_MODL_smbend_data_p_t data) {
    ZY_TRACE("ZY_MODL_edit_smbend");
    return smbend_edit("ZY_MODL_edit_smbend", feature, data, zy_modl__smbend_set_up_data);
}

ZY_API(cpe) int ZY_MODL_ask_smbend(zy_tag_t feature, ZY_MODL_smbend_data_p_t data) {
    ZY_TRACE("ZY_MODL_ask_smbend");
    return smbend_ask("ZY_MODL_ask_smbend", feature, data, zy_modl__smbend_set_up_user_data);
}

ZY_API(cp) int ZY_MODL_create_smbend_corner(ZY_MODL_smbend_corner_data_p_t data, zy_tag_t* feature) {
    ZY_TRACE("ZY_MODL_create_smbend_corner");
    return smbend_create("ZY_MODL_create_smbend_corner", data, feature, zy_modl__smbend_set_up_data_corner, true);
}

ZY_API(cp) int ZY_MODL_edit_smbend_corner(zy_tag_t feature, ZY_MODL_smbend_corner_data_p_t data) {
    ZY_TRACE("ZY_MODL_edit_smbend_corner");
    return smbend_edit("ZY_MODL_edit_smbend_corner", feature, data, zy_modl__smbend_set_up_data_corner);
}

ZY_API(cp) int ZY_MODL_ask_smbend_corner(zy_tag_t feature, ZY_MODL_smbend_corner_data_p_t data) {
    ZY_TRACE("ZY_MODL_ask_smbend_corner");
    return smbend_ask("ZY_MODL_ask_smbend_corner", feature, data, zy_modl__smbend_set_up_user_data_corner);
}

ZY_API(cp) int ZY_MODL_create_smbend_cylinder(ZY_MODL_smbend_cylinder_data_p_t data, zy_tag_t* feature) {
    ZY_TRACE("ZY_MODL_create_smbend_cylinder");
    return smbend_create("ZY_MODL_create_smbend_cylinder", data, feature, zy_modl__smbend_set_up_data_cylinder, true);
}

ZY_API(cp) int ZY_MODL_edit_smbend_cylinder(zy_tag_t feature, ZY_MODL_smbend_cylinder_data_p_t data) {
    ZY_TRACE("ZY_MODL_edit_smbend_cylinder");
    return smbend_edit("ZY_MODL_edit_smbend_cylinder", feature, data, zy_modl__smbend_set_up_data_cylinder);
}

ZY_API(cp) int ZY_MODL_ask_smbend_cylinder(zy_tag_t feature, ZY_MODL_smbend_cylinder_data_p_t data) {
    ZY_TRACE("ZY_MODL_ask_smbend_cylinder");
    return smbend_ask("ZY_MODL_ask_smbend_cylinder", feature, data, zy_modl__smbend_set_up_user_data_cylinder);
}
