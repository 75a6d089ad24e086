// Records of the feature kinds this host has no creation for (points,
// sews, hollows, user-defined features, symbolic threads, datums made from
// constraints): tests make them (HOST_TEST_create_feature_record) as
// suppressed features whose data the inquiries read.  They build nothing
// and are not written to part files.  The layout of the data by type:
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

struct FEAT_record_data : TRX::FeatureData {
    std::vector<int> ints;
    std::vector<double> doubles;
    std::vector<std::string> texts;
    std::vector<std::vector<tag_t>> tags;
};

// The record's data when the feature is of `type` and holds such data.
const FEAT_record_data* FEAT_ask_record_data(const FEAT_record& f, const char* type);
