// Texts of the finite-element and simulation codes (the 1765000 range),
// which the host decodes when no table of the range is registered.
#pragma once
#include "host/error/error.h"

extern const ERROR_code_text_s SF_error_texts[];
