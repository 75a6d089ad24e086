// The host's run-time hash tables: string keys, copied when added, with a
// pointer-sized datum each.  Kinds, compare and free routines are taken
// for the host's signature; key kind 0 (strings) and data kind 0 (a value
// kept as given) are the only ones, and no routine is called.
#pragma once
#include <cstdint>

struct RT_HASH_table_s;
typedef RT_HASH_table_s* RT_HASH_table_t;
typedef int (*RT_HASH_compare_fn_t)(const void*, const void*);
typedef void (*RT_HASH_free_fn_t)(void*);

// A new empty table (host memory until RT_HASH_delete_table); null for a
// kind other than 0.
RT_HASH_table_t RT_HASH_create_table(int key_kind, int data_kind, RT_HASH_compare_fn_t compare,
                                     RT_HASH_free_fn_t free_fn, void* context, int initial_size, int flags);
void RT_HASH_delete_table(RT_HASH_table_t table);
// True and *data when the key is in the table.
bool RT_HASH_find_key(RT_HASH_table_t table, const char* key, void** data);
// Adds a copy of the key with its datum; a key present already keeps its
// first datum (quietly: no error).
void RT_HASH_add_key_quietly(RT_HASH_table_t table, const char* key, void* data);
int RT_HASH_ask_count(RT_HASH_table_t table);
