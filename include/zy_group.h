/* Groups: objects (type 15) that collect objects of one part under one tag.
 * A group with unique membership admits only objects that belong to no
 * other group.  Deleting a group (ZY_OBJ_delete_object) leaves its members;
 * blanking it blanks them. */
#ifndef ZY_GROUP_H
#define ZY_GROUP_H

#include <stdbool.h>

#include "zy_types.h"

ZY_BEGIN_C

int ZY_GROUP_create_group(const zy_tag_t *members, int count, zy_tag_t *group);
/* The members in a new array the caller releases with ZY_free (none, and
 * a null array, for an empty group). */
int ZY_GROUP_ask_group_data(zy_tag_t group, zy_tag_t **members, int *count);
int ZY_GROUP_add_member_to_group(zy_tag_t member, zy_tag_t group);
/* Group NULL_TAG: out of every group that holds it. */
int ZY_GROUP_del_member_from_group(zy_tag_t member, zy_tag_t group);
int ZY_GROUP_del_member_with_refresh(zy_tag_t member, zy_tag_t group);
/* Dissolves one level, or the group and the groups nested in it. */
int ZY_GROUP_ungroup_top(zy_tag_t group);
int ZY_GROUP_ungroup_all(zy_tag_t group);
/* A group that holds the object, or NULL_TAG. */
int ZY_GROUP_ask_group_of_tag(zy_tag_t object, zy_tag_t *group);
/* Every group that holds the object, in an array the caller releases with
 * ZY_free. */
int ZY_GROUP_ask_all_owning_groups(zy_tag_t object, int *count, zy_tag_t **groups);
/* 1105041 when a member already lies in another unique-membership group. */
int ZY_GROUP_set_unique_membership(zy_tag_t group);
int ZY_GROUP_set_non_unique_membership(zy_tag_t group);
int ZY_GROUP_is_unique_membership_group(zy_tag_t group, bool *result);

ZY_END_C

#endif
