#pragma once

#include "shared/fields.h"

#include <utility>

// The grid row of each field that has one; rows 7, 15 and 19 stay empty.
inline constexpr std::pair<int, int> kOverviewRows[] = {
    {field::lf, 1},    {field::ph, 2},    {field::temp, 3}, {field::ks82, 4},      {field::ks43, 5},
    {field::kb82, 6},  {field::se, 8},    {field::kh, 9},   {field::nkh, 10},      {field::ca, 11},
    {field::mg, 12},   {field::cl, 13},   {field::fe, 14},  {field::ph_kskb, 16},  {field::ph_ks82, 17},
    {field::ph25, 18}, {field::hco3, 20}, {field::co3, 21}, {field::co2_free, 22}, {field::co2_excess, 23},
    {field::si, 24},
};
