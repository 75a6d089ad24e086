// The host's legacy kernel interface options.
#include "host/ki/ki.h"

#include "host/ki/bridge.h"

#include "host/reset.h"

namespace {

struct KiOption {
    int value = 0;
    double real = 0;
};
KiOption ki_options[KI_max_option + 1];

void ki_reset() {
    // The journal's file is the bridge's, closed by its own reset.
    for (KiOption& o : ki_options) o = KiOption();
}
const HOST_reset_registration ki_registration{{"kernel interface options", HOST_RESET_service, nullptr, ki_reset}};

}  // namespace

void KI_ouintp(int option, int* value, double* real) {
    const bool ok = option >= 1 && option <= KI_max_option;
    if (value) *value = ok ? ki_options[option].value : 0;
    if (real) *real = ok ? ki_options[option].real : 0;
}

void KI_seintp(int option, int value, double real) {
    if (option < 1 || option > KI_max_option) return;
    // The journal's switch opens or closes its file first (raising, the
    // state kept, when it cannot be opened).
    if (option == KI_journal_option) KI__switch_journal(value != 0);
    ki_options[option].value = value;
    ki_options[option].real = real;
}

void KI_option_scope::set(int option, int value) {
    if (count_ >= 4) return;
    Saved& s = saved_[count_++];
    s.option = option;
    KI_ouintp(option, &s.value, &s.real);
    KI_seintp(option, value, s.real);
}

KI_option_scope::~KI_option_scope() {
    while (count_ > 0) {
        const Saved& s = saved_[--count_];
        KI_seintp(s.option, s.value, s.real);
    }
}
