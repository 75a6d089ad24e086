// The manufacturing module's services: the tag test, the object-class checks
// and their way back, objects made from the session's templates (kept in the
// part file with their parents), the parameter mapping of external programs,
// the module's start-up step, and the prologue of the manufacturing
// families (driven through the post-processor's array and command
// functions).
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "cam_support.h"
#include "host/error/error.h"
#include "host/part/part.h"
#include "zy_cam.h"
#include "zyapi/no/ind/zy_cam_internal.h"

namespace zyt_cam_test {

namespace {

// The code a raising call ends with (0 when it does not raise), and its message.
int code_of(const std::function<void()>& call, std::string* message = nullptr) {
    try {
        call();
    } catch (const TRX::Error::Exception& e) {
        if (message) *message = e.what();
        return e.askCode();
    }
    return 0;
}

size_t param_objects(tag_t part) {
    size_t n = 0;
    for (tag_t t : OM_ask_part_objects(part))
        if (OM_cast<TRX::PARAM>(TAG_ask_pointer_of_tag(t))) ++n;
    return n;
}

TRX::PARAM* param(tag_t tag) { return OM_cast<TRX::PARAM>(TAG_ask_pointer_of_tag(tag)); }

}  // namespace

TEST(CamTag, LiveObjectsAndPartsAreTagsOthersAreNot) {
    zytest::TempDir dir("zy_cam");
    ASSERT_EQ(0, ZY_initialize());
    zy_tag_t part = NULL_TAG;
    ASSERT_EQ(0, ZY_PART_new(dir.file("t.prt").c_str(), ZY_PART_METRIC, &part));
    tag_t object = HOST_TEST_create_test_object(part, "o", 1, 1.0, "", 0);
    tag_t gone = HOST_TEST_create_test_object(part, "g", 1, 1.0, "", 0);
    ASSERT_EQ(0, HOST_TEST_delete_object(gone));
    EXPECT_TRUE(ZY_CAM_is_tag_a_tag(part));
    EXPECT_TRUE(ZY_CAM_is_tag_a_tag(object));
    EXPECT_FALSE(ZY_CAM_is_tag_a_tag(NULL_TAG));
    EXPECT_FALSE(ZY_CAM_is_tag_a_tag(gone));
    EXPECT_FALSE(ZY_CAM_is_tag_a_tag(0x7fffffffu));
    EXPECT_FALSE(ZY_CAM_is_tag_a_tag(1));
    ZY_PART_close_all();
    // No initialisation needed, and a closed part's tags are gone.
    EXPECT_EQ(0, ZY_terminate());
    EXPECT_FALSE(ZY_CAM_is_tag_a_tag(object));
}

TEST_F(CamTest, ObjectClassCheckGivesOneCodePerFault) {
    tag_t object = HOST_TEST_create_test_object(part_, "o", 1, 1.0, "", 0);
    tag_t gone = HOST_TEST_create_test_object(part_, "g", 1, 1.0, "", 0);
    ASSERT_EQ(0, HOST_TEST_delete_object(gone));
    tag_t geom = ZY_CAM__create_from_template("hole_making", "FEATURE_GEOMETRY", NULL_TAG);
    const TRX::OM::ClassId fbm = TRX::FBM_geom::ThisClassId();
    struct Row {
        const char* what;
        tag_t tag;
        int code;
        std::string message;
    } rows[] = {
        {"deleted", gone, CAM_ERR_invalid_tag, "Integer " + std::to_string(static_cast<int>(gone)) + " is not a tag"},
        {"never issued", 0x7fffffffu, CAM_ERR_invalid_tag, "Integer 2147483647 is not a tag"},
        {"null", 0, CAM_ERR_invalid_tag, "Integer 0 is not a tag"},
        {"another class", object, CAM_ERR_wrong_type,
         "Tag " + std::to_string(static_cast<int>(object)) + " not desired type FBM_geom"},
        {"the class", geom, 0, ""},
    };
    for (const Row& r : rows) {
        std::string message;
        EXPECT_EQ(r.code, code_of([&] { ZY_CAM__ask_object_of_tag(r.tag, fbm, "FBM_geom"); }, &message)) << r.what;
        EXPECT_EQ(r.message, message) << r.what;
    }
    EXPECT_EQ(TAG_ask_pointer_of_tag(geom), ZY_CAM__ask_object_of_tag(geom, TRX::OM::Object::ThisClassId(), "OM_object"));
    // The way back: a tagged object gives its tag, a manager has none.
    EXPECT_EQ(geom, ZY_CAM__ask_tag_of_object(TAG_ask_pointer_of_tag(geom)));
    std::string message;
    EXPECT_EQ(CAM_ERR_not_tagged, code_of([&] { ZY_CAM__ask_tag_of_object(mom_); }, &message));
    EXPECT_NE(std::string::npos, message.find("is not a tagged object")) << message;
    EXPECT_EQ(CAM_ERR_not_tagged, code_of([&] { ZY_CAM__ask_tag_of_object(nullptr); }));
}

TEST_F(CamTest, ObjectFromTemplateCopiesItsTemplate) {
    tag_t a = ZY_CAM__create_from_template("hole_making", "FEATURE_GEOMETRY", NULL_TAG);
    tag_t b = ZY_CAM__create_from_template("hole_making", "FEATURE_GEOMETRY", a);
    tag_t derived = ZY_CAM__create_from_template("hole_making", "HOLE_BOSS_GEOM", NULL_TAG);
    ASSERT_TRUE(param(a) && param(b) && param(derived));
    EXPECT_EQ(TRX::FBM_geom::ThisClassId(), param(a)->GetClassId());
    EXPECT_EQ(TRX::FBM_hole_geom::ThisClassId(), param(derived)->GetClassId());
    EXPECT_EQ("FEATURE_GEOMETRY", param(a)->Name());
    EXPECT_EQ("FEATURE_GEOMETRY_1", param(b)->Name());
    EXPECT_EQ("hole_making", param(b)->type);
    EXPECT_EQ("FEATURE_GEOMETRY", param(b)->subtype);
    EXPECT_EQ(0u, param(a)->parent);
    EXPECT_EQ(a, param(b)->parent);
    ASSERT_TRUE(param(param(b)->template_tag));
    EXPECT_TRUE(param(param(b)->template_tag)->is_template);
    EXPECT_EQ(param(param(b)->template_tag)->parameters, param(b)->parameters);
    EXPECT_EQ("0.03", param(b)->parameters.at("intol"));
    EXPECT_EQ(part_, param(b)->OwningPart());
}

TEST_F(CamTest, ChildFromTemplateSurvivesSaveAndReopen) {
    tag_t parent = ZY_CAM__create_from_template("hole_making", "FEATURE_GEOMETRY", NULL_TAG);
    tag_t child = ZY_CAM__create_from_template("hole_making", "HOLE_BOSS_GEOM", parent);
    std::map<std::string, std::string> parameters = param(child)->parameters;
    ASSERT_NE(0u, reopen());
    TRX::PARAM* p = OM_find_in_part<TRX::PARAM>(part_, [](const TRX::PARAM& o) { return o.Name() == "FEATURE_GEOMETRY"; });
    TRX::PARAM* c = OM_find_in_part<TRX::PARAM>(part_, [](const TRX::PARAM& o) { return o.Name() == "HOLE_BOSS_GEOM"; });
    ASSERT_TRUE(p && c);
    EXPECT_EQ(TRX::FBM_hole_geom::ThisClassId(), c->GetClassId());
    EXPECT_EQ(p->Tag(), c->parent);
    EXPECT_EQ(parameters, c->parameters);
    ASSERT_TRUE(param(c->template_tag));
    EXPECT_EQ("HOLE_BOSS_GEOM", param(c->template_tag)->subtype);
    // The set-up came back with its templates: the catalogue finds them again.
    TRX::SETUP* setup = SETUP_ask_current_setup();
    ASSERT_TRUE(setup);
    EXPECT_EQ(4u, setup->templates.size());
    tag_t again = ZY_CAM__create_from_template("hole_making", "FEATURE_GEOMETRY", c->Tag());
    EXPECT_EQ("FEATURE_GEOMETRY_1", param(again)->Name());
    EXPECT_EQ(0, ZY_PART_save());
}

TEST_F(CamTest, TemplateFaultsGiveTheirCodesAndLeaveNothing) {
    tag_t plain = HOST_TEST_create_test_object(part_, "plain", 1, 1.0, "", 0);
    tag_t gone = HOST_TEST_create_test_object(part_, "gone", 1, 1.0, "", 0);
    ASSERT_EQ(0, HOST_TEST_delete_object(gone));
    tag_t good = ZY_CAM__create_from_template("hole_making", "FEATURE_GEOMETRY", NULL_TAG);
    struct Row {
        const char* what;
        std::function<void()> arrange;
        const char* type;
        const char* subtype;
        tag_t parent;
        int code;
    } rows[] = {
        {"no session", [] { CAM_session_exit(); }, "hole_making", "FEATURE_GEOMETRY", 0, CAM_ERR_no_session},
        {"no catalogue", [] { CAM_TEST_drop_opt_object(1); }, "hole_making", "FEATURE_GEOMETRY", 0,
         CAM_ERR_no_opt_object},
        {"no such template", [] {}, "hole_making", "NO_SUCH", 0, CAM_ERR_no_template},
        {"null names", [] {}, nullptr, nullptr, 0, CAM_ERR_no_template},
        {"geometry group only", [] {}, "mill_planar", "MCS", 0, CAM_ERR_no_template},
        {"dead template", [&] { CAM_TEST_set_template("x", "DEAD", gone); }, "x", "DEAD", 0, CAM_ERR_invalid_tag},
        {"template not a parameter object", [&] { CAM_TEST_set_template("x", "PLAIN", plain); }, "x", "PLAIN", 0,
         CAM_ERR_wrong_type},
        {"dead parent", [] {}, "hole_making", "FEATURE_GEOMETRY", gone, CAM_ERR_invalid_tag},
        {"parent not a parameter object", [] {}, "hole_making", "FEATURE_GEOMETRY", plain, CAM_ERR_wrong_type},
        {"parent never issued", [] {}, "hole_making", "FEATURE_GEOMETRY", 0x7ffffff0u, CAM_ERR_invalid_tag},
    };
    for (const Row& r : rows) {
        r.arrange();
        size_t before = param_objects(part_);
        EXPECT_EQ(r.code, code_of([&] { ZY_CAM__create_from_template(r.type, r.subtype, r.parent); })) << r.what;
        EXPECT_EQ(before, param_objects(part_)) << r.what;
        CAM_session_enter();
        CAM_TEST_drop_opt_object(0);
    }
    EXPECT_TRUE(param(good));
}

// The external program's start-up lets the current session map parameters.
TEST(CamSession, ExternalStartUpAllowsParameterMapping) {
    CAM_session_enter();
    ASSERT_TRUE(CAM_session_ask_ParamMap());
    EXPECT_FALSE(CAM_session_ask_ParamMap()->AskAllowMapping());
    ASSERT_EQ(0, ZY_initialize());
    EXPECT_TRUE(CAM_session_ask_ParamMap()->AskAllowMapping());
    // The manufacturing range's texts are the host's, registered at start-up.
    EXPECT_EQ("No current cam session", fail_text(1345004));
    EXPECT_EQ(0, ZY_terminate());
    CAM_session_exit();
    EXPECT_EQ(nullptr, CAM_session_ask_ParamMap());
}

TEST(CamSession, StartUpWithoutSessionAllowsNothing) {
    ASSERT_EQ(0, ZY_initialize());
    EXPECT_EQ(nullptr, CAM_session_ask_ParamMap());
    EXPECT_EQ(0, ZY_terminate());
}

// --- The prologue -------------------------------------------------------------

namespace {

struct PrologueRow {
    const char* state;
    int code;
    const char* detail;  // the second log line, "%s" for the export's name
};

std::string expected_lines(const char* detail, const char* name) {
    char line[256];
    std::snprintf(line, sizeof line, detail, name);
    return std::string("CAM ZYROUTINE ERROR\n") + line;
}

// The prologue through an array function and the command function.
void expect_prologue(void* mom, const PrologueRow& row) {
    double values[2] = {1.0, 2.0};
    HOST_TEST_capture_log(1);
    HOST_TEST_take_log();
    EXPECT_EQ(row.code, ZY_MOM_set_double_array(mom, "a", 2, values)) << row.state;
    EXPECT_EQ(expected_lines(row.detail, "ZY_MOM_set_double_array"), HOST_TEST_take_log()) << row.state;
    EXPECT_EQ(row.code, ZY_MOM_execute_command(mom, "set a 1")) << row.state;
    EXPECT_EQ(expected_lines(row.detail, "ZY_MOM_execute_command"), HOST_TEST_take_log()) << row.state;
    HOST_TEST_capture_log(0);
}

}  // namespace

TEST(CamPrologue, NullPointerComesFirstAndSilently) {
    double v = 1.0;
    HOST_TEST_capture_log(1);
    EXPECT_EQ(1345000, ZY_MOM_set_double_array(nullptr, nullptr, 1, &v));
    EXPECT_EQ(1345000, ZY_MOM_ask_double_array(nullptr, "a", 1, nullptr));
    EXPECT_EQ(1345000, ZY_MOM_execute_command(nullptr, nullptr));
    EXPECT_EQ(1345000, ZY_MOM_ask_assoc_int_array(nullptr, "a", "b", nullptr));
    EXPECT_EQ("", HOST_TEST_take_log());
    HOST_TEST_capture_log(0);
}

TEST(CamPrologue, EachMissingStateGivesItsCodeAndTwoLines) {
    zytest::TempDir dir("zy_prologue");
    TRX::MOM_TCL* mom = MOM_TCL_create();
    expect_prologue(mom, {"not initialised", 1105000, "Function %s called with Zyapi uninitialized\n"});
    ASSERT_EQ(0, ZY_initialize());
    expect_prologue(mom, {"no work part", 641050, "Function %s called with no work part\n"});
    zy_tag_t part = NULL_TAG;
    ASSERT_EQ(0, ZY_PART_new(dir.file("p.prt").c_str(), ZY_PART_METRIC, &part));
    expect_prologue(mom, {"no session", 1345004, "Function %s called with no active CAM session\n"});
    CAM_session_enter();
    expect_prologue(mom, {"no set-up", 1345023, "Function %s called with no setup in part\n"});
    SETUP_create(part, TRX::SETUP::inspection);
    expect_prologue(mom, {"inspection set-up", 1345070, "Function %s called with Inspection setup in part\n"});
    // A machining set-up in another part made the work part lets the call through.
    zy_tag_t other = NULL_TAG;
    ASSERT_EQ(0, ZY_PART_new(dir.file("q.prt").c_str(), ZY_PART_METRIC, &other));
    SETUP_create(other, TRX::SETUP::machining);
    double values[2] = {1.0, 2.0};
    HOST_TEST_capture_log(1);
    EXPECT_EQ(0, ZY_MOM_set_double_array(mom, "a", 2, values));
    EXPECT_EQ(0, ZY_MOM_execute_command(mom, "set b 1"));
    EXPECT_EQ("", HOST_TEST_take_log());
    HOST_TEST_capture_log(0);
    MOM_destroy(mom);
    CAM_session_exit();
    ZY_PART_close_all();
    EXPECT_EQ(0, ZY_terminate());
}
}  // namespace zyt_cam_test
