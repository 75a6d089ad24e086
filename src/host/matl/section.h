// Beam sections, the section and orientation of beam meshes, and
// orientation vectors.
//
// A section is a stored object of its part: a name unique in the part, a
// shape (rod, tube, rectangle, box, I) with its dimensions, and the area
// and second moments computed from them.  The host's link of a section to
// an object (a mesh: its element collector; any other object itself) is
// the object's extra "section" (the section's persistent id); its
// orientation vector the extra "orientation".  Beam meshes also carry the
// "section" value of their property table (host/sf/cae_props.h), which the
// interface keeps in step.
#pragma once
#include <string>
#include <vector>

#include "host/om/om.h"
#include "host/text/ustring.h"

constexpr int SFSEC_section_type = 163;
// (Type 165 is the tabular notes'.)
constexpr int SFSEC_vector_type = 166;

enum SFSEC_shape_t {
    SFSEC_rod = 1,        // diameter
    SFSEC_tube = 2,       // outer diameter, inner diameter
    SFSEC_rectangle = 3,  // width (along y), height (along z)
    SFSEC_box = 4,        // width, height, wall thickness
    SFSEC_i_beam = 5,     // height, flange width, web thickness, flange thickness
};

struct SFSEC_properties_s {
    double area = 0;
    double iy = 0;  // second moment about the section's y axis
    double iz = 0;
    double j = 0;   // torsion constant
};

namespace TRX {
namespace CaeFem {
class BeamSection : public OM::Object {
    TRX_OM_CLASS(BeamSection, OM::Object)
public:
    int EntityType() const override { return SFSEC_section_type; }
    int shape = SFSEC_rod;
    std::vector<double> dimensions;
    SFSEC_properties_s properties;
};
// An orientation vector of beams.
class AbsVector : public OM::Object {
    TRX_OM_CLASS(AbsVector, OM::Object)
public:
    int EntityType() const override { return SFSEC_vector_type; }
    double v[3] = {0, 0, 0};
};
}  // namespace CaeFem
}  // namespace TRX

// The number of dimensions of a shape (0 for another value).
int SFSEC_dimension_count(int shape);
// The properties of a shape with its dimensions; raises 1765011 for an
// unknown shape, a wrong count, or dimensions that are not positive and
// finite or do not make the shape (a tube's inner diameter below its outer,
// walls thinner than half the box, flanges thinner than half the height).
SFSEC_properties_s SFSEC_compute_properties(int shape, const std::vector<double>& dimensions);
// A new section of `part`; raises 1765011 as above, 1765027 for a name
// another section of the part has, 1765030 for an empty name.
tag_t SFSEC_create_section(tag_t part, const std::string& name, int shape, const std::vector<double>& dimensions);
// The section of a tag; raises 1765044 for a tag that names none.
const TRX::CaeFem::BeamSection& SFSEC_ask_section(tag_t section);

// The work part's section of that name (0: none).
tag_t SFOM_locate_named_section(const TRX::UString& name);
// The host's section of an object (0: none).
tag_t SFSEC_locate_section(tag_t object);
// Links a section to an object (nothing when the section belongs to
// another part), or takes it off when the object has that section (another
// section stays).  Noted for undo.
void SFOM_link_section(tag_t section, tag_t object);
void SFOM_unlink_section(tag_t section, tag_t object);

// A new orientation vector in the work part from a reference: a CAE face
// gives its normal at the point nearest `point`; a coordinate system its X
// axis; no reference `vector_1` (or, when that is zero, `vector_2`, with
// status 1).  Status: 0 made; 1 not enough to make one (made from
// vector_2, or none); 2 the reference is CAE geometry but no face (none
// made); 3 any other failure (none made).
tag_t SFSEC_create_orientation_vector(int reserved, tag_t reference, const double point[3], const double vector_1[3],
                                      const double vector_2[3], int* status);
// Gives the object (its collector for a mesh) the orientation vector.
void SFOM_replace_vector(tag_t object, tag_t vector);
// The host's orientation vector of an object (0: none).
tag_t SFSEC_ask_orientation(tag_t object);

// For tests: a beam mesh of a FEM part (a mesh recipe of dimension 1 and
// its collector) whose property table holds what `values` says: bit 1 the
// "section" value, bit 2 "Nonstructural Mass, End A" / "beam nonstructural
// mass, end a", bit 4 the same for end B, bit 8 "Bar Nonstructural Mass" /
// "bar nonstructural mass" (empty).  The end masses are driven by new
// expressions of the part with the value 0.  Returns the collector.
tag_t SF_TEST_create_beam_mesh(tag_t fem, unsigned values);
