// Flanges and inset flanges: the caller's texts and settings filled into
// the host's flange data, checked by the host, made into a feature under
// an undo mark with the placement face as the link list, and offered to the
// positioning routine before the creation is kept; edits change the
// parameters for the next update; inquiries hand out new records.
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "host/error/error.h"
#include "host/exp/exp.h"
#include "host/feat/form.h"
#include "host/flange/flange.h"
#include "host/ki/ki.h"
#include "host/part/part.h"
#include "host/sm/sm.h"
#include "host/smd/smd.h"
#include "host/topo/topo.h"
#include "host/undo/undo.h"
#include "zy_core.h"
#include "zy_frame.h"
#include "zy_modl.h"
#include "zy_modl_flange.h"
#include "zy_ui.h"

namespace {

constexpr int kTextMax = 1024;         // the host's text buffers hold 1025 bytes
constexpr int kFlangeNoObject = 875288;  // no face or edge
constexpr int kFlangeNoBody = 875032;
constexpr int kFlangeWrongKind = 1105004;

// Whether an optional text fits the host's buffer.
bool text_fits(const char* text) { return !text || strnlen(text, kTextMax + 1) <= kTextMax; }
bool texts_fit(std::initializer_list<const char*> texts) {
    for (const char* t : texts)
        if (!text_fits(t)) return false;
    return true;
}
// A record's texts: the required ones present, every one within the limit.
bool flange_record_ok(const ZY_MODL_flange_data_t* d) {
    if (!d || !d->angle || !d->length || !d->radius) return false;
    return texts_fit({d->thickness, d->width, d->angle, d->length, d->radius, d->left_taper_exp_1,
                      d->left_taper_exp_2, d->right_taper_exp_1, d->right_taper_exp_2, d->left_miter_exp,
                      d->left_miter_phase, d->left_relief_exp, d->right_miter_exp, d->right_miter_phase,
                      d->right_relief_exp, d->left_butt_exp, d->right_butt_exp, d->baf_string});
}
bool inset_record_ok(const ZY_MODL_inset_flange_data_t* d) {
    if (!d || !d->flange || !d->flange->angle || !d->flange->length || !d->flange->radius) return false;
    const ZY_MODL_flange_data_t* f = d->flange;
    return texts_fit({f->thickness, f->width, f->angle, f->length, f->radius, f->left_taper_exp_1,
                      f->left_taper_exp_2, f->right_taper_exp_1, f->right_taper_exp_2, d->inset_exp,
                      d->relief_l_exp, d->relief_r_exp});
}

std::string text(const char* t) { return t ? std::string(t) : std::string(); }

// The placement face's body and the edge (875288 for a face or edge with
// no kernel entity, 875032 for a face with no body).
struct Placement {
    tag_t body = 0;
    int code = 0;
};
Placement find_body(tag_t face, tag_t edge) {
    Placement p;
    if (!es7010_occ(face)) {
        p.code = kFlangeNoObject;
        return p;
    }
    p.body = TOPO_ask_body_of(face);
    if (!p.body) {
        p.code = kFlangeNoBody;
        return p;
    }
    if (!es7010_occ(edge)) p.code = kFlangeNoObject;
    return p;
}

// The link and trim lists of a creation: installed for the build, removed
// and deleted on every way out.
struct LinkLists {
    int list = 0;
    ~LinkLists() {
        CM_misc_set_link_fref_list(0);
        CM_misc_set_trim_fref_list(0);
        if (list) {
            int code = 0;
            delist(&list, &code);  // never raises: a destructor
        }
    }
    // The placement face's list: 875008 for a tag that names nothing,
    // 875288 for one with no kernel face, 670077 for one with no face
    // reference; a failure's text goes to the listing window.
    int link(tag_t face) {
        CM_misc_set_trim_fref_list(0);
        int rc = 0;
        TOPO_entity e;
        if (!TAG_ask_pointer_of_tag(face)) {
            rc = FEAT_ERR_no_object;
        } else if (!TOPO_ask_face(face, &e)) {
            rc = kFlangeNoObject;
        } else if (const tag_t reference = FREF_ask_fref_of_face(face); !reference) {
            rc = FORMF_ERR_no_fref;
        } else if ((rc = KI_crlist(FORMF_fref_list_kind, &list)) == 0) {
            KI_ptinli(list, reference);
        }
        if (rc) {
            char message[133] = "";
            ZY_get_fail_message(rc, message);
            zq4403(message);
            return rc;
        }
        CM_misc_set_link_fref_list(list);
        return 0;
    }
};

// The record's side texts that its settings select, exchanged when
// `reverse` is set (as the host reads them: left is the edge's start).
void sides_to_host(const ZY_MODL_flange_data_t& r, FLANGE_pdata* p) {
    p->left_side = r.left_side_setting;
    p->right_side = r.right_side_setting;
    auto side = [&](int setting, bool left) {
        switch (setting) {
            case flange_side_taper:
                p->texts[left ? FLANGE_text_left_taper_1 : FLANGE_text_right_taper_1] =
                    text(left ? r.left_taper_exp_1 : r.right_taper_exp_1);
                p->texts[left ? FLANGE_text_left_taper_2 : FLANGE_text_right_taper_2] =
                    text(left ? r.left_taper_exp_2 : r.right_taper_exp_2);
                break;
            case flange_side_miter_relief:
                p->texts[left ? FLANGE_text_left_relief : FLANGE_text_right_relief] =
                    text(left ? r.left_relief_exp : r.right_relief_exp);
                [[fallthrough]];
            case flange_side_miter:
                p->texts[left ? FLANGE_text_left_miter : FLANGE_text_right_miter] =
                    text(left ? r.left_miter_exp : r.right_miter_exp);
                p->texts[left ? FLANGE_text_left_miter_phase : FLANGE_text_right_miter_phase] =
                    text(left ? r.left_miter_phase : r.right_miter_phase);
                break;
            case flange_side_butt:
                p->texts[left ? FLANGE_text_left_butt : FLANGE_text_right_butt] =
                    text(left ? r.left_butt_exp : r.right_butt_exp);
                break;
            default: break;
        }
    };
    side(r.left_side_setting, true);
    side(r.right_side_setting, false);
    if (r.reverse == 1) {
        std::swap(p->left_side, p->right_side);
        for (auto [a, b] : {std::pair{FLANGE_text_left_taper_1, FLANGE_text_right_taper_1},
                            std::pair{FLANGE_text_left_taper_2, FLANGE_text_right_taper_2},
                            std::pair{FLANGE_text_left_miter, FLANGE_text_right_miter},
                            std::pair{FLANGE_text_left_miter_phase, FLANGE_text_right_miter_phase},
                            std::pair{FLANGE_text_left_relief, FLANGE_text_right_relief},
                            std::pair{FLANGE_text_left_butt, FLANGE_text_right_butt}})
            std::swap(p->texts[a], p->texts[b]);
    }
}

// The texts, toggles and settings of a flange record that create and edit
// read alike (thickness and width apart).
void record_to_host(const ZY_MODL_flange_data_t& r, FLANGE_pdata* p) {
    p->texts[FLANGE_text_angle] = text(r.angle);
    p->texts[FLANGE_text_length] = text(r.length);
    p->texts[FLANGE_text_radius] = text(r.radius);
    p->angle_toggle = r.angle_toggle;
    p->length_toggle = r.length_toggle;
    p->radius_toggle = r.radius_toggle;
    p->reverse = r.reverse != 0;
    p->mold_line_setting = r.cont_mold_form_line_setting;
    sides_to_host(r, p);
    if (r.baf_string) {
        p->has_baf = true;
        p->baf = r.baf_string;
    }
}

// A thickness or width text given to an edit: no longer read from the edge.
void measure_to_host(const char* value, int which, FLANGE_pdata* p) {
    if (!value) return;
    const int t = which == 0 ? FLANGE_text_thickness : FLANGE_text_width;
    p->texts[t] = value;
    double v = 0;
    EXP_ask_value_of_exp_str(CONTEXT_ask_work_part(), TRX::UString::FromUtf8(value), &v);  // result not looked at
    (which == 0 ? p->thick_eref : p->width_eref) = false;
    (which == 0 ? p->thick_value : p->width_value) = v;
    (which == 0 ? p->thick_given : p->width_given) = true;
}

// The inset flange's flange part, as creation and edit read it.
void inset_flange_to_host(const ZY_MODL_flange_data_t& r, FLANGE_pdata* p) {
    p->texts[FLANGE_text_angle] = text(r.angle);
    p->texts[FLANGE_text_length] = text(r.length);
    p->texts[FLANGE_text_radius] = text(r.radius);
    p->texts[FLANGE_text_left_taper_1] = text(r.left_taper_exp_1);
    p->texts[FLANGE_text_left_taper_2] = text(r.left_taper_exp_2);
    p->texts[FLANGE_text_right_taper_1] = text(r.right_taper_exp_1);
    p->texts[FLANGE_text_right_taper_2] = text(r.right_taper_exp_2);
    p->angle_toggle = r.angle_toggle;
    p->length_toggle = r.length_toggle;
    p->radius_toggle = r.radius_toggle;
    p->taper_l_setting = r.taper_l_setting;
    p->taper_r_setting = r.taper_r_setting;
    p->reverse = r.reverse != 0;
}

// The creation's undo mark: rolled back to and deleted unless kept.
class CreationMark {
public:
    CreationMark() {
        int error = 0;
        mark_ = UNDO_QV_set_mark(1, nullptr, &error);  // its error is not looked at
    }
    ~CreationMark() {
        if (!mark_) return;
        if (roll_back_) UNDO_QV_undo_to_mark(mark_, nullptr);
        UNDO_QV_delete_mark(mark_, nullptr);
    }
    void made() { roll_back_ = true; }  // from here on a failure rolls back
    void keep() { roll_back_ = false; }
    CreationMark(const CreationMark&) = delete;
    CreationMark& operator=(const CreationMark&) = delete;

private:
    int mark_ = 0;
    bool roll_back_ = false;
};

// The steps every creation shares once its data is filled: the host's
// check, the link list (when `link`), the feature, the positioning routine.
int create_checked(const FLANGE_pdata& data, bool link, CreationMark& mark, zy_tag_t* feature) {
    std::vector<int> errors;
    if (const int rc = FLANGE_check_pdata(data, &errors)) return rc;
    LinkLists lists;
    if (link)
        if (const int rc = lists.link(data.face)) return rc;
    mark.made();
    FEAT_record* f = nullptr;
    if (const int rc = FLANGE_create_feature(data, &f)) return rc;
    *feature = CM_ask_eid_of_object(f);
    ZY_MODL_rpo_routine_t routine = nullptr;
    ZY_MODL_ask_rpo_routine(&routine);
    if (routine)
        if (const int rc = ZY_MODL__call_rpo_routine(*feature)) return rc;  // the tag stays in the out-parameter
    mark.keep();
    return 0;
}

// Whether the edge bounds the face.
bool edge_on_face(tag_t edge, tag_t face) {
    TOPO_entity e, f;
    if (!TOPO_ask_edge(edge, &e) || !TOPO_ask_face(face, &f) || e.body != f.body) return false;
    for (int g : KN::edge_faces(e.topology, e.index))
        if (g == f.index) return true;
    return false;
}

FEAT_record* flange_feature(zy_tag_t feature, bool inset_only) {
    FEAT_record* f = TAG_ask_pointer_of_tag(feature) ? CM_ask_object_of_eid(feature) : nullptr;
    const bool ok = inset_only ? INSTFLNG_is_a_inset_flange_frec(f) : FLANGE_ask_data(f) != nullptr;
    if (!ok) ERROR_raise("zy_modl_flange", __LINE__, kFlangeWrongKind, "Not a flange feature");
    return f;
}

// A new 1025-byte buffer holding the text.
char* host_text(const std::string& s) {
    char* out = static_cast<char*>(SM_alloc(kTextMax + 1));
    const size_t n = std::min(s.size(), size_t(kTextMax));
    std::memcpy(out, s.data(), n);
    out[n] = '\0';
    return out;
}

}  // namespace

ZY_API(cpe) ZY_NO_INIT_CHECK int ZY_MODL_create_flange(double vector_1[3], double vector_2[3], double vector_3[3],
                                                      zy_tag_t face, zy_tag_t edge, char* thickness, char* width,
                                                      char* angle, char* length, char* radius, char* left_taper,
                                                      char* right_taper, int angle_toggle, int length_toggle,
                                                      int radius_toggle, zy_tag_t* feature) {
    ZY_TRACE("ZY_MODL_create_flange");
    ZY_CHECK_ARG(feature != nullptr, 16);
    *feature = 0;
    ZY_CHECK_ARG(vector_1 != nullptr, 1);
    ZY_CHECK_ARG(vector_2 != nullptr, 2);
    ZY_CHECK_ARG(vector_3 != nullptr, 3);
    ZY_CHECK_ARG(text_fits(thickness), 6);
    ZY_CHECK_ARG(text_fits(width), 7);
    ZY_CHECK_ARG(angle && text_fits(angle), 8);
    ZY_CHECK_ARG(length && text_fits(length), 9);
    ZY_CHECK_ARG(radius && text_fits(radius), 10);
    ZY_CHECK_ARG(left_taper && text_fits(left_taper), 11);
    ZY_CHECK_ARG(right_taper && text_fits(right_taper), 12);
    ZY_TRY {
        CreationMark mark;
        const Placement p = find_body(face, edge);
        if (p.code) return p.code;
        const double vectors[3][3] = {{vector_1[0], vector_1[1], vector_1[2]},
                                      {vector_2[0], vector_2[1], vector_2[2]},
                                      {vector_3[0], vector_3[1], vector_3[2]}};
        FLANGE_pdata data;
        FLANGE_initialize_pdata(&data, p.body, face, edge, vectors, false);
        data.kind_flag = 0;
        if (thickness && *thickness) {
            data.texts[FLANGE_text_thickness] = thickness;
            data.thick_given = true;
            data.thick_eref = false;
        }
        if (width && *width) {
            data.texts[FLANGE_text_width] = width;
            data.width_given = true;
            data.width_eref = false;
        }
        data.texts[FLANGE_text_angle] = angle;
        data.texts[FLANGE_text_length] = length;
        data.texts[FLANGE_text_radius] = radius;
        data.texts[FLANGE_text_left_taper_1] = data.texts[FLANGE_text_left_taper_2] = left_taper;
        data.texts[FLANGE_text_right_taper_1] = data.texts[FLANGE_text_right_taper_2] = right_taper;
        data.angle_toggle = angle_toggle;
        data.length_toggle = length_toggle;
        data.radius_toggle = radius_toggle;
        data.left_side = data.right_side = flange_side_taper;
        for (int t : {FLANGE_text_left_miter, FLANGE_text_left_miter_phase, FLANGE_text_left_relief,
                      FLANGE_text_right_miter, FLANGE_text_right_miter_phase, FLANGE_text_right_relief})
            data.texts[t] = "0.0";
        for (int k = 0; k < 3; ++k) data.users_x_dir[k] = vector_2[k];
        return create_checked(data, true, mark, feature);
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_MODL_create_smd_flange(zy_tag_t face, zy_tag_t edge, double* real_1, double* real_2, double* real_3,
                                          const ZY_MODL_flange_data_t* data, zy_tag_t* feature) {
    ZY_TRACE("ZY_MODL_create_smd_flange");
    for (double* r : {real_1, real_2, real_3})
        if (r) *r = 0.0;
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(feature != nullptr, 7);
    *feature = 0;
    ZY_CHECK_ARG(real_1 != nullptr, 3);
    ZY_CHECK_ARG(real_2 != nullptr, 4);
    ZY_CHECK_ARG(real_3 != nullptr, 5);
    ZY_CHECK_ARG(flange_record_ok(data), 6);
    ZY_TRY {
        CreationMark mark;
        const Placement p = find_body(face, edge);
        if (p.code) return p.code;
        if (!edge_on_face(edge, face)) return FLANGE_ERR_edge_not_on_face;
        FLANGE_pdata host;
        FLANGE_initialize_pdata(&host, p.body, face, edge, nullptr, false);
        host.kind_flag = 1;
        if (data->thickness) {
            host.texts[FLANGE_text_thickness] = data->thickness;
            host.thick_given = true;
            host.thick_eref = false;
        }
        if (data->width) {
            host.texts[FLANGE_text_width] = data->width;
            host.width_given = true;
            host.width_eref = false;
        }
        record_to_host(*data, &host);
        return create_checked(host, false, mark, feature);
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_MODL_create_inset_flange(zy_tag_t face, zy_tag_t edge, double vector_1[3], double vector_2[3],
                                            double vector_3[3], const ZY_MODL_inset_flange_data_t* data,
                                            zy_tag_t* feature) {
    ZY_TRACE("ZY_MODL_create_inset_flange");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(feature != nullptr, 7);
    *feature = 0;
    ZY_CHECK_ARG(vector_1 != nullptr, 3);
    ZY_CHECK_ARG(vector_2 != nullptr, 4);
    ZY_CHECK_ARG(vector_3 != nullptr, 5);
    ZY_CHECK_ARG(inset_record_ok(data), 6);
    ZY_TRY {
        CreationMark mark;
        const Placement p = find_body(face, edge);
        if (p.code) return p.code;
        const double vectors[3][3] = {{vector_1[0], vector_1[1], vector_1[2]},
                                      {vector_2[0], vector_2[1], vector_2[2]},
                                      {vector_3[0], vector_3[1], vector_3[2]}};
        FLANGE_pdata host;
        FLANGE_initialize_pdata(&host, p.body, face, edge, vectors, true);
        const ZY_MODL_flange_data_t& f = *data->flange;
        if (f.thickness) {
            host.texts[FLANGE_text_thickness] = f.thickness;
            host.thick_given = true;
            host.thick_eref = false;
        }
        if (f.width) {
            host.texts[FLANGE_text_width] = f.width;
            host.width_given = true;
            host.width_eref = false;
        }
        inset_flange_to_host(f, &host);
        if (data->inset_exp) host.texts[FLANGE_text_inset] = data->inset_exp;
        if (data->relief_l_exp) host.texts[FLANGE_text_relief_l] = data->relief_l_exp;
        if (data->relief_r_exp) host.texts[FLANGE_text_relief_r] = data->relief_r_exp;
        host.inset_setting = data->inset_setting;
        host.relief_l_setting = data->relief_l_setting;
        host.relief_r_setting = data->relief_r_setting;
        for (int k = 0; k < 3; ++k) host.users_x_dir[k] = vector_2[k];
        return create_checked(host, true, mark, feature);
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_MODL_edit_smd_flange(zy_tag_t feature, const ZY_MODL_flange_data_t* data) {
    ZY_TRACE("ZY_MODL_edit_smd_flange");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(flange_record_ok(data), 2);
    ZY_TRY {
        FEAT_record* f = flange_feature(feature, false);
        FLANGE_pdata host;
        if (const int rc = FLANGE_populate_pdata(f, &host)) return rc;
        if (host.inset) {
            // An inset flange keeps its own sides: only the flange's part.
            inset_flange_to_host(*data, &host);
            host.mold_line_setting = data->cont_mold_form_line_setting;
            if (data->baf_string) {
                host.has_baf = true;
                host.baf = data->baf_string;
            }
        } else {
            record_to_host(*data, &host);
        }
        measure_to_host(data->thickness, 0, &host);
        measure_to_host(data->width, 1, &host);
        std::vector<int> errors;
        if (const int rc = FLANGE_check_pdata(host, &errors)) return rc;
        return FLANGE_edit_feature_parms(f, host);
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_MODL_edit_inset_flange(zy_tag_t feature, const ZY_MODL_inset_flange_data_t* data) {
    ZY_TRACE("ZY_MODL_edit_inset_flange");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(inset_record_ok(data) && data->inset_exp && data->relief_l_exp && data->relief_r_exp, 2);
    ZY_TRY {
        FEAT_record* f = flange_feature(feature, false);
        FLANGE_pdata host;
        if (const int rc = FLANGE_populate_pdata(f, &host)) return rc;
        if (!host.inset) return kFlangeWrongKind;  // a plain flange has no inset to edit
        host.inset_setting = data->inset_setting;
        host.relief_l_setting = data->relief_l_setting;
        host.relief_r_setting = data->relief_r_setting;
        host.texts[FLANGE_text_inset] = data->inset_exp;
        host.texts[FLANGE_text_relief_l] = data->relief_l_exp;
        host.texts[FLANGE_text_relief_r] = data->relief_r_exp;
        inset_flange_to_host(*data->flange, &host);
        measure_to_host(data->flange->thickness, 0, &host);
        measure_to_host(data->flange->width, 1, &host);
        std::vector<int> errors;
        if (const int rc = FLANGE_check_pdata(host, &errors)) return rc;
        return FLANGE_edit_feature_parms(f, host);
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_MODL_ask_flange_parms(zy_tag_t feature, ZY_MODL_flange_data_t** data) {
    ZY_TRACE("ZY_MODL_ask_flange_parms");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(data != nullptr, 2);
    ZY_TRY {
        const FEAT_record* f = flange_feature(feature, false);
        const FLANGE_data* d = FLANGE_ask_data(f);
        auto* r = static_cast<ZY_MODL_flange_data_t*>(SM_alloc(sizeof(ZY_MODL_flange_data_t)));
        std::memset(r, 0, sizeof *r);
        *data = r;
        r->thickness = host_text(FLANGE_ask_measure_text(f, 0));
        r->width = host_text(FLANGE_ask_measure_text(f, 1));
        r->angle = host_text(FLANGE_ask_text(f, FLANGE_text_angle));
        r->length = host_text(FLANGE_ask_text(f, FLANGE_text_length));
        r->radius = host_text(FLANGE_ask_text(f, FLANGE_text_radius));
        // Left and right as stored, exchanged back for a reversed flange.
        const bool rev = d->reverse;
        auto side = [&](int left, int right, char** to_left, char** to_right) {
            *to_left = host_text(FLANGE_ask_text(f, rev ? right : left));
            *to_right = host_text(FLANGE_ask_text(f, rev ? left : right));
        };
        side(FLANGE_text_left_taper_1, FLANGE_text_right_taper_1, &r->left_taper_exp_1, &r->right_taper_exp_1);
        side(FLANGE_text_left_taper_2, FLANGE_text_right_taper_2, &r->left_taper_exp_2, &r->right_taper_exp_2);
        side(FLANGE_text_left_miter, FLANGE_text_right_miter, &r->left_miter_exp, &r->right_miter_exp);
        side(FLANGE_text_left_miter_phase, FLANGE_text_right_miter_phase, &r->left_miter_phase,
             &r->right_miter_phase);
        side(FLANGE_text_left_relief, FLANGE_text_right_relief, &r->left_relief_exp, &r->right_relief_exp);
        side(FLANGE_text_left_butt, FLANGE_text_right_butt, &r->left_butt_exp, &r->right_butt_exp);
        r->left_side_setting = rev ? d->right_side : d->left_side;
        r->right_side_setting = rev ? d->left_side : d->right_side;
        r->length_toggle = d->length_toggle != 0;
        r->radius_toggle = d->radius_toggle != 0;
        r->angle_toggle = d->angle_toggle != 0;
        r->taper_l_setting = d->taper_l_setting;
        r->taper_r_setting = d->taper_r_setting;
        r->cont_mold_form_line_setting = d->mold_line_setting;
        r->reverse = rev ? 1 : 0;
        r->baf_string = d->formula.empty() ? nullptr : SM_string_copy(d->formula.c_str());
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_MODL_ask_inset_flange_parms(zy_tag_t feature, ZY_MODL_inset_flange_data_t** data) {
    ZY_TRACE("ZY_MODL_ask_inset_flange_parms");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(data != nullptr, 2);
    ZY_TRY {
        const FEAT_record* f = flange_feature(feature, true);
        const FLANGE_data* d = FLANGE_ask_data(f);
        auto* r = static_cast<ZY_MODL_inset_flange_data_t*>(SM_alloc(sizeof(ZY_MODL_inset_flange_data_t)));
        std::memset(r, 0, sizeof *r);
        *data = r;
        ZY_MODL_ask_flange_parms(feature, &r->flange);  // its status is not looked at
        r->inset_exp = host_text(FLANGE_ask_text(f, FLANGE_text_inset));
        r->relief_l_exp = host_text(FLANGE_ask_text(f, FLANGE_text_relief_l));
        r->relief_r_exp = host_text(FLANGE_ask_text(f, FLANGE_text_relief_r));
        r->inset_setting = d->inset_setting;
        r->relief_l_setting = d->relief_l_setting;
        r->relief_r_setting = d->relief_r_setting;
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_MODL_ask_flange_proc_factor(zy_tag_t feature, double* factor) {
    ZY_TRACE("ZY_MODL_ask_flange_proc_factor");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(factor != nullptr, 2);
    ZY_TRY {
        *factor = FLANGE_ask_data(flange_feature(feature, false))->factor;
        return 0;
    }
    ZY_CATCH;
}

// A factor outside 0 to 1 (or not finite) is refused with the argument's
// code: the bend turns by angle x factor.
ZY_API(cpe) int ZY_MODL_set_flange_proc_factor(zy_tag_t feature, double factor) {
    ZY_TRACE("ZY_MODL_set_flange_proc_factor");
    ZY_CHECK_INIT();
    ZY_TRY {
        FEAT_record* f = flange_feature(feature, false);
        if (!(factor >= 0 && factor <= 1)) return zy::arg_code(2);
        return FLANGE_set_proc_factor(f, factor);
    }
    ZY_CATCH;
}
