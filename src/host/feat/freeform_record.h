// The defining data of a free-form feature (sweeps along guides, surfaces
// through a curve mesh or through curves, ruled surfaces, bounded planes,
// thickened sheets, subdivided faces), as the host keeps it with the
// feature: its sections as strings of objects, integer parameters,
// expression values, tolerances, flag word, face references and kind.
// Plain data, so that the controls of host/testing.h can fill it.
#pragma once
#include <string>
#include <vector>

// A string of objects (curves or edges) with its direction; `parents` is
// set for a section whose objects come from other features' sections.
struct FREEFORM_string {
    std::vector<unsigned> objects;
    int direction = 1;
    bool parents = false;
};

struct FREEFORM_record {
    int kind = 0;     // free-form kind; a bounded plane is kind 5
    int version = 2;  // version of the data: 2 and later count faces per side
    std::vector<FREEFORM_string> sections, guides, spine, orientation, scaling;  // spine etc.: 0 or 1 string
    std::vector<int> params;           // integer parameters (entries 0 to 4 read)
    std::vector<double> expressions;   // expression values
    std::vector<double> tolerances;    // the tolerance expressions' values
    int flags = 0;                     // bit 1: the flag bit
    int alignment = 0;                 // alignment method
    std::vector<unsigned> face_refs;   // boundary-constraint faces, side after side
    std::vector<int> side_face_counts; // faces of each side (version 2 and later)
    std::vector<int> side_values;      // an integer per side
    std::vector<unsigned> constraints; // second constraint-object array, as stored
    // Thickened sheet: offset texts, sheet and target body, boolean kind.
    std::string offsets[2];
    unsigned sheet = 0, target = 0;
    int boolean_kind = 0;
    // Subdivided face: the face and the curves.
    unsigned face = 0;
    std::vector<unsigned> curves;
};
