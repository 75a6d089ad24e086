/* Attributes: titled values attached to objects and to parts (the part
 * attribute object), and read from part files on disk.
 *
 * Titles hold at most ZY_ATTR_MAX_TITLE_LEN bytes (1105034 otherwise),
 * string and reference values at most ZY_ATTR_MAX_STRING_LEN (1105035).
 * An element of an array attribute is named "TITLE[index]". */
#ifndef ZY_ATTR_H
#define ZY_ATTR_H

#include <stdbool.h>

#include "zy_types.h"

ZY_BEGIN_C

#define ZY_ATTR_MAX_TITLE_LEN  50
#define ZY_ATTR_MAX_STRING_LEN 132

/* Type codes; 0 in results means no attribute found. */
#define ZY_ATTR_integer   1
#define ZY_ATTR_real      2
#define ZY_ATTR_int_pair  3
#define ZY_ATTR_null      4
#define ZY_ATTR_string    5
#define ZY_ATTR_any       6
#define ZY_ATTR_reference 7

typedef union ZY_ATTR_value_u {
    int integer;
    double real;
    int int_pair[2];
    char *string;    /* type 5 */
    char *reference; /* type 7, the same pointer */
} ZY_ATTR_value_u_t;

/* A value.  Where a call fills a string or reference into it, a set
 * pointer names the caller's buffer of ZY_ATTR_MAX_STRING_LEN + 1 bytes;
 * where the call says the pointer is cleared, the text comes back in new
 * memory that the caller releases with ZY_free. */
typedef struct ZY_ATTR_value_s {
    int type;
    ZY_ATTR_value_u_t value;
} ZY_ATTR_value_t, *ZY_ATTR_value_p_t;

/* One entry of an attribute list: for a string or reference the entry's
 * value points at its own string_value, so a list is one block. */
typedef struct ZY_ATTR_part_attr_s {
    char title[ZY_ATTR_MAX_TITLE_LEN + 1];
    ZY_ATTR_value_t value;
    char string_value[ZY_ATTR_MAX_STRING_LEN + 1];
} ZY_ATTR_part_attr_t, *ZY_ATTR_part_attr_p_t;

/* Adds the attribute or replaces its value.  1105053 when it is locked. */
int ZY_ATTR_assign(zy_tag_t object, const char *title, ZY_ATTR_value_t value);
/* type 0 in *value when there is no such attribute.  Type 6 (any) on a
 * string returns the text in new memory (ZY_free); types 5 and 7 copy it
 * into the buffer value->value.string names. */
int ZY_ATTR_read_value(zy_tag_t object, const char *title, int type, ZY_ATTR_value_p_t value);
/* Type 7 and the reference text into the 133-byte buffer
 * value->value.reference names (a text of 132 bytes gets no terminator),
 * or type 0. */
int ZY_ATTR_read_reference_string(zy_tag_t object, const char *title, ZY_ATTR_value_p_t value);
/* *title_type: the type code of the attribute found, or 0. */
int ZY_ATTR_find_attribute(zy_tag_t object, int type, const char *title, int *title_type);
int ZY_ATTR_count_attributes(zy_tag_t object, int type, int *count);
/* Set *indx to 0 to start; call again while it comes back non-zero.  The
 * position is *indx itself (1, 2, ... for the attributes given, 0 after the
 * last; a negative index is refused with 1105005), so walks of several
 * objects or types may go on side by side.  A walk of strings (5) passes
 * over references and one of references (7) over plain strings.  The
 * title buffer holds ZY_ATTR_MAX_TITLE_LEN + 1 bytes.  For every type but 5
 * texts come back in new memory (ZY_free); for 5 into the caller's buffer. */
int ZY_ATTR_cycle(zy_tag_t object, int *indx, int type, char title[ZY_ATTR_MAX_TITLE_LEN + 1],
                  ZY_ATTR_value_p_t value);
/* 1105048 when there is no such attribute, 1105053 when it is locked. */
int ZY_ATTR_delete(zy_tag_t object, int type, const char *title);
int ZY_ATTR_delete_all(zy_tag_t object, int type);
/* Locks the attribute for good. */
int ZY_ATTR_set_locked(zy_tag_t object, const char *title);
/* True when locked or owned by the system. */
int ZY_ATTR_ask_locked(zy_tag_t object, const char *title, bool *locked);
/* The work part's part attribute object (in this system, the part). */
int ZY_ATTR_ask_part_attribute(zy_tag_t *part_attr);
/* All attributes of the object in one block the caller releases with
 * ZY_free (null and count 0 when there are none). */
int ZY_ATTR_ask_part_attrs(zy_tag_t object, int *count, ZY_ATTR_part_attr_p_t *attributes);
/* The part attributes a part file holds, without loading the part; one
 * block the caller releases with ZY_free. */
int ZY_ATTR_ask_part_attrs_in_file(const char *part_spec, int *count, ZY_ATTR_part_attr_p_t *attributes);

ZY_END_C

#endif
