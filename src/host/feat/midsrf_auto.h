// The automatic fill of a midsurface and its face-pair report.
//
// The fill looks for the face pairs of the midsurface's body: two planar
// faces with opposite outward normals, in parallel planes with the body's
// material between them and lying over one another, or two coaxial
// cylinders (the outer facing away from the axis, the inner towards it),
// whose distance is at most the caller's value.  Faces are compared only
// when their boxes, grown by the value, meet (a sweep over the boxes'
// lowest X), so the search grows with the faces that lie near each other,
// not with every two faces of the body.  See docs/host/feat.md, "Midsurface
// features".
#pragma once
#include <string>
#include <vector>

#include "host/kernel/topology.h"
#include "host/om/om.h"

// A pair found: faces by their 0-based index in the body's topology.  The
// sheet is the first face of side 1 offset halfway to the first of side 2.
struct MIDSRF_found_pair {
    std::vector<int> side_1;
    std::vector<int> side_2;
    double thickness = 0;
};

// The pairs of a body's faces whose thickness is at most `value`; faces
// marked in `taken` (by index; may be shorter than the faces) are left
// out.  Each face is in one pair at most.
std::vector<MIDSRF_found_pair> MIDSRF_find_pairs(const KN::Topology& t, double value,
                                                 const std::vector<bool>& taken = {});

// Fills the midsurface with the pairs found in its body that are not yet in
// one of its pairs, each made by the face-pair builder and added in the
// order found.  `option` 1 multiplies `value` by the part's model-to-kernel
// scale first (zadizu_read_psug).  Runs under an invisible mark: a failure
// leaves nothing and raises its code (FEAT_ERR_no_kernel_body for a body
// that is gone).  Gives the number of pairs added.
int MIDSRF_auto_new(TRX::OM::Object* midsurface, int flag, int option, double value, const void* set);

// The text of the face-pair report of a midsurface (format in
// include/zy_modl_midsrf.h), and the report written whole into `file`
// through FS_replace_file: 0 or the file layer's code.
std::string MIDSRF_report_text(const TRX::OM::Object* midsurface);
int MIDSRF_midsrf_report(const TRX::OM::Object* midsurface, const char* file);
