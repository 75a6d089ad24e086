// Enlarged faces ("ENLARGE"): a sheet of its own on the surface of a face
// (an input by name, so it follows the face through the update) over the
// face's parameter box grown at its sides (u start, u end, v start, v end)
// by four percentages (size expressions), then a fifth size, the
// tolerance; the kind (0 or 1) in its data (KN::enlarge_face).  Its face
// is labelled "surface".
#pragma once
#include <string>
#include <vector>

#include "host/feat/feat.h"
#include "host/text/ustring.h"

constexpr int ENLARGE_ERR_not_loaded = 670079;  // a tag that names no live object
constexpr int ENLARGE_ERR_not_feature = 875233; // an object that is no feature
constexpr int ENLARGE_ERR_not_enlarge = 875004; // a feature of another kind
constexpr int ENLARGE_ERR_no_face = 875288;     // no face of a built body
constexpr int ENLARGE_ERR_no_box = 875149;      // a face without a parameter box
constexpr int ENLARGE_ERR_closed = 875375;      // a face closed in both directions
constexpr int ENLARGE_ERR_value = 875013;       // a percentage that is no expression value of the part
constexpr int ENLARGE_ERR_range = 875370;       // a percentage out of its kind's range
constexpr int ENLARGE_ERR_sum = 875371;         // two opposite sides shrunk by 99 % or more together
constexpr int ENLARGE_ERR_build = 875369;       // the enlarged face cannot be made

// 0 when the face can be enlarged, else ENLARGE_ERR_no_face,
// ENLARGE_ERR_no_box or ENLARGE_ERR_closed.
int ENLARGE_check_face(tag_t face);
// The percentages' values in the work part and their ranges for the kind
// (0 or 1): 0, ENLARGE_ERR_value, ENLARGE_ERR_range or ENLARGE_ERR_sum
// (the first failing check decides); the values in `values` when given.
int ENLARGE_check_values(int kind, const std::vector<TRX::UString>& percents, double values[4] = nullptr);
// The same checks of values as numbers (the builder's, for sizes edited
// elsewhere).
int ENLARGE_check_numbers(int kind, const double values[4]);
// The enlarge feature of a tag: 0 and the record, or ENLARGE_ERR_not_loaded,
// ENLARGE_ERR_not_feature or ENLARGE_ERR_not_enlarge.
int ENLARGE_ask_feature(tag_t feature, FEAT_record** record);
// A new feature in the work part: 0 and its tag, or the code of a failure
// with nothing made.
int ENLARGE_create_frec(tag_t face, int kind, const std::vector<TRX::UString>& percents, const TRX::UString& tolerance,
                        tag_t* feature);
// Gives the feature its kind and percentages (the tolerance kept) and logs
// it for the next update; raises the expression service's code.
void ENLARGE_edit_frec(FEAT_record* f, int kind, const std::vector<TRX::UString>& percents);
// What the feature holds: the face its input names now (0 when it names
// none), its kind, the texts of its percentages and the tolerance's value.
struct ENLARGE_parms {
    tag_t face = 0;
    int kind = 0;
    std::string percents[4];
    double tolerance = 0;
};
ENLARGE_parms ENLARGE_ask_parms(const FEAT_record& f);
