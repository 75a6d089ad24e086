// User libraries through the host's loader: the loader's codes, counted
// loads, routines that outlive the library's release, legacy programs.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <string>

#include "fixture.h"
#include "host/ldr/ldr.h"
#include "temp_dir.h"
#include "zy_callback.h"
#include "zy_library.h"
#include "zy_modl.h"
#include "zy_part.h"
#include "host/udobj/udobj.h"
#include "zy_udobj.h"
#include "test_paths.h"

namespace zyt_library_test {

namespace {

using fn_t = void (*)(void);

class Library : public ZyTest {
protected:
    zytest::TempDir dir_{"zy_library"};
};

TEST_F(Library, LoaderCodes) {
    fn_t f = nullptr;
    std::string text = dir_.write("not_a_library.so", "just text\n");
    struct Case {
        std::string library;
        const char* symbol;
        int code;
    } cases[] = {
        {dir_.file("missing.so"), "zyusr", 1105019},
        {text, "zyusr", 1105019},
        {dir_.path(), "zyusr", 1105019},  // a directory
        {ZY_USERLIB, "no_such_symbol", 1105020},
        {ZY_USERLIB, "zyusr", 0},
    };
    for (const Case& c : cases) {
        f = reinterpret_cast<fn_t>(1);
        EXPECT_EQ(c.code, ZY_load_library(c.library.c_str(), c.symbol, &f)) << c.library << " " << c.symbol;
        EXPECT_EQ(c.code == 0, f != nullptr);
    }
    EXPECT_EQ(0, ZY_unload_library(ZY_USERLIB));
    HOST_TEST_fail_service("ldr_load", LDR_out_of_memory, 1);
    EXPECT_EQ(1105021, ZY_load_library(ZY_USERLIB, "zyusr", &f));
    HOST_TEST_fail_service("ldr_load", 17, 1);
    EXPECT_EQ(1105022, ZY_load_library(ZY_USERLIB, "zyusr", &f));
}

TEST_F(Library, ArgumentCodes) {
    fn_t f = nullptr;
    std::string long_name(300, 'l');
    EXPECT_EQ(1105004, ZY_load_library(nullptr, "zyusr", &f));
    EXPECT_EQ(1105004, ZY_load_library("", "zyusr", &f));
    EXPECT_EQ(1105004, ZY_load_library(long_name.c_str(), "zyusr", &f));
    EXPECT_EQ(1105005, ZY_load_library(ZY_USERLIB, "", &f));  // before any file access
    EXPECT_EQ(1105005, ZY_load_library(ZY_USERLIB, nullptr, &f));
    EXPECT_EQ(1105006, ZY_load_library(ZY_USERLIB, "zyusr", nullptr));
    EXPECT_EQ(1105004, ZY_unload_library(long_name.c_str()));
    EXPECT_EQ(-10, ZY_load_library("/no/such/dir/lib.so", "zyusr", &f));  // its directory is missing
}

TEST_F(Library, LoadsAreCounted) {
    fn_t f = nullptr;
    ASSERT_EQ(0, ZY_load_library(ZY_USERLIB, "zyusr", &f));
    ASSERT_EQ(0, ZY_load_library(ZY_USERLIB, "user_library_calls", &f));
    EXPECT_EQ(2, LDR_ask_load_count(ZY_USERLIB));
    EXPECT_EQ(0, ZY_unload_library(ZY_USERLIB));
    EXPECT_EQ(1, LDR_ask_load_count(ZY_USERLIB));
    EXPECT_EQ(0, ZY_unload_library(ZY_USERLIB));
    EXPECT_EQ(0, LDR_ask_load_count(ZY_USERLIB));
    EXPECT_EQ(0, ZY_unload_library(ZY_USERLIB));  // not loaded: nothing to give back
}

// The library registers its own routine and is released; the routine runs
// on the next event all the same.
// The host forgets the methods of user-defined-object classes that lie in
// a library when the library's last load is given back.
TEST_F(Library, MethodsOfAReleasedLibraryAreDropped) {
    void (*f)(void) = nullptr;
    ZY_UDOBJ_class_t id = 0;
    ASSERT_EQ(0, ZY_UDOBJ_create_class("FROM A LIBRARY", nullptr, &id));
    ASSERT_EQ(0, ZY_load_library(ZY_USERLIB, "user_library_udo_method", &f));
    ASSERT_EQ(0, ZY_load_library(ZY_USERLIB, "user_library_udo_method", &f));
    auto method = reinterpret_cast<ZY_UDOBJ_delete_f_t>(f);
    ASSERT_EQ(0, ZY_UDOBJ_register_delete_cb(id, method));
    ASSERT_EQ(0, ZY_UDOBJ_register_info_obj_cb(id, reinterpret_cast<ZY_UDOBJ_info_obj_f_t>(f)));
    EXPECT_EQ(0, ZY_unload_library(ZY_USERLIB));  // one load still held
    EXPECT_NE(nullptr, UDOBJ_ask_method(id, UDOBJ_delete_method));
    EXPECT_EQ(0, ZY_unload_library(ZY_USERLIB));
    EXPECT_EQ(nullptr, UDOBJ_ask_method(id, UDOBJ_delete_method));
    EXPECT_EQ(nullptr, UDOBJ_ask_method(id, UDOBJ_info_obj_method));
}

TEST_F(Library, RoutineOfAReleasedLibraryStillRuns) {
    using register_t = int (*)(int (*)(int, ZY_callback_fn_t, void*, ZY_registered_fn_p_t*), int,
                               ZY_registered_fn_p_t*);
    using calls_t = int (*)(void);
    fn_t reg = nullptr, calls = nullptr;
    ASSERT_EQ(0, ZY_load_library(ZY_PLAINLIB, "user_library_register", &reg));
    ASSERT_EQ(0, ZY_load_library(ZY_PLAINLIB, "user_library_calls", &calls));
    ZY_registered_fn_p_t handle = nullptr;
    ASSERT_EQ(0, reinterpret_cast<register_t>(reg)(ZY_add_callback_function, ZY_save_part_reason, &handle));
    EXPECT_EQ(0, ZY_unload_library(ZY_PLAINLIB));
    EXPECT_EQ(0, ZY_unload_library(ZY_PLAINLIB));
    EXPECT_EQ(0, LDR_ask_load_count(ZY_PLAINLIB));
    zy_tag_t part = NULL_TAG;
    ASSERT_EQ(0, ZY_PART_new(dir_.file("p.prt").c_str(), ZY_PART_METRIC, &part));
    ASSERT_EQ(0, ZY_PART_save());
    EXPECT_EQ(1, reinterpret_cast<calls_t>(calls)());
    EXPECT_EQ(0, ZY_remove_callback_function(handle));
    EXPECT_EQ(0, ZY_PART_close_all());
}

TEST_F(Library, LegacyProgramReturningZeroStaysLoaded) {
    int code = 0;
    void* args[] = {const_cast<char*>("return"), &code};
    EXPECT_EQ(0, ZY_call_trel(ZY_USERLIB, 2, args));
    EXPECT_EQ(1, LDR_ask_module_count());
}

TEST_F(Library, LegacyProgramReturningACodeIsUnloaded) {
    int code = 1105012;
    void* args[] = {const_cast<char*>("return"), &code};
    EXPECT_EQ(1105012, ZY_call_trel(ZY_USERLIB, 2, args));
    EXPECT_EQ(0, LDR_ask_module_count());
}

TEST_F(Library, NestedLegacyProgramGives875129) {
    int nested = 0;
    void* args[] = {const_cast<char*>("nested"), reinterpret_cast<void*>(&ZY_call_trel),
                    const_cast<char*>(ZY_USERLIB), &nested};
    EXPECT_EQ(0, ZY_call_trel(ZY_USERLIB, 4, args));
    EXPECT_EQ(875129, nested);
    EXPECT_EQ(1, LDR_ask_module_count());  // the nested one loaded nothing
}

TEST_F(Library, LegacyProgramFailures) {
    void* args[] = {const_cast<char*>("throw")};
    EXPECT_NE(0, ZY_call_trel(ZY_USERLIB, 1, args));
    EXPECT_EQ(0, LDR_ask_module_count());
    EXPECT_EQ(3545002, ZY_call_trel(ZY_PLAINLIB, 0, nullptr));  // no "zyusr"
    EXPECT_EQ(0, LDR_ask_module_count());
    EXPECT_EQ(3545001, ZY_call_trel(dir_.file("missing.so").c_str(), 0, nullptr));
    EXPECT_EQ(3545001, ZY_call_trel(nullptr, 0, nullptr));
}

}  // namespace

// A positioning routine keeps the library it came from loaded, also after
// it is unregistered.
TEST_F(Library, PositioningRoutineKeepsItsLibraryLoaded) {
    fn_t calls = nullptr;
    ASSERT_EQ(0, ZY_load_library(ZY_PLAINLIB, "user_library_calls", &calls));
    ASSERT_EQ(0, ZY_MODL_register_rpo_routine(reinterpret_cast<ZY_MODL_rpo_routine_t>(calls)));
    EXPECT_EQ(0, ZY_MODL_unregister_rpo_routine());
    EXPECT_EQ(0, ZY_unload_library(ZY_PLAINLIB));
    void* still = dlopen(ZY_PLAINLIB, RTLD_NOW | RTLD_NOLOAD);
    EXPECT_NE(nullptr, still);
    if (still) dlclose(still);
}
}  // namespace zyt_library_test
