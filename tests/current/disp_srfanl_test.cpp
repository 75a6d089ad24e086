// The surface analysis display: reading and writing the session's record,
// the checks of every field, and which refreshes a change runs.
#include <cmath>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "host/display/display.h"
#include "object_fixture.h"
#include "zy_disp.h"
#include "zy_modl.h"
#include "zy_modl_list.h"
#include "zy_modl_topo.h"
#include "zy_obj.h"

namespace zyt_disp_srfanl_test {

namespace {

constexpr int kExternal = 1, kInteractive = 2;

class Srfanl : public ObjectTest {
protected:
    ZY_DISP_srfanl_params_t read() {
        ZY_DISP_srfanl_params_t p;
        std::memset(&p, 0x5a, sizeof p);
        EXPECT_EQ(0, ZY_DISP_ask_srfanl_params(&p));
        return p;
    }
    struct Counts {
        long regen, atts, maps;
        bool operator==(const Counts& o) const { return regen == o.regen && atts == o.atts && maps == o.maps; }
    };
    static Counts counts() {
        return {HOST_TEST_srfanl_refreshes(0), HOST_TEST_srfanl_refreshes(1), HOST_TEST_srfanl_refreshes(2)};
    }
    static std::string str(const Counts& c) {
        return std::to_string(c.regen) + "/" + std::to_string(c.atts) + "/" + std::to_string(c.maps);
    }
    static bool same(const ZY_DISP_srfanl_params_t& a, const ZY_DISP_srfanl_params_t& b) {
        return std::memcmp(&a, &b, sizeof a) == 0;
    }
};

TEST_F(Srfanl, ChangesRunOnlyTheRefreshesTheyCallFor) {
    using Edit = std::function<void(ZY_DISP_srfanl_params_t&)>;
    struct Case {
        const char* what;
        Edit edit;
        int code;
        Counts runs;  // regenerations, attribute updates, mapping updates
    } cases[] = {
        {"unchanged", [](auto&) {}, 0, {0, 0, 0}},
        {"mapping 1 by 1e-11", [](auto& p) { p.mapping_value_1 += 1e-11; }, 0, {0, 0, 0}},
        {"mapping 1 by 1e-9", [](auto& p) { p.mapping_value_1 += 1e-9; }, 0, {0, 0, 1}},
        {"analysis type and mapping 2", [](auto& p) { p.analysis_type = 4; p.mapping_value_2 = 3; }, 0, {1, 0, 0}},
        {"vector", [](auto& p) { p.vector[0] = 1; }, 0, {1, 0, 0}},
        {"plane point", [](auto& p) { p.plane[0] = 5; }, 0, {1, 0, 0}},
        {"tolerance setting", [](auto& p) { p.tolerance_setting = 3; }, 0, {1, 0, 0}},
        {"display type", [](auto& p) { p.display_type = 1; }, 0, {1, 1, 0}},
        {"base value", [](auto& p) { p.base_value = 2; }, 0, {0, 1, 0}},
        {"option 9", [](auto& p) { p.option_9 = 32; }, 0, {0, 1, 0}},
        {"text", [](auto& p) { std::strcpy(p.text_setting, "stripes"); }, 0, {0, 1, 0}},
        {"own tolerances", [](auto& p) { p.tolerance_setting = 5; p.tolerances[2] = 360; }, 0, {1, 0, 0}},
        {"display settings only", [](auto& p) { p.display_settings.groups[3].values[0] = 7; }, 0, {0, 0, 0}},
        {"option 7 of 100 with option 6 at 0", [](auto& p) { p.option_6 = 0; p.option_7 = 100; }, 0, {0, 1, 0}},
        // Refusals: nothing runs, nothing is kept.
        {"option 7 of 100 with option 6 at 2", [](auto& p) { p.option_6 = 2; p.option_7 = 100; }, ZY_ERR_ARG_1, {}},
        {"own third tolerance of 400", [](auto& p) { p.tolerance_setting = 5; p.tolerances[2] = 400; }, ZY_ERR_ARG_1, {}},
        {"own first tolerance negative", [](auto& p) { p.tolerance_setting = 5; p.tolerances[0] = -1; }, ZY_ERR_ARG_1, {}},
        {"negative base value", [](auto& p) { p.base_value = -1e-3; }, ZY_ERR_ARG_1, {}},
        {"base value not a number", [](auto& p) { p.base_value = NAN; }, ZY_ERR_ARG_1, {}},
        {"analysis type 12", [](auto& p) { p.analysis_type = 12; }, ZY_ERR_ARG_1, {}},
        {"tolerance setting 6", [](auto& p) { p.tolerance_setting = 6; }, ZY_ERR_ARG_1, {}},
        {"option 1 of 16", [](auto& p) { p.option_1 = 16; }, ZY_ERR_ARG_1, {}},
        {"option 2 of 0", [](auto& p) { p.option_2 = 0; }, ZY_ERR_ARG_1, {}},
        {"option 2 of 257", [](auto& p) { p.option_2 = 257; }, ZY_ERR_ARG_1, {}},
        {"option 5 of 101", [](auto& p) { p.option_5 = 101; }, ZY_ERR_ARG_1, {}},
        {"option 7 of 129", [](auto& p) { p.option_7 = 129; }, ZY_ERR_ARG_1, {}},
        {"option 8 of 2", [](auto& p) { p.option_8 = 2; }, ZY_ERR_ARG_1, {}},
        {"display type 4", [](auto& p) { p.display_type = 4; }, ZY_ERR_ARG_1, {}},
        {"zero normal", [](auto& p) { p.plane[3] = p.plane[4] = 0; p.plane[5] = 1e-11; }, ZY_ERR_ARG_1, {}},
        {"zero vector", [](auto& p) { p.vector[0] = p.vector[1] = p.vector[2] = 0; }, ZY_ERR_ARG_1, {}},
        {"group 1 style 4", [](auto& p) { p.display_settings.group_1.flags[2] = 4; }, ZY_ERR_ARG_1, {}},
        {"group 9 style -1", [](auto& p) { p.display_settings.groups[7].flags[2] = -1; }, ZY_ERR_ARG_1, {}},
        {"group 10 switch 2", [](auto& p) { p.display_settings.groups[8].flags[0] = 2; }, ZY_ERR_ARG_1, {}},
        {"group 5 choice 3", [](auto& p) { p.display_settings.groups[3].flags[1] = 3; }, ZY_ERR_ARG_1, {}},
        {"text without its end", [](auto& p) { std::memset(p.text_setting, 'x', sizeof p.text_setting); },
         ZY_ERR_ARG_1, {}},
    };
    for (const Case& c : cases) {
        const ZY_DISP_srfanl_params_t before = read();
        ZY_DISP_srfanl_params_t p = before;
        c.edit(p);
        const Counts start = counts();
        EXPECT_EQ(c.code, ZY_DISP_set_srfanl_params(&p)) << c.what;
        const Counts ran = {counts().regen - start.regen, counts().atts - start.atts, counts().maps - start.maps};
        EXPECT_TRUE(ran == c.runs) << c.what << ": ran " << str(ran) << ", wanted " << str(c.runs);
        if (c.code != 0) {
            EXPECT_TRUE(same(before, read())) << c.what << ": a refusal changed the record";
        }
    }
}

TEST_F(Srfanl, ASettingGivesItsTolerancesAndTheOwnSettingKeepsThem) {
    ZY_DISP_srfanl_params_t p = read();
    p.tolerance_setting = 2;
    p.tolerances[0] = p.tolerances[1] = p.tolerances[2] = p.tolerances[3] = 99;
    ASSERT_EQ(0, ZY_DISP_set_srfanl_params(&p));
    const double setting_2[4] = {0.01, 0.01, 5.0, 0.01};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(setting_2[i], p.tolerances[i]) << "the caller's record takes setting 2's tolerance " << i;
        EXPECT_EQ(setting_2[i], read().tolerances[i]) << i;
    }
    p.tolerance_setting = 5;
    p.tolerances[2] = 0;
    ASSERT_EQ(0, ZY_DISP_set_srfanl_params(&p));
    EXPECT_EQ(0, read().tolerances[2]);
    // A refused record keeps the caller's tolerances too.
    p.tolerance_setting = 1;
    p.option_2 = 0;
    EXPECT_EQ(ZY_ERR_ARG_1, ZY_DISP_set_srfanl_params(&p));
    EXPECT_EQ(0, p.tolerances[2]);
}

TEST_F(Srfanl, TypeSixAndSevenKeepTheirOwnVectorAndPlane) {
    ZY_DISP_srfanl_params_t p = read();
    p.analysis_type = 6;
    p.vector[0] = 1, p.vector[1] = 0, p.vector[2] = 0;
    ASSERT_EQ(0, ZY_DISP_set_srfanl_params(&p));
    EXPECT_EQ(1, read().vector[0]);
    p.analysis_type = 7;
    p.plane[3] = 0, p.plane[4] = 1, p.plane[5] = 0;
    p.vector[0] = 0, p.vector[1] = 0, p.vector[2] = 1;
    ASSERT_EQ(0, ZY_DISP_set_srfanl_params(&p));
    const ZY_DISP_srfanl_params_t r = read();
    EXPECT_EQ(1, r.plane[4]) << "type 7 reads its own plane";
    EXPECT_EQ(0, r.vector[0]) << "the general vector is not the type-6 one";
    EXPECT_EQ(1, r.vector[2]);
}

TEST_F(Srfanl, ZeroPlaneAndVectorReadAsTheZAxis) {
    ZY_DISP_srfanl_params_t p = read();
    p.display_settings.groups[8].flags[2] = 2;  // the reflection-line form takes them as they are
    std::memset(p.plane, 0, sizeof p.plane);
    std::memset(p.vector, 0, sizeof p.vector);
    ASSERT_EQ(0, ZY_DISP_set_srfanl_params(&p));
    const ZY_DISP_srfanl_params_t r = read();
    const double plane[6] = {0, 0, 0, 0, 0, 1}, vector[3] = {0, 0, 1};
    for (int i = 0; i < 6; ++i) EXPECT_EQ(plane[i], r.plane[i]) << i;
    for (int i = 0; i < 3; ++i) EXPECT_EQ(vector[i], r.vector[i]) << i;
}

TEST_F(Srfanl, DisplaysTheDeviceCannotShowAreRefusedOutsideAnExternalProgram) {
    HOST_TEST_set_display_texture_mapping(0);
    struct Case {
        int env;
        bool reflection;
        int code;
    } cases[] = {
        {kInteractive, false, 1390006},
        {kInteractive, true, 1390005},
        {kExternal, false, 0},
        {kExternal, true, 0},
    };
    for (const Case& c : cases) {
        HOST_TEST_set_env(c.env);
        ZY_DISP_srfanl_params_t p = read();
        const int old_type = p.display_type;
        p.display_type = 3;
        if (c.reflection) p.display_settings.groups[8].flags[2] = 2;
        EXPECT_EQ(c.code, ZY_DISP_set_srfanl_params(&p)) << c.env << " " << c.reflection;
        p = read();
        if (c.code == 0) {
            p.display_type = old_type;  // back for the next row
            p.display_settings.groups[8].flags[2] = 0;
            HOST_TEST_set_env(kExternal);
            ASSERT_EQ(0, ZY_DISP_set_srfanl_params(&p));
        }
    }
    HOST_TEST_set_env(kInteractive);
    HOST_TEST_set_display_texture_mapping(1);
    ZY_DISP_srfanl_params_t p = read();
    p.display_type = 3;
    EXPECT_EQ(0, ZY_DISP_set_srfanl_params(&p)) << "a device with texture mapping shows it";
    p.display_type = 3;
    HOST_TEST_set_display_texture_mapping(0);
    p.base_value = 1;
    EXPECT_EQ(0, ZY_DISP_set_srfanl_params(&p)) << "staying on the texture display needs no device check";
}

TEST_F(Srfanl, RefreshesMarkOnlyViewsThatShowAnalysisFaces) {
    double corner[3] = {0, 0, 0};
    char e1[] = "10", e2[] = "20", e3[] = "30";
    char* edges[3] = {e1, e2, e3};
    zy_tag_t feature = NULL_TAG, body = NULL_TAG;
    ASSERT_EQ(0, ZY_MODL_create_block1(ZY_SIGN_NONE, corner, edges, &feature));
    ASSERT_EQ(0, ZY_MODL_ask_feat_body(feature, &body));
    ASSERT_EQ(0, ZY_DISP_make_display_up_to_date());
    const std::vector<tag_t> views = DSS_VIEW_ask_active_views();
    ASSERT_FALSE(views.empty());
    ZY_DISP_srfanl_params_t p = read();
    p.base_value = 3;
    ASSERT_EQ(0, ZY_DISP_set_srfanl_params(&p));
    for (tag_t v : views) EXPECT_EQ(0, HOST_TEST_display_list_out_of_date(v)) << "no face shows analysis";

    zy_list_p_t faces = nullptr;
    zy_tag_t face = NULL_TAG;
    ASSERT_EQ(0, ZY_MODL_ask_body_faces(body, &faces));
    ASSERT_EQ(0, ZY_MODL_ask_list_item(faces, 2, &face));
    ZY_MODL_delete_list(&faces);
    ASSERT_EQ(0, ZY_OBJ_set_face_analysis(face, true));
    ASSERT_EQ(0, ZY_DISP_make_display_up_to_date());
    p.base_value = 4;
    ASSERT_EQ(0, ZY_DISP_set_srfanl_params(&p));
    for (tag_t v : views) EXPECT_EQ(1, HOST_TEST_display_list_out_of_date(v));
}

TEST_F(Srfanl, NoPartAndNullRecords) {
    ZY_DISP_srfanl_params_t p = read();
    EXPECT_EQ(ZY_ERR_ARG_1, ZY_DISP_ask_srfanl_params(nullptr));
    EXPECT_EQ(ZY_ERR_ARG_1, ZY_DISP_set_srfanl_params(nullptr));
    ZY_PART_close_all();
    EXPECT_EQ(ZY_ERR_NO_PART, ZY_DISP_ask_srfanl_params(&p));
    EXPECT_EQ(ZY_ERR_NO_PART, ZY_DISP_set_srfanl_params(&p));
}

}  // namespace

}  // namespace zyt_disp_srfanl_test
