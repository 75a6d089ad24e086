// The field table of each event kind: every field of the kind's record by
// role, type and place.  One table serves saving and loading a path, the
// test surface, and the post-processor's variables.
#pragma once
#include <cstddef>
#include <cstdint>

enum CEVENT_field_type_e {
    CEVENT_FIELD_f64,   // `count` doubles (3 for a point or vector)
    CEVENT_FIELD_i32,   // a signed 32-bit word
    CEVENT_FIELD_u32,   // an unsigned 32-bit word (flag bits)
    CEVENT_FIELD_u8,    // one byte
    CEVENT_FIELD_text,  // a character field of `count` bytes
};

struct CEVENT_field_s {
    const char* role;
    CEVENT_field_type_e type;
    size_t offset;
    size_t count;
};

struct CEVENT_kind_s {
    int kind;
    const char* name;      // the event's name, as the post-processor knows it
    size_t record_size;    // the kind's record; 0 for kinds without data
    const CEVENT_field_s* fields;
    size_t field_count;
};

// The kind's table, or null for a kind the host does not know.
const CEVENT_kind_s* CEVENT_ask_kind(int kind);
// The field of a kind by role, or null.
const CEVENT_field_s* CEVENT_ask_field(const CEVENT_kind_s& kind, const char* role);
