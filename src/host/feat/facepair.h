// Midsurface features ("MIDSRF") and their face pairs ("FACEPAIR").
//
// A midsurface feature stands for the midsurface of a thin body: it
// accepts the faces of that body, has a create method, and holds face-pair
// features in the order they were added.  A face pair records two opposite
// sets of faces of the body and the sheet halfway between them: its own
// sheet body, built from the shape stored with the feature (the sheet the
// pair was made with), as a stored-shape feature is rebuilt.
//
// Faces cross this service as kernel tags (TOPO_ask_kernel_tag) and the
// host's lists of them are plain vectors in list order.
#pragma once
#include <cstdint>
#include <vector>

#include "host/feat/feat.h"

constexpr const char* MIDSRF_feature_type = "MIDSRF";
constexpr const char* FACEPAIR_feature_type = "FACEPAIR";

constexpr int FACEPAIR_ERR_no_face = 875288;      // a defining face has no kernel face
constexpr int FACEPAIR_ERR_not_accepted = 875028; // a face the midsurface does not take

// True for a midsurface feature, a face-pair feature.
bool MIDSRF_is_a(const TRX::OM::Object* o);
bool FACEPAIR_is_a(const TRX::OM::Object* o);
// True when the tag is a sheet body made by a face pair of a midsurface.
bool MIDSRF_midsurface_is_a(tag_t tag);
// 0 when the midsurface accepts the face (a face of its body), else a code.
int MIDSRF_check_face(const TRX::OM::Object* midsurface, tag_t face);
int MIDSRF_ask_create_method(const TRX::OM::Object* midsurface);
// The face-pair features of a midsurface, in the order they were added.
std::vector<tag_t> MIDSRF_ask_facepairs(const TRX::OM::Object* midsurface);
// Adds a face-pair feature to a midsurface; `status` is set to 0 or the
// code that refused it (nothing added).
void MIDSRF_add_facepair_frec(TRX::OM::Object* midsurface, TRX::FEATURE_RECORD* facepair, int* status);
// A midsurface feature in the part of `body` (a built body), accepting its
// faces.  Raises for an object that is not a body.
TRX::FEATURE_RECORD* MIDSRF_create(tag_t body, int create_method);
// The midsurface feature of a body (a body has at most one; `name` is the
// kind, "MIDSRF"), or null.
TRX::FEATURE_RECORD* MIDSRF_ask_frec_of_name(tag_t body, const char* name);
// The live body a midsurface is made over, 0 when it is gone.
tag_t MIDSRF_ask_body(const TRX::OM::Object* midsurface);
// Stores the create method (any integer) with the midsurface: saved with
// the part, undone, the part marked modified.
void MIDSRF_set_create_method(TRX::OM::Object* midsurface, int create_method);
// Trims the midsurface: each of its face pairs is trimmed against all the
// others it has now (stored with the pair, undone, the part marked
// modified), and from then on each build of the pair cuts its sheet where
// it crosses one of theirs and drops the pieces that lie within that
// pair's half thickness of it (KN::trimmed_mid_sheet), the pieces kept
// sewn into one sheet.  Logs the midsurface for update; the caller runs
// the update.  A pair added later is used as made until the next trim; a
// pair trimmed against one that is gone, or whose wall cannot be measured
// (the first face of its first side gone), fails its build with
// FACEPAIR_ERR_no_face.
void MIDSRF_trim(TRX::OM::Object* midsurface);
// The objects that define a midsurface: its body (while it lives), then its
// face-pair features in the order added.
std::vector<tag_t> MIDSRF_ask_data(const TRX::OM::Object* midsurface);

// A face pair defined by two faces (kernel tags, 0 for none): its sheet is
// the first face offset halfway to the second.  `record` is the new
// feature and `status` 0, or `record` null and `status` the builder's code
// with nothing made.
void FACEPAIR_DEF_create_frec(const std::vector<int>& side_1, const std::vector<int>& side_2, int face_1, int face_2,
                              int create_method, TRX::FEATURE_RECORD** record, int* status);
// A face pair whose middle is a selected face or sheet body (kernel tags, 0
// for the one not given): its sheet is that face's or sheet's own shape.
void FACEPAIR_SEL_create_frec(const std::vector<int>& side_1, const std::vector<int>& side_2, int face, int sheet,
                              TRX::FEATURE_RECORD** record, int* status);

// The data of a face pair: its kind (1 defined by two faces, 2 selected),
// the kernel tags of its first and second defining entity (the two faces,
// or the selected face and sheet) and of its third (0: none), and the
// sides; a face no longer there is left out.
void FACEPAIR_ask_facepair_data(const TRX::FEATURE_RECORD* facepair, int* pair_data, int* entity_1, int* entity_2,
                                std::vector<int>* side_1, std::vector<int>* side_2, int* entity_3);
// The kernel tag of the face pair's sheet body (0 while it is not built).
void FACEPAIR_ask_midsurface(const TRX::FEATURE_RECORD* facepair, int* entity);
