// Legacy attribute routines: remove an attribute by title, read the title
// (and value) of an object's n-th attribute of one type, at the earlier
// levels find an attribute's number by its title, and at the earliest level
// add an attribute (or replace the value of the one of that title and type).  Every one is
// traced, tests initialisation, counts its use as retiring after the test
// and has a handler.  Titles and string values are copied at most 50 and
// 132 bytes long, cut at a whole character, into the callers' buffers.
#include <cstring>

#include "host/attr/attr.h"
#include "zw5102.h"
#include "zy_legacy_frame.h"
#include "zy_legacy_objects.h"

namespace {

constexpr int kTitleMax = ZY_LEGACY_ATTR_TITLE_SIZE - 1;
constexpr int kValueMax = ZY_LEGACY_ATTR_VALUE_SIZE - 1;

// The title of attribute `index` of the type into `title`: its length, or
// -1 with nothing written when there is none.
int read_title(zy_tag_t object, int type, int index, char* title) {
    TEXT_s* t = nullptr;
    ES_read_attribute_title(object, type, index, &t);
    zy::HostText held = zy::hold_text(t);
    return held ? zy::locale_copy(held.get(), kTitleMax, title) : -1;
}

// A title or an empty title.
void title_or_empty(zy_tag_t object, int type, int index, char* title) {
    if (read_title(object, type, index, title) < 0) title[0] = '\0';
}

// The number of the attribute of that title among those of the type.
int seq_number(zy_tag_t object, int type, const zy::HostText& title) {
    return ES_find_att_seq_number(object, &type, title.get());
}

}  // namespace

ZY_API(cpe) int zq5102(zy_tag_t object, const char* title, int length) {
    ZY_LEGACY_RESULT(zq5102, traced, init_test, handler, retiring_after_test) {
        if (!title) return zy::arg_code(2);
        zy::HostText text = zy::title_text(title, length, kTitleMax);
        ES_remove_attribute(object, ES_attr_any, text.get());
        return 0;
    } ZY_LEGACY_END;
}

ZY_API(cpe) int zq5104(zy_tag_t object, int index, char title[ZY_LEGACY_ATTR_TITLE_SIZE], int* title_length) {
    ZY_LEGACY_RESULT(zq5104, traced, init_test, handler, retiring_after_test) {
        if (!title) return zy::arg_code(3);
        if (!title_length) return zy::arg_code(4);
        char copy[ZY_LEGACY_ATTR_TITLE_SIZE];
        int n = read_title(object, ES_attr_string, index, copy);
        *title_length = n < 0 ? 0 : n;
        if (n >= 0) std::memcpy(title, copy, size_t(n) + 1);
        return 0;
    } ZY_LEGACY_END;
}

ZY_API(cpe) int zq5105(zy_tag_t object, int index, char value[ZY_LEGACY_ATTR_VALUE_SIZE], int* value_length) {
    ZY_LEGACY_RESULT(zq5105, traced, init_test, handler, retiring_after_test) {
        if (!value) return zy::arg_code(3);
        if (!value_length) return zy::arg_code(4);
        ES_attr_value_s v{};
        v.type = ES_attr_string;
        ES_read_attribute_value(object, ES_attr_string, index, &v);
        zy::HostText held = zy::hold_text(v.value.text);
        *value_length = held ? zy::locale_copy(held.get(), kValueMax, value) : 0;
        return 0;
    } ZY_LEGACY_END;
}

ZY_API(cpe) int zq5114(zy_tag_t object, int index, char title[ZY_LEGACY_ATTR_TITLE_SIZE], int* value) {
    ZY_LEGACY_RESULT(zq5114, traced, init_test, handler, retiring_after_test) {
        if (!title) return zy::arg_code(3);
        if (!value) return zy::arg_code(4);
        if (read_title(object, ES_attr_integer, index, title) < 0) {
            title[0] = '\0';
            return 0;
        }
        ES_attr_value_s v{};
        v.value.integer = *value;
        ES_read_attribute_value(object, ES_attr_integer, index, &v);
        *value = v.value.integer;
        return 0;
    } ZY_LEGACY_END;
}

ZY_API(cpe) int zq5118(zy_tag_t object, int index, char title[ZY_LEGACY_ATTR_TITLE_SIZE], double* value) {
    ZY_LEGACY_RESULT(zq5118, traced, init_test, handler, retiring_after_test) {
        if (!title) return zy::arg_code(3);
        if (!value) return zy::arg_code(4);
        if (read_title(object, ES_attr_real, index, title) < 0) {
            title[0] = '\0';
            return 0;
        }
        ES_attr_value_s v{};
        v.value.real = *value;
        ES_read_attribute_value(object, ES_attr_real, index, &v);
        *value = v.value.real;
        return 0;
    } ZY_LEGACY_END;
}

ZY_API(cpe) int zq5122(zy_tag_t object, int index, char title[ZY_LEGACY_ATTR_TITLE_SIZE]) {
    ZY_LEGACY_RESULT(zq5122, traced, init_test, handler, retiring_after_test) {
        if (!title) return zy::arg_code(3);
        title_or_empty(object, ES_attr_null, index, title);
        return 0;
    } ZY_LEGACY_END;
}

ZY_API(cpe) int zq5126(zy_tag_t object, int index, char title[ZY_LEGACY_ATTR_TITLE_SIZE], int value[2]) {
    ZY_LEGACY_RESULT(zq5126, traced, init_test, handler, retiring_after_test) {
        if (!title) return zy::arg_code(3);
        if (!value) return zy::arg_code(4);
        title_or_empty(object, ES_attr_date, index, title);
        // The value is asked for in either case; none leaves the caller's.
        ES_attr_value_s v{};
        v.value.date[0] = value[0];
        v.value.date[1] = value[1];
        ES_read_attribute_value(object, ES_attr_date, index, &v);
        value[0] = v.value.date[0];
        value[1] = v.value.date[1];
        return 0;
    } ZY_LEGACY_END;
}

// --- The earlier levels' searches by title ----------------------------------------

ZY_API(pe) int zq5109(zy_tag_t object, const char* title, int length) {
    ZY_LEGACY_RESULT(zq5109, traced, init_test, handler, retiring_after_test) {
        if (!title) return zy::arg_code(2);
        return seq_number(object, ES_attr_string, zy::title_text(title, length, kTitleMax));
    } ZY_LEGACY_END;
}

namespace {
// The whole title, not cut.
int whole_title_search(zy_tag_t object, int type, const char* title) {
    if (!title) return zy::arg_code(2);
    return seq_number(object, type, zy::hold_text(TEXT_init_string(title)));
}
}  // namespace

ZY_API(pe) int zq5113(zy_tag_t object, const char* title) {
    ZY_LEGACY_RESULT(zq5113, traced, init_test, handler, retiring_after_test) {
        return whole_title_search(object, ES_attr_integer, title);
    } ZY_LEGACY_END;
}

ZY_API(pe) int zq5117(zy_tag_t object, const char* title) {
    ZY_LEGACY_RESULT(zq5117, traced, init_test, handler, retiring_after_test) {
        return whole_title_search(object, ES_attr_real, title);
    } ZY_LEGACY_END;
}

ZY_API(pe) int zq5121(zy_tag_t object, const char* title) {
    ZY_LEGACY_RESULT(zq5121, traced, init_test, handler, retiring_after_test) {
        return whole_title_search(object, ES_attr_null, title);
    } ZY_LEGACY_END;
}

ZY_API(pe) int zq5125(zy_tag_t object, const char* title) {
    ZY_LEGACY_RESULT(zq5125, traced, init_test, handler, retiring_after_test) {
        return whole_title_search(object, ES_attr_date, title);
    } ZY_LEGACY_END;
}

// --- The earliest level's additions -----------------------------------------------

namespace {
// Adds (or replaces) the attribute of the title, cut to 50 characters
// unless `whole`, with the record's type and value.
int add(zy_tag_t object, const char* title, bool whole, ES_attr_value_s value) {
    if (!title) return zy::arg_code(2);
    zy::HostText text = whole ? zy::hold_text(TEXT_init_string(title)) : zy::title_text(title, 0, kTitleMax);
    ES_add_attribute(object, text.get(), value);
    return 0;
}
ES_attr_value_s record(int type) {
    ES_attr_value_s v{};
    v.type = type;
    return v;
}
}  // namespace

ZY_API(e) int zq5101(zy_tag_t object, const char* title, int unused, const char* value) {
    (void)unused;
    ZY_LEGACY_RESULT(zq5101, untraced, init_test, handler, retiring_after_test) {
        if (!title) return zy::arg_code(2);
        if (!value) return zy::arg_code(4);
        zy::HostText text = zy::title_text(value, 0, kValueMax);
        ES_attr_value_s v = record(ES_attr_string);
        v.value.text = text.get();
        return add(object, title, false, v);
    } ZY_LEGACY_END;
}

ZY_API(e) int zq5111(zy_tag_t object, const char* title, int value) {
    ZY_LEGACY_RESULT(zq5111, untraced, init_test, handler, retiring_after_test) {
        ES_attr_value_s v = record(ES_attr_integer);
        v.value.integer = value;
        return add(object, title, false, v);
    } ZY_LEGACY_END;
}

ZY_API(e) int zq5115(zy_tag_t object, const char* title, double value) {
    ZY_LEGACY_RESULT(zq5115, untraced, init_test, handler, retiring_after_test) {
        ES_attr_value_s v = record(ES_attr_real);
        v.value.real = value;
        return add(object, title, false, v);
    } ZY_LEGACY_END;
}

ZY_API(e) int zq5119(zy_tag_t object, const char* title) {
    ZY_LEGACY_RESULT(zq5119, untraced, init_test, handler, retiring_after_test) {
        return add(object, title, false, record(ES_attr_null));
    } ZY_LEGACY_END;
}

// The title passes whole: the host refuses one of more than 50 characters.
ZY_API(e) int zq5123(zy_tag_t object, const char* title, const int value[2]) {
    ZY_LEGACY_RESULT(zq5123, untraced, init_test, handler, retiring_after_test) {
        if (!title) return zy::arg_code(2);
        if (!value) return zy::arg_code(3);
        ES_attr_value_s v = record(ES_attr_date);
        v.value.date[0] = value[0];
        v.value.date[1] = value[1];
        return add(object, title, true, v);
    } ZY_LEGACY_END;
}
