// Mechanisms through numbered routines at the earliest level: the mechanism
// state, creation and selection of mechanisms, their settings and the cycle
// over the current mechanism's objects; the knowledge-language pipeline.
#include <dirent.h>
#include <dlfcn.h>
#include <sys/stat.h>

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "host/motion/motion.h"
#include "host/motion/numbered.h"
#include "host/motion/solver.h"
#include "host/kbl/server.h"
#include "legacy_routines.h"
#include "level_exports.h"
#include "part_fixture.h"
#include "zy_legacy_mech.h"
#include "zy_undo.h"

namespace zyt_mech_legacy_test {

namespace {

using TRX::KMC::Link;

class MechLegacyTest : public PartDirTest {
protected:
    void SetUp() override {
        PartDirTest::SetUp();
        ASSERT_EQ(0, ZY_PART_new(path("mech.prt").c_str(), ZY_PART_METRIC, &part_));
    }
    // A link of a mechanism made by the service itself.
    static zy_tag_t service_link(zy_tag_t mech) { return KMC_new<Link>(mech)->Tag(); }
    // The display settings as the mechanism keeps them.
    static KMC_mech_settings_s settings(zy_tag_t mech) { return KMC_ask_mech_settings(mech); }

    zy_tag_t part_ = NULL_TAG;
};

struct Settings {
    int flag = 0, count = 0, joint = 0;
    int colours[8] = {};
    double values[9] = {};
};

Settings read_back(zy_tag_t mech, int* status) {
    Settings s;
    ZY_LEGACY_ROUTINE(zy6004)(&mech, &s.flag, &s.count, &s.joint, s.colours, s.values, status);
    return s;
}

}  // namespace

struct GravityCase {
    int units;
    double g;  // part units per s^2
    double factor;  // to m/s^2
};
class MechLegacyGravity : public PartDirTest, public ::testing::WithParamInterface<GravityCase> {};
TEST_P(MechLegacyGravity, CreationFillsTheStateAndTheSettings) {
    zy_tag_t part = NULL_TAG;
    ASSERT_EQ(0, ZY_PART_new(path("g.prt").c_str(), GetParam().units, &part));
    zy_tag_t mech = NULL_TAG;
    ASSERT_EQ(0, zq6001("ARM", &mech));
    ASSERT_EQ(KMC_mechanism_type, es0001_(&mech));
    EXPECT_EQ("ARM", TAG_ask_pointer_of_tag(mech)->Name());
    const KMC_mech_settings_s s = KMC_ask_mech_settings(mech);
    EXPECT_EQ(0.0, s.gravity[0]);
    EXPECT_DOUBLE_EQ(GetParam().g * GetParam().factor, s.gravity[1]);
    EXPECT_EQ(0.0, s.gravity[2]);
    EXPECT_EQ(1.0, s.icon_scale);
    EXPECT_EQ(1, s.angle_unit);
    // What es8535_ stored, read back by the host's reader: the eighth colour 6.
    int reserved = -1, flag = 0, count = 0, joint = -1, colours[8];
    double values[18];
    es8525_(&mech, &reserved, &flag, &count, &joint, colours, values);
    EXPECT_EQ(0, reserved);
    EXPECT_EQ(1, flag);
    EXPECT_EQ(4, count);
    EXPECT_EQ(0, joint);
    const int want[8] = {2, 7, 7, 7, 2, 7, 7, 6};
    for (int i = 0; i < 8; ++i) EXPECT_EQ(want[i], colours[i]) << i;
    for (int i = 0; i < 18; ++i) EXPECT_EQ(i < 13 ? 1.0 : 0.0, values[i]) << i;
    // zy6004_ gives the eighth colour as 0 and the first nine values.
    int status = -1;
    Settings r = read_back(mech, &status);
    EXPECT_EQ(0, status);
    EXPECT_EQ(0, r.colours[7]);
    EXPECT_EQ(7, r.colours[6]);
    for (double v : r.values) EXPECT_EQ(1.0, v);
    // The mechanism's property is 1.
    int property = 0;
    ZY_LEGACY_ROUTINE(zy6005)(&mech, &property, &status);
    EXPECT_EQ(0, status);
    EXPECT_EQ(1, property);
}
INSTANTIATE_TEST_SUITE_P(Units, MechLegacyGravity,
                         ::testing::Values(GravityCase{ZY_PART_METRIC, -9814.56, 0.001},
                                           GravityCase{ZY_PART_ENGLISH, -386.08799999999997, 0.0254}));

TEST_F(MechLegacyTest, CreationRefusesWhatItCannotTake) {
    zy_tag_t mech = 7;
    const std::string long_name(132, 'M');
    EXPECT_EQ(1105004, zq6001(long_name.c_str(), &mech));
    EXPECT_EQ(1105004, zq6001(nullptr, &mech));
    EXPECT_EQ(1105005, zq6001("M", nullptr));
    EXPECT_EQ(7u, mech);
    EXPECT_TRUE(KMC_get_mechanism_tags_in_part(part_).empty()) << "a refused creation makes nothing";
    EXPECT_EQ(0, zq6001(std::string(131, 'M').c_str(), &mech)) << "131 characters fit";
    // Several mechanisms in one part, whatever its kind.
    zy_tag_t second = NULL_TAG;
    ASSERT_EQ(0, zq6001("SECOND", &second));
    EXPECT_EQ((std::vector<tag_t>{mech, second}), KMC_get_mechanism_tags_in_part(part_));
}

TEST_F(MechLegacyTest, SettingsChecksChangeNothing) {
    zy_tag_t mech = NULL_TAG;
    ASSERT_EQ(0, zq6001("M", &mech));
    const auto zy6007 = ZY_LEGACY_ROUTINE(zy6007);
    struct Row {
        int flag, count, joint, colour3;
        double value5;
        int status;
    };
    const Row rows[] = {
        {2, 0, 0, 3, 1.0, 2}, {0, -1, 0, 3, 1.0, 3}, {0, 0, 2, 3, 1.0, 4},
        {0, 0, 0, 16, 1.0, 5}, {0, 0, 0, 0, 1.0, 5}, {0, 0, 0, 3, -0.001, 6},
        {0, 0, 0, 3, NAN, 6},   {2, -1, 2, 16, -1.0, 2},  // the first failing check decides
    };
    const KMC_mech_settings_s before = settings(mech);
    for (const Row& r : rows) {
        int colours[8] = {1, 2, r.colour3, 4, 5, 6, 7, 99};
        double values[9] = {0, 0, 0, 0, r.value5, 0, 0, 0, 0};
        int status = -1;
        zy6007(&mech, &r.flag, &r.count, &r.joint, colours, values, &status);
        EXPECT_EQ(r.status, status) << r.status;
        EXPECT_EQ(99, colours[7]) << "nothing written on a refusal";
        const KMC_mech_settings_s after = settings(mech);
        EXPECT_EQ(0, std::memcmp(before.display_colours, after.display_colours, sizeof before.display_colours));
        EXPECT_EQ(0, std::memcmp(before.display_values, after.display_values, sizeof before.display_values));
    }
    // Not a mechanism: the part.
    int flag = 0, count = 0, joint = 1, colours[8] = {1, 1, 1, 1, 1, 1, 1, 0}, status = -1;
    double values[9] = {};
    zy6007(&part_, &flag, &count, &joint, colours, values, &status);
    EXPECT_EQ(1, status);
    // Accepted: 0.0 values, the eighth colour written as 1 to the caller, the
    // factors 1.0; and the state takes the joint setting and colours.
    zy6007(&mech, &flag, &count, &joint, colours, values, &status);
    EXPECT_EQ(0, status);
    EXPECT_EQ(1, colours[7]);
    const KMC_mech_settings_s s = settings(mech);
    EXPECT_EQ(1, s.display_joint);
    EXPECT_EQ(1, s.display_colours[7]);
    for (int i = 0; i < 18; ++i) EXPECT_EQ(i < 9 ? 0.0 : 1.0, s.display_values[i]) << i;
    // A null argument: its position code.
    zy6007(&mech, &flag, &count, &joint, nullptr, values, &status);
    EXPECT_EQ(1105013, status);
}

TEST_F(MechLegacyTest, SelectionAndTheCycleOfTheCurrentMechanism) {
    zy_tag_t first = NULL_TAG, second = NULL_TAG;
    ASSERT_EQ(0, zq6001("FIRST", &first));
    ASSERT_EQ(0, zq6001("SECOND", &second));
    const zy_tag_t a1 = service_link(first), b1 = service_link(second), a2 = service_link(first);
    const auto zy6002 = ZY_LEGACY_ROUTINE(zy6002);
    const auto zy6010 = ZY_LEGACY_ROUTINE(zy6010);
    auto cycle = [&](int type) {
        std::vector<zy_tag_t> out;
        zy_tag_t o = NULL_TAG;
        for (int i = 0; i < 10; ++i) {
            int status = -1;
            zy6010(&o, &type, &status);
            EXPECT_EQ(0, status);
            if (!o) break;
            out.push_back(o);
        }
        return out;
    };
    EXPECT_EQ((std::vector<zy_tag_t>{b1}), cycle(KMC_link_type)) << "the last made is current";
    int status = -1;
    zy6002(&first, &status);
    EXPECT_EQ(0, status);
    EXPECT_EQ((std::vector<zy_tag_t>{a1, a2}), cycle(KMC_link_type));
    EXPECT_TRUE(cycle(KMC_joint_type).empty());
    // Mechanisms: status 1 past the last, the object left as it was.
    const int mech_type = KMC_mechanism_type;
    zy_tag_t o = NULL_TAG;
    zy6010(&o, &mech_type, &status);
    EXPECT_EQ(first, o);
    zy6010(&o, &mech_type, &status);
    EXPECT_EQ(second, o);
    zy6010(&o, &mech_type, &status);
    EXPECT_EQ(1, status);
    EXPECT_EQ(second, o);
    for (int bad : {0, 55, 89, 100}) {
        o = NULL_TAG;
        zy6010(&o, &bad, &status);
        EXPECT_EQ(1, status) << bad;
    }
    // zy6002_ of a link, of a deleted tag and of 0: 1.
    for (zy_tag_t t : {a1, zy_tag_t(0), zy_tag_t(0xfffffff0)}) {
        zy6002(&t, &status);
        EXPECT_EQ(1, status);
    }
}

TEST_F(MechLegacyTest, PropertyGravityAndStopTolerance) {
    zy_tag_t mech = NULL_TAG;
    ASSERT_EQ(0, zq6001("M", &mech));
    const zy_tag_t link = service_link(mech);
    int property = 5, status = -1;
    ZY_LEGACY_ROUTINE(zy6005)(&link, &property, &status);
    EXPECT_EQ(2, status) << "a property never set is 0";
    EXPECT_EQ(0, property);
    const int seven = 7;
    ZY_LEGACY_ROUTINE(zy6008)(&link, &seven, &status);
    EXPECT_EQ(0, status);
    ZY_LEGACY_ROUTINE(zy6005)(&link, &property, &status);
    EXPECT_EQ(7, property);
    ZY_LEGACY_ROUTINE(zy6008)(&part_, &seven, &status);
    EXPECT_EQ(1, status);
    const double g[3] = {1000.0, 0.0, -2000.0};
    ZY_LEGACY_ROUTINE(zy6006)(&mech, g, &status);
    EXPECT_EQ(0, status);
    EXPECT_DOUBLE_EQ(1.0, settings(mech).gravity[0]);
    EXPECT_DOUBLE_EQ(-2.0, settings(mech).gravity[2]);
    double tolerance = 0;
    ZY_LEGACY_ROUTINE(zy6003)(&mech, &tolerance, &status);
    EXPECT_EQ(0, status);
    EXPECT_EQ(0.001, tolerance);
    ZY_LEGACY_ROUTINE(zy6003)(&link, &tolerance, &status);
    EXPECT_EQ(1, status);
}

TEST_F(MechLegacyTest, SavedReopenedAndUndone) {
    ZY_UNDO_mark_t mark = 0;
    ASSERT_EQ(0, ZY_UNDO_set_mark(1, "before", &mark));
    zy_tag_t mech = NULL_TAG;
    ASSERT_EQ(0, zq6001("KEPT", &mech));
    ASSERT_EQ(0, ZY_UNDO_undo_to_mark(mark, "before"));
    EXPECT_TRUE(KMC_get_mechanism_tags_in_part(part_).empty());
    ASSERT_EQ(0, zq6001("KEPT", &mech));
    int flag = 0, count = 3, joint = 1, colours[8] = {3, 4, 5, 6, 7, 8, 9, 0}, status = -1;
    double values[9] = {0.5, 1, 2, 3, 4, 5, 6, 7, 8};
    ZY_LEGACY_ROUTINE(zy6007)(&mech, &flag, &count, &joint, colours, values, &status);
    ASSERT_EQ(0, status);
    ASSERT_EQ(0, save_all_and_close());
    ZY_PART_load_status_s ls;
    ASSERT_EQ(0, ZY_PART_open(path("mech.prt").c_str(), &part_, &ls));
    const std::vector<tag_t> mechs = KMC_get_mechanism_tags_in_part(part_);
    ASSERT_EQ(1u, mechs.size());
    zy_tag_t again = mechs[0];
    EXPECT_EQ("KEPT", TAG_ask_pointer_of_tag(again)->Name());
    Settings r = read_back(again, &status);
    EXPECT_EQ(0, status);
    EXPECT_EQ(3, r.count);
    EXPECT_EQ(1, r.joint);
    EXPECT_EQ(9, r.colours[6]);
    EXPECT_EQ(0.5, r.values[0]);
    EXPECT_DOUBLE_EQ(-9.81456, settings(again).gravity[1]);
}

// --- The knowledge-language pipeline ---------------------------------------------

namespace {
// Sockets among the process's descriptors.
int socket_count() {
    int n = 0;
    DIR* d = opendir("/proc/self/fd");
    if (!d) return -1;
    while (dirent* e = readdir(d)) {
        struct stat st;
        std::string p = std::string("/proc/self/fd/") + e->d_name;
        if (stat(p.c_str(), &st) == 0 && S_ISSOCK(st.st_mode)) ++n;
    }
    closedir(d);
    return n;
}
}  // namespace

TEST(MechLegacyPipeline, RecordedAndRefusedWithTheParameters) {
    const int sockets = socket_count();
    // The server form works before initialisation; the parameters start at 0.
    int result = 9;
    EXPECT_EQ(ZY_LX_NO_SERVER, ZY_LX_start_pipeline_server(1, 2, 3, 4, &result));
    EXPECT_EQ(0, result);
    EXPECT_EQ(1105000, ZY_LX_start_pipeline(1, 2, 3, &result));
    zy_tag_t mech = 7;
    EXPECT_EQ(1105000, zq6001("M", &mech));
    EXPECT_EQ(7u, mech);
    ASSERT_EQ(0, ZY_initialize());
    EXPECT_EQ(0, ZY_LX_set_pipeline_parms(11, 22));
    result = 9;
    EXPECT_EQ(ZY_LX_NO_SERVER, ZY_LX_start_pipeline(5, 6, 7, &result));
    EXPECT_EQ(0, result);
    EXPECT_EQ(ZY_LX_NO_SERVER, ZY_LX_start_pipeline_server(8, 9, 10, 12, &result));
    const std::vector<std::vector<long>> want = {
        {1, 2, 4, 0, 1, 3, 0, 0},       // p1, p2, p4, second, form 1, the caller's slot, first, result
        {5, 6, 7, 22, 0, 0, 11, 0},     // the interface's own slot (0)
        {8, 9, 12, 22, 1, 10, 11, 0},
    };
    EXPECT_EQ(want, HOST_TEST_kbl_server_calls());
    EXPECT_EQ(1105007, ZY_LX_start_pipeline(5, 6, 7, nullptr));
    EXPECT_EQ(1105013, ZY_LX_start_pipeline_server(5, 6, 7, 8, nullptr));
    EXPECT_EQ(3u, HOST_TEST_kbl_server_calls().size()) << "a refused call reaches no server";
    EXPECT_EQ("This host has no knowledge-language server", fail_text(ZY_LX_NO_SERVER));
    EXPECT_EQ(sockets, socket_count()) << "no listener opened";
    EXPECT_EQ(0, ZY_terminate());
}

TEST(MechLegacyLevels, AbsentFromTheLaterLevels) {
    // This program is the earliest level's: the routines are here.
    for (const char* name : {"zq6001", "zy6002_", "zy6007_", "zy6010_", "ZY_LX_set_pipeline_parms",
                             "ZY_LX_start_pipeline", "ZY_LX_start_pipeline_server"})
        EXPECT_TRUE(level_exports(name)) << name;
    // The later levels' libraries, beside this one.
    for (const std::string& found : later_levels_exporting({"zy6002_", "zy6002", "zy6007", "zy6010",
                                                            "ZY_LX_set_pipeline_parms", "ZY_LX_start_pipeline",
                                                            "ZY_LX_start_pipeline_server"}))
        ADD_FAILURE() << found;
}

}  // namespace zyt_mech_legacy_test
