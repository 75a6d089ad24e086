// Swept features: a profile of curves and edges swept into a solid.  The
// extrusion (EXTRUDED) moves the profile's closed planar loop along a
// direction between two limits, its walls drafted by a taper angle; the
// sign combines the prism with the part's target (or, sign 0, makes a
// body of its own).  The record keeps the profile as typed inputs (curves
// by object, edges by persistent name), the limits and the taper as size
// expressions (start, end, taper), and the rest as its data: the host
// sweep type, the direction, the region point, the option flags and the
// trim option.  See docs/architecture.md, "Swept features".
#pragma once
#include <vector>

#include "host/feat/feat.h"
#include "host/kernel/curves.h"
#include "host/part/part_store.h"
#include "host/text/ustring.h"

// Host sweep types: an extrusion without trim, trimmed to faces (105,
// 106) or through all (107), a revolution (201 to 205), a sweep along a
// path (300) and a tube (400).
constexpr int SWEEP_type_extrude = 102;
constexpr int SWEEP_ERR_bad_trim = 875165;     // a trim kind the sweep does not know
constexpr int SWEEP_ERR_not_a_curve = 875052;  // a profile object that is no curve or edge

struct FEAT_sweep_data : TRX::FeatureData {
    int method = SWEEP_type_extrude;
    double direction[3] = {0, 0, 1};
    double region_point[3] = {0, 0, 0};
    double axis_point[3] = {0, 0, 0};
    bool option_flag_1 = false;
    bool option_flag_2 = true;
    int trim_option = 0;
};

// One profile string: its objects in order (direction 1).
struct SWEEP_string {
    std::vector<tag_t> objects;
    int direction = 1;
};

// The sweep builder: creates the features of a sweep of `type` in the work
// part and applies them, as one creation.  `limits` and `taper` are
// expression texts; `offsets` (two texts, either may be empty) must give
// no offset.  Returns 0 and the records, or a code with nothing made:
// SWEEP_ERR_bad_trim for a type this host does not build (trimmed,
// revolved, along a path, tubes), SWEEP_ERR_not_a_curve for a profile
// object that is no curve or edge of the part, FEAT_ERR_bad_size for an
// offset, the kernel's code for a profile or extent that makes no solid.
int SWEEP_create_zy_sweeps(int type, const std::vector<SWEEP_string>& profile, const TRX::UString& taper,
                           const TRX::UString limits[2], const TRX::UString offsets[2], bool option_flag_1,
                           bool option_flag_2, const double region_point[3], const double direction[3], int sign,
                           int trim_option, std::vector<FEAT_record*>* records);

// Shared by the sweep kinds.  The profile's objects as typed inputs
// (curves, edges by name): 0, or the code SWEEP_create_zy_sweeps gives for
// a bad profile.
int SWEEP_profile_inputs(const std::vector<SWEEP_string>& profile, std::vector<TRX::FeatureInput>* inputs);
// A sweep feature of `type` with its data and sizes, the profile its
// inputs, made by FEAT_create_signed_feature: 0 and the one record, or the
// code of a bad profile or of the creation, with nothing made.
int SWEEP_create_feature(const char* type, int sign, TRX::FeatureDataPtr data,
                         const std::vector<TRX::UString>& sizes, const std::vector<SWEEP_string>& profile,
                         std::vector<FEAT_record*>* records);
// The curves of a feature's profile inputs as the history stands at the
// feature, with the label of each ("curve <persistent id>", "edge <name>").
void SWEEP_profile_curves(const FEAT_record& f, std::vector<KN::Curve>* curves, std::vector<std::string>* labels);
// The writer and reader of FEAT_sweep_data.
void SWEEP_write_data(const TRX::FeatureData& data, PART_STORE::Writer& out);
TRX::FeatureDataPtr SWEEP_read_data(PART_STORE::Reader& in, int version);
// Whether an offset text gives no offset: empty, or a number that is 0.
bool SWEEP_no_offset(const TRX::UString& text);
