// Every export, called with hostile arguments: null pointers, huge and
// negative sizes and counts, deleted and foreign tags, over-long strings,
// blocks that are not the host's.  Each call must come back (no crash, no
// exception) and, where the export has a status, give a non-zero code.
//
// The table is the one place to add an export: one row per hostile call,
//
//   ZY_HOSTILE(ZY_MOD_op, "null out", Want::NonZero, return ZY_MOD_op(tag, nullptr);)
//
// The row's body calls the export by its own name; the export is looked up
// in the level's library at run time, so the same table runs against every
// level and a row whose export a level lacks is skipped there.  Each row runs
// twice, with the interface closed and open.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <cctype>
#include <climits>
#include <cstring>
#include <string>
#include <tuple>
#include <vector>

#include "host/om/om.h"
#include "host/undo/undo.h"
#include "host/sm/sm.h"
#include "host/testing.h"
#include "zy_core.h"
#include "zy_retiring.h"
#include "zy_text.h"
#include "zy_util.h"

namespace hostile {

// What a row's result must be: its status, or what the body makes of a
// result without one.
enum class Want { NonZero, Zero, Any };

struct Row {
    const char* export_name;
    const char* label;
    Want want;
    int (*call)(void* export_address);
};

#define ZY_HOSTILE(fn, label, want, ...)                                 \
    ::hostile::Row {                                                     \
        #fn, label, want, [](void* zy_export_) -> int {                  \
            auto fn = reinterpret_cast<decltype(&::fn)>(zy_export_);     \
            (void)fn;                                                    \
            __VA_ARGS__                                                  \
        }                                                                \
    }

constexpr unsigned int kHugeSize = 0xFFFFFFFFu;

// A string far longer than any name or text the interface takes.
const char* long_string() {
    static const std::string s(1 << 20, 'x');
    return s.c_str();
}

// A host class no export expects, for foreign tags.
class Stranger : public TRX::OM::Object {
    TRX_OM_CLASS(Stranger, TRX::OM::Object)
};
// A tag whose object was deleted.
tag_t deleted_tag() {
    tag_t t = OM_create<Stranger>(0)->Tag();
    OM_delete_object(t);
    return t;
}
// A live object of a class no export expects.
tag_t foreign_tag() { return OM_create<Stranger>(0)->Tag(); }
// A tag that was never handed out.
constexpr tag_t kUnknownTag = 0x7fffffffu;

// A buffer of exactly the documented message size.
struct Message {
    std::vector<char> b = std::vector<char>(ZY_FAIL_MESSAGE_SIZE);
    char* data() { return b.data(); }
};

const Row rows[] = {
    // Life cycle and trace hooks: no arguments, any order of calls.
    ZY_HOSTILE(ZY_is_initialized, "any state", Want::Any, int r = ZY_is_initialized(); EXPECT_TRUE(r == 0 || r == 1);
               return 0;),
    ZY_HOSTILE(ZY_initialize, "any state", Want::Any, return ZY_initialize();),
    ZY_HOSTILE(ZY_initialize_dm, "any state", Want::Any, return ZY_initialize_dm();),
    ZY_HOSTILE(ZY_terminate, "one too many", Want::Zero, ZY_terminate(); return ZY_terminate();),
    ZY_HOSTILE(SYS_init_extzyapi, "any state", Want::Zero, return SYS_init_extzyapi();),
    ZY_HOSTILE(SYS_init_zyapi_run_journal, "any state", Want::Zero, return SYS_init_zyapi_run_journal();),
    ZY_HOSTILE(ZY__set_custom_app_open, "any state", Want::Any, ZY__set_custom_app_open(); return 0;),
    ZY_HOSTILE(JAM_start_zy_call, "null name traced", Want::Any, HOST_TEST_capture_log(1);
               HOST_TEST_set_checking_level(1); HOST_TEST_set_debug_flag("ZY_calls", 1); JAM_start_zy_call(nullptr);
               JAM_start_zy_call(long_string()); ::JAM_end_zy_call(); HOST_TEST_set_checking_level(0);
               HOST_TEST_capture_log(0); return 0;),
    ZY_HOSTILE(JAM_end_zy_call, "unpaired", Want::Any, JAM_end_zy_call(); return 0;),

    // Failure messages.
    ZY_HOSTILE(ZY_get_fail_message, "null buffer", Want::NonZero, return ZY_get_fail_message(1105004, nullptr);),
    ZY_HOSTILE(ZY_get_fail_message, "null buffer negative", Want::NonZero,
               return ZY_get_fail_message(-1, nullptr);),
    ZY_HOSTILE(ZY_get_fail_message, "most negative", Want::Zero, Message m;
               return ZY_get_fail_message(INT_MIN, m.data());),
    ZY_HOSTILE(ZY_get_fail_message, "largest code", Want::NonZero, Message m;
               return ZY_get_fail_message(INT_MAX, m.data());),
    ZY_HOSTILE(zq4599, "null buffer", Want::Any, zq4599(-1, nullptr); return 0;),
    ZY_HOSTILE(zq4599, "most negative", Want::Any, Message m; zq4599(INT_MIN, m.data()); return 0;),
    ZY_HOSTILE(zq4599, "positive code", Want::Any, Message m; zq4599(INT_MAX, m.data()); return 0;),

    // Memory.
    ZY_HOSTILE(ZY_allocate_memory, "null status", Want::Zero,
               return ZY_allocate_memory(16, nullptr) == nullptr ? 0 : 1;),
    ZY_HOSTILE(ZY_allocate_memory, "huge size", Want::Any, int st = -1; void* p = ZY_allocate_memory(kHugeSize, &st);
               EXPECT_EQ(p == nullptr, st != 0); ::ZY_free(p); return st;),
    ZY_HOSTILE(ZY_reallocate_memory, "stack block", Want::NonZero, char on_stack[8] = "stack"; int st = 0;
               void* p = ZY_reallocate_memory(on_stack, 64, &st); EXPECT_EQ(nullptr, p);
               EXPECT_STREQ("stack", on_stack); return st;),
    ZY_HOSTILE(ZY_reallocate_memory, "interior pointer", Want::NonZero, char* b = static_cast<char*>(SM_alloc(32));
               int st = 0; void* p = ZY_reallocate_memory(b + 8, 64, &st); EXPECT_EQ(nullptr, p);
               EXPECT_TRUE(SM_is_host_block(b)); SM_free(b); return st;),
    ZY_HOSTILE(ZY_reallocate_memory, "null status", Want::Zero, void* b = SM_alloc(8);
               void* p = ZY_reallocate_memory(b, 0, nullptr); EXPECT_EQ(nullptr, p); EXPECT_TRUE(SM_is_host_block(b));
               SM_free(b); return 0;),
    ZY_HOSTILE(ZY_reallocate_memory, "huge size", Want::Any, int st = -1; void* b = SM_alloc(8);
               void* p = ZY_reallocate_memory(b, kHugeSize, &st); EXPECT_EQ(p == nullptr, st != 0);
               ::ZY_free(p ? p : b); return st;),
    ZY_HOSTILE(ZY_free, "null", Want::Any, ZY_free(nullptr); return 0;),
    ZY_HOSTILE(ZY_free, "stack block", Want::Any, int on_stack = 0; ZY_free(&on_stack); return 0;),
    ZY_HOSTILE(ZY_free, "interior pointer", Want::Any, char* b = static_cast<char*>(SM_alloc(32)); ZY_free(b + 1);
               EXPECT_TRUE(SM_is_host_block(b)); SM_free(b); return 0;),
    ZY_HOSTILE(ZY_free_string_array, "null array", Want::Any, ZY_free_string_array(INT_MAX, nullptr);
               ZY_free_string_array(INT_MIN, nullptr); return 0;),
    ZY_HOSTILE(ZY_free_string_array, "null and foreign strings", Want::Any,
               char** a = static_cast<char**>(SM_alloc(3 * sizeof(char*))); static char foreign[] = "foreign";
               a[0] = nullptr; a[1] = foreign; a[2] = SM_string_copy("mine"); ZY_free_string_array(3, a); return 0;),

    // Retiring-function accounting.
    ZY_HOSTILE(ZY_ask_retiring_flag, "any state", Want::Any, int m = ZY_ask_retiring_flag();
               EXPECT_TRUE(m >= 0 && m <= 2); return 0;),
    ZY_HOSTILE(ZY_set_function_called, "null and long names", Want::Any, ZY_set_function_called(nullptr);
               ZY_set_function_called(long_string()); ZY_set_function_called(""); return 0;),
    ZY_HOSTILE(ZY_set_retiring_flag, "most negative", Want::Zero, return ZY_set_retiring_flag(INT_MIN);),
    ZY_HOSTILE(ZY_set_retiring_flag, "largest", Want::Zero, int r = ZY_set_retiring_flag(INT_MAX);
               EXPECT_EQ(0, ::ZY_ask_retiring_flag()); return r;),

    // Text mode.
    ZY_HOSTILE(ZY_TEXT_set_text_mode, "out of range", Want::Any, ZY_TEXT_set_text_mode(INT_MIN);
               return ZY_TEXT_set_text_mode(0);),

    // Undo-mark helpers.
    ZY_HOSTILE(ZY_UTIL__set_undo_mark, "null mark", Want::Any, ZY_UTIL__set_undo_mark(nullptr, nullptr);
               ZY_UTIL__set_undo_mark(long_string(), nullptr); return 0;),
    ZY_HOSTILE(ZY_UTIL__set_undo_mark, "null and long names", Want::Zero, ZY_UNDO_mark_t a = 0, b = 0;
               ZY_UTIL__set_undo_mark(nullptr, &a); ZY_UTIL__set_undo_mark(long_string(), &b); EXPECT_NE(0, a);
               EXPECT_NE(0, b); return UNDO_QV_delete_mark(b, nullptr) | UNDO_QV_delete_mark(a, nullptr);),
    ZY_HOSTILE(ZY_UTIL__delete_undo_mark, "null pointers", Want::Any, ZY_UTIL__delete_undo_mark(nullptr, nullptr);
               ZY_UNDO_mark_t m = 0; ZY_UTIL__delete_undo_mark(&m, nullptr); int e = 0;
               ZY_UTIL__delete_undo_mark(nullptr, &e); return e;),
    ZY_HOSTILE(ZY_UTIL__delete_undo_mark, "unknown mark", Want::NonZero, HOST_TEST_capture_log(1);
               ZY_UNDO_mark_t m = INT_MAX; int e = 0; ZY_UTIL__delete_undo_mark(&m, &e); EXPECT_EQ(0, m);
               m = -1; ZY_UTIL__delete_undo_mark(&m, nullptr); HOST_TEST_capture_log(0); return e;),
    ZY_HOSTILE(ZY_UTIL__undo_to_mark, "null pointers", Want::Any, ZY_UTIL__undo_to_mark(nullptr, nullptr);
               ZY_UNDO_mark_t m = 0; ZY_UTIL__undo_to_mark(&m, nullptr); return 0;),
    ZY_HOSTILE(ZY_UTIL__undo_to_mark, "unknown mark", Want::NonZero, HOST_TEST_capture_log(1);
               ZY_UNDO_mark_t m = INT_MIN; int e = 0; ZY_UTIL__undo_to_mark(&m, &e); EXPECT_EQ(0, m);
               m = 424242; ZY_UTIL__undo_to_mark(&m, nullptr); HOST_TEST_capture_log(0); return e;),
    ZY_HOSTILE(ZY_UTIL__ask_caller_name, "odd addresses", Want::Any,
               for (const void* a : {reinterpret_cast<const void*>(1), reinterpret_cast<const void*>(-1),
                                     static_cast<const void*>(long_string())}) {
                   const char* n = ZY_UTIL__ask_caller_name(a);
                   EXPECT_NE(nullptr, n);
               } return 0;),
};

void PrintTo(const Row& r, std::ostream* os) { *os << r.export_name << " (" << r.label << ")"; }

std::string param_name(const ::testing::TestParamInfo<std::tuple<Row, bool>>& info) {
    const Row& r = std::get<0>(info.param);
    std::string s = std::string(r.export_name) + "_" + r.label + (std::get<1>(info.param) ? "_open" : "_closed");
    for (char& c : s)
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
    return s + "_" + std::to_string(info.index);
}

void* level_export(const char* name) {
    static void* lib = dlopen(ZY_LIBRARY_PATH, RTLD_NOW);
    return lib ? dlsym(lib, name) : nullptr;
}

}  // namespace hostile

class Hostile : public ::testing::TestWithParam<std::tuple<hostile::Row, bool>> {};

TEST_P(Hostile, ComesBackWithACode) {
    const hostile::Row& row = std::get<0>(GetParam());
    bool open = std::get<1>(GetParam());
    void* fn = hostile::level_export(row.export_name);
    if (!fn) {
        GTEST_SKIP() << row.export_name << " is not an export of this level";
    }
    long start = HOST_TEST_live_blocks();
    if (open) {
        ASSERT_EQ(0, ZY_initialize());
    }
    int code = 0;
    try {
        code = row.call(fn);
    } catch (...) {
        FAIL() << "an exception crossed the C boundary";
    }
    switch (row.want) {
        case hostile::Want::NonZero: EXPECT_NE(0, code); break;
        case hostile::Want::Zero: EXPECT_EQ(0, code); break;
        case hostile::Want::Any: break;
    }
    if (open) {
        // Close the session whatever the row did to it; the closing
        // terminate empties the retiring table.
        for (int i = 0; i < 4 && ZY_is_initialized(); ++i) ZY_terminate();
        EXPECT_EQ(start, HOST_TEST_live_blocks()) << "host blocks leaked";
    }
}

INSTANTIATE_TEST_SUITE_P(Exports, Hostile,
                         ::testing::Combine(::testing::ValuesIn(hostile::rows), ::testing::Bool()),
                         hostile::param_name);

TEST(HostileExit, SysExitEndsTheProcess) {
    void* fn = hostile::level_export("ZY_sys_exit");
    if (!fn) {
        GTEST_SKIP() << "ZY_sys_exit is not an export of this level";
    }
    auto sys_exit = reinterpret_cast<decltype(&ZY_sys_exit)>(fn);
    EXPECT_EXIT(sys_exit(), ::testing::ExitedWithCode(0), "");
}
