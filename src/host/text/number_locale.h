// Numbers as text follow the C locale's rules, whatever the program's locale.
//
// A program may set its locale (`setlocale(LC_ALL, "")`, as GUI toolkits do
// for it); in many locales the decimal mark is a comma, and every `strtod`,
// `printf("%g")`, `std::to_string(double)` and library reader of numbers
// (pugixml's, for one) follows it.  The host reads and writes numbers in
// expressions, formulas and files, which must mean the same in every
// locale: "10.5" is ten and a half, a written file reads back anywhere.
//
// So the interface's frame runs every call with the numeric part of the
// thread's locale set to "C" (TEXT::CNumbers, taken by the thread's claim,
// zyapi's zy_frame.h), and gives the program its own locale back around
// every call into user code (TEXT::ProgramNumbers, zy::UserCodeScope).  Only
// LC_NUMERIC changes: the code set (LC_CTYPE), in which texts cross the
// interface, and every other category stay the program's.  This is the one
// place that deals with the locale: the host's readers and writers use the
// plain C functions.
//
// When the thread's numbers already follow the C rules (a point as the
// decimal mark: the C locale, English locales) a scope costs one inquiry
// and changes nothing.
#pragma once

#include <locale.h>

namespace TEXT {

// The C locale, made once (never null once made; null if it cannot be).
locale_t c_locale() noexcept;

// While alive, the calling thread's numbers follow the C locale's rules.
// Nests; restores the thread's locale as it was on destruction.  Where no
// locale can be made (out of memory) it changes nothing.
class CNumbers {
public:
    CNumbers() noexcept;
    ~CNumbers();
    CNumbers(const CNumbers&) = delete;
    CNumbers& operator=(const CNumbers&) = delete;

private:
    locale_t saved_ = nullptr;      // the thread's locale before (null: unchanged)
    locale_t made_ = nullptr;       // a locale made for this scope only (freed on exit)
    locale_t outer_program_ = nullptr;
};

// While alive, the calling thread's locale is the program's own again (the
// locale the innermost CNumbers found), for user code the interface calls.
class ProgramNumbers {
public:
    ProgramNumbers() noexcept;
    ~ProgramNumbers();
    ProgramNumbers(const ProgramNumbers&) = delete;
    ProgramNumbers& operator=(const ProgramNumbers&) = delete;

private:
    locale_t saved_ = nullptr;
    locale_t program_ = nullptr;
};

// True when the calling thread's decimal mark is the C locale's point.
bool numbers_follow_c() noexcept;

}  // namespace TEXT
