// Analysis display objects (entity type 169): stored objects of a part that
// analyse referenced faces and bodies and keep a result.  Subtype 2 is the
// section analysis object (MSAO): its references cut by a pattern of planes,
// the sections' curvature worked out again when asked after a referenced
// body changed.  References to faces and bodies are held as persistent
// references (TOPO_reference); other objects by tag.  Saved with the part
// and undone like other objects.  See docs/host/analysis.md.
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "host/om/om.h"
#include "host/topo/topo.h"

constexpr int ANALYSIS_type = 169;
constexpr int MSAO_subtype = 2;

constexpr int MSAO_ERR_null_record = 875397;
constexpr int MSAO_ERR_not_created = 875398;
constexpr int MSAO_ERR_not_msao = 875399;
constexpr int MSAO_ERR_bad_reference = 875027;  // a reference that is no face or body, or not of the part

// The host's parameter record (the public record less its two extra bytes
// and its second list).  Field meanings: include/zy_msao.h.
struct MSAO_PARM_s {
    int int_1 = 0;
    double doubles_1[9] = {0, 0, 0, 0, 0, 1, 1, 0, 0};
    int* array_1 = nullptr;
    int array_1_count = 0;
    uint8_t bytes_1[5] = {1, 1, 0, 0, 0};
    double double_1 = 1.0;
    int int_2 = 10;
    double doubles_2[8] = {0, 0, 0, 10, 10, 10, 0, 0};
    int64_t unconverted_1[3] = {0, 0, 0};
    double doubles_3[4] = {1, 1, 1, 0.01};
    int unconverted_2[3] = {0, 0, 0};
    uint8_t bytes_2[3] = {0, 0, 0};
    uint8_t bytes_3[3] = {0, 0, 0};
    uint8_t bytes_4[4] = {0, 0, 0, 0};
    uint8_t bytes_5[2] = {0, 0};
    double doubles_4[3] = {0, 0, 0};
    int* list_1 = nullptr;
    int list_1_count = 0;
};

// The result of the sections now: the number of sections, their summed
// length, the peaks and inflections of curvature found along them, the
// largest curvature and the least radius (0 when there is no curvature).
struct MSAO_result {
    int sections = 0;
    double length = 0;
    int peaks = 0;
    int inflections = 0;
    double max_curvature = 0;
    double min_radius = 0;
};

namespace TRX {
class MSAO : public OM::Object {
    TRX_OM_CLASS(MSAO, OM::Object)
public:
    int EntityType() const override { return ANALYSIS_type; }
    int EntitySubtype() const override { return MSAO_subtype; }
    MSAO_PARM_s parms;        // arrays are empty here: refs and profiles below
    std::vector<TOPO_reference> refs;
    std::vector<tag_t> profiles;
    tag_t plane = 0;
    tag_t anchor = 0;
    int anchor_attachment = 0;
    double density = 10;      // the comb density as held (int_2 is its integer part)
    int num_sections[3] = {5, 5, 5};
    tag_t vertices[3] = {0, 0, 0};
    double vertex_coords[3][3] = {{0, 0, 0}, {0, 0, 0}, {0, 0, 0}};
    // While loading.
    uint64_t plane_pid = 0, anchor_pid = 0, vertex_pids[3] = {0, 0, 0};
    std::vector<uint64_t> profile_pids;
    // The last result and the state it was worked out for (not saved).
    MSAO_result result;
    std::string result_key;
};
}  // namespace TRX

// The host's defaults (arrays empty).
void MSAO_init_parm_struct(MSAO_PARM_s* p);
// Releases the record's arrays (host allocator) and empties them.
void MSAO_free_inside_parm_struct(MSAO_PARM_s* p);
// A new object of the work part from the record (its arrays copied): null
// when a reference is no face or body of the work part.
TRX::MSAO* MSAO_create_from_struct(const MSAO_PARM_s& p);
// The object's record, its arrays new blocks of the host allocator.
void MSAO_ask_parms(const TRX::MSAO& m, MSAO_PARM_s* p);
// The object of a tag, or null.
TRX::MSAO* MSAO_of_tag(tag_t tag);
// The references as they resolve now (a split face gives its pieces, a
// gone one nothing).
std::vector<tag_t> MSAO_ask_refs(const TRX::MSAO& m);
// Replaces the references (MSAO_ERR_bad_reference for one that is no face
// or body of the object's part; nothing changes then).
void MSAO_set_refs(TRX::MSAO* m, const std::vector<tag_t>& refs);
// The planes of the object's sections now (origin, normal of each).
std::vector<std::array<double, 6>> MSAO_ask_planes(const TRX::MSAO& m);
// Works out the sections now and keeps the result; `make` also makes them
// curves of the part (their tags in `curves`), and `group` puts those in a
// new group.
MSAO_result MSAO_create_sections(TRX::MSAO* m, bool make, bool group, std::vector<tag_t>* curves, tag_t* made_group);
// The result, worked out again when a referenced body changed since.
MSAO_result MSAO_ask_result(TRX::MSAO* m);

// --- Reflection-line (subtype 3) and surface-continuity (subtype 4) objects ---

constexpr int HPAO_subtype = 3;
constexpr int SCAO_subtype = 4;

// The host's records (the public records are these, field for field).
struct HPAO_PARM_s {
    int num_faces = 0;
    tag_t* faces = nullptr;
    double light[3] = {0, 0, 1};
    int num_lines = 10;
    double spacing = 5;
    uint8_t show_lines = 1;
};
struct SCAO_PARM_s {
    double distance_tolerance = 0.01;
    double angle_tolerance = 0.5;
    double curvature_tolerance = 0.01;
    double scale = 1;
    double reserved = 0;
    int count_1 = 0;
    int count_2 = 0;
    tag_t* faces_1 = nullptr;
    tag_t* faces_2 = nullptr;
    int continuity = 2;
};

namespace TRX {
class HPAO : public OM::Object {
    TRX_OM_CLASS(HPAO, OM::Object)
public:
    int EntityType() const override { return ANALYSIS_type; }
    int EntitySubtype() const override { return HPAO_subtype; }
    HPAO_PARM_s parms;  // faces below
    std::vector<TOPO_reference> faces;
};
class SCAO : public OM::Object {
    TRX_OM_CLASS(SCAO, OM::Object)
public:
    int EntityType() const override { return ANALYSIS_type; }
    int EntitySubtype() const override { return SCAO_subtype; }
    SCAO_PARM_s parms;  // faces below
    std::vector<TOPO_reference> faces[2];
};
}  // namespace TRX

void HPAO_init_parm_struct(HPAO_PARM_s* p);
void HPAO_free_inside_parm_struct(HPAO_PARM_s* p);
// A new object of the work part, or null for faces that are not faces of
// the work part, a light direction that is zero or not finite, or counts
// and reals out of range.
TRX::HPAO* HPAO_from_struct(const HPAO_PARM_s& p);
void HPAO_ask_parms(const TRX::HPAO& h, HPAO_PARM_s* p);
// False (nothing changed) for a record from_struct would refuse.
bool HPAO_edit(TRX::HPAO* h, const HPAO_PARM_s& p);
void SCAO_init_parm_struct(SCAO_PARM_s* p);
void SCAO_free_inside_parm_struct(SCAO_PARM_s* p);
TRX::SCAO* SCAO_from_struct(const SCAO_PARM_s& p);
void SCAO_ask_parms(const TRX::SCAO& s, SCAO_PARM_s* p);
bool SCAO_edit(TRX::SCAO* s, const SCAO_PARM_s& p);
