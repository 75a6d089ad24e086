// What the general-flange families share (zy_modl_genflg.cpp): the undo
// mark of an operation, the laws of the caller's records turned into the
// host's and back, texts within their limits.
#pragma once
#include <string>
#include <vector>

#include "host/flange/genflg.h"
#include "zy_modl_genflg.h"

namespace zy::genflg {

// The undo mark of an operation (visible, no name): rolled back to and
// deleted on every way out unless kept.
class Mark {
public:
    Mark();
    ~Mark();
    int error() const { return error_; }
    void keep() { keep_ = true; }
    void roll_back();  // now: back to the mark, which stays set
    Mark(const Mark&) = delete;
    Mark& operator=(const Mark&) = delete;

private:
    int mark_ = 0, error_ = 0;
    bool keep_ = false;
};

// A value record as a law of the data: a law record's law, or a value
// text's (with `constant`, also a constant law of its value).
GENFLG_law law_of_parm(const ZY_MODL_parm* parm, bool constant);
// The law back into a record (the caller's: ZY_MODL__free_law_parm).
void parm_of_law(const GENFLG_law& law, ZY_MODL_parm* parm);
// The objects of all strings of a list; `has_strings` whether it has any.
std::vector<tag_t> objects_of(const string_list* list, bool* has_strings);
// A new list of one string holding the objects (direction 1).
void list_of(const std::vector<tag_t>& objects, string_list* list);
// Whether a text fits `limit` characters (null fits).
bool fits(const char* text, size_t limit);
// The value of a text in the work part; raises `code` with `message`
// ("In %s: ... : %d") for a text that does not evaluate or, with
// `positive`, a value not above 1e-10.
double checked_value(const std::string& text, bool positive, const char* message);
// The host's codes of the validation of a list of curves.
int validation_code(int status);

// Steps of the setups (each raises the code of its refusal, with the
// message the host prints):
// an empty argument (a list with strings but no objects, no target face):
// its position code.
[[noreturn]] void raise_empty(int position, const char* message);
// The thickness derived from the face ("%f") or the text, checked.
void set_thickness(GENFLG_t_data_s* d, bool infer, const char* text, tag_t face);
// Bend edges, each on `body` (875033), and the target faces they find.
void set_bend_edges(GENFLG_t_data_s* d, const std::vector<tag_t>& edges, tag_t face, tag_t body, int option);
// A spine that chains tangent (875033 otherwise).
void set_spine(GENFLG_t_data_s* d, const std::vector<tag_t>& curves);
// Section curves (mode 1), each a curve or an edge (875033 otherwise).
void set_section(GENFLG_t_data_s* d, const std::vector<tag_t>& curves);
// Laws of `n` entries in `mode` (0 or 4).
void set_laws(GENFLG_t_data_s* d, int mode, int n, const ZY_MODL_parm* main, const ZY_MODL_parm* const laws[3]);
// The general-flange reset: the data of the modes other than the data's
// cleared, every law without a law kind made a constant law of its text.
void reset(GENFLG_t_data_s* d);
// The host's creation, a refusal of its first attempt that the second may
// cure retried after rolling back to the mark; 0 and the feature's tag.
int create_with_retry(const GENFLG_t_data_s& data, Mark& mark, zy_tag_t* feature);
// The host's edit with new data, the flange's states kept.
int edit_keeping_states(FEAT_record* f, GENFLG_t_data_s* data);
// The general flange of a tag (1735010 otherwise).
FEAT_record* feature_of(zy_tag_t feature);

}  // namespace zy::genflg
