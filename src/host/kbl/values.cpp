// Value records, lists of values, interned names and the texts of the
// knowledge language: the records the interface hands to callers, with the
// registries that tell a live record from a dead or made-up pointer.
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <unordered_map>
#include <unordered_set>

#include "host/error/error.h"
#include "host/kbl/kbl.h"
#include "host/kbl/kbl_internal.h"
#include "host/reset.h"
#include "host/sm/sm.h"

struct x_DList {
    uint32_t magic;
    int count;
    int capacity;
    Value* items;  // items[count - 1] is the front of the list
};

namespace {
constexpr uint32_t kListMagic = 0x4C44424B;  // "KBDL"

std::unordered_set<const void*>& live_values() {
    static auto& set = *new std::unordered_set<const void*>;
    return set;
}
std::unordered_set<const void*>& live_lists() {
    static auto& set = *new std::unordered_set<const void*>;
    return set;
}

struct Tokens {
    std::vector<std::string> strings{""};
    std::unordered_map<std::string, DFK_token_t> ids;
};
Tokens& tokens() {
    static auto& t = *new Tokens;
    return t;
}

void values_reset() {
    // The records themselves are host blocks: the allocator's own check
    // names any left alive.  Only the registries go back to empty.
    live_values().clear();
    live_lists().clear();
}
const HOST_reset_registration values_registration{{"knowledge values", HOST_RESET_service, nullptr, values_reset}};

double* copy_doubles(const double* src, int n) {
    auto* d = static_cast<double*>(SM_alloc(sizeof(double) * n));
    for (int i = 0; i < n; ++i) d[i] = src ? src[i] : 0.0;
    return d;
}

x_DList* values_new_list(int capacity) {
    auto* l = static_cast<x_DList*>(SM_alloc(sizeof(x_DList)));
    l->magic = kListMagic;
    l->count = 0;
    l->capacity = capacity;
    l->items = capacity ? static_cast<Value*>(SM_alloc(sizeof(Value) * capacity)) : nullptr;
    live_lists().insert(l);
    return l;
}

void grow(x_DList* l) {
    int cap = l->capacity ? l->capacity * 2 : 4;
    auto* items = static_cast<Value*>(SM_alloc(sizeof(Value) * cap));
    if (l->count) std::memcpy(items, l->items, sizeof(Value) * l->count);
    SM_free(l->items);
    l->items = items;
    l->capacity = cap;
}

x_DList* copy_list(const x_DList* src) {
    x_DList* l = values_new_list(src ? src->count : 0);
    if (!src) return l;
    for (int i = 0; i < src->count; ++i) {
        dfk_valcpy(&l->items[i], &src->items[i]);
        l->items[i].type |= KBL_OWNER_host;
    }
    l->count = src->count;
    return l;
}

void check_list(const x_DList* list) {
    if (!KBL_list_is_live(list))
        ERROR_raise(__FILE__, __LINE__, KBL_ERR_bad_handle, "Not a live knowledge list");
}

std::string number_text(double d) {
    // The shortest form that reads back to the same number, without an
    // exponent for numbers of everyday size.
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.17g", d);
    for (int p = 1; p <= 17; ++p) {
        char t[64];
        std::snprintf(t, sizeof t, "%.*g", p, d);
        if (std::strtod(t, nullptr) != d) continue;
        if (std::strchr(t, 'e') && std::fabs(d) >= 1e-5 && std::fabs(d) < 1e16) {
            int decimals = p - 1 - static_cast<int>(std::floor(std::log10(std::fabs(d))));
            std::snprintf(t, sizeof t, "%.*f", decimals < 0 ? 0 : decimals, d);
        }
        std::strcpy(buf, t);
        break;
    }
    std::string s = buf;
    if (s.find_first_of(".eEn") == std::string::npos) s += ".0";  // stays a number, not an integer
    return s;
}

std::string quoted(const char* s) {
    std::string out = "\"";
    for (const char* p = s ? s : ""; *p; ++p) {
        switch (*p) {
        case '"': out += "\\\""; break;
        case '\\': out += "\\\\"; break;
        case '\n': out += "\\n"; break;
        case '\t': out += "\\t"; break;
        default: out += *p;
        }
    }
    return out + "\"";
}

std::string doubles_text(const char* fn, const double* d, int n) {
    std::string s = fn;
    s += "(";
    for (int i = 0; i < n; ++i) {
        if (i) s += ", ";
        s += number_text(d ? d[i] : 0.0);
    }
    return s + ")";
}
}  // namespace

// --- Kinds and names --------------------------------------------------------------------

int strip_owner(DF_type type) { return type & 0xFF; }

DFK_token_t DFK_ask_token(const char* string) {
    if (!string) return 0;
    Tokens& t = tokens();
    auto it = t.ids.find(string);
    if (it != t.ids.end()) return it->second;
    auto id = static_cast<DFK_token_t>(t.strings.size());
    t.strings.push_back(string);
    t.ids.emplace(string, id);
    return id;
}

const char* DFK_ask_string(DFK_token_t token) {
    Tokens& t = tokens();
    if (token <= 0 || static_cast<size_t>(token) >= t.strings.size()) return nullptr;
    return t.strings[token].c_str();
}

// --- Values -------------------------------------------------------------------------------

bool KBL_value_is_live(const void* value) { return value && live_values().count(value); }

Value* KBL_value_adopt_record(Value* record) {
    if (record) live_values().insert(record);
    return record;
}

static Value* new_record() {
    auto* v = static_cast<Value*>(SM_alloc(sizeof(Value)));
    std::memset(v, 0, sizeof(Value));
    return KBL_value_adopt_record(v);
}

Value* KBL_value_make(int kind, const void* payload) {
    Value tmp;
    std::memset(&tmp, 0, sizeof tmp);
    tmp.type = kind;
    switch (kind) {
    case KBL_KIND_boolean: tmp.u.boolean = payload && *static_cast<const int*>(payload) ? 1 : 0; break;
    case KBL_KIND_integer: tmp.u.integer = payload ? *static_cast<const int*>(payload) : 0; break;
    case KBL_KIND_number: tmp.u.number = payload ? *static_cast<const double*>(payload) : 0.0; break;
    case KBL_KIND_name: tmp.u.name = payload ? *static_cast<const DFK_token_t*>(payload) : 0; break;
    case KBL_KIND_user: tmp.u.user = payload ? *static_cast<const uint32_t*>(payload) : 0; break;
    case KBL_KIND_instance:
    case KBL_KIND_tag: tmp.u.instance = payload ? *static_cast<TRX::IM::Instance* const*>(payload) : nullptr; break;
    case KBL_KIND_string: {
        const char* s = payload ? *static_cast<const char* const*>(payload) : nullptr;
        Value* v = new_record();
        v->type = kind;
        v->u.string = SM_string_copy(s ? s : "");
        return v;
    }
    case KBL_KIND_point:
    case KBL_KIND_vector: {
        const double* d = payload ? *static_cast<const double* const*>(payload) : nullptr;
        Value* v = new_record();
        v->type = kind;
        v->u.xyz = copy_doubles(d, 3);
        return v;
    }
    case KBL_KIND_frame: {
        const double* d = payload ? *static_cast<const double* const*>(payload) : nullptr;
        Value* v = new_record();
        v->type = kind;
        v->u.frame = copy_doubles(d, 16);
        return v;
    }
    case KBL_KIND_list: {
        const x_DList* l = payload ? *static_cast<x_DList* const*>(payload) : nullptr;
        if (l) check_list(l);
        Value* v = new_record();
        v->type = kind;
        v->u.list = copy_list(l);
        return v;
    }
    default:
        ERROR_raise(__FILE__, __LINE__, KBL_ERR_type, "No value of kind %d can be made", kind);
    }
    Value* v = new_record();
    *v = tmp;
    return v;
}

void KBL_make_error(int code, const TEXT_s* text1, const TEXT_s* text2, Value* record) {
    std::memset(record, 0, sizeof(Value));
    record->type = KBL_KIND_error;
    auto* e = static_cast<KBL_error_s*>(SM_alloc(sizeof(KBL_error_s)));
    e->code = code;
    e->text1 = text1 ? SM_string_copy(TEXT_ask_utf8(text1)) : nullptr;
    e->text2 = text2 ? SM_string_copy(TEXT_ask_utf8(text2)) : nullptr;
    record->u.error = e;
}

void dfk_valcpy(Value* dst, const Value* src) {
    Value v = *src;
    v.type = strip_owner(src->type);
    switch (v.type) {
    case KBL_KIND_string: v.u.string = SM_string_copy(src->u.string ? src->u.string : ""); break;
    case KBL_KIND_point:
    case KBL_KIND_vector: v.u.xyz = copy_doubles(src->u.xyz, 3); break;
    case KBL_KIND_frame: v.u.frame = copy_doubles(src->u.frame, 16); break;
    case KBL_KIND_list: v.u.list = copy_list(src->u.list); break;
    case KBL_KIND_error:
        if (src->u.error) {
            auto* e = static_cast<KBL_error_s*>(SM_alloc(sizeof(KBL_error_s)));
            e->code = src->u.error->code;
            e->text1 = src->u.error->text1 ? SM_string_copy(src->u.error->text1) : nullptr;
            e->text2 = src->u.error->text2 ? SM_string_copy(src->u.error->text2) : nullptr;
            v.u.error = e;
        }
        break;
    default: break;
    }
    *dst = v;
}

Value* KBL_value_dup(const Value* src) {
    Value* v = new_record();
    dfk_valcpy(v, src);
    return v;
}

void KBL_free_value_contents(Value* value) {
    if (!value) return;
    switch (strip_owner(value->type)) {
    case KBL_KIND_string: SM_free(value->u.string); break;
    case KBL_KIND_point:
    case KBL_KIND_vector: SM_free(value->u.xyz); break;
    case KBL_KIND_frame: SM_free(value->u.frame); break;
    case KBL_KIND_list:
        if (value->u.list && KBL_list_is_live(value->u.list)) KBL_free_list(value->u.list);
        break;
    case KBL_KIND_error:
        if (value->u.error) {
            SM_free(value->u.error->text1);
            SM_free(value->u.error->text2);
            SM_free(value->u.error);
        }
        break;
    default: break;
    }
    value->u.pointer = nullptr;
}

void KBL_free_value(Value* value) {
    if (!value) return;
    if (!KBL_value_is_live(value) || (value->type & ~0xFF))
        ERROR_raise(__FILE__, __LINE__, KBL_ERR_bad_handle, "Not a knowledge value of the caller's");
    KBL_free_value_contents(value);
    live_values().erase(value);
    SM_free(value);
}

Value* KBL_make_frame_value(const double matrix[16]) {
    const double* m = matrix;
    return KBL_value_make(KBL_KIND_frame, &m);
}

void KBL_ask_frame_matrix(const Value* value, double matrix[16]) {
    if (!value || strip_owner(value->type) != KBL_KIND_frame)
        ERROR_raise(__FILE__, __LINE__, KBL_ERR_type, "Not a frame value");
    for (int i = 0; i < 16; ++i) matrix[i] = value->u.frame ? value->u.frame[i] : 0.0;
}

// --- Lists --------------------------------------------------------------------------------

bool KBL_list_is_live(const void* list) { return list && live_lists().count(list); }

x_DList* KBL_list_create() { return values_new_list(0); }

x_DList* KBL_list_push(x_DList* list, const Value* value) {
    if (!value) ERROR_raise(__FILE__, __LINE__, KBL_ERR_type, "No value to push");
    if (!list) list = values_new_list(4);
    check_list(list);
    // Copied before the list grows: the value may be one of its own items.
    Value copy;
    dfk_valcpy(&copy, value);
    copy.type |= KBL_OWNER_host;
    if (list->count == list->capacity) grow(list);
    list->items[list->count] = copy;
    ++list->count;
    return list;
}

x_DList* KBL_list_pop(x_DList* list, Value* value) {
    check_list(list);
    if (list->count == 0) ERROR_raise(__FILE__, __LINE__, KBL_ERR_type, "Pop of an empty list");
    --list->count;
    *value = list->items[list->count];
    value->type = strip_owner(value->type);
    return list;
}

int KBL_list_length(const x_DList* list) {
    check_list(list);
    return list->count;
}

const Value* KBL_list_nth(int index, const x_DList* list) {
    check_list(list);
    if (index < 1 || index > list->count)
        ERROR_raise(__FILE__, __LINE__, KBL_ERR_type, "List item %d of %d", index, list->count);
    return &list->items[list->count - index];
}

int KBL_count_list_items(const Value* list_value) {
    if (!list_value || strip_owner(list_value->type) != KBL_KIND_list)
        ERROR_raise(__FILE__, __LINE__, KBL_ERR_type, "Not a list value");
    return list_value->u.list ? KBL_list_length(list_value->u.list) : 0;
}

int KBL_ask_value_of_list_item(const x_DList* list, int index, TEXT_s** text1, TEXT_s** text2,
                               const Value** value) {
    if (text1) *text1 = nullptr;
    if (text2) *text2 = nullptr;
    if (value) *value = nullptr;
    if (!KBL_list_is_live(list)) return KBL_ERR_bad_handle;
    if (index < 1 || index > list->count) return KBL_ERR_type;
    const Value* item = &list->items[list->count - index];
    if (text1) *text1 = TEXT_create_string(KBL::kind_name(strip_owner(item->type)));
    if (text2) {
        TEXT_s* t = KBL_value_to_text(item);
        *text2 = t;
    }
    if (value) *value = item;
    return 0;
}

void KBL_free_list(x_DList* list) {
    if (!list) return;
    check_list(list);
    for (int i = 0; i < list->count; ++i) KBL_free_value_contents(&list->items[i]);
    SM_free(list->items);
    live_lists().erase(list);
    list->magic = 0;
    SM_free(list);
}

void KBL_free_list_object_contents(Value* list_value) {
    if (!list_value || strip_owner(list_value->type) != KBL_KIND_list)
        ERROR_raise(__FILE__, __LINE__, KBL_ERR_type, "Not a list value");
    if (list_value->u.list) KBL_free_list(list_value->u.list);
    list_value->u.list = nullptr;
}

// --- Texts --------------------------------------------------------------------------------

TEXT_s* DFK_init_string(const char* string) { return TEXT_init_string(string ? string : ""); }

char* TEXT_to_locale(const TEXT_s* text) { return TEXT_to_locale_sized(text, -1); }

TEXT_s* KBL_join_chain(const TEXT_s* chain, const TEXT_s* name) {
    std::string s = chain ? TEXT_ask_utf8(chain) : "";
    s += name ? TEXT_ask_utf8(name) : "";
    s += ':';
    return TEXT_create_string(s.c_str());
}

void TEXT_add_line(TEXT_lines_s* lines, const char* string) {
    auto** grown = static_cast<TEXT_s**>(SM_alloc(sizeof(TEXT_s*) * (lines->count + 1)));
    for (int i = 0; i < lines->count; ++i) grown[i] = lines->lines[i];
    grown[lines->count] = TEXT_create_string(string ? string : "");
    SM_free(lines->lines);
    lines->lines = grown;
    ++lines->count;
}

void TEXT_free_lines(TEXT_lines_s* lines) {
    if (!lines) return;
    for (int i = 0; i < lines->count; ++i) TEXT_free(lines->lines[i]);
    SM_free(lines->lines);
    lines->lines = nullptr;
    lines->count = 0;
}

// --- Text forms -----------------------------------------------------------------------------

std::string KBL::value_text(const Value* v) {
    switch (strip_owner(v->type)) {
    case KBL_KIND_boolean: return v->u.boolean ? "true" : "false";
    case KBL_KIND_integer: return std::to_string(v->u.integer);
    case KBL_KIND_number: return number_text(v->u.number);
    case KBL_KIND_string: return quoted(v->u.string);
    case KBL_KIND_name: {
        const char* s = DFK_ask_string(v->u.name);
        return std::string("#") + (s ? s : "");
    }
    case KBL_KIND_point: return doubles_text("point", v->u.xyz, 3);
    case KBL_KIND_vector: return doubles_text("vector", v->u.xyz, 3);
    case KBL_KIND_frame: return doubles_text("frame", v->u.frame, 16);
    case KBL_KIND_user: return "user(" + std::to_string(v->u.user) + ")";
    case KBL_KIND_error: return "error(" + std::to_string(v->u.error ? v->u.error->code : 0) + ")";
    case KBL_KIND_instance:
    case KBL_KIND_tag: {
        const char* chain =
            v->u.instance && KBL_instance_is_live(v->u.instance) ? v->u.instance->NameChain() : "";
        return std::string(strip_owner(v->type) == KBL_KIND_tag ? "object(" : "instance(") + quoted(chain) +
               ")";
    }
    case KBL_KIND_list: {
        std::string s = "{";
        const x_DList* l = v->u.list;
        int n = l && KBL_list_is_live(l) ? l->count : 0;
        for (int i = 1; i <= n; ++i) {
            if (i > 1) s += ", ";
            s += value_text(&l->items[l->count - i]);
        }
        return s + "}";
    }
    default: return "error(0)";
    }
}

TEXT_s* KBL_value_to_text(const Value* value) {
    if (!value) ERROR_raise(__FILE__, __LINE__, KBL_ERR_type, "No value");
    return TEXT_create_string(KBL::value_text(value).c_str());
}

std::string KBL::lower(std::string s) {
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

const char* KBL::kind_name(int kind) {
    switch (kind) {
    case KBL_KIND_error: return "Error";
    case KBL_KIND_boolean: return "Boolean";
    case KBL_KIND_frame: return "Frame";
    case KBL_KIND_tag: return "Tag";
    case KBL_KIND_integer: return "Integer";
    case KBL_KIND_list: return "List";
    case KBL_KIND_name: return "Name";
    case KBL_KIND_number: return "Number";
    case KBL_KIND_instance: return "Instance";
    case KBL_KIND_point: return "Point";
    case KBL_KIND_string: return "String";
    case KBL_KIND_vector: return "Vector";
    case KBL_KIND_user: return "User";
    default: return "Any";
    }
}

void KBL_send_messages_to_syslog(const char* message) { ERROR_lprintf("%s\n", message ? message : ""); }
