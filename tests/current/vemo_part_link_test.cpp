// Links of whole parts: each body of the source's part linked into the
// target's part, placed by the two occurrences of one assembly; bad input
// makes nothing.
#include <string>
#include <vector>

#include "assembly_measures.h"
#include "host/feat/feat.h"
#include "host/vemo/vemo.h"
#include "part_fixture.h"
#include "zy_assem.h"
#include "zy_modl.h"
#include "zy_modl_exp.h"
#include "zy_obj.h"
#include "zy_vemo.h"

namespace zyt_vemo_part_link_test {

using assembly_measures::volume_of;
using Box = std::vector<double>;

class VemoPartLink : public PartDirTest {
protected:
    void SetUp() override {
        PartDirTest::SetUp();
        ASSERT_EQ(0, ZY_PART_new(path("source.prt").c_str(), ZY_PART_METRIC, &source_));
        bodies_ = {block({0, 0, 0}, "len=10", "20", "30"), block({50, 0, 0}, "2", "2", "2")};
        ASSERT_EQ(0, ZY_PART_new(path("target.prt").c_str(), ZY_PART_METRIC, &target_));
        ASSERT_EQ(0, ZY_PART_new(path("empty.prt").c_str(), ZY_PART_METRIC, &empty_));
        ASSERT_EQ(0, ZY_PART_new(path("assy.prt").c_str(), ZY_PART_METRIC, &assy_));
        source_occ_ = place("source.prt", {100, 0, 0});
        target_occ_ = place("target.prt", {0, 0, 10});
    }
    zy_tag_t block(std::vector<double> corner, const char* x, const char* y, const char* z) {
        char* edges[3] = {const_cast<char*>(x), const_cast<char*>(y), const_cast<char*>(z)};
        zy_tag_t f = NULL_TAG, body = NULL_TAG;
        EXPECT_EQ(0, ZY_MODL_create_block1(ZY_SIGN_NONE, corner.data(), edges, &f));
        EXPECT_EQ(0, ZY_MODL_ask_feat_body(f, &body));
        return body;
    }
    zy_tag_t place(const std::string& file, std::vector<double> origin) {
        const double csys[6] = {1, 0, 0, 0, 1, 0};
        ZY_PART_load_status_s ls;
        zy_tag_t inst = NULL_TAG;
        EXPECT_EQ(0, ZY_ASSEM_add_part_to_assembly(assy_, path(file).c_str(), "", file.c_str(), origin.data(), csys,
                                                   0, &inst, &ls));
        ZY_PART_free_load_status(&ls);
        return ZY_ASSEM_ask_part_occ_of_inst(ZY_ASSEM_ask_root_part_occ(assy_), inst);
    }
    static Box box(zy_tag_t body, double dx = 0, double dz = 0) {
        double b[6] = {0, 0, 0, 0, 0, 0};
        EXPECT_EQ(0, ZY_MODL_ask_bounding_box(body, b));
        return {b[0] + dx, b[1], b[2] + dz, b[3] + dx, b[4], b[5] + dz};
    }
    static void expect_box(const Box& want, const Box& got) {
        for (int k = 0; k < 6; ++k) EXPECT_NEAR(want[k], got[k], 1e-6) << k;
    }
    std::vector<zy_tag_t> linked_bodies() {
        std::vector<zy_tag_t> out;
        for (FEAT_record* f : FEAT_ask_features(target_))
            if (f->type == "LINKED_BODY") out.push_back(f->body);
        return out;
    }

    zy_tag_t source_ = NULL_TAG, target_ = NULL_TAG, empty_ = NULL_TAG, assy_ = NULL_TAG;
    zy_tag_t source_occ_ = NULL_TAG, target_occ_ = NULL_TAG;
    std::vector<zy_tag_t> bodies_;
};

TEST_F(VemoPartLink, EachBodyIsLinkedWhereTheAssemblyPlacesIt) {
    ASSERT_NE(NULL_TAG, source_occ_);
    ASSERT_NE(NULL_TAG, target_occ_);
    zy_tag_t link = NULL_TAG;
    ASSERT_EQ(0, ZY_VEMO_create_linked_part(source_occ_, target_occ_, "FROM_SOURCE", &link));
    const std::vector<zy_tag_t> linked = linked_bodies();
    ASSERT_EQ(2u, linked.size());
    ASSERT_NE(nullptr, VEMO_ask_link(link));
    EXPECT_EQ(linked[0], OM_cast<FEAT_record>(TAG_ask_pointer_of_tag(link))->body);
    double total = 0;
    for (size_t i = 0; i < linked.size(); ++i) {
        total += volume_of(linked[i]);
        // The source seen from the target: 100 along X, 10 down.
        expect_box(box(bodies_[i], 100, -10), box(linked[i]));
        EXPECT_EQ("FROM_SOURCE", TAG_ask_pointer_of_tag(linked[i])->Name());
    }
    EXPECT_NEAR(volume_of(bodies_[0]) + volume_of(bodies_[1]), total, 1e-6);
    EXPECT_NEAR(6008.0, total, 1e-6);

    // The links follow the source part.
    ASSERT_EQ(0, ZY_ASSEM_set_work_part(source_));
    ASSERT_EQ(0, ZY_MODL_edit_exp("len=20"));
    ASSERT_EQ(0, ZY_MODL_update());
    EXPECT_NEAR(12000.0, volume_of(linked_bodies()[0]), 1e-6);
}

TEST_F(VemoPartLink, PartsAndOccurrencesPlaceTheLinks) {
    struct Row {
        const char* what;
        zy_tag_t source, target;
        double dx, dz;
    } rows[] = {
        {"two parts: where it is", source_, target_, 0, 0},
        {"an occurrence into a part: its placement", source_occ_, target_, 100, 0},
    };
    for (const Row& r : rows) {
        zy_tag_t link = NULL_TAG;
        ASSERT_EQ(0, ZY_VEMO_create_linked_part(r.source, r.target, nullptr, &link)) << r.what;
        const zy_tag_t body = OM_cast<FEAT_record>(TAG_ask_pointer_of_tag(link))->body;
        expect_box(box(bodies_[0], r.dx, r.dz), box(body));
        EXPECT_EQ("", TAG_ask_pointer_of_tag(body)->Name()) << r.what;
    }
    EXPECT_EQ(4u, linked_bodies().size());
}

TEST_F(VemoPartLink, BadInputMakesNothing) {
    zy_tag_t deleted = bodies_[1];
    ASSERT_EQ(0, ZY_ASSEM_set_work_part(source_));
    ASSERT_EQ(0, ZY_OBJ_delete_object(deleted));
    const std::string long_name(31, 'N');
    struct Row {
        const char* what;
        zy_tag_t source, target;
        const char* name;
        int code;
    } rows[] = {
        {"null source", NULL_TAG, target_, nullptr, ZY_VEMO_ERR_NO_OBJECT},
        {"deleted source", deleted, target_, nullptr, ZY_VEMO_ERR_NO_OBJECT},
        {"a body as source", bodies_[0], target_, nullptr, ZY_VEMO_ERR_WRONG_KIND},
        {"null target", source_, NULL_TAG, nullptr, ZY_VEMO_ERR_BAD_TARGET},
        {"deleted target", source_, deleted, nullptr, ZY_VEMO_ERR_NO_OBJECT},
        {"a part into itself", source_occ_, source_, nullptr, ZY_VEMO_ERR_CYCLE},
        {"a part without bodies", empty_, target_, nullptr, ZY_VEMO_ERR_WRONG_KIND},
        {"a name too long", source_, target_, long_name.c_str(), ZY_ERR_ARG_3},
    };
    const size_t objects = OM_ask_part_objects(target_).size();
    for (const Row& r : rows) {
        zy_tag_t out = 7;
        EXPECT_EQ(r.code, ZY_VEMO_create_linked_part(r.source, r.target, r.name, &out)) << r.what;
        EXPECT_EQ(r.code == ZY_ERR_ARG_3 ? 7u : NULL_TAG, out) << r.what;
    }
    EXPECT_EQ(objects, OM_ask_part_objects(target_).size());
    EXPECT_EQ(ZY_ERR_ARG_4, ZY_VEMO_create_linked_part(source_, target_, nullptr, nullptr));
    // A target that reads the source cannot be read by it.
    zy_tag_t link = NULL_TAG;
    ASSERT_EQ(0, ZY_VEMO_create_linked_part(source_, target_, nullptr, &link));
    EXPECT_EQ(ZY_VEMO_ERR_CYCLE, ZY_VEMO_create_linked_part(target_, source_, nullptr, &link));
}

}  // namespace zyt_vemo_part_link_test
