// Positioning constraints: the constraint list of a feature, the type of a
// constraint, the link face's frame and the geometry and expression of the
// six kinds of positioning dimension.  No export checks initialisation
// (ZY_NO_INIT_CHECK); each sets an unnamed visible undo mark before it
// reads the constraint data and leaves it, rolling back to it only when a
// host exception is caught.
#include <cmath>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "host/exp/exp.h"
#include "host/feat/datum.h"
#include "host/feat/position.h"
#include "host/sm/sm.h"
#include "host/topo/topo.h"
#include "host/undo/undo.h"
#include "zy_frame.h"
#include "zy_list_internal.h"
#include "zy_modl.h"
#include "zy_modl_feat_internal.h"
#include "zy_obj.h"
#include "zy_ui.h"

namespace {

// Runs `fn(error)` under an unnamed visible mark (`error`: what setting it
// reported), rolling back to the mark when a host exception leaves it.
template <class Fn>
int constraint_marked(Fn fn) {
    int error = 0;
    const int mark = UNDO_QV_set_mark(1, nullptr, &error);
    try {
        return fn(error);
    } catch (...) {
        if (mark) UNDO_QV_undo_to_mark(mark, nullptr);
        throw;
    }
}

FEAT_record& constraint_feature(zy_tag_t feature) {
    FEAT_record* f = zy_ask_feature_of_eid(feature);
    if (!f) ERROR_raise("zy_modl_constraint", __LINE__, FEAT_ERR_not_a_feature, "tag %u is no feature", feature);
    return *f;
}

// A dimension's outputs: the A, B and D of each side (zero where no
// association wrote them), whether any association came, the side of the
// first, and its expression and references.
struct ConstraintDim {
    POS_dim_geometry side[2];
    bool any = false;
    int first_side = 0;
    const TRX::DIM_CONSTRAINT_PARMS* parms = nullptr;
};

// The shared part of the six dimension inquiries (after the type check):
// the feature's link face, then the geometry of each association in order.
int constraint_dimension(FEAT_record& f, zy_tag_t constraint, ConstraintDim* out) {
    if (!rpo_ask_link_face_constraint(f)) return POS_ERR_wrong_class;
    (void)rpo_ask_face1_csys(f);  // the motion to the link face's frame; raises when it has none
    TRX::OM::Object* parms = nullptr;
    if (const int rc = POS_ask_parms(constraint, &parms)) return rc;
    out->parms = OM_cast<TRX::DIM_CONSTRAINT_PARMS>(parms);
    if (!out->parms) return POS_ERR_wrong_class;
    const int n = static_cast<int>(out->parms->associations.size());
    for (int i = 1; i <= n; ++i) {
        const int side = out->parms->associations[i - 1].side == 0 ? 0 : 1;
        if (i == 1) out->first_side = side;
        out->side[side] = RPO_get_dim_geometry(f, *out->parms, i);
        out->any = true;
    }
    return 0;
}

void constraint_put(double out[2], const double v[2]) {
    out[0] = v[0];
    out[1] = v[1];
}
void constraint_mid(double out[2], const double b[2][2]) {
    out[0] = 0.5 * (b[1][0] + b[0][0]);
    out[1] = 0.5 * (b[1][1] + b[0][1]);
}

// The object of the first association on a side, 0 when none resolves.
zy_tag_t constraint_object(const TRX::DIM_CONSTRAINT_PARMS& d, int side) {
    for (const POS_association& a : d.associations) {
        if ((a.side == 0 ? 0 : 1) != side) continue;
        if (a.kind == KN::entity_edge) return TOPO_ask_edge_of_name(a.body, a.name);
        TRX::FeatureInput in;
        in.kind = TRX::feature_input_face;
        in.object = a.body;
        in.entity = a.name;
        return FEAT_object_of_input(in);
    }
    return NULL_TAG;
}

// After the geometry: the reference objects found and the expression text.
void constraint_finish(const TRX::DIM_CONSTRAINT_PARMS& d, bool with_expression, char** expression, zy_tag_t* tool,
                       zy_tag_t* target) {
    if (zy_tag_t t = constraint_object(d, 0)) *target = t;
    if (zy_tag_t t = constraint_object(d, 1)) *tool = t;
    if (!with_expression || !EXP::of_tag(d.expression)) return;
    const std::string text = EXP::ask_assignment(d.expression);
    if (!text.empty()) *expression = SM_string_copy(text.c_str());
}

enum ConstraintInquiry { inquiry_perp, inquiry_angle, inquiry_pairs };

// The perpendicular, angle, horizontal, parallel and vertical inquiries.
int constraint_ask_dim(ConstraintInquiry which, zy_tag_t feature, zy_tag_t constraint, double* p1, double* p2,
                       double* p3, double* p4, char** expression, zy_tag_t* tool, zy_tag_t* target) {
    return constraint_marked([&](int error) {
        if (error) return error;
        if (!zy::is_feature(feature)) return FEAT_ERR_not_a_feature;
        FEAT_record& f = constraint_feature(feature);
        ConstraintDim dim;
        if (const int rc = constraint_dimension(f, constraint, &dim)) return rc;
        const POS_dim_geometry &t = dim.side[0], &o = dim.side[1];
        if (which == inquiry_perp) {
            if (!dim.any || dim.first_side != 0) return POS_ERR_no_target_first;
            if (std::fabs(t.b[1][0] - t.b[0][0]) >= 1e-7 || std::fabs(t.b[1][1] - t.b[0][1]) >= 1e-7) {
                constraint_put(p1, t.b[0]);
                constraint_put(p2, t.b[1]);
                constraint_put(p3, o.a);
                constraint_put(p4, o.d);
            }
        } else if (which == inquiry_angle) {
            constraint_mid(p1, t.b);
            constraint_put(p2, t.a);
            constraint_mid(p3, o.b);
            constraint_put(p4, o.a);
        } else {
            constraint_put(p1, t.a);
            constraint_put(p2, o.a);
            constraint_put(p3, t.d);
            constraint_put(p4, o.d);
        }
        constraint_finish(*dim.parms, true, expression, tool, target);
        return 0;
    });
}

// The frame of the five dimension inquiries after their trace hooks.
int constraint_dim_export(ConstraintInquiry which, zy_tag_t feature, zy_tag_t constraint, double* p1, double* p2,
                          double* p3, double* p4, char** expression, zy_tag_t* tool, zy_tag_t* target) {
    ZY_CHECK_ARG(p1 != nullptr, 4);
    ZY_CHECK_ARG(p2 != nullptr, 5);
    ZY_CHECK_ARG(p3 != nullptr, 6);
    ZY_CHECK_ARG(p4 != nullptr, 7);
    ZY_CHECK_ARG(expression != nullptr, 8);
    ZY_CHECK_ARG(tool != nullptr, 9);
    ZY_CHECK_ARG(target != nullptr, 10);
    ZY_TRY { return constraint_ask_dim(which, feature, constraint, p1, p2, p3, p4, expression, tool, target); }
    ZY_CATCH;
}

}  // namespace

ZY_API(cpe) ZY_NO_INIT_CHECK int ZY_MODL_ask_constraints(zy_tag_t feature, zy_list_p_t* constraints) {
    ZY_TRACE("ZY_MODL_ask_constraints");
    ZY_CHECK_ARG(constraints != nullptr, 2);
    ZY_TRY {
        int type = 0, subtype = 0;
        const int rc = ZY_OBJ_ask_type_and_subtype(feature, &type, &subtype);
        // A null or dead tag is no feature; any other failure of the
        // inquiry is printed and returned.
        if (rc != 0 && feature != NULL_TAG && TAG_ask_pointer_of_tag(feature)) {
            char message[133] = "";
            ZY_get_fail_message(rc, message);
            zq4403(message);
            return rc;
        }
        if (rc != 0 || type != FEAT_feature_type) return FEAT_ERR_not_a_feature;
        zy_list_p_t list = nullptr;
        if (const int made = ZY_MODL_create_list(&list)) {
            char message[133] = "";
            ZY_get_fail_message(made, message);
            zq4403(message);
            return made;
        }
        *constraints = list;
        return constraint_marked([&](int error) {
            const std::vector<tag_t> all = FEAT_ask_constraints(constraint_feature(feature));
            if (all.empty()) return POS_ERR_no_constraints;
            if (error) return error;
            for (tag_t t : all) ZY_MODL_put_list_item(list, t);
            return 0;
        });
    }
    ZY_CATCH;
}

ZY_API(cpe) ZY_NO_INIT_CHECK int ZY_MODL_ask_constraint_type(zy_tag_t constraint, char** type) {
    ZY_TRACE("ZY_MODL_ask_constraint_type");
    ZY_CHECK_ARG(type != nullptr, 2);
    ZY_TRY {
        return constraint_marked([&](int error) {
            if (error) return error;
            TRX::OM::Object* parms = nullptr;
            if (const int rc = POS_ask_parms(constraint, &parms)) return rc;
            *type = SM_string_copy(TRX::OM::ClassName(parms->GetClassId()));
            return 0;
        });
    }
    ZY_CATCH;
}

ZY_API(cpe) ZY_NO_INIT_CHECK int ZY_MODL_ask_link_face_plane(zy_tag_t feature, zy_tag_t constraint, double csys[12]) {
    ZY_TRACE("ZY_MODL_ask_link_face_plane");
    ZY_CHECK_ARG(csys != nullptr, 3);
    ZY_TRY {
        return constraint_marked([&](int error) {
            if (error) return error;
            if (!zy::is_feature(feature)) return FEAT_ERR_not_a_feature;
            FEAT_record& f = constraint_feature(feature);
            const TRX::FEATURE_CONSTRAINT* c = OM_cast<TRX::FEATURE_CONSTRAINT>(TAG_ask_pointer_of_tag(constraint));
            const TRX::OM::Object* parms = c ? TAG_ask_pointer_of_tag(c->parms) : nullptr;
            if (!parms || parms->GetClassId() != TRX::LINK_FACE_PARMS::ThisClassId()) return POS_ERR_wrong_class;
            const KN::Frame fr = rpo_ask_face1_csys(f);
            for (int i = 0; i < 3; ++i) {
                csys[i] = fr.x[i];
                csys[3 + i] = fr.y[i];
                csys[6 + i] = fr.z[i];
                csys[9 + i] = fr.origin[i];
            }
            // The motion from the absolute frame to it needs a right-handed
            // orthonormal frame.
            const double* x = fr.x;
            const double* y = fr.y;
            const double* z = fr.z;
            const double det = x[0] * (y[1] * z[2] - y[2] * z[1]) - x[1] * (y[0] * z[2] - y[2] * z[0]) +
                               x[2] * (y[0] * z[1] - y[1] * z[0]);
            if (!(std::fabs(det - 1) < 1e-6)) return FEAT_ERR_bad_motion;
            return 0;
        });
    }
    ZY_CATCH;
}

ZY_API(cpe) ZY_NO_INIT_CHECK int ZY_MODL_ask_perp_dist(zy_tag_t feature, zy_tag_t constraint, int, double point1[2],
                                                       double point2[2], double point3[2], double point4[2],
                                                       char** expression, zy_tag_t* tool, zy_tag_t* target) {
    ZY_TRACE("ZY_MODL_ask_perp_dist");
    return constraint_dim_export(inquiry_perp, feature, constraint, point1, point2, point3, point4, expression, tool,
                                 target);
}

ZY_API(cpe) ZY_NO_INIT_CHECK int ZY_MODL_ask_angle_edge(zy_tag_t feature, zy_tag_t constraint, int, double point1[2],
                                                        double point2[2], double point3[2], double point4[2],
                                                        char** expression, zy_tag_t* tool, zy_tag_t* target) {
    ZY_TRACE("ZY_MODL_ask_angle_edge");
    return constraint_dim_export(inquiry_angle, feature, constraint, point1, point2, point3, point4, expression, tool,
                                 target);
}

ZY_API(cpe) ZY_NO_INIT_CHECK int ZY_MODL_ask_horz_dime(zy_tag_t feature, zy_tag_t constraint, int, double point1[2],
                                                       double point2[2], double point3[2], double point4[2],
                                                       char** expression, zy_tag_t* tool, zy_tag_t* target) {
    ZY_TRACE("ZY_MODL_ask_horz_dime");
    return constraint_dim_export(inquiry_pairs, feature, constraint, point1, point2, point3, point4, expression, tool,
                                 target);
}

ZY_API(cpe) ZY_NO_INIT_CHECK int ZY_MODL_ask_para_dist(zy_tag_t feature, zy_tag_t constraint, int, double point1[2],
                                                       double point2[2], double point3[2], double point4[2],
                                                       char** expression, zy_tag_t* tool, zy_tag_t* target) {
    ZY_TRACE("ZY_MODL_ask_para_dist");
    return constraint_dim_export(inquiry_pairs, feature, constraint, point1, point2, point3, point4, expression, tool,
                                 target);
}

ZY_API(cpe) ZY_NO_INIT_CHECK int ZY_MODL_ask_vert_dime(zy_tag_t feature, zy_tag_t constraint, int, double point1[2],
                                                       double point2[2], double point3[2], double point4[2],
                                                       char** expression, zy_tag_t* tool, zy_tag_t* target) {
    ZY_TRACE("ZY_MODL_ask_vert_dime");
    return constraint_dim_export(inquiry_pairs, feature, constraint, point1, point2, point3, point4, expression, tool,
                                 target);
}

ZY_API(cpe) ZY_NO_INIT_CHECK int ZY_MODL_ask_para_edge(zy_tag_t feature, zy_tag_t constraint, int, double point1[2],
                                                       double point2[2], double point3[2], double point4[2], int* flag,
                                                       char** expression, zy_tag_t* tool, zy_tag_t* target) {
    ZY_TRACE("ZY_MODL_ask_para_edge");
    ZY_CHECK_ARG(point1 != nullptr, 4);
    ZY_CHECK_ARG(point2 != nullptr, 5);
    ZY_CHECK_ARG(point3 != nullptr, 6);
    ZY_CHECK_ARG(point4 != nullptr, 7);
    ZY_CHECK_ARG(flag != nullptr, 8);
    ZY_CHECK_ARG(expression != nullptr, 9);
    ZY_CHECK_ARG(tool != nullptr, 10);
    ZY_CHECK_ARG(target != nullptr, 11);
    ZY_TRY {
        return constraint_marked([&](int error) {
            if (error) return error;
            if (!zy::is_feature(feature)) return FEAT_ERR_not_a_feature;
            FEAT_record& f = constraint_feature(feature);
            ConstraintDim dim;
            if (const int rc = constraint_dimension(f, constraint, &dim)) return rc;
            POS_dim_geometry& t = dim.side[0];
            POS_dim_geometry& o = dim.side[1];
            const double tv[2] = {t.b[1][0] - t.b[0][0], t.b[1][1] - t.b[0][1]};
            const double ov[2] = {o.b[1][0] - o.b[0][0], o.b[1][1] - o.b[0][1]};
            if (tv[0] * ov[0] + tv[1] * ov[1] < 0)
                for (int i = 0; i < 2; ++i) std::swap(o.b[0][i], o.b[1][i]);
            if (std::fabs(tv[0]) >= 1e-7 || std::fabs(tv[1]) >= 1e-7) {
                *flag = 0;
                const POS_dim_geometry& first = dim.side[dim.first_side];
                const POS_dim_geometry& other = dim.side[1 - dim.first_side];
                constraint_put(point1, first.b[0]);
                constraint_put(point2, first.b[1]);
                constraint_put(point3, other.b[0]);
                constraint_put(point4, other.d);
            }
            constraint_finish(*dim.parms, *flag == 0, expression, tool, target);
            return 0;
        });
    }
    ZY_CATCH;
}
