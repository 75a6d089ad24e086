// Symbolic threads (SYMB_THREAD): a thread drawn, not modelled, on a
// cylindrical face from a start face (a planar face or a datum plane).  The
// feature changes no geometry: the update builds it as its body unchanged,
// after checking that its two references still answer (a cylinder face and
// its start), so a thread whose face went fails with its code.  The faces
// are typed inputs by persistent name; the sizes are size expressions the
// feature owns, in the host's order: length, pitch, angle, major diameter,
// minor diameter, percent height; the data is the record layout of
// feat_records.h:
//   ints     the host's seven integers: [0] the side (5 a face whose normal
//            runs against its surface's, a hole; 6 a shaft), [1] option 3,
//            [2] the flags (THD_reverse_flag), [3] option 2, [4] option 4,
//            [5] full length, [6] option 1
//   doubles  [0..2] the unit direction, [3..5] the axis point
//   texts    form, method, callout (one blank without a callout)
// A thread of full length has the length text "0": its length is the
// cylinder's axial extent as it stands (THD_ask_length), so it follows an
// edit of the face's height.  Sizes may come from the callout table
// (THD_get_callout_from_table).  See docs/host/feat.md, "Symbolic threads".
#pragma once
#include <string>

#include "host/feat/feat.h"
#include "host/text/ustring.h"

constexpr const char* THD_kind_type = "SYMB_THREAD";
constexpr int THD_ERR_no_callout = 671261;  // the callout is not in the thread table of its form
constexpr int THD_reverse_flag = 0x20;      // the thread runs against its cylinder's axis
constexpr size_t THD_text_limit = 132;      // the longest text of a thread field

// The sizes of a callout of the thread table (texts of numbers).
struct THD_sizes {
    std::string major, minor, pitch, angle, percent;
};
// The table's sizes of `callout` in `form` ("Metric", or empty for it): 0,
// or THD_ERR_no_callout.  Metric callouts: "M<d>" (coarse pitch) and
// "M<d>x<p>" for the listed fine pitches; the minor diameter is the
// internal thread's, d - 1.0825 p to three places.
int THD_get_callout_from_table(const std::string& form, const std::string& callout, THD_sizes* out);

// The host's description of a thread to create.
struct THD_description {
    tag_t cyl_face = 0;    // a cylindrical face of a body
    tag_t start = 0;       // a planar face or a datum plane
    double point[3] = {0, 0, 0};
    double direction[3] = {0, 0, 1};  // unit
    int ints[7] = {0, 0, 0, 0, 0, 0, 0};
    std::string form, method, callout;
    // length, pitch, angle, major, minor, percent
    TRX::UString sizes[6];
};
// Prepares a description (all fields empty).
void THD_initialize_symb_thd_parameters(THD_description* d);
// The thread feature on the cylinder's body, applied at once under a mark
// of its own: 0 and the record, or the code of a failure with nothing made.
int THD_create_symb_thd_frec(const THD_description& d, FEAT_record** record);
// Gives a thread new integers (all but the side and the flags, which stay
// the thread's), texts and size formulas (`d.sizes`: the right sides, in
// the order above); its faces, point and direction stay.  Refuses as the
// creation does: FEAT_ERR_bad_size for a length not above 0 without full
// length, the expression service's code for a size it refuses.  Logs the
// thread for the next update when anything changed; what it changed before
// a refusal stays for the caller's mark to take back.
int THD_edit_parameters(FEAT_record* f, const THD_description& d);
// True for a symbolic thread.
bool THD_is_thread(const FEAT_record& f);
// The length of a thread now: the cylinder's axial extent for one of full
// length, else its length expression's value; raises for no thread or a
// face that is gone.
double THD_ask_length(const FEAT_record& f);
