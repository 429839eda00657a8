#pragma once

#include "shared/verse_text/verse_mark_decorations.h"
#include "shared/widgets/hanging_indent_flow.h"

#include <QHash>

// Turns a token's mark decoration into how the flow draws it: the text style (ink,
// heavier weight, italic, small capitals, 1.3 times larger on the line height of plain
// text) and the spans the flow paints. Every verse layout builds its tokens through it.
class VerseMarkTokenStyler
{
public:
    static constexpr double kLargeScale = 1.3;

    explicit VerseMarkTokenStyler(FlowStyle plain);

    // `plain` unless the decoration changes the text; variants are made once per look.
    FlowStyle styleFor(const VerseMarkDecoration &decoration);
    // Gives `item` the decoration's style and spans.
    void apply(FlowItem &item, const VerseMarkDecoration &decoration);

private:
    FlowStyle m_plain;
    QHash<QString, FlowStyle> m_variants;
};
