// Machining features: creation from modelling features (several types, in
// order), tagged faces, arcs and points, a type and entities and recognised
// holes; candidate types; inquiry, names, source and machined status; the
// part's lists and type-name case; the selected list; attributes with
// their overrides; deletion through the update; part files; refusals.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "fbm_support.h"
#include "host/fbm/ncfeat.h"
#include "host/testing.h"
#include "zy_attr.h"
#include "zy_csys.h"
#include "zy_curve.h"
#include "zy_mfm.h"

namespace zyt_mfm_test {

namespace {

using Handles = std::vector<ZY_FBM_GEOM_feature_p_t>;

Handles take(int n, ZY_FBM_GEOM_feature_p_t* list) {
    Handles out(list, list + (n > 0 ? n : 0));
    ZY_free(list);
    return out;
}

std::string type_of(ZY_FBM_GEOM_feature_p_t f) {
    char* t = nullptr;
    EXPECT_EQ(0, ZY_MFM_ask_feature_type(f, &t));
    std::string out = t ? t : "";
    ZY_free(t);
    return out;
}

std::vector<std::string> strings(int n, char** list) {
    std::vector<std::string> out(list, list + (n > 0 ? n : 0));
    if (list) ZY_free_string_array(n, list);
    return out;
}

class MfmTest : public FbmTest {
protected:
    Handles of_part() {
        int n = 0;
        ZY_FBM_GEOM_feature_p_t* list = nullptr;
        EXPECT_EQ(0, ZY_MFM_ask_machining_features_of_part(part_, &n, &list));
        return take(n, list);
    }
    Handles recognised_holes() {
        int n = -1;
        ZY_FBM_GEOM_feature_p_t* list = nullptr;
        zy_tag_t none[1] = {NULL_TAG};
        EXPECT_EQ(0, ZY_MFM_recognize_holes(none, 0, nullptr, 0, nullptr, &n, &list));
        return take(n, list);
    }
};

}  // namespace

TEST_F(MfmTest, ModellingFeaturesGiveTypesInTheOrderOfTheNames) {
    const zy_tag_t h1 = hole(20, 30, "10", "30");
    const zy_tag_t b = boss(60, 30);
    const zy_tag_t h2 = hole(85, 30, "8", "12");
    zy_tag_t feats[] = {h1, b, h2};
    // Candidate types: in the order found.
    int k = -1;
    char** types = nullptr;
    ASSERT_EQ(0, ZY_MFM_ask_candidate_machining_feature_types(3, feats, &k, &types));
    EXPECT_EQ((std::vector<std::string>{"HOLE", "BOSS"}), strings(k, types));
    ASSERT_EQ(0, ZY_MFM_ask_candidate_machining_feature_types(0, feats, &k, &types));
    EXPECT_EQ(0, k);
    EXPECT_EQ(nullptr, types);

    char* names[] = {const_cast<char*>("BOSS"), const_cast<char*>("POCKET"), const_cast<char*>("HOLE")};
    int n = -1;
    ZY_FBM_GEOM_feature_p_t* list = nullptr;
    ASSERT_EQ(0, ZY_MFM_create_machining_features_from_modeling_features(3, feats, 3, names, &n, &list));
    const Handles made = take(n, list);
    ASSERT_EQ(3u, made.size());
    EXPECT_EQ("BOSS", type_of(made[0]));
    EXPECT_EQ("HOLE", type_of(made[1]));
    EXPECT_EQ("HOLE", type_of(made[2]));
    ZY_MFM_source_type_t source = ZY_MFM_SOURCE_NONE;
    ASSERT_EQ(0, ZY_MFM_ask_source_type(made[1], &source));
    EXPECT_EQ(ZY_MFM_SOURCE_FEATURE, source);
    double own = 0, value = 0;
    ASSERT_EQ(0, ZY_MFM_ask_double_value_of_attribute(made[2], "DIAMETER", &own, &value));
    EXPECT_NEAR(8, own, 1e-9);
    // No features or no types: the host is not asked.
    ASSERT_EQ(0, ZY_MFM_create_machining_features_from_modeling_features(0, feats, 3, names, &n, &list));
    EXPECT_EQ(0, n);
    EXPECT_EQ(nullptr, list);
    ASSERT_EQ(0, ZY_MFM_create_machining_features_from_modeling_features(3, feats, 0, names, &n, &list));
    EXPECT_EQ(0, n);
}

TEST_F(MfmTest, TaggedFacesArcsAndPointsMakeFeaturesOfTheirTags) {
    plate();
    const std::vector<zy_tag_t> all = faces(body_);
    ASSERT_EQ(6u, all.size());
    MFM_TEST_tag_entity(all[0], "FACE_MILL");
    MFM_TEST_tag_entity(all[1], "SIDE");
    MFM_TEST_tag_entity(all[2], "FACE_MILL");
    zy_tag_t given[] = {all[0], all[1], all[2], all[3]};
    int n = -1;
    ZY_FBM_GEOM_feature_p_t* list = nullptr;
    ASSERT_EQ(0, ZY_MFM_create_machining_features_from_tagged_faces(4, given, &n, &list));
    const Handles made = take(n, list);
    ASSERT_EQ(2u, made.size());  // one per tag, the untagged face left out
    EXPECT_EQ("FACE_MILL", type_of(made[0]));
    int count = 0;
    zy_tag_t* fs = nullptr;
    ASSERT_EQ(0, ZY_MFM_ask_list_of_faces(made[0], &count, &fs));
    ASSERT_EQ(2, count);
    EXPECT_EQ(all[0], fs[0]);
    EXPECT_EQ(all[2], fs[1]);
    ZY_free(fs);
    ZY_MFM_source_type_t source = ZY_MFM_SOURCE_NONE;
    ASSERT_EQ(0, ZY_MFM_ask_source_type(made[1], &source));
    EXPECT_EQ(ZY_MFM_SOURCE_TAGGED_FACES, source);

    // Arcs and points by their attribute.
    const double ident[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
    zy_tag_t m = NULL_TAG;
    ASSERT_EQ(0, ZY_CSYS_create_matrix(ident, &m));
    ZY_CURVE_arc_t a = {m, 0, 6.283185307179586, {5, 5, 0}, 4};
    zy_tag_t arc = NULL_TAG, plain_arc = NULL_TAG, point = NULL_TAG;
    ASSERT_EQ(0, ZY_CURVE_create_arc(&a, &arc));
    ASSERT_EQ(0, ZY_CURVE_create_arc(&a, &plain_arc));
    const double at[3] = {1, 2, 3};
    ASSERT_EQ(0, ZY_CURVE_create_point(at, &point));
    char drill[] = "DRILL", spot[] = "SPOT";
    ZY_ATTR_value_t v;
    v.type = ZY_ATTR_string;
    v.value.string = drill;
    ASSERT_EQ(0, ZY_ATTR_assign(arc, "MFG_TAG", v));
    v.value.string = spot;
    ASSERT_EQ(0, ZY_ATTR_assign(point, "MFG_TAG", v));
    ASSERT_EQ(0, ZY_MFM_create_machining_features_from_tagged_arcs(&n, &list));
    const Handles arcs = take(n, list);
    ASSERT_EQ(1u, arcs.size());
    EXPECT_EQ("DRILL", type_of(arcs[0]));
    double own = 0, value = 0;
    ASSERT_EQ(0, ZY_MFM_ask_double_value_of_attribute(arcs[0], "DIAMETER", &own, &value));
    EXPECT_NEAR(8, value, 1e-12);
    ASSERT_EQ(0, ZY_MFM_create_machining_features_from_tagged_points(&n, &list));
    const Handles points = take(n, list);
    ASSERT_EQ(1u, points.size());
    ASSERT_EQ(0, ZY_MFM_ask_source_type(points[0], &source));
    EXPECT_EQ(ZY_MFM_SOURCE_TAGGED_POINTS, source);
}

TEST_F(MfmTest, PartListsTypesInOrderAndCaseOfTypeNames) {
    plate();
    const std::vector<zy_tag_t> all = faces(body_);
    const char* types[] = {"SLOT", "POCKET", "SLOT", "Mixed"};
    Handles made;
    for (int i = 0; i < 4; ++i) {
        zy_tag_t e[] = {all[i]};
        ZY_FBM_GEOM_feature_p_t f = nullptr;
        ASSERT_EQ(0, ZY_MFM_create_machining_feature(types[i], 1, e, &f));
        made.push_back(f);
    }
    EXPECT_EQ(made, of_part());
    int n = 0;
    char** names = nullptr;
    ASSERT_EQ(0, ZY_MFM_ask_machining_feature_types(part_, &n, &names));
    EXPECT_EQ((std::vector<std::string>{"SLOT", "POCKET", "Mixed"}), strings(n, names));
    struct Row {
        const char* asked;
        size_t found;
    } rows[] = {{"slot", 2}, {"SLOT", 2}, {"mixed", 0}, {"Mixed", 0}, {"none", 0}};
    for (const Row& r : rows) {
        ZY_FBM_GEOM_feature_p_t* list = nullptr;
        ASSERT_EQ(0, ZY_MFM_ask_machining_features_of_type(part_, r.asked, &n, &list));
        EXPECT_EQ(r.found, take(n, list).size()) << r.asked;
    }
    // A number that is no tag.
    ZY_FBM_GEOM_feature_p_t* list = reinterpret_cast<ZY_FBM_GEOM_feature_p_t*>(0x1);
    EXPECT_EQ(1345006, ZY_MFM_ask_machining_feature_types(0x7ffffff0u, &n, &names));
    EXPECT_EQ(1345006, ZY_MFM_ask_machining_features_of_part(0x7ffffff0u, &n, &list));
    EXPECT_EQ(0, n);
    EXPECT_EQ(nullptr, list);
}

TEST_F(MfmTest, NamesStatusesAndSelectedList) {
    plate();
    zy_tag_t e[] = {faces(body_)[0]};
    ZY_FBM_GEOM_feature_p_t f = nullptr, g = nullptr;
    ASSERT_EQ(0, ZY_MFM_create_machining_feature("FACE_MILL", 1, e, &f));
    ASSERT_EQ(0, ZY_MFM_create_machining_feature("FACE_MILL", 1, e, &g));
    char* name = nullptr;
    ASSERT_EQ(0, ZY_MFM_ask_feature_name(f, &name));
    EXPECT_STREQ("FACE_MILL", name);  // no name of its own
    ZY_free(name);
    ASSERT_EQ(0, ZY_MFM_set_feature_name(f, "TOP"));
    ASSERT_EQ(0, ZY_MFM_ask_feature_name(f, &name));
    EXPECT_STREQ("TOP", name);
    ZY_free(name);

    // Machined status: by operation; an unknown host status leaves it.
    NCFEAT_note_machined(NCFEAT_ask_live(f), plate_, 2);
    NCFEAT_note_machined(NCFEAT_ask_live(f), body_, 5);
    struct Row {
        zy_tag_t operation;
        ZY_MFM_machined_status_t want;
    } rows[] = {{plate_, ZY_MFM_MACHINED_FULLY},
                {part_, ZY_MFM_MACHINED_NOT},
                {0x7ffffff0u, ZY_MFM_MACHINED_UNKNOWN},
                {body_, ZY_MFM_MACHINED_PARTLY}};  // host status 5: left as it was
    for (const Row& r : rows) {
        ZY_MFM_machined_status_t s = ZY_MFM_MACHINED_PARTLY;
        ASSERT_EQ(0, ZY_MFM_ask_machined_status(f, r.operation, &s));
        EXPECT_EQ(r.want, s);
    }

    bool has = true;
    ASSERT_EQ(0, ZY_MFM_has_selected_fea_list(&has));
    EXPECT_FALSE(has);
    ZY_FBM_GEOM_feature_p_t both[] = {f, g};
    ASSERT_EQ(0, ZY_MFM_set_selected_fea_list(both, 2));
    ASSERT_EQ(0, ZY_MFM_set_selected_fea_list(both, 0));  // keeps the selection
    ZY_FBM_GEOM_feature_p_t* sel = nullptr;
    int n = 0;
    ASSERT_EQ(0, ZY_MFM_ask_selected_fea_list(&sel, &n));
    EXPECT_EQ((Handles{f, g}), take(n, sel));
    ASSERT_EQ(0, ZY_MFM_clean_selected_fea_list());
    ASSERT_EQ(0, ZY_MFM_has_selected_fea_list(&has));
    EXPECT_FALSE(has);
    ASSERT_EQ(0, ZY_MFM_ask_selected_fea_list(&sel, &n));
    EXPECT_EQ(0, n);
    EXPECT_EQ(nullptr, sel);
}

TEST_F(MfmTest, AttributesOwnOverrideAndKinds) {
    hole(30, 30, "10", "12");
    const Handles holes = recognised_holes();
    ASSERT_EQ(1u, holes.size());
    ZY_FBM_GEOM_feature_p_t f = holes[0];
    int n = 0;
    char** names = nullptr;
    ASSERT_EQ(0, ZY_MFM_ask_attributes(f, &n, &names));
    EXPECT_EQ((std::vector<std::string>{"DIAMETER", "DEPTH", "THROUGH", "BOTTOM", "STEPS", "TOLERANCE", "FINISH"}),
              strings(n, names));
    ZY_FBM_GEOM_crit_type_t t = ZY_FBM_GEOM_CRIT_TYPE_INT;
    ASSERT_EQ(0, ZY_MFM_ask_attribute_type(f, "NOPE", &t));
    EXPECT_EQ(ZY_FBM_GEOM_CRIT_TYPE_NONE, t);
    ASSERT_EQ(0, ZY_MFM_ask_attribute_type(f, "THROUGH", &t));
    EXPECT_EQ(ZY_FBM_GEOM_CRIT_TYPE_LOGICAL, t);

    bool overridden = true;
    ASSERT_EQ(0, ZY_MFM_ask_overridden_status(f, &overridden));
    EXPECT_FALSE(overridden);
    int own = 0, value = 0;
    ASSERT_EQ(0, ZY_MFM_ask_integer_value_of_attribute(f, "STEPS", &own, &value));
    EXPECT_EQ(1, own);
    EXPECT_EQ(1, value);
    ASSERT_EQ(0, ZY_MFM_set_integer_value_of_attribute(f, "STEPS", 3));
    ASSERT_EQ(0, ZY_MFM_ask_integer_value_of_attribute(f, "STEPS", &own, &value));
    EXPECT_EQ(1, own);
    EXPECT_EQ(3, value);
    ASSERT_EQ(0, ZY_MFM_ask_overridden_status(f, &overridden));
    EXPECT_TRUE(overridden);
    // A setter of another kind changes nothing.
    ASSERT_EQ(0, ZY_MFM_set_double_value_of_attribute(f, "BOTTOM", 2.5));
    char *s_own = nullptr, *s_value = nullptr;
    ASSERT_EQ(0, ZY_MFM_ask_string_value_of_attribute(f, "BOTTOM", &s_own, &s_value));
    EXPECT_STREQ("FLAT", s_own);
    EXPECT_STREQ("FLAT", s_value);
    EXPECT_NE(s_own, s_value);
    ZY_free(s_own);
    ZY_free(s_value);
    // A string without an own value: two empty texts.
    ASSERT_EQ(0, ZY_MFM_ask_string_value_of_attribute(f, "FINISH", &s_own, &s_value));
    EXPECT_STREQ("", s_own);
    EXPECT_STREQ("", s_value);
    ZY_free(s_own);
    ZY_free(s_value);
    // The logical override: true only for the byte 1.
    struct Row {
        unsigned char byte;
        bool want;
    } rows[] = {{1, true}, {0, false}, {2, false}};
    for (const Row& r : rows) {
        ASSERT_EQ(0, ZY_MFM_set_logical_value_of_attribute(f, "THROUGH", r.byte));
        bool b_own = true, b_value = !r.want;
        ASSERT_EQ(0, ZY_MFM_ask_logical_value_of_attribute(f, "THROUGH", &b_own, &b_value));
        EXPECT_FALSE(b_own);
        EXPECT_EQ(r.want, b_value) << int(r.byte);
    }
    // The feature's own setters: own values, new attributes made.
    ASSERT_EQ(0, ZY_MFM_set_double_qv_attribute(f, "RPM", 1200.5));
    double d_own = 0, d_value = 0;
    ASSERT_EQ(0, ZY_MFM_ask_double_value_of_attribute(f, "RPM", &d_own, &d_value));
    EXPECT_EQ(1200.5, d_own);
    ASSERT_EQ(0, ZY_MFM_set_string_qv_attribute(f, "FINISH", "FINE"));
    ASSERT_EQ(0, ZY_MFM_ask_string_value_of_attribute(f, "FINISH", &s_own, &s_value));
    EXPECT_STREQ("FINE", s_own);
    ZY_free(s_own);
    ZY_free(s_value);
    EXPECT_EQ(1345000, ZY_MFM_set_int_qv_attribute(f, nullptr, 1));
    EXPECT_NE(0, ZY_MFM_set_int_qv_attribute(f, "FINISH", 1));  // a string attribute
}

TEST_F(MfmTest, DeletionThroughTheUpdateKillsHandles) {
    hole(20, 30, "10", "30");
    hole(50, 30, "10", "30");
    const Handles holes = recognised_holes();
    ASSERT_EQ(2u, holes.size());
    ZY_FBM_GEOM_feature_p_t one[] = {holes[0]};
    ASSERT_EQ(0, ZY_MFM_set_selected_fea_list(one, 1));
    EXPECT_EQ(0, ZY_MFM_delete_machining_features(0, one));  // nothing
    EXPECT_EQ(2u, of_part().size());
    EXPECT_EQ(1345000, ZY_MFM_delete_machining_features(1, nullptr));
    ASSERT_EQ(0, ZY_MFM_delete_machining_features(1, one));
    EXPECT_EQ((Handles{holes[1]}), of_part());
    char* t = nullptr;
    EXPECT_EQ(1345006, ZY_MFM_ask_feature_type(holes[0], &t));
    EXPECT_EQ(nullptr, t);
    EXPECT_EQ(1345006, ZY_MFM_delete_machining_features(1, one));
    bool has = true;
    ASSERT_EQ(0, ZY_MFM_has_selected_fea_list(&has));
    EXPECT_FALSE(has);
}

TEST_F(MfmTest, SaveAndReopenKeepFeaturesOverridesAndEntities) {
    counterbore(30, 30);
    const Handles holes = recognised_holes();
    ASSERT_EQ(1u, holes.size());
    ASSERT_EQ(0, ZY_MFM_set_double_value_of_attribute(holes[0], "DEPTH", 21));
    ASSERT_EQ(0, ZY_MFM_set_feature_name(holes[0], "CB1"));
    int faces_before = 0;
    zy_tag_t* fs = nullptr;
    ASSERT_EQ(0, ZY_MFM_ask_list_of_faces(holes[0], &faces_before, &fs));
    ZY_free(fs);
    EXPECT_EQ(3, faces_before);  // two walls and the step
    ASSERT_NE(NULL_TAG, reopen());
    const Handles back = of_part();
    ASSERT_EQ(1u, back.size());
    EXPECT_EQ("STEP_HOLE", type_of(back[0]));
    char* name = nullptr;
    ASSERT_EQ(0, ZY_MFM_ask_feature_name(back[0], &name));
    EXPECT_STREQ("CB1", name);
    ZY_free(name);
    double own = 0, value = 0;
    ASSERT_EQ(0, ZY_MFM_ask_double_value_of_attribute(back[0], "DEPTH", &own, &value));
    EXPECT_NEAR(20, own, 1e-9);
    EXPECT_EQ(21, value);
    int n = 0;
    ASSERT_EQ(0, ZY_MFM_ask_list_of_faces(back[0], &n, &fs));
    EXPECT_EQ(faces_before, n);
    ZY_free(fs);
}

TEST_F(MfmTest, FailedCreationRollsBackAndKeepsTheOutput) {
    plate();
    int local = 0;
    ZY_FBM_GEOM_feature_p_t kept = &local;
    zy_tag_t bad[] = {0x7ffffff0u};
    const size_t objects = OM_ask_part_objects(part_).size();
    EXPECT_EQ(1345006, ZY_MFM_create_machining_feature("X", 1, bad, &kept));
    EXPECT_EQ(static_cast<void*>(&local), kept);
    EXPECT_EQ(objects, OM_ask_part_objects(part_).size());
    struct Row {
        const char* what;
        int want;
        std::function<int()> call;
    } rows[] = {
        {"null type", 1345000, [&] { return ZY_MFM_create_machining_feature(nullptr, 0, bad, &kept); }},
        {"null entities", 1345000, [&] { return ZY_MFM_create_machining_feature("X", 0, nullptr, &kept); }},
        {"foreign handle", 1345006, [&] { return ZY_MFM_set_feature_name(&local, "A"); }},
        {"null handle", 1345000, [&] { return ZY_MFM_set_feature_name(nullptr, "A"); }},
        {"null recognition tags", 1345000,
         [&] {
             int n = 0;
             ZY_FBM_GEOM_feature_p_t* l = nullptr;
             return ZY_MFM_recognize_holes(nullptr, 0, nullptr, 0, nullptr, &n, &l);
         }},
    };
    for (const Row& r : rows) EXPECT_EQ(r.want, r.call()) << r.what;
}

}  // namespace zyt_mfm_test
