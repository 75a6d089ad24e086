// Copying a component as a new part of linked bodies: the copy's body is
// the component's, follows it after an edit and across save and open, and
// sits where it was placed; bad input leaves no part and no file behind.
#include <unistd.h>

#include <cstring>
#include <string>
#include <vector>

#include "assembly_measures.h"
#include "host/feat/feat.h"
#include "host/vemo/vemo.h"
#include "part_fixture.h"
#include "zy_assem.h"
#include "zy_modl.h"
#include "zy_modl_exp.h"
#include "zy_modl_topo.h"
#include "zy_obj.h"
#include "zy_vemo.h"

namespace zyt_vemo_copy_test {

using assembly_measures::volume_of;

class VemoCopy : public PartDirTest {
protected:
    void SetUp() override {
        PartDirTest::SetUp();
        ASSERT_EQ(0, ZY_PART_new(path("comp.prt").c_str(), ZY_PART_METRIC, &comp_));
        double corner[3] = {1, 2, 3};
        char* edges[3] = {const_cast<char*>("len=10"), const_cast<char*>("20"), const_cast<char*>("30")};
        zy_tag_t f = NULL_TAG;
        ASSERT_EQ(0, ZY_MODL_create_block1(ZY_SIGN_NONE, corner, edges, &f));
        ASSERT_EQ(0, ZY_MODL_ask_feat_body(f, &body_));
        ASSERT_EQ(0, ZY_PART_new(path("assy.prt").c_str(), ZY_PART_METRIC, &assy_));
        const double origin[3] = {0, 0, 0}, csys[6] = {1, 0, 0, 0, 1, 0};
        ZY_PART_load_status_s ls;
        ASSERT_EQ(0, ZY_ASSEM_add_part_to_assembly(assy_, path("comp.prt").c_str(), "", "COMP", origin, csys, 3,
                                                   &inst_, &ls));
        ZY_PART_free_load_status(&ls);
    }
    int copy(zy_tag_t component, const std::string& file, const char* ref_set = nullptr) {
        return ZY_VEMO_copy_component_as(component, file.c_str(), ref_set, "COPY", "LINKED", place_, &new_part_,
                                         &new_inst_);
    }
    static std::vector<double> box(zy_tag_t body) {
        std::vector<double> b(6, 0.0);
        EXPECT_EQ(0, ZY_MODL_ask_bounding_box(body, b.data()));
        return b;
    }
    static zy_tag_t linked_body(zy_tag_t part) {
        const auto features = FEAT_ask_features(part);
        return features.size() == 1 ? features[0]->body : NULL_TAG;
    }
    static void expect_same_box(const std::vector<double>& a, const std::vector<double>& b) {
        ASSERT_EQ(a.size(), b.size());
        for (size_t i = 0; i < a.size(); ++i) EXPECT_NEAR(a[i], b[i], 1e-6) << i;
    }

    zy_tag_t comp_ = NULL_TAG, assy_ = NULL_TAG, body_ = NULL_TAG, inst_ = NULL_TAG;
    zy_tag_t new_part_ = NULL_TAG, new_inst_ = NULL_TAG;
    double place_[4][4] = {{0, -1, 0, 100}, {1, 0, 0, 0}, {0, 0, 1, 5}, {0, 0, 0, 1}};
};

TEST_F(VemoCopy, CopyHoldsTheComponentsBodyLinkedAndIsPlaced) {
    const zy_tag_t work = ZY_ASSEM_ask_work_part();
    ASSERT_EQ(0, copy(inst_, path("copy.prt")));
    EXPECT_EQ(work, ZY_ASSEM_ask_work_part());
    ASSERT_NE(NULL_TAG, new_part_);
    ASSERT_NE(NULL_TAG, new_inst_);
    EXPECT_EQ(0, ::access(path("copy.prt").c_str(), F_OK));
    const zy_tag_t linked = linked_body(new_part_);
    ASSERT_NE(NULL_TAG, linked);
    EXPECT_NEAR(6000.0, volume_of(linked), 1e-6);
    expect_same_box(box(body_), box(linked));

    // Placed beside the component, at the matrix, on the component's layer.
    char part_name[ZY_ASSEM_PART_NAME_SIZE], rs[ZY_ASSEM_REF_SET_NAME_SIZE], name[ZY_ASSEM_INSTANCE_NAME_SIZE];
    double origin[3], csys[9], transform[16];
    ASSERT_EQ(0, ZY_ASSEM_ask_component_data(new_inst_, part_name, rs, name, origin, csys, transform));
    EXPECT_EQ(path("copy.prt"), part_name);
    EXPECT_STREQ("COPY", name);
    for (int i = 0; i < 16; ++i) EXPECT_NEAR(place_[i / 4][i % 4], transform[i], 1e-12) << i;

    // It follows the component's body after an edit, and after save and open.
    ASSERT_EQ(0, ZY_ASSEM_set_work_part(comp_));
    ASSERT_EQ(0, ZY_MODL_edit_exp("len=15"));
    ASSERT_EQ(0, ZY_MODL_update());
    EXPECT_NEAR(9000.0, volume_of(linked_body(new_part_)), 1e-6);
    ASSERT_EQ(0, save_all_and_close());
    ZY_PART_load_status_s ls;
    zy_tag_t opened = NULL_TAG;
    ASSERT_EQ(0, ZY_PART_open(path("assy.prt").c_str(), &opened, &ls));
    ZY_PART_free_load_status(&ls);
    const zy_tag_t copy_part = ZY_PART_ask_part_tag(path("copy.prt").c_str());
    ASSERT_NE(NULL_TAG, copy_part);
    const zy_tag_t reopened = linked_body(copy_part);
    ASSERT_NE(NULL_TAG, reopened);
    EXPECT_NEAR(9000.0, volume_of(reopened), 1e-6);
    char body_name[ZY_OBJ_NAME_BUFSIZE];
    ASSERT_EQ(0, ZY_OBJ_ask_name(reopened, body_name));
    EXPECT_STREQ("LINKED", body_name);
}

TEST_F(VemoCopy, ThroughAPartOccurrence) {
    zy_tag_t* children = nullptr;
    ASSERT_EQ(1, ZY_ASSEM_ask_part_occ_children(ZY_ASSEM_ask_root_part_occ(assy_), &children));
    const zy_tag_t occ = children[0];
    ZY_free(children);
    ASSERT_EQ(0, copy(occ, path("copy.prt")));
    expect_same_box(box(body_), box(linked_body(new_part_)));
}

TEST_F(VemoCopy, FailuresLeaveNoPartAndNoFile) {
    // A file that is there already stays as it was.
    ASSERT_EQ(0, ZY_PART_new(path("taken.prt").c_str(), ZY_PART_METRIC, &new_part_));
    ASSERT_EQ(0, ZY_PART_save());
    ASSERT_EQ(0, ZY_PART_close(new_part_, 0, 0));
    struct Case {
        const char* what;
        zy_tag_t component;
        std::string file;
        const char* ref_set;
        double placement[4][4];
        int code;
    };
    const double id[4][4] = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}};
    std::vector<Case> cases = {
        {"no component", NULL_TAG, path("c1.prt"), nullptr, {}, VEMO_ERR_no_object},
        {"a body is no component", body_, path("c2.prt"), nullptr, {}, VEMO_ERR_no_object},
        {"a part is no component", comp_, path("c3.prt"), nullptr, {}, VEMO_ERR_no_object},
        {"the file exists", inst_, path("taken.prt"), nullptr, {}, 1020003},
        {"a name with a control character", inst_, path("c\n4.prt"), nullptr, {}, 1020004},
        {"a folder that is not there", inst_, path("none/c5.prt"), nullptr, {}, -1},
        {"a scaled placement", inst_, path("c6.prt"), nullptr, {{2, 0, 0, 0}, {0, 2, 0, 0}, {0, 0, 2, 0}, {0, 0, 0, 1}}, 720005},
        {"a reference set the copy does not have", inst_, path("c7.prt"), "NOPE", {}, 720020},
    };
    for (Case& c : cases)
        if (c.placement[3][3] == 0) std::memcpy(c.placement, id, sizeof id);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const int parts = ZY_PART_ask_num_parts();
        const zy_tag_t work = ZY_ASSEM_ask_work_part();
        double m[4][4];
        std::memcpy(m, c.placement, sizeof m);
        new_part_ = new_inst_ = 12345;
        const int rc = ZY_VEMO_copy_component_as(c.component, c.file.c_str(), c.ref_set, "COPY", nullptr, m,
                                                 &new_part_, &new_inst_);
        if (c.code == -1)
            EXPECT_NE(0, rc);
        else
            EXPECT_EQ(c.code, rc);
        EXPECT_EQ(NULL_TAG, new_part_);
        EXPECT_EQ(NULL_TAG, new_inst_);
        EXPECT_EQ(parts, ZY_PART_ask_num_parts());
        EXPECT_EQ(work, ZY_ASSEM_ask_work_part());
        if (c.file != path("taken.prt")) { EXPECT_NE(0, ::access(c.file.c_str(), F_OK)); }
    }
    // The part that was there is untouched, and the component unchanged.
    ZY_PART_load_status_s ls;
    zy_tag_t taken = NULL_TAG;
    ASSERT_EQ(0, ZY_PART_open(path("taken.prt").c_str(), &taken, &ls));
    ZY_PART_free_load_status(&ls);
    EXPECT_TRUE(FEAT_ask_features(taken).empty());
    zy_tag_t* children = nullptr;
    const int n = ZY_ASSEM_ask_part_occ_children(ZY_ASSEM_ask_root_part_occ(assy_), &children);
    EXPECT_EQ(1, n);
    ZY_free(children);
}

TEST_F(VemoCopy, ArgumentChecks) {
    double m[4][4] = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}};
    zy_tag_t a = NULL_TAG, b = NULL_TAG;
    const std::string file = path("c.prt");
    EXPECT_EQ(ZY_ERR_ARG_2, ZY_VEMO_copy_component_as(inst_, nullptr, nullptr, nullptr, nullptr, m, &a, &b));
    EXPECT_EQ(ZY_ERR_ARG_6, ZY_VEMO_copy_component_as(inst_, file.c_str(), nullptr, nullptr, nullptr, nullptr, &a, &b));
    EXPECT_EQ(ZY_ERR_ARG_7, ZY_VEMO_copy_component_as(inst_, file.c_str(), nullptr, nullptr, nullptr, m, nullptr, &b));
    EXPECT_EQ(ZY_ERR_ARG_8, ZY_VEMO_copy_component_as(inst_, file.c_str(), nullptr, nullptr, nullptr, m, &a, nullptr));
    EXPECT_NE(0, ::access(file.c_str(), F_OK));
}

}  // namespace zyt_vemo_copy_test
