// Deformable parts: the records a program owns, cleared and released;
// definitions of a block part, its components deformed in an assembly
// (their own solids there, the piece part unchanged), refusals and
// failures that leave the model as it was, save and open.
#include <cstring>
#include <string>
#include <vector>

#include "fixture.h"
#include "host/exp/exp.h"
#include "host/feat/feat.h"
#include "host/sm/sm.h"
#include "host/testing.h"
#include "part_fixture.h"
#include "zy_assem.h"
#include "zy_modl.h"
#include "zy_modl_exp.h"
#include "zy_obj.h"
#include <algorithm>

namespace zyt_assem_deform_test {

class AssemDeform : public ZyTest {};

TEST_F(AssemDeform, InitClearsTheDeformationData) {
    ZY_ASSEM_deform_part_data_t d;
    std::memset(&d, 0x5a, sizeof d);
    ASSERT_EQ(0, ZY_ASSEM_init_deform_part_data(&d));
    EXPECT_EQ(0, d.save_modified_part);
    EXPECT_EQ(0, d.reopen_modified_part);
    EXPECT_EQ(NULL_TAG, d.part_occurrence);
    EXPECT_EQ(0, d.n_objects);
    EXPECT_EQ(nullptr, d.objects);
    EXPECT_EQ(nullptr, d.new_objects);
    EXPECT_EQ(0, d.n_expressions);
    EXPECT_EQ(nullptr, d.expressions);
    EXPECT_EQ(nullptr, d.expression_values);
    EXPECT_EQ(NULL_TAG, d.deformed_feature);
    EXPECT_EQ(ZY_ERR_ARG_1, ZY_ASSEM_init_deform_part_data(nullptr));
}

TEST_F(AssemDeform, ASecondFreeOfTheWarningsIsHarmless) {
    const long blocks = HOST_TEST_live_blocks();
    ZY_ASSEM_deform_warnings_data_t w;
    w.n_warnings = 2;
    w.data_a = static_cast<int32_t*>(SM_alloc(2 * sizeof(int32_t)));
    w.data_b = static_cast<int32_t*>(SM_alloc(2 * sizeof(int32_t)));
    w.messages = static_cast<char**>(SM_alloc(2 * sizeof(char*)));
    w.messages[0] = SM_string_copy("length converted");
    w.messages[1] = SM_string_copy("angle kept");
    ASSERT_EQ(0, ZY_ASSEM_free_deform_warnings_data(&w));
    EXPECT_EQ(blocks, HOST_TEST_live_blocks());
    EXPECT_EQ(0, w.n_warnings);
    EXPECT_EQ(nullptr, w.messages);
    const long foreign = HOST_TEST_foreign_frees();
    ASSERT_EQ(0, ZY_ASSEM_free_deform_warnings_data(&w));
    EXPECT_EQ(foreign, HOST_TEST_foreign_frees());
    EXPECT_EQ(0, ZY_ASSEM_free_deform_warnings_data(nullptr));
}

namespace {

double deform_volume(zy_tag_t body) {
    double acc[11] = {0.99}, props[47] = {0}, stats[13] = {0};
    EXPECT_EQ(0, ZY_MODL_ask_mass_props_3d(&body, 1, 1, 1, 1.0, 1, acc, props, stats));
    return props[1];
}

bool deform_has_mark(const char* name) {
    for (const std::string& m : HOST_TEST_undo_mark_names())
        if (m == name) return true;
    return false;
}

}  // namespace

// A block part 10 x 20 x 30 with a deformable definition offering its
// length, placed twice in an assembly.
class AssemDeformPart : public PartDirTest {
protected:
    void SetUp() override {
        PartDirTest::SetUp();
        make_block("blk.prt");
        ASSERT_EQ(0, ZY_PART_new(path("top.prt").c_str(), ZY_PART_METRIC, &top_));
        inst_[0] = add("blk.prt", "A", 0, 0, 0);
        inst_[1] = add("blk.prt", "B", 50, 0, 0);
        find_occurrences();
    }
    void TearDown() override {
        HOST_TEST_clear_faults();
        ZY_PART_close_all();
        HOST_TEST_reset_assemblies();
        PartDirTest::TearDown();
    }
    // Makes the block part with its definition and saves it.
    void make_block(const std::string& file) {
        ASSERT_EQ(0, ZY_PART_new(path(file).c_str(), ZY_PART_METRIC, &blk_));
        double corner[3] = {0, 0, 0};
        char* edges[3] = {const_cast<char*>("10"), const_cast<char*>("20"), const_cast<char*>("30")};
        ASSERT_EQ(0, ZY_MODL_create_block1(ZY_SIGN_NONE, corner, edges, &feature_));
        ASSERT_EQ(0, ZY_MODL_ask_feat_body(feature_, &body_));
        length_ = FREC_ask_all_exps_of_frec(*CM_ask_object_of_eid(feature_)).at(0);
        ASSERT_EQ(0, create_definition(&def_));
        ASSERT_EQ(0, ZY_PART_save());
    }
    int create_definition(zy_tag_t* def, int n_features = 1, const char* assignment = nullptr) {
        const std::string text = assignment ? assignment : EXP::ask_assignment(length_);
        ZY_MODL_udfs_exp_t exp;
        std::memset(&exp, 0, sizeof exp);
        exp.type = 0;
        exp.assignment = const_cast<char*>(text.c_str());
        std::strcpy(exp.text, "Length");
        ZY_MODL_udfs_exp_t* exps[1] = {&exp};
        ZY_MODL_udfs_def_data_t d;
        std::memset(&d, 0, sizeof d);
        d.features = n_features ? &feature_ : nullptr;
        d.num_features = n_features;
        d.expressions = exps;
        d.num_expressions = 1;
        d.references = &body_;
        char* prompt = const_cast<char*>("Block body");
        d.reference_texts = &prompt;
        d.num_references = 1;
        std::strcpy(d.name, "BLOCK_LENGTH");
        ZY_ASSEM_deformable_definition_data_t data{0, &d, const_cast<char*>("file:///help/block.html")};
        return ZY_ASSEM_create_deformable_part(&data, def);
    }
    zy_tag_t add(const char* file, const char* name, double x, double y, double z) {
        zy_tag_t inst = NULL_TAG;
        ZY_PART_load_status_s ls;
        const double origin[3] = {x, y, z}, csys[6] = {1, 0, 0, 0, 1, 0};
        EXPECT_EQ(0, ZY_ASSEM_add_part_to_assembly(top_, path(file).c_str(), "", name, origin, csys, 1, &inst, &ls));
        ZY_PART_free_load_status(&ls);
        return inst;
    }
    void find_occurrences() {
        const zy_tag_t root = ZY_ASSEM_ask_root_part_occ(top_);
        for (int i = 0; i < 2; ++i) {
            part_occ_[i] = ZY_ASSEM_ask_part_occ_of_inst(root, inst_[i]);
            occ_[i] = ZY_ASSEM_find_occurrence(part_occ_[i], body_);
            ASSERT_NE(NULL_TAG, occ_[i]);
        }
    }
    int deform(zy_tag_t part_occ, const char* value, zy_tag_t* made = nullptr) {
        ZY_ASSEM_deform_part_data_t d;
        ZY_ASSEM_init_deform_part_data(&d);
        d.part_occurrence = part_occ;
        zy_tag_t exps[1] = {length_};
        char* values[1] = {const_cast<char*>(value)};
        d.n_expressions = 1;
        d.expressions = exps;
        d.expression_values = values;
        const int rc = ZY_ASSEM_deform_part(&d, nullptr);
        if (made) *made = d.deformed_feature;
        return rc;
    }

    zy_tag_t blk_ = NULL_TAG, top_ = NULL_TAG, feature_ = NULL_TAG, body_ = NULL_TAG, length_ = NULL_TAG;
    zy_tag_t def_ = NULL_TAG;
    zy_tag_t inst_[2] = {}, part_occ_[2] = {}, occ_[2] = {};
};

TEST_F(AssemDeformPart, TheDefinitionReadsBack) {
    EXPECT_TRUE(ZY_ASSEM_is_part_deformable(blk_));
    EXPECT_FALSE(ZY_ASSEM_is_part_deformable(top_));
    EXPECT_FALSE(ZY_ASSEM_is_part_deformable(NULL_TAG));
    zy_tag_t def = 1;
    ASSERT_EQ(0, ZY_ASSEM_ask_deformable_definition(blk_, &def));
    EXPECT_EQ(def_, def);
    ASSERT_EQ(0, ZY_ASSEM_ask_deformable_definition(top_, &def));
    EXPECT_EQ(NULL_TAG, def);
    EXPECT_EQ(ZY_ERR_ARG_1, ZY_ASSEM_ask_deformable_definition(NULL_TAG, &def));

    const long blocks = HOST_TEST_live_blocks();
    ZY_ASSEM_deformable_definition_data_t data;
    std::memset(&data, 0x5a, sizeof data);
    ASSERT_EQ(0, ZY_ASSEM_ask_deformable_definition_data(def_, &data));
    EXPECT_EQ(0, data.reserved);
    ASSERT_NE(nullptr, data.definition);
    ZY_MODL_udfs_def_data_t* d = data.definition;
    ASSERT_EQ(1, d->num_features);
    EXPECT_EQ(feature_, d->features[0]);
    ASSERT_EQ(1, d->num_expressions);
    EXPECT_EQ(EXP::ask_assignment(length_), d->expressions[0]->assignment);
    EXPECT_STREQ("Length", d->expressions[0]->text);
    ASSERT_EQ(1, d->num_references);
    EXPECT_EQ(body_, d->references[0]);
    EXPECT_STREQ("Block body", d->reference_texts[0]);
    EXPECT_STREQ("BLOCK_LENGTH", d->name);
    EXPECT_STREQ("file:///help/block.html", data.help_url);
    ZY_free(d->features);
    ZY_free(d->expressions[0]->assignment);
    ZY_free(d->expressions[0]);
    ZY_free(d->expressions);
    ZY_free(d->references);
    ZY_free(d->reference_texts[0]);
    ZY_free(d->reference_texts);
    ZY_free(d);
    ZY_free(data.help_url);
    EXPECT_EQ(blocks, HOST_TEST_live_blocks());
    // An ordinary feature is no definition; nothing is left allocated.
    EXPECT_EQ(875033, ZY_ASSEM_ask_deformable_definition_data(feature_, &data));
    EXPECT_EQ(nullptr, data.definition);
    EXPECT_EQ(blocks, HOST_TEST_live_blocks());
}

TEST_F(AssemDeformPart, DeformingALengthGivesTheComponentItsOwnSolid) {
    zy_tag_t made = NULL_TAG;
    ASSERT_EQ(0, deform(part_occ_[1], "40", &made));
    ASSERT_NE(NULL_TAG, made);
    EXPECT_NEAR(40.0 * 20 * 30, deform_volume(occ_[1]), 1e-6);
    EXPECT_NEAR(10.0 * 20 * 30, deform_volume(occ_[0]), 1e-6);  // the other component
    EXPECT_NEAR(10.0 * 20 * 30, deform_volume(body_), 1e-6);    // the piece part is unchanged
    double box[6];
    ASSERT_EQ(0, ZY_MODL_ask_bounding_box(occ_[1], box));  // where the component sits
    EXPECT_NEAR(50.0, box[0], 1e-6);
    EXPECT_NEAR(90.0, box[3], 1e-6);
    EXPECT_FALSE(deform_has_mark("ZY deform part"));

    zy_tag_t shown = NULL_TAG;
    ASSERT_EQ(0, ZY_ASSEM_ask_displayed_deformation_of_part_occ(part_occ_[1], &shown));
    EXPECT_EQ(made, shown);
    ASSERT_EQ(0, ZY_ASSEM_ask_displayed_deformation_of_part_occ(part_occ_[0], &shown));
    EXPECT_EQ(NULL_TAG, shown);
    char name[ZY_OBJ_NAME_BUFSIZE] = "";
    ASSERT_EQ(0, ZY_OBJ_ask_name(made, name));
    EXPECT_STREQ("blk", name);

    ZY_ASSEM_deformed_definition_data_t info;
    ASSERT_EQ(0, ZY_ASSEM_ask_deformed_definition_data(made, &info));
    EXPECT_EQ(part_occ_[1], info.part_occurrence);
    ASSERT_EQ(1, info.n_expressions);
    EXPECT_EQ(length_, info.expressions[0]);
    EXPECT_EQ(EXP::of_tag(length_)->name, info.expression_names[0]);
    EXPECT_EQ(0, info.n_references);
    EXPECT_STREQ("file:///help/block.html", info.help_url);
    ZY_free(info.expressions);
    ZY_free_string_array(1, info.expression_names);
    ZY_free(info.help_url);

    // A new deformation of the same component takes the old one's place.
    ASSERT_EQ(0, deform(part_occ_[1], "25"));
    EXPECT_NEAR(25.0 * 20 * 30, deform_volume(occ_[1]), 1e-6);
}

TEST_F(AssemDeformPart, TheDeformationIsSavedAndOpened) {
    ASSERT_EQ(0, deform(part_occ_[0], "15"));
    ASSERT_EQ(0, save_all_and_close());
    HOST_TEST_reset_assemblies();
    ZY_PART_load_status_s ls;
    ASSERT_EQ(0, ZY_PART_open(path("top.prt").c_str(), &top_, &ls));
    ZY_PART_free_load_status(&ls);
    blk_ = ZY_PART_ask_part_tag(path("blk.prt").c_str());
    ASSERT_NE(NULL_TAG, blk_);
    body_ = NULL_TAG;
    ASSERT_EQ(0, ZY_ASSEM_ask_deformable_definition(blk_, &def_));
    ASSERT_NE(NULL_TAG, def_);
    ZY_MODL_udfs_def_data_t d;
    ASSERT_EQ(0, ZY_MODL_udfs_ask_def_data(def_, &d));
    feature_ = d.features[0];
    body_ = d.references[0];
    ZY_free(d.features);
    for (int i = 0; i < d.num_expressions; ++i) {
        ZY_free(d.expressions[i]->assignment);
        ZY_free(d.expressions[i]);
    }
    ZY_free(d.expressions);
    ZY_free(d.references);
    ZY_free_string_array(d.num_references, d.reference_texts);
    const zy_tag_t root = ZY_ASSEM_ask_root_part_occ(top_);
    zy_tag_t* children = nullptr;
    const int n = ZY_ASSEM_ask_part_occ_children(root, &children);
    ASSERT_EQ(2, n);
    std::vector<double> volumes;
    for (int i = 0; i < n; ++i) volumes.push_back(deform_volume(ZY_ASSEM_find_occurrence(children[i], body_)));
    ZY_free(children);
    std::sort(volumes.begin(), volumes.end());
    EXPECT_NEAR(10.0 * 20 * 30, volumes[0], 1e-6);
    EXPECT_NEAR(15.0 * 20 * 30, volumes[1], 1e-6);
}

TEST_F(AssemDeformPart, DefinitionsAreRefused) {
    ASSERT_EQ(0, ZY_ASSEM_set_work_part(blk_));
    zy_tag_t def = NULL_TAG;
    EXPECT_EQ(3275014, create_definition(&def));  // a second definition
    ASSERT_EQ(0, ZY_PART_new(path("other.prt").c_str(), ZY_PART_METRIC, &blk_));
    double corner[3] = {0, 0, 0};
    char* edges[3] = {const_cast<char*>("1"), const_cast<char*>("2"), const_cast<char*>("3")};
    ASSERT_EQ(0, ZY_MODL_create_block1(ZY_SIGN_NONE, corner, edges, &feature_));
    ASSERT_EQ(0, ZY_MODL_ask_feat_body(feature_, &body_));
    const zy_tag_t own = FREC_ask_all_exps_of_frec(*CM_ask_object_of_eid(feature_)).at(2);
    EXPECT_EQ(875179, create_definition(&def, 0));  // no features
    zy_tag_t loose = NULL_TAG;
    ASSERT_EQ(0, ZY_MODL_create_exp_tag("loose=5", &loose));
    EXPECT_EQ(875179, create_definition(&def, 1, "loose=5"));  // not a candidate
    EXPECT_EQ(NULL_TAG, def);
    EXPECT_EQ(0, create_definition(&def, 1, EXP::ask_assignment(own).c_str()));
    EXPECT_NE(NULL_TAG, def);
    // An assembly that holds deformations cannot hold a definition.
    ASSERT_EQ(0, ZY_ASSEM_set_work_part(top_));
    ASSERT_EQ(0, deform(part_occ_[0], "12"));
    ASSERT_EQ(0, ZY_MODL_create_block1(ZY_SIGN_NONE, corner, edges, &feature_));
    ASSERT_EQ(0, ZY_MODL_ask_feat_body(feature_, &body_));
    length_ = FREC_ask_all_exps_of_frec(*CM_ask_object_of_eid(feature_)).at(0);
    EXPECT_EQ(3275013, create_definition(&def));
    ZY_ASSEM_deformable_definition_data_t bad{0, nullptr, nullptr};
    EXPECT_EQ(ZY_ERR_ARG_1, ZY_ASSEM_create_deformable_part(&bad, &def));
    EXPECT_EQ(ZY_ERR_ARG_1, ZY_ASSEM_create_deformable_part(nullptr, &def));
}

TEST_F(AssemDeformPart, AFailedDeformationLeavesNoTrace) {
    const size_t features = FEAT_ask_features(top_).size();
    struct Case {
        const char* what;
        zy_tag_t part_occ;
        const char* value;
        int fault;
        int rc;
    };
    const Case cases[] = {
        {"not a component", top_, "40", 0, 3275017},
        {"a root occurrence", ZY_ASSEM_ask_root_part_occ(top_), "40", 0, 3275017},
        {"a value that is not a number", part_occ_[0], "4 0 (", 0, -1},
        {"a zero size", part_occ_[0], "0", 0, FEAT_ERR_bad_size},
        {"an injected failure", part_occ_[0], "40", 3275005, 3275005},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.fault) HOST_TEST_fail_service("FLEX_deform", c.fault, 1);
        zy_tag_t made = 1;
        const int rc = deform(c.part_occ, c.value, &made);
        if (c.rc < 0)
            EXPECT_NE(0, rc);
        else
            EXPECT_EQ(c.rc, rc);
        EXPECT_EQ(features, FEAT_ask_features(top_).size());
        EXPECT_FALSE(deform_has_mark("ZY deform part"));
        EXPECT_NEAR(10.0 * 20 * 30, deform_volume(occ_[0]), 1e-6);
    }
    EXPECT_EQ(ZY_ERR_ARG_1, ZY_ASSEM_deform_part(nullptr, nullptr));
    EXPECT_FALSE(deform_has_mark("ZY deform part"));
}

// The deformed feature takes the part's display name only up to 30 characters.
TEST_F(AssemDeformPart, NamesOfThirtyAndThirtyOneCharacters) {
    const std::string names[2] = {std::string(30, 'n'), std::string(31, 'm')};
    for (int i = 0; i < 2; ++i) {
        make_block(names[i] + ".prt");
        ASSERT_EQ(0, ZY_ASSEM_set_work_part(top_));
        const zy_tag_t inst = add((names[i] + ".prt").c_str(), "X", 0, 100, 0);
        const zy_tag_t occ = ZY_ASSEM_ask_part_occ_of_inst(ZY_ASSEM_ask_root_part_occ(top_), inst);
        zy_tag_t made = NULL_TAG;
        ASSERT_EQ(0, deform(occ, "11", &made));
        char name[ZY_OBJ_NAME_BUFSIZE] = "";
        EXPECT_EQ(i == 0 ? 0 : 1155001, ZY_OBJ_ask_name(made, name));
        EXPECT_EQ(i == 0 ? names[0] : std::string(), std::string(name));
    }
}

TEST_F(AssemDeformPart, ThePositioningCheckAndTheLinkFace) {
    int status = 0;
    EXPECT_EQ(0, ZY_ASSEM__check_positioning_cb(feature_, &status));
    EXPECT_EQ(0, status);
    ASSERT_EQ(0, ZY_MODL_register_rpo_routine([](zy_tag_t) { return 1; }));
    EXPECT_EQ(0, ZY_ASSEM__check_positioning_cb(feature_, &status));
    EXPECT_EQ(2, status);
    ZY_MODL_unregister_rpo_routine();
    EXPECT_FALSE(ZY_ASSEM__is_link_face_in_list(feature_, 1, &body_));
    EXPECT_FALSE(ZY_ASSEM__is_link_face_in_list(feature_, 0, nullptr));
}

}  // namespace zyt_assem_deform_test
