// Mass properties of a body in its density.
#include <cmath>
#include <cstring>

#include "host/feat/density.h"
#include "zw6500.h"
#include "zy_legacy_frame.h"

namespace {
// The default density's units code, replaced for the life of the call.
class Zy6543Units {
public:
    explicit Zy6543Units(int units) : saved_(pxdens.units) { pxdens.units = units; }
    ~Zy6543Units() { pxdens.units = saved_; }
    Zy6543Units(const Zy6543Units&) = delete;
    Zy6543Units& operator=(const Zy6543Units&) = delete;

private:
    int saved_;
};
}  // namespace

ZY_API(cpe) void zy6543(const zy_tag_t* body, const double* accuracy, int* status, const int* units,
                        double properties[47], ZY_LEGACY_mass_statistics_t* statistics) {
    static_assert(sizeof(ZY_LEGACY_mass_statistics_t) == sizeof(PXMASS_statistics_s), "the statistics record");
    if (!status) return zw6500::fail(zy::arg_code(3));
    ZY_LEGACY_STATUS(zy6543, traced, no_init_test, no_handler, not_retiring, status) {
        zw6500::start(false);
        *status = 1;
        if (!body) return zy::arg_code(1);
        if (!accuracy) return zy::arg_code(2);
        if (!units) return zy::arg_code(4);
        if (!properties) return zy::arg_code(5);
        if (!statistics) return zy::arg_code(6);
        // The accuracy stays in the density block, clamped to 0..1.
        pxdens.accuracy = *accuracy > 1 ? 1.0 : (*accuracy > 0 ? *accuracy : 0.0);
        if (!DENS_good_units(*units)) return zw6500::ERR_units;
        Zy6543Units in_units(*units);
        int type = 0, second = 0;
        rm515(body, &type, &second);
        if (type != zw6500::kBodyType || second != 0) return zw6500::ERR_not_body;
        static const int integers = KI_list_integers, zero = 0, one = 1, volume = 2;
        int list = 0, code = 0;
        crlist(&integers, &list, &code);
        KI_entity_guard keep(list);  // deleted on every way out
        if (zw6500::failed(code)) return zw6500::fail(code), code;
        const int host_tag = static_cast<int>(*body);
        ptinli(&list, &zero, &one, &host_tag, &code);
        if (zw6500::failed(code)) return zw6500::fail(code), code;
        double props[PX_mass_props_count];
        PXMASS_statistics_s stats{};
        pxmass(&list, &volume, props, &stats, &code);
        if (zw6500::failed(code)) return zw6500::fail(code), code;
        std::memcpy(properties, props, sizeof props);
        std::memcpy(statistics, &stats, sizeof stats);
        return 0;
    } ZY_LEGACY_END;
}
