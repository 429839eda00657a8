#pragma once

#include "utils/json.h"

#include <QtGlobal>

#include <algorithm>
#include <cmath>
#include <limits>

// A count or a time of a stored or pulled progress record: a number is taken as a whole
// number (a decimal cut toward zero); missing, null or anything else reads as 0, so a row
// another build wrote in another shape costs only its odd field.
inline qint64 progressWholeNumber(const Json &object, const char *key)
{
    const auto found = object.find(key);
    if (found == object.end()) {
        return 0;
    }
    if (found->is_number_integer()) {
        return found->is_number_unsigned() ? qint64(std::min<quint64>(found->get<quint64>(), quint64(std::numeric_limits<qint64>::max())))
                                           : found->get<qint64>();
    }
    if (found->is_number_float()) {
        const double value = found->get<double>();
        if (!std::isfinite(value)) {
            return 0;
        }
        constexpr double limit = 9.0e18;
        return qint64(std::clamp(value, -limit, limit));
    }
    return 0;
}
