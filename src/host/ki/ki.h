// The host's legacy kernel interface: its numbered options (below), and the
// layer of lists, points, transformations and held bodies that the legacy
// solid and surface routines reach the kernel through (further below).
//
// Options: numbered integer and real settings that the checks of bodies and
// faces set around their kernel calls (option 10: report every fault,
// option 12: stop at the first).  Process-wide; a process reset brings back
// the defaults (every option 0).
#pragma once
#include <vector>

#include "host/kernel/bodies.h"
#include "host/kernel/curves.h"
#include "host/om/om.h"

constexpr int KI_max_option = 64;

// Reads option `option` (1 to KI_max_option; others read 0).
void KI_ouintp(int option, int* value, double* real);
// Sets it; options out of range are ignored.
void KI_seintp(int option, int value, double real);

// Sets options for the life of a scope and gives back the values they had,
// also when an exception ends the scope.
class KI_option_scope {
public:
    KI_option_scope() = default;
    ~KI_option_scope();
    void set(int option, int value);
    KI_option_scope(const KI_option_scope&) = delete;
    KI_option_scope& operator=(const KI_option_scope&) = delete;

private:
    struct Saved {
        int option, value;
        double real;
    };
    Saved saved_[4] = {};
    int count_ = 0;
};

// --- The kernel-interface layer ------------------------------------------------
//
// The host's integer face of the kernel for the legacy solid and surface
// routines: every service takes its arguments by address and gives a code
// (0, or a kernel-layer code that the caller hands to ziviv), and each has
// a value form KI_<name> that raises the same code instead (one
// implementation).  What the layer makes is named by an integer handle
// that it keeps until it is deleted: kernel lists (integers, kernel tags or
// reals; positions count from 1), points, 3 x 4 transformations and kernel
// bodies not yet given to a host body.  Bodies, faces and edges of host
// bodies are named by the topology service's kernel tags
// (TOPO_ask_kernel_tag), which the layer's handles never collide with.
// Every handle left when a piece of work ends is reported by the host
// reset ("kernel list left: <handle>"), so each caller must delete what it
// made on every way out (KI_entity_guard).  See docs/interface/legacy.md,
// "The numbered routines".
constexpr int KI_list_integers = 10001;
constexpr int KI_list_reals = 10002;
constexpr int KI_list_tags = 10003;
// The first handle of the layer's own entities.
constexpr int KI_first_handle = 0x40000000;
// Codes of the layer's own failures (texts in ziviv's table).
constexpr int KI_ERR_failure = 1;         // a position or count outside the list
constexpr int KI_ERR_invalid_entity = 2;  // no entity of that handle, or one of another kind

// Starts a new operation of the legacy routines: the kernel-error record
// is cleared (code and severity 0).
void pxsesf();

// Lists: type KI_list_integers, KI_list_reals or KI_list_tags.  Position 0
// appends; a position p writes from p on, extending the list (p at most
// one behind its end).  Reads take `count` values from `position`.
void crlist(const int* type, int* list, int* code);
void ptinli(const int* list, const int* position, const int* count, const int* values, int* code);
void pttgli(const int* list, const int* position, const int* count, const int* values, int* code);
void gtinli(const int* list, const int* position, const int* count, int* values, int* code);
void gttgli(const int* list, const int* position, const int* count, int* values, int* code);
void gtrlli(const int* list, const int* position, const int* count, double* values, int* code);
// The number of values of a list.
void colist(const int* list, int* count, int* code);
// The position of a value in a tag or integer list, 0 when it holds none.
void srchtg(const int* list, const int* tag, int* position, int* code);
// Deletes one entity of the layer (a list, point, transformation or body).
void delent(const int* entity, int* code);
// Deletes a list; a tag list with every entity of the layer it names.
void delist(const int* list, int* code);

int KI_crlist(int type);
void KI_ptinli(int list, int position, int count, const int* values);
void KI_pttgli(int list, int position, int count, const int* values);
void KI_gtinli(int list, int position, int count, int* values);
void KI_gttgli(int list, int position, int count, int* values);
void KI_gtrlli(int list, int position, int count, double* values);
int KI_colist(int list);
int KI_srchtg(int list, int tag);
void KI_delent(int entity);
void KI_delist(int list);
// The forms with a code: a list made (0 and the handle, or the code), one
// integer value appended (0, or FEAT_ERR_bad_input for no such list).
int KI_crlist(int type, int* list);
int KI_ptinli(int list, tag_t value);
// A real list of the values (for the services that give their results as one).
int KI_crlist_of_reals(const std::vector<double>& values);

// Points and transformations.  crcapo makes a point; pxform a 3 x 4
// transformation from a 3 x 3 matrix (rows, 9 values) and a translation (3
// values), the matrix scaled by `scale`; copyen copies a point or
// transformation; apptra applies the transformation `by` to a point or
// transformation in place (a transformation becomes `by` after it).
void crcapo(const double* x, const double* y, const double* z, int* point, int* code);
void pxform(const double matrix[9], const double translation[3], const double* scale, int* transform, int* code);
void copyen(const int* entity, int* copy, int* code);
void apptra(const int* entity, const int* by, int* code);
int KI_create_transform(const double m[12]);
// The values of a point (3) or transformation (12).
void KI_ask_point(int point, double out[3]);
void KI_ask_transform(int transform, double out[12]);

// Bodies.  A kernel body of a host body by its kernel tag, or one the layer
// holds; KI_ERR_invalid_entity for any other tag.
KN::Body KI_ask_body(int kernel_tag);
// Holds a kernel body under a new handle (deleted with delent, or given to a
// host body by es7000).
int KI_hold_body(const KN::Body& body);
// Curves the layer holds (a kernel curve no host object has: a trimmed
// curve a program asked for).
int KI_hold_curve(const KN::Curve& curve);
// KI_ERR_invalid_entity unless `handle` holds a curve.
KN::Curve KI_ask_curve(int handle);
// What a handle holds now.
enum { KI_held_none = 0, KI_held_list, KI_held_point, KI_held_transform, KI_held_body, KI_held_curve };
int KI_ask_held_kind(int handle);
// The partition a held entity joined when it was made (0: none, or no
// such entity); see bridge.h.
int KI_ask_held_partition(int handle);
// A handle number for an entity kept elsewhere (a partition): never given
// to another entity of the session.
int KI_reserve_handle();
// The highest handle given so far in the session, 0 when none was.
int KI_ask_highest_handle();
// Supplied by the bridge (bridge.cpp): the partition new entities join, and
// whether a number is a partition's.
int KI__current_partition();
bool KI__is_partition(int number);

// The topology of a face's kernel tag: its body's kernel body and its index
// in topology(body).  KI_ERR_invalid_entity when the tag names no face.
void KI_ask_face(int kernel_tag, KN::Body* body, int* index);

// Keeps a handle of the layer until the scope ends, then deletes it (also
// when an exception ends the scope); `release` gives it up.
class KI_entity_guard {
public:
    explicit KI_entity_guard(int handle = 0) : handle_(handle) {}
    ~KI_entity_guard();
    void reset(int handle);
    int get() const { return handle_; }
    int release() {
        int h = handle_;
        handle_ = 0;
        return h;
    }
    KI_entity_guard(const KI_entity_guard&) = delete;
    KI_entity_guard& operator=(const KI_entity_guard&) = delete;

private:
    int handle_;
};

// Entities of the layer alive now (for tests and the reset).
int KI_ask_live_entities();

// --- Host bodies of kernel solids ----------------------------------------------

// The one maker of a host body of a kernel solid: a body object of `part`
// holding `shape`, built by no feature (ui_add_cmod_data gives it one).
// Used wherever such a body is made: the legacy routines, the part
// importers and the visualisation reader, copies into the work part,
// face-blend sheets, clearance and interference results.
tag_t ES_create_solid_body(tag_t part, const KN::Body& shape);
// es7000: a host body of the work part for the kernel body the layer holds
// under `kernel_tag` (the handle is used up); 0 when there is no work part
// or no such body.
void es7000(const int* kernel_tag, tag_t* host_tag);
// The kernel tag of a host body: es7010 for any body (a new one too),
// es7010_no_occ for a body of the work part, es7010_occ for a body or a body
// occurrence (the prototype's body).  0 for anything else.
void es7010(const tag_t* body, int* kernel_tag);
void es7010_no_occ(const tag_t* body, int* kernel_tag);
void es7010_occ(const tag_t* body, int* kernel_tag);
// The host entity type of an object (70 for bodies, occurrences answer
// their prototype's type); 0 for dead tags.
int es0001(const tag_t* object);
// The type and a second classification: 0 for a solid body, 1 for a sheet,
// 2 for a body without kernel geometry.
void rm515(const tag_t* object, int* type, int* second);

// Kernel partitions: bridge.h.
void UNDO_BK_cre_partition(int* partition);
void undo_bk_ftn_cre_partition();

// Temporary undo marks of the legacy routines: invisible marks.  undo and
// delete rolls back to the mark and removes it (0 after); delete to mark
// removes it and keeps what was done.
void CMERR_set_temp_undo_mark(int* mark, const char* name);
void CMERR_undo_and_delete_mark(int* mark, const char* name);
void CMERR_delete_to_mark(int mark, const char* name);
