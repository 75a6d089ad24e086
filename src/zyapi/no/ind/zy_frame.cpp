// The call frame: trace hooks, argument codes, the exception handler and the
// tag-to-object conversion shared by every export.
#include "zy_frame.h"

#include <linux/membarrier.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <iterator>
#include <mutex>
#include <typeinfo>

#include "host/mach/mach.h"
#include "host/mach/thread_wait.h"

namespace zy {

namespace {

// The exports that read nothing of a note's layout (its sections, laid-out
// sizes, evaluated texts, positions): its structure and raw texts, and the
// changes that owe it a layout; and the parts list's update, which lays the
// owed notes out in its own update of the host.  Sorted (a binary search).
const char* const zy_frame_layout_blind[] = {
    "ZY_PLIST_update",
    "ZY_TABNOT_add_column",
    "ZY_TABNOT_add_header_row",
    "ZY_TABNOT_add_row",
    "ZY_TABNOT_ask_cell_at_row_col",
    "ZY_TABNOT_ask_cell_prefs",
    "ZY_TABNOT_ask_cell_text",
    "ZY_TABNOT_ask_column_of_cell",
    "ZY_TABNOT_ask_nm_columns",
    "ZY_TABNOT_ask_nm_header_rows",
    "ZY_TABNOT_ask_nm_rows",
    "ZY_TABNOT_ask_nth_column",
    "ZY_TABNOT_ask_nth_header_row",
    "ZY_TABNOT_ask_nth_row",
    "ZY_TABNOT_ask_relative_column",
    "ZY_TABNOT_ask_relative_row",
    "ZY_TABNOT_ask_row_of_cell",
    "ZY_TABNOT_ask_tabular_note_of_column",
    "ZY_TABNOT_create_column",
    "ZY_TABNOT_create_row",
    "ZY_TABNOT_remove_column",
    "ZY_TABNOT_remove_row",
    "ZY_TABNOT_set_cell_prefs",
    "ZY_TABNOT_set_cell_text",
    "ZY_TABNOT_set_column_width",
    "ZY_TABNOT_set_row_height",
    "ZY_free",
};

// Threads that wait for the claim take turns here, and a thread that ends
// gives its claim back here, so a waiting thread never reads the seat of a
// thread that has gone.
std::mutex zy_frame_takers;

bool zy_frame_barrier_ready() noexcept {
    long cmds = syscall(SYS_membarrier, MEMBARRIER_CMD_QUERY, 0, 0);
    if (cmds < 0 || !(cmds & MEMBARRIER_CMD_PRIVATE_EXPEDITED)) return false;
    return syscall(SYS_membarrier, MEMBARRIER_CMD_REGISTER_PRIVATE_EXPEDITED, 0, 0) == 0;
}

// Before the library's other initialisers, so before any export can run.
__attribute__((constructor(101))) void zy_frame_choose_claim() { sticky = zy_frame_barrier_ready(); }

// Gives the claim back when its thread ends (made at a thread's first
// claim that it keeps).
struct ZyFrameSeatRelease {
    ~ZyFrameSeatRelease() {
        std::lock_guard<std::mutex> turn(zy_frame_takers);
        Seat* me = &seat;
        if (occupant.load(std::memory_order_relaxed) == me) occupant.store(nullptr, std::memory_order_release);
    }
};

}  // namespace

void settle_owed_work(const char* export_name) noexcept {
    if (export_name) {
        const auto* end = std::end(zy_frame_layout_blind);
        const auto* at = std::lower_bound(std::begin(zy_frame_layout_blind), end, export_name,
                                          [](const char* a, const char* b) { return std::strcmp(a, b) < 0; });
        if (at != end && std::strcmp(*at, export_name) == 0) return;
    }
    UPDATE_settle_owed_work();
}

void claim_contended(Seat* me) noexcept {
    std::lock_guard<std::mutex> turn(zy_frame_takers);
    if (!sticky) {
        Seat* free = nullptr;
        for (bool noted = false;
             !occupant.compare_exchange_weak(free, me, std::memory_order_acquire, std::memory_order_relaxed);
             noted = true) {
            if (!noted && free != nullptr) MACH_note_thread_wait();
            free = nullptr;
            std::this_thread::yield();
        }
        return;
    }
    static thread_local ZyFrameSeatRelease release_at_thread_end;
    (void)&release_at_thread_end;
    me->busy.store(1, std::memory_order_relaxed);
    Seat* held = occupant.exchange(me, std::memory_order_acq_rel);
    if (held == nullptr || held == me) return;
    // Every running thread passes a full barrier: the old holder's mark
    // "inside" is seen here, or it sees that the occupant changed.
    syscall(SYS_membarrier, MEMBARRIER_CMD_PRIVATE_EXPEDITED, 0, 0);
    if (held->busy.load(std::memory_order_acquire) != 0) MACH_note_thread_wait();
    while (held->busy.load(std::memory_order_acquire) != 0) std::this_thread::yield();
}

int arg_code(int position) {
    static const int codes[] = {ZY_ERR_ARG_1,  ZY_ERR_ARG_2,  ZY_ERR_ARG_3,  ZY_ERR_ARG_4, ZY_ERR_ARG_5,
                                ZY_ERR_ARG_6,  ZY_ERR_ARG_7,  ZY_ERR_ARG_8,  ZY_ERR_ARG_9, ZY_ERR_ARG_10,
                                ZY_ERR_ARG_11, ZY_ERR_ARG_12, ZY_ERR_ARG_13};
    if (position < 1 || position > 13) return ZY_ERR_ARG_13;
    return codes[position - 1];
}

int handle_exception(const std::exception& e, const char* file, int line, int level, bool note_handled) {
    TRX::Error::Severe severe;
    const auto* host = dynamic_cast<const TRX::Error::Exception*>(&e);
    TRX::Error::Exception* ex = host ? const_cast<TRX::Error::Exception*>(host) : severe.Convert(e);
    ex->noteCaught(file, line, level);
    if (note_handled) ex->noteHandled();
    int code = ex->askCode();
    ex->acknowledge(level);
    if (at_level(Level::Earliest)) {
        ERROR__note_failure_code(code);
        ERROR_acknowledge_handled();
    }
    return code;
}

int& user_code_floor() {
    static int floor = 0;
    return floor;
}

void EdgeJump::take(int code) {
    if (!at_level(Level::Earliest) || entries != 1) return;
    struct __jmp_buf_tag* b = nullptr;
    ERROR_handler_fn_t h = nullptr;
    int mark = ERROR__ask_innermost_handler(&b, &h);
    if (mark == 0 || !b || !h || mark <= user_code_floor()) return;
    ERROR__return_through_handler(mark, code);
    buffer = b;
    handler = h;
}

TRX::OM::Object* checked_object_of_tag(tag_t tag, TRX::OM::ClassId cls, const char* class_name) {
    if (MACH__checking_level > 0) OM_check_tag_class(tag, TRX::OM::Object::ThisClassId());
    TRX::OM::Object* o = TAG_ask_pointer_of_tag(tag);
    if (!o) TRX::OM::ThrowDeletedTagError(tag, class_name);
    if (!TRX::OM::IsSubClass(o->GetClassId(), cls)) TRX::OM::ThrowBadObjectError(tag, class_name);
    return o;
}

}  // namespace zy

// Trace hooks.  The checking level is tested first, so the debug flag is not
// asked while checking is off.  The earliest level has none.
ZY_API(cp) void JAM_start_zy_call(const char* name) {
    ::zy::TraceScope zy_claim_("JAM_start_zy_call", false);
    if (MACH__checking_level >= 1 && RDEBUG_ask_flag("ZY_calls", 1) == 1)
        ERROR_lprintf("JAM_start_zy_call, %s\n", name ? name : "");
}

ZY_API(cp) void JAM_end_zy_call(void) {
    ::zy::TraceScope zy_claim_("JAM_end_zy_call", false);
    if (MACH__checking_level >= 1 && RDEBUG_ask_flag("ZY_calls", 1) == 1) ERROR_lprintf("JAM_end_zy_call\n");
}
