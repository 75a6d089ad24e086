// Shapes of the engine's own test data through the interface: bodies far
// from the origin, solids the file holds inside out, solids that share
// edges, long location chains, exact boxes, central inertia, blends and
// plane sections.  The expected values were computed once with the engine
// called directly on the same files (BRepGProp of the solid, turned with
// BRepLib::OrientClosedSolid where the file holds it inside out, and moved
// next to the origin for its central inertia; BRepCheck_Analyzer for
// validity): no test program here links the engine itself.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "curve_length.h"
#include "host/kernel/kernel.h"
#include "host/testing.h"
#include "part_fixture.h"
#include "test_paths.h"
#include "zy_curve.h"
#include "zy_curve_feat.h"
#include "zy_draw.h"
#include "zy_modl.h"
#include "zy_modl_blend.h"
#include "zy_modl_list.h"
#include "zy_modl_sign.h"
#include "zy_modl_topo.h"
#include "zy_obj.h"
#include "zy_part.h"
#include "zy_undo.h"
#include "zy_view.h"
#include "zy_weight.h"

namespace zyt_real_shapes_test {

namespace {

std::string data(const char* name) { return std::string(ZY_TEST_DATA_DIR) + "/" + name + ".brep"; }

class RealShapesTest : public NewPartTest {
protected:
    // The bodies of a transmit file imported into the work part.
    std::vector<zy_tag_t> import(const char* name, int* rc = nullptr) {
        int count = 0;
        zy_tag_t* bodies = nullptr;
        const int code = ZY_PART_import_xt_hidden(data(name).c_str(), &count, &bodies);
        if (rc) *rc = code;
        else EXPECT_EQ(0, code) << name;
        std::vector<zy_tag_t> out(bodies, bodies + count);
        ZY_free(bodies);
        return out;
    }
    // The mass properties of one body (unit density); `rc` its code.
    std::vector<double> props(zy_tag_t body, int* rc = nullptr) {
        double accuracy[11] = {0}, mp[47] = {0}, stats[13] = {0};
        const int code = ZY_MODL_ask_mass_props_3d(&body, 1, 1, 1, 1.0, 1, accuracy, mp, stats);
        if (rc) *rc = code;
        else EXPECT_EQ(0, code);
        return std::vector<double>(mp, mp + 47);
    }
    double volume(zy_tag_t body, int* rc = nullptr) { return props(body, rc)[1]; }
    int valid(zy_tag_t body) {
        int v = -1;
        EXPECT_EQ(0, ZY_MODL_validate_body(1, &body, &v));
        return v;
    }
    std::vector<zy_tag_t> edges(zy_tag_t body) {
        zy_list_p_t list = nullptr;
        EXPECT_EQ(0, ZY_MODL_ask_body_edges(body, &list));
        int n = 0;
        ZY_MODL_ask_list_count(list, &n);
        std::vector<zy_tag_t> out(static_cast<size_t>(n));
        for (int i = 0; i < n; ++i) ZY_MODL_ask_list_item(list, i, &out[static_cast<size_t>(i)]);
        ZY_MODL_delete_list(&list);
        return out;
    }
    // A blend of one edge: its code.
    int blend(zy_tag_t edge, const char* radius, zy_tag_t* feature = nullptr) {
        zy_list_p_t one = nullptr;
        EXPECT_EQ(0, ZY_MODL_create_list(&one));
        EXPECT_EQ(0, ZY_MODL_put_list_item(one, edge));
        int options[3] = {0, 0, 0};
        zy_tag_t f = NULL_TAG;
        const int rc = ZY_MODL_create_blend(const_cast<char*>(radius), one, options, 0, &f);
        ZY_MODL_delete_list(&one);
        if (feature) *feature = f;
        return rc;
    }
    // The solid bodies of the (reopened) part, in the order they were made.
    std::vector<zy_tag_t> bodies_of_part() {
        std::vector<zy_tag_t> out;
        zy_tag_t o = NULL_TAG;
        while (ZY_OBJ_cycle_objs_in_part(part_, 70, &o) == 0 && o) {
            int type = 0, subtype = 0;
            ZY_OBJ_ask_type_and_subtype(o, &type, &subtype);
            if (subtype == 0) out.push_back(o);
        }
        return out;
    }
};

// A solid 6e8 from the origin (the engine calls it valid and the right way
// out) stays so through the checks, a save and a reopen.
TEST_F(RealShapesTest, AFarSolidStaysTheRightWayOutThroughSaveAndReopen) {
    const std::vector<zy_tag_t> b = import("flipcase");
    ASSERT_EQ(1u, b.size());
    EXPECT_NEAR(730746.1534, volume(b[0]), 1e-3);
    EXPECT_EQ(1, valid(b[0]));
    ASSERT_NE(NULL_TAG, reopen());
    const std::vector<zy_tag_t> back = bodies_of_part();
    ASSERT_EQ(1u, back.size());
    const std::vector<double> p = props(back[0]);
    EXPECT_NEAR(730746.1534, p[1], 1e-3);
    EXPECT_NEAR(600005385.7, p[3], 0.1);
    EXPECT_EQ(1, valid(back[0]));
}

// Values about the centre of mass keep their digits far from the origin:
// the engine's central tensor of the same solid moved next to the origin.
TEST_F(RealShapesTest, CentralInertiaFarFromTheOriginKeepsItsDigits) {
    const std::vector<zy_tag_t> b = import("flipcase");
    ASSERT_EQ(1u, b.size());
    const double moments[3] = {1027257069, 927810019, 1539203780};
    const double xy = 2901871.273;  // the engine's tensor term, minus the product of inertia
    const std::vector<double> p = props(b[0]);
    for (int k = 0; k < 3; ++k) EXPECT_NEAR(moments[k], p[12 + k], 1e-6 * moments[2]) << k;
    EXPECT_NEAR(-xy, p[21], 1e-6 * moments[2]);  // the product of inertia, xy
    ZY_WEIGHT_props_t w;
    std::memset(&w, 0, sizeof w);
    ASSERT_EQ(0, ZY_WEIGHT_estab_solid_props(b[0], 1.0, ZY_WEIGHT_kg_mm, &w));
    const double density = w.mass / w.volume;
    for (int k = 0; k < 3; ++k) EXPECT_NEAR(moments[k], w.inertia[k] / density, 1e-6 * moments[2]) << k;
    EXPECT_NEAR(xy, w.inertia[3] / density, 1e-6 * moments[2]);  // the tensor's xy term
}

// Solids the file holds inside out come in turned through their shells,
// so a blend on one keeps the turn: a valid body of positive volume, the
// same after a save and reopen of the imported body; or the blend's code
// with nothing changed.
TEST_F(RealShapesTest, BlendsOnSolidsTurnedAtImportStayTheRightWayOut) {
    struct Case {
        const char* file;
        double volume;  // turned; integrated within 1e-9 (the fixed rule is 1e-5 off on the second)
        int edge;
        const char* radius;
    };
    const Case cases[] = {{"shading_137", 2890091.413, 7, "5"}, {"bug26627_fixed", 4332.589393, 3, "1"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        const std::string file = path(std::string(c.file) + ".prt");
        ZY_PART_close_all();
        ASSERT_EQ(0, ZY_PART_new(file.c_str(), ZY_PART_METRIC, &part_));
        const std::vector<zy_tag_t> b = import(c.file);
        ASSERT_EQ(1u, b.size());
        EXPECT_NEAR(c.volume, volume(b[0]), 1e-6 * c.volume);
        ASSERT_EQ(0, ZY_PART_save());
        double blended[2] = {0, 0};
        for (int pass = 0; pass < 2; ++pass) {
            const zy_tag_t body = pass == 0 ? b[0] : bodies_of_part().front();
            const int rc = blend(edges(body)[static_cast<size_t>(c.edge)], c.radius);
            blended[pass] = volume(body);
            if (rc == 0) {
                EXPECT_GT(blended[pass], 0.9 * c.volume);
                EXPECT_EQ(1, valid(body));
            } else {
                EXPECT_EQ(875361, rc);
                EXPECT_NEAR(c.volume, blended[pass], 1e-6 * c.volume);
            }
            if (pass > 0) break;
            // The imported body as saved, opened again.
            ASSERT_EQ(0, ZY_PART_close_all());
            ZY_PART_load_status_s ls;
            ASSERT_EQ(0, ZY_PART_open(file.c_str(), &part_, &ls));
            ZY_PART_free_load_status(&ls);
        }
        EXPECT_NEAR(blended[0], blended[1], 1e-9 * c.volume);
    }
}

// A blend on an imported body starts from the body's stored shape: the
// update and a reopen keep the blended solid, and the tags of the body's
// faces and edges live on.
TEST_F(RealShapesTest, ABlendOnAnImportedBodySurvivesTheUpdateAndAReopen) {
    const std::vector<zy_tag_t> b = import("merge1");
    ASSERT_EQ(2u, b.size());
    const zy_tag_t body = b[0];
    const std::vector<zy_tag_t> held = edges(body);
    ASSERT_EQ(0, blend(held[0], "1"));
    const double blended = volume(body);
    EXPECT_LT(blended, 960);
    EXPECT_GT(blended, 955);
    ASSERT_EQ(0, ZY_MODL_update());
    int rc = -1;
    EXPECT_NEAR(blended, volume(body, &rc), 1e-9 * blended);
    EXPECT_EQ(0, rc);
    EXPECT_EQ(1, valid(body));
    // The other edges held before the blend still answer.
    double length = 0;
    EXPECT_EQ(0, ZY_CURVE_ask_arc_length(held.back(), 0, 1, ZY_CURVE_UNIT_PART, &length));
    EXPECT_GT(length, 0);
    ASSERT_NE(NULL_TAG, reopen());
    ASSERT_EQ(0, ZY_MODL_update());
    const std::vector<zy_tag_t> back = bodies_of_part();
    ASSERT_EQ(2u, back.size());
    EXPECT_NEAR(blended, volume(back[0]), 1e-9 * blended);
    EXPECT_NEAR(2400, volume(back[1]), 1e-9);
}

// A blend whose result the engine's checker calls invalid is refused with
// the blend's code and leaves the body as it was; one made is valid.
TEST_F(RealShapesTest, BlendsGiveValidBodiesOrTheBlendCode) {
    const std::vector<zy_tag_t> b = import("bug32332_2");
    ASSERT_EQ(1u, b.size());
    const double before = volume(b[0]);
    int refused = 0;
    const std::vector<zy_tag_t> all = edges(b[0]);
    for (size_t i = 0; i < all.size() && i < 8; ++i) {
        const std::vector<zy_tag_t> now = edges(b[0]);
        if (i >= now.size()) break;
        ZY_UNDO_mark_t mark = 0;
        ASSERT_EQ(0, ZY_UNDO_set_mark(ZY_UNDO_visible, "blend", &mark));
        const int rc = blend(now[i], "0.5");
        SCOPED_TRACE(i);
        if (rc == 0) {
            EXPECT_EQ(1, valid(b[0]));
            ASSERT_EQ(0, ZY_UNDO_undo_to_mark(mark, "blend"));
        } else {
            EXPECT_EQ(875361, rc);
            ++refused;
        }
        EXPECT_NEAR(before, volume(b[0]), 1e-9 * before);
    }
    EXPECT_GT(refused, 0);  // the engine makes some of them invalid
}

// Solids that share the engine's edges (a compsolid, touching solids) have
// drawing views.
TEST_F(RealShapesTest, SolidsThatShareEdgesHaveDrawingViews) {
    for (const char* file : {"compsol", "merge1"}) {
        SCOPED_TRACE(file);
        ZY_PART_close_all();
        ASSERT_EQ(0, ZY_PART_new(path(std::string(file) + ".prt").c_str(), ZY_PART_METRIC, &part_));
        const std::vector<zy_tag_t> b = import(file);
        ASSERT_EQ(2u, b.size());
        ZY_DRAW_info_t info;
        std::memset(&info, 0, sizeof info);
        info.size_state = ZY_DRAW_METRIC_SIZE;
        info.size.size_code = 3;
        info.drawing_scale = 1;
        info.units = 1;
        info.projection_angle = 1;
        zy_tag_t drawing = NULL_TAG, iso = NULL_TAG, view = NULL_TAG;
        char sheet_name[] = "S1";
        ASSERT_EQ(0, ZY_DRAW_create_drawing(sheet_name, &info, &drawing));
        ASSERT_EQ(0, ZY_VIEW_ask_tag_of_view_name("TFR-ISO", &iso));
        ZY_DRAW_view_info_t vi;
        ZY_DRAW_initialize_view_info(&vi);
        double ref[2] = {200, 150};
        ASSERT_EQ(0, ZY_DRAW_import_view(drawing, iso, ref, &vi, &view));
        EXPECT_NE(NULL_TAG, view);
        int n = 0;
        ASSERT_EQ(0, ZY_DRAW_ask_num_views(drawing, &n));
        EXPECT_EQ(1, n);
        // A view whose projection fails leaves no view and no tag.
        HOST_TEST_fail_service("drafting compute", 875141, 1);
        zy_tag_t failed = 12345;
        EXPECT_EQ(875141, ZY_DRAW_import_view(drawing, iso, ref, &vi, &failed));
        EXPECT_EQ(NULL_TAG, failed);
        ASSERT_EQ(0, ZY_DRAW_ask_num_views(drawing, &n));
        EXPECT_EQ(1, n);
    }
}

// The exact box encloses points that lie on the solid (found on its faces
// and at distance 0 from it by the engine), and stays within the engine's
// optimal box where that one is right.
TEST_F(RealShapesTest, TheExactBoxEnclosesTheSolid) {
    struct Case {
        const char* file;
        size_t body;
        int side;        // 0..5: x, y, z min, then max
        double reaches;  // where the solid reaches on that side
        double optimal;  // the engine's optimal box there
    };
    const Case cases[] = {{"bug32332_2", 0, 3, 100.2001, 105.502659}, {"bug32945", 1, 4, 187.20475, 187.204787}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        const std::vector<zy_tag_t> b = import(c.file);
        ASSERT_GT(b.size(), c.body);
        double box[6];
        ASSERT_EQ(0, ZY_MODL_ask_bounding_box(b[c.body], box));
        if (c.side < 3) {
            EXPECT_LE(box[c.side], c.reaches);
            EXPECT_GE(box[c.side], c.optimal - 1e-6);
        } else {
            EXPECT_GE(box[c.side], c.reaches);
            EXPECT_LE(box[c.side], c.optimal + 1e-6);
        }
    }
}

// A valid file whose sub-shapes are placed through a chain of 257
// locations comes in (the engine's volume).
TEST_F(RealShapesTest, ALongLocationChainIsRead) {
    const std::vector<zy_tag_t> b = import("buc60753");
    ASSERT_EQ(1u, b.size());
    EXPECT_NEAR(7075441.683, volume(b[0]), 1e-3);
}

// Placements of one solid share its geometry in the part file: 36
// placements take little more room than one, reopen in their places, and
// an export of one placement holds that body alone, whole.
TEST_F(RealShapesTest, PlacementsOfOneSolidAreStoredOnce) {
    const KN::Frame frame = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    const double lengths[3] = {1, 2, 3};
    const KN::Body block = KN::make_block(frame, lengths).body;
    auto part_size = [&](const std::string& file) {
        struct stat st;
        return ::stat(file.c_str(), &st) == 0 ? static_cast<long>(st.st_size) : -1L;
    };
    long sizes[2] = {0, 0};
    const int copies[2] = {1, 36};
    for (int k = 0; k < 2; ++k) {
        const std::string brep = path("placed" + std::to_string(k) + ".brep");
        const std::string file = path("placed" + std::to_string(k) + ".prt");
        KN::write_transmit_placements(brep, block, k == 0 ? std::vector<int>{} : std::vector<int>{6, 6});
        ZY_PART_close_all();
        ASSERT_EQ(0, ZY_PART_new(file.c_str(), ZY_PART_METRIC, &part_));
        int count = 0;
        zy_tag_t* bodies = nullptr;
        ASSERT_EQ(0, ZY_PART_import_xt_hidden(brep.c_str(), &count, &bodies));
        ASSERT_EQ(copies[k], count);
        std::vector<std::vector<double>> centres;
        for (int i = 0; i < count; ++i) {
            const std::vector<double> p = props(bodies[i]);
            centres.push_back({p[3], p[4], p[5]});
        }
        if (k == 1) {
            // An export of the last placement: that body alone, whole.
            const std::string one = path("one.prt");
            ASSERT_EQ(0, ZY_PART_export(one.c_str(), 1, &bodies[count - 1]));
            ASSERT_EQ(0, ZY_PART_save());
            ASSERT_EQ(0, ZY_PART_close_all());
            ZY_PART_load_status_s ls;
            ASSERT_EQ(0, ZY_PART_open(one.c_str(), &part_, &ls));
            ZY_PART_free_load_status(&ls);
            const std::vector<zy_tag_t> exported = bodies_of_part();
            ASSERT_EQ(1u, exported.size());
            const std::vector<double> p = props(exported[0]);
            EXPECT_NEAR(6.0, p[1], 1e-9);
            for (int a = 0; a < 3; ++a) EXPECT_NEAR(centres.back()[static_cast<size_t>(a)], p[3 + a], 1e-9);
        } else {
            ASSERT_EQ(0, ZY_PART_save());
        }
        ZY_free(bodies);
        ASSERT_EQ(0, ZY_PART_close_all());
        sizes[k] = part_size(file);
        ZY_PART_load_status_s ls;
        ASSERT_EQ(0, ZY_PART_open(file.c_str(), &part_, &ls));
        ZY_PART_free_load_status(&ls);
        const std::vector<zy_tag_t> back = bodies_of_part();
        ASSERT_EQ(static_cast<size_t>(copies[k]), back.size());
        for (size_t i = 0; i < back.size(); ++i) {
            const std::vector<double> p = props(back[i]);
            EXPECT_NEAR(6.0, p[1], 1e-9) << i;
            for (int a = 0; a < 3; ++a) EXPECT_NEAR(centres[i][static_cast<size_t>(a)], p[3 + a], 1e-9) << i;
            EXPECT_EQ(1, valid(back[i]));
        }
    }
    // Each further placement costs its motion and its own records, not a
    // copy of the solid's geometry.
    EXPECT_LT(sizes[1], sizes[0] + 35 * 1024) << sizes[0] << " for one placement";
}

// A plane section is whole: the block's top face through each solid.
// The engine's own section gives a part of each (25 of OCC497f's outline,
// half of bug31144's circle) or none (the sphere of bug26716_rev).  A fine
// mesh sliced by the plane gives 68.35 and 75.38 for the first and the
// last; for bug31144 it gives 251.33, two thirds of the circle of radius 60
// its faces make at that height, because the mesh leaves the band that
// holds the last third without triangles.  The section of a closed solid
// is closed: the whole circle, 120 pi.
TEST_F(RealShapesTest, PlaneSectionsAreWhole) {
    struct Case {
        const char* file;
        double z;
        double outline;
        int curves;  // at least
    };
    const Case cases[] = {{"OCC497f", -5.952, 68.35, 4},
                          {"bug31144", 14741.78728, 120 * M_PI, 10},
                          {"bug26716_rev", 0.001, 2 * M_PI * std::sqrt(144 - 1e-6), 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        std::vector<zy_tag_t> b = import(c.file);
        ASSERT_EQ(1u, b.size());
        double box[6];
        ASSERT_EQ(0, ZY_MODL_ask_bounding_box(b[0], box));
        char x[64], y[64], z[64], h[64];
        std::snprintf(x, sizeof x, "%.17g", box[3] - box[0] + 20);
        std::snprintf(y, sizeof y, "%.17g", box[4] - box[1] + 20);
        std::snprintf(z, sizeof z, "%.17g", 1.0);
        (void)h;
        double corner[3] = {box[0] - 10, box[1] - 10, c.z - 1};
        char* sizes[3] = {x, y, z};
        zy_tag_t f = NULL_TAG, block = NULL_TAG;
        ASSERT_EQ(0, ZY_MODL_create_block1(ZY_SIGN_NONE, corner, sizes, &f));
        ASSERT_EQ(0, ZY_MODL_ask_feat_body(f, &block));
        zy_tag_t top = NULL_TAG;
        zy_list_p_t faces = nullptr;
        ASSERT_EQ(0, ZY_MODL_ask_body_faces(block, &faces));
        int n = 0;
        ZY_MODL_ask_list_count(faces, &n);
        for (int i = 0; i < n; ++i) {
            zy_tag_t face = NULL_TAG;
            ZY_MODL_ask_list_item(faces, i, &face);
            double fb[6];
            ZY_MODL_ask_bounding_box(face, fb);
            if (std::fabs(fb[2] - c.z) < 1e-9 && std::fabs(fb[5] - c.z) < 1e-9) top = face;
        }
        ZY_MODL_delete_list(&faces);
        ASSERT_NE(NULL_TAG, top);
        zy_tag_t feature = NULL_TAG;
        ASSERT_EQ(0, ZY_CURVE_create_int_object(1, &b[0], 1, &top, &feature));
        int count = 0;
        zy_tag_t* curves = nullptr;
        ASSERT_EQ(0, ZY_CURVE_ask_int_curves(feature, &count, &curves));
        const std::vector<zy_tag_t> out(curves, curves + count);
        ZY_free(curves);
        EXPECT_GE(count, c.curves);
        EXPECT_NEAR(c.outline, total_curve_length(out), 1e-4 * c.outline);
    }
}

}  // namespace

}  // namespace zyt_real_shapes_test
