#pragma once

#include "features/bible/application/interactive_verse_plan.h"
#include "features/bible/presentation/widgets/verse_mark_tokens.h"
#include "shared/widgets/hanging_indent_flow.h"

#include <QHash>
#include <QList>
#include <QPointF>

#include <functional>
#include <memory>
#include <optional>

class QPainter;

// The text styles of a verse's tokens: the mark's look, the quotation weight and the
// long-pressed word's colour, each variant made once and kept on the plain line.
class VerseWordStyler
{
public:
    explicit VerseWordStyler(FlowStyle plain);
    FlowStyle styleFor(const InteractiveVerseToken &token);

private:
    FlowStyle m_plain;
    VerseMarkTokenStyler m_marks;
    QHash<QString, FlowStyle> m_variants;
};

// The flow items of one verse's tokens, appended to `items`, and the item of each token.
// `glueFirst` keeps the first token on the line of the item before it (a verse number).
QList<int> appendVerseWordItems(
    const InteractiveVersePlan &plan, VerseWordStyler &styler, double spaceWidth, bool glueFirst, QList<FlowItem> &items);

// The paragraph's pilcrow before a verse's first word: "¶" in `style` and 4 px of room
// after it. The first glues to the item before it when `glueFirst` (a verse number); the
// verse's first word is glued behind the room.
QList<FlowItem> versePilcrowItems(const FlowStyle &style, bool glueFirst);

// The words' own looks around the flow's painting: backgrounds and borders under the text,
// underlines over it. `tokenItems` is what appendVerseWordItems answered.
void paintVerseWordsUnder(
    QPainter &painter, const HangingIndentFlow &flow, QPointF origin, const InteractiveVersePlan &plan, const QList<int> &tokenItems);
void paintVerseWordsOver(
    QPainter &painter, const HangingIndentFlow &flow, QPointF origin, const InteractiveVersePlan &plan, const QList<int> &tokenItems);

// The word token whose item is `item`, when it is a word.
const InteractiveVerseToken *verseWordAtItem(const InteractiveVersePlan &plan, const QList<int> &tokenItems, int item);
