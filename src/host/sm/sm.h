// Host memory manager.  Every block handed out is counted until freed, so a
// test can prove that nothing leaked and that a block given back came from
// here.  An allocation that cannot be satisfied raises ERROR_no_memory_code.
#pragma once
#include <cstddef>

void* SM_alloc(size_t bytes);
void* SM_alloc_persistent(size_t bytes);
void* SM_realloc_persistent(void* block, size_t bytes);
char* SM_string_copy(const char* text);
// Zero-filled blocks of `count` elements of `size` bytes, temporary
// (SM_calloc, taken by a mark) and persistent.  The count and size are
// checked for overflow (ERROR_no_memory_code).
void* SM_calloc(size_t count, size_t size);
void* SM_calloc_persistent(size_t count, size_t size);
// A block grown or shrunk to `count` elements of `size` bytes, the new
// space zero-filled; a null block gives a new one.  The temporary form keeps
// the block under the mark it was taken by (a new block under the innermost
// mark); the persistent form makes it persistent.
void* SM_crealloc(void* block, size_t count, size_t size);
void* SM_crealloc_persistent(void* block, size_t count, size_t size);
// A persistent copy of the text (null copies as "").
char* SM_string_copy_persistent(const char* text);
char* SM_sprintf(const char* format, ...) __attribute__((format(printf, 1, 2)));
// Null is accepted.  A block that did not come from here is refused and
// noted in the host log; it is not touched.
void SM_free(void* block);
// True when `block` is a live block of this allocator.
bool SM_is_host_block(const void* block);
// True when `block` is a live block of this allocator, with its size (as
// asked for) in `bytes`; a check of a record's type must also check that the
// block holds the whole record.
bool SM_ask_block_size(const void* block, size_t* bytes);
// Marks of temporary memory: SM_free_to_mark frees every block SM_alloc
// gave since the mark was set (and still live), and removes the mark and
// those set after it; SM_drop_mark removes them and keeps the blocks.  A
// mark not set is ignored.  Persistent blocks are never taken.
int SM_set_mark();
void SM_free_to_mark(int mark);
void SM_drop_mark(int mark);
// Live blocks and the bytes they hold.
void SM_ask_usage(long* blocks, long long* bytes);
