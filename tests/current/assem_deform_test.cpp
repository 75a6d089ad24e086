// Deformable parts: the records a program owns, cleared and released;
// definitions of a block part, its components deformed in an assembly
// (their own solids there, the piece part unchanged), refusals and
// failures that leave the model as it was, save and open.
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "fixture.h"
#include "host/assy/flex.h"
#include "host/exp/exp.h"
#include "host/part/part.h"
#include "host/text/ustring.h"
#include "host/feat/feat.h"
#include "host/sm/sm.h"
#include "host/testing.h"
#include "assembly_measures.h"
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

using assembly_measures::has_mark;
using assembly_measures::volume_of;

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
    EXPECT_NEAR(40.0 * 20 * 30, volume_of(occ_[1]), 1e-6);
    EXPECT_NEAR(10.0 * 20 * 30, volume_of(occ_[0]), 1e-6);  // the other component
    EXPECT_NEAR(10.0 * 20 * 30, volume_of(body_), 1e-6);    // the piece part is unchanged
    double box[6];
    ASSERT_EQ(0, ZY_MODL_ask_bounding_box(occ_[1], box));  // where the component sits
    EXPECT_NEAR(50.0, box[0], 1e-6);
    EXPECT_NEAR(90.0, box[3], 1e-6);
    EXPECT_FALSE(has_mark("ZY deform part"));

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
    EXPECT_NEAR(25.0 * 20 * 30, volume_of(occ_[1]), 1e-6);
}

// The deformed rebuild runs the piece's own walk with the values given:
// a blend of the block (a kind that changes its body in place) is in the
// component's solid, and after a reopen too.
TEST_F(AssemDeformPart, ABlendOfThePieceIsInItsDeformation) {
    ASSERT_EQ(0, ZY_ASSEM_set_work_part(blk_));
    zy_list_p_t all = nullptr;
    ASSERT_EQ(0, ZY_MODL_ask_body_edges(body_, &all));
    zy_tag_t along_x = NULL_TAG;
    for (zy_list_p_t n = all; n; n = n->next) {
        double box[6];
        if (n->item && ZY_MODL_ask_bounding_box(n->item, box) == 0 && box[3] - box[0] > 9 && box[4] - box[1] < 1e-6 &&
            box[5] - box[2] < 1e-6)
            along_x = n->item;
    }
    ZY_MODL_delete_list(&all);
    ASSERT_NE(NULL_TAG, along_x);
    zy_list_p_t l = nullptr;
    ASSERT_EQ(0, ZY_MODL_create_list(&l));
    ASSERT_EQ(0, ZY_MODL_put_list_item(l, along_x));
    int options[3] = {0, 0, 0};
    zy_tag_t blend = NULL_TAG;
    ASSERT_EQ(0, ZY_MODL_create_blend(const_cast<char*>("2"), l, options, 0.01, &blend));
    ZY_MODL_delete_list(&l);
    ASSERT_EQ(0, ZY_ASSEM_set_work_part(top_));
    const double round = (1 - 3.14159265358979323846 / 4) * 2 * 2;  // the section a radius-2 round takes off
    EXPECT_NEAR(10.0 * 20 * 30 - round * 10, volume_of(body_), 1e-6);
    ASSERT_EQ(0, deform(part_occ_[1], "40"));
    EXPECT_NEAR(40.0 * 20 * 30 - round * 40, volume_of(occ_[1]), 1e-6);
    EXPECT_NEAR(10.0 * 20 * 30 - round * 10, volume_of(occ_[0]), 1e-6);
    // Reopened, the deformation is rebuilt with its round.
    ASSERT_EQ(0, save_all_and_close());
    HOST_TEST_reset_assemblies();
    ZY_PART_load_status_s ls;
    ASSERT_EQ(0, ZY_PART_open(path("top.prt").c_str(), &top_, &ls));
    ZY_PART_free_load_status(&ls);
    blk_ = ZY_PART_ask_part_tag(path("blk.prt").c_str());
    ASSERT_NE(NULL_TAG, blk_);
    zy_tag_t piece_body = NULL_TAG;
    for (tag_t t : OM_ask_part_objects(blk_))
        if (OM_cast<TRX::SolidBody>(TAG_ask_pointer_of_tag(t))) piece_body = t;
    ASSERT_NE(NULL_TAG, piece_body);
    zy_tag_t* children = nullptr;
    const int n = ZY_ASSEM_ask_part_occ_children(ZY_ASSEM_ask_root_part_occ(top_), &children);
    ASSERT_EQ(2, n);
    std::vector<double> volumes;
    for (int i = 0; i < n; ++i) volumes.push_back(volume_of(ZY_ASSEM_find_occurrence(children[i], piece_body)));
    ZY_free(children);
    std::sort(volumes.begin(), volumes.end());
    EXPECT_NEAR(10.0 * 20 * 30 - round * 10, volumes[0], 1e-6);
    EXPECT_NEAR(40.0 * 20 * 30 - round * 40, volumes[1], 1e-6);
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
    for (int i = 0; i < n; ++i) volumes.push_back(volume_of(ZY_ASSEM_find_occurrence(children[i], body_)));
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
        EXPECT_FALSE(has_mark("ZY deform part"));
        EXPECT_NEAR(10.0 * 20 * 30, volume_of(occ_[0]), 1e-6);
    }
    EXPECT_EQ(ZY_ERR_ARG_1, ZY_ASSEM_deform_part(nullptr, nullptr));
    EXPECT_FALSE(has_mark("ZY deform part"));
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

TEST_F(AssemDeformPart, TheDefinitionDataIsFreedAndTheFeaturesListed) {
    const long blocks = HOST_TEST_live_blocks();
    ZY_MODL_udfs_def_data_t d;
    ASSERT_EQ(0, ZY_MODL_udfs_ask_def_data(def_, &d));
    ASSERT_EQ(1, d.num_expressions);
    ZY_MODL_free_udfs_def_data(&d);
    EXPECT_EQ(blocks, HOST_TEST_live_blocks());
    EXPECT_EQ(nullptr, d.features);
    EXPECT_EQ(nullptr, d.expressions);
    EXPECT_EQ(nullptr, d.references);
    EXPECT_EQ(nullptr, d.reference_texts);
    EXPECT_EQ(1, d.num_features);  // the counts stay
    EXPECT_EQ(1, d.num_references);
    ZY_MODL_free_udfs_def_data(&d);  // a second release frees nothing
    ZY_MODL_free_udfs_def_data(nullptr);
    EXPECT_EQ(blocks, HOST_TEST_live_blocks());

    // The features of the definition, and of a deformation (the same).
    zy_tag_t made = NULL_TAG;
    ASSERT_EQ(0, deform(part_occ_[0], "12", &made));
    for (zy_tag_t udf : {def_, made}) {
        zy_tag_t* features = nullptr;
        int n = -1;
        ASSERT_EQ(0, ZY_MODL_ask_features_of_udf(udf, &features, &n));
        ASSERT_EQ(1, n);
        EXPECT_EQ(feature_, features[0]);
        ZY_free(features);
    }
    zy_tag_t* features = nullptr;
    int n = -1;
    EXPECT_EQ(875233, ZY_MODL_ask_features_of_udf(feature_, &features, &n));
    EXPECT_EQ(875008, ZY_MODL_ask_features_of_udf(NULL_TAG, &features, &n));
    EXPECT_EQ(ZY_ERR_ARG_2, ZY_MODL_ask_features_of_udf(def_, nullptr, &n));
    EXPECT_EQ(ZY_ERR_ARG_3, ZY_MODL_ask_features_of_udf(def_, &features, nullptr));
    EXPECT_EQ(nullptr, features);
    EXPECT_EQ(blocks, HOST_TEST_live_blocks());
}

namespace {
std::vector<zy_tag_t>& deform_positioned() {
    static std::vector<zy_tag_t> seen;
    return seen;
}
}  // namespace

// The copy offers each feature of the definition to the positioning check
// a program registered; a refusal keeps the feature where it is.
TEST_F(AssemDeformPart, TheCopyOffersEachFeatureToThePositioningCheck) {
    deform_positioned().clear();
    ASSERT_EQ(0, ZY_MODL_register_rpo_routine([](zy_tag_t f) {
        deform_positioned().push_back(f);
        return 1;
    }));
    ASSERT_EQ(0, deform(part_occ_[0], "40"));
    ZY_MODL_unregister_rpo_routine();
    ASSERT_EQ(1u, deform_positioned().size());
    EXPECT_EQ(feature_, deform_positioned()[0]);
    EXPECT_NEAR(40.0 * 20 * 30, volume_of(occ_[0]), 1e-6);
}

// A component whose reference set does not hold the definition's body is
// deformed with the entire part and keeps its reference set.
TEST_F(AssemDeformPart, TheReferenceSetIsPutBack) {
    ASSERT_EQ(0, ZY_ASSEM_set_work_part(blk_));
    const double origin[3] = {0, 0, 0}, matrix[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
    zy_tag_t rs = NULL_TAG;
    ASSERT_EQ(0, ZY_ASSEM_create_ref_set("BARE", origin, matrix, nullptr, 0, &rs));
    ASSERT_EQ(0, ZY_ASSEM_set_work_part(top_));
    ASSERT_EQ(0, ZY_ASSEM_replace_refset(1, &part_occ_[1], "BARE"));
    auto ref_set_of = [&](zy_tag_t comp) {
        char part[ZY_ASSEM_PART_NAME_SIZE], rsn[ZY_ASSEM_REF_SET_NAME_SIZE], name[ZY_ASSEM_INSTANCE_NAME_SIZE];
        double o[3], m[9], t[16];
        EXPECT_EQ(0, ZY_ASSEM_ask_component_data(comp, part, rsn, name, o, m, t));
        return std::string(rsn);
    };
    ASSERT_EQ("BARE", ref_set_of(inst_[1]));
    ASSERT_EQ(0, deform(part_occ_[1], "40"));
    EXPECT_EQ("BARE", ref_set_of(inst_[1]));
    // A switch that fails leaves the model as it was.
    const size_t features = FEAT_ask_features(top_).size();
    HOST_TEST_fail_service("OCC_set_ref_set", 641037, 1);
    EXPECT_EQ(641037, deform(part_occ_[1], "45"));
    EXPECT_EQ(features, FEAT_ask_features(top_).size());
    EXPECT_EQ("BARE", ref_set_of(inst_[1]));
    EXPECT_FALSE(has_mark("ZY deform part"));
    EXPECT_EQ(0, ZY_ASSEM_set_work_part(top_));
}

// A definition that cuts its block with a tool body offers the tool as a
// reference: mapped to a body of the assembly, that body cuts the
// deformed component instead.
TEST_F(AssemDeformPart, TheReferenceMapSteersTheRebuild) {
    // rod.prt: a 1 x 1 x 100 bar through the origin's plane.
    zy_tag_t rod = NULL_TAG, f = NULL_TAG, rod_body = NULL_TAG;
    ASSERT_EQ(0, ZY_PART_new(path("rod.prt").c_str(), ZY_PART_METRIC, &rod));
    double rod_corner[3] = {0, 0, -50};
    char* rod_edges[3] = {const_cast<char*>("1"), const_cast<char*>("1"), const_cast<char*>("100")};
    ASSERT_EQ(0, ZY_MODL_create_block1(ZY_SIGN_NONE, rod_corner, rod_edges, &f));
    ASSERT_EQ(0, ZY_MODL_ask_feat_body(f, &rod_body));
    ASSERT_EQ(0, ZY_PART_save());
    // cutter.prt: the block 10 x 20 x 30 less a 2 x 2 tool through it.
    zy_tag_t cutter = NULL_TAG, block = NULL_TAG, target = NULL_TAG, tool_feature = NULL_TAG, tool = NULL_TAG;
    ASSERT_EQ(0, ZY_PART_new(path("cutter.prt").c_str(), ZY_PART_METRIC, &cutter));
    double corner[3] = {0, 0, 0}, tool_corner[3] = {4, 9, -10};
    char* edges[3] = {const_cast<char*>("10"), const_cast<char*>("20"), const_cast<char*>("30")};
    char* tool_edges[3] = {const_cast<char*>("2"), const_cast<char*>("2"), const_cast<char*>("50")};
    ASSERT_EQ(0, ZY_MODL_create_block1(ZY_SIGN_NONE, corner, edges, &block));
    ASSERT_EQ(0, ZY_MODL_ask_feat_body(block, &target));
    ASSERT_EQ(0, ZY_MODL_create_block1(ZY_SIGN_NONE, tool_corner, tool_edges, &tool_feature));
    ASSERT_EQ(0, ZY_MODL_ask_feat_body(tool_feature, &tool));
    FEAT_record* cut = nullptr;
    ASSERT_EQ(0, FEAT_create_boolean(2, target, {tool}, &cut));
    ASSERT_EQ(0, ZY_MODL_update());
    EXPECT_NEAR(6000.0 - 120.0, volume_of(target), 1e-6);
    const zy_tag_t length = FREC_ask_all_exps_of_frec(*CM_ask_object_of_eid(block)).at(0);
    const std::string assignment = EXP::ask_assignment(length);
    ZY_MODL_udfs_exp_t exp;
    std::memset(&exp, 0, sizeof exp);
    exp.assignment = const_cast<char*>(assignment.c_str());
    ZY_MODL_udfs_exp_t* exps[1] = {&exp};
    zy_tag_t features[2] = {block, CM_ask_eid_of_object(cut)};
    char* prompt = const_cast<char*>("Tool");
    ZY_MODL_udfs_def_data_t d;
    std::memset(&d, 0, sizeof d);
    d.features = features;
    d.num_features = 2;
    d.expressions = exps;
    d.num_expressions = 1;
    d.references = &tool;
    d.reference_texts = &prompt;
    d.num_references = 1;
    ZY_ASSEM_deformable_definition_data_t data{0, &d, nullptr};
    zy_tag_t def = NULL_TAG;
    ASSERT_EQ(0, ZY_ASSEM_create_deformable_part(&data, &def));
    ASSERT_EQ(0, ZY_PART_save());
    ASSERT_EQ(0, ZY_ASSEM_set_work_part(top_));
    const zy_tag_t root = ZY_ASSEM_ask_root_part_occ(top_);
    const zy_tag_t cutter_occ = ZY_ASSEM_ask_part_occ_of_inst(root, add("cutter.prt", "C", 0, 100, 0));
    const zy_tag_t rod_occ = ZY_ASSEM_ask_part_occ_of_inst(root, add("rod.prt", "R", 5, 105, 0));
    const zy_tag_t rod_body_occ = ZY_ASSEM_find_occurrence(rod_occ, rod_body);
    ASSERT_NE(NULL_TAG, rod_body_occ);
    // The rod, 1 x 1 through the block, takes the tool's place.
    ZY_ASSEM_deform_part_data_t dd;
    ZY_ASSEM_init_deform_part_data(&dd);
    dd.part_occurrence = cutter_occ;
    dd.n_objects = 1;
    dd.objects = &tool;
    zy_tag_t new_objects[1] = {rod_body_occ};
    dd.new_objects = new_objects;
    zy_tag_t exps_changed[1] = {length};
    char* values[1] = {const_cast<char*>("10")};
    dd.n_expressions = 1;
    dd.expressions = exps_changed;
    dd.expression_values = values;
    ASSERT_EQ(0, ZY_ASSEM_deform_part(&dd, nullptr));
    const zy_tag_t cut_occ = ZY_ASSEM_find_occurrence(cutter_occ, target);
    EXPECT_NEAR(6000.0 - 30.0, volume_of(cut_occ), 1e-6);
    EXPECT_NEAR(6000.0 - 120.0, volume_of(target), 1e-6);  // the piece as it was
    // Unmapped, the definition's own tool cuts.
    dd.new_objects[0] = NULL_TAG;
    ASSERT_EQ(0, ZY_ASSEM_deform_part(&dd, nullptr));
    EXPECT_NEAR(6000.0 - 120.0, volume_of(cut_occ), 1e-6);
}

// --- A piece part in inches deformed in a metric assembly -------------------------

class AssemDeformUnits : public AssemDeformPart {
protected:
    void SetUp() override {
        AssemDeformPart::SetUp();
        if (HasFatalFailure()) return;
        // inch.prt: len = 1, a block len x len*2 x 3 offering len.
        ASSERT_EQ(0, ZY_PART_new(path("inch.prt").c_str(), ZY_PART_ENGLISH, &inch_));
        ASSERT_EQ(0, ZY_MODL_create_exp_tag("len=1", &len_));
        double corner[3] = {0, 0, 0};
        char* edges[3] = {const_cast<char*>("len"), const_cast<char*>("len*2"), const_cast<char*>("3")};
        zy_tag_t feature = NULL_TAG;
        ASSERT_EQ(0, ZY_MODL_create_block1(ZY_SIGN_NONE, corner, edges, &feature));
        ZY_MODL_udfs_exp_t exp;
        std::memset(&exp, 0, sizeof exp);
        exp.assignment = const_cast<char*>("len=1");
        ZY_MODL_udfs_exp_t* exps[1] = {&exp};
        ZY_MODL_udfs_def_data_t d;
        std::memset(&d, 0, sizeof d);
        d.features = &feature;
        d.num_features = 1;
        d.expressions = exps;
        d.num_expressions = 1;
        std::strcpy(d.name, "INCH_LENGTH");
        ZY_ASSEM_deformable_definition_data_t data{0, &d, nullptr};
        zy_tag_t def = NULL_TAG;
        ASSERT_EQ(0, ZY_ASSEM_create_deformable_part(&data, &def));
        ASSERT_EQ(0, ZY_PART_save());
        ASSERT_EQ(0, ZY_ASSEM_set_work_part(top_));
        inst_inch_ = add("inch.prt", "I", 0, 200, 0);
        occ_inch_ = ZY_ASSEM_ask_part_occ_of_inst(ZY_ASSEM_ask_root_part_occ(top_), inst_inch_);
        ASSERT_NE(NULL_TAG, occ_inch_);
    }
    int deform_inch(const char* value, ZY_ASSEM_deform_warnings_data_t* warnings, bool save = false,
                    bool reopen = false) {
        ZY_ASSEM_deform_part_data_t d;
        ZY_ASSEM_init_deform_part_data(&d);
        d.part_occurrence = occ_inch_;
        d.save_modified_part = save;
        d.reopen_modified_part = reopen;
        zy_tag_t exps[1] = {len_};
        char* values[1] = {const_cast<char*>(value)};
        d.n_expressions = 1;
        d.expressions = exps;
        d.expression_values = values;
        return ZY_ASSEM_deform_part(&d, warnings);
    }
    // The inch part as it is loaded now, and its block's body there.
    zy_tag_t inch_part() { return ZY_PART_ask_part_tag(path("inch.prt").c_str()); }
    zy_tag_t inch_body() {
        const zy_tag_t part = inch_part();
        for (FEAT_record* f : FEAT_ask_features(part))
            if (f->body) return f->body;
        return NULL_TAG;
    }
    double inch_len() { return EXP::ask_value(EXP::find(inch_part(), "len")); }

    zy_tag_t inch_ = NULL_TAG, len_ = NULL_TAG, inst_inch_ = NULL_TAG, occ_inch_ = NULL_TAG;
};

TEST_F(AssemDeformUnits, APartInInchesIsDeformedInMillimetres) {
    HOST_TEST_capture_log(1);
    const long blocks = HOST_TEST_live_blocks();
    ZY_ASSEM_deform_warnings_data_t w{0, nullptr, nullptr, nullptr};
    // len = 50.8 mm = 2 in; the width len*2 follows it.
    ASSERT_EQ(0, deform_inch("50.8", &w));
    EXPECT_NE(std::string::npos, HOST_TEST_take_log().find(" Attempting to convert units here \n"));
    HOST_TEST_capture_log(0);
    ASSERT_EQ(1, w.n_warnings);  // len*2 keeps its factor
    EXPECT_EQ(1, w.data_a[0]);
    // The expression, as the reopened part has it.
    const TRX::EXP_expression* kept = EXP::of_tag(static_cast<zy_tag_t>(w.data_b[0]));
    ASSERT_NE(nullptr, kept);
    EXPECT_EQ("len*2", kept->formula);
    EXPECT_NE(nullptr, std::strstr(w.messages[0], "keeps the numbers of its formula"));
    ASSERT_EQ(0, ZY_ASSEM_free_deform_warnings_data(&w));
    EXPECT_EQ(blocks, HOST_TEST_live_blocks());
    // The piece part is back as its file has it, in inches.
    ASSERT_NE(NULL_TAG, inch_part());
    EXPECT_EQ(1, PART_ask_units(inch_part()));
    EXPECT_DOUBLE_EQ(1.0, inch_len());
    EXPECT_NEAR(1.0 * 2 * 3, volume_of(inch_body()), 1e-9);
    // The component is the converted block deformed: 50.8 x 101.6 x 76.2 mm.
    const zy_tag_t occ = ZY_ASSEM_find_occurrence(occ_inch_, inch_body());
    ASSERT_NE(NULL_TAG, occ);
    EXPECT_NEAR(50.8 * 101.6 * 76.2, volume_of(occ), 1e-3);
    EXPECT_FALSE(has_mark("ZY deform part"));
}

// Each combination of the save and reopen permissions of a modified part.
TEST_F(AssemDeformUnits, TheModifiedPartIsSavedOrReopenedOnlyWhenPermitted) {
    struct Case {
        const char* what;
        bool read_only, save, reopen;
        const char* fault;
        int rc;
        double len_after;  // len of the part after the call
    };
    const Case cases[] = {
        {"read-only, no reopen", true, true, false, nullptr, 3275019, 5},
        {"read-only, reopened", true, false, true, nullptr, 0, 1},
        {"writable, no save", false, false, true, nullptr, 3275020, 5},
        {"writable, save fails", false, true, false, "FLEX_save_part", 3275021, 5},
        {"writable, saved", false, true, false, nullptr, 0, 5},
        {"the converter fails", false, true, false, "FLEX_convert_units", 3275016, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The part changed in the session: len = 5.
        ASSERT_EQ(0, EXP_edit_exp(inch_part(), EXP::find(inch_part(), "len"), TRX::UString::FromUtf8("5")));
        len_ = EXP::find(inch_part(), "len");
        ASSERT_TRUE(PART_ask_modified(inch_part()));
        if (c.read_only) PART_set_read_only(inch_part());
        if (c.fault) HOST_TEST_fail_service(c.fault, 1020001, 1);
        const size_t features = FEAT_ask_features(top_).size();
        ZY_ASSEM_deform_warnings_data_t w{0, nullptr, nullptr, nullptr};
        EXPECT_EQ(c.rc, deform_inch("50.8", &w, c.save, c.reopen));
        ZY_ASSEM_free_deform_warnings_data(&w);
        HOST_TEST_clear_faults();
        if (c.rc != 0) { EXPECT_EQ(features, FEAT_ask_features(top_).size()); }
        EXPECT_FALSE(has_mark("ZY deform part"));
        ASSERT_NE(NULL_TAG, inch_part());
        EXPECT_EQ(1, PART_ask_units(inch_part()));
        EXPECT_DOUBLE_EQ(c.len_after, inch_len());
        if (c.read_only && inch_part()) PART_set_modifiable(inch_part());
        // Back to len = 1 on disk for the next case.
        ASSERT_EQ(0, EXP_edit_exp(inch_part(), EXP::find(inch_part(), "len"), TRX::UString::FromUtf8("1")));
        ASSERT_EQ(0, FLEX_save_part(inch_part()));
        len_ = EXP::find(inch_part(), "len");
    }
}

TEST_F(AssemDeformUnits, APartThatCannotBeReopenedGives3275022) {
    ASSERT_EQ(0, std::remove(path("inch.prt").c_str()));
    EXPECT_EQ(3275022, deform_inch("50.8", nullptr));
    EXPECT_FALSE(has_mark("ZY deform part"));
}

}  // namespace zyt_assem_deform_test
