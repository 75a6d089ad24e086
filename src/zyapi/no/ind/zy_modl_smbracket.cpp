// Older sheet-metal brackets: the host record filled, the dimensions,
// points, planarity and the faces' line checked, and the bracket made
// under the mark "Create bracket (Zyapi)".
#include <cmath>
#include <cstring>
#include <string>

#include "host/curve/curve.h"
#include "host/error/error.h"
#include "host/exp/exp.h"
#include "host/kernel/curves.h"
#include "host/kernel/measure.h"
#include "host/part/part.h"
#include "host/smd/smd_bracket.h"
#include "host/smd/smd_joggle.h"
#include "host/topo/topo.h"
#include "host/undo/undo.h"
#include "zy_frame.h"
#include "zy_modl_smd.h"
#include "zy_modl_smd_internal.h"

namespace {

constexpr double kBracketTiny = 1e-10;
constexpr const char* kBracketMark = "Create bracket (Zyapi)";

SMBRACKET_main_data_s& ZY_MODL__smbracket_reset_data() {
    static SMBRACKET_main_data_s record;
    record = SMBRACKET_main_data_s();
    return record;
}

[[noreturn]] void bracket_fail(int code, const char* what) { ERROR_raise("zy_modl_smbracket", __LINE__, code, "%s", what); }

// The distance of a point from a face (or its plane for a datum).
double bracket_distance(tag_t face, const double p[3]) {
    TOPO_entity e;
    if (!TOPO_ask_face(face, &e)) bracket_fail(SMD_ERR_bad, "a face of the bracket is no face");
    KN::Entity f, q;
    f.topology = e.topology;
    f.kind = KN::entity_face;
    f.index = e.index;
    q.kind = KN::entity_point;
    std::memcpy(q.point, p, sizeof q.point);
    double a[3], b[3];
    return KN::min_distance(f, q, a, b);
}

bool ZY_MODL__smbracket_is_planar(tag_t face) {
    double m[3], n[3];
    return PX_face_ask_normal_at_midpoint(face, m, n);
}

void bracket_location(const ZY_MODL_smbracket_location_t* l, int which, SMBRACKET_main_data_s* h) {
    if (!l) bracket_fail(SMD_ERR_bad, "a location is missing");
    h->location_types[which] = l->location_type;
    switch (l->location_type) {
        case 0:
            if (l->num_points < 0 || l->num_points > 2) bracket_fail(SMD_ERR_bad, "a location of more than two points");
            h->num_points[which] = l->num_points;
            h->location_texts[which] = "0.0";
            std::memcpy(h->points[which], l->location.points, sizeof h->points[which]);
            break;
        case 1: {
            if (!CURVE_has_kernel_curve(l->location.curve)) bracket_fail(SMD_ERR_bad, "a location curve is no curve");
            h->curves[which] = l->location.curve;
            h->location_texts[which] = "0.0";
            if (which == 0) {
                const KN::Curve c = CURVE_ask_kernel_curve(l->location.curve);
                const KN::Range r = KN::ask_range(c);
                double a[6], b[6];
                KN::evaluate(c, r.start, 0, a);
                KN::evaluate(c, r.end, 0, b);
                std::memcpy(h->points[0][0], a, 3 * sizeof(double));
                std::memcpy(h->points[0][1], b, 3 * sizeof(double));
            }
            break;
        }
        case 2:
            if (!l->location.text) bracket_fail(SMD_ERR_bad, "a location text is missing");
            h->location_texts[which] = std::string(l->location.text, strnlen(l->location.text, 1024));
            break;
        default: bracket_fail(SMD_ERR_bad, "a location of an unknown type");
    }
}

void ZY_MODL__smbracket_check(const ZY_MODL_smbracket_data_t* data, SMBRACKET_main_data_s* h) {
    const double t = KN_distance_tolerance;
    const tag_t part = CONTEXT_ask_work_part();
    for (int i : {0, 2, 3, 4, 1}) {
        double v = 0;
        if (!part || EXP_ask_value_of_exp_str(part, TRX::TemporaryNameUString(h->texts[i].c_str()), &v) != 0 ||
            !(v > kBracketTiny))
            bracket_fail(SMD_ERR_bad, "a dimension is not a positive number");
    }
    if (bracket_distance(h->face_1, data->points_2[0]) > t + kBracketTiny ||
        bracket_distance(h->face_2, data->points_2[1]) > t + kBracketTiny)
        bracket_fail(SMD_ERR_bad, "a point is off its face");
    if (!ZY_MODL__smbracket_is_planar(h->face_1)) bracket_fail(SMD_ERR_not_planar, "the first face is not planar");
    SMBRACKET__init_error_table();
    if (h->location_types[0] == 0 && (h->num_points[0] == 1 || h->num_points[0] == 2))
        for (int i = 0; i < h->num_points[0]; ++i)
            if (bracket_distance(h->face_1, h->points[0][i]) > kBracketTiny)
                bracket_fail(SMBRACKET_ERR_point_off, "a location point is off the first face");
    double q[3], u[3];
    if (!SMBRACKET__intersect_faces(h->face_1, h->face_2, q, u))
        bracket_fail(SMBRACKET_ERR_no_intersection, "the faces do not meet along a line");
    for (int which = 0; which < 2; ++which) {
        if (h->location_types[which] != 1) continue;
        // The curve's distance from the faces' line (a long piece of it).
        constexpr double kLong = 1e6;
        const double from[3] = {q[0] - kLong * u[0], q[1] - kLong * u[1], q[2] - kLong * u[2]};
        const double to[3] = {q[0] + kLong * u[0], q[1] + kLong * u[1], q[2] + kLong * u[2]};
        KN::Entity a, b;
        a.kind = b.kind = KN::entity_curve;
        a.curve = CURVE_ask_kernel_curve(h->curves[which]);
        b.curve = KN::make_line(from, to);
        double pa[3], pb[3];
        const double nearest = KN::min_distance(a, b, pa, pb);
        if (nearest <= t + kBracketTiny)
            bracket_fail(which == 0 ? SMBRACKET_ERR_location_1 : SMBRACKET_ERR_location_2, "a location lies on the faces' line");
    }
    if (const int rc = SMBRACKET__check_appl_data(h)) bracket_fail(rc, "the bracket's data is refused");
}

}  // namespace

ZY_API(cpe) int ZY_MODL_create_smbracket(ZY_MODL_smbracket_data_p_t data, zy_tag_t* tag) {
    ZY_TRACE("ZY_MODL_create_smbracket");
    if (tag) *tag = 0;
    ZY_CHECK_INIT();
    if (!data || !tag || !data->location_1 || !data->location_2) return SMD_ERR_bad;
    char* const texts[7] = {data->dimension_1, data->dimension_2, data->dimension_3, data->dimension_4,
                            data->dimension_5, data->bracket_text_6, data->bracket_text_7};
    for (char* text : texts)
        if (!text) return SMD_ERR_bad;
    int error = 0;
    const int mark = UNDO_QV_set_mark(1, kBracketMark, &error);
    int rc = 0;
    ZY_TRY {
        SMBRACKET_main_data_s& h = ZY_MODL__smbracket_reset_data();
        h.face_1 = data->face_1;
        h.face_2 = data->face_2;
        bracket_location(data->location_1, 0, &h);
        bracket_location(data->location_2, 1, &h);
        h.flag_1 = data->bracket_flag_1 != 0;
        h.flag_2 = data->bracket_flag_2 != 0;
        for (int i = 0; i < 7; ++i) h.texts[i] = std::string(texts[i], strnlen(texts[i], 1024));
        ZY_MODL__smbracket_check(data, &h);
        rc = SMBRACKET_create_smbracket(&h, data->points_1, data->points_2, data->bracket_option, data->bracket_flag_3 != 0, tag);
        UNDO_QV_delete_mark(mark, kBracketMark);
        return rc;
    } catch (const std::exception& e) {
        rc = ZY_SECTION_FAIL(zy::handle_exception(e, zy::source_name(__FILE__), __LINE__, 3));
    }
    UNDO_QV_roll_back_and_delete(mark);
    *tag = 0;
    return rc;
}
