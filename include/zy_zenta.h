/* Migration of ZENTA models into parts.
 *
 * A ZENTA model is an XML file: a root <zenta_model version="1"
 * release="..."> holding <item guid="..." name="..." kind="..."/>
 * elements, kind block (origin "x y z", size "l w h"), cylinder (origin,
 * axis "x y z", diameter, height), cone (origin, axis, base_diameter,
 * top_diameter, height), sphere (origin, diameter) or empty.  No DTD is
 * read.  Each item becomes one primitive feature of the part; the whole
 * migration is taken back when it fails.  A migrated part records the
 * source "ZENTA" in its attribute "VRAX_DATA_MIG_SOURCE_CADSYSTEM" and keeps
 * its migration information (source, release, each item's GUID with its
 * feature).
 *
 * None of these exports has the trace frame.  At the earliest interface
 * level only ZY_ZENTA_migrate, ZY_ZENTA_set_migration_session_options, the
 * two initialisers and ZY_ZENTA_free_migration_error exist. */
#ifndef ZY_ZENTA_H
#define ZY_ZENTA_H

#include "zy_types.h"

ZY_BEGIN_C

/* Options of the migration session.  Fields marked "kept" are passed to the
 * host and kept, but change nothing in this system. */
typedef struct ZY_ZENTA_migration_session_options_s {
    int body_mode;               /* 1; kept */
    int tolerance_class;         /* 4; kept */
    int units_mode;              /* 1; kept */
    int precision;               /* 3; kept */
    int layer_offset;            /* 0; kept */
    int color_offset;            /* 0; kept */
    char name_prefix[256];       /* "": put before each feature's name; read up to its terminator, within 256 bytes */
    uint8_t continue_on_error;   /* true: a bad item is listed and the others made; false: the first fails the migration */
    uint8_t keep_guids;          /* true; kept (the GUIDs are always kept) */
    int history_mode;            /* 1; kept */
    uint8_t migrate_empty;       /* true: "empty" items are recorded in the information; false: skipped */
    uint8_t keep_attributes;     /* true; kept (as the host's value 0, false as 2) */
    int assembly_mode;           /* 1; kept */
    int drawing_mode;            /* 1; kept */
    int listener_interval;       /* 20: items between calls of the progress listener, until one is set with it */
    uint8_t verbose;             /* false: true notes each feature made in the host log */
    uint8_t check_sizes;         /* true: sizes below min_size are refused */
    int log_level;               /* 4; not passed to the host */
    double min_size;             /* 0.1: the smallest size of an item, in part units */
} ZY_ZENTA_migration_session_options_t, *ZY_ZENTA_migration_session_options_p_t;

/* Options of one migration.  check_only: read and check the model, list the
 * refused items, make nothing. */
typedef struct ZY_ZENTA_migration_options_s {
    uint8_t check_only;
} ZY_ZENTA_migration_options_t, *ZY_ZENTA_migration_options_p_t;

/* The items a migration refused, each with its GUID, a code and a message.
 * Made by ZY_ZENTA_migrate, freed with ZY_ZENTA_free_migration_error. */
typedef struct ZY_ZENTA_migration_error_s {
    int count;
    char **guids;
    int *codes;
    char **messages;
} ZY_ZENTA_migration_error_t, *ZY_ZENTA_migration_error_p_t;

/* The migration information of a part: source system, release, and each
 * migrated item's GUID with the tag of its feature (NULL_TAG for an empty
 * item, or a feature deleted since).  Filled by
 * ZY_ZENTA_ask_migration_info_from_part, freed (its members) with
 * ZY_ZENTA_free_migration_info. */
typedef struct ZY_ZENTA_migration_info_s {
    char *source;
    char *release;
    int count;
    char **guids;
    zy_tag_t *features;
} ZY_ZENTA_migration_info_t, *ZY_ZENTA_migration_info_p_t;

/* Called every n items of a migration with the items done and their total. */
typedef void (*ZY_ZENTA_migration_progress_listener_t)(int done, int total);

int ZY_ZENTA_initialize_migration_session_options(ZY_ZENTA_migration_session_options_t *options);
int ZY_ZENTA_set_migration_session_options(const ZY_ZENTA_migration_session_options_t *options);
/* Lines `name = value` (the field names above but log_level; blank lines
 * and lines starting with '#' pass) over the host's defaults, applied all
 * or nothing: 1020001 for a missing file, 3800004 for any other line. */
int ZY_ZENTA_set_migration_session_options_from_file(const char *file);
int ZY_ZENTA_initialize_migration_options(ZY_ZENTA_migration_options_t *options);
/* 0 when the model was read (*error lists the items refused, NULL when
 * none); 1020001 missing file, 3800001 not a ZENTA model (not XML,
 * truncated, a DTD), 3800002 a newer version, 3800003 a refused item when
 * continue_on_error is false; the part is then unchanged. */
int ZY_ZENTA_migrate(zy_tag_t part, const char *file, const ZY_ZENTA_migration_options_t *options,
                     ZY_ZENTA_migration_error_t **error);
int ZY_ZENTA_free_migration_error(ZY_ZENTA_migration_error_t *error);
/* *has_info: the part has migration information (then written to info). */
int ZY_ZENTA_ask_migration_info_from_part(zy_tag_t part, ZY_ZENTA_migration_info_t *info, uint8_t *has_info);
int ZY_ZENTA_free_migration_info(ZY_ZENTA_migration_info_t *info);
/* Removes the part's migration information; the source attribute stays. */
int ZY_ZENTA_cleanup_migration_data_from_part(zy_tag_t part);
/* Records source and release (of info) for a part that migrated empty. */
int ZY_ZENTA_set_empty_part_info(zy_tag_t part, const ZY_ZENTA_migration_info_t *info);
int ZY_ZENTA_set_zenta_release_info(zy_tag_t part, const char *release);
/* listener non-null (1105004), n at least 1 (1105005). */
int ZY_ZENTA_set_migration_progress_listener_info(ZY_ZENTA_migration_progress_listener_t listener, int n);
/* A file of `GUID = feature name` lines: the names migrated features take. */
int ZY_ZENTA_set_item_guid_map(const char *file);

ZY_END_C

#endif
