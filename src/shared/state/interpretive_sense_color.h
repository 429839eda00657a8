#pragma once

#include "utils/color.h"

#include <QString>

#include <optional>

// The colour of each sense of Scripture a reading may take, as every interpretive view
// paints it.
namespace InterpretiveSenseColors {

// Grey, for a key outside the table.
inline constexpr quint32 kUnlisted = 0xFF7F8C8D;

// The key's colour when the table lists it.
std::optional<Color> listed(const QString &key);

} // namespace InterpretiveSenseColors

// The key's colour; grey for a key the table does not list.
Color interpretiveSenseColor(const QString &key);
