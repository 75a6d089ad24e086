/* Object lists, loop lists and string lists shared by the modules. */
#ifndef ZY_MODL_LIST_H
#define ZY_MODL_LIST_H

#include "zy_types.h"

ZY_BEGIN_C

/* Codes of the list functions. */
#define ZY_MODL_ERR_LIST_EMPTY       875005 /* the list is empty */
#define ZY_MODL_ERR_NULL_LIST        875009 /* the list is null */
#define ZY_MODL_ERR_NEGATIVE_INDEX   875010
#define ZY_MODL_ERR_INDEX_BEYOND_END 875011
#define ZY_MODL_ERR_NOT_IN_LIST      875164 /* the tag is not in the list */
#define ZY_MODL_ERR_LIST_FAILURE     875387 /* building or freeing a list failed, or
                                               the pointer is not a list of the host */

/* A node of an object list: a linked list of unique tags.  A list is the
 * pointer to its first node.  A new list is one node whose item is NULL_TAG;
 * the first item put in fills it.  Lists are built by the interface only
 * (ZY_MODL_create_list or an export that hands one out) and released with
 * ZY_MODL_delete_list. */
typedef struct zy_list_s {
    zy_tag_t item;
    struct zy_list_s *next;
} zy_list_t, *zy_list_p_t;

/* A node of the loop list of a face: the loop's type and the object list of
 * its edges.  The nodes of one loop list lie in one block; the list and its
 * edge lists are released together with ZY_MODL_delete_loop_list. */
typedef struct zy_loop_list_s {
    int loop_type;
    zy_list_p_t edges;
    struct zy_loop_list_s *next;
} zy_loop_list_t, *zy_loop_list_p_t;

/* Several strings of objects, each with a direction: string i holds sizes[i]
 * objects, taken in order from objects.  The arrays come from the host
 * allocator; release them with ZY_MODL_free_string_list. */
typedef struct string_list {
    int count;
    int *sizes;
    int *directions;
    zy_tag_t *objects;
} string_list, *string_list_p_t;

/* None of the list functions needs the interface to be initialised. */

/* *list becomes a new empty list (one node holding NULL_TAG). */
int ZY_MODL_create_list(zy_list_p_t *list);
/* Appends tag unless the list already holds it; an empty list's node takes
 * it.  A null list gives 875009. */
int ZY_MODL_put_list_item(zy_list_p_t list, zy_tag_t tag);
/* Number of items: 0 for a null list and for a new, empty list. */
int ZY_MODL_ask_list_count(zy_list_p_t list, int *count);
/* The item at index (from 0).  *tag is NULL_TAG on failure; index 0 of an
 * empty list gives NULL_TAG and 0. */
int ZY_MODL_ask_list_item(zy_list_p_t list, int index, zy_tag_t *tag);
/* Removes tag from *list and frees its node; removing the only item leaves
 * *list null.  875005 for an empty list, 875164 when the tag is not there. */
int ZY_MODL_delete_list_item(zy_list_p_t *list, zy_tag_t tag);
/* Frees every node of *list and sets *list to null (a null list is fine). */
int ZY_MODL_delete_list(zy_list_p_t *list);

/* Number of loops (0 for a null list). */
int ZY_MODL_ask_loop_list_count(zy_loop_list_p_t loops, int *count);
/* The type and the edge list of the loop at index (from 0).  The edge list
 * stays the loop list's: do not delete it. */
int ZY_MODL_ask_loop_list_item(zy_loop_list_p_t loops, int index, int *loop_type, zy_list_p_t *edges);
/* Frees every edge list and the block of the nodes, and sets *loops to null. */
int ZY_MODL_delete_loop_list(zy_loop_list_p_t *loops);

/* Gives the record n strings and room for m objects: count n; sizes and
 * directions of n entries and objects of m entries, uninitialised.  The
 * record's earlier arrays are not freed.  A negative n or m leaves the record
 * empty (as ZY_MODL_init_string_list); a null record is ignored. */
void ZY_MODL_create_string_list(int n, int m, string_list_p_t list);
/* Empties the record without freeing anything: count 0, arrays null. */
void ZY_MODL_init_string_list(string_list_p_t list);
/* Frees the record's arrays and empties it; the record itself stays the
 * caller's. */
void ZY_MODL_free_string_list(string_list_p_t list);

ZY_END_C

#endif
