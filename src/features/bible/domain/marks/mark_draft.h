#pragma once

#include "models/markup.h"

#include <QString>

#include <optional>

// What the mark editor hands back on save: the chosen style, colour as text, the edited
// mark's label passed through (none for a new mark), and motion and fill, which only the
// border styles keep.
struct MarkDraft
{
    MarkupType type = MarkupType::highlight;
    QString colorHex;
    std::optional<QString> label;
    MarkupAnimation animation = MarkupAnimation::none;
    bool fill = false;

    bool operator==(const MarkDraft &) const = default;
};

inline bool isBorderMarkType(MarkupType type)
{
    return type == MarkupType::box || type == MarkupType::doubleBox || type == MarkupType::circle;
}
