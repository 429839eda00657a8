#pragma once

#include <QColor>
#include <QFont>
#include <QString>
#include <QTextLayout>

// The gold capital that opens a long text (a letter's first paragraph, a creed): its
// first character drawn `factor` × the body size, weight 600, 6 px of space after it, on
// the line's alphabetic baseline. Every page that opens with one lays it out through these,
// so the capitals look alike and differ only by the factor their page asks for.
namespace DropCapital {

inline constexpr double kGap = 6.0;
inline constexpr QRgb kColor = 0xFFE7B84B;

// How many characters of `text` the capital takes: one, or a surrogate pair; 0 when empty.
int length(const QString &text);

// The capital's font: `base` (its family) at `factor` × `size` logical pixels, weight 600.
QFont font(const QFont &base, double size, double factor);

// The range drawing the capital of `text` over a plain layout of it in `capital` (what
// font() gives), the gold colour and the gap after it. Empty length when the text is empty.
QTextLayout::FormatRange format(const QString &text, const QFont &capital);

} // namespace DropCapital
