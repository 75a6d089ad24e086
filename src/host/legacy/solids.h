// The host's numbered solid services of the legacy solid routines, over the
// kernel-interface layer (host/ki/ki.h): primitive and swept bodies, boxes,
// containment, checks, mass properties, interference, rays and face counts.
// Arguments by address; `code` 0, or a kernel-layer code for ziviv.  Sizes
// are those of the modelling exports' creators: block lengths, sphere and
// cylinder diameters, cone base and top diameters, torus radii (the ring's,
// then the tube's), prism circumradius.  Lengths are the part's, and the
// kernel's units are the part's (zadizu_read_psug gives 1 and 1).  See
// docs/interface/legacy.md, "The numbered routines".
#pragma once
#include <cstdint>
#include <vector>

#include "host/om/om.h"

namespace KN {
struct SplitTool;
}

// The sweep parameter block: the sweep kind (1 extrude, 4 revolve), the
// start and end of the extent (a length, or an angle in degrees), one more
// value the extrusion passes (not read), the unit direction of an
// extrusion and the unit axis of a revolution.
struct SWPCOM_s {
    int32_t kind;
    int32_t spare;
    double start;
    double end;
    double further;
    double direction[3];
    double axis[3];
};
extern SWPCOM_s swpcom;

// Primitives: a new body of the work part, shown by the caller.  The
// kernel's refusal (or no work part) gives its code and tag 0.
void pxbxso(const double origin[3], const double sizes[3], int* code, tag_t* body);
void pxspso(const double centre[3], const double* diameter, int* code, tag_t* body);
void pxcyso(const double origin[3], const double direction[3], const double* diameter, const double* height,
            int* code, tag_t* body);
void pxtoso(const double origin[3], const double direction[3], const double radii[2], int* code, tag_t* body);
void pxcoso(const double origin[3], const double direction[3], const double* base_diameter,
            const double* top_diameter, const double* height, int* code, tag_t* body);
void pxprso(const double origin[3], const double direction[3], const int* sides, const double* circumradius,
            const double* height, int* code, tag_t* body);

// Sweeps of the curves of an integer list (host tags) into a new body by
// the sweep builder (an extrusion or revolution feature of its own):
// between `start` and `end` along `direction`, or turned about the axis
// through `axis_point` from `start` to `end` degrees.
void px_extruded(const double* start, const double* end, const double* further, const double direction[3],
                 const int* list, tag_t* body, int* code);
void px_revolved(const double* start, const double* end, const double axis_point[3], const double axis[3],
                 const int* list, tag_t* body, int* code);

// The exact axis-parallel box of a body or body occurrence where it sits:
// minima, then maxima.
void PX_body_ask_box(tag_t body, double box[6]);
// The part's scale: to_model converts kernel lengths to the part's,
// to_kernel the part's to the kernel's.
void zadizu_read_psug(double* to_model, double* to_kernel);
// Where a point of the layer lies in a body: 5701 inside, 5702 outside,
// 5703 on its boundary.
void encont(const int* point, const int* body, int* answer, int* code);
// The kernel's check of a body: the number of faults and, when there are
// any, three integer lists (fault codes, the kind of entity each lies on,
// its index), the caller's to delete.  Option 12 of the layer (ki.h) set
// to 1 stops at the first fault.  `flags` (9 words) and the two zero
// arguments are not read.
void chcken(const int* body, const int* zero1, const int* zero2, const int flags[9], int* faults, int* second,
            int* third, int* n_faults, int* code);

// Mass properties: the 47 values of the modelling exports (area, volume,
// mass, centre, first moments, moments and products of inertia about the
// origin and the centre, principal axes and moments, radii of gyration,
// density last) of bodies measured where they sit, of one density.  The
// statistics hold 13 values: the accuracy used, the density, the volume
// error, the area error, then zeros.  One computation for every caller.
// `shells`: the bodies are thin shells (sheets) whose density is per area:
// the mass, centre and moments are of their area, the volume 0.
constexpr int PX_mass_props_count = 47;
constexpr int PX_mass_statistics_count = 13;
void PX_ask_mass_props_3d(const tag_t* bodies, int count, double density, double accuracy, double props[47],
                          double statistics[13], bool shells = false);
// The legacy record of mass-property statistics: 8 doubles (the first four
// of the statistics above), then 10 integers (bodies measured, units code,
// faces, edges, then zeros).
struct PXMASS_statistics_s {
    double values[8];
    int32_t counts[10];
};
// The mass properties of the bodies of an integer list (host tags) in the
// density of each body (its own or the default, in the units code of
// `pxdens`, host/feat/density.h) at the accuracy of `pxdens`.  `kind` 2:
// volume properties (the only kind built).
void pxmass(const int* list, const int* kind, double props[47], PXMASS_statistics_s* statistics, int* code);

// Interference of two host bodies (each a body or body occurrence where it
// sits).  Mode 2: the solid they share as new bodies of the work part,
// their host tags in a new integer list (`bodies`, 0 when they share
// none; the caller deletes it) and their number in `count`.  Mode 1: the
// number of places they touch (1 when they touch, else 0) in `count`.
// `x` and `y` are not read.
void pxintf(const tag_t* target, const tag_t* tool, const int* mode, const int* x, int* bodies, const int* y,
            int* count, int* code);
// Deletes a host body.
void pxkill(const tag_t* body);
// Applies `fn` to each host tag of an integer list (`n` its count after).
void pxprc1(const int* list, int* n, void (*fn)(const tag_t*), int* z);

// Rays: the transformation an entity occurrence's component is placed by,
// as a new transformation of the layer (`invert` gives the inverse).
void PX_transform_of_occurrence(tag_t occurrence, bool invert, int* transform);
// Fires the ray from `origin` along `direction` at the bodies of a tag
// list, each placed by the transformation at the same position of
// `transforms`: its hits, nearest first, as a real list of points (three
// values a hit), a tag list of the faces hit and an integer list of the
// 1-based indexes of the bodies hit; `n` their number.  The three lists
// are the caller's to delete.
void rayfir(const int* bodies, const int* transforms, const int* zero, const double origin[3],
            const double direction[3], int* n, int* points, int* faces, int* hits, int* code);
// The surface of a face's kernel tag (the face itself) and its sense: 0
// when the surface's normal is the face's.
void idsoff(const int* face, int* surface, int* sense, int* code);
// The unit normal of a surface at (or nearest) a point.
void enpogs(const int* surface, const double point[3], double normal[3], int* code);
// The faces (kind 5004) or edges (5002 or 5005) of a body's kernel tag, or
// the edges of a face's kernel tag, as a new tag list in the topology
// service's order, and their number.
void idcoen(const int* body, const int* kind, int* list, int* n, int* code);
// The kind of a body's kernel tag: 5601 solid, 5602 sheet, 5603 wire.
void enbyty(const int* body, int* type, int* code);
// The surface (kind 2003) of a face's kernel tag: the face, or 0 when it
// has no surface.
void idscen(const int* face, const int* kind, int* surface, int* code);

// A point of the assembly in the coordinates of a body occurrence's part,
// and a direction of that part in the assembly's.  Other objects leave the
// values as they are.  `out` may be `in`.
void OCC_untransform_point(const double in[3], tag_t occurrence, double out[3]);
void OCC_transform_direction(const double in[3], tag_t occurrence, double out[3]);

// --- Combining, face sheets and copies ------------------------------------------

// Joins the kernel bodies of a tag list (the target, then the tools) and
// gives the results' host tags in a new integer list (`output`, the
// caller's to delete) and their number.  `operation`: 1 unite, 2 subtract,
// 3 join sheets, 4 intersect; any other KN_ERR_bad_parameter.  Unite,
// subtract and intersect are the booleans of bodies (a boolean feature on
// the target; a result that falls apart gives the target and then each
// further piece); joining sews the sheets into one new body (a closed shell
// becomes a solid) and deletes them.  Every body must be one of the work
// part.  Nothing is changed and no list made on a failure.
void pxjoin(const int* operation, const int* list, int* output, int* n, int* code);
// Appends the host tags of the faces (kind 5004) or edges (5002) of a body,
// or of the prototype of a body occurrence, in the topology service's order
// to an integer list; `n` their number.  Raises for no such list.
void occ_idcoen(const tag_t* body, const int* kind, const int* list, int* n);
// The kind of a body's kernel tag (5601 solid, 5602 sheet, 5603 wire);
// raises KI_ERR_invalid_entity for a tag that names no body.
void KI_enbyty(int body, int* type);
// The surface class of a face (pxpsus, topo.h): 1 or more for a face with a
// surface, 0 for anything else.
int PX_face_ask_type(tag_t face);
// The kernel tags of a face object: its kernel face, and with option 1 its
// surface in `other` (a face is its own surface in this layer, as idsoff
// says); the sheet 0.  Gives 0: this host has no faces already held as
// sheets of their own.
int px_ftn_ask_tags_of_face(const tag_t* face, const int* option, int* kernel_sheet, int* kernel_face, int* other);
// A new sheet body of the layer (a handle for es7000) that is a copy of
// the face of a kernel face tag.
void crshfa(const int* kernel_face, int* kernel_sheet, int* code);
// The kernel tag of a host body (es7010); gives 0 (the caller copies it).
int PX_ask_tag_of_body(tag_t body, int* kernel_body);
// A new kernel body of the layer sharing the solid of `kernel_body`.
// Raises KI_ERR_invalid_entity for a tag that names no body.
void KI_copyen(int kernel_body, int* new_kernel_body);
// Prepares a kernel body for a host body of its own: nothing to strip here.
void strip_qv_body(int* kernel_body);

// --- Blends of edges picked by points --------------------------------------------

// The face (apx003) or edge (apx002) of a body's kernel tag at a point: the
// kernel tag of the one nearest to it within the distance tolerance
// (srfc1), the first of equally near ones; 0 when none is that near.
// Raises KI_ERR_invalid_entity for a tag that names no host body.
void apx003(const int* body, const double xyz[3], int* face);
void apx002(const int* body, const double xyz[3], int* edge);
// Rounds the edges of a tag list (kernel edge tags of the body) by one
// radius (`radius1`; `radius2` is not read: the same at both ends) as an
// edge-blend feature of the body (host/feat/blend.h) at the tolerance
// given.  `option` and the three outputs (0) are not read.  The body must
// be one of the work part; nothing is changed on a failure (the blend's
// code, KI_ERR_invalid_entity for a tag that names no edge).
void pxblend(const int* body, const int* option, const int* edges, const int* count, const double* radius1,
             const double* radius2, int* a, int* b, int* c, const double* tolerance, int* code);

// --- Splits -----------------------------------------------------------------------

// Splits the bodies of a tag list of kernel bodies (their host tags at the
// same positions of `tags`, `count` of each) by a plane object or a face
// (`cutter`, host tags): each body of the work part is deleted (with its
// feature) and its pieces become new bodies of the part (a body the cutter
// does not cut comes back as one piece).  `output`: a new integer list of
// the pieces' host tags, body by body (the caller's to delete); `n` their
// number.  Nothing is changed on a failure: KN_ERR_bad_parameter for a
// cutter that is neither, the kernel's codes.
void pxsplt(const int* bodies, const int* tags, const int* count, const tag_t* cutter, int* output, int* n,
            int* code);
// The same split by the solid of a kernel body (`cutter`), which stays as it
// is: `output` a new tag list of the pieces' kernel tags.
void cm_ftn_split_solid(const int* bodies, const int* cutter, int* output, int* n, int* code);
// The split under both: the bodies (host tags of built bodies of the work
// part) split by the tool, `cutter` the object it stands for (a face, a
// body it keeps reading, a datum plane it follows, or 0 for a plane
// object's place as it is now).  Each body gets a SPLIT_BODY feature after
// its own (a root feature first for a body none builds): it stays the
// first piece, the others are its pieces, and its history goes on.  The
// pieces' host tags, body by body.  Runs under a mark of its own: a failure
// raises its code with nothing changed.
std::vector<tag_t> SOLIDS_split_bodies(const std::vector<tag_t>& bodies, const KN::SplitTool& tool, tag_t cutter);
// The host body of a kernel tag (0 when none).
void PX_look_checking(int kernel_tag, tag_t* body);

// --- Divisions by a plane ---------------------------------------------------------------

// A kernel plane surface through `origin` with `normal` (a new entity of the
// layer, the caller's to delete).  KN_ERR_bad_parameter for values that are
// not finite or a zero normal.
void pxplsu(const double origin[3], const double normal[3], int* surface, int* code);
// Splits the bodies of a tag list of kernel bodies (`tags`, `count` as for
// pxsplt) by a plane: a surface of pxplsu, or a planar face's kernel tag.
// The pieces replace the bodies as pxsplt's do; their host tags go into
// two new integer lists, `first` the pieces on the side the plane's normal
// points to, `second` the rest, each in the order the bodies were given.
void pxcuts(const int* bodies, const int* tags, const int* count, const int* surface, int* first, int* n_first,
            int* second, int* n_second, int* code);

// --- Sections by a plane -----------------------------------------------------------------

// The curves where the bodies of a tag list of kernel bodies (`bodies`,
// `tags` their host tags, `count` of each) meet a plane (a surface of
// pxplsu, or a planar face's kernel tag), as new curves of the work part:
// straight pieces as lines, the others as splines.  `output`: a new integer
// list of the curves' host tags, body by body (the caller's to delete); `n`
// their number (0, and an empty list, when the plane misses them all).
// Nothing is made on a failure.
void pxsect(const int* bodies, const int* tags, const int* count, const int* surface, int* output, int* n, int* code);
// A held kernel body (the caller's to delete) of an occurrence's body placed
// where the occurrence puts it; 0 for a tag that is no body occurrence.
int PX_placed_copy_of_occurrence(tag_t occurrence);
// Brings a curve's display up to date with its geometry (a curve of this
// host is drawn from its geometry, so nothing is kept to refresh); a tag
// that names no curve is left alone.
void gt600(const tag_t* curve);

