// The 3D annotation export: a document of the model views, their visible
// bodies and annotations, read back with pugixml; the report of what was
// left out; the translator's initialisations per export; visibility after
// blanking and on a hidden layer; attribute resolution.
#include <cmath>
#include <cstring>
#include <pugixml.hpp>
#include <string>
#include <vector>

#include "feature_fixture.h"
#include "host/testing.h"
#include "topology.h"
#include "zy_attr.h"
#include "zy_drf.h"
#include "zy_layer.h"
#include "zy_modl_topo.h"
#include "zy_obj.h"
#include "zy_qvverdex_ann3d.h"

namespace zyt_qvverdex_ann3d_test {

namespace {

class Ann3dTest : public FeaturePartTest {
protected:
    void SetUp() override {
        FeaturePartTest::SetUp();
        feature_ = block("10", "20", "30");
        body_ = body_of(feature_);
        face_ = faces(body_).at(0);
        top_ = view("TOP");
        const double rows[9] = {1, 0, 0, 0, 0, 1, 0, -1, 0};
        notes_ = HOST_TEST_create_model_view(part_, "NOTES", rows);
        ASSERT_NE(0u, notes_);
    }
    zy_tag_t view(const char* name) {
        zy_tag_t v = NULL_TAG;
        EXPECT_EQ(0, ZY_OBJ_cycle_by_name_and_type(part_, name, 60, 0, &v));
        return v;
    }
    zy_tag_t annotation(int subtype, zy_tag_t in_view, const std::vector<std::string>& texts, zy_tag_t refers) {
        HOST_TEST_annotation_s a;
        a.subtype = subtype;
        a.origin[0] = 1;
        a.origin[1] = 2;
        a.origin[2] = 3;
        a.view = in_view;
        a.texts = texts;
        if (refers) {
            HOST_TEST_assoc_s as;
            as.object = refers;
            as.view = in_view;
            a.assocs.push_back(as);
        }
        zy_tag_t t = HOST_TEST_create_annotation(part_, a);
        EXPECT_NE(NULL_TAG, t);
        return t;
    }
    uint8_t visible(zy_tag_t body, zy_tag_t v) {
        uint8_t out = 9;
        EXPECT_EQ(0, ZY_QVVERDEX_ANN3D_is_body_visible_in_view(body, v, &out));
        return out;
    }
    zy_tag_t feature_ = NULL_TAG, body_ = NULL_TAG, face_ = NULL_TAG, top_ = NULL_TAG, notes_ = NULL_TAG;
};

TEST_F(Ann3dTest, DocumentOfViewsBodiesAndNotes) {
    annotation(1, notes_, {"DEBURR ALL EDGES", "R0.5"}, face_);
    annotation(1, top_, {"TOP NOTE"}, feature_);
    zy_tag_t hatch = annotation(6, top_, {}, NULL_TAG);
    ASSERT_NE(NULL_TAG, hatch);
    std::string out = path("ann.xml");
    ZY_QVVERDEX_ANN3D_request_t request{part_, out.c_str()};
    char* report = nullptr;
    int result = -9;
    ASSERT_EQ(0, ZY_QVVERDEX_ANN3D_export_doc(&request, &report, &result));
    EXPECT_EQ(1, result) << "the crosshatching is left out";
    ASSERT_NE(nullptr, report);
    EXPECT_NE(std::string::npos, std::string(report).find("no 3D annotation of its kind"));
    ZY_free(report);

    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_file(out.c_str()));
    pugi::xml_node root = doc.child("verdex_ann3d");
    EXPECT_EQ(1, root.attribute("version").as_int());
    pugi::xml_node notes = root.find_child_by_attribute("view", "name", "NOTES");
    pugi::xml_node top = root.find_child_by_attribute("view", "name", "TOP");
    ASSERT_TRUE(notes && top);
    EXPECT_EQ(9u, static_cast<size_t>(std::distance(root.children("view").begin(), root.children("view").end())));
    EXPECT_TRUE(notes.child("body"));
    pugi::xml_node note = notes.child("annotation");
    EXPECT_STREQ("note", note.attribute("kind").value());
    EXPECT_DOUBLE_EQ(3.0, note.child("origin").attribute("z").as_double());
    std::vector<std::string> lines;
    for (pugi::xml_node t : note.children("text")) lines.push_back(t.text().get());
    EXPECT_EQ((std::vector<std::string>{"DEBURR ALL EDGES", "R0.5"}), lines);
    pugi::xml_node ref = note.child("refers");
    EXPECT_STREQ("face", ref.attribute("kind").value());
    EXPECT_STREQ(top.child("body").attribute("pid").value(), ref.attribute("body").value());
    EXPECT_STRNE("", ref.attribute("name").value());
    EXPECT_STREQ("object", top.child("annotation").child("refers").attribute("kind").value());

    // One view by name through the handler; an unknown view writes nothing.
    std::string one = path("one.xml");
    ZY_QVVERDEX_ANN3D_request_t r1{part_, one.c_str()};
    ASSERT_EQ(0, ZY_QVVERDEX_ANN3D_export_handler(&r1, "NOTES"));
    ASSERT_TRUE(doc.load_file(one.c_str()));
    EXPECT_EQ(1u, static_cast<size_t>(std::distance(doc.child("verdex_ann3d").children("view").begin(),
                                                    doc.child("verdex_ann3d").children("view").end())));
    std::string none = path("none.xml");
    ZY_QVVERDEX_ANN3D_request_t r2{part_, none.c_str()};
    ASSERT_EQ(0, ZY_QVVERDEX_ANN3D_export_handler(&r2, "NO SUCH VIEW"));
    EXPECT_FALSE(doc.load_file(none.c_str()));
}

// A dimension carries its computed shape as the sheet draws it, in model
// space: the length of the block's top front edge (x 0 to 10 at y 0, z 30)
// seen in TOP, its text at (3, -10, 30): the dimension line under the
// text's baseline by the text gap (1), the extension lines 1 off the edge's
// ends and 1 past the line, an arrowhead at each end pointing out, and the
// text's place at the origin.
TEST_F(Ann3dTest, DimensionCarriesItsLinesAndArrows) {
    zy_tag_t edge = NULL_TAG;
    for (zy_tag_t e : edges(body_)) {
        double a[3], b[3];
        int n = 0;
        if (ZY_MODL_ask_edge_verts(e, a, b, &n) == 0 && n == 2 && std::fabs(a[1]) < 1e-9 && std::fabs(b[1]) < 1e-9 &&
            std::fabs(a[2] - 30) < 1e-9 && std::fabs(b[2] - 30) < 1e-9)
            edge = e;
    }
    ASSERT_NE(NULL_TAG, edge);
    ZY_DRF_object_s o1, o2;
    ZY_DRF_init_object_structure(&o1);
    ZY_DRF_init_object_structure(&o2);
    o1.object_tag = o2.object_tag = edge;
    o1.object_view_tag = o2.object_view_tag = top_;
    o1.assoc_type = o2.assoc_type = ZY_DRF_ASSOC_END_POINT;
    o1.assoc_modifier = ZY_DRF_FIRST_END_POINT;
    o2.assoc_modifier = ZY_DRF_LAST_END_POINT;
    ZY_DRF_dim_text_s text;
    std::memset(&text, 0, sizeof text);
    double origin[3] = {3, -10, 30};
    zy_tag_t dim = NULL_TAG;
    ASSERT_EQ(0, ZY_DRF_create_horizontal_dim(&o1, &o2, &text, origin, &dim));
    const std::string out = path("dim.xml");
    ZY_QVVERDEX_ANN3D_request_t request{part_, out.c_str()};
    char* report = nullptr;
    int result = -9;
    ASSERT_EQ(0, ZY_QVVERDEX_ANN3D_export_doc(&request, &report, &result));
    ZY_free(report);
    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_file(out.c_str()));
    pugi::xml_node top = doc.child("verdex_ann3d").find_child_by_attribute("view", "name", "TOP");
    pugi::xml_node d = top.find_child_by_attribute("annotation", "kind", "dimension");
    ASSERT_TRUE(d);
    EXPECT_STREQ("10.00", d.child("text").text().get());
    pugi::xml_node shape = d.child("shape");
    ASSERT_TRUE(shape);
    // Each line read back with its ends in either order.
    auto has_line = [&](int kind, double x0, double y0, double x1, double y1) {
        for (pugi::xml_node l : shape.children("line")) {
            const double p[6] = {l.attribute("x0").as_double(), l.attribute("y0").as_double(),
                                 l.attribute("z0").as_double(), l.attribute("x1").as_double(),
                                 l.attribute("y1").as_double(), l.attribute("z1").as_double()};
            if (l.attribute("kind").as_int() != kind || std::fabs(p[2] - 30) > 1e-9 || std::fabs(p[5] - 30) > 1e-9)
                continue;
            if ((std::hypot(p[0] - x0, p[1] - y0) < 1e-9 && std::hypot(p[3] - x1, p[4] - y1) < 1e-9) ||
                (std::hypot(p[0] - x1, p[1] - y1) < 1e-9 && std::hypot(p[3] - x0, p[4] - y0) < 1e-9))
                return true;
        }
        return false;
    };
    const struct {
        const char* what;
        int kind;
        double x0, y0, x1, y1;
    } lines[] = {
        {"the dimension line", 3, 0, -11, 10, -11},
        {"the first extension line", 2, 0, -1, 0, -12},
        {"the second extension line", 2, 10, -1, 10, -12},
    };
    for (const auto& l : lines) EXPECT_TRUE(has_line(l.kind, l.x0, l.y0, l.x1, l.y1)) << l.what;
    int out_left = 0, out_right = 0, arrows = 0;
    for (pugi::xml_node a : shape.children("arrow")) {
        ++arrows;
        const double x = a.attribute("x").as_double(), dx = a.attribute("dx").as_double();
        EXPECT_NEAR(-11, a.attribute("y").as_double(), 1e-9);
        EXPECT_NEAR(30, a.attribute("z").as_double(), 1e-9);
        EXPECT_GT(a.attribute("length").as_double(), 0);
        out_left += std::fabs(x) < 1e-9 && dx < 0;
        out_right += std::fabs(x - 10) < 1e-9 && dx > 0;
    }
    EXPECT_EQ(2, arrows);
    EXPECT_EQ(1, out_left);
    EXPECT_EQ(1, out_right);
    pugi::xml_node place = shape.child("text_place");
    EXPECT_NEAR(3, place.attribute("x").as_double(), 1e-9);
    EXPECT_NEAR(-10, place.attribute("y").as_double(), 1e-9);
    EXPECT_NEAR(30, place.attribute("z").as_double(), 1e-9);
    // A note has no shape of its own.
    annotation(1, top_, {"TOP NOTE"}, NULL_TAG);
    ASSERT_EQ(0, ZY_QVVERDEX_ANN3D_export_doc(&request, &report, &result));
    ZY_free(report);
    ASSERT_TRUE(doc.load_file(out.c_str()));
    top = doc.child("verdex_ann3d").find_child_by_attribute("view", "name", "TOP");
    EXPECT_FALSE(top.find_child_by_attribute("annotation", "kind", "note").child("shape"));
}

TEST_F(Ann3dTest, BadRequests) {
    int result = 9;
    char* report = reinterpret_cast<char*>(1);
    EXPECT_EQ(0, ZY_QVVERDEX_ANN3D_export_doc(nullptr, &report, &result));
    EXPECT_EQ(0, result);
    EXPECT_EQ(0, HOST_TEST_ann3d_init_count()) << "a null request does not start the translator";
    std::string part_file = path("part.prt");
    struct Case {
        ZY_QVVERDEX_ANN3D_request_t request;
        int want;
    } cases[] = {
        {{NULL_TAG, "/tmp/x.xml"}, ZY_QVVERDEX_ANN3D_BAD_REQUEST},
        {{face_, "/tmp/x.xml"}, ZY_QVVERDEX_ANN3D_BAD_REQUEST},
        {{part_, nullptr}, ZY_QVVERDEX_ANN3D_BAD_REQUEST},
        {{part_, ""}, ZY_QVVERDEX_ANN3D_BAD_REQUEST},
        {{part_, "/nonexistent/dir/x.xml"}, ZY_QVVERDEX_ANN3D_NOT_WRITTEN},
        {{part_, part_file.c_str()}, ZY_QVVERDEX_ANN3D_NOT_WRITTEN},
    };
    ASSERT_EQ(0, ZY_PART_save());
    for (const Case& c : cases) {
        result = 9;
        report = nullptr;
        EXPECT_EQ(0, ZY_QVVERDEX_ANN3D_export_doc(&c.request, &report, &result));
        EXPECT_EQ(c.want, result);
        EXPECT_EQ(nullptr, report);
    }
    EXPECT_EQ(1105006, ZY_QVVERDEX_ANN3D_export_doc(&cases[0].request, &report, nullptr));
}

TEST_F(Ann3dTest, InitialisationPerExport) {
    EXPECT_EQ(0, HOST_TEST_ann3d_init_count());
    std::string out = path("a.xml");
    ZY_QVVERDEX_ANN3D_request_t request{part_, out.c_str()};
    int result = 0;
    ASSERT_EQ(0, ZY_QVVERDEX_ANN3D_export_doc(&request, nullptr, &result));
    ASSERT_EQ(0, ZY_QVVERDEX_ANN3D_export_doc(&request, nullptr, &result));
    EXPECT_EQ(1, HOST_TEST_ann3d_init_count());
    ASSERT_EQ(0, ZY_QVVERDEX_ANN3D_export_handler(&request, nullptr));
    EXPECT_EQ(2, HOST_TEST_ann3d_init_count());
    visible(body_, top_);
    visible(body_, top_);
    uint8_t v = 0;
    ASSERT_EQ(0, ZY_QVVERDEX_ANN3D_is_body_visible_in_view_of_name(body_, "TOP", &v));
    ASSERT_EQ(0, ZY_QVVERDEX_ANN3D_resolve_attribute(body_, "X", &result));
    EXPECT_EQ(5, HOST_TEST_ann3d_init_count());
}

TEST_F(Ann3dTest, VisibilityAndAttributes) {
    EXPECT_EQ(1, visible(body_, top_));
    EXPECT_EQ(1, visible(body_, notes_));
    uint8_t v = 9;
    ASSERT_EQ(0, ZY_QVVERDEX_ANN3D_is_body_visible_in_view_of_name(body_, "FRONT", &v));
    EXPECT_EQ(1, v);
    ASSERT_EQ(0, ZY_QVVERDEX_ANN3D_is_body_visible_in_view_of_name(body_, "NO SUCH", &v));
    EXPECT_EQ(0, v);
    ASSERT_EQ(0, ZY_QVVERDEX_ANN3D_is_body_visible_in_view_of_name(body_, nullptr, &v));
    EXPECT_EQ(0, v);
    EXPECT_EQ(0, visible(face_, top_)) << "a face is no body";
    EXPECT_EQ(0, visible(body_, feature_)) << "a feature is no view";
    EXPECT_EQ(0, visible(body_, UINT32_MAX));
    ASSERT_EQ(0, ZY_OBJ_set_blank_status(body_, 1));
    EXPECT_EQ(0, visible(body_, top_)) << "blanked";
    ASSERT_EQ(0, ZY_OBJ_set_blank_status(body_, 0));
    EXPECT_EQ(1, visible(body_, top_));
    ASSERT_EQ(0, ZY_OBJ_set_layer(body_, 20));
    ASSERT_EQ(0, ZY_LAYER_set_status(20, ZY_LAYER_INACTIVE_LAYER));
    EXPECT_EQ(0, visible(body_, top_)) << "on an invisible layer";
    ASSERT_EQ(0, ZY_LAYER_set_status(20, ZY_LAYER_ACTIVE_LAYER));
    EXPECT_EQ(1, visible(body_, top_));

    int result = 9;
    ASSERT_EQ(0, ZY_QVVERDEX_ANN3D_resolve_attribute(body_, "MATERIAL", &result));
    EXPECT_EQ(0, result);
    ZY_ATTR_value_t value{};
    value.type = ZY_ATTR_string;
    value.value.string = const_cast<char*>("steel");
    ASSERT_EQ(0, ZY_ATTR_assign(body_, "MATERIAL", value));
    ASSERT_EQ(0, ZY_QVVERDEX_ANN3D_resolve_attribute(body_, "MATERIAL", &result));
    EXPECT_EQ(1, result);
    for (uintptr_t bad : {uintptr_t{0}, uintptr_t{424242}, UINTPTR_MAX}) {
        result = 9;
        EXPECT_EQ(0, ZY_QVVERDEX_ANN3D_resolve_attribute(bad, "MATERIAL", &result));
        EXPECT_EQ(0, result);
    }
    EXPECT_EQ(0, ZY_QVVERDEX_ANN3D_resolve_attribute(body_, nullptr, &result));
    EXPECT_EQ(1105006, ZY_QVVERDEX_ANN3D_is_body_visible_in_view(body_, top_, nullptr));
}

TEST(Ann3dClosed, BeforeInitialisation) {
    uint8_t v = 7;
    EXPECT_EQ(1105000, ZY_QVVERDEX_ANN3D_is_body_visible_in_view(1, 2, &v));
    EXPECT_EQ(7, v) << "left as it was";
    int result = 9;
    EXPECT_EQ(1105000, ZY_QVVERDEX_ANN3D_export_doc(nullptr, nullptr, &result));
    EXPECT_EQ(0, result);
    EXPECT_EQ(0, HOST_TEST_ann3d_init_count());
}

}  // namespace
}  // namespace zyt_qvverdex_ann3d_test
