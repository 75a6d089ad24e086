// Trimmed sheets ("TRIMMED_SHEET"): a sheet body trimmed by bounding
// objects (curves and edges projected onto it, faces, datum planes), one
// projection direction for all its curves, region points choosing what is
// kept (region option 0) or discarded (1).  A modify kind after the sheet's
// features: the sheet keeps its body and each face of the result keeps
// the name (so the tag) of the face it is a piece of; the bounds, and the
// direction's object when the projection takes one, are its typed inputs,
// so the update trims the sheet again as they stand at its place.
#pragma once
#include <vector>

#include "host/feat/feat.h"

constexpr const char* TRIMMED_SHEET_feature_type = "TRIMMED_SHEET";

constexpr int TRIMMED_SHEET_ERR_not_loaded = 670079;   // a tag that names no live object
constexpr int TRIMMED_SHEET_ERR_not_feature = 875233;  // an object that is no feature
constexpr int TRIMMED_SHEET_ERR_other_kind = 875004;   // a feature of another kind
constexpr int TRIMMED_SHEET_ERR_gone = 875288;         // a stored bound that names nothing now

// The host's projection record: kind 0 and 3 along `vector`, 1 and 4
// along the direction of `object` (a datum axis, a datum plane's normal, a
// line or straight edge), 2 and 5 along the sheet's normal.  The kernel
// projects along a line both ways, so 3 to 5 trim as 0 to 2 do; the kind
// is kept as given.
struct ST_vector_s {
    int kind = 2;
    double vector[3] = {0, 0, 0};
    tag_t object = 0;
};
constexpr int ST_vector_max_kind = 5;
// True for a projection kind that carries a vector (an object).
inline bool ST_vector_has_vector(int kind) { return kind == 0 || kind == 3; }
inline bool ST_vector_has_object(int kind) { return kind == 1 || kind == 4; }

// What a trimmed sheet holds: its sheet body, its bounds in the caller's
// order, the projection, the region option and points (three doubles
// each) and the tolerance.
struct ST_trimmed_sheet_s {
    tag_t sheet = 0;
    std::vector<tag_t> bounds;
    ST_vector_s projection;
    int region_option = 0;
    std::vector<double> points;
    double tolerance = 0;
};

// A new trimmed sheet in the sheet's part: 0 and the feature, or the trim's
// status (KN::TrimSheetStatus, `gaps` the open ends for trim_sheet_open_bounds)
// with nothing made, or the code of a failure raised (the caller's mark
// takes back what it began).  The caller has checked the data.
int ST_zy_create_trimmed_sheet(const ST_trimmed_sheet_s& data, std::vector<double>* gaps, tag_t* feature);
// The trimmed-sheet feature of a tag: 0 and the record, or
// TRIMMED_SHEET_ERR_not_loaded, _not_feature or _other_kind.
int ST_zy_ask_trimmed_feature(tag_t feature, FEAT_record** record);
// Gives the feature new bounds, projection, region and tolerance (its
// sheet stays) and updates; a failure raises its code.
void ST_zy_edit_trimmed_sheet(FEAT_record* f, const ST_trimmed_sheet_s& data);
// What the feature holds, its bounds as its inputs name them now: 0, or
// TRIMMED_SHEET_ERR_gone when one names nothing.
int ST_zy_ask_trimmed_sheet(const FEAT_record& f, ST_trimmed_sheet_s* data);
