// Records of the points, sew, hollow, user-defined feature, symbolic thread
// and datum kinds, in one layout that the inquiries read.  Tests make them
// (HOST_TEST_create_feature_record) as suppressed features that build
// nothing; the kinds this host builds (variable_hollow.h, symb_thread.h,
// face_features.h) keep their data in the same layout, with the objects of
// their sets as typed inputs (faces by persistent name), and store it with
// the part (FEAT_write_record_data).  The layout of the data by type:
//   POINTS:        tags[0] the point objects (its children)
//   SEW:           ints[0] 0 a sheet sew, 1 a solid sew; doubles[3] the
//                  tolerance; sheet: tags[0] {target}, tags[1] the tools;
//                  solid: tags[0..3] the host's four face sets
//   HOLLOW:        ints[0] kind; doubles[0] thickness; texts[0] its text;
//                  tags[0..2] the three face sets; texts[1..] one text per
//                  face of the third set
//   UDF:           texts[0] its name; then prompt and variable name, pair
//                  by pair
//   SYMB_THREAD:   tags[0] {cylindrical face, start object}; doubles[0..2]
//                  the axis direction; ints[0..6] the host's seven
//                  integers; texts[0..2] its three character fields; sizes:
//                  its six expressions in the host's order
//   DATUM_AXIS, DATUM_PLANE: ints[0] the record class (1 made from a point
//                  and a direction: tags[0] {point, direction}; 2 made
//                  from constraints: tags[0] their objects, ints[1..] their
//                  constraint types)
#pragma once
#include <string>
#include <vector>

#include "host/feat/feat.h"
#include "host/feat/feat_kinds.h"
#include "host/part/part_store.h"

struct FEAT_record_data : TRX::FeatureData {
    std::vector<int> ints;
    std::vector<double> doubles;
    std::vector<std::string> texts;
    std::vector<std::vector<tag_t>> tags;
    // A kind this host builds: set i is the next input_sets[i] typed inputs
    // of the feature (`tags` then stays empty), so that its faces follow
    // the edits of the features before it.
    std::vector<int> input_sets;
    std::vector<std::vector<uint64_t>> tag_pids;  // while loading
};

// The record's data when the feature is of `type` and holds such data.
const FEAT_record_data* FEAT_ask_record_data(const FEAT_record& f, const char* type);
// Set `i` of a record: the objects its inputs name now (0 for a face or
// edge whose name is gone) for a kind this host builds, else the set as
// made; empty past the last set.
std::vector<tag_t> FEAT_ask_record_set(const FEAT_record& f, const FEAT_record_data& d, size_t i);
// The kinds built on this data store it behind their version 1 with these
// (the reader bounded by what it is given: null for a count past it).
void FEAT_write_record_data(const TRX::FeatureData& data, PART_STORE::Writer& out);
TRX::FeatureDataPtr FEAT_read_record_data(PART_STORE::Reader& in, int version);
void FEAT_resolve_record_data(TRX::FeatureData& data, const PART_STORE::PidMap& pids);
// Registers a kind built on this data: its output and builder (or, for a
// kind without a body, its solve and fingerprint), stored with the three
// above.
void FEAT_register_record_kind(const char* type, FeatureOutput output,
                               KN::Result (*build)(const FEAT_record&, const std::vector<double>&, const KN::Options&),
                               void (*solve)(FEAT_record&) = nullptr,
                               std::string (*fingerprint)(const FEAT_record&) = nullptr);
