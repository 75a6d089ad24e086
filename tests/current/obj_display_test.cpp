// Object names and display properties: names and their limits, colour,
// font, width, layer, blank state, shading, face analysis, translucency;
// the view, display and STL code tables.
#include <cstring>
#include <string>

#include "object_fixture.h"
#include "sketch_fixture.h"
#include "zy_modl.h"
#include "zy_disp.h"
#include "zy_group.h"
#include "zy_obj.h"
#include "zy_sket.h"
#include "zy_undo.h"

namespace zyt_obj_display_test {

namespace {
constexpr int kLine = 3, kView = 60, kSolid = 70, kFacets = 139, kFeature = 205, kNamedAsIs = 155, kGroupType = 15;

using ObjName = ObjectTest;

TEST_F(ObjName, ThirtyBytesAreANameThirtyOneAreNot) {
    zy_tag_t line = make(kLine);
    char name[31];
    EXPECT_EQ(0, ZY_OBJ_set_name(line, std::string(30, 'a').c_str()));
    ASSERT_EQ(0, ZY_OBJ_ask_name(line, name));
    EXPECT_EQ(std::string(30, 'A'), name);
    EXPECT_EQ(ZY_ERR_ARG_2, ZY_OBJ_set_name(line, std::string(31, 'b').c_str()));
    ASSERT_EQ(0, ZY_OBJ_ask_name(line, name));
    EXPECT_EQ(std::string(30, 'A'), name) << "a refused name changes nothing";
}

TEST_F(ObjName, CaseAndTypeRules) {
    struct Case {
        int type;
        const char* given;
        int code;
        const char* stored;
    } cases[] = {
        {kLine, "bolt hole 1", 0, "BOLT HOLE 1"},
        {kNamedAsIs, "Mixed Case", 0, "Mixed Case"},
        {kView, "top", ZY_OBJ_err_view_name, nullptr},
    };
    for (const Case& c : cases) {
        zy_tag_t t = make(c.type);
        EXPECT_EQ(c.code, ZY_OBJ_set_name(t, c.given)) << c.given;
        char name[31] = "";
        if (c.stored) {
            ASSERT_EQ(0, ZY_OBJ_ask_name(t, name));
            EXPECT_STREQ(c.stored, name);
        }
        if (!c.stored) {
            EXPECT_EQ(ZY_OBJ_err_no_name, ZY_OBJ_ask_name(t, name));
        }
    }
}

TEST_F(ObjName, ArgumentsInOrder) {
    zy_tag_t line = make(kLine);
    char name[31];
    EXPECT_EQ(ZY_ERR_ARG_1, ZY_OBJ_set_name(NULL_TAG, "x"));
    EXPECT_EQ(ZY_ERR_ARG_2, ZY_OBJ_set_name(line, nullptr));
    EXPECT_EQ(ZY_ERR_ARG_1, ZY_OBJ_ask_name(NULL_TAG, name));
    EXPECT_EQ(ZY_ERR_ARG_2, ZY_OBJ_ask_name(line, nullptr));
    EXPECT_EQ(ZY_OBJ_err_no_name, ZY_OBJ_ask_name(line, name));
    zy_tag_t gone = make(kLine);
    HOST_TEST_delete_object(gone);
    EXPECT_NE(0, ZY_OBJ_set_name(gone, "x"));
    EXPECT_NE(0, ZY_OBJ_ask_name(gone, name));
}

TEST_F(ObjName, DeletingANameAndItsOrigin) {
    zy_tag_t line = make(kLine);
    double origin[3] = {9, 9, 9};
    EXPECT_EQ(ZY_OBJ_err_no_name, ZY_OBJ_delete_name(line));
    EXPECT_EQ(ZY_OBJ_err_no_name, ZY_OBJ_ask_name_origin(line, origin));
    EXPECT_EQ(0.0, origin[0]) << "the origin is cleared first";
    const double at[3] = {1.5, -2, 3};
    EXPECT_EQ(ZY_OBJ_err_no_name, ZY_OBJ_set_name_origin(line, at));
    ASSERT_EQ(0, ZY_OBJ_set_name(line, "n"));
    ASSERT_EQ(0, ZY_OBJ_set_name_origin(line, at));
    ASSERT_EQ(0, ZY_OBJ_ask_name_origin(line, origin));
    EXPECT_EQ(1.5, origin[0]);
    EXPECT_EQ(-2.0, origin[1]);
    EXPECT_EQ(0, ZY_OBJ_delete_name(line));
    char name[31];
    EXPECT_EQ(ZY_OBJ_err_no_name, ZY_OBJ_ask_name(line, name));
    EXPECT_EQ(ZY_OBJ_err_no_name, ZY_OBJ_delete_name(line));
}

TEST_F(ObjName, NumberedForms) {
    zy_tag_t line = make(kLine);
    char name[31];
    int length = -1;
    EXPECT_EQ(ZY_OBJ_err_no_name, zq5027(line, name, &length));
    EXPECT_EQ(0, length);
    EXPECT_EQ(0, zq5029(line, "abc"));
    EXPECT_EQ(0, zq5027(line, name, &length));
    EXPECT_EQ(3, length);
    EXPECT_STREQ("ABC", name);
}

using DisplayProps = ObjectTest;

ZY_OBJ_disp_props_t props_of(zy_tag_t t) {
    ZY_OBJ_disp_props_t p;
    std::memset(&p, 0x5a, sizeof p);
    EXPECT_EQ(0, ZY_OBJ_ask_display_properties(t, &p));
    return p;
}

TEST_F(DisplayProps, RangesOfTheSetters) {
    zy_tag_t line = make(kLine);
    struct Case {
        int (*set)(zy_tag_t, int);
        int value;
        int code;
    } cases[] = {
        {ZY_OBJ_set_color, 1, 0},        {ZY_OBJ_set_color, 216, 0},     {ZY_OBJ_set_color, 0, ZY_ERR_ARG_2},
        {ZY_OBJ_set_color, 217, ZY_ERR_ARG_2}, {ZY_OBJ_set_font, 7, 0}, {ZY_OBJ_set_font, 8, ZY_ERR_ARG_2},
        {ZY_OBJ_set_font, 0, ZY_ERR_ARG_2}, {ZY_OBJ_set_line_width, 2, 0}, {ZY_OBJ_set_line_width, 3, ZY_ERR_ARG_2},
        {ZY_OBJ_set_line_width, -1, ZY_ERR_ARG_2},
    };
    for (const Case& c : cases) EXPECT_EQ(c.code, c.set(line, c.value)) << c.value;
    ZY_OBJ_disp_props_t p = props_of(line);
    EXPECT_EQ(216, p.color);
    EXPECT_EQ(7, p.font);
    EXPECT_EQ(2, p.line_width);
    EXPECT_FALSE(p.highlight_status);
    EXPECT_EQ(0, p.blank_status);
}

TEST_F(DisplayProps, OnlyDisplayableTargets) {
    for (auto set : {ZY_OBJ_set_color, ZY_OBJ_set_font}) {
        EXPECT_EQ(ZY_ERR_ARG_1, set(make(kFeature), 3));
        EXPECT_EQ(ZY_ERR_ARG_1, set(make(kSolid, 3), 3)) << "edges take no colour";
        EXPECT_EQ(ZY_ERR_ARG_1, set(make(9999), 3)) << "not displayable";
        EXPECT_EQ(ZY_ERR_ARG_1, set(NULL_TAG, 3));
        EXPECT_EQ(0, set(make(kSolid, 0), 3));
    }
}

TEST_F(DisplayProps, ColourOutsideThePaletteIsReportedAsTheClosest) {
    zy_tag_t line = make(kLine);
    ASSERT_EQ(0, HOST_TEST_set_raw_display(line, 1, 500, 9, 0));
    int closest = 0;
    ASSERT_EQ(0, ZY_DISP_ask_closest_color_in_displayed_part(77, &closest));
    ZY_OBJ_disp_props_t p = props_of(line);
    EXPECT_EQ(closest, p.color);
    EXPECT_GE(p.color, 1);
    EXPECT_LE(p.color, 216);
    EXPECT_EQ(0, p.line_width);
    EXPECT_EQ(1, p.font);
}

TEST_F(DisplayProps, ClosestColourArguments) {
    int c = 0;
    EXPECT_EQ(ZY_ERR_ARG_1, ZY_DISP_ask_closest_color_in_displayed_part(427, &c));
    EXPECT_EQ(ZY_ERR_ARG_1, ZY_DISP_ask_closest_color_in_displayed_part(-1, &c));
    EXPECT_EQ(ZY_ERR_ARG_2, ZY_DISP_ask_closest_color_in_displayed_part(0, nullptr));
    EXPECT_EQ(0, ZY_DISP_ask_closest_color_in_displayed_part(426, &c));
    EXPECT_EQ(216, c) << "white is the last colour of the cube";
    EXPECT_EQ(0, ZY_DISP_ask_closest_color_in_displayed_part(216, &c));
    EXPECT_EQ(1, c) << "black is the first";
}

TEST_F(DisplayProps, HighlightIsReported) {
    zy_tag_t line = make(kLine);
    HOST_TEST_set_highlight(line, 1);
    EXPECT_TRUE(props_of(line).highlight_status);
}

TEST_F(DisplayProps, LayerRules) {
    zy_tag_t line = make(kLine), view = make(kView);
    EXPECT_EQ(ZY_ERR_ARG_2, ZY_OBJ_set_layer(line, 257));
    EXPECT_EQ(ZY_ERR_ARG_2, ZY_OBJ_set_layer(line, 0));
    EXPECT_EQ(ZY_ERR_ARG_2, ZY_OBJ_set_layer(line, -1));
    EXPECT_EQ(0, ZY_OBJ_set_layer_allow_hidden(line, 257));
    EXPECT_EQ(257, props_of(line).layer);
    EXPECT_EQ(0, ZY_OBJ_set_layer(line, 5)) << "outside the limit: nothing changes";
    EXPECT_EQ(257, props_of(line).layer);
    EXPECT_EQ(ZY_ERR_ARG_2, ZY_OBJ_set_layer_allow_hidden(make(kLine), 272));

    EXPECT_EQ(0, ZY_OBJ_set_layer(view, 5)) << "a view stays where it is";
    EXPECT_EQ(1, props_of(view).layer);
    EXPECT_EQ(0, ZY_OBJ_set_layer(view, 0));
    EXPECT_EQ(0, props_of(view).layer);
    EXPECT_EQ(0, ZY_OBJ_set_layer(view, 5));
    EXPECT_EQ(0, props_of(view).layer);
    EXPECT_EQ(ZY_ERR_ARG_1, ZY_OBJ_set_layer(NULL_TAG, 5));
}

TEST_F(DisplayProps, BlankingAGroupBlanksItsMembers) {
    zy_tag_t a = make(kLine), b = make(kLine), group = NULL_TAG;
    zy_tag_t members[] = {a, b};
    ASSERT_EQ(0, ZY_GROUP_create_group(members, 2, &group));
    EXPECT_EQ(ZY_ERR_ARG_2, ZY_OBJ_set_blank_status(group, 2));
    EXPECT_EQ(0, ZY_OBJ_set_blank_status(group, 1));
    EXPECT_EQ(1, props_of(a).blank_status);
    EXPECT_EQ(1, props_of(b).blank_status);
    EXPECT_EQ(1, props_of(group).blank_status);
    EXPECT_EQ(ZY_ERR_ARG_1, ZY_OBJ_set_blank_status(make(52, 3), 1)) << "dimensions other than 8 to 10";
    EXPECT_EQ(0, ZY_OBJ_set_blank_status(make(52, 9), 1));
}

TEST_F(DisplayProps, ReverseBlankSwapsShownAndBlanked) {
    zy_tag_t a = make(kLine), b = make(kLine);
    ASSERT_EQ(0, ZY_OBJ_set_blank_status(a, 1));
    EXPECT_EQ(0, ZY_OBJ_reverse_blank_all());
    EXPECT_EQ(0, props_of(a).blank_status);
    EXPECT_EQ(1, props_of(b).blank_status);
}

TEST_F(DisplayProps, ShadingAndFaceAnalysis) {
    zy_tag_t face = make(kSolid, 2), body = make(kSolid, 0), facets = make(kFacets), line = make(kLine);
    bool on = false;
    EXPECT_EQ(0, ZY_OBJ_set_partially_shaded(face, true));
    EXPECT_EQ(0, ZY_OBJ_ask_partially_shaded(face, &on));
    EXPECT_TRUE(on);
    EXPECT_EQ(0, ZY_OBJ_set_partially_shaded(body, true));
    on = false;
    EXPECT_EQ(0, ZY_OBJ_ask_partially_shaded(body, &on)) << "a body answers with its own state";
    EXPECT_TRUE(on);
    EXPECT_EQ(ZY_ERR_ARG_1, ZY_OBJ_set_partially_shaded(line, true));
    EXPECT_EQ(ZY_ERR_ARG_1, ZY_OBJ_set_partially_shaded(make(kSolid, 3), true));
    EXPECT_EQ(ZY_ERR_ARG_2, ZY_OBJ_ask_partially_shaded(face, nullptr));
    EXPECT_EQ(0, ZY_OBJ_set_face_analysis(facets, true));
    EXPECT_EQ(0, ZY_OBJ_ask_face_analysis(facets, &on));
    EXPECT_TRUE(on);
    EXPECT_EQ(0, ZY_OBJ_set_face_analysis(body, true));
    EXPECT_EQ(ZY_ERR_ARG_1, ZY_OBJ_ask_face_analysis(line, &on));
}

TEST_F(DisplayProps, ShadingTraceUnderItsDebugFlag) {
    HOST_TEST_capture_log(1);
    HOST_TEST_set_checking_level(1);
    HOST_TEST_set_debug_flag("BASE_OBJECT_modify", 1);
    zy_tag_t face = make(kSolid, 2);
    EXPECT_EQ(0, ZY_OBJ_set_partially_shaded(face, true));
    EXPECT_EQ(ZY_ERR_ARG_1, ZY_OBJ_set_partially_shaded(make(kLine), false));
    HOST_TEST_set_debug_flag("BASE_OBJECT_modify", 0);
    HOST_TEST_set_checking_level(0);
    std::string log = HOST_TEST_take_log();
    HOST_TEST_capture_log(0);
    EXPECT_NE(std::string::npos, log.find("shaded YES"));
    EXPECT_NE(std::string::npos, log.find("Setting shaded for face"));
    EXPECT_NE(std::string::npos, log.find("In External ZY:  Skipped DSS_VIEW_for_all_views"));
    EXPECT_NE(std::string::npos, log.find("Invalid object type for this function"));
}

TEST_F(DisplayProps, Translucency) {
    zy_tag_t body = make(kSolid, 0), line = make(kLine);
    int v = -1;
    EXPECT_EQ(ZY_ERR_ARG_2, ZY_OBJ_set_translucency(NULL_TAG, 101)) << "the value is tested before the tag";
    EXPECT_EQ(ZY_ERR_ARG_1, ZY_OBJ_set_translucency(line, 50));
    EXPECT_EQ(0, ZY_OBJ_set_translucency(body, 100));
    EXPECT_EQ(0, ZY_OBJ_ask_translucency(body, &v));
    EXPECT_EQ(100, v);
    EXPECT_EQ(ZY_ERR_ARG_1, ZY_OBJ_ask_translucency(line, &v));
    EXPECT_EQ(0, v) << "cleared before the type test";
    EXPECT_EQ(ZY_ERR_ARG_2, ZY_OBJ_ask_translucency(body, nullptr));
}

TEST_F(DisplayProps, NewObjectsTakeTheCurrentDefaults) {
    ASSERT_EQ(0, ZY_OBJ_reset_defaults(42, 7, 1, 3));
    ZY_OBJ_disp_props_t p = props_of(make(kLine));
    EXPECT_EQ(42, p.color);
    EXPECT_EQ(7, p.layer);
    EXPECT_EQ(1, p.line_width);
    EXPECT_EQ(3, p.font);
    ASSERT_EQ(0, ZY_OBJ_set_cre_color(kLine, 0, 0, 99));
    EXPECT_EQ(99, props_of(make(kLine)).color) << "the part's creation colour of the type wins";
    EXPECT_EQ(42, props_of(make(5)).color);
}

// Where one object stands for others: a sketch passes blanking and its
// layer to the curves made in it, a body passes partial shading to its
// faces and answers for itself; undone with the change, kept through a
// save and reopen.
class DisplayMembers : public SketchPartTest {
protected:
    struct Model {
        zy_tag_t sketch = NULL_TAG, lines[4] = {}, body = NULL_TAG;
    };
    Model build() {
        Model m;
        m.sketch = xy_sketch("PLATE");
        const double c1[3] = {0, 0, 0}, c2[3] = {30, 20, 0};
        zy_tag_t cons[8];
        EXPECT_EQ(0, ZY_SKET_create_rectangle(m.sketch, c1, c2, m.lines, cons));
        EXPECT_EQ(0, ZY_SKET_terminate_sketch());
        m.body = body_of(block("10", "10", "10", 50));
        return m;
    }
    static bool shaded(zy_tag_t t) {
        bool on = false;
        EXPECT_EQ(0, ZY_OBJ_ask_partially_shaded(t, &on));
        return on;
    }
    // Every line of the sketch blanked as `blank` and on `layer`, every
    // face of the body and the body shaded as `shade`.
    void expect(const Model& m, int blank, int layer, bool shade, const char* when) {
        for (zy_tag_t l : m.lines) {
            EXPECT_EQ(blank, props_of(l).blank_status) << when;
            EXPECT_EQ(layer, props_of(l).layer) << when;
        }
        EXPECT_EQ(blank, props_of(m.sketch).blank_status) << when;
        EXPECT_EQ(shade, shaded(m.body)) << when;
        const std::vector<zy_tag_t> fs = faces(m.body);
        EXPECT_EQ(6u, fs.size()) << when;
        for (zy_tag_t f : fs) EXPECT_EQ(shade, shaded(f)) << when;
    }
};

TEST_F(DisplayMembers, ASketchBlanksItsCurvesAndABodyShadesItsFaces) {
    Model m = build();
    expect(m, 0, 1, false, "as made");
    ZY_UNDO_mark_t mark = 0;
    ASSERT_EQ(0, ZY_UNDO_set_mark(ZY_UNDO_visible, "display", &mark));
    ASSERT_EQ(0, ZY_OBJ_set_blank_status(m.sketch, 1));
    ASSERT_EQ(0, ZY_OBJ_set_layer(m.sketch, 7));
    ASSERT_EQ(0, ZY_OBJ_set_partially_shaded(m.body, true));
    expect(m, 1, 7, true, "set");
    ASSERT_EQ(0, ZY_UNDO_undo_to_mark(mark, nullptr));
    expect(m, 0, 1, false, "undone");
    ASSERT_EQ(0, ZY_OBJ_set_blank_status(m.sketch, 1));
    ASSERT_EQ(0, ZY_OBJ_set_layer(m.sketch, 7));
    ASSERT_EQ(0, ZY_OBJ_set_partially_shaded(m.body, true));
    ASSERT_NE(NULL_TAG, reopen());
    const std::vector<tag_t> sketches = objects_of_type(134), lines = objects_of_type(3), bodies = objects_of_type(70, 0);
    ASSERT_EQ(1u, sketches.size());
    ASSERT_EQ(4u, lines.size());
    ASSERT_EQ(1u, bodies.size());
    m.sketch = sketches[0];
    std::copy(lines.begin(), lines.end(), m.lines);
    m.body = bodies[0];
    expect(m, 1, 7, true, "reopened");
    ASSERT_EQ(0, ZY_OBJ_set_blank_status(m.sketch, 0));
    ASSERT_EQ(0, ZY_OBJ_set_partially_shaded(m.body, false));
    expect(m, 0, 7, false, "shown again");
}

struct CodeText {
    int code;
    const char* text;
};
class CodeTables : public ZyTest, public ::testing::WithParamInterface<CodeText> {};
TEST_P(CodeTables, RegisteredAtStartUp) { EXPECT_EQ(GetParam().text, fail_text(GetParam().code)); }
INSTANTIATE_TEST_SUITE_P(
    ViewDisplayStl, CodeTables,
    ::testing::Values(CodeText{1170000, "The specified view is not in the current layout"},
                      CodeText{1170017, "Name of new view has more than ZY_OBJ_NAME_LEN chars"},
                      CodeText{1170064, "Hidden edge style specified out of range"},
                      CodeText{1390000, "A specified tag on the expression list does not relate to a dimension"},
                      CodeText{1390008, "No attention point could be computed."},
                      CodeText{1570005, "Csys argument is not the tag of a CSYS"},
                      CodeText{1570105, "Negative coordinates detected in output facets"},
                      CodeText{1570006, "NO error text found for error 1570006"},
                      CodeText{1170065, "NO error text found for error 1170065"}));
}  // namespace
}  // namespace zyt_obj_display_test
