#pragma once

#include "features/bible/application/reading_surface/interactive_verse_plan.h"
#include "features/bible/presentation/widgets/marks/verse_mark_tokens.h"
#include "shared/widgets/hanging_indent_flow.h"

#include <QHash>
#include <QList>
#include <QPointF>

#include <functional>
#include <memory>
#include <optional>

class QPainter;
class WordPressLooks;

// The text styles of a verse's tokens: the mark's look, the quotation weight and the
// long-pressed word's colour, each variant made once and kept on the plain line.
class VerseWordStyler
{
public:
    explicit VerseWordStyler(FlowStyle plain);
    FlowStyle styleFor(const InteractiveVerseToken &token);
    // The same in `colour` (the look's text colour) instead of the planned look's.
    FlowStyle styleFor(const InteractiveVerseToken &token, const std::optional<Color> &colour);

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
// underlines over it. `tokenItems` is what appendVerseWordItems answered. With `looks`
// the words show the pressed word of now and their boxes ease between looks; without,
// the looks the plan made.
void paintVerseWordsUnder(QPainter &painter, const HangingIndentFlow &flow, QPointF origin, const InteractiveVersePlan &plan,
    const QList<int> &tokenItems, WordPressLooks *looks = nullptr);
void paintVerseWordsOver(QPainter &painter, const HangingIndentFlow &flow, QPointF origin, const InteractiveVersePlan &plan,
    const QList<int> &tokenItems, const WordPressLooks *looks = nullptr);

// Gives the words of `plan` whose text colour the pressed word of now changes their new
// style, in place (a colour changes nothing of the layout).
void restyleVerseWords(HangingIndentFlow &flow, VerseWordStyler &styler, const InteractiveVersePlan &plan, const QList<int> &tokenItems,
    const WordPressLooks &looks);

// The word token whose item is `item`, when it is a word.
const InteractiveVerseToken *verseWordAtItem(const InteractiveVersePlan &plan, const QList<int> &tokenItems, int item);

// The interactive word with gestures whose item lies under `point` (flow coordinates, a
// pixel of slack above and below), or none.
const InteractiveVerseToken *verseWordAtPoint(
    const InteractiveVersePlan &plan, const QList<int> &tokenItems, const HangingIndentFlow &flow, QPointF point);

// The centre of the item of the word `wordId` (flow coordinates), or none.
std::optional<QPointF> verseWordCentre(
    const InteractiveVersePlan &plan, const QList<int> &tokenItems, const HangingIndentFlow &flow, const QString &wordId);
