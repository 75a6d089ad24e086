// Records of the feature kinds made only by tests (feat_records.h).
#include "host/feat/feat_records.h"

#include <memory>

#include "host/error/error.h"
#include "host/feat/feat_internal.h"
#include "host/testing.h"
#include "host/undo/under_mark.h"

const FEAT_record_data* FEAT_ask_record_data(const FEAT_record& f, const char* type) {
    return f.type == type ? dynamic_cast<const FEAT_record_data*>(f.data.get()) : nullptr;
}

unsigned HOST_TEST_create_feature_record(unsigned part, const char* type, const HOST_TEST_record_s& r) {
    try {
        return UNDO_run_under_invisible_mark([&]() -> unsigned {
            auto d = std::make_shared<FEAT_record_data>();
            d->ints = r.ints;
            d->doubles = r.doubles;
            d->texts = r.texts;
            for (const std::vector<unsigned>& set : r.tags) d->tags.emplace_back(set.begin(), set.end());
            FEAT_record* f = FEAT_create_curve_feature(part, "POINTS", nullptr, {}, 0);
            f->type = type;
            f->data = d;
            f->suppressed = true;
            for (const std::string& s : r.sizes)
                f->sizes.push_back(FEAT__size_expression(part, f->Tag(), TRX::UString::FromUtf8(s.c_str())));
            FEAT__note_changed(part);
            return f->Tag();
        });
    } catch (const TRX::Error::Exception&) {
        return 0;
    }
}
