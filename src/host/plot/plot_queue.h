// The earliest level's plot server, plot queues and plotting program
// (docs/host/plot.md, "Plot queues").  The server is the session's printer
// group, its queues the group's printers, each queue's spool the group's
// spool folder; no program is started.  Numbers pass by address in the
// underscored names, as the numbered services take them.
#pragma once
#include "host/om/om.h"
#include "zy_plot_queue.h"

constexpr int PLOT_ERR_no_server = 1130002;
constexpr int PLOT_ERR_no_queue = 1130003;
constexpr int PLOT_ERR_server = 1130006;
constexpr int PLOT_ERR_bad_list = 1130021;
// Drawing names the plotting program takes (characters).
constexpr int PLOT_max_drawing_name = 131;

// Plotting's set-up (nothing to set up here).
void pltini_();
// A new pending job of the queue: a spool file created new (never over a
// file).  0, or a negative status: the file layer's -1 for a queue the
// session's group lacks (or no group), the file layer's status of a spool
// file that cannot be made.  A job still pending is discarded first.
int pqd_qv_create(const char* queue);
// Appends a record to the pending job: 0, or a negative status (the job is
// discarded then).  A job may not grow past 256 MB (-7, a write failure).
int pqd_qv_write(const int* record, const int* length, const void* buffer);
// The copy from the file `unit` has ended: the pending job's file is
// closed; status 0, or the file layer's status when it cannot be (the job
// is discarded).
void plt999_(const int* unit, const int* zero, int* status);
// Submits the pending job: its file takes its final name in the spool,
// "<job>-<n>.pqf" (`job` a C string made a safe leaf, "plot" for none; n
// the first free counter from 1), `copies` times (below 1: once; above 99:
// 1130013 and the job is discarded); `note`, `priority` and `fifty` are
// not read.  status: 0 or a code; 1130003 when no job is pending.
void plt998_(const char* queue, const char* job, const void* note, const int* copies, const int* fifty,
             const int* priority, int* status);
// Drops the pending job, its spool file removed (a copy that did not end).
void pqd_qv_discard();

// The server's queue list: "*<type><name>" for each printer of the group
// (type '0' + the format of the group's first profile: 1 metafile, 2
// qvhpgl, 3 PDF, 4 SVG; '0' with no profile), a new host string, or null
// for none.  status: 0, or negative (-1) for a server that is not the
// session's group's description.
char* plt_get_qlist(const char* server, int* status);

// The plotting program: kind 2 the display (what is shown: the current
// drawing when one is, else the work view), kind 1 the drawing, into the
// request's queue with the group's first profile.  `job` (may be null)
// gets the number of the first spool file.  Its result: 0 or a code.
int pltprg(int kind, tag_t drawing, const ZY_PLOT_request_t* request, int* job);
// Release: the named job is in the spool (0), else 1130006 (1130003 for a
// queue the group lacks); nothing is held here, so nothing else happens.
int pltprg_release(const ZY_PLOT_request_t* request, int* job);
// Deletes the named job's spool files (none: nothing).
void pltprg_delete(const ZY_PLOT_request_t* request);

// Turns a C string to upper case in place.
void foldup_(char* text);
// The work part's drawing of that name (0 for none).
tag_t DWG_ask_drawing_by_name(const char* name);

// The plot tolerance: the session's chord tolerance of plot jobs.
double plot_ask_tolerance();
// Raises 1130020 for a value not above 0 or not finite.
void plot_set_tolerance(double tolerance);

// For the tests: the queue list the server answers with (`text` null and
// `on` true: no text at all), until called with `on` false.
void HOST_TEST_set_plot_queue_list(bool on, const char* text, int status);
