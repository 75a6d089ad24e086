// System utilities: system information, timers, memory and process
// statistics and the legal notice.  Thin passes to the host's services.
#include <cstring>

#include "host/mach/mach.h"
#include "host/sm/sm.h"
#include "host/sysinfo/sysinfo.h"
#include "zy_frame.h"
#include "zy_sys.h"

namespace {
char* zy_sys_persistent_copy(const char* text) {
    if (!text) text = "";
    size_t n = std::strlen(text) + 1;
    char* p = static_cast<char*>(SM_alloc_persistent(n));
    std::memcpy(p, text, n);
    return p;
}

void release_strings(ZY_system_info_t* info) {
    char** fields[] = {&info->date,         &info->user_name, &info->program_name, &info->node_name,
                       &info->machine_type, &info->os_name,   &info->os_version};
    for (char** f : fields) {
        SM_free(*f);
        *f = nullptr;
    }
}

// The memory figures of one moment: overall from the host's statistics, the
// kernel's from its pool, found by name on a walk over the host's pools.
ZY_memory_usage_t memory_now() {
    ZY_memory_usage_t u{};
    BSM_statistics_s all{};
    BSM_ask_statistics(&all);
    u.total_a = all.bytes_in_use;
    u.total_b = all.resident_bytes;
    for (int pool = BSM_next_pool(BSM_no_pool); pool != BSM_no_pool; pool = BSM_next_pool(pool)) {
        const char* name = BSM_ask_pool_name(pool);
        if (!name) break;  // the walk ends here: no kernel figures
        if (std::strcmp(name, "Brakken") != 0) continue;
        BSM_pool_statistics_s kernel{};
        if (BSM_ask_pool_statistics(pool, &kernel) != BSM_no_statistics) {
            u.kernel_a = kernel.bytes_in_use;
            u.kernel_b = kernel.bytes_reserved;
        }
        break;
    }
    return u;
}
}  // namespace

// A failure of the host (its memory running out) is returned as its code,
// with nothing of the partial record left allocated.
ZY_API(cpe) ZY_NO_INIT_CHECK ZY_NO_HANDLER int ZY_ask_system_info(ZY_system_info_t* info) {
    ZY_TRACE("ZY_ask_system_info");
    ZY_CHECK_ARG(info != nullptr, 1);
    ZY_system_info_t r{};
    try {
        DATE_decoded_s date;
        DATE_decode_local_time(&date);
        char text[128];
        DATE_to_string(&date, 1, text);
        r.date = SM_string_copy(text);
        r.user_name = zy_sys_persistent_copy(MACH_ask_user_name());
        r.program_name = zy_sys_persistent_copy(MACH_ask_program_name());
        r.node_name = zy_sys_persistent_copy(MACH_ask_node_name());
        r.machine_type = zy_sys_persistent_copy(MACH_ask_machine_type());
        r.os_name = zy_sys_persistent_copy(MACH_ask_os_name());
        r.os_version = zy_sys_persistent_copy(MACH_ask_os_version());
        r.physical_memory = MACH_ask_physical_memory();
        JAM_ask_bundles_in_use(&r.bundles_used, &r.bundle_count);
    } catch (const std::exception& e) {
        release_strings(&r);
        return zy::handle_exception(e, "zy_sys", __LINE__, 3);
    }
    *info = r;
    return 0;
}

ZY_API(cpe) ZY_NO_INIT_CHECK ZY_NO_HANDLER int ZY_free_system_info(ZY_system_info_t* info) {
    ZY_TRACE("ZY_free_system_info");
    ZY_CHECK_ARG(info != nullptr, 1);
    release_strings(info);
    JAM_free_bundles(info->bundles_used, info->bundle_count);
    info->bundles_used = nullptr;
    info->bundle_count = 0;
    return 0;
}

// Host failures (no timer left, an unknown timer) are returned as their code.
ZY_API(cpe) ZY_NO_INIT_CHECK ZY_NO_HANDLER int ZY_begin_timer(unsigned short* timer) {
    ZY_TRACE("ZY_begin_timer");
    ZY_CHECK_ARG(timer != nullptr, 1);
    try {
        *timer = CLOCK_create_timer(1);
    } catch (const std::exception& e) {
        return zy::handle_exception(e, "zy_sys", __LINE__, 3);
    }
    return 0;
}

ZY_API(cpe) ZY_NO_INIT_CHECK ZY_NO_HANDLER int ZY_end_timer(unsigned short timer, ZY_timer_values_t* values) {
    ZY_TRACE("ZY_end_timer");
    ZY_CHECK_ARG(values != nullptr, 2);
    try {
        double reading[3];
        CLOCK_read_timer(timer, 2, reading);
        values->cpu_time = reading[0];
        values->real_time = reading[2];
    } catch (const std::exception& e) {
        return zy::handle_exception(e, "zy_sys", __LINE__, 3);
    }
    return 0;
}

ZY_API(cpe) ZY_NO_WRAPPER ZY_NO_INIT_CHECK ZY_NO_HANDLER int ZY_init_bsm_stats(ZY_memory_usage_t* usage) {
    ::zy::TraceScope zy_claim_("ZY_init_bsm_stats", false);
    ZY_CHECK_ARG(usage != nullptr, 1);
    try {
        *usage = memory_now();
    } catch (const std::exception& e) {
        return zy::handle_exception(e, "zy_sys", __LINE__, 3);
    }
    return 0;
}

ZY_API(cpe) ZY_NO_WRAPPER ZY_NO_INIT_CHECK ZY_NO_HANDLER int ZY_get_memory_usage(ZY_memory_usage_t* usage) {
    ::zy::TraceScope zy_claim_("ZY_get_memory_usage", false);
    ZY_CHECK_ARG(usage != nullptr, 1);
    try {
        ZY_memory_usage_t now = memory_now();
        usage->total_a = now.total_a - usage->total_a;
        usage->kernel_a = now.kernel_a - usage->kernel_a;
        usage->total_b = now.total_b;
        usage->kernel_b = now.kernel_b;
    } catch (const std::exception& e) {
        return zy::handle_exception(e, "zy_sys", __LINE__, 3);
    }
    return 0;
}

ZY_API(cpe) ZY_NO_WRAPPER ZY_NO_INIT_CHECK ZY_NO_HANDLER ZY_process_statistics_t ZY_ask_process_statistics(void) {
    ::zy::TraceScope zy_claim_("ZY_ask_process_statistics", false);
    static_assert(sizeof(ZY_process_statistics_t) == sizeof(BSM_process_statistics_s), "six words");
    ZY_process_statistics_t out{};
    BSM_process_statistics_s s = BSM_ask_process_statistics();
    std::memcpy(&out, &s, sizeof out);
    return out;
}

ZY_API(cpe) ZY_NO_WRAPPER ZY_NO_INIT_CHECK ZY_NO_HANDLER void ZY_output_copyright(void (*output)(const char* text)) {
    ::zy::TraceScope zy_claim_("ZY_output_copyright", false);
    if (output) LEGAL_output_copyright(output);
}
