// Solver languages and the FE model of a FEM part.
//
// A solver language names the element descriptors a solver offers, each
// standing for a neutral element type (host/sf/mesh.h).  Languages are XML
// files of the form
//   <solver_language name="NASTRAN - Structural" solver="NASTRAN" analysis="Structural">
//     <element name="CQUAD4" neutral="9" dimension="2" nodes="4"/> ...
//   </solver_language>
// in the solver folders: the host setting ZYHOST_SOLVER_DIRS (absolute
// folders separated by ':'), else the folder shipped with the host
// (data/solvers: "NASTRAN - Structural" and "ABAQUS - Structural").  Each
// file is read once; a file that is not such a language is left out (and
// logged); of two languages of one name the first folder's counts.
//
// The FE model of a FEM part (TRX::CaeFem::FeModel, one per part, made on
// demand and stored with it) holds the part's current language and the
// next node and element ids its meshes hand out.  See
// docs/architecture.md, "Solver languages".
#pragma once
#include <string>
#include <vector>

#include "host/om/om.h"

struct SFLANG_elem_desc {
    std::string name;
    int neutral_type = 0;
    int dimension = 0;
    int nodes = 0;
};
struct SFLANG_language {
    std::string name, solver, analysis, file;
    std::vector<SFLANG_elem_desc> elements;
};

// The languages of the solver folders, by name in folder and file order.
std::vector<const SFLANG_language*> SFLANG_languages();
// A language by name (nullptr when none).
const SFLANG_language* SFLANG_find(const std::string& name);
// The language a new FE model starts with.
extern const char* const SFLANG_default_language;  // "NASTRAN - Structural"
// The name that stands for a FEM part's current language.
extern const char* const SFLANG_current_language;  // "Current Lang.  "

namespace TRX {
namespace CaeFem {
class FeModel : public OM::Object {
    TRX_OM_CLASS(FeModel, OM::Object)
public:
    std::string language;
    int next_node = 1;
    int next_element = 1;
};
}  // namespace CaeFem
}  // namespace TRX

// The FE model of a FEM part, made on demand (nullptr for another part).
// The counters of a part that kept them before FE models existed carry
// over.
TRX::CaeFem::FeModel* SFOM_ask_fe_model(tag_t fem);
// Makes `language` the current one of the FEM part: 0, 1765069 ("Language
// not defined") for a name no solver folder has, 1765056 for another part.
int SFOM_LANG_set_current(tag_t fem, const std::string& language);
// The element descriptors of a language (by name, or the FEM part's
// current one for SFLANG_current_language) for a neutral element type.
std::vector<const SFLANG_elem_desc*> SFOM_LANG_ask_elm_defns(tag_t fem, const std::string& language, int neutral_type);
// Hands out `count` ids from the FEM part's node (element) counter: the
// first of them.
int SFOM_take_node_ids(tag_t fem, int count);
int SFOM_take_element_ids(tag_t fem, int count);
void SFOM_set_next_node_id(tag_t fem, int value);
void SFOM_set_next_element_id(tag_t fem, int value);

// For tests: forget the files read (the folders are read again).
void SFLANG_TEST_forget();
