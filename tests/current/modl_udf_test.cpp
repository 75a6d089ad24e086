// User-defined features: definitions and their candidate expressions, the
// records of insertion and edit, mapping routines, insertion, edit,
// explosion, save and reopen.
#include <gtest/gtest.h>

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
#include "host/testing.h"
#include "host/udf/udf.h"
#include "host/update/update.h"
#include "zy_assem.h"
#include "zy_modl.h"
#include "zy_modl_exp.h"
#include "zy_modl_place.h"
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
        EXPECT_EQ(c.code, ZY_MODL_create_instantiated_udf1(def, &exps, &refs, &ins)) << c.what;
        EXPECT_EQ(NULL_TAG, ins) << c.what;
        EXPECT_EQ(marks, UNDO_QV_ask_number_of_marks(2)) << c.what;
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
