/* Shared types of the interface: tags, logicals, status codes. */
#ifndef ZY_TYPES_H
#define ZY_TYPES_H

#include <stddef.h>
#include <stdint.h>

#ifdef __cplusplus
#define ZY_BEGIN_C extern "C" {
#define ZY_END_C }
#else
#define ZY_BEGIN_C
#define ZY_END_C
#endif

/* The object handle: names one host object; NULL_TAG names none. */
typedef uint32_t zy_tag_t;
typedef zy_tag_t *zy_tag_p_t;
#define NULL_TAG ((zy_tag_t)0)

/* The interface's boolean: 0 false, anything else true. */
typedef int32_t zy_logical_t;
#ifndef TRUE
#define TRUE 1
#endif
#ifndef FALSE
#define FALSE 0
#endif

/* The result of nearly every export: 0 for success, otherwise an error code
 * whose text ZY_get_fail_message gives. */
typedef int zy_status_t;

/* A message buffer holds at most 132 characters and the terminator. */
#define ZY_MAX_FSPEC_SIZE 256
#define ZY_FAIL_MESSAGE_SIZE 133
#define ZY_MAX_NAME_LEN 30

/* Undo-mark identifier; 0 names no mark. */
typedef int ZY_UNDO_mark_t;

/* Core codes of the interface. */
#define ZY_ERR_NOT_INITIALIZED   1105000
#define ZY_ERR_NOT_CALLABLE      1105001
#define ZY_ERR_REINITIALIZE      1105002
#define ZY_ERR_ARG_1             1105004
#define ZY_ERR_ARG_2             1105005
#define ZY_ERR_ARG_3             1105006
#define ZY_ERR_ARG_4             1105007
#define ZY_ERR_NO_PART           1105012
#define ZY_ERR_ARG_5             1105013
#define ZY_ERR_ARG_6             1105014
#define ZY_ERR_ARG_7             1105015
#define ZY_ERR_ARG_8             1105016
#define ZY_ERR_ARG_9             1105027
#define ZY_ERR_ARG_10            1105028
#define ZY_ERR_ARG_11            1105037
#define ZY_ERR_ARG_12            1105038
#define ZY_ERR_ARG_13            1105039

#endif
