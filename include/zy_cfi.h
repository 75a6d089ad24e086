/* Child programs, file inquiries and structured storage files. */
#ifndef ZY_CFI_H
#define ZY_CFI_H

#include <stdbool.h>
#include <stdint.h>

#include "zy_types.h"

ZY_BEGIN_C

/* --- Child programs -------------------------------------------------------- */
/* Starts `program` with `count` arguments, exactly as given: no shell reads
 * them, so blanks, quotes, ';' and "$(...)" reach the program verbatim.  A
 * name without '/' is looked for on PATH.  The program gets the host's
 * environment and only its standard input, output and error.  `wait`: the
 * call returns when the program has ended (its standard input is then
 * /dev/null); otherwise at once.  *child is 0 until the program runs, then
 * its process identifier.  Codes: 1105013 null child, 1105004 null program,
 * 1105005 negative count, 1105006 null array (or element), 1020186 no such
 * program. */
int ZY_CFI_spawn(const char *program, int count, char **arguments, bool wait, int *child);
/* How a child started by ZY_CFI_spawn is: *ended true once it has ended,
 * *value its exit code (128 + the signal for one a signal ended).  1020185
 * for a process this session did not start.  A child started with `wait`
 * has its exit code whatever the program does with SIGCHLD.  One started
 * without it that ends while the program ignores SIGCHLD, or whose status
 * the program collected itself (its own wait or SIGCHLD handler), gives
 * 1020188 with *ended true and *value -1: its exit code cannot be known. */
int ZY_CFI_spawn_check_status(int child, bool *ended, int *value);
/* *answer 0 when the file exists (found), 1 when it does not; the result
 * is 0.  When it cannot be told: *answer 1 and the host's code. */
int ZY_CFI_ask_file_exist(const char *spec, int *answer);

/* --- Structured storage files --------------------------------------------- */
/* A file holding a tree of storages and streams (the compound-file format).
 * A handle stands for the open file (its root storage), a storage or a
 * stream; a closed or made-up handle gives 1020019, never a crash.
 *
 * Modes: "r" read; "w" a new file or element (an existing stream emptied);
 * "rw" the existing one, or a new one, to read and write.  A file opened
 * with "w" or "rw" is written when its root is closed, whole or not at all:
 * until then, and if the program never closes it, the file on disk is the
 * old one.  Closing the root closes every handle below it.  One root at a
 * time may write a file: a second "w" or "rw" open of it (by any name)
 * gives 1020025 until the first root closes.  A name that is a symbolic
 * link writes the file it points to; the link stays.  A damaged file (an
 * element of its directory that cannot be read) gives 1020021.  A new file
 * gets the mode 0666 less the umask; a rewritten one keeps its mode.
 *
 * Element names: 1 to 31 bytes, no '/'.  Positions and counts are bytes. */
typedef struct CFI__struct_store_s *ZY_CFI_stg_handle_t;

#define ZY_CFI_STG_STORAGE 1
#define ZY_CFI_STG_STREAM 2

typedef struct ZY_CFI_stg_stats_s {
    char name[32];  /* at most 31 characters; the root is "Root Entry" */
    int type;       /* ZY_CFI_STG_STORAGE or ZY_CFI_STG_STREAM */
    uint64_t size;  /* bytes of a stream, 0 for a storage */
} ZY_CFI_stg_stats_t;

int ZY_CFI_open_storage_file(const char *name, const char *mode, ZY_CFI_stg_handle_t *file);
int ZY_CFI_open_storage(ZY_CFI_stg_handle_t parent, const char *name, const char *mode,
                        ZY_CFI_stg_handle_t *storage);
/* Closes a storage, or the file (writing it when it was opened to write). */
int ZY_CFI_close_storage(ZY_CFI_stg_handle_t storage);
int ZY_CFI_open_stream(ZY_CFI_stg_handle_t parent, const char *name, const char *mode,
                       ZY_CFI_stg_handle_t *stream);
int ZY_CFI_close_stream(ZY_CFI_stg_handle_t stream);
int ZY_CFI_ask_stream_current_pos(ZY_CFI_stg_handle_t stream, unsigned int *position);
/* 1020184 when the position is past the stream's end (it then stands at
 * the end). */
int ZY_CFI_set_stream_absolute_pos(ZY_CFI_stg_handle_t stream, unsigned int position);
/* 1020184 when it would leave the stream (position kept). */
int ZY_CFI_set_stream_relative_pos(ZY_CFI_stg_handle_t stream, int offset);
int ZY_CFI_write_to_stream(ZY_CFI_stg_handle_t stream, unsigned int count, const void *buffer);
/* 1020005 when fewer bytes are left: nothing read, position kept. */
int ZY_CFI_read_from_stream(ZY_CFI_stg_handle_t stream, unsigned int count, void *buffer);
/* Copies an element (a storage with everything in it) into another storage,
 * of this file or another open for writing; an element of the new name is
 * replaced. */
int ZY_CFI_copy_storage_element(ZY_CFI_stg_handle_t source, const char *name, ZY_CFI_stg_handle_t target,
                                const char *new_name);
/* *answer true for a file that opens as a structured storage file. */
int ZY_CFI_is_storage_file(const char *name, bool *answer);
/* Lends the stream to the numbered file routines: value 1 read, 2 write, 3
 * both; *id -1 on failure.  Give it back before closing the stream. */
int ZY_CFI_convert_stream_to_fileid(ZY_CFI_stg_handle_t stream, int value, int *id);
int ZY_CFI_release_stream_fileid(ZY_CFI_stg_handle_t stream, int id);
/* The record of a stream or storage (the caller's). */
int ZY_CFI_ask_stream_stats(ZY_CFI_stg_handle_t handle, ZY_CFI_stg_stats_t *stats);
/* The elements of a storage, in name order: *records is a new array of
 * *count records that the caller releases with ZY_free (null for none). */
int ZY_CFI_ask_storage_contents(ZY_CFI_stg_handle_t storage, int *count, ZY_CFI_stg_stats_t **records);

ZY_END_C

#endif
