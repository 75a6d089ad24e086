// Older sheet-metal joggles: the record filled from the caller's texts and
// the units' defaults, the geometry checked, the direction decided, and
// the joggle built under an undo mark.
#include <cmath>
#include <cstring>
#include <string>

#include "host/curve/curve.h"
#include "host/feat/feat.h"
#include "host/kernel/curves.h"
#include "host/part/part.h"
#include "host/smd/smd_joggle.h"
#include "host/topo/topo.h"
#include "host/undo/undo.h"
#include "zy_frame.h"
#include "zy_modl_smd.h"
#include "zy_modl_smd_internal.h"

namespace {

constexpr double kJoggleTol = 0.001;
constexpr double kJoggleLineTol = 0.0001;
constexpr double kJoggleTiny = 1e-10;

// The units' default texts, made fresh for each call.
SMJOGGLE_main_data_s ZY_MODL__smjoggle_defaults(int units) {
    SMJOGGLE_main_data_s d;
    const bool inch = units == 1;
    d.spacing = inch ? "0.3500" : "8.8900";
    d.clearance_1 = d.clearance_2 = inch ? "0.1300" : "3.3020";
    d.value_4 = inch ? "0.4300" : "10.9200";
    d.value_5 = inch ? "0.2500" : "6.350";
    d.value_6 = inch ? "0.0630" : "1.6002";
    d.value_7 = " ";
    return d;
}

[[noreturn]] void joggle_fail(int code, const char* what) { ERROR_raise("zy_modl_smjoggle", __LINE__, code, "%s", what); }

double joggle_value(const std::string& text) {
    double v = 0;
    const tag_t part = CONTEXT_ask_work_part();
    if (!part || EXP_ask_value_of_exp_str(part, TRX::TemporaryNameUString(text.c_str()), &v) != 0)
        joggle_fail(SMD_ERR_bad, "a joggle text does not evaluate");
    return v;
}

struct JoggleGeometry {
    KN::Curve cut_1, cut_2;  // the bounding faces' intersections with the face
    double plane_point[3] = {0, 0, 0}, normal[3] = {0, 0, 1};
};

void ZY_MODL__smjoggle_check_bounds(const SMJOGGLE_main_data_s& h, JoggleGeometry* g) {
    if (INT_face_face(h.face, h.bound_face_1, kJoggleTol, &g->cut_1) != 0)
        joggle_fail(SMJOGGLE_ERR_bound, "the first bounding face does not cut the face along a curve");
    if (INT_face_face(h.face, h.bound_face_2, kJoggleTol, &g->cut_2) != 0)
        joggle_fail(SMJOGGLE_ERR_bound, "the second bounding face does not cut the face along a curve");
    if (INT_face_face(h.bound_face_1, h.bound_face_2, kJoggleTol) != 1)
        joggle_fail(SMJOGGLE_ERR_bound, "the bounding faces meet");
}

void ZY_MODL__smjoggle_check_edges(const SMJOGGLE_main_data_s& h) {
    if (INT_face_edge(h.face, h.edge_1, kJoggleTol) != 1)
        joggle_fail(SMJOGGLE_ERR_edge, "the edge does not meet the face in one point");
    if (h.edge_2 && h.use_edge_2) {
        TOPO_entity e;
        if (!TOPO_ask_edge(h.edge_2, &e)) joggle_fail(SMD_ERR_bad, "the second edge is no edge");
        const TOPO_body& b = TOPO_ask_body(e.body);
        for (int face : KN::edge_faces(e.topology, e.index))
            if (face < int(b.faces.size()) && b.faces[face] == h.bound_face_1)
                joggle_fail(SMD_ERR_bad, "the second edge lies on the first bounding face");
        if (INT_face_edge(h.face, h.edge_2, kJoggleTol) != 1)
            joggle_fail(SMD_ERR_bad, "the second edge does not meet the face in one point");
    }
}

void ZY_MODL__smjoggle_base_plane(const SMJOGGLE_main_data_s& h, JoggleGeometry* g) {
    if (!PX_face_ask_normal_at_midpoint(h.face, g->plane_point, g->normal))
        joggle_fail(SMD_ERR_not_planar, "the joggle's face is not planar");
}

void ZY_MODL__smjoggle_check_curve(const SMJOGGLE_main_data_s& h, const JoggleGeometry& g) {
    if (!CURVE_has_kernel_curve(h.curve)) joggle_fail(SMD_ERR_bad, "the joggle line is no curve");
    for (tag_t bound : {h.bound_face_1, h.bound_face_2})
        if (INT_object_object(bound, h.curve, kJoggleLineTol)) joggle_fail(SMD_ERR_bad, "the joggle line meets a bounding face");
    const KN::Curve c = CURVE_ask_kernel_curve(h.curve);
    const KN::Range r = KN::ask_range(c);
    for (double at : {r.start, r.end}) {
        double p[6];
        KN::evaluate(c, at, 0, p);
        if (SMBRACKET_get_min_distance(p, g.plane_point, g.normal) > kJoggleTiny)
            joggle_fail(SMD_ERR_bad, "the joggle line leaves the face's plane");
    }
}

void ZY_MODL__smjoggle_check_points(const SMJOGGLE_main_data_s& h, const JoggleGeometry& g) {
    const double spacing = joggle_value(h.spacing);
    if (h.num_points == 2) {
        for (const double* p : {h.points[0], h.points[1]})
            if (SMBRACKET_get_min_distance(p, g.plane_point, g.normal) > kJoggleTiny)
                joggle_fail(SMJOGGLE_ERR_point, "a point is off the face's plane");
        double d2 = 0;
        for (int k = 0; k < 3; ++k) d2 += (h.points[0][k] - h.points[1][k]) * (h.points[0][k] - h.points[1][k]);
        if (std::sqrt(d2) < 2 * spacing + kJoggleTiny) joggle_fail(SMD_ERR_bad, "the points are closer than twice the spacing");
    } else if (SMBRACKET_get_min_distance(h.points[0], g.plane_point, g.normal) > kJoggleTiny) {
        joggle_fail(SMJOGGLE_ERR_point, "the point is off the face's plane");
    }
}

void ZY_MODL__smjoggle_check_clearance(const SMJOGGLE_main_data_s& h, const KN::Curve& cut, const std::string& text) {
    const double clearance = joggle_value(text);
    const double limit = clearance + 0.1 * clearance;
    if (h.num_points > 0) {
        for (int i = 0; i < (h.num_points == 2 ? 2 : 1); ++i)
            if (SMD_distance_to_curve(cut, h.points[i]) < limit - kJoggleTiny)
                joggle_fail(SMJOGGLE_ERR_point, "a point is too near an intersection curve");
    } else if (SMD_curve_to_curve(cut, CURVE_ask_kernel_curve(h.curve)) < limit - kJoggleTiny) {
        joggle_fail(SMD_ERR_bad, "the joggle line is too near an intersection curve");
    }
}

std::string joggle_text(const char* text) { return text ? std::string(text, strnlen(text, 1024)) : std::string(); }

}  // namespace

// Failures are caught at the edge after the roll-back and returned as
// codes (no exception reaches the caller).
ZY_API(cpe) ZY_NO_INIT_CHECK int ZY_MODL_create_smjoggle(ZY_MODL_smjoggle_data_p_t data, zy_tag_t* tag) {
    ZY_TRACE("ZY_MODL_create_smjoggle");
    if (tag) *tag = 0;
    if (!ZY_is_initialized()) return ZY_ERR_NOT_INITIALIZED;
    if (!data || !tag || !data->joggle_value_4 || !data->joggle_value_6) return SMD_ERR_bad;
    const tag_t part = CONTEXT_ask_work_part();
    if (!part) return SMD_ERR_bad;
    SMJOGGLE_main_data_s h = ZY_MODL__smjoggle_defaults(PART_ask_units(part));
    h.face = data->face;
    h.bound_face_1 = data->bound_face_1;
    h.bound_face_2 = data->bound_face_2;
    h.edge_1 = data->edge_1;
    h.edge_2 = data->edge_2;
    h.curve = data->curve;
    h.num_points = data->num_points;
    std::memcpy(h.points, data->points, sizeof h.points);
    h.reverse = data->reverse != 0;
    h.use_defaults = data->use_defaults != 0;
    h.use_edge_2 = data->use_edge_2 != 0;
    if (data->spacing) h.spacing = joggle_text(data->spacing);
    if (data->joggle_value_7) h.value_7 = joggle_text(data->joggle_value_7);
    h.value_6 = joggle_text(data->joggle_value_6);
    h.value_4 = joggle_text(data->joggle_value_4);
    if (!data->use_defaults) {
        if (data->clearance_1) h.clearance_1 = joggle_text(data->clearance_1);
        if (data->clearance_2) h.clearance_2 = joggle_text(data->clearance_2);
        if (!data->use_edge_2 && data->joggle_value_5) h.value_5 = joggle_text(data->joggle_value_5);
    }
    int error = 0;
    const int mark = UNDO_QV_set_mark(1, nullptr, &error);
    SMJOGGLE_init_error_table();
    int rc = 0;
    ZY_TRY {
        JoggleGeometry g;
        ZY_MODL__smjoggle_check_bounds(h, &g);
        ZY_MODL__smjoggle_check_edges(h);
        ZY_MODL__smjoggle_base_plane(h, &g);
        if (h.num_points == 0) ZY_MODL__smjoggle_check_curve(h, g);
        if (h.num_points > 0) ZY_MODL__smjoggle_check_points(h, g);
        ZY_MODL__smjoggle_check_clearance(h, g.cut_1, h.clearance_1);
        ZY_MODL__smjoggle_check_clearance(h, g.cut_2, h.clearance_2);
        // The direction: the face's normal, reversed by point_a's side.
        double m[3], n[3], off[3];
        PX_face_ask_normal_at_midpoint(h.face, m, n);
        for (int k = 0; k < 3; ++k) off[k] = data->point_a[k] - m[k];
        const double side = off[0] * n[0] + off[1] * n[1] + off[2] * n[2];
        const bool turn = (data->reverse == 0 && side < -kJoggleTiny) || (data->reverse == 1 && side > kJoggleTiny);
        for (int k = 0; k < 3; ++k) h.direction[k] = turn ? -n[k] : n[k];
        FEAT_record* f = nullptr;
        rc = SMJOGGLE__main(&h, m, data->point_a, data->point_b, &f);
        if (rc != 0) ERROR_raise("zy_modl_smjoggle", __LINE__, rc, "the joggle could not be made");
        *tag = FREC_ask_body_eid(f);
        UNDO_QV_delete_mark(mark, nullptr);
        return 0;
    } catch (const std::exception& e) {
        rc = ZY_SECTION_FAIL(zy::handle_exception(e, zy::source_name(__FILE__), __LINE__, 3));
    }
    UNDO_QV_roll_back_and_delete(mark);
    *tag = 0;
    return rc;
}
