// Idealisation parameters and regions: the host records a user program
// holds by pointer while it sets up the removal of small features from the
// bodies of an idealized part.  See docs/host/ideal.md, "Idealisation
// records".
#pragma once
#include <vector>

#include "host/om/om.h"

// Expression parameters (IDEALIZE_parm_exp_t): 0 the largest hole
// diameter removed, 1 the largest blend radius removed, 2 the largest
// chamfer length removed, 3 the smallest face area kept, 4 the face
// container of a defeature (a smart face container, not an expression).
constexpr int IDEALIZE_num_exp_kinds = 5;
constexpr int IDEALIZE_parm_face_container = 4;
// Face-list parameters (IDEALIZE_parm_face_t): 0 faces kept, 1 faces
// removed whatever their size.
constexpr int IDEALIZE_num_face_kinds = 2;

struct IDEALIZE__parms_t {
    tag_t exps[IDEALIZE_num_exp_kinds] = {};
    std::vector<tag_t> faces[IDEALIZE_num_face_kinds];
    int container_set = 0;  // set when kind 4 holds a defeature's container
};
struct IDEALIZE_region_t {
    tag_t seed_face = 0;
    std::vector<tag_t> faces;
    tag_t expression = 0;
    tag_t body = 0;  // the feature's body, in a region handed out by a feature inquiry
};

// Records are the host allocator's (live blocks until freed); a pointer the
// host did not hand out (or freed) is no record.
IDEALIZE__parms_t* IDEALIZE_alloc_parms();
void IDEALIZE_free_parms(IDEALIZE__parms_t* parms);
bool IDEALIZE_is_parms(const void* parms);
IDEALIZE_region_t* IDEALIZE_alloc_region(tag_t seed_face, int count, const tag_t* faces, tag_t expression);
void IDEALIZE_free_region(IDEALIZE_region_t* region);
bool IDEALIZE_is_region(const void* region);
// Kinds out of range raise 1105005.
tag_t IDEALIZE_ask_parm(const IDEALIZE__parms_t& parms, int kind);
void IDEALIZE_set_parm(IDEALIZE__parms_t& parms, int kind, tag_t value);
const std::vector<tag_t>& IDEALIZE_ask_parm_faces(const IDEALIZE__parms_t& parms, int kind);
void IDEALIZE_set_parm_faces(IDEALIZE__parms_t& parms, int kind, int count, const tag_t* faces);
// Whether the tag names an expression the host made for a feature (a
// system expression).
bool EXP_is_a_system_exp(tag_t exp);
