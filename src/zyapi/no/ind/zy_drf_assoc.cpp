// Associativity data: an annotation's associativities copied out into
// public records, written back (re-pointing the annotation, which the
// update then re-measures), and a record of the host's defaults.
#include <cstring>
#include <vector>

#include "host/annot/annot_data.h"
#include "host/sm/sm.h"
#include "host/update/update.h"
#include "zy_drf_data.h"
#include "zy_frame.h"

namespace {

void assoc_to_public(const ANNOT_associativity_s& in, ZY_DRF_associativity_data_s* out) {
    out->assoc_object = in.words[0];
    std::memcpy(out->assoc_values, in.words + 1, sizeof out->assoc_values);
    std::memcpy(out->assoc_reals, in.reals, sizeof out->assoc_reals);
}

void assoc_to_host(const ZY_DRF_associativity_data_s& in, ANNOT_associativity_s* out) {
    out->words[0] = in.assoc_object;
    std::memcpy(out->words + 1, in.assoc_values, sizeof in.assoc_values);
    std::memcpy(out->reals, in.assoc_reals, sizeof in.assoc_reals);
}

}  // namespace

ZY_API(cpe) int ZY_DRF_ask_associativity_data(zy_tag_t annotation, int* num_assoc,
                                              ZY_DRF_associativity_data_s** assoc_data) {
    ZY_TRACE("ZY_DRF_ask_associativity_data");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(num_assoc != nullptr, 2);
    ZY_CHECK_ARG(assoc_data != nullptr, 3);
    *num_assoc = 0;
    *assoc_data = nullptr;
    ZY_TRY {
        ANN__annotation_of_tag(annotation);
        std::vector<ANNOT_associativity_s> host = ANN_ask_associativities(annotation);
        if (host.empty()) return 0;
        auto* out = static_cast<ZY_DRF_associativity_data_s*>(
            SM_alloc_persistent(host.size() * sizeof(ZY_DRF_associativity_data_s)));
        for (size_t i = 0; i < host.size(); ++i) assoc_to_public(host[i], &out[i]);
        *num_assoc = static_cast<int>(host.size());
        *assoc_data = out;
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_DRF_set_associativity_data(zy_tag_t annotation, int num_assoc,
                                              ZY_DRF_associativity_data_s* assoc_data) {
    ZY_TRACE("ZY_DRF_set_associativity_data");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(num_assoc >= 0, 2);
    ZY_CHECK_ARG(num_assoc == 0 || assoc_data != nullptr, 3);
    ZY_TRY {
        ANN__annotation_of_tag(annotation);
        std::vector<ANNOT_associativity_s> host(num_assoc);
        for (int i = 0; i < num_assoc; ++i) {
            ANNOT_init_associativity(&host[i]);
            assoc_to_host(assoc_data[i], &host[i]);
            // An object that names nothing: the host's code for its tag.
            if (host[i].words[0] != 0) zy::object_of_tag<TRX::OM::Object>(static_cast<tag_t>(host[i].words[0]));
        }
        ANN_set_associativities(annotation, host);
        UPDATE_log_entity_to_update(annotation);
        UPDATE_do_update_no_message();
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_DRF_init_associativity_data(ZY_DRF_associativity_data_s* assoc_data) {
    ZY_TRACE("ZY_DRF_init_associativity_data");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(assoc_data != nullptr, 1);
    ANNOT_associativity_s host;
    ANNOT_init_associativity(&host);
    assoc_to_public(host, assoc_data);
    return 0;
}
