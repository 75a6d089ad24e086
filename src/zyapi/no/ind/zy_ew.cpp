// Die engineering's checks of two bodies, the reference face of a part and
// the comparison of names with wildcard patterns.  The family has no call
// frame: each export opens the interface itself and closes it on every
// way out.  Bad arguments give -1.  Host failures are caught at the edge
// by every export (none reaches the caller): the model goes back to the
// call's undo mark where there is one, the interface is closed and the
// failure's code returned.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <exception>
#include <string>
#include <vector>

#include "host/assy/assy.h"
#include "host/attr/attr.h"
#include "host/die/die.h"
#include "host/display/display.h"
#include "host/vemo/duc.h"
#include "host/reset.h"
#include "host/update/update.h"
#include "host/sm/sm.h"
#include "host/undo/undo.h"
#include "zy_assem.h"
#include "zy_attr.h"
#include "zy_core.h"
#include "zy_disp.h"
#include "zy_ew.h"
#include "zy_frame.h"
#include "zy_modl.h"
#include "zy_modl_topo.h"
#include "zy_layer.h"
#include "zy_obj.h"
#include "zy_part.h"
#include "zy_session.h"
#include "zy_vec.h"

namespace {

constexpr int kEwBad = -1;

// The interface opened for the length of a call.
struct EwOpen {
    int status = ZY_initialize();
    bool ok() const { return status == 0; }
    ~EwOpen() {
        // The export's own claim is below this end of the session.
        if (status == 0) ZY__terminate_below(1);
    }
};

// A host failure caught at the edge: reported (level 0) and its code.
int ew_failure(const std::exception& e, int line) { return zy::handle_exception(e, "zy_ew", line, 0); }

// The marked calls: an undo mark (visibility 1) around the host's work,
// rolled back when it raises.
template <class F>
int ew_marked(F work) {
    int error = 0;
    const int mark = UNDO_QV_set_mark(1, nullptr, &error);
    try {
        work();
    } catch (const std::exception& e) {
        const int code = ew_failure(e, __LINE__);
        if (mark) {
            UNDO_QV_undo_to_mark(mark, nullptr);
            UNDO_QV_delete_mark(mark, nullptr);
        }
        return code;
    }
    if (mark) UNDO_QV_delete_mark(mark, nullptr);
    return 0;
}

// Host arrays handed to the caller as blocks of the persistent allocator.
template <class T>
T* ew_hand_out(T* host, int n) {
    if (!host || n <= 0) {
        SM_free(host);
        return nullptr;
    }
    auto* out = static_cast<T*>(SM_alloc_persistent(sizeof(T) * static_cast<size_t>(n)));
    std::memcpy(out, host, sizeof(T) * static_cast<size_t>(n));
    SM_free(host);
    return out;
}

// Appends a non-negative value unless it is there already.
int ew_add_unique(int value, int* count, int** array) {
    if (value < 0) return -1;
    for (int i = 0; i < *count; ++i)
        if ((*array)[i] == value) return 0;
    *array = static_cast<int*>(*array ? SM_realloc_persistent(*array, sizeof(int) * static_cast<size_t>(*count + 1))
                                      : SM_alloc_persistent(sizeof(int)));
    (*array)[(*count)++] = value;
    return 0;
}

// Copies the user attributes of `from` onto `to` where they differ (the
// attribute service's copy); -1 when one cannot be copied.
int ew_copy_attributes(zy_tag_t from, zy_tag_t to) {
    if (!from || !to) return -1;
    try {
        ATTR_copy_user_attributes(from, to);
    } catch (const TRX::Error::Exception&) {
        return -1;
    }
    return 0;
}

}  // namespace

ZY_API(cp) ZY_NO_WRAPPER int ZY_EW_diedes_utils_ask_bounding_box_aligned(int count, zy_tag_t* objects,
                                                                         zy_tag_t reference, bool exact,
                                                                         double* corner, double (*axes)[3],
                                                                         double* lengths) {
    ZY_CLAIM("ZY_EW_diedes_utils_ask_bounding_box_aligned");
    EwOpen open;
    if (!open.ok()) return ZY_ERR_NOT_INITIALIZED;
    if (count < 1 || !objects || !reference || !corner || !axes || !lengths) return kEwBad;
    return ew_marked([&] { DIEDES_UTILS_ask_bounding_box_aligned(count, objects, reference, exact, corner, axes, lengths); });
}

ZY_API(cp) ZY_NO_WRAPPER int ZY_EW_get_cursor_position_value(const double* source, double position[3]) {
    ZY_CLAIM("ZY_EW_get_cursor_position_value");
    EwOpen open;
    if (!open.ok()) return ZY_ERR_NOT_INITIALIZED;
    if (!source || !position) return kEwBad;
    for (int i = 0; i < 3; ++i) position[i] = source[6 + i];
    return 0;
}

namespace {
int ew_analysis(zy_tag_t a, zy_tag_t b, bool known, double tolerance, int mode, int* count_1, zy_tag_t** list_1,
                int* count_2, zy_tag_t** list_2, int* status) {
    if (count_1) *count_1 = 0;
    if (list_1) *list_1 = nullptr;
    if (count_2) *count_2 = 0;
    if (list_2) *list_2 = nullptr;
    if (status) *status = 0;
    EwOpen open;
    if (!open.ok()) return ZY_ERR_NOT_INITIALIZED;
    if (!a || !b || !count_1 || !list_1 || !count_2 || !list_2 || !status) return kEwBad;
    return ew_marked([&] {
        tag_t *l1 = nullptr, *l2 = nullptr;
        int n1 = 0, n2 = 0;
        *status = known ? (EW_interfere_solid_analysis1(a, b, mode, &n1, &l1, &n2, &l2), mode)
                        : EW_interfere_solid_analysis(a, b, tolerance, &n1, &l1, &n2, &l2);
        *list_1 = ew_hand_out(l1, n1);
        *count_1 = *list_1 ? n1 : 0;
        *list_2 = ew_hand_out(l2, n2);
        *count_2 = *list_2 ? n2 : 0;
    });
}
}  // namespace

ZY_API(cp) ZY_NO_WRAPPER int ZY_EW_interfere_solid_analysis(zy_tag_t a, zy_tag_t b, double tolerance, int* count_1,
                                                            zy_tag_t** list_1, int* count_2, zy_tag_t** list_2,
                                                            int* status) {
    ZY_CLAIM("ZY_EW_interfere_solid_analysis");
    return ew_analysis(a, b, false, tolerance, 0, count_1, list_1, count_2, list_2, status);
}

ZY_API(cp) ZY_NO_WRAPPER int ZY_EW_interfere_solid_analysis1(zy_tag_t a, zy_tag_t b, int mode, double, int* count_1,
                                                             zy_tag_t** list_1, int* count_2, zy_tag_t** list_2,
                                                             int* status) {
    ZY_CLAIM("ZY_EW_interfere_solid_analysis1");
    return ew_analysis(a, b, true, 0, mode, count_1, list_1, count_2, list_2, status);
}

ZY_API(cp) ZY_NO_WRAPPER int ZY_EW_clash_status(zy_tag_t a, zy_tag_t b, double tolerance, bool option, int* count,
                                                zy_tag_t** list, int* status) {
    ZY_CLAIM("ZY_EW_clash_status");
    if (count) *count = 0;
    if (list) *list = nullptr;
    if (status) *status = 0;
    EwOpen open;
    if (!open.ok()) return ZY_ERR_NOT_INITIALIZED;
    if (!a || !b || !count || !list || !status) return kEwBad;
    return ew_marked([&] {
        tag_t* l = nullptr;
        int n = 0;
        *status = EW_clash_status_new(a, b, tolerance, option, 1, &n, &l);
        *list = ew_hand_out(l, n);
        *count = *list ? n : 0;
    });
}

ZY_API(cp) ZY_NO_WRAPPER int ZY_EW_match_two_objects(zy_tag_t a, zy_tag_t b, bool copy, bool highlight,
                                                     int* colour_count, int** colours, int* pair_count,
                                                     zy_tag_t** faces_a, zy_tag_t** faces_b) {
    ZY_CLAIM("ZY_EW_match_two_objects");
    if (colour_count) *colour_count = 0;
    if (colours) *colours = nullptr;
    if (pair_count) *pair_count = 0;
    if (faces_a) *faces_a = nullptr;
    if (faces_b) *faces_b = nullptr;
    EwOpen open;
    if (!open.ok()) return ZY_ERR_NOT_INITIALIZED;
    if (!a || !b || !colour_count || !colours || !pair_count || !faces_a || !faces_b) return kEwBad;
    try {
        int n = 0, m = 0;
        tag_t *fa = nullptr, *fb = nullptr, *ha = nullptr, *hb = nullptr;
        int result = EW_ask_touch_face_pairs(a, b, 5, 0.01, 3.0, &n, &fa, &fb, &m, &ha, &hb);
        if (result == 0) {
            for (int i = 0; highlight && i < m; ++i) {
                ZY_DISP_set_highlight(ha[i], 1);
                ZY_DISP_set_highlight(hb[i], 1);
            }
            *pair_count = n;
            *faces_a = ew_hand_out(fa, n);
            *faces_b = ew_hand_out(fb, n);
        } else {
            SM_free(fa);
            SM_free(fb);
        }
        SM_free(ha);
        SM_free(hb);
        for (int i = 0; copy && result == 0 && i < *pair_count; ++i) {
            auto part_object = [](zy_tag_t t, zy_tag_t* occurrence) {
                *occurrence = ZY_ASSEM_is_occurrence(t) ? t : NULL_TAG;
                return *occurrence ? ZY_ASSEM_ask_prototype_of_occ(t) : t;
            };
            zy_tag_t occ_a = NULL_TAG, occ_b = NULL_TAG;
            const zy_tag_t pa = part_object((*faces_a)[i], &occ_a), pb = part_object((*faces_b)[i], &occ_b);
            ZY_OBJ_disp_props_t props;
            int colour_a = 0, colour_a_occ = 0;
            if ((result = ZY_OBJ_ask_display_properties(pa, &props)) != 0) break;
            colour_a = props.color;
            if (occ_a && (result = ZY_OBJ_ask_display_properties(occ_a, &props)) != 0) break;
            if (occ_a) colour_a_occ = props.color;
            if ((result = ZY_OBJ_ask_display_properties(pb, &props)) != 0) break;
            if (colour_a != 0 && (result = ZY_OBJ_set_color(pb, colour_a)) != 0) break;
            if (colour_a_occ != 0 && occ_b && (result = ZY_OBJ_set_color(occ_b, colour_a_occ)) != 0) break;
            for (int c : {colour_a, colour_a_occ})
                if (c != 0) ew_add_unique(c, colour_count, colours);
            if ((result = ew_copy_attributes((*faces_a)[i], (*faces_b)[i])) != 0) break;
        }
        return result;
    } catch (const std::exception& e) {
        return ew_failure(e, __LINE__);
    }
}

ZY_API(cp) ZY_NO_WRAPPER int ZY_EW_check_file_name(const char* name, const char* pattern, int* no_match) {
    ZY_CLAIM("ZY_EW_check_file_name");
    EwOpen open;
    if (!open.ok()) return ZY_ERR_NOT_INITIALIZED;
    if (!name || !pattern || !no_match) return kEwBad;
    *no_match = STR_compare_wildcard_i(pattern, name, '@', '*', '?') ? 0 : 1;
    return 0;
}

// --- The reference face ---------------------------------------------------------------

namespace {

constexpr double kEwTolerance = 1e-10;
constexpr double kEwBehind = 1.5707963268948966;  // a right angle and the tolerance
constexpr double kEwPi = 3.14159265358979323846;

std::vector<zy_tag_t> ew_take_list(zy_list_p_t list, bool* deleted) {
    std::vector<zy_tag_t> out;
    int n = 0;
    ZY_MODL_ask_list_count(list, &n);
    for (int i = 0; i < n; ++i) {
        zy_tag_t t = NULL_TAG;
        if (ZY_MODL_ask_list_item(list, i, &t) == 0 && t) out.push_back(t);
    }
    const int rc = ZY_MODL_delete_list(&list);
    if (deleted) *deleted = rc == 0;
    return out;
}

bool ew_loop_count(zy_tag_t face, int* count) {
    zy_loop_list_p_t loops = nullptr;
    if (ZY_MODL_ask_face_loops(face, &loops) != 0) return false;
    const int rc = ZY_MODL_ask_loop_list_count(loops, count);
    ZY_MODL_delete_loop_list(&loops);
    return rc == 0;
}

bool ew_mid(zy_tag_t face, double normal[3], double point[3]) {
    double box[4];
    if (ZY_MODL_ask_face_uv_minmax(face, box) != 0) return false;
    double uv[2] = {(box[0] + box[1]) / 2, (box[2] + box[3]) / 2};
    double u1[3], v1[3], u2[3], v2[3], radii[2];
    return ZY_MODL_ask_face_props(face, uv, point, u1, v1, u2, v2, normal, radii) == 0;
}

bool ew_direction(zy_tag_t face, double direction[3]) {
    int type = 0, norm = 0;
    double p[3], box[6], r = 0, rd = 0;
    return ZY_MODL_ask_face_data(face, &type, p, direction, box, &r, &rd, &norm) == 0;
}

double ew_angle(const double a[3], const double b[3]) {
    double ref[3], angle = 0;
    ZY_VEC3_cross(a, b, ref);
    ZY_VEC3_angle_between(a, b, ref, &angle);
    return std::fabs(angle);
}

bool ew_distance(zy_tag_t a, zy_tag_t b, double* d) {
    double g1[3] = {0, 0, 0}, g2[3] = {0, 0, 0}, p1[3], p2[3];
    return ZY_MODL_ask_minimum_dist(a, b, 0, g1, 0, g2, d, p1, p2) == 0;
}

// The search after the interface is open; -1 on every failure.
int ew_refer_face(zy_tag_t body, zy_tag_t* face, double direction[3]) {
    zy_list_p_t list = nullptr;
    if (ZY_MODL_ask_body_faces(body, &list) != 0) return kEwBad;
    bool deleted = false;
    std::vector<zy_tag_t> planes;
    for (zy_tag_t f : ew_take_list(list, &deleted)) {
        int type = 0;
        if (ZY_MODL_ask_face_type(f, &type) == 0 && type == 22) planes.push_back(f);
    }
    if (planes.empty() || !deleted) return kEwBad;

    // Candidates: every adjacent face has one loop and a normal square to it.
    std::vector<zy_tag_t> candidates;
    for (zy_tag_t f : planes) {
        double dir[3];
        zy_list_p_t adj = nullptr;
        if (!ew_direction(f, dir) || ZY_MODL_ask_adjac_faces(f, &adj) != 0) continue;
        bool adj_deleted = false;
        const std::vector<zy_tag_t> around = ew_take_list(adj, &adj_deleted);
        if (!adj_deleted) return kEwBad;
        bool ok = !around.empty(), any = false, last = false;
        for (zy_tag_t a : around) {
            int loops = 0;
            if (!ew_loop_count(a, &loops) || loops != 1) {
                ok = false;
                break;
            }
            double n[3], p[3];
            last = ew_mid(a, n, p);
            if (!last) continue;
            any = true;
            zy_logical_t perpendicular = 0;
            ZY_VEC3_is_perpendicular(n, dir, kEwTolerance, &perpendicular);
            if (!perpendicular) {
                ok = false;
                break;
            }
        }
        if (ok && any && last) candidates.push_back(f);
    }
    if (candidates.empty()) return kEwBad;

    // The reference face: a candidate with an inner loop whose nearest
    // parallel face behind it faces it and has one loop.
    zy_tag_t reference = NULL_TAG;
    double rn[3] = {0, 0, 0};
    for (zy_tag_t c : candidates) {
        int loops = 0;
        if (!ew_loop_count(c, &loops)) return kEwBad;
        if (loops < 2) continue;
        double n[3], p[3];
        if (!ew_mid(c, n, p)) return kEwBad;
        zy_tag_t found = NULL_TAG;
        double best = 0;
        for (zy_tag_t q : planes) {
            double m[3], qp[3];
            if (!ew_mid(q, m, qp)) return kEwBad;
            const double a = ew_angle(n, m);
            if (!(a <= kEwTolerance || std::fabs(a - kEwPi) <= kEwTolerance)) continue;
            const double back[3] = {qp[0] - p[0], qp[1] - p[1], qp[2] - p[2]};
            if (!(ew_angle(n, back) > kEwBehind)) continue;
            double d = 0;
            if (!ew_distance(c, q, &d)) return kEwBad;
            if (d == 0) continue;
            if (!found || d < best) {
                found = q;
                best = d;
            }
        }
        if (!found) continue;
        double k[3], kp[3];
        int k_loops = 0;
        if (!ew_mid(found, k, kp) || !ew_loop_count(found, &k_loops)) return kEwBad;
        if (std::fabs(ew_angle(n, k) - kEwPi) <= kEwTolerance && k_loops == 1) {
            reference = c;
            std::copy(n, n + 3, rn);
            break;
        }
    }
    if (!reference) return kEwBad;

    // Faces that face the reference face's way, and the nearest of them.
    std::vector<zy_tag_t> parallel;
    bool last_read = true;
    for (zy_tag_t q : planes) {
        if (q == reference) continue;
        double dir[3];
        last_read = ew_direction(q, dir);
        if (last_read && ew_angle(rn, dir) <= kEwTolerance) parallel.push_back(q);
    }
    if (!last_read || parallel.empty()) return kEwBad;
    // A distance that could not be measured never counts as the smallest.
    std::vector<double> distances;
    for (zy_tag_t q : parallel) {
        double d = 0;
        if (ew_distance(reference, q, &d)) distances.push_back(d);
    }
    if (distances.empty()) return kEwBad;
    const double smallest = *std::min_element(distances.begin(), distances.end());
    for (zy_tag_t q : parallel) {
        double d = 0;
        if (!ew_distance(reference, q, &d) || std::fabs(d - smallest) > kEwTolerance) continue;
        if (!ew_direction(q, direction)) return kEwBad;
        *face = q;
        return 0;
    }
    return 0;
}

}  // namespace

ZY_API(cp) ZY_NO_WRAPPER int ZY_EW_identify_refer_face(zy_tag_t body, zy_tag_t* face, double direction[3]) {
    ZY_CLAIM("ZY_EW_identify_refer_face");
    if (face) *face = NULL_TAG;
    EwOpen open;
    if (!open.ok()) return ZY_ERR_NOT_INITIALIZED;
    if (!body || !face || !direction) return kEwBad;
    try {
        const int rc = ew_refer_face(body, face, direction);
        if (rc != 0) *face = NULL_TAG;
        return rc;
    } catch (const std::exception& e) {
        *face = NULL_TAG;
        return ew_failure(e, __LINE__);
    }
}

// --- The touch-area report and the record of a pair ----------------------------------------

namespace {

// The workpiece's faceted model, kept from the first report to the reset.
struct EwWorkpiece {
    bool cached = false;
    tag_t model = 0;
};
EwWorkpiece ew_workpiece;
const HOST_reset_registration ew_registration{{"die workpiece", HOST_RESET_interface, nullptr, [] {
                                                  ew_workpiece = EwWorkpiece();
                                              }}};

static_assert(sizeof(ZY_EW_report_result_t) == sizeof(EW_report_result_s), "the report is the host's");

// The call's result mapped as the record's steps want: 0 for 0, 2 and 8.
int ew_step_result(int rc) { return rc == 0 || rc == 2 || rc == 8 ? 0 : -1; }

}  // namespace

ZY_API(cp) ZY_NO_WRAPPER int ZY_EW_report_region_data_from_topology(zy_tag_t workpiece, zy_tag_t tool, int pair_count,
                                                                    zy_tag_t* faces_1, zy_tag_t* faces_2,
                                                                    double value_1, double value_2, int option,
                                                                    ZY_EW_report_result_t* report) {
    ZY_CLAIM("ZY_EW_report_region_data_from_topology");
    EwOpen open;
    if (!open.ok()) return ZY_ERR_NOT_INITIALIZED;
    if (!workpiece || !tool) return kEwBad;
    if (pair_count > 0 && (!faces_1 || !faces_2)) return kEwBad;
    return ew_marked([&] {
        if (!ew_workpiece.cached) {
            ew_workpiece.model = EW_facet_obj(workpiece);
            ew_workpiece.cached = true;
        }
        const tag_t tool_model = EW_facet_obj(tool);
        EW_report_result_s local{};
        try {
            EW_ask_touch_area_info(ew_workpiece.model, tool_model, pair_count, faces_1, faces_2, value_1, value_2, 0,
                                   option, &local);
        } catch (...) {
            OM_delete_object(tool_model);
            throw;
        }
        if (report)
            std::memcpy(report, &local, sizeof local);
        else
            SM_free(local.areas);
        OM_delete_object(tool_model);
        UPDATE_do_update();
    });
}

ZY_API(cp) ZY_NO_WRAPPER ZY_NO_INIT_CHECK int ZY_EW_ask_intervene_and_project_infor(
    zy_tag_t a, zy_tag_t b, bool match, bool clash, bool project, double tolerance, double value_1, double value_2,
    int option, ZY_EW_project_area_info_t* info) {
    ZY_CLAIM("ZY_EW_ask_intervene_and_project_infor");
    if (!a || !b || !info) return kEwBad;
    std::memset(info, 0, sizeof *info);
    try {
        int last = 0, pair_count = 0, status = 0;
        zy_tag_t *fa = nullptr, *fb = nullptr;
        struct Free {
            zy_tag_t** a;
            zy_tag_t** b;
            ~Free() {
                ZY_free(*a);
                ZY_free(*b);
            }
        } free_pairs{&fa, &fb};
        if (match || project) {
            int colour_count = 0;
            int* colours = nullptr;
            last = ZY_EW_match_two_objects(a, b, match, false, &colour_count, &colours, &pair_count, &fa, &fb);
            ZY_free(colours);
            if (pair_count > 0) {
                info->pair_count = pair_count;
                info->colour_count = colour_count;
            }
        }
        if (clash || project) {
            int n = 0;
            zy_tag_t* list = nullptr;
            last = ZY_EW_clash_status(a, b, tolerance, project, &n, &list, &status);
            ZY_free(list);
            if (last == 0) {
                if (status == 8) {
                    info->clash_class = 2;
                    if (n > 0) info->clash_count = n;
                } else if (status == 2) {
                    info->clash_class = 1;
                }
            }
            if (last == 0 && status != 0) {
                int work_layer = 1;
                ZY_LAYER_ask_work_layer(&work_layer);
                ZY_LAYER_set_status(250, 1);
                int n1 = 0, n2 = 0, s = 0;
                zy_tag_t *l1 = nullptr, *l2 = nullptr;
                ZY_EW_interfere_solid_analysis1(a, b, status, tolerance, &n1, &l1, &n2, &l2, &s);
                ZY_free(l1);
                ZY_free(l2);
                ZY_LAYER_set_status(work_layer, 1);
            }
        }
        if (project && pair_count > 0 && status == 2) {
            zy_tag_t face = NULL_TAG;
            double direction[3];
            int rc = ZY_EW_identify_refer_face(b, &face, direction);
            if (rc != 0) return ew_step_result(rc);
            info->refer_face = face;
            ZY_EW_report_result_t report;
            std::memset(&report, 0, sizeof report);
            rc = ZY_EW_report_region_data_from_topology(a, b, pair_count, fa, fb, value_1, value_2, option, &report);
            if (rc != 0) return ew_step_result(rc);
            for (int i = 0; i < 12; ++i) info->values[i] = report.values[i];
            const int from[9] = {13, 15, 14, 20, 18, 22, 21, 19, 24};
            for (int i = 0; i < 9; ++i) info->values[12 + i] = report.values[from[i] - 1];
            SM_free(report.areas);
            return 0;
        }
        return ew_step_result(last);
    } catch (const std::exception& e) {
        return ew_failure(e, __LINE__);
    }
}

ZY_API(cp) ZY_NO_WRAPPER ZY_NO_INIT_CHECK int ZY_EW_free_project_area_infor(ZY_EW_project_area_info_t* info) {
    ::zy::TraceScope zy_claim_("ZY_EW_free_project_area_infor", false);
    if (!info) return kEwBad;
    for (void** p : {&info->pairs, &info->clash_objects, &info->colours, reinterpret_cast<void**>(&info->name_1),
                     reinterpret_cast<void**>(&info->name_2)}) {
        // Only blocks of the host allocator are released.
        if (*p && SM_is_host_block(*p)) SM_free(*p);
        *p = nullptr;
    }
    return 0;
}

ZY_API(cp) ZY_NO_WRAPPER ZY_NO_INIT_CHECK void ZY_EW_reset_workpiece_status(void) {
    ::zy::TraceScope zy_claim_("ZY_EW_reset_workpiece_status", false);
    ew_workpiece.cached = false;
    const tag_t model = ew_workpiece.model;
    ew_workpiece.model = 0;
    try {
        if (model && TAG_ask_pointer_of_tag(model)) OM_delete_object(model);
        UPDATE_do_update();
    } catch (const std::exception& e) {
        ew_failure(e, __LINE__);
    }
}

// --- The assembly walk ----------------------------------------------------------------------

ZY_API(cp) ZY_NO_WRAPPER int ZY_EW_cycle_child_occ(zy_tag_t occurrence, zy_tag_t** children, int* count) {
    ZY_CLAIM("ZY_EW_cycle_child_occ");
    if (children) *children = nullptr;
    if (count) *count = 0;
    EwOpen open;
    if (!open.ok()) return ZY_ERR_NOT_INITIALIZED;
    if (!occurrence || !children || !count) return kEwBad;
    try {
        if (!OCC_is_occurrence(occurrence)) return kEwBad;
        tag_t* list = nullptr;
        int n = 0;
        ew_cycle_child(occurrence, &list, &n);
        *children = ew_hand_out(list, n);
        *count = *children ? n : 0;
        return 0;
    } catch (const std::exception& e) {
        return ew_failure(e, __LINE__);
    }
}

namespace {

constexpr int kEwSolidBodyType = 70;

// The instance name of a component that is an occurrence ("" otherwise)
// and the part it shows (the component itself when it is none).
zy_tag_t ew_component_part(zy_tag_t component, std::string* instance_name) {
    instance_name->clear();
    if (!ZY_ASSEM_is_occurrence(component)) return component;
    char part_name[ZY_ASSEM_PART_NAME_SIZE] = "", ref_set[ZY_ASSEM_REF_SET_NAME_SIZE] = "",
         name[ZY_ASSEM_INSTANCE_NAME_SIZE] = "";
    double origin[3], matrix[9], transform[16];
    if (ZY_ASSEM_ask_component_data(component, part_name, ref_set, name, origin, matrix, transform) == 0)
        *instance_name = name;
    return ZY_ASSEM_ask_prototype_of_occ(component);
}

// The child components of an occurrence whose instance names fit
// `pattern` (mode 0: and do not fit "*eds*"), in order.
int ew_collect_children_by_name(zy_tag_t occurrence, const char* pattern, int mode, std::vector<zy_tag_t>* out) {
    out->clear();
    if (!occurrence || !pattern) return kEwBad;
    zy_tag_t* children = nullptr;
    int n = 0;
    const int rc = ZY_EW_cycle_child_occ(occurrence, &children, &n);
    for (int i = 0; rc == 0 && i < n; ++i) {
        std::string name;
        ew_component_part(children[i], &name);
        // Instance names are compared as the host keeps them: 31 characters.
        name = name.substr(0, 31);
        int no_match = 1, no_eds = 1;
        ZY_EW_check_file_name(name.c_str(), pattern, &no_match);
        if (mode == 0) ZY_EW_check_file_name(name.c_str(), "*eds*", &no_eds);
        if (no_match == 0 && (mode != 0 || no_eds != 0)) out->push_back(children[i]);
    }
    ZY_free(children);
    return rc;
}

// The solid bodies of a part on layers of status 1 (the work layer) with
// the given subtype; the work part is the part meanwhile.
int ew_bodies_of_part(zy_tag_t part, int subtype, std::vector<zy_tag_t>* bodies) {
    bodies->clear();
    if (!part) return kEwBad;
    zy_tag_t previous = NULL_TAG;
    int rc = ZY_ASSEM_set_work_part_quietly(part, &previous);
    zy_tag_t object = NULL_TAG;
    while (rc == 0) {
        rc = ZY_OBJ_cycle_objs_in_part(part, kEwSolidBodyType, &object);
        if (rc != 0 || !object) break;
        ZY_OBJ_disp_props_t props;
        if ((rc = ZY_OBJ_ask_display_properties(object, &props)) != 0) break;
        int status = 1;
        if (ZY_LAYER_ask_status(props.layer, &status) != 0) status = 1;
        int type = 0, sub = 0;
        if ((rc = ZY_OBJ_ask_type_and_subtype(object, &type, &sub)) != 0) break;
        if (status == 1 && sub == subtype) bodies->push_back(object);
    }
    zy_tag_t ignored = NULL_TAG;
    if (previous) ZY_ASSEM_set_work_part_quietly(previous, &ignored);
    return rc;
}

// A component's bodies where the component sits: occurrences of its
// part's bodies under the component itself.
int ew_component_bodies(zy_tag_t component, zy_tag_t part, std::vector<zy_tag_t>* bodies) {
    const int rc = ew_bodies_of_part(part, 0, bodies);
    if (rc != 0 || !ZY_ASSEM_is_occurrence(component)) return rc;
    std::vector<zy_tag_t> placed;
    for (zy_tag_t b : *bodies)
        if (const zy_tag_t occ = ZY_ASSEM_find_occurrence(component, b)) placed.push_back(occ);
    *bodies = placed;
    return rc;
}

void ew_free_results(int* count, ZY_EW_project_area_info_t** results) {
    for (int i = 0; *results && i < *count; ++i) ZY_EW_free_project_area_infor(&(*results)[i]);
    SM_free(*results);
    *results = nullptr;
    *count = 0;
}

}  // namespace

ZY_API(cp) ZY_NO_WRAPPER int ZY_EW_solid_interfere_check(bool clash, bool project, int option, int* count,
                                                         ZY_EW_project_area_info_t** results) {
    ZY_CLAIM("ZY_EW_solid_interfere_check");
    if (count) *count = 0;
    if (results) *results = nullptr;
    EwOpen open;
    if (!open.ok()) return ZY_ERR_NOT_INITIALIZED;
    if (!count || !results) return kEwBad;
    ZY_EW_project_area_info_t info;
    std::memset(&info, 0, sizeof info);
    try {
        if (!ZY_PART_ask_display_part()) {
            mtWarningDialog("Interfere Check", {"No active part."}, 1, true);
            return kEwBad;
        }
        mtStatusAreaImmediate("");
        int last = 0;
        std::vector<zy_tag_t> tools;
        ew_collect_children_by_name(ZY_ASSEM_ask_root_part_occ(ZY_ASSEM_ask_work_part()), "*_e*", 0, &tools);
        for (zy_tag_t tool : tools) {
            std::string tool_name;
            const zy_tag_t tool_part = ew_component_part(tool, &tool_name);
            zy_tag_t parent = NULL_TAG;
            std::vector<zy_tag_t> works;
            if (ZY_ASSEM_ask_parent_component(tool, &parent) == 0 && parent)
                ew_collect_children_by_name(parent, "*eds*", 1, &works);
            for (zy_tag_t work : works) {
                std::string work_name;
                const zy_tag_t work_part = ew_component_part(work, &work_name);
                if (work_part == tool_part) continue;
                std::vector<zy_tag_t> tool_bodies, work_bodies;
                if ((last = ew_component_bodies(tool, tool_part, &tool_bodies)) != 0) continue;
                if ((last = ew_component_bodies(work, work_part, &work_bodies)) != 0) continue;
                for (zy_tag_t w : work_bodies)
                    for (zy_tag_t t : tool_bodies) {
                        last = ZY_EW_ask_intervene_and_project_infor(w, t, true, clash, project, 0.01, 0.01, 1.0,
                                                                     option, &info);
                        if (last != 0) continue;
                        *results = static_cast<ZY_EW_project_area_info_t*>(
                            SM_realloc_persistent(*results, sizeof info * static_cast<size_t>(*count + 1)));
                        ZY_EW_project_area_info_t& record = (*results)[(*count)++];
                        record = info;
                        record.name_1 = SM_string_copy(tool_name.c_str());
                        record.name_2 = SM_string_copy(work_name.c_str());
                        std::memset(&info, 0, sizeof info);
                    }
            }
        }
        ZY_EW_reset_workpiece_status();
        DSS_REGEN_regenerate_display(1, false);
        mtStatusAreaImmediate("Check Finished.");
        ZY_EW_free_project_area_infor(&info);
        return last;
    } catch (const std::exception& e) {
        // Nothing half made is handed back.
        ZY_EW_free_project_area_infor(&info);
        ew_free_results(count, results);
        ZY_EW_reset_workpiece_status();
        return ew_failure(e, __LINE__);
    }
}
