// User-defined features: definitions and their candidate expressions, the
// records of insertion and edit, mapping routines, insertion, edit,
// explosion, save and reopen.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <stdexcept>
#include <string>
#include <vector>

#include "feature_fixture.h"
#include "host/kernel/kernel.h"
#include "host/sm/sm.h"
#include "host/so/collector.h"
#include "host/so/section.h"
#include "host/testing.h"
#include "host/udf/udf.h"
#include "host/update/update.h"
#include "zy_assem.h"
#include "zy_modl.h"
#include "zy_modl_exp.h"
#include "zy_modl_place.h"
#include "zy_modl_sc.h"
#include "zy_modl_udf.h"
#include "host/exp/exp.h"
#include "host/rtenv/rtenv.h"
#include "host/undo/undo.h"

extern "C" bool ZY_MODL__collect_expression_cb(CM_traverse_data_s* data);

namespace zyt_modl_udf_test {

constexpr double kPi = 3.14159265358979323846;

double volume_of(zy_tag_t body) { return KN::volume(FEAT_ask_body_shape(body)); }

// A definition record over features, with assignments offered and
// references; the caller's strings stay alive with the record.
struct DefRecord {
    std::vector<zy_tag_t> features;
    std::vector<ZY_MODL_udfs_exp_t> exp_storage;
    std::vector<ZY_MODL_udfs_exp_t*> exps;
    std::vector<std::string> assignments;
    std::vector<zy_tag_t> refs;
    std::vector<char*> texts;
    ZY_MODL_udfs_def_data_t data{};

    DefRecord(std::vector<zy_tag_t> f, std::vector<std::string> offered, std::vector<zy_tag_t> r)
        : features(std::move(f)), assignments(std::move(offered)), refs(std::move(r)) {
        exp_storage.resize(assignments.size());
        for (size_t i = 0; i < assignments.size(); ++i) {
            ZY_MODL_udfs_exp_t& e = exp_storage[i];
            std::memset(&e, 0, sizeof e);
            e.type = 0;
            e.assignment = const_cast<char*>(assignments[i].c_str());
            std::snprintf(e.text, sizeof e.text, "Value %zu", i + 1);
            exps.push_back(&e);
        }
        for (size_t i = 0; i < refs.size(); ++i) texts.push_back(const_cast<char*>("Target body"));
        data.features = features.data();
        data.num_features = static_cast<int>(features.size());
        data.expressions = exps.data();
        data.num_expressions = static_cast<int>(exps.size());
        data.references = refs.data();
        data.reference_texts = texts.data();
        data.num_references = static_cast<int>(refs.size());
        std::snprintf(data.name, sizeof data.name, "hole pattern");
        data.def_flag = 1;
    }
};

class ModlUdfTest : public FeaturePartTest {
protected:
    void SetUp() override {
        FeaturePartTest::SetUp();
        ASSERT_EQ(0, ZY_MODL_create_exp("dia=10"));
        blk_ = block("100", "50", "20");
        body_ = body_of(blk_);
        cyl_ = cylinder(body_, "dia");
    }
    zy_tag_t cylinder(zy_tag_t target, const char* diameter, double x = 50) {
        double origin[3] = {x, 25, 0}, dir[3] = {0, 0, 1};
        zy_tag_t f = NULL_TAG;
        EXPECT_EQ(0, ZY_MODL_create_cylinder(ZY_SIGN_SUBTRACT, target, origin, const_cast<char*>("20"),
                                             const_cast<char*>(diameter), dir, &f));
        return f;
    }
    zy_tag_t dia() const { return EXP::find(part_, "dia"); }
    zy_tag_t define() {
        DefRecord r({cyl_}, {"dia=10"}, {body_});
        zy_tag_t def = NULL_TAG;
        EXPECT_EQ(0, ZY_MODL_udfs_create_def(&def, &r.data));
        return def;
    }
    // A second part with a block like the first; returns its body.
    zy_tag_t second_part(const char* name = "second.prt") {
        EXPECT_EQ(0, ZY_PART_new(path(name).c_str(), ZY_PART_METRIC, &second_));
        return body_of(block("100", "50", "20"));
    }
    // Inserts the definition on `target` with the diameter given.
    int insert(zy_tag_t def, zy_tag_t target, const char* value, zy_tag_t* instance) {
        ZY_MODL_udf_exp_data_t exps;
        ZY_MODL_udf_ref_data_t refs;
        EXPECT_EQ(0, ZY_MODL_udf_init_insert_data_from_def(def, &exps, &refs));
        refs.new_refs = static_cast<zy_tag_t*>(SM_alloc(sizeof(zy_tag_t)));
        refs.new_refs[0] = target;
        exps.values = static_cast<char**>(SM_alloc(sizeof(char*)));
        exps.values[0] = SM_string_copy(value);
        const int rc = ZY_MODL_create_instantiated_udf1(def, &exps, &refs, instance);
        ZY_MODL_udf_free_exp_data(&exps);
        ZY_MODL_udf_free_ref_data(&refs);
        return rc;
    }
    static double expected(double d) { return 100.0 * 50 * 20 - kPi * d * d / 4 * 20; }

    zy_tag_t blk_ = NULL_TAG, body_ = NULL_TAG, cyl_ = NULL_TAG, second_ = NULL_TAG;
};

// --- Candidates --------------------------------------------------------------------

TEST_F(ModlUdfTest, CandidateExpressionsDecideCreation) {
    ASSERT_EQ(0, ZY_MODL_create_exp("base=4"));
    ASSERT_EQ(0, ZY_MODL_create_exp("mid=base*2"));
    ASSERT_EQ(0, ZY_MODL_create_exp("unrelated=3"));
    const zy_tag_t chained = cylinder(body_, "mid+1", 20);
    const zy_tag_t plain = block("5", "5", "5", 200, 0, 0);
    struct Case {
        const char* what;
        std::vector<zy_tag_t> features;
        std::vector<std::string> offered;
        int code;
    } cases[] = {
        {"constant-only features, nothing offered", {plain}, {}, 875179},
        {"constant-only features, a name offered", {plain}, {"dia=10"}, 875179},
        {"no features", {}, {}, 875179},
        {"an expression the features do not use", {cyl_}, {"unrelated=3"}, 875179},
        {"two-deep formula chain", {chained}, {"base=4"}, 0},
        {"the first step of the chain", {chained}, {"mid=base*2"}, 0},
        {"the cylinder's own diameter", {cyl_}, {"dia=10"}, 0},
    };
    for (const Case& c : cases) {
        DefRecord r(c.features, c.offered, {body_});
        if (c.features.empty()) r.data.features = nullptr;
        zy_tag_t def = NULL_TAG;
        EXPECT_EQ(c.code, ZY_MODL_udfs_create_def(&def, &r.data)) << c.what;
        EXPECT_EQ(c.code == 0, def != NULL_TAG) << c.what;
    }
}

TEST_F(ModlUdfTest, VisitorKeepsTheFirstNonConstantExpressionFirst) {
    ASSERT_EQ(0, ZY_MODL_create_exp("w1=7"));
    const zy_tag_t f = block("w1*2", "w1+1", "w1*3", 300, 0, 0);
    tag_t* found = nullptr;
    CM_traverse_object(f, ZY_MODL__collect_expression_cb, nullptr, &found);
    ASSERT_NE(nullptr, found);
    const FEAT_record* rec = CM_ask_object_of_eid(f);
    EXPECT_EQ(rec->sizes[0], found[0]);
    SM_free(found);
    // A constant is never stored.
    found = nullptr;
    CM_traverse_object(rec->sizes[0], ZY_MODL__collect_expression_cb, nullptr, &found);
    EXPECT_EQ(rec->sizes[0], found[0]);
    SM_free(found);
    const zy_tag_t constant = body_of(blk_) ? CM_ask_object_of_eid(blk_)->sizes[0] : NULL_TAG;
    found = nullptr;
    CM_traverse_object(constant, ZY_MODL__collect_expression_cb, nullptr, &found);
    EXPECT_EQ(nullptr, found);
}

// --- Definition records ------------------------------------------------------------

TEST_F(ModlUdfTest, AskThenCreateGivesAnEqualRecord) {
    const zy_tag_t def = define();
    ZY_MODL_udfs_def_data_t d{};
    ASSERT_EQ(0, ZY_MODL_udfs_ask_def_data(def, &d));
    ASSERT_EQ(1, d.num_features);
    EXPECT_EQ(cyl_, d.features[0]);
    ASSERT_EQ(1, d.num_expressions);
    EXPECT_STREQ("dia=10", d.expressions[0]->assignment);
    EXPECT_STREQ("Value 1", d.expressions[0]->text);
    ASSERT_EQ(1, d.num_references);
    EXPECT_EQ(body_, d.references[0]);
    EXPECT_STREQ("Target body", d.reference_texts[0]);
    EXPECT_STREQ("hole pattern", d.name);
    EXPECT_EQ(1, d.def_flag);

    zy_tag_t again = NULL_TAG;
    ASSERT_EQ(0, ZY_MODL_udfs_create_def(&again, &d));
    ZY_MODL_udfs_def_data_t e{};
    ASSERT_EQ(0, ZY_MODL_udfs_ask_def_data(again, &e));
    EXPECT_EQ(d.features[0], e.features[0]);
    EXPECT_STREQ(d.expressions[0]->assignment, e.expressions[0]->assignment);
    EXPECT_EQ(d.references[0], e.references[0]);
    EXPECT_STREQ(d.name, e.name);
    ZY_MODL_free_udfs_def_data(&e);

    ZY_MODL_free_udfs_def_data(&d);
    EXPECT_EQ(nullptr, d.features);
    EXPECT_EQ(nullptr, d.expressions);
    EXPECT_EQ(nullptr, d.references);
    EXPECT_EQ(nullptr, d.reference_texts);
    EXPECT_EQ(1, d.num_features);
    EXPECT_EQ(1, d.num_expressions);
    EXPECT_EQ(1, d.num_references);
}

TEST_F(ModlUdfTest, RedefineMovesTheDefinitionLastAndKeepsItsName) {
    const zy_tag_t def = define();
    const zy_tag_t later = block("5", "5", "5", 300, 0, 0);
    DefRecord r({cyl_}, {}, {body_});
    std::snprintf(r.data.name, sizeof r.data.name, "ignored");
    ASSERT_EQ(0, ZY_MODL_udfs_redefine_def(def, &r.data));
    EXPECT_GT(CM_ask_object_of_eid(def)->time_stamp, CM_ask_object_of_eid(later)->time_stamp);
    ZY_MODL_udfs_def_data_t d{};
    ASSERT_EQ(0, ZY_MODL_udfs_ask_def_data(def, &d));
    EXPECT_EQ(0, d.num_expressions);
    EXPECT_STREQ("hole pattern", d.name);
    ZY_MODL_free_udfs_def_data(&d);
    // A refused record leaves the definition where it was.
    const int stamp = CM_ask_object_of_eid(def)->time_stamp;
    DefRecord bad({cyl_}, {"no_such=1"}, {body_});
    EXPECT_EQ(875179, ZY_MODL_udfs_redefine_def(def, &bad.data));
    EXPECT_EQ(stamp, CM_ask_object_of_eid(def)->time_stamp);
}

TEST_F(ModlUdfTest, DefinitionChecksDecideTheirCodes) {
    ZY_MODL_udfs_def_data_t d{};
    DefRecord r({cyl_}, {}, {body_});
    EXPECT_EQ(875033, ZY_MODL_udfs_ask_def_data(blk_, &d));
    EXPECT_EQ(875033, ZY_MODL_udfs_redefine_def(blk_, &r.data));
    EXPECT_EQ(875179, ZY_MODL_udfs_ask_def_data(NULL_TAG, &d));
    EXPECT_EQ(875179, ZY_MODL_udfs_redefine_def(NULL_TAG, &r.data));
    EXPECT_EQ(1105004, ZY_MODL_udfs_create_def(nullptr, &r.data));
    zy_tag_t def = NULL_TAG;
    EXPECT_EQ(1105005, ZY_MODL_udfs_create_def(&def, nullptr));
}

// --- Insertion, edit and explosion -------------------------------------------------------

TEST_F(ModlUdfTest, InsertEditExplodeGiveTheVolumes) {
    const zy_tag_t def = define();
    const zy_tag_t target = second_part();
    zy_tag_t ins = NULL_TAG;
    ASSERT_EQ(0, insert(def, target, "8", &ins));
    ASSERT_NE(NULL_TAG, ins);
    EXPECT_NEAR(expected(8), volume_of(target), 1e-6 * expected(8));
    // The original is untouched.
    EXPECT_NEAR(expected(10), volume_of(body_), 1e-6 * expected(10));

    zy_tag_t* feats = nullptr;
    int n = 0;
    ASSERT_EQ(0, ZY_MODL_ask_features_of_udf(ins, &feats, &n));
    ASSERT_EQ(1, n);
    ZY_free(feats);

    ZY_MODL_udf_exp_data_t exps;
    ZY_MODL_udf_ref_data_t refs;
    ASSERT_EQ(0, ZY_MODL_ask_instantiated_udf(ins, &exps, &refs));
    ASSERT_EQ(1, exps.num_exps);
    EXPECT_EQ(dia(), exps.exps[0]);
    ASSERT_EQ(1, refs.num_refs);
    EXPECT_EQ(target, refs.old_refs[0]);
    refs.new_refs = static_cast<zy_tag_t*>(SM_alloc(sizeof(zy_tag_t)));
    refs.new_refs[0] = target;
    exps.values = static_cast<char**>(SM_alloc(sizeof(char*)));
    exps.values[0] = SM_string_copy("12");
    const int marks = UNDO_QV_ask_number_of_marks(2);
    ASSERT_EQ(0, ZY_MODL_edit_instantiated_udf(ins, 0, &exps, &refs));
    EXPECT_EQ(marks, UNDO_QV_ask_number_of_marks(2));
    EXPECT_NEAR(expected(12), volume_of(target), 1e-6 * expected(12));

    ASSERT_EQ(0, ZY_MODL_edit_instantiated_udf(ins, 1, nullptr, nullptr));
    EXPECT_EQ(nullptr, CM_ask_object_of_eid(ins));
    EXPECT_NEAR(expected(12), volume_of(target), 1e-6 * expected(12));
    ZY_MODL_udf_free_exp_data(&exps);
    ZY_MODL_udf_free_ref_data(&refs);
}

// A value of a flat sum of 400,000 terms is refused at the insertion (its
// chain is too deep), not a stack overflow; a short one inserts.
TEST_F(ModlUdfTest, LongFlatValuesAreRefused) {
    const zy_tag_t def = define();
    const zy_tag_t target = second_part();
    std::string value = "1";
    for (int i = 0; i < 400000; ++i) value += "+1";
    zy_tag_t ins = 99;
    EXPECT_NE(0, insert(def, target, value.c_str(), &ins));
    EXPECT_EQ(NULL_TAG, ins);
    EXPECT_NEAR(100.0 * 50 * 20, volume_of(target), 1e-6);
    ASSERT_EQ(0, insert(def, target, "1+1+1+1+4", &ins));
    EXPECT_NEAR(expected(8), volume_of(target), 1e-6 * expected(8));
}

TEST_F(ModlUdfTest, PlainInsertionTakesPairsAndValues) {
    const zy_tag_t def = define();
    const zy_tag_t target = second_part();
    zy_tag_t old_refs[1] = {body_}, new_refs[1] = {target}, exps[1] = {dia()};
    char* values[1] = {const_cast<char*>("dia=6")};
    zy_tag_t ins = 99;
    ASSERT_EQ(0, ZY_MODL_create_instantiated_udf(def, const_cast<char*>("copy"), old_refs, new_refs, 1, exps, values,
                                                 1, &ins));
    ASSERT_NE(NULL_TAG, ins);
    EXPECT_NEAR(expected(6), volume_of(target), 1e-6 * expected(6));
}

TEST_F(ModlUdfTest, FailedEditLeavesLockModelAndMarks) {
    const zy_tag_t def = define();
    const zy_tag_t target = second_part();
    zy_tag_t ins = NULL_TAG;
    ASSERT_EQ(0, insert(def, target, "8", &ins));
    for (bool locked : {false, true}) {
        UPDATE_set_lock_state(locked);
        zy_tag_t foreign[1] = {EXP::find(second_, "p0") ? EXP::find(second_, "p0") : target};
        char* values[1] = {const_cast<char*>("3")};
        ZY_MODL_udf_exp_data_t exps{1, foreign, values};
        ZY_MODL_udf_ref_data_t refs{};
        const int marks = UNDO_QV_ask_number_of_marks(2);
        EXPECT_EQ(875438, ZY_MODL_edit_instantiated_udf(ins, 0, &exps, &refs));
        EXPECT_EQ(locked, UPDATE_lock());
        EXPECT_EQ(marks, UNDO_QV_ask_number_of_marks(2));
    }
    UPDATE_set_lock_state(false);
    EXPECT_NEAR(expected(8), volume_of(target), 1e-6 * expected(8));
}

TEST_F(ModlUdfTest, ReferenceChecksRefuseAndLeaveNothing) {
    const zy_tag_t def = define();
    const zy_tag_t target = second_part();
    const size_t features = FEAT_ask_features(second_).size();
    struct Case {
        const char* what;
        zy_tag_t old_ref, new_ref;
        int num_refs;
        int code;
    } cases[] = {
        {"a face for a body of another part", body_, faces(target)[0], 1, 0},
        {"an old reference not of the definition", target, target, 1, 875439},
        {"fewer references than the definition", body_, target, 0, 875439},
        {"an expression not of the definition", body_, target, 1, 875438},
    };
    for (const Case& c : cases) {
        if (c.code == 0) continue;
        zy_tag_t olds[1] = {c.old_ref}, news[1] = {c.new_ref};
        zy_tag_t exp_tags[1] = {c.code == 875438 ? target : dia()};
        char* values[1] = {const_cast<char*>("7")};
        ZY_MODL_udf_exp_data_t exps{1, exp_tags, values};
        ZY_MODL_udf_ref_data_t refs{c.num_refs, olds, news, nullptr, nullptr};
        zy_tag_t ins = NULL_TAG;
        const int marks = UNDO_QV_ask_number_of_marks(2);
        const long blocks = HOST_TEST_live_blocks();
        EXPECT_EQ(c.code, ZY_MODL_create_instantiated_udf1(def, &exps, &refs, &ins)) << c.what;
        EXPECT_EQ(NULL_TAG, ins) << c.what;
        EXPECT_EQ(marks, UNDO_QV_ask_number_of_marks(2)) << c.what;
        EXPECT_EQ(blocks, HOST_TEST_live_blocks()) << c.what;
        EXPECT_EQ(features, FEAT_ask_features(second_).size()) << c.what;
    }
}

TEST_F(ModlUdfTest, NullSecondReferenceIsLoggedAndRefused) {
    const zy_tag_t def = define();
    zy_tag_t olds[2] = {body_, body_}, news[2] = {body_, NULL_TAG};
    ZY_MODL_udf_exp_data_t exps{};
    ZY_MODL_udf_ref_data_t refs{2, olds, news, nullptr, nullptr};
    zy_tag_t ins = 77;
    HOST_TEST_capture_log(1);
    EXPECT_EQ(875008, ZY_MODL_create_instantiated_udf1(def, &exps, &refs, &ins));
    const std::string log = HOST_TEST_take_log();
    HOST_TEST_capture_log(0);
    EXPECT_NE(std::string::npos, log.find("*** ERROR from zyroutine:"));
    EXPECT_NE(std::string::npos, log.find("New reference (parent) #2 passed in from zyroutine is NULL_TAG"));
    EXPECT_NE(std::string::npos, log.find("ZY_MODL_create_instantiated_udf1(...) exits now!"));
    EXPECT_EQ(77u, ins);
}

TEST_F(ModlUdfTest, InstanceAndDefinitionChecks) {
    const zy_tag_t def = define();
    const zy_tag_t target = second_part();
    zy_tag_t ins = NULL_TAG;
    ASSERT_EQ(0, insert(def, target, "8", &ins));
    ZY_MODL_udf_exp_data_t exps;
    ZY_MODL_udf_ref_data_t refs;
    EXPECT_EQ(875233, ZY_MODL_udf_init_insert_data_from_def(ins, &exps, &refs));
    EXPECT_EQ(nullptr, refs.old_refs);
    EXPECT_EQ(875033, ZY_MODL_ask_instantiated_udf(def, &exps, &refs));
    EXPECT_EQ(0, exps.num_exps);
    EXPECT_EQ(875027, ZY_MODL_ask_instantiated_udf(NULL_TAG, &exps, &refs));
    EXPECT_EQ(875008, ZY_MODL_ask_instantiated_udf(target, &exps, &refs));
    uint8_t required = 1;
    int n = 5;
    zy_tag_t* objects = reinterpret_cast<zy_tag_t*>(&n);
    EXPECT_EQ(875233, ZY_MODL_require_udf_mapping_for_insert(ins, &required, &n, &objects));
    EXPECT_EQ(0, required);
    EXPECT_EQ(0, n);
    EXPECT_EQ(nullptr, objects);
    EXPECT_EQ(0, ZY_MODL_require_udf_mapping_for_insert(def, &required, &n, &objects));
    EXPECT_EQ(0, required);
    EXPECT_EQ(nullptr, objects);
    // A part in other units is reported before the class.
    zy_tag_t inch = NULL_TAG;
    ASSERT_EQ(0, ZY_PART_new(path("inch.prt").c_str(), ZY_PART_ENGLISH, &inch));
    EXPECT_EQ(641078, ZY_MODL_udf_init_insert_data_from_def(ins, &exps, &refs));
    EXPECT_EQ(641078, ZY_MODL_ask_instantiated_udf(def, &exps, &refs));
}

// --- Mapping routines --------------------------------------------------------------------

int udf_seven(zy_tag_t, ZY_MODL_udf_ref_data_t*) { return 7; }
int udf_zero(zy_tag_t, ZY_MODL_udf_ref_data_t*) { return 0; }
int udf_throws(zy_tag_t, ZY_MODL_udf_ref_data_t*) { throw std::runtime_error("mapping routine failed"); }

TEST_F(ModlUdfTest, MappingRoutinesRunFromTheSlot) {
    const zy_tag_t def = define();
    ZY_MODL_udf_mapping_routine_t r = udf_zero;
    EXPECT_EQ(0, ZY_MODL_ask_udf_mapping_routine(&r));
    EXPECT_EQ(nullptr, r);
    EXPECT_EQ(0, ZY_MODL_register_udf_mapping_routine(udf_seven));
    EXPECT_EQ(0, ZY_MODL_register_udf_mapping_routine(udf_zero));
    EXPECT_EQ(0, ZY_MODL_ask_udf_mapping_routine(&r));
    EXPECT_EQ(udf_zero, r);
    EXPECT_EQ(0, ZY_MODL_ask_udf_mapping_for_insert(def, nullptr));

    EXPECT_EQ(0, ZY_MODL_register_udf_mapping_routine(udf_seven));
    EXPECT_EQ(7, ZY_MODL_ask_udf_mapping_for_insert(def, nullptr));
    EXPECT_EQ(7, ZY_MODL_ask_udf_mapping_for_edit(def, nullptr));
    // A nonzero routine stops an insertion with its code, leaving nothing.
    const zy_tag_t target = second_part();
    const size_t features = FEAT_ask_features(second_).size();
    zy_tag_t ins = NULL_TAG;
    EXPECT_EQ(7, insert(def, target, "8", &ins));
    EXPECT_EQ(features, FEAT_ask_features(second_).size());
    EXPECT_STREQ("1", getenv("VRAX_OLD_STYLE_STAGING_VIEW"));
    ENV_set_variable("VRAX_OLD_STYLE_STAGING_VIEW", nullptr);

    EXPECT_EQ(0, ZY_MODL_register_udf_mapping_routine(udf_throws));
    HOST_TEST_capture_log(1);
    EXPECT_EQ(0, ZY_MODL_ask_udf_mapping_for_insert(def, nullptr));
    const std::string log = HOST_TEST_take_log();
    HOST_TEST_capture_log(0);
    EXPECT_NE(std::string::npos, log.find("User induced error caught in UDF mapping callback."));

    EXPECT_EQ(0, ZY_MODL_register_udf_mapping_routine(nullptr));
    EXPECT_EQ(0, ZY_MODL_ask_udf_mapping_routine(&r));
    EXPECT_EQ(nullptr, r);
    EXPECT_EQ(0, ZY_MODL_register_udf_mapping_routine(udf_seven));
    EXPECT_EQ(0, ZY_MODL_unregister_udf_mapping_routine());
    EXPECT_EQ(0, ZY_MODL_ask_udf_mapping_for_insert(def, nullptr));
}

// --- Records -------------------------------------------------------------------------------

TEST_F(ModlUdfTest, RecordsInitAndFree) {
    ZY_MODL_udf_mapping_data_t m;
    std::memset(&m, 0x5a, sizeof m);
    ZY_MODL_udf_init_mapping_data(&m);
    EXPECT_EQ(0, m.num_objects);
    EXPECT_EQ(nullptr, m.old_objects);
    // With no objects only the flags are released.
    m.reverse_flags = static_cast<int*>(SM_alloc(sizeof(int)));
    zy_tag_t kept[1] = {1};
    m.old_objects = kept;
    ZY_MODL_udf_free_mapping_data(&m);
    EXPECT_EQ(nullptr, m.reverse_flags);
    EXPECT_EQ(kept, m.old_objects);

    const zy_tag_t def = define();
    ZY_MODL_udf_exp_data_t exps;
    ZY_MODL_udf_ref_data_t refs;
    ASSERT_EQ(0, ZY_MODL_udf_init_insert_data_from_def(def, &exps, &refs));
    ASSERT_EQ(1, refs.num_refs);
    EXPECT_EQ(body_, refs.old_refs[0]);
    EXPECT_EQ(nullptr, refs.new_refs);
    EXPECT_EQ(0, refs.reverse_dirs[0]);
    ASSERT_NE(nullptr, refs.mappings);
    EXPECT_EQ(nullptr, exps.values);
    ZY_MODL_udf_free_ref_data(&refs);
    ZY_MODL_udf_free_exp_data(&exps);
    EXPECT_EQ(nullptr, refs.old_refs);
    EXPECT_EQ(nullptr, refs.mappings);
    EXPECT_EQ(nullptr, refs.reverse_dirs);
    ZY_MODL_udf_free_ref_data(nullptr);
    ZY_MODL_udf_free_exp_data(nullptr);
}

// --- Files -----------------------------------------------------------------------------------

TEST_F(ModlUdfTest, DefinitionAndInstanceComeBackOnOpen) {
    const zy_tag_t def = define();
    const zy_tag_t target = second_part();
    zy_tag_t ins = NULL_TAG;
    ASSERT_EQ(0, insert(def, target, "8", &ins));
    int count = 0;
    zy_tag_t* parts = nullptr;
    int* errors = nullptr;
    ASSERT_EQ(0, ZY_PART_save_all(&count, &parts, &errors));
    ZY_free(parts);
    ZY_free(errors);
    ASSERT_EQ(0, ZY_PART_close_all());
    ZY_PART_load_status_s ls;
    zy_tag_t a = NULL_TAG, b = NULL_TAG;
    ASSERT_EQ(0, ZY_PART_open(path("part.prt").c_str(), &a, &ls));
    ZY_PART_free_load_status(&ls);
    ASSERT_EQ(0, ZY_PART_open(path("second.prt").c_str(), &b, &ls));
    ZY_PART_free_load_status(&ls);
    tag_t def2 = 0, ins2 = 0;
    for (FEAT_record* f : FEAT_ask_features(a))
        if (UDFS_is_definition(f)) def2 = f->Tag();
    for (FEAT_record* f : FEAT_ask_features(b))
        if (UDFS_is_instance(f)) ins2 = f->Tag();
    ASSERT_NE(0u, def2);
    ASSERT_NE(0u, ins2);
    ZY_MODL_udfs_def_data_t d{};
    ASSERT_EQ(0, ZY_MODL_udfs_ask_def_data(def2, &d));
    EXPECT_STREQ("dia=10", d.expressions[0]->assignment);
    EXPECT_STREQ("hole pattern", d.name);
    EXPECT_NE(NULL_TAG, d.references[0]);
    ZY_MODL_free_udfs_def_data(&d);
    ZY_MODL_udf_exp_data_t exps;
    ZY_MODL_udf_ref_data_t refs;
    ASSERT_EQ(0, ZY_MODL_ask_instantiated_udf(ins2, &exps, &refs));
    ASSERT_EQ(1, exps.num_exps);
    ASSERT_EQ(1, refs.num_refs);
    refs.new_refs = static_cast<zy_tag_t*>(SM_alloc(sizeof(zy_tag_t)));
    refs.new_refs[0] = refs.old_refs[0];
    exps.values = static_cast<char**>(SM_alloc(sizeof(char*)));
    exps.values[0] = SM_string_copy("12");
    ASSERT_EQ(0, ZY_MODL_edit_instantiated_udf(ins2, 0, &exps, &refs));
    EXPECT_NEAR(expected(12), volume_of(refs.old_refs[0]), 1e-6 * expected(12));
    ZY_MODL_udf_free_exp_data(&exps);
    ZY_MODL_udf_free_ref_data(&refs);
}

}  // namespace zyt_modl_udf_test

namespace zyt_modl_udf_test {

// A hole placed on the top face of the first block, defined with that face
// or the block as its reference: its placement face must be named again.
class ModlUdfMappingTest : public ModlUdfTest {
protected:
    zy_tag_t top(zy_tag_t body) {
        for (zy_tag_t f : faces(body)) {
            int type = 0, norm = 0;
            double p[3], d[3], box[6], r, rd;
            if (ZY_MODL_ask_face_data(f, &type, p, d, box, &r, &rd, &norm) == 0 && type == 22 &&
                std::fabs(d[2] * norm - 1) < 1e-9 && std::fabs(box[2] - 20) < 1e-9)
                return f;
        }
        return NULL_TAG;
    }
    zy_tag_t hole() {
        EXPECT_EQ(0, ZY_MODL_create_exp("hd=6"));
        double loc[3] = {20, 25, 20}, down[3] = {0, 0, -1};
        zy_tag_t h = NULL_TAG;
        EXPECT_EQ(0, ZY_MODL_create_simple_hole(loc, down, const_cast<char*>("hd"), const_cast<char*>("10"),
                                                const_cast<char*>("0"), top(body_), NULL_TAG, &h));
        return h;
    }
};

TEST_F(ModlUdfMappingTest, PlacementFaceIsMappedOntoTheNewReference) {
    const zy_tag_t h = hole();
    const zy_tag_t top_a = top(body_);
    struct Case {
        const char* what;
        bool face_reference;
        int new_object;  // 0 the new block's top, 1 the old top, 2 a face of the new block's side
        int code;
    } cases[] = {
        {"the top face as the reference", true, 0, 0},
        {"the block as the reference, its top mapped", false, 0, 0},
        {"the block as the reference, the old top left", false, 1, 875440},
        {"the block as the reference, a face of another body", false, 2, 875440},
    };
    const double hole_volume = kPi * 9 * 10;
    int made = 0;
    for (const Case& c : cases) {
        // Each definition is made in the first part.
        ASSERT_EQ(0, ZY_PART_set_display_part(part_));
        DefRecord r({h}, {"hd=6"}, {c.face_reference ? top_a : body_});
        zy_tag_t def = NULL_TAG;
        ASSERT_EQ(0, ZY_MODL_udfs_create_def(&def, &r.data)) << c.what;
        uint8_t required = 0;
        int n = 0;
        zy_tag_t* objects = nullptr;
        ASSERT_EQ(0, ZY_MODL_require_udf_mapping_for_insert(def, &required, &n, &objects));
        EXPECT_EQ(1, required) << c.what;
        ASSERT_EQ(1, n) << c.what;
        EXPECT_EQ(top_a, objects[0]) << c.what;
        ZY_free(objects);
        const zy_tag_t target = second_part(("target" + std::to_string(++made) + ".prt").c_str());
        const zy_tag_t top_b = top(target);
        ZY_MODL_udf_exp_data_t exps;
        ZY_MODL_udf_ref_data_t refs;
        ASSERT_EQ(0, ZY_MODL_udf_init_insert_data_from_def(def, &exps, &refs));
        ASSERT_NE(nullptr, refs.mappings);
        ASSERT_EQ(1, refs.mappings[0].num_objects) << c.what;
        EXPECT_EQ(top_a, refs.mappings[0].old_objects[0]);
        refs.new_refs = static_cast<zy_tag_t*>(SM_alloc(sizeof(zy_tag_t)));
        refs.new_refs[0] = c.face_reference ? top_b : target;
        refs.mappings[0].new_objects[0] = c.new_object == 0 ? top_b : c.new_object == 1 ? top_a : faces(body_)[0];
        const double before = volume_of(target);
        zy_tag_t ins = NULL_TAG;
        EXPECT_EQ(c.code, ZY_MODL_create_instantiated_udf1(def, &exps, &refs, &ins)) << c.what;
        if (c.code == 0)
            EXPECT_NEAR(before - hole_volume, volume_of(target), 1e-6 * before) << c.what;
        else
            EXPECT_NEAR(before, volume_of(target), 1e-9 * before) << c.what;
        ZY_MODL_udf_free_exp_data(&exps);
        ZY_MODL_udf_free_ref_data(&refs);
    }
}

}  // namespace zyt_modl_udf_test

namespace zyt_modl_udf_test {

// A collector of three faces of the first block as the reference: the
// hole's placement face, its third member, is given as position 2, and a
// plain face given for the collector is wrapped in a new collector.
TEST_F(ModlUdfMappingTest, CollectorMembersGoByPosition) {
    const zy_tag_t h = hole();
    const zy_tag_t top_a = top(body_);
    std::vector<zy_tag_t> others;
    for (zy_tag_t f : faces(body_))
        if (f != top_a && others.size() < 2) others.push_back(f);
    const tag_t collector = SC_collector_from_faces({others[0], others[1], top_a});
    ASSERT_NE(0u, collector);
    DefRecord r({h}, {"hd=6"}, {collector});
    zy_tag_t def = NULL_TAG;
    ASSERT_EQ(0, ZY_MODL_udfs_create_def(&def, &r.data));

    const zy_tag_t target = second_part();
    const zy_tag_t top_b = top(target);
    ZY_MODL_udf_exp_data_t exps;
    ZY_MODL_udf_ref_data_t refs;
    ASSERT_EQ(0, ZY_MODL_udf_init_insert_data_from_def(def, &exps, &refs));
    ASSERT_EQ(1, refs.mappings[0].num_objects);
    EXPECT_EQ(2u, refs.mappings[0].old_objects[0]);
    refs.new_refs = static_cast<zy_tag_t*>(SM_alloc(sizeof(zy_tag_t)));
    refs.new_refs[0] = top_b;
    refs.mappings[0].new_objects[0] = 0;  // the one member of the wrapping collector
    const double before = volume_of(target);
    zy_tag_t ins = NULL_TAG;
    ASSERT_EQ(0, ZY_MODL_create_instantiated_udf1(def, &exps, &refs, &ins));
    EXPECT_TRUE(SC_is_collector(refs.new_refs[0]));
    EXPECT_EQ(std::vector<tag_t>{top_b}, SC_ask_faces(refs.new_refs[0]));
    EXPECT_NEAR(before - kPi * 9 * 10, volume_of(target), 1e-6 * before);
    ZY_MODL_udf_free_exp_data(&exps);
    ZY_MODL_udf_free_ref_data(&refs);
}

}  // namespace zyt_modl_udf_test

namespace zyt_modl_udf_test {

TEST_F(ModlUdfTest, InstanceParameterRecordGivesTheOfferedValues) {
    const zy_tag_t def = define();
    const zy_tag_t target = second_part();
    zy_tag_t ins = NULL_TAG;
    ASSERT_EQ(0, insert(def, target, "8", &ins));
    char* name = nullptr;
    char** prompts = nullptr;
    char** values = nullptr;
    int n = 0;
    ASSERT_EQ(0, ZY_MODL_ask_udf_parms(ins, &name, &prompts, &values, &n));
    EXPECT_STREQ("hole pattern", name);
    ASSERT_EQ(1, n);
    EXPECT_STREQ("Value 1", prompts[0]);
    EXPECT_STREQ("8", values[0]);
    ZY_free(name);
    ZY_free_string_array(n, prompts);
    ZY_free_string_array(n, values);
}

}  // namespace zyt_modl_udf_test

namespace zyt_modl_udf_test {

// The cylinder's definition with a second reference: a section of edges
// of the first block.  A plain edge given for a one-rule section is
// wrapped in a new section of the old rule's type; mapped members go by
// position and must name members of both sections.
// A section in the part of `owner` of one section rule per entry of
// `rules`, each a curve rule 28 of those edges or curves.
zy_tag_t udf_section(zy_tag_t owner, const std::vector<std::vector<zy_tag_t>>& rules) {
    std::vector<ZY_SC_section_data_t> data;
    for (const std::vector<zy_tag_t>& e : rules) {
        ZY_SC_section_data_t d;
        ZY_MODL_initialize_section_data(&d);
        d.num_rules = 1;
        d.rule_types = static_cast<int*>(SM_alloc(sizeof(int)));
        d.rule_types[0] = 28;
        d.rules = static_cast<ZY_SC_input_data_t*>(SM_alloc(sizeof(ZY_SC_input_data_t)));
        ZY_MODL_init_sc_input_data(28, &d.rules[0]);
        d.rules[0].curve_dumb_input.num_curves = static_cast<int>(e.size());
        d.rules[0].curve_dumb_input.curves = static_cast<zy_tag_t*>(SM_alloc(e.size() * sizeof(zy_tag_t)));
        std::copy(e.begin(), e.end(), d.rules[0].curve_dumb_input.curves);
        data.push_back(d);
    }
    double o[3] = {0, 0, 0};
    zy_tag_t s = NULL_TAG;
    EXPECT_EQ(0, ZY_MODL_create_section(owner, static_cast<int>(data.size()), data.data(), NULL_TAG, o, o, 0, &s));
    for (auto& d : data) ZY_MODL_free_section_data(&d);
    return s;
}

class ModlUdfSectionTest : public ModlUdfTest {
protected:
    // A section of `body`'s first edges, one rule of curve rule 28 per
    // entry of `sizes` (that many edges each).
    zy_tag_t section_of_edges(zy_tag_t body, const std::vector<int>& sizes, size_t first = 0) {
        const std::vector<zy_tag_t> e = edges(body);
        std::vector<std::vector<zy_tag_t>> rules;
        size_t next = first;
        for (int n : sizes) {
            rules.emplace_back(e.begin() + static_cast<long>(next), e.begin() + static_cast<long>(next + n));
            next += static_cast<size_t>(n);
        }
        return udf_section(body, rules);
    }
    zy_tag_t define_with(zy_tag_t section) {
        DefRecord r({cyl_}, {"dia=10"}, {body_, section});
        zy_tag_t def = NULL_TAG;
        EXPECT_EQ(0, ZY_MODL_udfs_create_def(&def, &r.data));
        return def;
    }
    // Inserts with the target body and `second` for the section; `mapping`
    // (old position, new position) when given.
    int insert_with(zy_tag_t def, zy_tag_t target, zy_tag_t* second, const std::vector<std::pair<int, int>>& mapping,
                    zy_tag_t* instance) {
        ZY_MODL_udf_exp_data_t exps;
        ZY_MODL_udf_ref_data_t refs;
        EXPECT_EQ(0, ZY_MODL_udf_init_insert_data_from_def(def, &exps, &refs));
        EXPECT_EQ(2, refs.num_refs);
        refs.new_refs = static_cast<zy_tag_t*>(SM_alloc(2 * sizeof(zy_tag_t)));
        refs.new_refs[0] = target;
        refs.new_refs[1] = *second;
        ZY_MODL_udf_mapping_data_t& m = refs.mappings[1];
        ZY_MODL_udf_free_mapping_data(&m);
        ZY_MODL_udf_init_mapping_data(&m);
        if (!mapping.empty()) {
            const size_t n = mapping.size();
            m.num_objects = static_cast<int>(n);
            m.reverse_flags = static_cast<int*>(SM_alloc(n * sizeof(int)));
            m.old_objects = static_cast<zy_tag_t*>(SM_alloc(n * sizeof(zy_tag_t)));
            m.new_objects = static_cast<zy_tag_t*>(SM_alloc(n * sizeof(zy_tag_t)));
            for (size_t j = 0; j < n; ++j) {
                m.reverse_flags[j] = 0;
                m.old_objects[j] = static_cast<zy_tag_t>(mapping[j].first);
                m.new_objects[j] = static_cast<zy_tag_t>(mapping[j].second);
            }
        }
        exps.values = static_cast<char**>(SM_alloc(sizeof(char*)));
        exps.values[0] = SM_string_copy("8");
        const int rc = ZY_MODL_create_instantiated_udf1(def, &exps, &refs, instance);
        *second = refs.new_refs[1];
        ZY_MODL_udf_free_exp_data(&exps);
        ZY_MODL_udf_free_ref_data(&refs);
        return rc;
    }
};

TEST_F(ModlUdfSectionTest, PlainObjectForAOneRuleSectionIsWrapped) {
    const zy_tag_t one_rule = section_of_edges(body_, {2});
    const zy_tag_t two_rules = section_of_edges(body_, {1, 1});
    struct Case {
        const char* what;
        zy_tag_t section;
        bool give_face;
        std::vector<std::pair<int, int>> mapping;
        int code;
    } cases[] = {
        {"an edge for a one-rule section", one_rule, false, {}, 0},
        {"an edge for a one-rule section, its second member mapped", one_rule, false, {{1, 0}}, 0},
        {"a position past the old section's members", one_rule, false, {{2, 0}}, 875440},
        {"a position past the new section's members", one_rule, false, {{0, 1}}, 875440},
        {"an edge for a two-rule section stays an edge", two_rules, false, {}, 875439},
        {"a face is no curve of the rule and stays a face", one_rule, true, {}, 875439},
    };
    int made = 0;
    for (const Case& c : cases) {
        ASSERT_EQ(0, ZY_PART_set_display_part(part_));
        const zy_tag_t def = define_with(c.section);
        const zy_tag_t target = second_part(("section" + std::to_string(++made) + ".prt").c_str());
        const size_t features = FEAT_ask_features(second_).size();
        const zy_tag_t given = c.give_face ? faces(target)[0] : edges(target)[3];
        zy_tag_t second = given, ins = NULL_TAG;
        const long blocks = HOST_TEST_live_blocks();
        const int marks = UNDO_QV_ask_number_of_marks(2);
        EXPECT_EQ(c.code, insert_with(def, target, &second, c.mapping, &ins)) << c.what;
        EXPECT_EQ(marks, UNDO_QV_ask_number_of_marks(2)) << c.what;
        EXPECT_EQ(blocks, HOST_TEST_live_blocks()) << c.what;
        if (c.code != 0) {
            EXPECT_EQ(NULL_TAG, ins) << c.what;
            EXPECT_EQ(features, FEAT_ask_features(second_).size()) << c.what;
            if (c.code == 875439) { EXPECT_EQ(given, second) << c.what; }
            continue;
        }
        ASSERT_NE(NULL_TAG, ins) << c.what;
        ASSERT_TRUE(SC_is_section(second)) << c.what;
        EXPECT_EQ(std::vector<tag_t>{given}, SC_section_ask_curves(second)) << c.what;
        EXPECT_EQ(std::vector<int>{28}, SC_section_ask_rule_types(second)) << c.what;
        EXPECT_NEAR(expected(8), volume_of(target), 1e-6 * expected(8)) << c.what;
    }
}

TEST_F(ModlUdfSectionTest, EditGivesTheInstanceSectionTheNewRules) {
    const zy_tag_t def = define_with(section_of_edges(body_, {1}));
    const zy_tag_t target = second_part();
    zy_tag_t second = edges(target)[0], ins = NULL_TAG;
    ASSERT_EQ(0, insert_with(def, target, &second, {}, &ins));
    const zy_tag_t replacement = section_of_edges(target, {2, 1}, 4);
    const std::vector<tag_t> wanted = SC_section_ask_curves(replacement);
    ASSERT_EQ(3u, wanted.size());
    // A section of another part cannot give its rules to the instance's.
    ASSERT_EQ(0, ZY_PART_set_display_part(part_));
    const zy_tag_t foreign = section_of_edges(body_, {1}, 6);
    ASSERT_EQ(0, ZY_PART_set_display_part(second_));
    struct Case {
        const char* what;
        zy_tag_t new_section;
        int code;
        std::vector<tag_t> curves_after;
    } cases[] = {
        {"a section of another part", foreign, 875424, {edges(target)[0]}},
        {"a section of the part", replacement, 0, wanted},
    };
    for (const Case& c : cases) {
        ZY_MODL_udf_exp_data_t exps;
        ZY_MODL_udf_ref_data_t refs;
        ASSERT_EQ(0, ZY_MODL_ask_instantiated_udf(ins, &exps, &refs));
        ASSERT_EQ(2, refs.num_refs);
        EXPECT_EQ(second, refs.old_refs[1]) << c.what;
        refs.new_refs = static_cast<zy_tag_t*>(SM_alloc(2 * sizeof(zy_tag_t)));
        refs.new_refs[0] = target;
        refs.new_refs[1] = c.new_section;
        const bool locked = UPDATE_lock();
        EXPECT_EQ(c.code, ZY_MODL_edit_instantiated_udf(ins, 0, &exps, &refs)) << c.what;
        EXPECT_EQ(locked, UPDATE_lock()) << c.what;
        // The instance keeps its own section, which now gathers the curves.
        EXPECT_EQ(c.curves_after, SC_section_ask_curves(second)) << c.what;
        ZY_MODL_udf_free_exp_data(&exps);
        ZY_MODL_udf_free_ref_data(&refs);
        ASSERT_EQ(0, ZY_MODL_ask_instantiated_udf(ins, &exps, &refs));
        EXPECT_EQ(second, refs.old_refs[1]) << c.what;
        ZY_MODL_udf_free_exp_data(&exps);
        ZY_MODL_udf_free_ref_data(&refs);
    }
    EXPECT_NEAR(expected(8), volume_of(target), 1e-6 * expected(8));
}

}  // namespace zyt_modl_udf_test

namespace zyt_modl_udf_test {

// A slab of its own extruded from a block's top edges, defined with a
// section of those edges and the block as references: the edges are the
// section's members, given by position, and the copy extrudes the members
// of the new section that the positions name.
class ModlUdfSectionMembersTest : public ModlUdfMappingTest {
protected:
    std::vector<zy_tag_t> top_edges(zy_tag_t body) {
        zy_list_p_t l = nullptr;
        EXPECT_EQ(0, ZY_MODL_ask_face_edges(top(body), &l));
        return take_list(l);
    }
    zy_tag_t section_of(const std::vector<zy_tag_t>& e) { return udf_section(e[0], {e}); }
    // The slab's definition, on a block of its own (the fixture's first
    // block has a hole in its top).
    zy_tag_t define_slab() {
        const zy_tag_t plain = body_of(block("100", "50", "20", 300, 0, 0));
        const std::vector<zy_tag_t> old_edges = top_edges(plain);
        EXPECT_EQ(4u, old_edges.size());
        const zy_tag_t old_section = section_of(old_edges);
        const zy_tag_t ext = extrude_top(plain);
        DefRecord r({ext}, {"h=5"}, {old_section, plain});
        zy_tag_t def = NULL_TAG;
        EXPECT_EQ(0, ZY_MODL_udfs_create_def(&def, &r.data));
        return def;
    }
    zy_tag_t extrude_top(zy_tag_t body) {
        EXPECT_EQ(0, ZY_MODL_create_exp("h=5"));
        std::vector<zy_tag_t> e = top_edges(body);
        char* limits[2] = {const_cast<char*>("0"), const_cast<char*>("h")};
        double region[3] = {0, 0, 0}, dir[3] = {0, 0, 1};
        zy_list_p_t list = nullptr, features = nullptr;
        EXPECT_EQ(0, ZY_MODL_create_list(&list));
        for (zy_tag_t t : e) EXPECT_EQ(0, ZY_MODL_put_list_item(list, t));
        EXPECT_EQ(0, ZY_MODL_create_extruded(list, const_cast<char*>("0"), limits, region, dir, ZY_SIGN_NONE, &features));
        ZY_MODL_delete_list(&list);
        const std::vector<zy_tag_t> made = take_list(features);
        const zy_tag_t f = made.size() == 1 ? made[0] : NULL_TAG;
        return f;
    }
};

TEST_F(ModlUdfSectionMembersTest, MembersGoByPositionIntoTheCopy) {
    const zy_tag_t def = define_slab();
    ASSERT_NE(NULL_TAG, def);

    struct Case {
        const char* what;
        bool whole_section;  // else one plain edge, wrapped in a section of one member
        int code;
    } cases[] = {
        {"a section of the new block's top edges", true, 0},
        {"one plain edge: positions 1 to 3 name no member", false, 875440},
    };
    int made = 0;
    for (const Case& c : cases) {
        ASSERT_EQ(0, ZY_PART_set_display_part(part_));
        const zy_tag_t target = second_part(("members" + std::to_string(++made) + ".prt").c_str());
        const std::vector<zy_tag_t> new_edges = top_edges(target);
        ZY_MODL_udf_exp_data_t exps;
        ZY_MODL_udf_ref_data_t refs;
        ASSERT_EQ(0, ZY_MODL_udf_init_insert_data_from_def(def, &exps, &refs));
        ASSERT_EQ(2, refs.num_refs);
        // The edges lie on the section, the first reference: positions.
        ASSERT_EQ(4, refs.mappings[0].num_objects) << c.what;
        EXPECT_EQ(0, refs.mappings[1].num_objects) << c.what;
        std::vector<zy_tag_t> positions(refs.mappings[0].old_objects, refs.mappings[0].old_objects + 4);
        std::sort(positions.begin(), positions.end());
        EXPECT_EQ((std::vector<zy_tag_t>{0, 1, 2, 3}), positions) << c.what;
        refs.new_refs = static_cast<zy_tag_t*>(SM_alloc(2 * sizeof(zy_tag_t)));
        refs.new_refs[0] = c.whole_section ? section_of(new_edges) : new_edges[0];
        refs.new_refs[1] = target;
        exps.values = static_cast<char**>(SM_alloc(sizeof(char*)));
        exps.values[0] = SM_string_copy("7");
        const size_t features = FEAT_ask_features(second_).size();
        zy_tag_t ins = NULL_TAG;
        EXPECT_EQ(c.code, ZY_MODL_create_instantiated_udf1(def, &exps, &refs, &ins)) << c.what;
        if (c.code == 0) {
            zy_tag_t* copies = nullptr;
            int n = 0;
            ASSERT_EQ(0, ZY_MODL_ask_features_of_udf(ins, &copies, &n)) << c.what;
            ASSERT_EQ(1, n) << c.what;
            const zy_tag_t slab = body_of(copies[0]);
            ZY_free(copies);
            EXPECT_NEAR(100.0 * 50 * 7, volume_of(slab), 1e-6 * 35000) << c.what;
            double box[6];
            ASSERT_EQ(0, ZY_MODL_ask_bounding_box(slab, box));
            EXPECT_NEAR(20, box[2], 1e-9) << c.what;  // on the new block's top
            EXPECT_NEAR(0, box[0], 1e-9) << c.what;
        } else {
            EXPECT_EQ(NULL_TAG, ins) << c.what;
            EXPECT_EQ(features, FEAT_ask_features(second_).size()) << c.what;
        }
        ZY_MODL_udf_free_exp_data(&exps);
        ZY_MODL_udf_free_ref_data(&refs);
    }
}

}  // namespace zyt_modl_udf_test

namespace zyt_modl_udf_test {

// An edit that gives the instance's section another section keeps the
// instance's section, which takes the new rules, and moves the copy onto
// the members the positions name.
TEST_F(ModlUdfSectionMembersTest, EditMovesTheCopyOntoTheNewMembers) {
    const zy_tag_t def = define_slab();
    const zy_tag_t target = second_part();
    // A second block in the same part, at x = 300, made before the copy
    // (a feature cannot take inputs younger than itself).
    const zy_tag_t other = body_of(block("100", "50", "20", 300, 0, 0));
    ZY_MODL_udf_exp_data_t exps;
    ZY_MODL_udf_ref_data_t refs;
    ASSERT_EQ(0, ZY_MODL_udf_init_insert_data_from_def(def, &exps, &refs));
    ASSERT_EQ(4, refs.mappings[0].num_objects);
    const zy_tag_t section = section_of(top_edges(target));
    refs.new_refs = static_cast<zy_tag_t*>(SM_alloc(2 * sizeof(zy_tag_t)));
    refs.new_refs[0] = section;
    refs.new_refs[1] = target;
    zy_tag_t ins = NULL_TAG;
    ASSERT_EQ(0, ZY_MODL_create_instantiated_udf1(def, &exps, &refs, &ins));
    ZY_MODL_udf_free_exp_data(&exps);
    ZY_MODL_udf_free_ref_data(&refs);
    zy_tag_t* copies = nullptr;
    int n = 0;
    ASSERT_EQ(0, ZY_MODL_ask_features_of_udf(ins, &copies, &n));
    ASSERT_EQ(1, n);
    const zy_tag_t copy = copies[0];
    ZY_free(copies);

    const std::vector<zy_tag_t> other_edges = top_edges(other);
    const zy_tag_t replacement = section_of(other_edges);
    ASSERT_EQ(0, ZY_MODL_ask_instantiated_udf(ins, &exps, &refs));
    ASSERT_EQ(section, refs.old_refs[0]);
    ASSERT_EQ(4, refs.mappings[0].num_objects);
    EXPECT_EQ(nullptr, refs.mappings[0].new_objects);
    refs.mappings[0].new_objects = static_cast<zy_tag_t*>(SM_alloc(4 * sizeof(zy_tag_t)));
    std::copy(refs.mappings[0].old_objects, refs.mappings[0].old_objects + 4, refs.mappings[0].new_objects);
    refs.new_refs = static_cast<zy_tag_t*>(SM_alloc(2 * sizeof(zy_tag_t)));
    refs.new_refs[0] = replacement;
    refs.new_refs[1] = target;
    ASSERT_EQ(0, ZY_MODL_edit_instantiated_udf(ins, 0, &exps, &refs));
    ZY_MODL_udf_free_exp_data(&exps);
    ZY_MODL_udf_free_ref_data(&refs);

    EXPECT_EQ(SC_section_ask_curves(replacement), SC_section_ask_curves(section));
    double box[6];
    ASSERT_EQ(0, ZY_MODL_ask_bounding_box(body_of(copy), box));
    EXPECT_NEAR(300, box[0], 1e-9);
    EXPECT_NEAR(20, box[2], 1e-9);
    ASSERT_EQ(0, ZY_MODL_ask_instantiated_udf(ins, &exps, &refs));
    EXPECT_EQ(section, refs.old_refs[0]);
    ZY_MODL_udf_free_exp_data(&exps);
    ZY_MODL_udf_free_ref_data(&refs);
}

}  // namespace zyt_modl_udf_test
