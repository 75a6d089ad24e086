#include "host/rt/rt_hash.h"

#include <string>
#include <unordered_map>

struct RT_HASH_table_s {
    std::unordered_map<std::string, void*> entries;
};

RT_HASH_table_t RT_HASH_create_table(int key_kind, int data_kind, RT_HASH_compare_fn_t, RT_HASH_free_fn_t, void*,
                                     int initial_size, int) {
    if (key_kind != 0 || data_kind != 0) return nullptr;
    auto* table = new RT_HASH_table_s;
    if (initial_size > 0 && initial_size < (1 << 20)) table->entries.reserve(static_cast<size_t>(initial_size));
    return table;
}

void RT_HASH_delete_table(RT_HASH_table_t table) { delete table; }

bool RT_HASH_find_key(RT_HASH_table_t table, const char* key, void** data) {
    if (!table || !key) return false;
    auto it = table->entries.find(key);
    if (it == table->entries.end()) return false;
    if (data) *data = it->second;
    return true;
}

void RT_HASH_add_key_quietly(RT_HASH_table_t table, const char* key, void* data) {
    if (table && key) table->entries.emplace(key, data);
}

int RT_HASH_ask_count(RT_HASH_table_t table) { return table ? static_cast<int>(table->entries.size()) : 0; }
