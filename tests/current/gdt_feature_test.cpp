// Tolerance features on the holed block of the view suites: a hole feature
// on the 10 mm hole follows the model (a diameter edit and an update give 12,
// its size instance's dimension too), survives save and reopen with its face
// indexes, is retained or deleted when its hole goes (by the part's
// retention switch) and comes back with undo; a spur gear of module 2 and 20
// teeth gives its diameters; the update of features rolls back when refused.
// The tolerance-analysis export writes each named feature once as XML,
// refuses bad arguments and objects with nothing written, and never writes
// over a part file or a file that is not an earlier export.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <fstream>
#include <pugixml.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "host/annot/annot_dimension.h"
#include "host/testing.h"
#include "host/tol/tol.h"
#include "host/update/update.h"
#include "view_support.h"
#include "zy_gdt.h"
#include "zy_modl_exp.h"
#include "zy_modl_list.h"
#include "zy_modl_topo.h"
#include "zy_obj.h"
#include "zy_pd.h"
#include "zy_undo.h"

namespace zyt_gdt_feature_test {

namespace {

constexpr int kCylinderFace = 16;
constexpr int kCircularEdge = 3002;
constexpr int kPlanarFace = 22;

class GdtFeatureTest : public ViewPartTest {
protected:
    // The holed block with the hole's diameter a named expression.
    void make_block() {
        ASSERT_EQ(0, ZY_MODL_create_exp("hole_dia=10"));
        block_ = block("100", "50", "20");
        double origin[3] = {50, 25, -1}, dir[3] = {0, 0, 1};
        ASSERT_EQ(0, ZY_MODL_create_cylinder(ZY_SIGN_SUBTRACT, body_of(block_), origin, const_cast<char*>("22"),
                                             const_cast<char*>("hole_dia"), dir, &hole_));
        body_ = body_of(block_);
    }
    std::vector<zy_tag_t> faces_of_type(int wanted) {
        std::vector<zy_tag_t> out;
        for (zy_tag_t f : faces(body_)) {
            int type = 0;
            EXPECT_EQ(0, ZY_MODL_ask_face_type(f, &type));
            if (type == wanted) out.push_back(f);
        }
        return out;
    }
    zy_tag_t hole_face() {
        std::vector<zy_tag_t> c = faces_of_type(kCylinderFace);
        EXPECT_EQ(1u, c.size());
        return c.empty() ? NULL_TAG : c[0];
    }
    zy_tag_t circular_edge(zy_tag_t face) {
        zy_list_p_t list = nullptr;
        EXPECT_EQ(0, ZY_MODL_ask_face_edges(face, &list));
        for (zy_tag_t e : take_list(list)) {
            int type = 0;
            EXPECT_EQ(0, ZY_MODL_ask_edge_type(e, &type));
            if (type == kCircularEdge) return e;
        }
        return NULL_TAG;
    }
    zy_tag_t hole_feature(zy_tag_t face, const char* description = "the hole") {
        int code = 0;
        zy_tag_t f = HOST_TEST_tol_create_feature(ZY_GDT_HOLE_FEATURE, 1, &face, nullptr, description, &code);
        EXPECT_EQ(0, code);
        return f;
    }
    std::vector<zy_tag_t> feature_faces(zy_tag_t feature, int expect_code = 0) {
        int n = -1;
        zy_tag_t* list = nullptr;
        EXPECT_EQ(expect_code, ZY_GDT_ask_faces(feature, &n, &list));
        std::vector<zy_tag_t> out(list, list + (n > 0 ? n : 0));
        ZY_free(list);
        return out;
    }
    zy_tag_t size_instance(zy_tag_t feature, zy_tag_t edge) {
        double origin[3] = {70, 40, 20}, label[3] = {0, 0, 0};
        zy_tag_t inst = NULL_TAG;
        EXPECT_EQ(0, ZY_GDT_create_instance(ZY_GDT_SIZE_TYPE, feature, NULL_TAG, edge, origin, label, &inst));
        return inst;
    }
    zy_tag_t block_ = NULL_TAG, hole_ = NULL_TAG, body_ = NULL_TAG;
};

}  // namespace

TEST_F(GdtFeatureTest, HoleFeatureFollowsTheModelAndItsInstanceToo) {
    make_block();
    zy_tag_t face = hole_face();
    zy_tag_t f = hole_feature(face);
    ASSERT_NE(NULL_TAG, f);
    EXPECT_TRUE(ZY_GDT_is_tolerance_feature(f));
    int type = -1;
    ASSERT_EQ(0, ZY_GDT_ask_feature_type(f, &type));
    EXPECT_EQ(ZY_GDT_HOLE_FEATURE, type);
    EXPECT_EQ(std::vector<zy_tag_t>{face}, feature_faces(f));
    bool of_size = false;
    ASSERT_EQ(0, ZY_GDT_is_feature_of_size(f, &of_size));
    EXPECT_TRUE(of_size);
    EXPECT_NEAR(10, HOST_TEST_tol_feature_size(f), 1e-9);

    zy_tag_t inst = size_instance(f, circular_edge(face));
    ASSERT_NE(NULL_TAG, inst);
    zy_tag_t dim = HOST_TEST_tol_instance_annotation(inst);
    EXPECT_NEAR(10, DIM_ask_value(dim), 1e-9);

    ASSERT_EQ(0, ZY_MODL_edit_exp("hole_dia=12"));
    ASSERT_EQ(0, ZY_MODL_update());
    EXPECT_NEAR(12, HOST_TEST_tol_feature_size(f), 1e-9);
    EXPECT_NEAR(12, DIM_ask_value(dim), 1e-9);
    EXPECT_EQ(std::vector<zy_tag_t>{face}, feature_faces(f));
    EXPECT_FALSE(HOST_TEST_tol_is_retained(f));
}

TEST_F(GdtFeatureTest, FeatureAndFaceIndexesSurviveSaveAndReopen) {
    make_block();
    zy_tag_t face = hole_face();
    hole_feature(face, "kept");
    int index = -1;
    ASSERT_EQ(0, ZY_GDT_ask_face_index(face, &index));
    EXPECT_GT(index, 0);
    // A second feature naming the same face shares its index; a new face gets the next.
    std::vector<zy_tag_t> planes = faces_of_type(kPlanarFace);
    ASSERT_GE(planes.size(), 2u);
    hole_feature(face, "again");
    zy_tag_t pf = HOST_TEST_tol_create_feature(1, 1, &planes[0], nullptr, "plane", nullptr);
    ASSERT_NE(NULL_TAG, pf);
    int plane_index = -1;
    ASSERT_EQ(0, ZY_GDT_ask_face_index(planes[0], &plane_index));
    EXPECT_EQ(index + 1, plane_index);
    // A face no feature named has none.
    int none = 0;
    EXPECT_EQ(ZY_ERR_ARG_1, ZY_GDT_ask_face_index(planes[1], &none));
    EXPECT_EQ(-1, none);

    ASSERT_NE(NULL_TAG, reopen());
    zy_tag_t part = ZY_PART_ask_display_part();
    zy_tag_t again = NULL_TAG;
    std::vector<zy_tag_t> features;
    do {
        ASSERT_EQ(0, ZY_OBJ_cycle_objs_in_part(part, 251, &again));
        if (again) features.push_back(again);
    } while (again);
    ASSERT_EQ(3u, features.size());
    zy_tag_t g = features[0];
    ZY_GDT_description_s* d = nullptr;
    ASSERT_EQ(0, ZY_GDT_ask_description(g, &d));
    EXPECT_STREQ("kept", d->first_text);
    ASSERT_EQ(0, ZY_GDT_free(ZY_GDT_DESCRIPTION_RECORD, d));
    ZY_free(d);
    std::vector<zy_tag_t> now = feature_faces(g);
    ASSERT_EQ(1u, now.size());
    int type = 0;
    ASSERT_EQ(0, ZY_MODL_ask_face_type(now[0], &type));
    EXPECT_EQ(kCylinderFace, type);
    EXPECT_NEAR(10, HOST_TEST_tol_feature_size(g), 1e-9);
    int index_after = -1;
    ASSERT_EQ(0, ZY_GDT_ask_face_index(now[0], &index_after));
    EXPECT_EQ(index, index_after);
    zy_tag_t from_index = NULL_TAG;
    ASSERT_EQ(0, ZY_GDT_ask_face_from_index(index, &from_index));
    EXPECT_EQ(now[0], from_index);
    char* text = nullptr;
    ASSERT_EQ(0, ZY_GDT_ask_face_index_string(now[0], &text));
    EXPECT_EQ(std::to_string(index), text);
    ZY_free(text);
}

TEST_F(GdtFeatureTest, AFeatureWhoseHoleGoesFollowsTheRetentionSwitch) {
    for (int state : {0, 1}) {
        SCOPED_TRACE(state);
        make_block();
        zy_tag_t f = hole_feature(hole_face());
        ASSERT_EQ(0, ZY_DRF_set_retained_state(state));
        ZY_UNDO_mark_t mark = 0;
        ASSERT_EQ(0, ZY_UNDO_set_mark(ZY_UNDO_visible, "before", &mark));
        zy_list_p_t list = nullptr;
        ASSERT_EQ(0, ZY_MODL_create_list(&list));
        ASSERT_EQ(0, ZY_MODL_put_list_item(list, hole_));
        ASSERT_EQ(0, ZY_MODL_delete_feature(list));
        ASSERT_EQ(0, ZY_MODL_delete_list(&list));
        // Until the next update its faces are gone, a failure to ask.
        EXPECT_EQ(std::vector<zy_tag_t>{}, feature_faces(f, 1830083));
        ASSERT_EQ(0, ZY_MODL_update());
        if (state == 0) {
            ASSERT_TRUE(ZY_GDT_is_tolerance_feature(f));
            bool retained = false;
            ASSERT_EQ(0, ZY_GDT_is_retained(f, &retained));
            EXPECT_TRUE(retained);
            EXPECT_TRUE(feature_faces(f).empty());  // its faces are gone: none, not a subset
        } else {
            EXPECT_FALSE(ZY_GDT_is_tolerance_feature(f));
        }
        ASSERT_EQ(0, ZY_UNDO_undo_to_mark(mark, nullptr));
        ASSERT_TRUE(ZY_GDT_is_tolerance_feature(f));
        bool retained = true;
        ASSERT_EQ(0, ZY_GDT_is_retained(f, &retained));
        EXPECT_FALSE(retained);
        EXPECT_EQ(1u, feature_faces(f).size());
        ASSERT_EQ(0, ZY_UNDO_delete_mark(mark, nullptr));
        ASSERT_EQ(0, ZY_DRF_set_retained_state(0));
        ZY_PART_close_all();
        ASSERT_EQ(0, ZY_PART_new(path(state ? "b.prt" : "a.prt").c_str(), ZY_PART_METRIC, &part_));
    }
}

TEST_F(GdtFeatureTest, SpurGearOfModuleTwoAndTwentyTeeth) {
    make_block();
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
    ZY_GDT_feature_parms_s parms;
    ASSERT_EQ(0, ZY_GDT_init(ZY_GDT_FEATURE_RECORD, &parms));
    parms.feature_type = ZY_GDT_GEAR_FEATURE;
    zy_tag_t face = hole_face();
    parms.num_faces = 1;
    parms.faces = &face;
    int n = 0;
    zy_tag_t* features = nullptr;
    ASSERT_EQ(0, ZY_GDT_create_feature_with_product_att(&parms, &data, &n, &features));
    ASSERT_EQ(4, n);
    const int types[] = {28, 30, 31, 32};
    const double sizes[] = {0, 44, 35, 40};  // the complex feature, major, minor, pitch
    for (int i = 0; i < 4; ++i) {
        int type = 0;
        ASSERT_EQ(0, ZY_GDT_ask_feature_type(features[i], &type));
        EXPECT_EQ(types[i], type);
        if (i > 0) { EXPECT_NEAR(sizes[i], HOST_TEST_tol_feature_size(features[i]), 1e-9) << i; }
    }
    int na = 0;
    zy_tag_t* atts = nullptr;
    ASSERT_EQ(0, ZY_GDT_ask_product_attributes(features[0], &na, &atts));
    EXPECT_EQ(1, na);
    ZY_free(atts);
    // No instance is made for a complex feature or its sub-features.
    double o[3] = {0, 0, 0};
    zy_tag_t inst = 12345;
    EXPECT_EQ(0, ZY_GDT_create_instance(6, features[0], NULL_TAG, NULL_TAG, o, o, &inst));
    EXPECT_EQ(12345u, inst);
    ZY_free(features);
}

TEST_F(GdtFeatureTest, ProductAttributeCreationThatDoesNothingAndThatFails) {
    make_block();
    ZY_GDT_feature_parms_s parms;
    ZY_GDT_init(ZY_GDT_FEATURE_RECORD, &parms);
    ZY_PD_attribute_s att = {};
    att.type = 19;
    att.class_name = const_cast<char*>("SpurGear");
    struct Row {
        int feature_type;
        int count;
        bool array;
    } rows[] = {{28, 0, true}, {28, 1, false}, {3, 1, true}};
    for (const Row& r : rows) {
        parms.feature_type = r.feature_type;
        ZY_GDT_product_att_data_s data = {r.count, r.array ? &att : nullptr};
        int n = 7;
        zy_tag_t* f = reinterpret_cast<zy_tag_t*>(&n);
        EXPECT_EQ(0, ZY_GDT_create_feature_with_product_att(&parms, &data, &n, &f));
        EXPECT_EQ(0, n);
        EXPECT_EQ(nullptr, f);
    }
    // Two attributes: refused, and the attributes made for it are gone again.
    ZY_PD_attribute_s two[2] = {att, att};
    ZY_GDT_product_att_data_s data = {2, two};
    parms.feature_type = 28;
    int n = 0;
    zy_tag_t* f = nullptr;
    const size_t before = HOST_TEST_part_objects(ZY_PART_ask_display_part()).size();
    EXPECT_EQ(1830082, ZY_GDT_create_feature_with_product_att(&parms, &data, &n, &f));
    EXPECT_EQ(before, HOST_TEST_part_objects(ZY_PART_ask_display_part()).size());
}

TEST_F(GdtFeatureTest, UpdateOfFeaturesRefusesANonFeatureAndRollsBack) {
    make_block();
    zy_tag_t f = hole_feature(hole_face());
    // NULL_TAG entries only: the update runs.
    zy_tag_t nulls[2] = {NULL_TAG, NULL_TAG};
    const int updates = UPDATE_ask_update_count();
    EXPECT_EQ(0, ZY_GDT_update_features(2, nulls));
    EXPECT_EQ(updates + 1, UPDATE_ask_update_count());
    // A non-feature second: refused, the model as before.
    ASSERT_EQ(0, ZY_MODL_edit_exp("hole_dia=14"));
    zy_tag_t list[2] = {f, body_};
    EXPECT_EQ(1830002, ZY_GDT_update_features(2, list));
    EXPECT_NEAR(10, HOST_TEST_tol_feature_size(f), 1e-9);
    zy_tag_t one[1] = {f};
    EXPECT_EQ(0, ZY_GDT_update_features(1, one));
    EXPECT_NEAR(14, HOST_TEST_tol_feature_size(f), 1e-9);
}

namespace {
int g_inner_code = -1;
bool g_call_inside = false;
void gdt_stage_calling_update() {
    if (!g_call_inside) return;
    g_call_inside = false;
    g_inner_code = ZY_GDT_update_features(0, nullptr);
}
}  // namespace

TEST_F(GdtFeatureTest, UpdateOfFeaturesInsideAnUpdate) {
    UPDATE_register_stage("test: tolerance update inside", 300, gdt_stage_calling_update);
    g_call_inside = true;
    ASSERT_EQ(0, ZY_MODL_update());
    EXPECT_EQ(1830065, g_inner_code);
}

TEST_F(GdtFeatureTest, FacesDescriptionsAndTheFeaturesOfAFace) {
    make_block();
    zy_tag_t face = hole_face();
    zy_tag_t f = hole_feature(face);
    // The caller's strings stay the caller's.
    char first[] = "bore", second[] = "H7";
    ZY_GDT_description_s d = {first, second};
    ASSERT_EQ(0, ZY_GDT_set_description(f, &d));
    std::strcpy(first, "xxxx");
    ZY_GDT_description_s* got = nullptr;
    ASSERT_EQ(0, ZY_GDT_ask_description(f, &got));
    EXPECT_STREQ("bore", got->first_text);
    EXPECT_STREQ("H7", got->second_text);
    ZY_GDT_free(ZY_GDT_DESCRIPTION_RECORD, got);
    ZY_free(got);
    // The features of a face; an edge is not a face.
    zy_tag_t* list = nullptr;
    int n = 0;
    ASSERT_EQ(0, ZY_GDT_ask_features_of_face(face, &list, &n));
    ASSERT_EQ(1, n);
    EXPECT_EQ(f, list[0]);
    ZY_free(list);
    EXPECT_EQ(ZY_ERR_ARG_1, ZY_GDT_ask_features_of_face(circular_edge(face), &list, &n));
    // Faces set: none is refused; a plane for the hole is taken.
    EXPECT_EQ(1830064, ZY_GDT_set_faces(f, 0, nullptr));
    std::vector<zy_tag_t> planes = faces_of_type(kPlanarFace);
    ASSERT_EQ(0, ZY_GDT_set_faces(f, 1, &planes[0]));
    EXPECT_EQ(std::vector<zy_tag_t>{planes[0]}, feature_faces(f));
    // The parameters: faces in one set, the description, the type.
    ZY_GDT_feature_parms_s* p = nullptr;
    ASSERT_EQ(0, ZY_GDT_ask_feature_parms(f, &p));
    EXPECT_EQ(1, p->num_faces);
    EXPECT_EQ(1, p->num_face_sets);
    EXPECT_EQ(planes[0], p->face_sets[0]->faces[0]);
    EXPECT_EQ(ZY_GDT_HOLE_FEATURE, p->feature_type);
    EXPECT_STREQ("bore", p->description->first_text);
    EXPECT_EQ(0, p->num_modl_data);
    ZY_GDT_free(ZY_GDT_FEATURE_RECORD, p);
    ZY_free(p);
    // The knowledge class name is a copy for the caller.
    char* cls = nullptr;
    ASSERT_EQ(0, ZY_GDT_ask_gdt_object_dfa_file(f, &cls));
    EXPECT_STREQ("TolFeature", cls);
    ZY_free(cls);
    EXPECT_EQ(ZY_ERR_ARG_2, ZY_GDT_ask_gdt_object_dfa_file(face, &cls));
    // The feature of a feature is itself; of a face, none.
    zy_tag_t of = 1;
    ASSERT_EQ(0, ZY_GDT_ask_tol_feat_tag(f, &of));
    EXPECT_EQ(f, of);
    ASSERT_EQ(0, ZY_GDT_ask_tol_feat_tag(face, &of));
    EXPECT_EQ(NULL_TAG, of);
}

TEST_F(GdtFeatureTest, FaceSetsOfTheTwoWalls) {
    make_block();
    std::vector<zy_tag_t> planes = faces_of_type(kPlanarFace);
    ASSERT_GE(planes.size(), 3u);
    zy_tag_t three[3] = {planes[0], planes[1], planes[2]};
    const int ids[3] = {3, 0, 3};
    zy_tag_t f = HOST_TEST_tol_create_feature(5, 3, three, ids, "slot", nullptr);
    ASSERT_NE(NULL_TAG, f);
    ZY_GDT_feature_parms_s* p = nullptr;
    ASSERT_EQ(0, ZY_GDT_ask_feature_parms(f, &p));
    ASSERT_EQ(2, p->num_face_sets);
    ASSERT_EQ(1, p->face_sets[0]->num_faces);
    EXPECT_EQ(planes[1], p->face_sets[0]->faces[0]);
    ASSERT_EQ(2, p->face_sets[1]->num_faces);
    EXPECT_EQ(planes[0], p->face_sets[1]->faces[0]);
    EXPECT_EQ(planes[2], p->face_sets[1]->faces[1]);
    ZY_GDT_free(ZY_GDT_FEATURE_RECORD, p);
    ZY_free(p);
}

TEST_F(GdtFeatureTest, SteppedFeaturesNeedCoaxialCylinders) {
    make_block();
    zy_tag_t f2 = NULL_TAG;
    double origin[3] = {20, 25, -1}, dir[3] = {0, 0, 1};
    ASSERT_EQ(0, ZY_MODL_create_cylinder(ZY_SIGN_SUBTRACT, body_, origin, const_cast<char*>("22"),
                                         const_cast<char*>("6"), dir, &f2));
    std::vector<zy_tag_t> cyl = faces_of_type(kCylinderFace);
    ASSERT_EQ(2u, cyl.size());
    zy_tag_t two[2] = {cyl[0], cyl[1]};
    int code = 0;
    EXPECT_EQ(NULL_TAG, HOST_TEST_tol_create_feature(ZY_GDT_STEPPED_HOLE_FEATURE, 2, two, nullptr, "", &code));
    EXPECT_EQ(1830064, code);
    zy_tag_t f = HOST_TEST_tol_create_feature(ZY_GDT_STEPPED_HOLE_FEATURE, 1, two, nullptr, "", &code);
    ASSERT_NE(NULL_TAG, f);
    EXPECT_EQ(1830064, ZY_GDT_set_faces(f, 2, two));
    EXPECT_EQ(1u, feature_faces(f).size());
    // A face of no feature, a non-face: refused with nothing made.
    EXPECT_EQ(NULL_TAG, HOST_TEST_tol_create_feature(ZY_GDT_HOLE_FEATURE, 1, &body_, nullptr, "", &code));
    EXPECT_EQ(1830006, code);
}

TEST_F(GdtFeatureTest, InstancesTablesAndFeatureInformation) {
    make_block();
    zy_tag_t face = hole_face();
    zy_tag_t f = hole_feature(face, "bore");
    double origin[3] = {0, 0, 30};
    zy_tag_t table = NULL_TAG;
    ASSERT_EQ(0, ZY_GDT_create_table_instance(f, NULL_TAG, origin, &table));
    zy_tag_t note = NULL_TAG;
    ASSERT_EQ(0, ZY_GDT_ask_table_of_instance(table, &note));
    ASSERT_NE(NULL_TAG, note);
    EXPECT_EQ((std::vector<std::string>{"<diameter>10.000"}), TOL_FEAT_ask_table_rows(f));
    ASSERT_EQ(0, ZY_GDT_set_instance_display_information(true));
    bool show = false;
    ASSERT_EQ(0, ZY_GDT_ask_instance_display_information(&show));
    EXPECT_TRUE(show);
    EXPECT_EQ((std::vector<std::string>{"bore", "<diameter>10.000"}), TOL_FEAT_ask_table_rows(f));
    ASSERT_EQ(0, ZY_GDT_set_instance_display_information(false));
    // A datum label wants a linear or circular edge: not a face.
    double label[3] = {1, 1, 1};
    zy_tag_t inst = NULL_TAG;
    EXPECT_EQ(1830023, ZY_GDT_create_instance(0, f, NULL_TAG, face, origin, label, &inst));
    EXPECT_EQ(NULL_TAG, inst);
    ASSERT_EQ(0, ZY_GDT_create_instance(0, f, NULL_TAG, circular_edge(face), origin, label, &inst));
    zy_tag_t size = size_instance(f, circular_edge(face));
    // The instances of the feature, the feature of each.
    int n = 0;
    zy_tag_t* list = nullptr;
    ASSERT_EQ(0, ZY_GDT_ask_tol_feat_instance(f, &n, &list));
    EXPECT_EQ(3, n);
    for (int i = 0; i < n; ++i) {
        zy_tag_t back = NULL_TAG;
        ASSERT_EQ(0, ZY_GDT_ask_tol_feat_of_instance(list[i], &back));
        EXPECT_EQ(f, back);
    }
    ZY_free(list);
    // An ordinary instance has no table.
    note = 5;
    ASSERT_EQ(0, ZY_GDT_ask_table_of_instance(size, &note));
    EXPECT_EQ(NULL_TAG, note);
    // The table follows the model.
    ASSERT_EQ(0, ZY_MODL_edit_exp("hole_dia=12"));
    ASSERT_EQ(0, ZY_MODL_update());
    EXPECT_EQ((std::vector<std::string>{"<diameter>12.000"}), TOL_FEAT_ask_table_rows(f));
    // Deleting the feature takes its instances.
    ASSERT_EQ(0, ZY_OBJ_delete_object(f));
    zy_tag_t back = NULL_TAG;
    EXPECT_EQ(1830004, ZY_GDT_ask_tol_feat_of_instance(size, &back));
}

TEST_F(GdtFeatureTest, LegacyHoleDimensionUpgradesIntoAHoleFeature) {
    make_block();
    zy_tag_t face = hole_face();
    ZY_DRF_object_s centre;
    ZY_DRF_init_object_structure(&centre);
    centre.object_tag = circular_edge(face);
    centre.assoc_type = ZY_DRF_ASSOC_ARC_CENTER;
    ZY_DRF_dim_text_s text;
    std::memset(&text, 0, sizeof text);
    double at[3] = {70, 40, 20};
    zy_tag_t dim = NULL_TAG;
    ASSERT_EQ(0, ZY_DRF_create_hole_dim(&centre, &text, at, &dim));
    zy_tag_t f = 77;
    // No objects: nothing made.
    ASSERT_EQ(0, ZY_GDT_upgrade_legacy_feature(0, nullptr, 0, 3, 0, nullptr, nullptr, &f));
    EXPECT_EQ(NULL_TAG, f);
    // An object of another type ends the call with nothing made.
    zy_tag_t wrong[2] = {face, dim};
    EXPECT_EQ(1830020, ZY_GDT_upgrade_legacy_feature(2, wrong, 0, 3, 0, nullptr, nullptr, &f));
    EXPECT_EQ(NULL_TAG, f);
    ASSERT_EQ(0, ZY_GDT_upgrade_legacy_feature(1, &dim, 0, 3, 0, nullptr, nullptr, &f));
    ASSERT_TRUE(ZY_GDT_is_tolerance_feature(f));
    EXPECT_EQ(std::vector<zy_tag_t>{face}, feature_faces(f));
    EXPECT_NEAR(10, HOST_TEST_tol_feature_size(f), 1e-9);
    int n = 0;
    zy_tag_t* list = nullptr;
    ASSERT_EQ(0, ZY_GDT_ask_tol_feat_instance(f, &n, &list));
    ASSERT_EQ(1, n);
    EXPECT_EQ(dim, HOST_TEST_tol_instance_annotation(list[0]));
    ZY_free(list);
}

// The tolerancing codes read as tolerancing texts; linked geometry has
// codes of its own, so no code means both.
TEST(GdtCodes, TolerancingAndLinkedGeometryTextsDoNotShareCodes) {
    const std::pair<int, const char*> rows[] = {
        {1830002, "The object is not a tolerance feature"},
        {1830006, "Bad face tag in list!"},
        {1830009, "Bad ZY_GDT_characteristic specified!"},
        {1836001, "The object of the link does not exist"},
        {1836009, "Unlinking would delete features that the user has not approved"},
    };
    for (const auto& [code, text] : rows) {
        char message[133] = "";
        ASSERT_EQ(0, ZY_get_fail_message(code, message)) << code;
        EXPECT_STREQ(text, message) << code;
    }
}

// --- The tolerance-analysis export ------------------------------------------------

namespace {

class GdtExportTest : public GdtFeatureTest {
protected:
    static std::string read_file(const std::string& file) {
        std::ifstream in(file, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }
    static void write_file(const std::string& file, const std::string& text) {
        std::ofstream(file, std::ios::binary) << text;
    }
    int run(std::vector<zy_tag_t> objects, const std::string& file, int* result) {
        ZY_GDT_export_data_s data{file.c_str()};
        return ZY_GDT_export(static_cast<int>(objects.size()), objects.empty() ? nullptr : objects.data(), &data,
                             result);
    }
};

}  // namespace

// The feature that an instance names and the feature itself are written
// once; the document follows its schema and the count is the features'.
TEST_F(GdtExportTest, EachNamedFeatureIsWrittenOnceWithItsFacesAndInstances) {
    make_block();
    const zy_tag_t face = hole_face();
    const zy_tag_t f = hole_feature(face, "the hole");
    const zy_tag_t inst = size_instance(f, circular_edge(face));
    ASSERT_NE(NULL_TAG, inst);
    const std::string file = path("hole.xml");
    int result = -1;
    ASSERT_EQ(0, run({inst, f, inst}, file, &result));
    EXPECT_EQ(1, result);

    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_file(file.c_str()));
    const pugi::xml_node root = doc.child("tolerance_export");
    ASSERT_TRUE(root);
    EXPECT_EQ(1, root.attribute("version").as_int());
    EXPECT_STREQ("mm", root.attribute("units").value());
    ASSERT_EQ(1, std::distance(root.children("feature").begin(), root.children("feature").end()));
    const pugi::xml_node feature = root.child("feature");
    EXPECT_EQ(ZY_GDT_HOLE_FEATURE, feature.attribute("type").as_int());
    EXPECT_STREQ("the hole", feature.attribute("description").value());
    EXPECT_FALSE(feature.attribute("retained").as_bool());
    EXPECT_NEAR(10, feature.attribute("size").as_double(), 1e-9);
    int index = 0;
    ASSERT_EQ(0, ZY_GDT_ask_face_index(face, &index));
    ASSERT_TRUE(feature.child("face"));
    EXPECT_EQ(index, feature.child("face").attribute("index").as_int());
    EXPECT_FALSE(feature.child("face").next_sibling("face"));
    ASSERT_TRUE(feature.child("instance"));
    EXPECT_EQ(0, feature.child("instance").attribute("kind").as_int());

    // No objects: every feature of the work part, over the earlier export.
    ASSERT_EQ(0, run({}, file, &result));
    EXPECT_EQ(1, result);
}

// Each refusal gives its code and a count of 0, and writes nothing.
TEST_F(GdtExportTest, RefusalsWriteNothing) {
    make_block();
    const zy_tag_t f = hole_feature(hole_face());
    const zy_tag_t loose_frame = HOST_TEST_tol_create_object(4, 0, 0);
    ASSERT_NE(NULL_TAG, loose_frame);
    const zy_tag_t gone = hole_feature(hole_face(), "gone");
    ASSERT_EQ(0, ZY_OBJ_delete_object(gone));
    const std::string file = path("refused.xml");
    const std::string long_name = dir_.path() + "/" + std::string(ZY_MAX_FSPEC_SIZE, 'x');
    zy_tag_t objects[] = {f, f};
    ZY_GDT_export_data_s good{file.c_str()}, no_name{nullptr}, empty{""}, too_long{long_name.c_str()};
    struct Row {
        const char* what;
        int count;
        zy_tag_t* objects;
        void* data;
        bool with_result;
        int code;
    };
    const Row rows[] = {
        {"count below 0", -1, objects, &good, true, 1105004},
        {"no objects with a count", 1, nullptr, &good, true, 1105005},
        {"no record", 1, objects, nullptr, true, 1105006},
        {"no name", 1, objects, &no_name, true, 1105006},
        {"empty name", 1, objects, &empty, true, 1105006},
        {"name too long", 1, objects, &too_long, true, 1105006},
        {"no result", 1, objects, &good, false, 1105007},
    };
    for (const Row& r : rows) {
        int result = 7;
        EXPECT_EQ(r.code, ZY_GDT_export(r.count, r.objects, r.data, r.with_result ? &result : nullptr)) << r.what;
        if (r.with_result) { EXPECT_EQ(0, result) << r.what; }
        EXPECT_FALSE(std::ifstream(file).good()) << r.what;
    }
    // An object that names no feature, second in the list: nothing written.
    const std::pair<const char*, zy_tag_t> objects_refused[] = {
        {"a frame of no feature", loose_frame}, {"a deleted feature", gone}, {"a face", hole_face()},
        {"NULL_TAG", NULL_TAG}};
    for (const auto& [what, object] : objects_refused) {
        int result = 7;
        EXPECT_EQ(1830002, run({f, object}, file, &result)) << what;
        EXPECT_EQ(0, result) << what;
        EXPECT_FALSE(std::ifstream(file).good()) << what;
    }
}

// A part file and a file that is not an earlier export stay as they were;
// names the file layer cannot write give its codes.
TEST_F(GdtExportTest, NeverOverAPartFileOrAFileOfAnotherKind) {
    make_block();
    const zy_tag_t f = hole_feature(hole_face());
    const std::string part_file = path("part.prt"), other = path("notes.xml"), mine = path("mine.prt");
    ASSERT_EQ(0, ZY_PART_save());
    const std::string part_bytes = read_file(part_file);
    write_file(other, "<notes/>\n");
    const std::pair<std::string, int> rows[] = {
        {part_file, 1020038}, {mine, 1020038}, {other, 1020002}, {dir_.path() + "/", 1020002},
        {dir_.path(), 1020002}, {path("no/such/dir.xml"), 1020010}, {path("tab\there.xml"), 1020004},
    };
    for (const auto& [file, code] : rows) {
        int result = 7;
        EXPECT_EQ(code, run({f}, file, &result)) << file;
        EXPECT_EQ(0, result) << file;
    }
    EXPECT_EQ(part_bytes, read_file(part_file));
    EXPECT_EQ("<notes/>\n", read_file(other));
    EXPECT_FALSE(std::ifstream(mine).good());
}

}  // namespace zyt_gdt_feature_test
