// The host's legacy kernel interface options: numbered integer and real
// settings that the checks of bodies and faces set around their kernel
// calls (option 10: report every fault, option 12: stop at the first).
// Process-wide; a process reset brings back the defaults (every option 0).
#pragma once

constexpr int KI_max_option = 64;

// Reads option `option` (1 to KI_max_option; others read 0).
void KI_ouintp(int option, int* value, double* real);
// Sets it; options out of range are ignored.
void KI_seintp(int option, int value, double real);

// Sets options for the life of a scope and gives back the values they had,
// also when an exception ends the scope.
class KI_option_scope {
public:
    KI_option_scope() = default;
    ~KI_option_scope();
    void set(int option, int value);
    KI_option_scope(const KI_option_scope&) = delete;
    KI_option_scope& operator=(const KI_option_scope&) = delete;

private:
    struct Saved {
        int option, value;
        double real;
    };
    Saved saved_[4] = {};
    int count_ = 0;
};
