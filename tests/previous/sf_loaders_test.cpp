// The previous level's optional analysis libraries, loaded by the host's
// loader from its library directories, and the CAE part-session callbacks
// of an external program's start-up.
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>

#include "fixture.h"
#include "host/ldr/ldr.h"
#include "host/sf/sf_session.h"
#include "host/testing.h"
#include "temp_dir.h"
#include "trace_capture.h"
#include "zy_core.h"
#include "zy_sf.h"
#include "test_paths.h"

namespace zyt_sf_loaders_test {

namespace {
using loader_t = int (*)();
struct Loader {
    const char* name;
    loader_t fn;
};
const Loader kLoaders[] = {{"ZY_SF_load_hypopt_lib", ZY_SF_load_hypopt_lib},
                           {"ZY_SF_load_adams_lib", ZY_SF_load_adams_lib},
                           {"ZY_SF_load_vdm_lib", ZY_SF_load_vdm_lib},
                           {"ZY_SF_load_vki_mesh_lib", ZY_SF_load_vki_mesh_lib}};

// Whether the process has the library file loaded.
bool in_process(const char* file) {
    void* h = dlopen(file, RTLD_NOW | RTLD_NOLOAD);
    if (h) dlclose(h);
    return h != nullptr;
}

class SfLoaders : public ZyTest {
protected:
    void TearDown() override {
        HOST_TEST_setenv("ZYHOST_LIBRARY_DIRS", nullptr);
        ZyTest::TearDown();
    }
};
}  // namespace

TEST(SfLoadersClosed, NotInitialised) {
    for (const Loader& l : kLoaders) EXPECT_EQ(1105000, l.fn()) << l.name;
    EXPECT_EQ(0, LDR_ask_module_count());
}

TEST_F(SfLoaders, EachLibraryFromTheLibraryDirectories) {
    int modules = LDR_ask_module_count();
    HOST_TEST_setenv("ZYHOST_LIBRARY_DIRS", ZY_SF_LIBRARY_DIR);
    for (const Loader& l : kLoaders) EXPECT_EQ(0, l.fn()) << l.name;
    EXPECT_EQ(modules + 4, LDR_ask_module_count());
    // Loaded from their folders of the library directory.
    EXPECT_TRUE(in_process((std::string(ZY_SF_LIBRARY_DIR) + "/libhyperopt.so").c_str()));
    EXPECT_TRUE(in_process((std::string(ZY_SF_LIBRARY_DIR) + "/mech/libadamssdk.so").c_str()));
    EXPECT_TRUE(in_process((std::string(ZY_SF_LIBRARY_DIR) + "/qvstructures/libvdm.so").c_str()));
}

TEST_F(SfLoaders, MissingLibrariesAndNoStructuresApplication) {
    int modules = LDR_ask_module_count();
    zytest::TempDir empty("zy_sf_libs");
    HOST_TEST_setenv("ZYHOST_LIBRARY_DIRS", empty.path().c_str());
    EXPECT_EQ(1, ZY_SF_load_hypopt_lib());
    EXPECT_EQ(1, ZY_SF_load_adams_lib());
    // Without the structures application nothing is looked for.
    EXPECT_EQ(SF_ERR_structures_not_installed, ZY_SF_load_vdm_lib());
    EXPECT_EQ(SF_ERR_structures_not_installed, ZY_SF_load_vki_mesh_lib());
    // Installed, but its visualisation library is missing.
    ASSERT_EQ(0, ::mkdir(empty.file("qvstructures").c_str(), 0700));
    EXPECT_EQ(1, ZY_SF_load_vdm_lib());
    EXPECT_EQ(1, ZY_SF_load_vki_mesh_lib());
    EXPECT_EQ(modules, LDR_ask_module_count());
    // The working directory is never searched.
    HOST_TEST_setenv("ZYHOST_LIBRARY_DIRS", ".");
    EXPECT_EQ(1, ZY_SF_load_hypopt_lib());
    EXPECT_EQ(modules, LDR_ask_module_count());
}

// The host loader takes folders of a library directory, nothing that could
// leave it.
TEST_F(SfLoaders, FolderNamesStayInsideTheLibraryDirectories) {
    HOST_TEST_setenv("ZYHOST_LIBRARY_DIRS", (std::string(ZY_SF_LIBRARY_DIR) + "/mech").c_str());
    LDR_module_t image = LDR_load_image("adamssdk", 0);
    EXPECT_NE(nullptr, image);
    LDR_UnloadModule(image, 0);
    HOST_TEST_setenv("ZYHOST_LIBRARY_DIRS", (std::string(ZY_SF_LIBRARY_DIR) + "/qvstructures").c_str());
    const std::string absolute = std::string(ZY_SF_LIBRARY_DIR) + "/hyperopt";
    for (const char* name : {"../hyperopt", "./vdm", "..", "../mech/adamssdk", "/hyperopt", "vdm/", "x//vdm",
                             absolute.c_str()})
        EXPECT_EQ(nullptr, LDR_load_image(name, 0)) << name;
    EXPECT_EQ(0, LDR_ask_module_count());
}

TEST_F(SfLoaders, VisualisationMeshLoaderNestsTheVisualisationLoader) {
    HOST_TEST_setenv("ZYHOST_LIBRARY_DIRS", ZY_SF_LIBRARY_DIR);
    std::string log = zytest::traced([] { EXPECT_EQ(0, ZY_SF_load_vki_mesh_lib()); });
    EXPECT_EQ(
        "JAM_start_zy_call, ZY_SF_load_vki_mesh_lib\n"
        "JAM_start_zy_call, ZY_SF_load_vdm_lib\n"
        "JAM_end_zy_call\n"
        "JAM_end_zy_call\n",
        log);
}

TEST(SfSession, ExternalStartUpInstallsTheSessionCallbacksOnce) {
    EXPECT_EQ(0, SF_TEST_session_callbacks_installed());
    ASSERT_EQ(0, ZY_initialize());
    ASSERT_EQ(0, ZY_initialize());
    EXPECT_EQ(1, SF_TEST_session_callbacks_installed());
    ZY_terminate();
    ZY_terminate();
}
}  // namespace zyt_sf_loaders_test
