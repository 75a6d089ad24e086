// Structured storage files: one file holding a tree of storages (which hold
// further elements) and streams (which hold bytes), in the compound-file
// format, read and written through libgsf.
//
// Opening reads the whole tree into memory.  A file opened for writing
// ("w": a new, empty tree; "rw": the file's tree) is written out when its
// root is closed, into a temporary file beside it that is synced and then
// renamed over it: a crash or a writer that never closes leaves the old
// file whole.  Closing the root closes every handle below it.
//
// Handles are opaque: the host keeps every open handle in a registry and
// never reads through the pointer, so a closed, foreign or made-up handle
// gives FM_bad_handle.  Handle values are never reused.
//
// Modes of elements: "r" an existing element, read only; "w" created when
// missing (a stream emptied); "rw" created when missing, kept as it is.
// Writing needs a file and a handle opened for writing (FM_not_writable).
// Element names: 1 to 31 bytes without '/' or control characters
// (FM_bad_name).
//
// Failures are raised as host errors with the file layer's codes.
#pragma once
#include <cstdint>

struct CFI__struct_store_s;  // never defined: a handle is only a key

struct CFI_stg_stats_s {
    char name[32];
    int type;       // 1 storage, 2 stream
    uint64_t size;  // a stream's bytes; 0 for a storage
};

CFI__struct_store_s* CFI_open_storage_file(const char* name, const char* mode);
CFI__struct_store_s* CFI_open_storage(CFI__struct_store_s* parent, const char* name, const char* mode);
// Closes a storage, or the file (written out when opened for writing).
void CFI_close_storage(CFI__struct_store_s* storage);
CFI__struct_store_s* CFI_open_stream(CFI__struct_store_s* parent, const char* name, const char* mode);
void CFI_close_stream(CFI__struct_store_s* stream);
uint32_t CFI_ask_stream_current_pos(CFI__struct_store_s* stream);
// Moves to the position, at most the stream's end; the position reached.
uint32_t CFI_set_stream_absolute_pos(CFI__struct_store_s* stream, uint32_t position);
// Moves by an offset; outside the stream raises FM_bad_position, position kept.
void CFI_set_stream_relative_pos(CFI__struct_store_s* stream, int offset);
// Writes at the position (the stream grows); the position moves on.
void CFI_write_to_stream(CFI__struct_store_s* stream, uint32_t count, const void* buffer);
// Reads `count` bytes; fewer left raises FM_end_of_file, nothing read and
// the position kept.
void CFI_read_from_stream(CFI__struct_store_s* stream, uint32_t count, void* buffer);
// Copies an element (a storage with all it holds) into another storage,
// which may be in another file; `replace`: an element of the new name is
// replaced, else FM_element_exists.
void CFI_copy_storage_element(CFI__struct_store_s* source, const char* name, CFI__struct_store_s* target,
                              const char* new_name, bool replace);
// True for a file that opens as a compound file.
bool CFI_is_storage_file(const char* name);
// Lends the stream to the file manager as an identifier: value 1 read, 2
// write, 3 both (within what the handle allows).  The identifier's
// transfers move the stream's position.  One loan per stream at a time.
int CFI_convert_stream_to_fileid(CFI__struct_store_s* stream, int value);
void CFI_release_stream_fileid(CFI__struct_store_s* stream, int id);
// The element's record (the root storage is named "Root Entry").
void CFI_ask_stream_stats(CFI__struct_store_s* handle, CFI_stg_stats_s* stats);
// The elements of a storage, in name order, as a new host block (null for
// none); their number.
int CFI_ask_storage_contents(CFI__struct_store_s* storage, CFI_stg_stats_s** records);
