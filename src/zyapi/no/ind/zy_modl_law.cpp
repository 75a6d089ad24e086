// Law helpers of modelling: the evaluation of a value record at a law
// parameter, and the face collector made from a list of faces.
#include <memory>
#include <vector>

#include "host/exp/exp.h"
#include "host/law/law.h"
#include "host/part/part.h"
#include "host/so/collector.h"
#include "host/text/ustring.h"
#include "host/undo/undo.h"
#include "zy_frame.h"
#include "zy_modl.h"
#include "zy_modl_law.h"
#include "zy_modl_law_internal.h"

namespace {

// An undo mark taken back on every way out: the evaluation leaves the
// model as it found it, whatever the texts made or edited.
class LawEvaluationMark {
public:
    LawEvaluationMark() { mark_ = UNDO_QV_set_mark(1, nullptr, &error_); }
    ~LawEvaluationMark() { UNDO_QV_roll_back_and_delete(mark_); }
    LawEvaluationMark(const LawEvaluationMark&) = delete;
    LawEvaluationMark& operator=(const LawEvaluationMark&) = delete;

private:
    int mark_ = 0;
    int error_ = 0;
};

}  // namespace

ZY_API(cpe) int ZY_MODL_evaluate_parm(const ZY_MODL_parm* parm, double t, double* value) {
    ZY_TRACE("ZY_MODL_evaluate_parm");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(parm != nullptr, 1);
    ZY_CHECK_ARG(t >= 0.0 && t <= 1.0, 2);
    ZY_CHECK_ARG(value != nullptr, 3);
    ZY_TRY {
        LawEvaluationMark mark;
        TRX::UString text;
        std::unique_ptr<MODL_law_t_data> law;
        ZY_MODL__convert_law_parm(parm, &text, &law);
        // A value text does not depend on t; one that does not evaluate
        // gives the expression service's code.
        const double v = law ? LAW_evaluate(*law, t)
                             : EXP::evaluate(CONTEXT_ask_work_part(), EXP::dissect(text.ToUtf8()).formula);
        *value = v;
        return 0;
    }
    ZY_CATCH;
}

// The helper is the implementation itself; a tag that is no live face
// makes no collector (0) rather than a collector of nothing.
ZY_API(cpe) ZY_NO_FRAME zy_tag_t ZY_MODL__face_collector_from_tags(int count, const zy_tag_t* faces) {
    ZY_CLAIM("ZY_MODL__face_collector_from_tags");
    if (count < 1 || !faces) return 0;
    try {
        return static_cast<zy_tag_t>(SC_collector_from_faces(std::vector<tag_t>(faces, faces + count)));
    } catch (...) {
        return 0;
    }
}
