// CLSF import: a cutter-location file of APT-style statements becomes
// user-defined operations with their tool paths.
//
// The file is text, one statement a line, at most CLSF_MAX_LINE characters
// (the line end not counted; "\r\n" is taken as "\n").  Blank lines and
// lines starting with "$$" are skipped; keywords are upper or lower case;
// numbers are finite decimals, the whole word (TEXT::decimal_word: no
// hexadecimal form, "inf" or "nan"); words are separated by commas, blanks
// around them are ignored.  A file larger than CLSF_MAX_FILE_BYTES is
// refused before it is read.
//
//   TOOL PATH/name                 starts a path: a new operation `name`
//   LOAD/TOOL,n[,ADJUST,r]         tool change: tool number n (adjust register r),
//                                  whole numbers from 0 to INT_MAX
//   SPINDL/speed[,CLW|CCLW]        spindle on (direction 0 CLW, 1 CCLW)
//   SPINDL/OFF                     spindle off
//   COOLNT/ON|FLOOD|MIST|THRU      coolant on (1 ON and FLOOD, 2 MIST, 3 THRU)
//   COOLNT/OFF                     coolant off
//   FEDRAT/f[,MMPM|IPM]            feed rate event; the feed of later cuts
//                                  (feed unit 0 MMPM, 1 IPM)
//   RAPID                          the next GOTO is a rapid (motion type 1,
//                                  feed 0)
//   CIRCLE/cx,cy,cz,i,j,k,r        the next GOTO is an arc about the centre
//                                  and axis, counter-clockwise (arc
//                                  direction 1), radius r > 0
//   GOTO/x,y,z[,i,j,k]             a motion (motion type 2 for a cut) to the
//                                  point, with the tool axis (else the last
//                                  one given, at first 0,0,1)
//   END-OF-PATH                    ends the path (an end-of-path event)
//
// Any statement but TOOL PATH outside a path, a TOOL PATH inside one, a
// path left open at the end, an unknown statement, a number that does not
// parse, a line too long, bytes that are not text (NUL or other control
// characters), a file without a path, and a file that cannot be read are
// errors.  The whole file is read first: any error makes no operation.
// Then all paths are made under an invisible undo mark (rolled back on a
// failure), so the file is imported whole or not at all.
#pragma once
#include "host/cam/cevent.h"
#include "host/om/om.h"

constexpr int CLSF_MAX_LINE = 1024;
constexpr long long CLSF_MAX_FILE_BYTES = 16ll << 20;
// The record's status when the file holds errors (its messages say which).
constexpr int CAM_ERR_bad_clsf = 1365020;
constexpr int CLSF_MAX_MESSAGES = 50;

struct CLSF_message_s {
    int line;        // 0 for a message about the whole file
    char text[132];
};

// The importer's message record; the caller allocates it in a pool and sets
// the pool, the count (0) and the status (0).
struct CLSF_import_message_s {
    CMEM_pool_s* pool;           // where the messages are allocated
    int count;                   // messages so far
    CLSF_message_s* messages;    // in the pool
    int capacity;
    int operations;              // operations made
    int lines;                   // lines read
    int status;                  // 0, or the code of the failure
};

// Imports `file_name` under the set-up `object` (a SETUP object; NULL_TAG:
// the work part's set-up).  Errors go into the record as messages; raises
// only when the record or its pool fails.
void CLSF_import(tag_t object, const char* file_name, CLSF_import_message_s* record);
// Writes the record's messages to the listing window (opened when closed),
// one line each: "CLSF line <n>: <text>" or "CLSF: <text>".
void CLSF_import_output_log(const CLSF_import_message_s* record);
