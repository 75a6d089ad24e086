// The host's system services: machine and session facts, the date text,
// interval timers, memory and process statistics, the legal notice, the
// file search, the subdirectory walk and the traceback note of the system log.
#pragma once
#include <cstdint>

// Machine and session facts, read from the operating system.
const char* MACH_ask_user_name();
const char* MACH_ask_node_name();
const char* MACH_ask_machine_type();
const char* MACH_ask_os_name();
const char* MACH_ask_os_version();
// Physical memory in megabytes (saturating at the largest 32-bit value).
uint32_t MACH_ask_physical_memory();

// Date: the decoded local time and its text (flag set: with the time of day).
struct DATE_decoded_s {
    int year, month, day, hour, minute, second;
};
void DATE_decode_local_time(DATE_decoded_s* date);
void DATE_to_string(const DATE_decoded_s* date, int with_time, char buffer[128]);

// Session service: the bundles in use, as an array of host blocks that the
// matching release gives back.
void JAM_ask_bundles_in_use(char*** bundles, int* count);
void JAM_free_bundles(char** bundles, int count);

// Interval timers.  A reading holds the processor time, the system part of
// it and the elapsed real time, in seconds.  Option 1 reads since the
// previous reading, option 2 since the timer was made.  An unknown timer
// raises ERROR_bad_argument_code.
uint16_t CLOCK_create_timer(int start);
void CLOCK_read_timer(uint16_t timer, int option, double reading[3]);

// Memory statistics.  The overall record: live blocks of the host
// allocator, the virtual size of the process, bytes in use by the host
// allocator, the peak resident size and the resident size of the process
// (sizes in bytes).  A pool record: live blocks, the most bytes ever in use,
// bytes in use, and bytes the pool holds from the system.
struct BSM_statistics_s {
    int64_t live_blocks;
    int64_t virtual_bytes;
    int64_t bytes_in_use;
    int64_t peak_resident_bytes;
    int64_t resident_bytes;
};
struct BSM_pool_statistics_s {
    int64_t live_blocks;
    int64_t peak_bytes;
    int64_t bytes_in_use;
    int64_t bytes_reserved;
};
constexpr int BSM_no_statistics = 104;
constexpr int BSM_no_pool = -2;
void BSM_ask_statistics(BSM_statistics_s* stats);
// The pool after `pool` (BSM_no_pool starts the walk and ends it).
int BSM_next_pool(int pool);
// The pool's name, or null.
const char* BSM_ask_pool_name(int pool);
// 0, or BSM_no_statistics when the pool keeps none.
int BSM_ask_pool_statistics(int pool, BSM_pool_statistics_s* stats);
// A pool of a host service; the service answers its statistics.
typedef int (*BSM_pool_fn_t)(BSM_pool_statistics_s* stats);
void BSM_register_pool(const char* name, BSM_pool_fn_t statistics);

// Process statistics (from /proc on Linux): virtual size, resident size,
// peak virtual size and peak resident size in kilobytes, major page faults,
// and processor time used in milliseconds.
struct BSM_process_statistics_s {
    uint32_t words[6];
};
BSM_process_statistics_s BSM_ask_process_statistics();

// Calls `out` with the host's legal notice.
void LEGAL_output_copyright(void (*out)(const char* text));

// File search: looks for the file `name` (a plain file name, no directory
// part) in each directory of `search` (directories separated by ':' or ';')
// in order; on success writes the path into `path` (260 bytes) and returns
// true.  `dir` and `flags` are reserved (null, 0).  A name with a directory
// part raises 1020004.
constexpr int QVOPEN_path_size = 260;
bool QVOPEN_find_file(const char* name, const char* dir, const char* search, int flags, char path[260]);
// Calls `collect` with the name of each subdirectory of `directory` (real
// directories only, not links; "." and ".." left out), in name order, until
// it returns true.  A directory that cannot be read raises 1020010.
typedef bool (*QVOPEN_dir_fn_t)(const char* name, void* data);
void QVOPEN_process_sub_directory(const char* directory, QVOPEN_dir_fn_t collect, void* data);

// Writes the message and a traceback of the calling code to the log.
void ERROR_note_traceback(const char* file, int line, const char* message);
