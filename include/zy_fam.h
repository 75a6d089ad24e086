/* Part families: a template part holds family attributes and families; a
 * family's members are rows with one value per attribute; an instance of a
 * row applies the row's values to the work part and records the family and
 * the row.
 *
 * Attribute classes (by index): 0 a part attribute of the attribute's name,
 * 1 an expression of that name, 2 the part number (part attribute
 * "DB_PART_NO"), 3 the part name (part attribute "OS_PART_NAME").  A new
 * family whose attributes include both "DB_PART_NO" and "OS_PART_NAME"
 * (exact names) is transferable.
 *
 * Records are the caller's; what an inquiry puts in them is released with
 * the matching ZY_FAM_free_* call (which leaves the record empty). */
#ifndef ZY_FAM_H
#define ZY_FAM_H

#include "zy_types.h"

ZY_BEGIN_C

typedef struct ZY_FAM_class_data_s {
    char *name;
    int class_index;
} ZY_FAM_class_data_s;

typedef struct ZY_FAM_attribute_data_s {
    int class_index;
    char *name;  /* the part attribute's or expression's name */
    char *value; /* the default value */
} ZY_FAM_attribute_data_s;

typedef struct ZY_FAM_family_data_s {
    char *name;
    int attribute_count;
    int member_count;       /* on inquiry; not read on creation */
    zy_tag_t *attributes;   /* attribute_count family attributes */
    uint8_t transferable;   /* on inquiry */
} ZY_FAM_family_data_s;

/* A member (row: one value per attribute) or a column (one value per row). */
typedef struct ZY_FAM_member_data_s {
    int value_count;
    char **values;
} ZY_FAM_member_data_s;

/* Rows whose values of the given attributes equal the values given. */
typedef struct ZY_FAM_intent_data_s {
    zy_tag_t family;
    int count;
    zy_tag_t *attributes;
    char **values;
} ZY_FAM_intent_data_s;

int ZY_FAM_ask_class_count(int *count);
/* *name is the caller's (ZY_free). */
int ZY_FAM_ask_class_name(int class_index, char **name);
int ZY_FAM_ask_class_data(int class_index, ZY_FAM_class_data_s *data);
int ZY_FAM_free_class_data(ZY_FAM_class_data_s *data);

/* In the work part. */
int ZY_FAM_create_attribute(const ZY_FAM_attribute_data_s *data, zy_tag_t *attribute);
/* 1530004 for a tag that is no family attribute. */
int ZY_FAM_ask_attribute_data(zy_tag_t attribute, ZY_FAM_attribute_data_s *data);
int ZY_FAM_edit_attribute(zy_tag_t attribute, const ZY_FAM_attribute_data_s *data);
int ZY_FAM_check_attribute_status(zy_tag_t attribute);
int ZY_FAM_free_attribute_data(ZY_FAM_attribute_data_s *data);

/* In the work part. */
int ZY_FAM_create_family(const ZY_FAM_family_data_s *data, zy_tag_t *family);
/* 1530015 for a tag that is no family. */
int ZY_FAM_ask_family_data(zy_tag_t family, ZY_FAM_family_data_s *data);
int ZY_FAM_edit_family(zy_tag_t family, const ZY_FAM_family_data_s *data);
int ZY_FAM_check_family_status(zy_tag_t family);
int ZY_FAM_free_family_data(ZY_FAM_family_data_s *data);

/* *row: the new row (-1 unless made); 1530017 for a member without one
 * value per attribute, 1105005 for a value that is not UTF-8 text (a
 * workbook cannot hold it); the edit refuses the same. */
int ZY_FAM_add_member(zy_tag_t family, const ZY_FAM_member_data_s *data, int *row);
int ZY_FAM_edit_member(zy_tag_t family, int row, const ZY_FAM_member_data_s *data);
/* 0, or 1530016 for no such row. */
int ZY_FAM_check_member_status(zy_tag_t family, int row);
int ZY_FAM_ask_member_row_data(zy_tag_t family, int row, ZY_FAM_member_data_s *data);
int ZY_FAM_ask_member_column_data(zy_tag_t family, int column, ZY_FAM_member_data_s *data);
int ZY_FAM_free_member_data(ZY_FAM_member_data_s *data);
int ZY_FAM_delete_member(zy_tag_t family, int row);

/* *rows is the caller's (ZY_free). */
int ZY_FAM_evaluate_intent_data(const ZY_FAM_intent_data_s *intent, int *count, int **rows);

/* Applies the row's values to the work part and makes the instance there. */
int ZY_FAM_create_instance(zy_tag_t family, int row, zy_tag_t *instance);
int ZY_FAM_delete_instance(zy_tag_t instance);
/* 1530029 for a tag that is no family instance. */
int ZY_FAM_ask_instance_data(zy_tag_t instance, zy_tag_t *family, int *row);

ZY_END_C

#endif
