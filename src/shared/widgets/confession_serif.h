#pragma once

#include <QColor>
#include <QFont>

#include <optional>

// A text style of the confession views: font (family, size in logical pixels, weight,
// letter spacing), colour and line height as a multiple of the size (none: the font's own).
struct ConfessionTextStyle
{
    QFont font;
    QColor color;
    std::optional<double> height;
};

struct ConfessionSerifOptions
{
    std::optional<QColor> color = std::nullopt; // default: the palette's text colour
    QFont::Weight fontWeight = QFont::DemiBold;
    std::optional<double> height = std::nullopt;
    std::optional<double> letterSpacing = std::nullopt; // logical pixels
};

// EB Garamond at `size` logical pixels: the serif of every confession title and body, and
// of the review quizzes' teaser cards.
ConfessionTextStyle confessionSerif(double size, const ConfessionSerifOptions &options = {});
