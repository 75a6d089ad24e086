// The double-sided taper (zy_modl_body_taper.h): initialise the options,
// create, edit, ask.  No trace hooks; each export is its own
// implementation.
//
// Create and edit check the record before any undo mark (875022; a text of
// more than 255 characters or a list whose count and array disagree, the
// record's argument code), then set a visible mark named after the
// operation; any failure (a host exception or a status the builder
// returns) rolls back to it, and the mark is deleted on every way out.
// The inquiry catches host exceptions at its edge and returns their code.
#include <cstring>
#include <string>

#include "host/exp/units.h"
#include "host/feat/dstaper.h"
#include "host/feat/feat.h"
#include "host/part/part.h"
#include "host/smd/smd.h"
#include "host/sm/sm.h"
#include "host/topo/topo.h"
#include "host/undo/undo.h"
#include "zy_frame.h"
#include "zy_modl_body_taper.h"

namespace {

constexpr int kBodyTaperBadRecord = DSTAPER_ERR_bad_record;
constexpr size_t kBodyTaperTextMax = 255;

bool body_taper_list_ok(int n, const zy_tag_t* a) { return n >= 0 && (n == 0 || a); }
bool body_taper_text_ok(const char* t) { return !t || strnlen(t, kBodyTaperTextMax + 1) <= kBodyTaperTextMax; }

// 0, 875022 for a record that names no faces and no edges or no draw
// angle, or the argument code `position` for a malformed record.
int body_taper_check(const ZY_MODL_double_sided_taper_options_s* o, int position) {
    if (!o) return kBodyTaperBadRecord;
    if (!body_taper_list_ok(o->num_first_edge_objects, o->first_edge_objects) ||
        !body_taper_list_ok(o->num_second_edge_objects, o->second_edge_objects) ||
        !body_taper_list_ok(o->num_faces, o->faces) || !body_taper_list_ok(o->num_path_edges, o->path_edges) ||
        !body_taper_list_ok(o->num_first_extra_faces, o->first_extra_faces) ||
        !body_taper_list_ok(o->num_second_extra_objects, o->second_extra_objects) ||
        !body_taper_list_ok(o->num_second_extra_faces, o->second_extra_faces) || !body_taper_text_ok(o->draw_angle) ||
        !body_taper_text_ok(o->repair_radius))
        return zy::arg_code(position);
    if (o->num_first_edge_objects == 0 && o->num_second_edge_objects == 0 && o->num_faces == 0)
        return kBodyTaperBadRecord;
    if (!o->draw_angle) return kBodyTaperBadRecord;
    return 0;
}

std::vector<tag_t> body_taper_list(int n, const zy_tag_t* a) { return std::vector<tag_t>(a, a + (n > 0 ? n : 0)); }

// The host record from the caller's.
DSTAPER_taper_data_s body_taper_host_data(const ZY_MODL_double_sided_taper_options_s& o) {
    DSTAPER_taper_data_s d;
    d.face_path = o.num_first_edge_objects == 0 && o.num_second_edge_objects == 0 ? 1 : 0;
    if (d.face_path) {
        d.body = TOPO_ask_body_of(o.faces[0]);
        d.faces = body_taper_list(o.num_faces, o.faces);
        d.first_extra_faces = body_taper_list(o.num_first_extra_faces, o.first_extra_faces);
        d.second_extra_faces = body_taper_list(o.num_second_extra_faces, o.second_extra_faces);
    } else {
        d.body = o.num_first_edge_objects > 0 ? TOPO_ask_body_of(o.first_edge_objects[0]) : 0;
        if (!d.body && o.num_second_edge_objects > 0) d.body = TOPO_ask_body_of(o.second_edge_objects[0]);
        d.first_edges = body_taper_list(o.num_first_edge_objects, o.first_edge_objects);
        d.second_edges = body_taper_list(o.num_second_edge_objects, o.second_edge_objects);
        d.path_edges = body_taper_list(o.num_path_edges, o.path_edges);
        d.second_extra_objects = body_taper_list(o.num_second_extra_objects, o.second_extra_objects);
    }
    if (o.reference == NULL_TAG)
        d.object_ref = d.body;
    else if (DSTAPER_is_plane(o.reference))
        d.plane_ref = o.reference;
    else
        d.object_ref = o.reference;
    d.draw_angle = TRX::UString::FromUtf8(o.draw_angle);
    d.repair_radius = TRX::UString::FromUtf8(o.repair_radius ? o.repair_radius : "0");
    d.angle_unit = UNIT_ask_default_unit_obj_for_measure(7);
    d.radius_unit = UNIT_ask_default_unit_obj_for_measure(0);
    d.taper_type = o.taper_type;
    d.option = o.taper_option;
    d.real_value = o.real_value;
    d.third_flag = o.third_flag != 0 ? 1 : 0;
    d.second_flag = o.second_flag != 0 ? 1 : 0;
    d.first_flag = !d.second_flag && o.first_flag != 0 ? 1 : 0;
    return d;
}

// A create or edit under its visible mark: any failure rolls back to it,
// and the mark is deleted on every way out.
template <class F>
int body_taper_under_mark(const char* label, F body) {
    int error = 0;
    const int mark = UNDO_QV_set_mark(1, label, &error);
    int status = 0;
    ZY_TRY { status = body(); }
    catch (const std::exception& e) {
        status = zy_section_.fail(zy::handle_exception(e, zy::source_name(__FILE__), __LINE__, 3));
    }
    if (mark) {
        if (status != 0) UNDO_QV_undo_to_mark(mark, nullptr);
        UNDO_QV_delete_mark(mark, nullptr);
    }
    return status;
}

char* body_taper_text(const TRX::UString& s) { return SM_string_copy(s.ToUtf8().c_str()); }
zy_tag_t* body_taper_array(const std::vector<tag_t>& v, int* count) {
    *count = int(v.size());
    if (v.empty()) return nullptr;
    auto* out = static_cast<zy_tag_t*>(SM_alloc(sizeof(zy_tag_t) * v.size()));
    std::memcpy(out, v.data(), sizeof(zy_tag_t) * v.size());
    return out;
}

}  // namespace

ZY_API(cpe) ZY_NO_WRAPPER int ZY_MODL_init_double_sided_taper_options(ZY_MODL_double_sided_taper_options_s* options) {
    ::zy::TraceScope zy_claim_("ZY_MODL_init_double_sided_taper_options", false);
    ZY_CHECK_INIT();
    if (!options) return kBodyTaperBadRecord;
    std::memset(options, 0, sizeof *options);
    options->reference = NULL_TAG;
    options->draw_angle = SM_string_copy("2.0");
    options->repair_radius = SM_string_copy("0.25");
    options->real_value = 0.0;
    return 0;
}

ZY_API(cpe) ZY_NO_WRAPPER int ZY_MODL_create_double_sided_taper(ZY_MODL_double_sided_taper_options_s* options,
                                                                 zy_tag_t* feature) {
    ZY_CLAIM("ZY_MODL_create_double_sided_taper");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(feature != nullptr, 2);
    *feature = NULL_TAG;
    if (const int rc = body_taper_check(options, 1)) return rc;
    double angle = 0;
    if (EXP_ask_value_of_exp_str(CONTEXT_ask_work_part(), TRX::UString::FromUtf8(options->draw_angle), &angle) != 0)
        return kBodyTaperBadRecord;
    return body_taper_under_mark("Create casting taper (Zyapi)", [&] {
        const DSTAPER_taper_data_s d = body_taper_host_data(*options);
        FEAT_record* f = nullptr;
        const int status = DSTAPER_create_feature(d, &f);
        if (status == 0 && f) *feature = CM_ask_eid_of_object(f);
        return status;
    });
}

ZY_API(cpe) ZY_NO_WRAPPER int ZY_MODL_edit_double_sided_taper(zy_tag_t feature,
                                                               ZY_MODL_double_sided_taper_options_s* options) {
    ZY_CLAIM("ZY_MODL_edit_double_sided_taper");
    ZY_CHECK_INIT();
    if (const int rc = body_taper_check(options, 2)) return rc;
    FEAT_record* f = CM_ask_object_of_eid(feature);
    if (!DSTAPER_is_dstaper_feature(f)) return DSTAPER_ERR_not_taper;
    return body_taper_under_mark("Edit casting taper (Zyapi)", [&] {
        double angle = 0;
        EXP_ask_value_of_exp_str(CONTEXT_ask_work_part(), TRX::UString::FromUtf8(options->draw_angle), &angle);
        return DSTAPER_edit_frec(body_taper_host_data(*options), f);
    });
}

ZY_API(cpe) ZY_NO_WRAPPER int ZY_MODL_ask_double_sided_taper_parms(zy_tag_t feature,
                                                                    ZY_MODL_double_sided_taper_options_s* options) {
    ZY_CLAIM("ZY_MODL_ask_double_sided_taper_parms");
    // The record at its defaults, which a failure leaves.
    if (const int rc = ZY_MODL_init_double_sided_taper_options(options)) return rc;
    ZY_TRY {
        const FEAT_record* f = CM_ask_object_of_eid(feature);
        if (!DSTAPER_is_dstaper_feature(f)) return DSTAPER_ERR_not_taper;
        DSTAPER_taper_data_s d;
        DSTAPER_ask_data(f, &d);
        options->reference = d.plane_ref ? d.plane_ref : d.object_ref;
        options->taper_option = d.option;
        options->first_flag = d.first_flag;
        options->second_flag = d.second_flag;
        options->third_flag = d.third_flag;
        options->taper_type = d.taper_type;
        options->real_value = d.real_value;
        SM_free(options->draw_angle);
        SM_free(options->repair_radius);
        options->draw_angle = body_taper_text(d.draw_angle);
        options->repair_radius = body_taper_text(d.repair_radius);
        options->faces = body_taper_array(d.faces, &options->num_faces);
        options->first_extra_faces = body_taper_array(d.first_extra_faces, &options->num_first_extra_faces);
        options->second_extra_faces = body_taper_array(d.second_extra_faces, &options->num_second_extra_faces);
        options->first_edge_objects = body_taper_array(d.first_edges, &options->num_first_edge_objects);
        options->second_edge_objects = body_taper_array(d.second_edges, &options->num_second_edge_objects);
        options->path_edges = body_taper_array(d.path_edges, &options->num_path_edges);
        options->second_extra_objects = body_taper_array(d.second_extra_objects, &options->num_second_extra_objects);
        return 0;
    }
    ZY_CATCH;
}
