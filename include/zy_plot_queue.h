/* Plot queues and plot requests of the earliest interface level (only
 * libzyapi_early.so exports them).  A plot server is the session's printer
 * group (zy_plot.h), named by its description ("printers of <definitions>",
 * or "the host setting ZYHOST_PLOT_GROUP"); its queues are the group's
 * printers; a queue's spool is the group's spool folder.  No program is
 * started: a plot or a queued file is a file of the spool.
 *
 * Codes: 1130002 a server that is not the session's group (or none),
 * 1130003 a queue the group lacks, 1130004 a drawing name that names no
 * drawing (or is longer than 131 characters), 1130006 a job that is not in
 * the spool, 1130007 a plot file that is not there, 1130013 copies outside
 * 1 to 99, 1130020 a tolerance not above 0 or not finite; 1130021 (no text)
 * a queue list that does not begin with an asterisk. */
#ifndef ZY_PLOT_QUEUE_H
#define ZY_PLOT_QUEUE_H

#include "zy_types.h"

ZY_BEGIN_C

/* A queue: its type (0 to 4 from its entry's type character '0' to '4',
 * else 5; this host's queues give the format of the group's first
 * profile: 1 metafile, 2 qvhpgl, 3 PDF, 4 SVG, 0 no profile) and its name. */
typedef struct ZY_PLOT_queue_s {
    int queue_type;
    char *queue_name;
} ZY_PLOT_queue_t, *ZY_PLOT_queue_p_t;

/* Actions of a plot request (its 21st 32-bit field). */
#define ZY_PLOT_ACTION_PLOT    0 /* any value but 3 and 4 plots */
#define ZY_PLOT_ACTION_RELEASE 3
#define ZY_PLOT_ACTION_DELETE  4

/* A plot request, filled by the caller.  queue: the printer that plots
 * (words 1 to 8); job_name: the spool files' name (words 9 to 16; empty:
 * the drawing's name, or the work view's); copies (17; 0: the drawing's
 * plotter data, 1 for the display; 1 to 99); scale (18; 0: the drawing's
 * plotter data, 1 for the display); rotation in quarter turns (19); job
 * (20): the number n of a spool file "<job_name>-<n><ext>" that a release
 * or deletion names; action (21). */
typedef struct ZY_PLOT_request_s {
    char queue[32];
    char job_name[32];
    int copies;
    float scale;
    int rotation;
    int job;
    int action;
} ZY_PLOT_request_t, *ZY_PLOT_request_p_t;

/* Copies a plot file (read record by record through the file layer as
 * type 2080, ".pqf") into a new spool file of the queue, and submits it as
 * "<job>-<n>.pqf" once the whole file was copied.  arg3: the job's name
 * (null or empty: "plot"); arg4: not read; arg5: copies (below 1: 1; above
 * 99: 1130013); arg6: not read.  status: the last write's status, then the
 * submission's (0 or a code).  Result: 0, 1130007 for a missing file
 * before anything is opened, the file layer's negative status (a name of
 * more than 259 characters: -17), or the failed read's or write's status:
 * then nothing is submitted and no spool file is left.  No initialisation
 * test. */
int ZY_PLOT_add(const char *file_name, const char *queue, const char *arg3, const void *arg4, int arg5, int arg6,
                int *status);
/* The server's queues: *count of them (0: *queues not written); the array,
 * each record and each name are the caller's (ZY_free each name, each
 * record, then the array). */
int ZY_PLOT_ask_queues(const char *server, int *count, ZY_PLOT_queue_t ***queues);
/* Plots what the display shows (the current drawing when one is shown,
 * else the work view) into the request's queue, or releases (3) or deletes
 * (4) the job the request names.  job (may be null): the number n of the
 * first spool file written.  The plotting program's result: 0 or a code. */
int ZY_PLOT_display(const ZY_PLOT_request_t *request, int *job);
/* The same for the drawing named (folded to upper case; looked up for every
 * action). */
int ZY_PLOT_drawing(const char *drawing_name, const ZY_PLOT_request_t *request, int *job);
/* The plot tolerance: the session's chord tolerance of plot jobs. */
int ZY_PLOT_ask_tolerance(double *tolerance);
int ZY_PLOT_set_tolerance(double tolerance);

ZY_END_C

#endif /* ZY_PLOT_QUEUE_H */
