// Object lists, loop lists and string lists.
//
// Every list node comes from the host allocator, so each node is checked to
// be a live host block before it is read: a freed or foreign list gives
// 875387 instead of a crash, and so is a host block too small for a node.
// The nodes of one loop list lie in one block; every node is checked to be a
// whole node of that block.
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <unordered_set>

#include "host/sm/sm.h"
#include "zy_frame.h"
#include "zy_string_list_internal.h"
#include "zy_list_internal.h"

namespace {

constexpr int null_list = ZY_MODL_ERR_NULL_LIST;
constexpr int negative_index = ZY_MODL_ERR_NEGATIVE_INDEX;
constexpr int beyond_end = ZY_MODL_ERR_INDEX_BEYOND_END;
constexpr int list_empty = ZY_MODL_ERR_LIST_EMPTY;
constexpr int not_in_list = ZY_MODL_ERR_NOT_IN_LIST;
constexpr int list_failure = ZY_MODL_ERR_LIST_FAILURE;

template <class Node>
Node* checked(Node* node) {
    size_t size = 0;
    if (!SM_ask_block_size(node, &size) || size < sizeof(Node))
        ERROR_raise("zy_modl_list", __LINE__, list_failure, "not a list of the host");
    return node;
}

// Raises unless every node of the loop list is a whole node of the first
// node's block, and the walk ends within it; gives the first node.
zy_loop_list_p_t checked_loops(zy_loop_list_p_t first) {
    size_t size = 0;
    if (!SM_ask_block_size(first, &size) || size < sizeof *first)
        ERROR_raise("zy_modl_list", __LINE__, list_failure, "not a loop list of the host");
    uintptr_t base = reinterpret_cast<uintptr_t>(first);
    size_t nodes = size / sizeof *first, seen = 0;
    for (zy_loop_list_p_t node = first; node; node = node->next) {
        uintptr_t at = reinterpret_cast<uintptr_t>(node);
        if (at < base || at - base > size - sizeof *node || (at - base) % sizeof *node != 0 || ++seen > nodes)
            ERROR_raise("zy_modl_list", __LINE__, list_failure, "not a loop list of the host");
    }
    return first;
}

zy_list_p_t new_node(zy_tag_t item) {
    auto* n = static_cast<zy_list_p_t>(SM_alloc_persistent(sizeof(zy_list_t)));
    n->item = item;
    n->next = nullptr;
    return n;
}

// Raises unless every node of the list is a live host block.
void check_all(zy_list_p_t list) {
    for (zy_list_p_t n = list; n; n = n->next) checked(n);
}

// The list family's handler: reports the exception as handled.
int handle(const std::exception& e, int line) { return zy::handle_exception(e, "zy_modl_list", line, 3, true); }

}  // namespace

// ---- builders for the modules --------------------------------------------

void zy::free_object_list(zy_list_p_t list) noexcept {
    while (list) {
        zy_list_p_t next = list->next;
        SM_free(list);
        list = next;
    }
}

bool zy::string_list_objects(const string_list& s, std::vector<zy_tag_t>* out) {
    out->clear();
    if (s.count < 0 || (s.count > 0 && !s.sizes)) return false;
    long total = 0;
    for (int i = 0; i < s.count; ++i) {
        if (s.sizes[i] < 0 || s.sizes[i] > 100000) return false;
        total += s.sizes[i];
    }
    if (total > 0 && !s.objects) return false;
    if (total > 0) out->assign(s.objects, s.objects + total);
    return true;
}

zy_tag_t* zy::make_tag_array(const std::vector<zy_tag_t>& tags) {
    if (tags.empty()) return nullptr;
    auto* out = static_cast<zy_tag_t*>(SM_alloc(sizeof(zy_tag_t) * tags.size()));
    std::copy(tags.begin(), tags.end(), out);
    return out;
}

zy_list_p_t zy::make_object_list(const std::vector<zy_tag_t>& tags) {
    zy_list_p_t head = new_node(NULL_TAG);
    zy_list_p_t last = head;
    // Short lists (a face's edges) look back along the tags; long ones keep
    // a set, unless a sorted copy shows that every tag is there once.
    const bool short_list = tags.size() <= 32;
    bool unique = false;
    if (!short_list) {
        std::vector<zy_tag_t> sorted(tags);
        std::sort(sorted.begin(), sorted.end());
        unique = std::adjacent_find(sorted.begin(), sorted.end()) == sorted.end();
    }
    std::unordered_set<zy_tag_t> seen;
    try {
        for (size_t i = 0; i < tags.size(); ++i) {
            const zy_tag_t t = tags[i];
            if (t == NULL_TAG) continue;
            if (unique) {
                // every tag once: nothing to look up
            } else if (short_list ? std::find(tags.begin(), tags.begin() + i, t) != tags.begin() + i
                                  : !seen.insert(t).second) {
                continue;
            }
            if (last->item == NULL_TAG) {
                last->item = t;
            } else {
                last->next = new_node(t);
                last = last->next;
            }
        }
    } catch (...) {
        free_object_list(head);
        throw;
    }
    return head;
}

zy_loop_list_p_t zy::make_loop_list(const std::vector<LoopSpec>& loops) {
    if (loops.empty()) return nullptr;
    auto* block = static_cast<zy_loop_list_p_t>(SM_alloc_persistent(sizeof(zy_loop_list_t) * loops.size()));
    for (size_t i = 0; i < loops.size(); ++i) {
        block[i].loop_type = loops[i].type;
        block[i].edges = nullptr;
        block[i].next = i + 1 < loops.size() ? &block[i + 1] : nullptr;
    }
    try {
        for (size_t i = 0; i < loops.size(); ++i) block[i].edges = make_object_list(loops[i].edges);
    } catch (...) {
        for (size_t i = 0; i < loops.size(); ++i) free_object_list(block[i].edges);
        SM_free(block);
        throw;
    }
    return block;
}

void ZY_MODL__zero_string_list(string_list* list) {
    list->count = 0;
    list->sizes = nullptr;
    list->directions = nullptr;
    list->objects = nullptr;
}

void zy::make_string_list(const std::vector<std::vector<zy_tag_t>>& strings, const std::vector<int>& directions,
                          string_list* list) {
    size_t total = 0;
    for (const auto& s : strings) total += s.size();
    string_list made;
    ZY_MODL__zero_string_list(&made);
    try {
        made.sizes = static_cast<int*>(SM_alloc(sizeof(int) * strings.size()));
        made.directions = static_cast<int*>(SM_alloc(sizeof(int) * strings.size()));
        made.objects = static_cast<zy_tag_t*>(SM_alloc(sizeof(zy_tag_t) * total));
    } catch (...) {
        SM_free(made.sizes);
        SM_free(made.directions);
        SM_free(made.objects);
        throw;
    }
    made.count = static_cast<int>(strings.size());
    size_t k = 0;
    for (size_t i = 0; i < strings.size(); ++i) {
        made.sizes[i] = static_cast<int>(strings[i].size());
        made.directions[i] = i < directions.size() ? directions[i] : 0;
        for (zy_tag_t t : strings[i]) made.objects[k++] = t;
    }
    *list = made;
}

// ---- object lists ---------------------------------------------------------

ZY_API(cpe) ZY_NO_INIT_CHECK ZY_FIXED_CODE int ZY_MODL_create_list(zy_list_p_t* list) {
    ZY_TRACE("ZY_MODL_create_list");
    ZY_CHECK_ARG(list != nullptr, 1);
    *list = nullptr;
    ZY_TRY {
        *list = new_node(NULL_TAG);
        return 0;
    }
    catch (const std::exception& e) {
        handle(e, __LINE__);
        return list_failure;
    }
}

ZY_API(cpe) ZY_NO_INIT_CHECK ZY_FIXED_CODE int ZY_MODL_put_list_item(zy_list_p_t list, zy_tag_t tag) {
    ZY_TRACE("ZY_MODL_put_list_item");
    if (!list) return null_list;
    ZY_TRY {
        zy_list_p_t node = checked(list);
        for (;;) {
            if (node->item == tag) return 0;
            if (!node->next) break;
            node = checked(node->next);
        }
        if (node->item == NULL_TAG)
            node->item = tag;
        else
            node->next = new_node(tag);
        return 0;
    }
    catch (const std::exception& e) {
        handle(e, __LINE__);
        return list_failure;
    }
}

// No handler: a list that is not the host's would reach the caller as an
// exception; it is stopped here and its code returned.
ZY_API(cpe) ZY_NO_INIT_CHECK ZY_NO_HANDLER int ZY_MODL_ask_list_count(zy_list_p_t list, int* count) {
    ZY_TRACE("ZY_MODL_ask_list_count");
    ZY_CHECK_ARG(count != nullptr, 2);
    *count = 0;
    if (!list) return 0;
    try {
        if (checked(list)->item == NULL_TAG) return 0;
        int n = 0;
        for (zy_list_p_t node = list; node; node = node->next) {
            checked(node);
            ++n;
        }
        *count = n;
        return 0;
    } catch (const TRX::Error::Exception& e) {
        return e.askCode();
    }
}

ZY_API(cpe) ZY_NO_INIT_CHECK int ZY_MODL_ask_list_item(zy_list_p_t list, int index, zy_tag_t* tag) {
    ZY_TRACE("ZY_MODL_ask_list_item");
    if (tag) *tag = NULL_TAG;
    if (!list) return null_list;
    if (index < 0) return negative_index;
    ZY_CHECK_ARG(tag != nullptr, 3);
    ZY_TRY {
        zy_list_p_t node = checked(list);
        for (int i = 0; i < index; ++i) {
            if (!node->next) ERROR_raise("zy_modl_list", __LINE__, beyond_end, "index %d beyond the list", index);
            node = checked(node->next);
        }
        *tag = node->item;
        return 0;
    }
    catch (const std::exception& e) {
        return handle(e, __LINE__);
    }
}

ZY_API(cpe) ZY_NO_INIT_CHECK int ZY_MODL_delete_list_item(zy_list_p_t* list, zy_tag_t tag) {
    ZY_TRACE("ZY_MODL_delete_list_item");
    ZY_CHECK_ARG(list != nullptr, 1);
    if (!*list) return null_list;
    ZY_TRY {
        int count = 0;
        if (int status = ZY_MODL_ask_list_count(*list, &count))
            ERROR_raise("zy_modl_list", __LINE__, status, "cannot count the list");
        if ((*list)->item == NULL_TAG) ERROR_raise("zy_modl_list", __LINE__, list_empty, "the list is empty");
        zy_list_p_t prev = nullptr;
        zy_list_p_t node = *list;
        for (int i = 0; i < count && node; ++i, prev = node, node = node->next) {
            if (node->item != tag) continue;
            if (prev)
                prev->next = node->next;
            else
                *list = node->next;
            SM_free(node);
            return 0;
        }
        ERROR_raise("zy_modl_list", __LINE__, not_in_list, "tag %u is not in the list", tag);
    }
    catch (const std::exception& e) {
        return handle(e, __LINE__);
    }
}

ZY_API(cpe) ZY_NO_INIT_CHECK ZY_FIXED_CODE int ZY_MODL_delete_list(zy_list_p_t* list) {
    ZY_TRACE("ZY_MODL_delete_list");
    ZY_CHECK_ARG(list != nullptr, 1);
    ZY_TRY {
        check_all(*list);  // nothing is freed from a list that is not the host's
        zy::free_object_list(*list);
        *list = nullptr;
        return 0;
    }
    catch (const std::exception& e) {
        handle(e, __LINE__);
        return list_failure;
    }
}

// ---- loop lists -----------------------------------------------------------

// No handler: see ZY_MODL_ask_list_count.
ZY_API(cpe) ZY_NO_INIT_CHECK ZY_NO_HANDLER int ZY_MODL_ask_loop_list_count(zy_loop_list_p_t loops, int* count) {
    ZY_TRACE("ZY_MODL_ask_loop_list_count");
    ZY_CHECK_ARG(count != nullptr, 2);
    *count = 0;
    if (!loops) return null_list;
    try {
        int n = 0;
        for (zy_loop_list_p_t node = checked_loops(loops); node; node = node->next) ++n;
        *count = n;
        return 0;
    } catch (const TRX::Error::Exception& e) {
        return e.askCode();
    }
}

ZY_API(cpe) ZY_NO_INIT_CHECK int ZY_MODL_ask_loop_list_item(zy_loop_list_p_t loops, int index, int* loop_type, zy_list_p_t* edges) {
    ZY_TRACE("ZY_MODL_ask_loop_list_item");
    if (!loops) return null_list;
    if (index < 0) return negative_index;
    ZY_CHECK_ARG(loop_type != nullptr, 3);
    ZY_CHECK_ARG(edges != nullptr, 4);
    ZY_TRY {
        zy_loop_list_p_t node = checked_loops(loops);
        for (int i = 0; i < index; ++i) {
            if (!node->next) ERROR_raise("zy_modl_list", __LINE__, beyond_end, "index %d beyond the list", index);
            node = node->next;
        }
        *loop_type = node->loop_type;
        *edges = node->edges;
        return 0;
    }
    catch (const std::exception& e) {
        return handle(e, __LINE__);
    }
}

ZY_API(cpe) ZY_NO_INIT_CHECK ZY_FIXED_CODE int ZY_MODL_delete_loop_list(zy_loop_list_p_t* loops) {
    ZY_TRACE("ZY_MODL_delete_loop_list");
    ZY_CHECK_ARG(loops != nullptr, 1);
    ZY_TRY {
        if (!*loops) return 0;
        // Everything is checked before anything is freed.
        for (zy_loop_list_p_t node = checked_loops(*loops); node; node = node->next) check_all(node->edges);
        for (zy_loop_list_p_t node = *loops; node; node = node->next) {
            if (int status = ZY_MODL_delete_list(&node->edges))
                ERROR_raise("zy_modl_list", __LINE__, status, "cannot delete an edge list");
        }
        SM_free(*loops);
        *loops = nullptr;
        return 0;
    }
    catch (const std::exception& e) {
        handle(e, __LINE__);
        return list_failure;
    }
}

// ---- string lists ---------------------------------------------------------

// Reports nothing.  A null record is ignored; a negative n or m, or an
// allocation that fails, leaves the record empty with nothing allocated.
ZY_API(cpe) ZY_NO_INIT_CHECK ZY_NO_HANDLER void ZY_MODL_create_string_list(int n, int m, string_list_p_t list) {
    ZY_TRACE("ZY_MODL_create_string_list");
    if (!list) return;
    string_list made;
    ZY_MODL__zero_string_list(&made);
    if (n >= 0 && m >= 0) {
        try {
            made.sizes = static_cast<int*>(SM_alloc(sizeof(int) * static_cast<size_t>(n)));
            made.directions = static_cast<int*>(SM_alloc(sizeof(int) * static_cast<size_t>(n)));
            made.objects = static_cast<zy_tag_t*>(SM_alloc(sizeof(zy_tag_t) * static_cast<size_t>(m)));
            made.count = n;
        } catch (const std::exception&) {
            SM_free(made.sizes);
            SM_free(made.directions);
            SM_free(made.objects);
            ZY_MODL__zero_string_list(&made);
        }
    }
    *list = made;
}

ZY_API(cpe) ZY_NO_INIT_CHECK void ZY_MODL_init_string_list(string_list_p_t list) {
    ZY_TRACE("ZY_MODL_init_string_list");
    if (list) ZY_MODL__zero_string_list(list);
}

ZY_API(cpe) ZY_NO_INIT_CHECK void ZY_MODL_free_string_list(string_list_p_t list) {
    ZY_TRACE("ZY_MODL_free_string_list");
    if (!list) return;
    list->count = 0;
    SM_free(list->sizes);
    list->sizes = nullptr;
    SM_free(list->directions);
    list->directions = nullptr;
    SM_free(list->objects);
    list->objects = nullptr;
}
