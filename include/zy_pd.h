/* Semantic product data: product definitions over model geometry, their
 * product attributes and business process modifiers, and their instances
 * with leaders.
 *
 * Booleans are one-byte booleans (bool).  Every string and array that an
 * ask operation puts into a record comes from the host allocator and is the
 * caller's: release it with the matching free operation, plain tag arrays
 * with ZY_free.  A definition is seen by the list and read operations only
 * when it is knowledge-based: it carries exactly one attribute, made from a
 * knowledge class (ZY_PD_attribute_s.class_name).
 *
 * Attribute kinds (`type`, 1 to 22) and their knowledge classes:
 *   1 UserDefinedText, 2 UserDefinedData, 3 UserDefinedNumbers,
 *   4 UserDefinedNote, 5 CompanyData, 6 ItemName, 7 PartIdentification,
 *   8 DocumentIdentification, 9 Symbol, 10 GeneralNote,
 *   11 SpecificationNote, 12 BalloonNote, 13 Locator, 14 CoordinateNote,
 *   15 MaterialSpecification, 16 ProcessSpecification, 17 PartSpecification,
 *   18 SafetyNote, 19 SpurGear, 20 HelicalGear, 21 StraightSpline,
 *   22 InvoluteSpline.
 * A class file may extend one of them; the new class makes attributes of
 * that kind.  Business modifier classes extend BusinessModifier and give
 * their type by the integer rule `type`. */
#ifndef ZY_PD_H
#define ZY_PD_H

#include <stdbool.h>

#include "zy_types.h"

ZY_BEGIN_C

typedef struct ZY_PD_business_modifier_s {
    char *name;
    char *text;
} ZY_PD_business_modifier_s;

/* type: 0 integer, 1 real, 2, 3 and 4 three kinds of text (3: an entry of a
 * list, int_value its number from 1). */
typedef struct ZY_PD_attribute_value_s {
    int type;
    char *title;
    int int_value;
    double real_value;
    char *string_value;
} ZY_PD_attribute_value_s;

typedef struct ZY_PD_attribute_text_s {
    char *title;
    int num_lines;
    char **lines;
} ZY_PD_attribute_text_s;

typedef struct ZY_PD_attribute_s {
    int type;
    char *text_1;
    char *text_2;
    char *text_3;
    char *text_4;
    char *class_name;
    int num_business_modifiers;
    ZY_PD_business_modifier_s *business_modifiers;
    ZY_PD_attribute_value_s *values;
    int num_values;
    ZY_PD_attribute_text_s *text_values;
    int num_text_values;
} ZY_PD_attribute_s;

typedef struct ZY_PD_text_lines_s {
    int num_lines;
    char **lines;
} ZY_PD_text_lines_s;

typedef struct ZY_PD_attribute_text_2_s {
    char *title;
    ZY_PD_text_lines_s *text;
} ZY_PD_attribute_text_2_s;

typedef struct ZY_PD_attribute_2_s {
    int type;
    char *text_1;
    char *text_2;
    char *text_3;
    char *text_4;
    char *class_name;
    int num_business_modifiers;
    ZY_PD_business_modifier_s *business_modifiers;
    ZY_PD_attribute_value_s *values;
    int num_values;
    ZY_PD_attribute_text_2_s *text_values;
    int num_text_values;
} ZY_PD_attribute_2_s;

/* name: 1 to 128 bytes, a letter first, then letters, digits, '_', '-',
 * '.' and blanks, not ending in a blank (3235003 otherwise).  geometry:
 * objects of types 2, 3, 5, 6, 9, 10 or 70 (faces and edges are held by
 * their persistent names).  retained: filled by the read; true once an
 * object the definition covered is gone (deleted, or a face or edge gone
 * from its body); the definition keeps its data. */
typedef struct ZY_PD_product_definition_s {
    char *name;
    zy_tag_t *geometry;
    int num_geometry;
    bool retained;
    ZY_PD_attribute_s *attributes;
    int num_attributes;
} ZY_PD_product_definition_s;

/* Instances.  reserved_1 and reserved_2 are read by no operation: every
 * leader is tied to the new instance. */
typedef struct ZY_PD_leader_assoc_point_s {
    int reserved_1;
    int reserved_2;
    double point[3];
} ZY_PD_leader_assoc_point_s;

typedef struct ZY_PD_leader_s {
    ZY_PD_leader_assoc_point_s segment_point; /* point of the leader's segment */
    ZY_PD_leader_assoc_point_s attach_point;  /* point at which it is placed */
    int leader_setting;                       /* passed to the host unchanged */
} ZY_PD_leader_s;

/* type: 0 or 1 (3235011 otherwise), passed to the host unchanged.  The
 * instance takes the work coordinate system's orientation. */
typedef struct ZY_PD_instance_s {
    int type;
    int reserved;
    double origin[3];
    ZY_PD_leader_s *leaders;
    int num_leaders;
} ZY_PD_instance_s;

/* Definitions. */
int ZY_PD_create_product_definition(const ZY_PD_product_definition_s *data, zy_tag_t *definition);
/* *data: a new record; release with ZY_PD_free_product_definition_data. */
int ZY_PD_ask_product_definition_data(zy_tag_t definition, ZY_PD_product_definition_s **data);
int ZY_PD_set_product_definition_data(zy_tag_t definition, const ZY_PD_product_definition_s *data);
/* Releases everything of the record, the record too, and sets *data to NULL. */
int ZY_PD_free_product_definition_data(ZY_PD_product_definition_s **data);
/* *definitions: release with ZY_free. */
int ZY_PD_ask_product_definitions(zy_tag_t part, zy_tag_t **definitions, int *count);
int ZY_PD_ask_product_definitions_of_geometry(const zy_tag_t *geometry, int num_geometry, zy_tag_t **definitions,
                                              int *count);
/* *names: release with ZY_free_string_array(*count, *names). */
int ZY_PD_ask_definition_allowable_geometry(zy_tag_t definition, int *count, char ***names);
int ZY_PD_is_retained(zy_tag_t definition, bool *retained);
int ZY_PD_init_product_definition(ZY_PD_product_definition_s *data);

/* Instances: made under an invisible undo mark (a failure leaves nothing),
 * then one model update. */
int ZY_PD_create_instance(zy_tag_t definition, const ZY_PD_instance_s *data, zy_tag_t *instance);
/* 0 with *definition unchanged when no definition holds the instance. */
int ZY_PD_ask_product_definition_from_instance(zy_tag_t instance, zy_tag_t *definition);
/* *instances: release with ZY_free. */
int ZY_PD_ask_product_definitions_instances(zy_tag_t definition, zy_tag_t **instances, int *count);
/* type 1, all else 0 / both points cleared, setting 0 / all cleared.
 * 1105004 for a null record (the earliest level's only return 0). */
int ZY_PD_init_instance(ZY_PD_instance_s *data);
int ZY_PD_init_leader(ZY_PD_leader_s *data);
int ZY_PD_init_leader_assoc_point(ZY_PD_leader_assoc_point_s *data);

/* Attributes. */
int ZY_PD_ask_product_attributes(zy_tag_t definition, zy_tag_t **attributes, int *count);
int ZY_PD_ask_product_attribute_data(zy_tag_t attribute, ZY_PD_attribute_s *data);
int ZY_PD_ask_product_attribute_value_data(zy_tag_t value, ZY_PD_attribute_value_s *data);
int ZY_PD_ask_product_attribute_data_2(zy_tag_t attribute, ZY_PD_attribute_2_s *data);
int ZY_PD_free_product_attribute_data(ZY_PD_attribute_s *data);
int ZY_PD_free_product_attribute_data_2(ZY_PD_attribute_2_s *data);
int ZY_PD_free_product_attribute_value_data(ZY_PD_attribute_value_s *data);
int ZY_PD_init_attribute(ZY_PD_attribute_s *data);
int ZY_PD_init_attribute_value(ZY_PD_attribute_value_s *data);
int ZY_PD_modify_product_attribute(zy_tag_t attribute, const ZY_PD_attribute_s *data);

/* Retiring spellings of the reads above (the only names at the earlier
 * interface levels). */
int ZY_PD_ask_product_attribues(zy_tag_t definition, zy_tag_t **attributes, int *count);
int ZY_PD_ask_product_attribue_data(zy_tag_t attribute, ZY_PD_attribute_s *data);
int ZY_PD_ask_product_attribue_value_data(zy_tag_t value, ZY_PD_attribute_value_s *data);
int ZY_PD_ask_product_attribue_data_2(zy_tag_t attribute, ZY_PD_attribute_2_s *data);

/* Business process modifiers. */
int ZY_PD_add_business_process_modifier(zy_tag_t object, const char *class_name);
/* *modifiers: release with ZY_free. */
int ZY_PD_ask_business_process_modifiers(zy_tag_t object, zy_tag_t **modifiers, int *count);
int ZY_PD_ask_business_process_modifier_data(zy_tag_t modifier, ZY_PD_business_modifier_s *data);
int ZY_PD_set_business_process_modifier_data(zy_tag_t modifier, const char *name, const char *text);
int ZY_PD_ask_business_process_modifier_type(zy_tag_t modifier, int *type);
int ZY_PD_free_business_modifier_data(ZY_PD_business_modifier_s *data);
int ZY_PD_init_business_modifier(ZY_PD_business_modifier_s *data);

ZY_END_C

#endif
