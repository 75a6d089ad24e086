// The kernel bridge of the kernel-interface layer: between object tags and
// kernel tags, objects made of what the layer holds, trimmed curves,
// transmit files, partitions, the kernel journal and the session counters.
// See docs/host/ki.md, "The kernel bridge".
//
// Kernel tags are ints of one session: the topology service's for bodies,
// faces and edges (from 1 up, TOPO_ask_kernel_tag), the layer's handles for
// what it holds (from KI_first_handle), and partitions, numbered from the
// layer's handles too.  No number names two things in a session.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "host/om/om.h"

constexpr int KI_ERR_not_body_face_edge = 875033;  // an object that is no body, face or edge (or curve)
constexpr int KI_ERR_unknown_tag = 875123;         // a kernel tag that names nothing now
constexpr int KI_ERR_empty_list = 875005;          // nothing to export
constexpr int KI_ERR_journal_off = 875155;         // a comment while the journal is off
// Switching the journal on without a usable journal file: ZYHOST_KERNEL_JOURNAL
// unset, not absolute, longer than KI_journal_name_max, or naming something
// that is not a regular file that can be opened for appending (a link too).
constexpr int KI_ERR_journal_file = 875156;

// The interface parameter of the journal (KI_ouintp / KI_seintp).
constexpr int KI_journal_option = 2;
// The longest journal file name (characters, without the terminator).
constexpr int KI_journal_name_max = 255;
// The longest file name of a transmit file (characters).
constexpr int KI_file_name_max = 4095;

// --- Objects and kernel tags ----------------------------------------------------

// The kernel tag of a body, face or edge (an occurrence's: its prototype's);
// 0 and KI_ERR_not_body_face_edge for anything else.
int PX_ask_kernel_tag_of_object(tag_t object, int* kernel_tag);
// The object of a kernel tag of the topology service: 0 when the tag names
// nothing now (its entity gone, its part closed, a handle of the layer).
void zirira(const int* kernel_tag, tag_t* object);
// An object made of what the layer holds under `kernel_tag`, in the work
// part (the handle is used up): a body without features for a held body,
// a plain curve (line, arc or spline by kind) for a held curve.
// *failure: 0, or KI_ERR_unknown_tag when the tag holds neither.
void es7008(const int* kernel_tag, tag_t* object, int* failure);
// A kernel curve the layer holds: the curve of a curve object or edge,
// trimmed to its range.  *failure: 0, KI_ERR_not_body_face_edge for other
// objects, or the kernel's code.
void pxcutc(const tag_t* curve, int* kernel_curve, int* failure);

// --- Transmit files -------------------------------------------------------------

// Writes the bodies of the integer list `list` (object tags; `count` of
// them) to the transmit file `name` as one file (a compound of them when
// several), replacing it whole (FS_replace_file).  *failure: 0,
// KI_ERR_empty_list, KI_ERR_not_body_face_edge for an object that is no
// body with geometry, 1020004 for a name the file layer cannot hold, or the
// file layer's code.  Nothing is written on a failure.
void pxexpo(const int* list, const int* count, const char* name, const int* option, int* failure);
// Reads the transmit file `name` into the work part (PX_import: bodies
// without features, in the file's order) and gives their tags in a new
// integer list of the layer.  *failure: 0, or PX_import's code (641034 for
// a name it cannot hold); nothing is made and no list is left then.
void pximpo(const char* name, int* list, int* failure);

// What the filtered export did not write, and why.
enum { KI_unexported_refused = 1, KI_unexported_filter_failed = 2, KI_unexported_not_body = 3 };
struct KI_unexported {
    tag_t object;
    int reason;
};
// The filter: true to write the object.  It may throw: the object is then
// not written (KI_unexported_filter_failed).
using KI_export_filter = std::function<bool(tag_t object)>;
// Writes the bodies that `filter` accepts (all when it is empty) as pxexpo
// does and lists the others in `skipped`.  0 or pxexpo's code; with nothing
// accepted no file is written and the result is KI_ERR_empty_list.
int PX_export_filtered(const std::vector<tag_t>& objects, const char* name, const KI_export_filter& filter,
                       std::vector<KI_unexported>* skipped);

// --- Partitions -----------------------------------------------------------------
//
// Numbered labels: every part has its partitions (the first made with the
// part, more by UNDO_BK_cre_partition) and its current one, stored with the
// part (covered by undo, saved); the session's current partition is the
// work part's.  What the layer makes joins the current partition; a body,
// face or edge answers its part's first.  The kernel's geometry never
// changes in place, so a partition holds no geometry and rolls nothing back.

// A new partition of the work part (0 when there is none).
void UNDO_BK_cre_partition(int* partition);
// The legacy routines' form: does nothing (they ask for no partition).
void undo_bk_ftn_cre_partition();
// The current partition (0 when there is no work part).
void UNDO_BK_ask_current_partition(int* partition);
// Makes a partition of the work part current; KI_ERR_unknown_tag for any
// other number (nothing changes).
int UNDO_BK_set_current_partition(int partition);
// The partition of a kernel tag: 0 or KI_ERR_unknown_tag.
int BRN_ENTITY_ask_partition(int kernel_tag, int* partition);

// --- The session ----------------------------------------------------------------

// The highest kernel tag given in the session, and how many remain
// (2^31 - 1 - highest).
int BRN_SESSION_ask_tag_highest(int* highest);
int BRN_SESSION_ask_tags_remaining(int* remaining);
// The engine's version (KN::ask_engine_version).
int BRN_SESSION_ask_kernel_version(int* version);

// --- The journal ----------------------------------------------------------------
//
// While interface parameter 2 is 1, every kernel operation appends a line to
// the file ZYHOST_KERNEL_JOURNAL names: "<operation> made <id>" (the id of
// the body, curve or surface it made, 0 for none) or "<operation> failed".
// Comments are lines "# <text>".  Control characters and backslashes of
// either are written as \xNN, so every line is one line and no comment can
// read as an entry.  The file is opened for appending when the journal is
// switched on (never through a link) and closed when it is switched off.

// Switches the journal (KI_seintp(2, ...) comes here): on opens the file,
// raising KI_ERR_journal_file (the state stays) when it cannot be used.
void KI__switch_journal(bool on);
// The journal file's name while on ("" while off).
const std::string& KI_ask_journal_name();
// Writes a comment of `length` characters; KI_ERR_journal_off while off,
// 1020007 when the file takes less than the whole line.
int KI_coment(int length, const char* text);
