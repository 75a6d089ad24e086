// Instance sets: patterns of a master feature.
//
// A set is a feature of kind LINEAR_ISET or CIRCULAR_ISET with no body of
// its own: its sizes are its layout (linear: number along X, offset along
// X, number along Y, offset along Y; circular: radius, number, angle in
// degrees), its data the directions of the layout, the instance list, the
// leading member, the initial master and the deleted flag.  Each position
// of the pattern is a feature of kind INSTANCE whose inputs are the master
// and the set and whose data is its motion (a 4x4 matrix, row by row, the
// translation in the last column) and its position (i, j); it builds as
// the master's tool moved by its motion, combined with the master's target
// by the master's sign.  The leading member is the instance at (0, 0)
// (identity motion).  A set made now keeps each master building at its own
// place, under its own names (so what holds the master's faces and edges
// keeps them), and its leading members idle (suppressed: the master stands
// for them).  A set stored before that suppressed its masters instead and
// built them through their leading members; it keeps that layout (the
// masters are given back when it goes).
// A set may repeat several masters at once: each master has its own
// instances at every position of the layout; the leading member is the
// first master's instance at (0, 0), the other masters' instances at (0, 0)
// are leading members of their masters and head their masters' runs in
// the instance list.
//
// An instance of a linear set can be clocked: two offset expressions (its
// sizes) move it along the set's X and Y directions beyond its place in
// the pattern.  See docs/host/feat.md, "Instance sets".
#pragma once
#include <string>
#include <vector>

#include "host/feat/feat.h"

constexpr const char* ISET_linear_type = "LINEAR_ISET";
constexpr const char* ISET_circular_type = "CIRCULAR_ISET";
constexpr const char* ISET_instance_type = "INSTANCE";
constexpr int ISET_ERR_wrong_kind = 875004;   // a record of another kind
constexpr int ISET_ERR_no_instances = 875005; // a set without instances
constexpr int ISET_ERR_dropped_readers = 671263;  // the count drops instances that other features read

struct FEAT_iset_data : TRX::FeatureData {
    bool circular = false;
    double dir1[3] = {1, 0, 0};   // linear: the X direction; circular: the axis
    double dir2[3] = {0, 1, 0};   // linear: the Y direction
    double point[3] = {0, 0, 0};  // circular: a point of the axis
    std::vector<tag_t> instances; // the instance list (the leading member not in it)
    tag_t leading = 0;
    tag_t initial_master = 0;
    bool deleted = false;
    int method = 0;               // the builder's method, kept and read back
    std::vector<tag_t> masters;   // every master, the initial master first
    bool masters_build = false;   // the masters build, the leading members idle (version 3)
    // Positions whose instance the user deleted (version 4): the layout
    // leaves them empty, whatever its counts.
    struct Removed {
        tag_t master = 0;
        int i = 0, j = 0;
        uint64_t master_pid = 0;  // while loading
        bool operator==(const Removed& o) const { return master == o.master && i == o.i && j == o.j; }
    };
    std::vector<Removed> removed;
    // While loading.
    std::vector<uint64_t> instance_pids, master_pids;
    uint64_t leading_pid = 0, master_pid = 0;
};

struct FEAT_instance_data : TRX::FeatureData {
    double motion[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    int i = 0, j = 0;
};

// Makes a linear set of `master` (a built feature of a tool kind with sign
// 1 to 3, not an instance): nx by ny positions (the four texts are the
// sizes, in order), X and Y directions made unit vectors.  A circular set:
// `number` positions turned by `angle` degrees about the axis.  Returns 0
// and the set, or the code with nothing made: ISET_ERR_wrong_kind for a
// master that cannot be patterned, FEAT_ERR_bad_size for fewer than one
// position or a direction of no length.
int ISET_create_linear(tag_t master, const double xdir[3], const double ydir[3], const char* const sizes[4],
                       tag_t* set);
int ISET_create_circular(tag_t master, const double point[3], const double axis[3], const char* const sizes[3],
                         tag_t* set);
// The same for several masters at once (each checked as above, in order;
// a master given twice is taken once) with the builder's method, which is
// kept with the set.  A circular set takes two texts (number, angle: a set
// without a radius expression) or three (radius, number, angle).
int ISET_create_linear_set(const std::vector<tag_t>& masters, const double xdir[3], const double ydir[3],
                           const std::vector<std::string>& sizes, int method, tag_t* set);
int ISET_create_circular_set(const std::vector<tag_t>& masters, const double point[3], const double axis[3],
                             const std::vector<std::string>& sizes, int method, tag_t* set);

// Lays the set's instances out again after its counts changed: each master
// gets instances at the positions of the layout that had none, and those
// past it are deleted (the leading members stay).  Spacings, angles and
// the axis need no lay-out: every instance is built at its position of the
// layout as the set's sizes stand at the update.  0, or the code with
// nothing changed (FEAT_ERR_bad_size for a count below one; the code of
// an instance or a dependent that cannot be built), and then the failure's
// text in `message` when one is given.  After a failure the records are
// as before the call, but `set` may point at one that is no more: find
// the set again by its tag.
int ISET_lay_out(FEAT_record* set, std::string* message = nullptr);
// A delete of `instance` whose set stays: the set keeps its position empty
// for good (the layout adds no instance there, whatever the counts), and
// the instance leaves its list (a leading member its place as the set's
// leading member; the master goes on building).  Noted for undo.
void ISET_note_instance_deleted(const FEAT_record& instance);
// Moves a circular set's axis to pass through `point` (its direction
// kept); the next update builds the instances about it.
void ISET_move_axis_point(FEAT_record* set, const double point[3]);

// Whether a feature can be repeated by an instance set, by its kind: a
// feature of a registered tool kind with a builder (holes, bosses, pads,
// pockets, slots, grooves, primitives and the other solid-making kinds)
// that its sign (1 to 3) combines with a target body; not an instance,
// not a feature of a kind that combines or changes bodies in place
// (booleans, sews, blends, chamfers, trims), nor a datum, curve or
// control feature.
bool FMA_can_be_instanced(const FEAT_record& f);

// Kinds.
bool ISET_is_an_iset_frec(const FEAT_record& f);
bool ISET_is_a_linear_iset_frec(const FEAT_record& f);
bool ISET_is_a_circular_iset_frec(const FEAT_record& f);
bool ISET_is_an_instance_frec(const FEAT_record& f);

// The set's data (null for another feature).
const FEAT_iset_data* ISET_ask_iset_data(const FEAT_record& f);
// The live instances of the set's list, in order (leading member not in it).
std::vector<tag_t> ISET_ask_instance_list(const FEAT_record& set);
// Whether the set was deleted; marks it so.
bool ISET_is_iset_deleted(const FEAT_record& set);
void ISET_set_iset_deleted(FEAT_record* set, bool deleted);

// The set's masters build at their own places and its leading members are
// idle (a set made now); false for a set of the stored layout whose
// leading members build in their masters' places.
bool ISET_masters_build(const FEAT_record& set);
// An instance at (0, 0) of a set whose masters build: it builds nothing,
// its master stands for it.
bool ISET_is_idle_leading_member(const FEAT_record& f);
// The feature whose faces stand at `f`'s place in the body: the master of
// an idle leading member; the leading member of a master its set (of the
// stored layout) builds through it; else `f` itself.
FEAT_record* ISET_builder_in_place_of(FEAT_record* f);

// An instance's master and set (null when gone).
FEAT_record* ui_get_master_feature(const FEAT_record& instance);
FEAT_record* ui_get_iset_feature(const FEAT_record& instance);
// Every instance whose master is `master`, in the part's feature order.
std::vector<tag_t> DM_ask_all_instances_of_master(const FEAT_record& master);
// The face of `instance` that corresponds to `face`, a face made by the
// instance's master or by another instance of that master (the face of the
// same label); 0 when there is none.
tag_t DM_ask_matching_face_in_instance(tag_t face, tag_t instance);
// The initial master of the set (null when none).
FEAT_record* get_initial_master(const FEAT_record& set);
// The masters of the set, the initial master first (the live ones).
std::vector<FEAT_record*> ISET_ask_masters(const FEAT_record& set);
// The master an instance stands for: its own master when that is one of
// its set's masters, else the set's initial master; null for a feature that
// is no instance or whose set is gone.
FEAT_record* ISET_ask_initial_master_of_ins(const FEAT_record& instance);
// The instance sits at the layout's first position (0, 0): it is the
// leading member of its master.
bool ISET_is_leading_member(const FEAT_record& instance);
// The builder's method of a set (0 for none).
int ISET_ask_method(const FEAT_record& set);
// The instance's composite motion: its motion and its clocking offsets.
void get_composite_motion(const FEAT_record& instance, double motion[16]);

// Clocking.
bool ISET_is_instance_clockable(const FEAT_record& instance);
bool ISET_is_instance_clocked(const FEAT_record& instance);
bool ISET_is_iset_clocked(const FEAT_record& set);
// Gives the instance its two offset expressions (texts as sizes are given).
void clock_instance(FEAT_record* instance, const TRX::UString& first, const TRX::UString& second);
void unclock_instance(FEAT_record* instance);
void unclock_iset(FEAT_record* set);
