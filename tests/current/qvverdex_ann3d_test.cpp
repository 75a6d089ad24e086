// The 3D annotation export: a document of the model views, their visible
// bodies and annotations, read back with pugixml; the report of what was
// left out; the translator's initialisations per export; visibility after
// blanking and on a hidden layer; attribute resolution.
#include <pugixml.hpp>
#include <string>
#include <vector>

#include "feature_fixture.h"
#include "host/testing.h"
#include "zy_attr.h"
#include "zy_layer.h"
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
