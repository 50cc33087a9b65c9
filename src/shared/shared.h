#pragma once
// The shared layer: the module state of one analysis, the fixed-point type of its values, the field
// numbers, the run-time error and the text helpers that everything else builds on. Uses Qt Core only.

#include "shared/bounded_array.h"
#include "shared/error_report.h"
#include "shared/fields.h"
#include "shared/fixed.h"
#include "shared/module_state.h"
#include "shared/runtime_error.h"
#include "shared/text.h"
#include "shared/value.h"
