// The structure of tolerance features: a gear's diameters as complex
// sub-features, linked features, modelling-based features and their rules
// (those whose features are gone skipped), geometric definitions and
// regions with the region and edge-selection settings, and wall
// thicknesses measured on the model; undo and reopen for each change.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "host/testing.h"
#include "host/tol/tol.h"
#include "view_support.h"
#include "zy_assem.h"
#include "zy_gdt.h"
#include "zy_modl.h"
#include "zy_modl_exp.h"
#include "zy_modl_topo.h"
#include "zy_obj.h"
#include "zy_part.h"
#include "zy_pd.h"
#include "zy_undo.h"

namespace zyt_gdt_structure_test {

namespace {

constexpr int kCylinderFace = 16;

class GdtStructureTest : public ViewPartTest {
protected:
    // The cylindrical faces of a body, in the body's order.
    std::vector<zy_tag_t> cylinders(zy_tag_t body) {
        std::vector<zy_tag_t> out;
        for (zy_tag_t f : faces(body)) {
            int type = 0, norm = 0;
            double point[3], d[3], box[6], radius = 0, rad = 0;
            EXPECT_EQ(0, ZY_MODL_ask_face_data(f, &type, point, d, box, &radius, &rad, &norm));
            if (type == kCylinderFace) out.push_back(f);
        }
        return out;
    }
    // A block 100 x 50 x 20 with a through hole of diameter 10.
    zy_tag_t holed() {
        zy_tag_t body = body_of(block("100", "50", "20"));
        double origin[3] = {50, 25, -1}, dir[3] = {0, 0, 1};
        zy_tag_t hole = NULL_TAG;
        EXPECT_EQ(0, ZY_MODL_create_cylinder(ZY_SIGN_SUBTRACT, body, origin, const_cast<char*>("22"),
                                             const_cast<char*>("10"), dir, &hole));
        return body;
    }
    // The upward face at z = 20 of a 20 high block feature (NULL_TAG for none).
    zy_tag_t top_of(zy_tag_t block_feature) {
        zy_tag_t top = NULL_TAG;
        for (zy_tag_t f : faces(body_of(block_feature))) {
            int type = 0, norm = 0;
            double point[3], d[3], box[6], radius = 0, rad = 0;
            EXPECT_EQ(0, ZY_MODL_ask_face_data(f, &type, point, d, box, &radius, &rad, &norm));
            if (d[2] > 0.5 && std::fabs(point[2] - 20) < 1e-9) top = f;
        }
        return top;
    }
    static zy_tag_t feature_on(int feature_type, zy_tag_t face) {
        ZY_GDT_feature_parms_s p{};
        p.feature_type = feature_type;
        p.num_faces = 1;
        p.faces = &face;
        zy_tag_t f = NULL_TAG;
        ZY_GDT_size_tolerance_parms_s s{};
        s.first_value = 0.1;
        s.tol_format = 1;
        EXPECT_EQ(0, ZY_GDT_create_size_tolerance(&p, &s, &f));
        return f;
    }
    static std::vector<zy_tag_t> listed(int n, zy_tag_t* tags) {
        std::vector<zy_tag_t> out(tags, tags + n);
        ZY_free(tags);
        return out;
    }
    int n_faces_ = 0;
    static std::vector<zy_tag_t> tol_features() {
        std::vector<zy_tag_t> out;
        for (uint32_t t : HOST_TEST_part_objects(ZY_PART_ask_display_part()))
            if (ZY_GDT_is_tolerance_feature(t)) out.push_back(t);
        return out;
    }
};

}  // namespace

TEST_F(GdtStructureTest, GearDiametersAreTheComplexFeaturesSubFeatures) {
    zy_tag_t hole = cylinders(holed())[0];
    ZY_PD_attribute_value_s values[2] = {};
    values[0].type = 1;
    values[0].title = const_cast<char*>("Module");
    values[0].real_value = 2;
    values[1].type = 0;
    values[1].title = const_cast<char*>("Number_Of_Teeth");
    values[1].int_value = 20;
    ZY_PD_attribute_s att = {};
    att.type = 19;
    att.class_name = const_cast<char*>("SpurGear");
    att.values = values;
    att.num_values = 2;
    ZY_GDT_product_att_data_s data = {1, &att};
    ZY_GDT_feature_parms_s parms{};
    parms.feature_type = ZY_GDT_GEAR_FEATURE;
    parms.num_faces = 1;
    parms.faces = &hole;
    int n = 0;
    zy_tag_t* made = nullptr;
    ASSERT_EQ(0, ZY_GDT_create_feature_with_product_att(&parms, &data, &n, &made));
    const std::vector<zy_tag_t> gear = listed(n, made);
    ASSERT_EQ(4u, gear.size());  // the complex feature, major, minor, pitch
    bool yes = false;
    ASSERT_EQ(0, ZY_GDT_is_complex_feature(gear[0], &yes));
    EXPECT_TRUE(yes);
    ASSERT_EQ(0, ZY_GDT_is_complex_sub_feature(gear[0], &yes));
    EXPECT_FALSE(yes);
    zy_tag_t* subs = nullptr;
    ASSERT_EQ(0, ZY_GDT_ask_complex_sub_features(gear[0], &n, &subs));
    EXPECT_EQ(std::vector<zy_tag_t>(gear.begin() + 1, gear.end()), listed(n, subs));
    ASSERT_EQ(0, ZY_GDT_ask_sub_features(gear[0], &n, &subs));
    EXPECT_EQ(3, n);
    ZY_free(subs);
    for (size_t i = 1; i < 4; ++i) {
        zy_tag_t up = NULL_TAG;
        ASSERT_EQ(0, ZY_GDT_ask_super_feature(gear[i], &up));
        EXPECT_EQ(gear[0], up);
        ASSERT_EQ(0, ZY_GDT_ask_complex_feature(gear[i], &up));
        EXPECT_EQ(gear[0], up);
    }
    typedef int (*Diameter)(zy_tag_t, zy_tag_t*);
    const Diameter asks[] = {ZY_GDT_ask_major_dia_feature_of_spline_gear, ZY_GDT_ask_minor_dia_feature_of_spline_gear,
                             ZY_GDT_ask_pitch_dia_feature_of_spline_gear};
    zy_tag_t plain = feature_on(ZY_GDT_HOLE_FEATURE, hole);
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        zy_tag_t sub = NULL_TAG;
        ASSERT_EQ(0, asks[i](gear[0], &sub));
        EXPECT_EQ(gear[static_cast<size_t>(i) + 1], sub);
        sub = 77;
        EXPECT_EQ(1830054, asks[i](plain, &sub));
        EXPECT_EQ(NULL_TAG, sub);
        EXPECT_EQ(1105005, asks[i](gear[0], nullptr));
    }
    zy_tag_t up = 77;
    EXPECT_EQ(1830055, ZY_GDT_ask_complex_feature(gear[0], &up));
    EXPECT_EQ(NULL_TAG, up);
    EXPECT_EQ(1830054, ZY_GDT_ask_complex_sub_features(plain, &n, &subs));
    ASSERT_EQ(0, ZY_GDT_ask_super_feature(plain, &up));
    EXPECT_EQ(NULL_TAG, up);
    ASSERT_EQ(0, ZY_GDT_ask_sub_features(plain, &n, &subs));
    EXPECT_EQ(0, n);
    EXPECT_EQ(nullptr, subs);
    EXPECT_EQ(1830002, ZY_GDT_ask_sub_features(hole, &n, &subs));
    EXPECT_EQ(1830002, ZY_GDT_is_complex_feature(hole, &yes));
}

TEST_F(GdtStructureTest, LinkedFeaturesAreUndoneAndKept) {
    zy_tag_t hole = cylinders(holed())[0];
    zy_tag_t a = feature_on(ZY_GDT_HOLE_FEATURE, hole), b = feature_on(TOL_FEAT_shaft, hole);
    bool linked = true;
    ASSERT_EQ(0, ZY_GDT_is_linked_feature(a, &linked));
    EXPECT_FALSE(linked);
    ZY_UNDO_mark_t mark = 0;
    ASSERT_EQ(0, ZY_UNDO_set_mark(ZY_UNDO_visible, "link", &mark));
    ASSERT_EQ(0, HOST_TEST_tol_link_features(a, b));
    ASSERT_EQ(0, ZY_GDT_is_linked_feature(b, &linked));
    EXPECT_TRUE(linked);
    int n = 0;
    zy_tag_t* tags = nullptr;
    ASSERT_EQ(0, ZY_GDT_ask_linked_features(a, &n, &tags));
    EXPECT_EQ(std::vector<zy_tag_t>{b}, listed(n, tags));
    ASSERT_EQ(0, ZY_UNDO_undo_to_mark(mark, nullptr));
    ASSERT_EQ(0, ZY_GDT_is_linked_feature(a, &linked));
    EXPECT_FALSE(linked);
    ASSERT_EQ(0, HOST_TEST_tol_link_features(a, b));
    ASSERT_NE(NULL_TAG, reopen());
    const std::vector<zy_tag_t> now = tol_features();
    ASSERT_EQ(2u, now.size());
    ASSERT_EQ(0, ZY_GDT_ask_linked_features(now[1], &n, &tags));
    EXPECT_EQ(std::vector<zy_tag_t>{now[0]}, listed(n, tags));
    EXPECT_EQ(1830002, ZY_GDT_is_linked_feature(NULL_TAG, &linked));
    EXPECT_EQ(1105005, ZY_GDT_ask_linked_features(now[0], nullptr, &tags));
}

TEST_F(GdtStructureTest, ModellingBasedFeaturesTheirDataAndTheirLoadedFeatures) {
    zy_tag_t plate = block("100", "60", "20");
    const zy_tag_t top = top_of(plate);
    ASSERT_NE(NULL_TAG, top);
    double loc1[3] = {20, 30, 20}, loc2[3] = {60, 30, 20}, down[3] = {0, 0, -1};
    zy_tag_t h1 = NULL_TAG, h2 = NULL_TAG;
    char d1[] = "10", d2[] = "6", depth[] = "8", tip[] = "0";
    ASSERT_EQ(0, ZY_MODL_create_simple_hole(loc1, down, d1, depth, tip, top, NULL_TAG, &h1));
    ASSERT_EQ(0, ZY_MODL_create_simple_hole(loc2, down, d2, depth, tip, top, NULL_TAG, &h2));
    zy_tag_t first[] = {h1};
    ZY_GDT_modl_data_s md = {1, first, 3, NULL_TAG};
    ZY_GDT_modl_data_s* list[] = {&md};
    ZY_GDT_feature_parms_s parms{};
    parms.feature_type = ZY_GDT_HOLE_FEATURE;
    int n = -1;
    zy_tag_t* made = reinterpret_cast<zy_tag_t*>(1);
    EXPECT_EQ(1830074, ZY_GDT_create_modl_based_feature(&parms, &n, &made));
    EXPECT_EQ(0, n);
    EXPECT_EQ(nullptr, made);
    parms.num_modl_data = 1;
    parms.modl_data = list;
    ASSERT_EQ(0, ZY_GDT_create_modl_based_feature(&parms, &n, &made));
    const std::vector<zy_tag_t> features = listed(n, made);
    ASSERT_EQ(1u, features.size());
    const zy_tag_t f = features[0];
    bool based = false;
    ASSERT_EQ(0, ZY_GDT_is_modl_based(f, &based));
    EXPECT_TRUE(based);
    ZY_GDT_modl_data_s** data = nullptr;
    ASSERT_EQ(0, ZY_GDT_ask_modl_data(f, &n, &data));
    ASSERT_EQ(1, n);
    EXPECT_EQ(h1, data[0]->features[0]);
    EXPECT_EQ(3, data[0]->parameter);
    ZY_GDT_free(ZY_GDT_MODL_DATA_RECORD, data[0]);
    ZY_free(data[0]);
    ZY_free(data);

    // New data: the second hole, its faces and size with it.
    zy_tag_t second[] = {h2};
    ZY_GDT_modl_data_s moved = {1, second, 3, NULL_TAG};
    ZY_GDT_modl_data_s* moved_list[] = {&moved};
    EXPECT_EQ(1830074, ZY_GDT_set_modl_data(f, 0, moved_list));
    EXPECT_EQ(1830002, ZY_GDT_set_modl_data(top, 1, moved_list));
    ASSERT_EQ(0, ZY_GDT_set_modl_data(f, 1, moved_list));
    zy_tag_t* mf = nullptr;
    ASSERT_EQ(0, ZY_GDT_ask_modl_features(f, &n, &mf));
    EXPECT_EQ(std::vector<zy_tag_t>{h2}, listed(n, mf));
    ASSERT_EQ(0, ZY_GDT_update_features(1, const_cast<zy_tag_t*>(&f)));
    EXPECT_NEAR(6.0, HOST_TEST_tol_feature_size(f), 1e-9);

    // A modelling feature no longer there (as one of a closed component
    // is) is skipped, never handed out.
    zy_list_p_t doomed = nullptr;
    ASSERT_EQ(0, ZY_MODL_create_list(&doomed));
    ASSERT_EQ(0, ZY_MODL_put_list_item(doomed, h2));
    ASSERT_EQ(0, ZY_MODL_delete_feature(doomed));
    ZY_MODL_delete_list(&doomed);
    ASSERT_EQ(0, ZY_GDT_ask_modl_features(f, &n, &mf));
    EXPECT_EQ(0, n);
    EXPECT_EQ(nullptr, mf);
    ASSERT_EQ(0, ZY_GDT_is_modl_based(f, &based));
    EXPECT_TRUE(based);

    zy_tag_t plain = feature_on(ZY_GDT_HOLE_FEATURE, cylinders(body_of(plate))[0]);
    ASSERT_EQ(0, ZY_GDT_is_modl_based(plain, &based));
    EXPECT_FALSE(based);
    ASSERT_EQ(0, ZY_GDT_ask_modl_data(plain, &n, &data));
    EXPECT_EQ(0, n);
    EXPECT_EQ(nullptr, data);
}

// A modelling feature of a component that was closed is no longer loaded:
// a modelling-based feature cannot be made of it (1830075), through the
// component's occurrence as without, and nothing is made.
TEST_F(GdtStructureTest, AClosedComponentsModellingFeatureIsNotLoaded) {
    const zy_tag_t top_face = top_of(block("100", "60", "20"));
    ASSERT_NE(NULL_TAG, top_face);
    double loc[3] = {20, 30, 20}, down[3] = {0, 0, -1};
    zy_tag_t hole = NULL_TAG;
    char dia[] = "10", depth[] = "8", tip[] = "0";
    ASSERT_EQ(0, ZY_MODL_create_simple_hole(loc, down, dia, depth, tip, top_face, NULL_TAG, &hole));
    ASSERT_EQ(0, ZY_PART_save());
    zy_tag_t assembly = NULL_TAG, inst = NULL_TAG;
    ASSERT_EQ(0, ZY_PART_new(path("assembly.prt").c_str(), ZY_PART_METRIC, &assembly));
    const double at[3] = {0, 0, 0}, axes[6] = {1, 0, 0, 0, 1, 0};
    ZY_PART_load_status_s ls;
    ASSERT_EQ(0, ZY_ASSEM_add_part_to_assembly(assembly, path("part.prt").c_str(), "", "plate", at, axes, 1, &inst,
                                               &ls));
    ZY_PART_free_load_status(&ls);
    const zy_tag_t occurrence = ZY_ASSEM_ask_part_occ_of_inst(NULL_TAG, inst);
    ASSERT_NE(NULL_TAG, occurrence);
    ASSERT_EQ(0, ZY_PART_close(part_, 0, 0));
    part_ = NULL_TAG;

    for (zy_tag_t through : {occurrence, NULL_TAG}) {
        ZY_GDT_modl_data_s md = {1, &hole, 3, through};
        ZY_GDT_modl_data_s* list[] = {&md};
        ZY_GDT_feature_parms_s parms{};
        parms.feature_type = ZY_GDT_HOLE_FEATURE;
        parms.num_modl_data = 1;
        parms.modl_data = list;
        int n = -1;
        zy_tag_t* made = nullptr;
        EXPECT_EQ(1830075, ZY_GDT_create_modl_based_feature(&parms, &n, &made));
        EXPECT_EQ(0, n);
        EXPECT_EQ(nullptr, made);
    }
    EXPECT_TRUE(tol_features().empty());
}

TEST_F(GdtStructureTest, RegionsNameTwoBodiesThatShareVolume) {
    zy_tag_t body = holed();
    zy_tag_t hole = cylinders(body)[0];
    zy_tag_t f = feature_on(ZY_GDT_HOLE_FEATURE, hole);
    bool has = true;
    ASSERT_EQ(0, ZY_GDT_has_geometric_definition(f, &has));
    EXPECT_FALSE(has);
    ZY_GDT_geometric_definition_s* def = nullptr;
    ASSERT_EQ(0, ZY_GDT_ask_geometric_definition(f, &def));
    ASSERT_NE(nullptr, def);
    EXPECT_EQ(0, def->kind);
    EXPECT_EQ(0, def->definition_value);
    ZY_free(def);

    zy_tag_t overlapping = body_of(block("30", "30", "30", 90, 10, 5));
    zy_tag_t apart = body_of(block("10", "10", "10", 500, 0, 0));
    struct Row {
        const char* what;
        zy_tag_t first, second;
        int code;
    } rows[] = {
        {"no second body", body, NULL_TAG, 1105005},
        {"apart", body, apart, 1830040},
        {"the same body", body, body, 1830040},
        {"a face", hole, overlapping, 1830040},
        {"sharing volume", body, overlapping, 0},
    };
    ZY_UNDO_mark_t mark = 0;
    ASSERT_EQ(0, ZY_UNDO_set_mark(ZY_UNDO_visible, "region", &mark));
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        ZY_GDT_geometric_definition_s region{3, static_cast<int>(r.second), 0.5, static_cast<int>(r.first)};
        EXPECT_EQ(r.code, ZY_GDT_set_geometric_definition(f, &region));
        ASSERT_EQ(0, ZY_GDT_has_geometric_definition(f, &has));
        EXPECT_EQ(r.code == 0, has);
    }
    EXPECT_EQ(1105005, ZY_GDT_set_geometric_definition(f, nullptr));
    ASSERT_EQ(0, ZY_UNDO_undo_to_mark(mark, nullptr));
    ASSERT_EQ(0, ZY_GDT_has_geometric_definition(f, &has));
    EXPECT_FALSE(has);
    ZY_GDT_geometric_definition_s region{3, static_cast<int>(overlapping), 0.5, static_cast<int>(body)};
    ASSERT_EQ(0, ZY_GDT_set_geometric_definition(f, &region));
    ASSERT_NE(NULL_TAG, reopen());
    ASSERT_EQ(0, ZY_GDT_ask_geometric_definition(tol_features()[0], &def));
    EXPECT_EQ(3, def->kind);
    EXPECT_NEAR(0.5, def->value, 1e-12);
    EXPECT_NE(0, def->kind3_value);
    ZY_free(def);
}

// A region keeps the region settings of the moment it is defined as its
// drawing (later settings leave it as it was), and the body it names is
// drawn again; a failed drawing leaves the definition as it was.
TEST_F(GdtStructureTest, ARegionIsDrawnWithTheSettingsOfItsTime) {
    zy_tag_t body = holed();
    zy_tag_t f = feature_on(ZY_GDT_HOLE_FEATURE, cylinders(body)[0]);
    zy_tag_t overlapping = body_of(block("30", "30", "30", 90, 10, 5));
    auto drawing = [](zy_tag_t feature) { return TOL_FEAT_ask_geometric_def(feature).drawing; };
    auto expect_drawing = [](const TOL_FEAT_region_drawing_s& d, double thickness, bool xhatch, double angle,
                             double distance) {
        EXPECT_EQ(thickness, d.thickness);
        EXPECT_EQ(xhatch, d.crosshatch);
        EXPECT_EQ(angle, d.crosshatch_angle);
        EXPECT_EQ(distance, d.crosshatch_distance);
    };
    ASSERT_EQ(0, ZY_GDT_set_region_parameters(2.5, true, -30, 4));
    ZY_GDT_geometric_definition_s region{3, static_cast<int>(overlapping), 0.5, static_cast<int>(body)};
    const long drawn = HOST_TEST_regen_count(overlapping);
    ASSERT_EQ(0, ZY_GDT_set_geometric_definition(f, &region));
    EXPECT_EQ(drawn + 1, HOST_TEST_regen_count(overlapping));
    expect_drawing(drawing(f), 2.5, true, -30, 4);
    ASSERT_EQ(0, ZY_GDT_set_region_parameters(1, false, 45, 3));
    expect_drawing(drawing(f), 2.5, true, -30, 4);

    // The drawing fails: the region of before stays.
    ZY_UNDO_mark_t mark = 0;
    ASSERT_EQ(0, ZY_UNDO_set_mark(ZY_UNDO_visible, "region", &mark));
    HOST_TEST_fail_service("DSS_REGEN_regen_object", 1830099, 1);
    EXPECT_EQ(1830099, ZY_GDT_set_geometric_definition(f, &region));
    HOST_TEST_clear_faults();
    expect_drawing(drawing(f), 2.5, true, -30, 4);
    // Another kind has no drawing; a value that names no object is not drawn.
    const long total = HOST_TEST_regen_total();
    ZY_GDT_geometric_definition_s plain{1, 987654, 2.0, 0};
    ASSERT_EQ(0, ZY_GDT_set_geometric_definition(f, &plain));
    EXPECT_EQ(total, HOST_TEST_regen_total());
    expect_drawing(drawing(f), 0, false, 0, 0);
    ASSERT_EQ(0, ZY_UNDO_undo_to_mark(mark, nullptr));
    expect_drawing(drawing(f), 2.5, true, -30, 4);

    ASSERT_NE(NULL_TAG, reopen());
    const std::vector<zy_tag_t> now = tol_features();
    ASSERT_EQ(1u, now.size());
    expect_drawing(drawing(now[0]), 2.5, true, -30, 4);
}

TEST_F(GdtStructureTest, RegionAndEdgeSelectionSettings) {
    double thickness = 0, angle = 0, distance = 0;
    int xhatch = -1;
    HOST_TEST_tol_ask_region_settings(&thickness, &xhatch, &angle, &distance);
    const double before[3] = {thickness, angle, distance};
    EXPECT_EQ(1830039, ZY_GDT_set_region_parameters(0.0, true, 10, 2));
    EXPECT_EQ(1830039, ZY_GDT_set_region_parameters(1.0, true, 10, -2));
    EXPECT_EQ(1830039, ZY_GDT_set_region_parameters(std::nan(""), true, 10, 2));
    HOST_TEST_tol_ask_region_settings(&thickness, &xhatch, &angle, &distance);
    EXPECT_EQ(before[0], thickness);
    EXPECT_EQ(before[1], angle);
    EXPECT_EQ(before[2], distance);
    ASSERT_EQ(0, ZY_GDT_set_region_parameters(2.5, true, -30, 4));
    HOST_TEST_tol_ask_region_settings(&thickness, &xhatch, &angle, &distance);
    EXPECT_EQ(2.5, thickness);
    EXPECT_EQ(1, xhatch);
    EXPECT_EQ(-30, angle);
    EXPECT_EQ(4, distance);
    int selection = -1;
    ASSERT_EQ(0, ZY_GDT_ask_non_feature_edge_selection(&selection));
    EXPECT_EQ(0, selection);
    ASSERT_EQ(0, ZY_GDT_set_non_feature_edge_selection(2));
    ASSERT_EQ(0, ZY_GDT_ask_non_feature_edge_selection(&selection));
    EXPECT_EQ(2, selection);
    EXPECT_EQ(1105004, ZY_GDT_ask_non_feature_edge_selection(nullptr));
}

// A tube of radii 10 and 8 has a wall of 2, and 3 once its bore is 14.
TEST_F(GdtStructureTest, WallThicknessOfATubeFollowsTheModel) {
    ASSERT_EQ(0, ZY_MODL_create_exp("bore=16"));
    double origin[3] = {0, 0, 0}, dir[3] = {0, 0, 1}, below[3] = {0, 0, -1};
    zy_tag_t cyl = NULL_TAG, bore = NULL_TAG;
    ASSERT_EQ(0, ZY_MODL_create_cylinder(ZY_SIGN_NONE, NULL_TAG, origin, const_cast<char*>("30"),
                                         const_cast<char*>("20"), dir, &cyl));
    zy_tag_t body = body_of(cyl);
    ASSERT_EQ(0, ZY_MODL_create_cylinder(ZY_SIGN_SUBTRACT, body, below, const_cast<char*>("40"),
                                         const_cast<char*>("bore"), dir, &bore));
    const std::vector<zy_tag_t> round = cylinders(body);
    ASSERT_EQ(2u, round.size());
    double radii[2] = {0, 0};
    for (int i = 0; i < 2; ++i) {
        int type = 0, norm = 0;
        double point[3], d[3], box[6], rad = 0;
        ASSERT_EQ(0, ZY_MODL_ask_face_data(round[i], &type, point, d, box, &radii[i], &rad, &norm));
    }
    zy_tag_t outer = round[radii[0] > radii[1] ? 0 : 1], inner = round[radii[0] > radii[1] ? 1 : 0];
    ZY_GDT_surface_parms_s walls[2] = {{1, &outer}, {1, &inner}};
    ZY_GDT_surface_parms_s* sets[] = {&walls[0], &walls[1]};
    ZY_GDT_feature_parms_s parms{};
    parms.feature_type = TOL_FEAT_tab;
    parms.pattern_type = ZY_GDT_RADIAL_PATTERN;
    parms.num_face_sets = 2;
    parms.face_sets = sets;
    ZY_GDT_size_tolerance_parms_s tol{};
    tol.first_value = 0.2;
    tol.second_value = -0.1;
    tol.tol_format = 1;
    zy_tag_t f = NULL_TAG;
    ASSERT_EQ(0, ZY_GDT_create_wall_thickness(&parms, &tol, &f));
    EXPECT_EQ(ZY_GDT_ARBITRARY_PATTERN, parms.pattern_type);
    bool has = false;
    ASSERT_EQ(0, ZY_GDT_has_wall_thickness(f, &has));
    EXPECT_TRUE(has);
    auto wall = [](zy_tag_t feature) {
        ZY_GDT_size_tolerance_parms_s* s = nullptr;
        EXPECT_EQ(0, ZY_GDT_ask_wall_thickness_parms(feature, &s));
        if (!s) return -1.0;
        const double size = s->feature_size;
        EXPECT_NEAR(0.2, s->first_value, 1e-12);
        ZY_GDT_free(ZY_GDT_SIZE_TOLERANCE_RECORD, s);
        ZY_free(s);
        return size;
    };
    EXPECT_NEAR(2.0, wall(f), 1e-7);
    ASSERT_EQ(0, ZY_MODL_edit_exp(const_cast<char*>("bore=14")));
    ASSERT_EQ(0, ZY_MODL_update());
    EXPECT_NEAR(3.0, wall(f), 1e-7);
    EXPECT_NEAR(3.0, HOST_TEST_tol_feature_size(f), 1e-7);

    // Undone, then kept through reopen.
    ZY_UNDO_mark_t mark = 0;
    ASSERT_EQ(0, ZY_UNDO_set_mark(ZY_UNDO_visible, "wall", &mark));
    ASSERT_EQ(0, ZY_GDT_set_wall_thickness_parms(f, nullptr));
    ZY_GDT_size_tolerance_parms_s* none = reinterpret_cast<ZY_GDT_size_tolerance_parms_s*>(1);
    ASSERT_EQ(0, ZY_GDT_ask_wall_thickness_parms(f, &none));
    EXPECT_EQ(nullptr, none);
    ASSERT_EQ(0, ZY_GDT_has_wall_thickness(f, &has));
    EXPECT_TRUE(has);
    ASSERT_EQ(0, ZY_UNDO_undo_to_mark(mark, nullptr));
    EXPECT_NEAR(3.0, wall(f), 1e-7);
    ASSERT_NE(NULL_TAG, reopen());
    EXPECT_NEAR(3.0, wall(tol_features()[0]), 1e-7);

    // A hole is no wall thickness, and cannot take one (the feature stays).
    const zy_tag_t kept = tol_features()[0];
    std::vector<zy_tag_t> faces_now;
    zy_tag_t* now = nullptr;
    ASSERT_EQ(0, ZY_GDT_ask_faces(kept, &n_faces_, &now));
    faces_now = listed(n_faces_, now);
    ASSERT_EQ(2u, faces_now.size());
    zy_tag_t hole = feature_on(ZY_GDT_HOLE_FEATURE, faces_now[1]);
    ZY_GDT_size_tolerance_parms_s* s = nullptr;
    EXPECT_EQ(1830053, ZY_GDT_ask_wall_thickness_parms(hole, &s));
    ASSERT_EQ(0, ZY_GDT_has_wall_thickness(hole, &has));
    EXPECT_FALSE(has);
    ZY_GDT_surface_parms_s again[2] = {{1, &faces_now[0]}, {1, &faces_now[1]}};
    ZY_GDT_surface_parms_s* again_sets[] = {&again[0], &again[1]};
    parms.face_sets = again_sets;
    parms.feature_type = ZY_GDT_HOLE_FEATURE;
    const size_t before = tol_features().size();
    EXPECT_EQ(1830050, ZY_GDT_create_wall_thickness(&parms, &tol, &f));
    EXPECT_NE(NULL_TAG, f);
    EXPECT_EQ(before + 1, tol_features().size());
    ASSERT_EQ(0, ZY_GDT_has_wall_thickness(f, &has));
    EXPECT_FALSE(has);
    EXPECT_EQ(1830002, ZY_GDT_has_wall_thickness(faces_now[0], &has));
}

}  // namespace zyt_gdt_structure_test
