// The checker's loaded data: a result file read for the work part, its
// memory, and the inquiries the interface makes of it.
#include <sys/stat.h>

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <algorithm>
#include <map>
#include <set>
#include <unordered_map>
#include <unordered_set>

#include <pugixml.hpp>

#include "host/error/error.h"
#include "host/part/part.h"
#include "host/reset.h"
#include "host/sm/sm.h"
#include "host/vdac/vdac_internal.h"

struct VDAC_memory_s {
    std::unordered_set<void*> blocks;
};

namespace {
struct LoadedItem;
struct LoadedError {
    const LoadedItem* item;
    tag_t objects[2];
    double value;
    bool has_value;
};
struct LoadedItem {
    const VDAC::ItemDef* def;
    std::string text;
    bool ran;
    std::vector<const LoadedError*> errors;
};

struct Data {
    bool present = false;  // options prepared
    bool loaded = false;   // a result file read
    VDAC_memory_s memory;
    int class_values[VDAC_class_count] = {};
    std::string default_file;
    UI_VDAC_options_s options{};
    std::deque<LoadedItem> items[VDAC_class_count];
    std::deque<LoadedError> errors;
    std::unordered_set<const void*> error_set;
    std::deque<std::string> log;
    VDAC_list_s object_list{};
    VDAC_list_s log_list{};
    std::map<tag_t, VDAC_list_s> fo_errors;
    std::map<tag_t, VDAC_fo_neighbors_s> neighbours;
};
Data& vdac_data_data() {
    static Data* d = new Data;
    return *d;
}

void free_all() {
    Data& d = vdac_data_data();
    for (void* b : d.memory.blocks) SM_free(b);
    d.memory.blocks.clear();
    vdac_data_data() = Data();
}

void vdac_data_left(std::vector<std::string>* out) {
    if (vdac_data_data().present) out->push_back("checker data loaded");
}
const HOST_reset_registration vdac_data_registration{{"checker data", HOST_RESET_service, vdac_data_left, free_all}};

void append(VDAC_list_s* list, VDAC_node_s* node) {
    if (list->last)
        list->last->next = node;
    else
        list->first = node;
    list->last = node;
    ++list->count;
}

VDAC_node_s* new_node(VDAC_memory_s* memory) {
    return static_cast<VDAC_node_s*>(VDAC_ceo_ask_buffer(memory, sizeof(VDAC_node_s)));
}

// --- Reading a result file --------------------------------------------------------

// Strict numbers: digits only for ids, a finite double for values.
bool as_id(const pugi::xml_attribute& a, uint64_t* out) {
    const char* s = a.value();
    if (!*s || std::strlen(s) > 19) return false;
    for (const char* p = s; *p; ++p)
        if (*p < '0' || *p > '9') return false;
    *out = std::strtoull(s, nullptr, 10);
    return *out != 0;
}
bool as_double(const pugi::xml_attribute& a, double* out) {
    const char* s = a.value();
    char* end = nullptr;
    errno = 0;
    *out = std::strtod(s, &end);
    return end != s && !*end && errno == 0 && std::isfinite(*out);
}
bool short_text(const char* s) { return std::strlen(s) <= VDAC_max_text; }
// Every attribute of the node is one of `names` and holds a short text.
bool attributes_ok(const pugi::xml_node& n, std::initializer_list<const char*> names) {
    for (pugi::xml_attribute a : n.attributes()) {
        bool known = false;
        for (const char* name : names) known |= std::strcmp(a.name(), name) == 0;
        if (!known || !short_text(a.value())) return false;
    }
    return true;
}

struct Reader {
    Data& d;
    std::unordered_map<uint64_t, tag_t> pids;

    bool object(const pugi::xml_attribute& a, tag_t* out) {
        uint64_t pid = 0;
        if (!as_id(a, &pid)) return false;
        auto it = pids.find(pid);
        if (it == pids.end()) return false;
        *out = it->second;
        return true;
    }

    bool item(const pugi::xml_node& n, int cls, std::set<std::string>& keys) {
        if (std::strcmp(n.name(), "item") != 0 || !attributes_ok(n, {"key", "text", "ran"})) return false;
        const VDAC::ItemDef* def = VDAC::find_item(n.attribute("key").as_string());
        if (!def || def->cls != cls || !keys.insert(def->key).second) return false;
        d.items[cls].push_back(LoadedItem{def, n.attribute("text").as_string(def->text), n.attribute("ran").as_int(1) != 0, {}});
        LoadedItem& it = d.items[cls].back();
        for (pugi::xml_node e : n.children()) {
            if (std::strcmp(e.name(), "error") != 0 || !attributes_ok(e, {"object1", "object2", "value"}) ||
                it.errors.size() >= static_cast<size_t>(VDAC::kMaxErrorsPerItem) || e.first_child())
                return false;
            LoadedError err{&it, {0, 0}, 0, false};
            if (!object(e.attribute("object1"), &err.objects[0])) return false;
            if (e.attribute("object2") && !object(e.attribute("object2"), &err.objects[1])) return false;
            if (e.attribute("value")) {
                if (!as_double(e.attribute("value"), &err.value)) return false;
                err.has_value = true;
            }
            d.errors.push_back(err);
            it.errors.push_back(&d.errors.back());
            d.error_set.insert(&d.errors.back());
        }
        return true;
    }

    bool read(const pugi::xml_document& doc) {
        pugi::xml_node root = doc.first_child();
        if (!root || root.next_sibling() || std::strcmp(root.name(), "zy_check") != 0 ||
            !attributes_ok(root, {"version", "part"}) || std::strcmp(root.attribute("version").value(), "1") != 0)
            return false;
        bool seen[VDAC_class_count] = {};
        for (pugi::xml_node n : root.children()) {
            if (std::strcmp(n.name(), "class") == 0) {
                if (!attributes_ok(n, {"number", "value"})) return false;
                uint64_t number = 0;
                const char* s = n.attribute("number").value();
                if (std::strcmp(s, "0") != 0 && (!as_id(n.attribute("number"), &number))) return false;
                if (number >= VDAC_class_count || seen[number]) return false;
                seen[number] = true;
                int cls = static_cast<int>(number);
                d.class_values[cls] = n.attribute("value").as_int(d.class_values[cls]);
                std::set<std::string> keys;
                int count = 0;
                for (pugi::xml_node i : n.children())
                    if (++count > VDAC_max_items || !item(i, cls, keys)) return false;
            } else if (std::strcmp(n.name(), "checked") == 0) {
                for (pugi::xml_node o : n.children()) {
                    tag_t t = 0;
                    if (std::strcmp(o.name(), "object") != 0 || !object(o.attribute("id"), &t)) return false;
                    VDAC_sm_new_list_member(&d.object_list, t);
                }
            } else if (std::strcmp(n.name(), "log") == 0) {
                for (pugi::xml_node l : n.children()) {
                    if (std::strcmp(l.name(), "line") != 0 || !short_text(l.text().get())) return false;
                    d.log.push_back(l.text().get());
                    VDAC_node_s* node = new_node(&d.memory);
                    node->text = d.log.back().c_str();
                    append(&d.log_list, node);
                }
            } else {
                return false;
            }
        }
        return true;
    }
};

// Each object's errors, and its neighbours: the objects it shares errors with.
void index_objects(Data& d) {
    std::map<tag_t, std::vector<tag_t>> near;
    for (const LoadedError& e : d.errors)
        for (int k = 0; k < 2; ++k) {
            tag_t o = e.objects[k];
            if (!o || (k == 1 && o == e.objects[0])) continue;
            VDAC_list_s& list = d.fo_errors[o];
            VDAC_node_s* node = new_node(&d.memory);
            node->object = o;
            node->error = &e;
            append(&list, node);
            VDAC_fo_neighbors_s& n = d.neighbours[o];
            n.values[0] = static_cast<int>(o);
            ++n.values[2];
            n.values[3] |= 1 << e.item->def->cls;
            tag_t other = e.objects[1 - k];
            if (other && other != o) {
                auto& v = near[o];
                if (std::find(v.begin(), v.end(), other) == v.end()) v.push_back(other);
            }
        }
    for (auto& [o, v] : near) {
        d.neighbours[o].values[1] = static_cast<int>(v.size());
        d.neighbours[o].values[7] = static_cast<int>(v.front());
    }
}
}  // namespace

// --- The interface's calls ------------------------------------------------------------

int VDAC_module_init_zyapi_data() {
    HOST__check_fault("VDAC_module_init_zyapi_data");
    return 0;
}

tag_t VDAC_ask_work_part() { return CONTEXT_ask_work_part(); }

int VDAC_module_set_defaults(tag_t part, const char*, const char* config, const char*, bool,
                             UI_VDAC_options_s** options) {
    HOST__check_fault("VDAC_module_set_defaults");
    if (!options) return ERROR_bad_argument_code;
    *options = nullptr;
    VDAC::Config cfg;
    if (int rc = VDAC::read_config(config, &cfg)) return rc;
    free_all();
    Data& d = vdac_data_data();
    d.present = true;
    for (size_t i = 0; i < VDAC::kItemCount; ++i)
        if (!cfg.disabled[i]) d.class_values[VDAC::kItems[i].cls] = 1;
    d.default_file = cfg.result.empty() ? VDAC::default_result_name(part) : cfg.result;
    d.options = UI_VDAC_options_s{&d.memory, d.class_values, d.default_file.c_str()};
    d.object_list.memory = d.log_list.memory = &d.memory;
    *options = &d.options;
    return 0;
}

bool VDAC_ceo_load_file(const char* name, UI_VDAC_options_s* options) {
    Data& d = vdac_data_data();
    if (!d.present || options != &d.options || d.loaded) return false;
    std::string file = VDAC_resolve_file(name, false);
    struct stat st {};
    if (file.empty() || ::stat(file.c_str(), &st) != 0 || st.st_size > VDAC::kMaxResultBytes) return false;
    pugi::xml_document doc;
    if (!doc.load_file(file.c_str())) return false;
    Reader r{d, {}};
    tag_t part = CONTEXT_ask_work_part();
    for (tag_t t : OM_ask_part_objects(part)) r.pids[TAG_ask_pointer_of_tag(t)->PersistentId()] = t;
    bool ok = false;
    try {
        ok = r.read(doc);
    } catch (const std::exception& e) {
        ERROR_note("vdac", __LINE__, "result file not read: %s", e.what());
    }
    if (!ok) {
        // What the file gave so far goes; the options stay for the caller.
        for (auto& items : d.items) items.clear();
        VDAC_sm_delete_list_members(&d.object_list);
        VDAC_sm_delete_list_members(&d.log_list);
        d.errors.clear();
        d.error_set.clear();
        d.log.clear();
        return false;
    }
    index_objects(d);
    d.loaded = true;
    return true;
}

bool VDAC_has_data() { return vdac_data_data().present; }

void* VDAC_ceo_ask_buffer(VDAC_memory_s* memory, size_t bytes) {
    if (!memory) ERROR_raise("vdac", __LINE__, VDAC_ERR_no_data, "no checker data");
    void* b = SM_alloc(bytes ? bytes : 1);
    std::memset(b, 0, bytes ? bytes : 1);
    memory->blocks.insert(b);
    return b;
}

void VDAC_ceo_init_ceo_item_list(VDAC_list_s* list) { *list = VDAC_list_s{nullptr, nullptr, &vdac_data_data().memory, 0, 0, 0}; }

VDAC_list_s VDAC_ceo_delete_thread_objects(VDAC_memory_s*) { return vdac_data_data().object_list; }

int VDAC_ce_ask_class_item_infos(int cls, int max, const void** infos) {
    if (cls < 0 || cls >= VDAC_class_count) return 0;
    int n = 0;
    for (const LoadedItem& it : vdac_data_data().items[cls]) {
        if (n >= max) break;
        infos[n++] = &it;
    }
    return n;
}

VDAC_item_names_s VDAC_ce_ask_item_names(const void* info) {
    const auto* it = static_cast<const LoadedItem*>(info);
    return VDAC_item_names_s{it->text.c_str(), it->def->key};
}

int VDAC_ce_ask_item_head_info(const void* info, VDAC_ce_item_head_info_s* head) {
    const auto* it = static_cast<const LoadedItem*>(info);
    *head = VDAC_ce_item_head_info_s{};
    int found = static_cast<int>(it->errors.size());
    head->values[0] = it->def->number;
    head->values[1] = it->def->severity;
    head->values[2] = it->def->cls;
    head->values[3] = it->ran ? 1 : 0;
    head->values[4] = found;
    unsigned flags = 0;
    if (found) flags |= 1u << 1;
    flags |= it->def->severity == 1 ? 1u << 2 : 1u << 3;
    if (it->ran) flags |= 1u << 19;
    if (it->def->geometry) flags |= 1u << 20;
    if (!it->ran) flags |= 1u << 21;
    head->values[10] = static_cast<int>(flags);
    return found;
}

void VDAC_ce_ask_criterion_errors(const void* info, int, VDAC_list_s* list) {
    VDAC_sm_delete_list_members(list);
    for (const LoadedError* e : static_cast<const LoadedItem*>(info)->errors) {
        VDAC_node_s* node = new_node(&vdac_data_data().memory);
        node->object = e->objects[0];
        node->error = e;
        append(list, node);
    }
}

bool VDAC_ce_ask_item(const VDAC_node_s* node, VDAC_ce_item_s* item) {
    if (!node || !vdac_data_data().error_set.count(node->error)) return false;
    const auto* e = static_cast<const LoadedError*>(node->error);
    *item = VDAC_ce_item_s{};
    item->values[0] = e->item->def->number;
    item->values[1] = e->item->def->cls;
    item->values[2] = static_cast<int>(e->objects[0]);
    item->values[3] = static_cast<int>(e->objects[1]);
    if (e->has_value) {
        double milli = e->value * 1000.0;
        item->values[4] = std::fabs(milli) < 2e9 ? static_cast<int>(std::lround(milli)) : 0;
        std::memcpy(&item->values[10], &e->value, sizeof(double));
    }
    unsigned flags = e->item->def->severity == 2 ? 1u << 1 : 1u << 2;
    if (e->objects[1]) flags |= 1u << 19;
    item->values[8] = static_cast<int>(flags);
    return true;
}

const void* VDAC_ce_ask_item_of_error(const VDAC_node_s* node) {
    if (!node || !vdac_data_data().error_set.count(node->error)) return nullptr;
    return static_cast<const LoadedError*>(node->error)->item;
}

void VDAC_sm_new_list_member(VDAC_list_s* list, tag_t object) {
    VDAC_node_s* node = new_node(&vdac_data_data().memory);
    node->object = object;
    append(list, node);
}

void VDAC_sm_delete_list_members(VDAC_list_s* list) {
    Data& d = vdac_data_data();
    for (VDAC_node_s* n = list->first; n;) {
        VDAC_node_s* next = n->next;
        if (d.memory.blocks.erase(n)) SM_free(n);
        n = next;
    }
    list->first = list->last = nullptr;
    list->count = 0;
}

VDAC_list_s* VDAC_ce_ask_object_list() { return vdac_data_data().loaded ? &vdac_data_data().object_list : nullptr; }
VDAC_list_s* VDAC_ask_zy_log_text_list() { return vdac_data_data().loaded ? &vdac_data_data().log_list : nullptr; }

VDAC_list_s* VDAC_ce_ask_fo_cckey_errors(tag_t object) {
    auto& m = vdac_data_data().fo_errors;
    auto it = m.find(object);
    return it == m.end() ? nullptr : &it->second;
}

const VDAC_fo_neighbors_s* VDAC_ce_ask_fo_neighbors(tag_t object) {
    auto& m = vdac_data_data().neighbours;
    auto it = m.find(object);
    return it == m.end() ? nullptr : &it->second;
}

int VDAC_module_delete_data(int) {
    free_all();
    return 0;
}
