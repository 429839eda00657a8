#pragma once

#include <QFont>
#include <QMargins>
#include <QSize>
#include <QString>

#include <array>
#include <optional>

class QLabel;

// What a word-wrapped label measured, kept while what it measured from stays the same: its
// height at the last few widths asked and its size hints. A layout asks a label for the
// same heights many times over (its hint cache, its minimum, the scroll area around it),
// and QLabel lays its text out anew for every one of them.
class LabelMeasures
{
public:
    // Forgets everything when the label's text, font, margins, alignment or minimum size
    // changed since the last call; true when what is kept still holds.
    bool holdFor(const QLabel &label);
    void forget();

    std::optional<int> height(int width) const;
    void keep(int width, int height);

    std::optional<QSize> hint;
    std::optional<QSize> minimum;

private:
    struct Source
    {
        QString text;
        QFont font;
        QMargins contents;
        int margin = 0;
        int indent = 0;
        int alignment = 0;
        QSize minimumSize;
        bool operator==(const Source &) const = default;
    };

    std::optional<Source> m_source;
    // The widths a layout pass goes through: the width shown, the width before a resize
    // and the hint's.
    std::array<std::pair<int, int>, 4> m_heights{};
    int m_count = 0;
    int m_next = 0;
};
