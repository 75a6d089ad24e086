// Section analysis objects of the earliest level's family (entity type 171,
// subtype 1): faces cut by a family of planes, the section curves kept with
// the object.  The object is stored with its part and undone like every
// other; its operations are virtual methods of the class (its method
// table), in the order the interface's family knows them.  See
// docs/host/ssao.md.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "host/om/om.h"
#include "host/topo/topo.h"
#include "zy_ssao.h"

constexpr int SSAO_type = 171;
constexpr int SSAO_subtype = 1;

constexpr int SSAO_ERR_not_ssao = 875381;       // the tag is not a section analysis object
constexpr int SSAO_ERR_not_created = 875382;    // the create operation gave no object
constexpr int SSAO_ERR_bad_profile = 875383;    // the profile curves were refused
constexpr int SSAO_ERR_bad_mode = 875384;       // the mode is not one of the table
constexpr int SSAO_ERR_bad_spacing = 875385;    // a position or interval out of its range
constexpr int SSAO_ERR_bad_reference = 875386;  // no plane, line, face or body of the object's kind

// The modes (int_a).
constexpr int SSAO_mode_parallel = 1;  // planes parallel to the plane (coords_a)
constexpr int SSAO_mode_line = 2;      // planes normal to the line (coords_b)
constexpr int SSAO_mode_profile = 3;   // planes normal to the profile curves
// The face sources (int_c).
constexpr int SSAO_faces_part = 1;   // every body of the object's part
constexpr int SSAO_faces_list = 2;   // the faces of tags_a
constexpr int SSAO_faces_bodies = 3; // the bodies of tags_a
// Interval limits: a thousandth of the extent to the extent, so that one
// object never cuts more than 1,001 planes.
constexpr double SSAO_min_interval_fraction = 1e-3;

// The host's parameter block (208 bytes on the host it stands for): named
// fields in the block's order; meanings in docs/host/ssao.md.
struct SSAO_PARM_s {
    double coords_a[6];  // the plane: a point, the normal
    uint8_t flag_a;      // the plane is set
    double coords_b[6];  // the line: a point, the direction
    uint8_t flag_b;      // the line is set
    uint8_t flag_c;      // the faces are an explicit list (tags_a)
    int n_tags_a;
    tag_t* tags_a;       // faces (int_c 2) or bodies (int_c 3)
    uint8_t flag_f;      // display: show the sections
    uint8_t flag_g;      // display: show the cutting planes
    uint8_t flag_h;      // display: label the sections
    uint8_t flag_e;      // the position is set
    uint8_t flag_i;      // display: show the limits
    uint8_t byte_121;    // the host's own (never read or written through the record)
    uint8_t flag_d;      // the interval is set
    uint8_t flag_j;      // display: mark closed sections
    uint8_t made_by_interface;  // 1 when the block came through the interface
    int int_c;           // the face source (SSAO_faces_*)
    double real_b;       // the interval
    uint8_t flag_k;      // display: show the section lengths
    double real_c;       // display: the line width factor
    uint8_t flag_l;      // display: draw over the model
    double real_a;       // the position
    uint8_t flag_m;      // sections are kept (read only: set by create sections)
    int int_b;           // display: the section colour
    uint8_t flag_n;      // passed through
    int int_a;           // the mode (SSAO_mode_*)
    uint8_t flag_o;      // passed through
    tag_t* tags_b;       // the profile curves
    int n_tags_b;
};

// One kept section: a plane's cut.
struct SSAO_section_s {
    double position = 0;       // along the mode's direction (arc length for profiles)
    double length = 0;         // of all its curves
    bool closed = false;       // every curve end meets another's
    std::vector<std::string> curves;  // the kernel's serialisation of each curve
};

namespace TRX {
class SSAO : public OM::Object {
    TRX_OM_CLASS(SSAO, OM::Object)
public:
    int EntityType() const override { return SSAO_type; }
    int EntitySubtype() const override { return SSAO_subtype; }

    // The method table, in the family's order.  The setters note the
    // change for undo; the asks change nothing.
    virtual bool AskDispFlagD() const;
    virtual bool AskDispFlagE() const;
    virtual bool AskDispFlagB() const;
    virtual bool AskDispFlagA() const;
    virtual int AskDispIntA() const;
    virtual void AskPositionLimits(double limits[2]) const;
    virtual void AskIntervalLimits(double limits[2]) const;
    virtual void SetPlane(tag_t plane);
    virtual void SetLine(tag_t line);
    virtual bool SetProfileCurves(int count, const tag_t* curves);
    virtual void SetFaces(int count, const tag_t* faces);
    virtual void SetMode(int mode, int* error);
    virtual void SetDispFlagC(unsigned value);
    virtual void SetDispFlagG(unsigned value);
    virtual void SetDispFlagD(unsigned value);
    virtual void SetDispFlagE(unsigned value);
    virtual void SetDispFlagB(unsigned value);
    virtual void SetDispFlagA(unsigned value);
    virtual void SetDispIntA(int value);
    virtual void SetPosition(double position);
    virtual void SetDispReal(double value);
    virtual void SetDispIntB(int value);
    virtual void SetInterval(double interval);
    virtual void SetDispFlagF(unsigned value);
    virtual void AskParameters(SSAO_PARM_s* block) const;
    // Cuts the faces and keeps the sections (replacing those kept before);
    // gives their count and a new array of their summaries (host
    // allocator; null for none).
    virtual void CreateSections(int* n_sections, ZY_SSAO_section_t** summaries);

    SSAO_PARM_s parms{};                 // arrays null here: references and profiles below
    std::vector<TOPO_reference> refs;    // faces or bodies (int_c 2 or 3)
    std::vector<tag_t> profiles;
    int disp_int_b = 0;                  // display: the label font
    std::vector<SSAO_section_s> sections;
    // While loading.
    std::vector<uint64_t> profile_pids;
};
}  // namespace TRX

// The host's defaults (arrays null).
void SSAO_init_parm_struct(SSAO_PARM_s* block);
// The class's create operation: a new object of the work part from the
// block (its arrays copied), or null when the block names no valid object
// (a mode outside the table, a face source outside 1 to 3, a reference that
// is no face or body of the part, a profile that is no curve, a normal or
// direction of no length, a position or interval not finite).
TRX::SSAO* SSAO_create(const SSAO_PARM_s& block);
// True when the tag names a live object of this class.
bool SSAO_is_ssao(tag_t tag);
// Calls of each setter since the host's reset, by its place in the method
// table (for the tests).
int SSAO_ask_setter_calls(const char* setter);
