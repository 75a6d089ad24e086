// Numbers as text in the C locale's rules (number_locale.h).
#include "host/text/number_locale.h"

#include <langinfo.h>

#include <cstdlib>
#include <cstring>
#include <mutex>

namespace TEXT {

namespace {

// The locale the innermost switching CNumbers of the thread found: what
// user code the interface calls gets back (null: the thread is not inside a
// switching scope, or is in user code now).
thread_local locale_t program_top = nullptr;

// Locales made from the global locale, by its description
// (`setlocale(LC_ALL, NULL)`): a program sets its locale once or a few
// times, so each is made once.  Plain storage, kept for the process's life.
struct Made {
    char* key;
    locale_t numbers_c;
};
constexpr int max_made = 16;
Made made_from_global[max_made];
int n_made = 0;
std::mutex made_mutex;

// `base` with its numeric category replaced by C's; `base` is consumed
// (freed when the new locale cannot be made).
locale_t with_c_numbers(locale_t base) noexcept {
    if (!base) return nullptr;
    locale_t made = newlocale(LC_NUMERIC_MASK, "C", base);
    if (!made) freelocale(base);
    return made;
}

// The locale to use in place of `current`; `*to_free` is set when the
// locale is made for one scope only.
locale_t numbers_c_for(locale_t current, locale_t* to_free) noexcept {
    if (current != LC_GLOBAL_LOCALE) {
        *to_free = with_c_numbers(duplocale(current));
        return *to_free;
    }
    std::lock_guard<std::mutex> lock(made_mutex);
    const char* name = setlocale(LC_ALL, nullptr);
    if (name) {
        for (int i = 0; i < n_made; ++i)
            if (std::strcmp(made_from_global[i].key, name) == 0) return made_from_global[i].numbers_c;
    }
    locale_t made = with_c_numbers(duplocale(LC_GLOBAL_LOCALE));
    if (!made) return nullptr;
    char* key = name && n_made < max_made ? strdup(name) : nullptr;
    if (!key) {
        *to_free = made;
        return made;
    }
    made_from_global[n_made++] = {key, made};
    return made;
}

}  // namespace

locale_t c_locale() noexcept {
    static const locale_t c = newlocale(LC_ALL_MASK, "C", nullptr);
    return c;
}

bool numbers_follow_c() noexcept {
    const char* radix = nl_langinfo(RADIXCHAR);
    return radix && radix[0] == '.' && radix[1] == '\0';
}

CNumbers::CNumbers() noexcept {
    if (numbers_follow_c()) return;
    const locale_t current = uselocale(static_cast<locale_t>(nullptr));
    const locale_t want = numbers_c_for(current, &made_);
    if (!want) return;
    saved_ = uselocale(want);
    outer_program_ = program_top;
    program_top = saved_;
}

CNumbers::~CNumbers() {
    if (!saved_) return;
    uselocale(saved_);
    program_top = outer_program_;
    if (made_) freelocale(made_);
}

ProgramNumbers::ProgramNumbers() noexcept {
    if (!program_top) return;
    program_ = program_top;
    saved_ = uselocale(program_);
    program_top = nullptr;
}

ProgramNumbers::~ProgramNumbers() {
    if (!saved_) return;
    uselocale(saved_);
    program_top = program_;
}

}  // namespace TEXT
