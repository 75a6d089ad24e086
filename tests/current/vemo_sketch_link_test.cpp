// Links of sketches: the sketch's plane and curves of one part followed in
// another, moved by the transform; edits of the sketch carried over on
// update, held while the part is frozen, kept when the sketch is gone, and
// kept through save and open.
#include <cstdio>
#include <string>
#include <vector>

#include "host/feat/datum.h"
#include "host/feat/feat.h"
#include "host/testing.h"
#include "host/vemo/vemo.h"
#include "part_fixture.h"
#include "zy_assem.h"
#include "zy_curve.h"
#include "zy_modl.h"
#include "zy_modl_list.h"
#include "zy_obj.h"
#include "zy_sket.h"
#include "zy_vemo.h"

namespace zyt_vemo_sketch_link_test {

using Box = std::vector<double>;

class VemoSketchLink : public PartDirTest {
protected:
    void SetUp() override {
        PartDirTest::SetUp();
        ASSERT_EQ(0, ZY_PART_new(path("source.prt").c_str(), ZY_PART_METRIC, &source_));
        make_sketch();
        ASSERT_EQ(0, ZY_PART_new(path("target.prt").c_str(), ZY_PART_METRIC, &target_));
        const double m16[16] = {1, 0, 0, 100, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
        shift_ = VEMO_create_xform(target_, m16);
    }
    // A sketch of two lines in the XY plane.
    void make_sketch() {
        ZY_CURVE_line_t a = {{0, 0, 0}, {10, 0, 0}}, b = {{10, 0, 0}, {10, 20, 0}};
        ASSERT_EQ(0, ZY_CURVE_create_line(&a, &lines_[0]));
        ASSERT_EQ(0, ZY_CURVE_create_line(&b, &lines_[1]));
        sketch_ = new_sketch("PROFILE", {lines_[0], lines_[1]});
    }
    // A sketch of the work part in the XY plane holding `curves`.
    static zy_tag_t new_sketch(const char* label, const std::vector<zy_tag_t>& curves) {
        char name[31] = {0};
        std::snprintf(name, sizeof name, "%s", label);
        zy_tag_t sketch = NULL_TAG;
        EXPECT_EQ(0, ZY_SKET_initialize_sketch(name, &sketch));
        const double frame[9] = {1, 0, 0, 0, 1, 0, 0, 0, 0};
        const zy_tag_t objects[2] = {NULL_TAG, NULL_TAG};
        const int reference[2] = {1, 1};
        EXPECT_EQ(0, ZY_SKET_create_sketch(name, 2, frame, objects, reference, 1, &sketch));
        if (!curves.empty()) { EXPECT_EQ(0, ZY_SKET_add_objects(sketch, static_cast<int>(curves.size()), curves.data())); }
        EXPECT_EQ(0, ZY_SKET_terminate_sketch());
        return sketch;
    }
    std::vector<tag_t> curves_of(zy_tag_t link) {
        const VEMO_link_s* l = VEMO_ask_link(link);
        return l ? l->curves : std::vector<tag_t>();
    }
    static Box box_of(zy_tag_t object, double dx = 0) {
        double b[6] = {0, 0, 0, 0, 0, 0};
        EXPECT_EQ(0, ZY_MODL_ask_bounding_box(object, b));
        return {b[0] + dx, b[1], b[2], b[3] + dx, b[4], b[5]};
    }
    // Each curve of the link is its source curve moved 100 along X.
    void expect_follows(zy_tag_t link, const std::vector<zy_tag_t>& sources) {
        const std::vector<tag_t> curves = curves_of(link);
        ASSERT_EQ(sources.size(), curves.size());
        for (size_t i = 0; i < curves.size(); ++i) {
            const Box want = box_of(sources[i], 100), got = box_of(curves[i]);
            for (int k = 0; k < 6; ++k) EXPECT_NEAR(want[k], got[k], 1e-6) << i << " " << k;
            int type = 0, subtype = 0;
            ASSERT_EQ(0, ZY_OBJ_ask_type_and_subtype(curves[i], &type, &subtype));
            EXPECT_EQ(3, type);  // a line's link is of the line's type
        }
    }
    void edit_line(zy_tag_t line, ZY_CURVE_line_t data) {
        ASSERT_EQ(0, ZY_ASSEM_set_work_part(source_));
        ASSERT_EQ(0, ZY_CURVE_edit_line_data(line, &data));
        ASSERT_EQ(0, ZY_MODL_update());
    }
    zy_tag_t link() {
        zy_tag_t l = NULL_TAG;
        EXPECT_EQ(0, ZY_VEMO_create_linked_sketch(sketch_, shift_, target_, &l));
        return l;
    }

    zy_tag_t source_ = NULL_TAG, target_ = NULL_TAG, shift_ = NULL_TAG, sketch_ = NULL_TAG;
    zy_tag_t lines_[2] = {NULL_TAG, NULL_TAG};
};

TEST_F(VemoSketchLink, CurvesAreTheSketchsMovedAndFollowItsEdits) {
    const zy_tag_t l = link();
    ASSERT_NE(NULL_TAG, l);
    // The output is the sketch's plane moved, a datum plane of the target.
    const auto* f = OM_cast<FEAT_record>(TAG_ask_pointer_of_tag(l));
    ASSERT_NE(nullptr, f);
    EXPECT_EQ("LINKED_SKETCH", f->type);
    const auto* plane = OM_cast<TRX::DatumPlane>(TAG_ask_pointer_of_tag(f->body));
    ASSERT_NE(nullptr, plane);
    EXPECT_EQ(target_, plane->OwningPart());
    EXPECT_NEAR(100.0, plane->origin[0], 1e-9);
    EXPECT_NEAR(1.0, plane->normal[2], 1e-9);
    expect_follows(l, {lines_[0], lines_[1]});
    for (tag_t c : curves_of(l)) EXPECT_EQ(target_, TAG_ask_pointer_of_tag(c)->OwningPart());
    const std::vector<tag_t> before = curves_of(l);

    // A changed curve carries over and keeps its tag.
    edit_line(lines_[1], {{10, 0, 0}, {10, 35, 0}});
    expect_follows(l, {lines_[0], lines_[1]});
    EXPECT_EQ(before, curves_of(l));
    // A curve added to the sketch gets a curve of its own.
    ASSERT_EQ(0, ZY_ASSEM_set_work_part(source_));
    ZY_CURVE_line_t c = {{10, 35, 0}, {0, 0, 0}};
    zy_tag_t third = NULL_TAG;
    ASSERT_EQ(0, ZY_CURVE_create_line(&c, &third));
    char name[31] = "PROFILE";
    zy_tag_t again = NULL_TAG;
    ASSERT_EQ(0, ZY_SKET_initialize_sketch(name, &again));
    ASSERT_EQ(sketch_, again);
    ASSERT_EQ(0, ZY_SKET_add_objects(sketch_, 1, &third));
    ASSERT_EQ(0, ZY_SKET_terminate_sketch());
    ASSERT_EQ(0, ZY_MODL_update());
    expect_follows(l, {lines_[0], lines_[1], third});
    // The map pairs the plane with the sketch and each curve with its source.
    const auto map = VEMO_ask_link_map(l);
    ASSERT_EQ(4u, map.size());
    EXPECT_EQ(sketch_, map[0].second);
    EXPECT_EQ(third, map[3].second);
    EXPECT_FALSE(VEMO_is_broken(l));
    // Unlinked, the plane and curves stay as plain objects of the target.
    const std::vector<tag_t> curves = curves_of(l);
    const tag_t output = f->body;
    ASSERT_EQ(0, ZY_VEMO_set_link_data(l, NULL_TAG, NULL_TAG, false));
    EXPECT_EQ(nullptr, TAG_ask_pointer_of_tag(l));
    EXPECT_NE(nullptr, OM_cast<TRX::DatumPlane>(TAG_ask_pointer_of_tag(output)));
    for (tag_t c : curves) EXPECT_NE(nullptr, TAG_ask_pointer_of_tag(c));
}

TEST_F(VemoSketchLink, FrozenPartKeepsItsCurvesAndADeletedSketchBreaksTheLink) {
    const zy_tag_t l = link();
    const Box old = box_of(curves_of(l).at(1));
    ASSERT_EQ(0, ZY_VEMO_freeze(1, &target_));
    edit_line(lines_[1], {{10, 0, 0}, {10, 50, 0}});
    const Box frozen = box_of(curves_of(l).at(1));
    for (int k = 0; k < 6; ++k) EXPECT_NEAR(old[k], frozen[k], 1e-9) << k;
    ASSERT_EQ(0, ZY_VEMO_unfreeze(1, &target_));
    expect_follows(l, {lines_[0], lines_[1]});

    // The sketch goes: the link is broken and keeps its last curves.
    const Box last = box_of(curves_of(l).at(1));
    ASSERT_EQ(0, ZY_ASSEM_set_work_part(source_));
    ASSERT_EQ(0, ZY_OBJ_delete_object(sketch_));
    ASSERT_EQ(0, ZY_MODL_update());
    bool broken = false;
    ASSERT_EQ(0, ZY_VEMO_is_link_broken(l, &broken));
    EXPECT_TRUE(broken);
    ASSERT_EQ(2u, curves_of(l).size());
    const Box kept = box_of(curves_of(l).at(1));
    for (int k = 0; k < 6; ++k) EXPECT_NEAR(last[k], kept[k], 1e-9) << k;
    EXPECT_EQ(NULL_TAG, VEMO_ask_link_source_object(l));
}

TEST_F(VemoSketchLink, LinkKeepsItsCurvesThroughSaveAndOpen) {
    link();
    ASSERT_EQ(0, save_all_and_close());
    ZY_PART_load_status_s ls;
    ASSERT_EQ(0, ZY_PART_open(path("source.prt").c_str(), &source_, &ls));
    ZY_PART_free_load_status(&ls);
    ASSERT_EQ(0, ZY_PART_open(path("target.prt").c_str(), &target_, &ls));
    ZY_PART_free_load_status(&ls);
    const std::vector<FEAT_record*> features = FEAT_ask_features(target_);
    ASSERT_EQ(1u, features.size());
    const zy_tag_t l = features[0]->Tag();
    const std::vector<tag_t> curves = curves_of(l);
    ASSERT_EQ(2u, curves.size());
    // The sketch's members again, by the source's ends.
    const tag_t sketch = VEMO_ask_link_source_object(l);
    ASSERT_NE(NULL_TAG, sketch);
    const auto map = VEMO_ask_link_map(l);
    ASSERT_EQ(3u, map.size());
    const zy_tag_t second = map[2].second;
    ASSERT_NE(NULL_TAG, second);
    edit_line(second, {{10, 0, 0}, {10, 60, 0}});
    expect_follows(l, {map[1].second, second});
    EXPECT_EQ(curves, curves_of(l));
    // Deleting the link deletes its curves.
    zy_list_p_t list = nullptr;
    ASSERT_EQ(0, ZY_ASSEM_set_work_part(target_));
    ASSERT_EQ(0, ZY_MODL_create_list(&list));
    ASSERT_EQ(0, ZY_MODL_put_list_item(list, l));
    ASSERT_EQ(0, ZY_MODL_delete_feature(list));
    ZY_MODL_delete_list(&list);
    for (tag_t c : curves) EXPECT_EQ(nullptr, TAG_ask_pointer_of_tag(c));
}

TEST_F(VemoSketchLink, BadInputGetsItsCode) {
    zy_tag_t deleted = NULL_TAG;
    ZY_CURVE_line_t a = {{0, 0, 0}, {1, 0, 0}};
    ASSERT_EQ(0, ZY_CURVE_create_line(&a, &deleted));
    ASSERT_EQ(0, ZY_OBJ_delete_object(deleted));
    struct Row {
        const char* what;
        zy_tag_t source, target;
        int code;
    } rows[] = {
        {"null source", NULL_TAG, target_, ZY_VEMO_ERR_NO_OBJECT},
        {"deleted source", deleted, target_, ZY_VEMO_ERR_NO_OBJECT},
        {"a line", lines_[0], target_, ZY_VEMO_ERR_WRONG_KIND},
        {"a part", source_, target_, ZY_VEMO_ERR_WRONG_KIND},
        {"null target", sketch_, NULL_TAG, ZY_VEMO_ERR_BAD_TARGET},
        {"deleted target", sketch_, deleted, ZY_VEMO_ERR_NO_OBJECT},
    };
    const size_t objects = OM_ask_part_objects(target_).size();
    for (const Row& r : rows) {
        zy_tag_t out = NULL_TAG;
        EXPECT_EQ(r.code, ZY_VEMO_create_linked_sketch(r.source, NULL_TAG, r.target, &out)) << r.what;
        EXPECT_EQ(NULL_TAG, out) << r.what;
    }
    EXPECT_EQ(objects, OM_ask_part_objects(target_).size());
    EXPECT_EQ(ZY_ERR_ARG_4, ZY_VEMO_create_linked_sketch(sketch_, NULL_TAG, target_, nullptr));
    // A datum link does not take a sketch.
    zy_tag_t out = NULL_TAG;
    EXPECT_EQ(ZY_VEMO_ERR_WRONG_KIND, ZY_VEMO_create_linked_datum(sketch_, NULL_TAG, target_, &out));
}

// Steps A and B: a pilo transform while the host creates this link and the
// caller gives none; the attributes of a sketch of another part cached.
TEST_F(VemoSketchLink, PiloTransformAndCachedAttributes) {
    HOST_TEST_reset_vemo_calls();
    HOST_TEST_vemo_set_creating_link(sketch_, target_);
    zy_tag_t l = NULL_TAG;
    ASSERT_EQ(0, ZY_VEMO_create_linked_sketch(sketch_, NULL_TAG, target_, &l));
    HOST_TEST_vemo_set_creating_link(0, 0);
    EXPECT_EQ((std::vector<std::string>{"is_creating_link", "create_pilo_xform", "cache_attributes"}),
              HOST_TEST_vemo_calls());
    EXPECT_TRUE(VEMO_is_pilo_xform(VEMO_ask_link(l)->xform));
    EXPECT_FALSE(VEMO_ask_cached_attributes(l).empty());
    // A sketch of the target's own part: no caching.
    ASSERT_EQ(0, ZY_ASSEM_set_work_part(target_));
    const zy_tag_t own = new_sketch("OWN", {});
    HOST_TEST_reset_vemo_calls();
    ASSERT_EQ(0, ZY_VEMO_create_linked_sketch(own, shift_, target_, &l));
    EXPECT_EQ(std::vector<std::string>{"is_creating_link"}, HOST_TEST_vemo_calls());
    EXPECT_TRUE(curves_of(l).empty());
}

}  // namespace zyt_vemo_sketch_link_test
