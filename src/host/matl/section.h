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
    SFSEC_channel = 6,    // height, flange width, web thickness, flange thickness
    SFSEC_i_unequal = 7,  // height, top and bottom flange widths, web thickness,
                          // top and bottom flange thicknesses
};

// The previous level's section record: a section type code and the record
// that the type's dimensions and properties fill (see docs/host/matl.md,
// "Typed section records").  Reals and integers the caller leaves are unset
// (SFSEC_unset) and 0.
constexpr double SFSEC_unset = -777777.0;
constexpr int SFSEC_real_count = 17, SFSEC_int_count = 20, SFSEC_src_count = 8, SFSEC_result_count = 7;
struct SFSEC_record_s {
    int type = -1;
    double reals[SFSEC_real_count];
    int ints[SFSEC_int_count];
    double src[SFSEC_src_count];
    double results[SFSEC_result_count];  // r0 to r6 of an analysed section
    bool analysed = false;               // the analysis of type 8 or 9 succeeded
    SFSEC_record_s() {
        for (double& r : reals) r = SFSEC_unset;
        for (int& i : ints) i = 0;
        for (double& r : src) r = SFSEC_unset;
        for (double& r : results) r = 0;
    }
};

struct SFSEC_properties_s {
    double area = 0;
    double iy = 0;  // second moment about the section's y axis
    double iz = 0;
    double j = 0;   // torsion constant
    double sy = 0;  // shear centre from the centroid, along y
    double sz = 0;  // and along z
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
    bool typed = false;     // made by type code: `record` holds it
    SFSEC_record_s record;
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

// Sections by type code.  The type table: 0 box (width, height, wall), 1 rod
// (diameter in real 5; real 2 as given), 2 rectangle (width, height; real 2
// as given), 3 I (height, flange width, web, flange thickness), 4 channel
// (reals 0, 1, 2 height, flange width, web; real 4 flange thickness), 5 I of
// unequal flanges (six dimensions), 6 tube (outer, inner diameter), 7
// general (reals 6 to 16 given), 8 thin-walled and 9 solid analysis of a
// planar face (the face's tag in integer 17, or 18).
// Fills reals 6 to 16 of a record of types 0 to 9 (8 and 9 analyse the face
// and fill `results`; a face that cannot be analysed leaves `analysed`
// false).  Raises 1765011 for dimensions that make no section of the type
// and types outside 0 to 9.
void SFSEC_compute_record(SFSEC_record_s* record);
// A new section of the work part from a record (reals 6 to 16 computed);
// 0 or a code (1765030 no name, 1765027 a name in use, 1765011 bad
// dimensions); `section` receives the tag.
int SFSEC_create_section(int type, const char* name, const SFSEC_record_s& record, tag_t* section);
// Updates a section: a new type (*type), name (null keeps it) and record
// (null keeps the dimensions; the type then re-computes them).  Noted for
// undo.  0 or a code (1765044 no section).
int SFSEC_update_section(tag_t section, int* type, const char* name, const SFSEC_record_s* record);
// The record of a section (a section made by shape gives its own: the
// shape's type code and dimensions); raises 1765044 for no section.
SFSEC_record_s SFSEC_ask_record(tag_t section);
// The section offsets of a beam mesh or mesh recipe: the two expressions of
// its "section" property value, made when the value has none; 0, or 1765004
// when the mesh has no "section" value.  Noted for undo.
int SFSEC_apply_offsets(const char* y, const char* z, tag_t mesh);
// The values of the mesh's two offset expressions (0 for none).
void SFSEC_get_yz_offsets(tag_t mesh, double* y, double* z);
// The offsets onto several meshes, in order, stopping at the first failure
// (1765043 a null tag, 1765004 a mesh without a section value).
int SFSEC_apply_offsets(const char* y, const char* z, int count, const tag_t* meshes);
// The earliest level's dimension property ids: how many dimension
// expressions a section type has there (-1 outside 0 to 7; the table of
// ids is in section.cpp).
int SFSEC_early_dimension_count(int type);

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

// Gives a beam mesh's collector the entries of its property table that
// `values` says: bit 1 the "section" value, bit 2 "Nonstructural Mass, End
// A" / "beam nonstructural mass, end a", bit 4 the same for end B, bit 8
// "Bar Nonstructural Mass" / "bar nonstructural mass" (empty); the end
// masses are driven by new expressions of the part with the value 0.  A
// beam mesh made by the 1D mesher takes them all
// (SFSEC_beam_properties_all).
constexpr unsigned SFSEC_beam_properties_all = 15;
void SFSEC_add_beam_properties(tag_t collector, unsigned values);

// The section data of beam meshes.
// A section's dimension expressions (its extras "dimension 1", ... naming
// expressions of its part): a section made or updated by type code has one
// per dimension of its type (type 7: one per property given), each holding
// the dimension's value; setting them replaces the list (noted for undo).
std::vector<tag_t> SFSEC_get_section_dim_properties(tag_t section);
void SFSEC_set_dimension_expressions(tag_t section, const std::vector<tag_t>& expressions);
// The real properties of a section holder by name: "section type", the
// type code of the section (a section made by shape: its shape's code).
// False for another name or an object that is no section.
bool SFSEC_ask_real_property(tag_t section, const char* name, double* value);
// The sections of a beam mesh (a collector or recipe), one per geometry of
// its recipe in order: the geometry's own section link, else the mesh's
// (its "section" value's section, else its link); geometry without either
// is left out.  A mesh without geometry gives its own section with
// geometry 0 (none: nothing).
void SFOM_locate_sections(tag_t mesh, std::vector<tag_t>* holders, std::vector<tag_t>* geometries);
