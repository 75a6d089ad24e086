/* System utilities: the session's system information, interval timers,
 * memory and process statistics, the host's legal notice, the search for a
 * file and for the subdirectories of a directory, and the system log. */
#ifndef ZY_SYS_H
#define ZY_SYS_H

#include <stdbool.h>
#include <stdint.h>

#include "zy_types.h"

ZY_BEGIN_C

/* Filled by ZY_ask_system_info; every string and the bundle array are the
 * host's until ZY_free_system_info gives them back (do not ZY_free them).
 * physical_memory is in megabytes. */
typedef struct ZY_system_info_s {
    char *date;           /* local date and time, e.g. "13-Dec-2026 13:45:02" */
    char *user_name;
    char *program_name;
    char *node_name;      /* network name of the machine */
    char *machine_type;
    char *os_name;
    char *os_version;
    unsigned int physical_memory;
    char **bundles_used;  /* the bundles the session has in use */
    int bundle_count;
} ZY_system_info_t, *ZY_system_info_p_t;

/* Seconds since the timer was begun: processor time and elapsed real time. */
typedef struct ZY_timer_values_s {
    double cpu_time;
    double real_time;
} ZY_timer_values_t, *ZY_timer_values_p_t;

/* Memory use in bytes.  After ZY_init_bsm_stats the four fields hold the
 * values at that moment; ZY_get_memory_usage turns the _a fields into the
 * change since then and sets the _b fields to current values.  total: the
 * host allocator's bytes in use (a) and the process's resident size (b);
 * kernel: the modelling kernel's memory pool, in use (a) and held (b), 0
 * when the session has no such pool. */
typedef struct ZY_memory_usage_s {
    int64_t total_a;
    int64_t kernel_a;
    int64_t total_b;
    int64_t kernel_b;
} ZY_memory_usage_t, *ZY_memory_usage_p_t;

/* The process's statistics: sizes in kilobytes, processor time in ms. */
typedef struct ZY_process_statistics_s {
    unsigned int virtual_size;
    unsigned int resident_size;
    unsigned int peak_virtual_size;
    unsigned int peak_resident_size;
    unsigned int major_page_faults;
    unsigned int cpu_time_ms;
} ZY_process_statistics_t;

/* Fills *info (nothing of it is read: a second call without
 * ZY_free_system_info loses the first strings).  Callable before
 * ZY_initialize. */
int ZY_ask_system_info(ZY_system_info_t *info);
/* Gives back the strings and bundle array of a filled record and sets them
 * to null and bundle_count to 0; physical_memory keeps its value. */
int ZY_free_system_info(ZY_system_info_t *info);

/* Starts a timer and writes its identifier.  Callable before ZY_initialize. */
int ZY_begin_timer(unsigned short *timer);
/* Reads the timer since it was begun; the timer stays and can be read again. */
int ZY_end_timer(unsigned short timer, ZY_timer_values_t *values);

/* Records the current memory use in *usage (see ZY_memory_usage_t). */
int ZY_init_bsm_stats(ZY_memory_usage_t *usage);
/* Updates *usage, recorded by ZY_init_bsm_stats, with the change since. */
int ZY_get_memory_usage(ZY_memory_usage_t *usage);
/* The process's current statistics. */
ZY_process_statistics_t ZY_ask_process_statistics(void);

/* Calls `output` with the text of the host's legal notice. */
void ZY_output_copyright(void (*output)(const char *text));

/* Looks for the file `name` (a plain file name, without a directory part) in
 * each directory of `search_path` in order (directories separated by ':' or
 * ';').  *found is the full path of the first match, or null when no
 * directory holds it (still 0 returned); the caller frees it with ZY_free.
 * A name with a directory part gives 1020004. */
int ZY_find_file(const char *name, const char *search_path, char **found);
/* The names of the subdirectories of `directory` (not following links), in
 * name order.  The array and each name are the caller's:
 * ZY_free_string_array(*count, *names), also when *count is 0.  A directory
 * that cannot be read gives 1020010. */
int ZY_find_all_subdirectories(const char *directory, int *count, char ***names);

/* Writes `message` as it stands to the system log, followed by a traceback
 * when `traceback` is true.  A null message writes nothing.  Callable before
 * ZY_initialize. */
int ZY_print_syslog(const char *message, bool traceback);

/* Removes from tags[0..*count) the occurrences of non-geometric components,
 * keeping the order of the others, and lowers *count. */
void ZY_UTIL__eliminate_ngc(int *count, zy_tag_t *tags);

ZY_END_C

#endif
