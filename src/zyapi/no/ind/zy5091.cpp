// The part-file reader: opens one part file without its components and
// without making it the work part, and walks its header object (the part
// attribute object) and its objects of one type, with their names and
// string attributes.
//
// State (process-wide, reset with the host): the opened part, the header
// object (looked up on first use) and the current object of the type walk.
//
// Frames: the zq forms are traced, test initialisation, count their use
// after the test and have a handler; zy5091 and zy5094 are traced and count
// their use, without a handler; zy5090, zy5092, zy5093, zy5095 and zy5096
// only convert fixed-length text (the frame's edge catches a host failure
// at the outermost call and writes its code into the status).
#include <cstring>

#include "host/assy/structure.h"
#include "host/attr/attr.h"
#include "host/mach/mach.h"
#include "host/part/part.h"
#include "host/reset.h"
#include "host/rm/cycle.h"
#include "zw5102.h"
#include "zy_legacy_frame.h"
#include "zy_legacy_objects.h"
#include "zy_legacy_text.h"
#include "zy_core.h"
#include "zy_part.h"

namespace zy {
namespace reader {
namespace {

tag_t g_part = NULL_TAG;     // the opened part
tag_t g_header = NULL_TAG;   // its part attribute object, once asked for
tag_t g_current = NULL_TAG;  // the type walk's current object

const HOST_reset_registration reader_registration{{"part-file reader", HOST_RESET_interface, nullptr, [] {
                                                       g_part = g_header = g_current = NULL_TAG;
                                                   }}};

constexpr int kNameMax = ZY_READER_NAME_SIZE - 1;
constexpr int kTitleMax = ZY_READER_TITLE_SIZE - 1;
constexpr int kValueMax = ZY_READER_VALUE_SIZE - 1;
constexpr int kFixedMax = ZY_READER_FIXED_MAX;
constexpr int kStringAttribute = ES_attr_string;

using Fixed = Counted<kFixedMax>;
using FileName = Counted<256>;

tag_t header() {
    if (g_header == NULL_TAG && g_part != NULL_TAG) {
        tag_t h = NULL_TAG;
        ES_cycle_entities_by_type(g_part, RM_part_attribute_type, &h);
        g_header = h;
    }
    return g_header;
}

void release(ZY_PART_load_status_s* s) {
    if (s->n_parts > 0) {
        ZY_free_string_array(s->n_parts, s->file_names);
        ZY_free(s->statuses);
    }
    *s = ZY_PART_load_status_s{};
}

}  // namespace

// Opens the part file named by a C string (the counted name's characters).
int open(const char* name) {
    const int option = ASSY_ask_component_load_option();
    g_header = g_current = NULL_TAG;
    ZY_PART_load_status_s load{};
    try {
        ASSY_set_component_load_option(ASSY_load_no_components);
        tag_t part = NULL_TAG;
        int status = ZY_PART_open_quiet(name, &part, &load);
        if (part != NULL_TAG && MACH__checking_level >= 1) OM_check_tag_class(part, TRX::Part::ThisClassId());
        g_part = part;
        if (status == 0 && load.failed && load.n_parts > 0 && load.statuses) status = load.statuses[0];
        release(&load);
        ASSY_set_component_load_option(option);
        return status;
    } catch (...) {
        release(&load);
        ASSY_set_component_load_option(option);
        throw;
    }
}

int close() {
    int status = ZY_PART_close(g_part, 1, 1);
    g_part = g_header = g_current = NULL_TAG;
    return status;
}

// The object's name, at most `max` bytes cut at a whole character, into
// `out` (room for max + 1); empty for no object.
int name_of(tag_t object, int max, char* out) {
    out[0] = '\0';
    if (object == NULL_TAG) return 0;
    TRX::OM::Object* o = TAG_ask_pointer_of_tag(object);
    if (!o) TRX::OM::ThrowDeletedTagError(object, "TRX::OM::Object");
    HostText text = hold_text(TEXT_create_string(o->Name().c_str()));
    return locale_copy(text.get(), max, out);
}

// One step of an attribute walk over the object's string attributes: the
// next title and value into `title` and `value` (room for their maxima and
// a terminator); after the last one, or for no object, the index becomes 0
// and both are empty.
void attribute_step(tag_t object, int* index, char* title, int title_max, char* value, int value_max) {
    title[0] = value[0] = '\0';
    const int n = object == NULL_TAG ? 0 : ES_find_attribute_count(object, kStringAttribute);
    if (*index >= n || *index < 0) {
        *index = 0;
        return;
    }
    *index += 1;
    TEXT_s* t = nullptr;
    ES_read_attribute_title(object, kStringAttribute, *index, &t);
    HostText held_title = hold_text(t);
    if (!held_title) return;
    ES_attr_value_s v{};
    v.type = kStringAttribute;
    ES_read_attribute_value(object, kStringAttribute, *index, &v);
    HostText held_value = hold_text(v.value.text);
    locale_copy(held_title.get(), title_max, title);
    locale_copy(held_value.get(), value_max, value);
}

void header_attribute(int* index, char* title, int title_max, char* value, int value_max) {
    attribute_step(header(), index, title, title_max, value, value_max);
}

void current_attribute(int* index, char* title, int title_max, char* value, int value_max) {
    attribute_step(g_current, index, title, title_max, value, value_max);
}

// The next object of the type (found 0: start again); 1 found, 0 at the end.
int next_object(int found, int type) {
    if (found == 0) g_current = NULL_TAG;
    tag_t t = g_current;
    if (g_part != NULL_TAG) ES_cycle_entities_by_type(g_part, type, &t);
    else t = NULL_TAG;
    g_current = t;
    return t != NULL_TAG ? 1 : 0;
}

// A text into a counted string of the fixed-length forms.
template <class Step>
void to_fixed(Fixed* out, Step&& step) {
    step(out->text);
    out->count = static_cast<int32_t>(std::strlen(out->text));
}

}  // namespace reader
}  // namespace zy

namespace R = zy::reader;

ZY_API(cpe) int zq5090(const char* file_name) {
    ZY_LEGACY_RESULT(zq5090, traced, init_test, handler, retiring_after_test) {
        R::FileName n;
        if (!n.assign(file_name)) return zy::arg_code(1);
        return R::open(n.text);
    } ZY_LEGACY_END;
}

ZY_API(cpe) void zy5090(const char* file_name, const int* reserved, int* status, zy_hidden_len_t file_name_len) {
    (void)reserved;  // not read
    ZY_LEGACY_STATUS(zy5090, untraced, no_init_test, no_handler, not_retiring, status) {
        if (!file_name) return zy::arg_code(1);
        R::FileName n;
        n.assign_fixed(file_name, file_name_len);
        n.text[n.length()] = '\0';
        return R::open(n.text);
    } ZY_LEGACY_END;
}

ZY_API(cpe) void zy5091(int* status) {
    ZY_LEGACY_STATUS(zy5091, traced, no_init_test, no_handler, retiring_first, status) {
        return R::close();
    } ZY_LEGACY_END;
}

ZY_API(cpe) int zq5092(char name[ZY_READER_NAME_SIZE]) {
    ZY_LEGACY_RESULT(zq5092, traced, init_test, handler, retiring_after_test) {
        if (!name) return zy::arg_code(1);
        R::name_of(R::header(), R::kNameMax, name);
        return 0;
    } ZY_LEGACY_END;
}

ZY_API(cpe) void zy5092(char* name, int* status, zy_hidden_len_t name_len) {
    ZY_LEGACY_STATUS(zy5092, untraced, no_init_test, no_handler, not_retiring, status) {
        if (!name) return zy::arg_code(1);
        R::Fixed n;
        R::to_fixed(&n, [](char* out) { R::name_of(R::header(), R::kFixedMax, out); });
        n.copy_to_fixed(name, name_len);
        return 0;
    } ZY_LEGACY_END;
}

ZY_API(cpe) int zq5093(int* index, char title[ZY_READER_TITLE_SIZE], char value[ZY_READER_VALUE_SIZE]) {
    ZY_LEGACY_RESULT(zq5093, traced, init_test, handler, retiring_after_test) {
        if (!index) return zy::arg_code(1);
        if (!title) return zy::arg_code(2);
        if (!value) return zy::arg_code(3);
        R::header_attribute(index, title, R::kTitleMax, value, R::kValueMax);
        return 0;
    } ZY_LEGACY_END;
}

namespace {
// The fixed-length form of an attribute step: both outputs are written
// whatever the status.
template <class Step>
int fixed_attribute(Step&& step, int* index, char* title, char* value, zy_hidden_len_t title_len,
                    zy_hidden_len_t value_len) {
    R::Fixed t, v;
    struct Writer {
        R::Fixed *t, *v;
        char *title, *value;
        zy_hidden_len_t tl, vl;
        ~Writer() {
            t->count = static_cast<int32_t>(strnlen(t->text, R::kFixedMax));
            v->count = static_cast<int32_t>(strnlen(v->text, R::kFixedMax));
            t->copy_to_fixed(title, tl);
            v->copy_to_fixed(value, vl);
        }
    } writer{&t, &v, title, value, title_len, value_len};
    step(index, t.text, R::kFixedMax, v.text, R::kFixedMax);
    return 0;
}
}  // namespace

ZY_API(pe) void zy5093(int* index, char* title, char* value, int* status, zy_hidden_len_t title_len,
                       zy_hidden_len_t value_len) {
    ZY_LEGACY_STATUS(zy5093, untraced, no_init_test, no_handler, not_retiring, status) {
        if (!index) return zy::arg_code(1);
        if (!title) return zy::arg_code(2);
        if (!value) return zy::arg_code(3);
        return fixed_attribute(R::header_attribute, index, title, value, title_len, value_len);
    } ZY_LEGACY_END;
}

ZY_API(cpe) void zy5094(int* found, const int* type, int* status) {
    ZY_LEGACY_STATUS(zy5094, traced, no_init_test, no_handler, retiring_first, status) {
        if (!found) return zy::arg_code(1);
        if (!type) return zy::arg_code(2);
        *found = R::next_object(*found, *type);
        return 0;
    } ZY_LEGACY_END;
}

ZY_API(cpe) int zq5095(char name[ZY_READER_NAME_SIZE]) {
    ZY_LEGACY_RESULT(zq5095, traced, init_test, handler, retiring_after_test) {
        if (!name) return zy::arg_code(1);
        R::name_of(R::g_current, R::kNameMax, name);
        return 0;
    } ZY_LEGACY_END;
}

ZY_API(cpe) void zy5095(char* name, int* status, zy_hidden_len_t name_len) {
    ZY_LEGACY_STATUS(zy5095, untraced, no_init_test, no_handler, not_retiring, status) {
        if (!name) return zy::arg_code(1);
        R::Fixed n;
        R::to_fixed(&n, [](char* out) { R::name_of(R::g_current, R::kFixedMax, out); });
        n.copy_to_fixed(name, name_len);
        return 0;
    } ZY_LEGACY_END;
}

ZY_API(cpe) int zq5096(int* index, char title[ZY_READER_TITLE_SIZE], char value[ZY_READER_VALUE_SIZE]) {
    ZY_LEGACY_RESULT(zq5096, traced, init_test, handler, retiring_after_test) {
        if (!index) return zy::arg_code(1);
        if (!title) return zy::arg_code(2);
        if (!value) return zy::arg_code(3);
        R::current_attribute(index, title, R::kTitleMax, value, R::kValueMax);
        return 0;
    } ZY_LEGACY_END;
}

ZY_API(cpe) void zy5096(int* index, char* title, char* value, int* status, zy_hidden_len_t title_len,
                        zy_hidden_len_t value_len) {
    ZY_LEGACY_STATUS(zy5096, untraced, no_init_test, no_handler, not_retiring, status) {
        if (!index) return zy::arg_code(1);
        if (!title) return zy::arg_code(2);
        if (!value) return zy::arg_code(3);
        return fixed_attribute(R::current_attribute, index, title, value, title_len, value_len);
    } ZY_LEGACY_END;
}
