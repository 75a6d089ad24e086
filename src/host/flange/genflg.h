// The host's general-flange service: a flange swept along the bend edges of
// a sheet-metal part (or along a spine that starts there), whose section
// is given by laws, by section curves, by shaping faces or by laws with a
// direction; a feature of the kind "GENERAL_FLANGE" (genflg.cpp) built by
// the kernel's make_general_flange (kernel/sheet_metal.h).
//
// The data (GENFLG_t_data_s) is a plain record the caller fills
// (GENFLG_init_general_flange, then its fields and the helpers below),
// hands to GENFLG_create_general_flange or GENFLG_edit_general_flange, and
// gets back from a feature with GENFLG_ask_general_flange.  Target faces,
// bend edges and shaping faces are the feature's inputs by persistent name;
// curves, the smart direction and the laws' objects are kept as references
// of the payload.  A general flange also carries the older application's
// formable data (kind 2, its state and bend allowance formula).
//
// States: numbered alternative sets of tolerance, laws and r-value, kept in
// the feature and read back; the builder does not read them.  See
// docs/host/flange.md, "General flanges".
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "host/feat/feat.h"
#include "host/law/law.h"
#include "host/smd/smd_kinds.h"

constexpr const char* GENFLG_type = "GENERAL_FLANGE";

// Codes of the host's creation and edit.  The kernel's failure to sweep
// the section or join the sweep to the part is 670362, the first of the
// refusals of the sweep's first attempt after which the caller may try the
// second (denser stations, a wider tolerance).
constexpr int GENFLG_ERR_sweep = 670362;
constexpr int GENFLG_ERR_not_a = 1735010;         // a feature that is no general flange
constexpr int GENFLG_ERR_no_state = 1735020;      // no state of that index
constexpr int GENFLG_ERR_no_loop = 1735031;       // "Cannot create loop from selected curves"
// The refusals of attempt 0 that attempt 1 may cure (in the order tested).
extern const int GENFLG_retry_codes[10];

// A law of the data with its text; `has_law` false: only the text.
struct GENFLG_law {
    std::string text;
    bool has_law = false;
    MODL_law_t_data law;
};

// A state: its index and content.
struct GENFLG_state {
    int index = 0;
    std::string tolerance;
    GENFLG_law main_law;
    std::vector<GENFLG_law> laws[3];
    std::string r_value;
};

struct GENFLG_t_data_s {
    std::vector<tag_t> target_faces;  // face objects
    std::vector<tag_t> bend_edges;    // the bend-edge data: the edges the search took
    int bend_option = 0;
    bool no_spine = true;
    std::vector<tag_t> spine;  // the spine's curves, in chain order
    std::string tolerance = "0.01";
    std::string thickness;
    bool thickness_derived = false;
    std::string r_value = "1.0";
    bool default_r_value = true;
    std::string extra_text;
    int extra_option = 0;
    std::string min_sample_points = "5";
    int option_mask = 0;
    int mode = 0;  // 0 laws, 1 section curves, 2 shaping faces, 4 laws with a direction
    std::vector<tag_t> section;  // mode 1
    bool section_option_1 = false, section_option_2 = false;
    std::vector<tag_t> shaping_faces;  // mode 2
    tag_t direction = 0;               // mode 4: a smart direction
    int num_entries = 0;
    GENFLG_law main_law;
    std::vector<GENFLG_law> laws[3];  // per entry: angle, inner radius, straight run
    std::vector<int> entry_values;
    int settings[3] = {0, 0, 0};
    std::vector<GENFLG_state> states;
    int next_state = 1;  // indices are never given twice
};

// New data (for no feature: `frec` null).
void GENFLG_init_general_flange(GENFLG_t_data_s* data, const FEAT_record* frec);
// The data of a general flange as it stands (GENFLG_ERR_not_a otherwise).
int GENFLG_ask_general_flange(const FEAT_record* frec, GENFLG_t_data_s* data);
void GENFLG_free_data(GENFLG_t_data_s* data);
bool GENFLG_is_a_genflg_frec(const FEAT_record* frec);

// Makes the feature on the first target face's body, applied at once
// (its own mark: a failure leaves nothing): `attempt` 0 samples the laws
// at the data's minimum number of stations within its tolerance, attempt
// 1 at twice as many within ten times the tolerance.  0 or the code.
int GENFLG_create_general_flange(const GENFLG_t_data_s& data, int attempt, FEAT_record** frec);
// Gives the feature the data (inputs, laws, texts); the next update builds
// it.  0 or the code (nothing changed).
int GENFLG_edit_general_flange(const GENFLG_t_data_s& data, FEAT_record* frec);

// The search of target faces from bend edges: records the edges and adds
// to the target faces each edge's face that lies in the first target
// face's plane (`option` 1: any side face of the edge), after the first.
void GENFLG_find_target_faces_from_bend(GENFLG_t_data_s* data, const std::vector<tag_t>& edges, tag_t target,
                                        int option);
// The spine's curves: they must chain into one, tangent where they meet
// (within the angle tolerance).  0, or 1 for a fault (then nothing kept).
int GENFLG__check_spine_tags(GENFLG_t_data_s* data, const std::vector<tag_t>& curves);
// A constant law of a value and the expression behind it (0: none).
MODL_law_t_data GENFLG__create_constant_td_law(double value, tag_t exp);
// The law's kind (0 for no law).
int GENFLG__ask_td_law_parms(const GENFLG_law& law);
void GENFLG__free_td_law(GENFLG_law* law);
// The thickness of the sheet behind a face (KN::sheet_thickness_at_face).
double SMDF_infer_thickness(tag_t face);

// States.
int GENFLG_ask_num_states(const FEAT_record* frec, int* count);
int GENFLG_ask_next_state_index(const FEAT_record* frec, int* index);
// Creates the state from the data's tolerance, laws and r-value at `index`
// (noted for undo, the part marked modified).
int GENFLG_create_state(FEAT_record* frec, const GENFLG_t_data_s& data, int index);
int GENFLG_delete_state(FEAT_record* frec, int index);
int GENFLG_get_state_info_data(const FEAT_record* frec, int index, GENFLG_state* state);

// The value of a law of the data at s (0 to 1): a constant law with an
// expression reads the expression's value now.
double GENFLG_law_value(const GENFLG_law& law, double s);
