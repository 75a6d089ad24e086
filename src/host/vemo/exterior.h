// The linked-exterior service: the faces of a set of bodies that show from
// outside, found by a depth buffer or by rays, and the linked exterior
// feature that keeps them as regions (linked region features) that follow
// their sources.
//
// Visibility data (XX_vis_info_s): one entry per body with its faces (in the
// order of its topology) and a mark "exterior" per face.  A body is a body
// of a part; its companion is an occurrence of it that places it (0: the
// body where it is).  Both passes see every body where it sits.
//
// The depth buffer (XX_identify_exterior_using_zbuff) meshes each body
// (KN::facets) and runs the kernel's raster pass (KN::raster_visible_faces,
// kernel/visibility.h) along the directions: method 0 the directions
// given, 1 also their opposites, 2 also the six axis directions, 3 also the
// eight diagonals (±1, ±1, ±1).  The rays (XX_identify_exterior_using_rays)
// come from outside the bodies' box and the first face each hits
// (KN::ray_hits) is exterior: method 0 a grid of rays at `resolution`
// spacing across the box along each axis both ways, 1 also along the eight
// diagonals, 2 rays aimed at `point` from a sphere around the box (one per
// `resolution` of the sphere's arc).  Each returns the number of faces newly
// marked.
//
// The linked exterior (kind LINKED_EXTERIOR, an assembly-like kind of the
// work part with no body of its own) keeps its bodies and companions by
// their references (ASSY_occ_ref), its exterior faces by name per body, its
// options, and its regions: each region, one connected set of exterior
// faces of one body, is a LINKED_REGION feature of the linking service
// (seeds: its faces; bounds: the body's other faces), placed by the
// companion's transform, made before the exterior in the feature order.
#pragma once
#include <string>
#include <vector>

#include "host/om/om.h"

namespace TRX {
class FEATURE_RECORD;
}

constexpr int XX_ERR_no_regions = 671223;   // the exterior makes no region
constexpr int XX_ERR_not_loaded = 1875005;  // a linked part is not loaded
constexpr int XX_ERR_body_younger = 1875006; // a body is younger than the feature
constexpr int XX_ERR_not_exterior = 875233; // the feature is no linked exterior

struct XX_vis_body_s {
    tag_t body = 0;
    tag_t companion = 0;
    std::vector<tag_t> faces;
    std::vector<char> exterior;
};
struct XX_vis_info_s {
    std::vector<XX_vis_body_s> bodies;
};

// The visibility data of the bodies (an entry 0 has no faces); raises
// FEAT_ERR_no_kernel_body for a body without a solid.
XX_vis_info_s* XX_init_vis_info_data(int n_bodies, const tag_t* bodies, const tag_t* companions);
void XX_free_vis_info_data(XX_vis_info_s* info);
// The index of a face among the faces of entry `body`, -1 when not there.
int XX_find_face(const XX_vis_info_s& info, int body, tag_t face);
// Marks the listed faces exterior: "Invalid body index" for an index out of
// range, "Face is not in given body" for a face not in its body (both the
// host's internal error); faces without a kernel entity are skipped.
void XX_premark_faces(XX_vis_info_s* info, int count, const tag_t* faces, const int* body_index);

using XX_progress_fn = void (*)(int done, int total);
int XX_identify_exterior_using_zbuff(XX_vis_info_s* info, int n_directions, const double (*directions)[3],
                                     double resolution, int method, XX_progress_fn callback);
int XX_identify_exterior_using_rays(XX_vis_info_s* info, const double point[3], double resolution, int method,
                                    XX_progress_fn callback);

// The record the interface and the service share.
struct XX_linked_ext_s {
    int num_bodies = 0;
    tag_t* bodies = nullptr;
    tag_t* body_companions = nullptr;
    int num_faces = 0;
    tag_t* faces = nullptr;
    int* face_body_index = nullptr;
    int groups_wanted = 0;
    bool mass_props_wanted = false;
    bool region_option_1 = false;
    bool region_option_2 = false;
};

// Makes the regions of the marked faces and the feature in the work part;
// raises XX_ERR_no_regions when there are none.
// `allow_none`: a result without regions is kept (the previous level's rule).
TRX::FEATURE_RECORD* XX_create_feature(const XX_linked_ext_s& data, const XX_vis_info_s& info, bool allow_none);
bool XX_is_linked_exterior(const TRX::FEATURE_RECORD* record);
// Raises XX_ERR_not_loaded when a body's part is not loaded.
void XX_ensure_all_cmod_data_loaded(const TRX::FEATURE_RECORD* record);
// The stored data as host allocations (bodies and companions as they are
// now, 0 for one gone; faces by name in their bodies now).
void XX_ask_feature_data(const TRX::FEATURE_RECORD* record, XX_linked_ext_s* data);
// The region features (in order) and the groups of the feature.
std::vector<tag_t> XX_ask_regions(const TRX::FEATURE_RECORD* record);
std::vector<tag_t> XX_ask_groups(const TRX::FEATURE_RECORD* record);
// The feature's creation time stamp against a body: false when the body
// (or its companion) was made after the feature.
bool XX_is_valid_time_stamp(const TRX::FEATURE_RECORD* record, tag_t body);
// The edit with no bodies: the regions extracted again from what is stored.
void XX_reextract_stored(TRX::FEATURE_RECORD* record, bool allow_none);
// The edit: the regions made again from the marks; the new ones go before
// the feature, the old ones are deleted.  Raises XX_ERR_no_regions.
void XX_edit_feature(TRX::FEATURE_RECORD* record, const XX_linked_ext_s& data, const XX_vis_info_s& info,
                     bool allow_none);
