/*
 * Turns a verse's planned tokens into flow items and later paints, recolours and hit-tests them.
 * appendVerseWordItems returns one item index per plan token, and the painting, restyling and
 * lookup functions use that list to get from a token to its place in the flow. The list therefore
 * has to stay paired with the plan and flow it was built for. Press state enters through
 * WordPressLooks, whose answers replace the look stored in the token. Points and rectangles are in
 * the flow's own coordinates except in the two paint functions, which shift them by an origin.
 */
#include "features/bible/presentation/widgets/word_study/verse_word_items.h"

#include "features/bible/presentation/widgets/word_study/word_press_looks.h"
#include "shared/state/reading_fonts.h"
#include "theme/color_conversion.h"

#include <QPainter>
#include <QPainterPath>

// The copy into m_plain has to happen before the move into m_marks, and that order follows the
// members' declaration in the class, not this list. The style must not be null, since styleFor
// dereferences it.
VerseWordStyler::VerseWordStyler(FlowStyle plain)
    : m_plain(plain)
    , m_marks(std::move(plain))
{ }

FlowStyle VerseWordStyler::styleFor(const InteractiveVerseToken &token)
{
    return styleFor(token, token.look ? std::optional<Color>(token.look->textColour) : std::nullopt);
}

// Starts from the plain or decorated style and derives a variant only for a quotation weight or a
// differing colour. Since it never starts from the item's current style, asking for the base
// colour again on an unquoted word gives back the base style itself.
FlowStyle VerseWordStyler::styleFor(const InteractiveVerseToken &token, const std::optional<Color> &colour)
{
    FlowStyle base = m_plain;
    if (token.decoration) {
        // The plan already upper-cased a small-caps word and named its small runs.
        VerseMarkDecoration look = *token.decoration;
        look.smallCaps = false;
        base = m_marks.styleFor(look);
    }
    // A bold decoration keeps its own weight inside a quotation.
    const bool quoted = token.quoted && !(token.decoration && token.decoration->bold);
    const bool recolour = colour && toQColor(*colour) != base->colour();
    if (!quoted && !recolour) {
        return base;
    }
    // Quoted without a new colour ends in "|1|0", unquoted with one in "|0|" and its ARGB number.
    // The base counts by address, so equal styles held in separate objects get separate entries.
    const QString key = QStringLiteral("%1|%2|%3").arg(quintptr(base.get())).arg(int(quoted)).arg(recolour ? colour->toArgb() : 0u);
    if (const auto found = m_variants.constFind(key); found != m_variants.constEnd()) {
        return *found;
    }
    QFont font = base->font();
    if (quoted) {
        font.setWeight(QFont::Weight(quotationFontWeight(int(font.weight()))));
    }
    FlowStyle style = std::make_shared<FlowTextStyle>(font, recolour ? toQColor(*colour) : base->colour(), *m_plain);
    m_variants.insert(key, style);
    return style;
}

// Appends one item per token, blanks included, and returns their indexes in items. Entries already
// there shift the result: after two existing items, the first token gets index 2. glueFirst
// affects only a first token that is not blank.
QList<int> appendVerseWordItems(
    const InteractiveVersePlan &plan, VerseWordStyler &styler, double spaceWidth, bool glueFirst, QList<FlowItem> &items)
{
    QList<int> tokenItems;
    tokenItems.reserve(plan.tokens.size());
    for (int i = 0; i < plan.tokens.size(); ++i) {
        const InteractiveVerseToken &token = plan.tokens[i];
        tokenItems.append(int(items.size()));
        if (token.blank) {
            items.append(FlowItem::space(spaceWidth));
        } else {
            FlowItem item = FlowItem::token(token.shownText, styler.styleFor(token));
            item.glue = LineGlue{token.glueToPrevious || (i == 0 && glueFirst), false};
            items.append(std::move(item));
        }
        // Taken after the append, because growing the list can move its elements.
        FlowItem &item = items.last();
        if (token.decoration) {
            item.marks = token.decoration->spans;
        }
        item.whitespace = token.blank;
        // A token that paints its own band leaves the flow's band off its verse number.
        if (token.banded && !token.paintsOwnBand) {
            item.selectionColor = selectionBandFill();
        }
        // These ranges carry the small capitals that styleFor switched off in the decoration.
        for (const SmallCapsRange &range : token.smallCaps) {
            item.smallCaps.append({range.start, range.end});
        }
    }
    return tokenItems;
}

// The mark is followed by an empty glyph 4 wide, glued to it so that no line break falls between
// them. glueFirst ties the mark itself to whatever precedes it.
QList<FlowItem> versePilcrowItems(const FlowStyle &style, bool glueFirst)
{
    static constexpr double kRoom = 4.0;
    FlowItem mark = FlowItem::token(QStringLiteral("¶"), style);
    mark.glue = LineGlue{glueFirst, false};
    return {std::move(mark), FlowItem::glyph(QSizeF(kRoom, 0.0), {}).glued(LineGlue{true, false})};
}

namespace {

// A word's box: its item's rectangle with a point of room above and below.
QRectF wordBox(const HangingIndentFlow &flow, QPointF origin, int item)
{
    return flow.itemRect(item).translated(origin).adjusted(0, -1, 0, 1);
}

} // namespace

// Fills and outlines the word boxes. Without looks the token's stored look is used; with looks, a
// token that has a key id takes its box from boxOf instead of straight from the look.
void paintVerseWordsUnder(QPainter &painter, const HangingIndentFlow &flow, QPointF origin, const InteractiveVersePlan &plan,
    const QList<int> &tokenItems, WordPressLooks *looks)
{
    for (int i = 0; i < plan.tokens.size() && i < tokenItems.size(); ++i) {
        const InteractiveVerseToken &token = plan.tokens[i];
        const std::optional<WordTokenLook> look = looks ? looks->lookOf(token) : token.look;
        if (!look) {
            continue;
        }
        WordPressLooks::Box box{toQColor(look->background), look->border ? toQColor(*look->border) : QColor(0, 0, 0, 0)};
        if (looks && token.keyId) {
            box = looks->boxOf(*token.keyId, *look);
        }
        if (box.background.alpha() == 0 && box.border.alpha() == 0) {
            continue;
        }
        QPainterPath path;
        path.addRoundedRect(wordBox(flow, origin, tokenItems[i]), WordTokenLook::kRadius, WordTokenLook::kRadius);
        // Keeps the antialiasing hint and the pen from leaking into the caller's later drawing.
        painter.save();
        painter.setRenderHint(QPainter::Antialiasing);
        if (box.background.alpha() > 0) {
            painter.fillPath(path, box.background);
        }
        if (box.border.alpha() > 0) {
            // A zero-width pen is cosmetic in Qt: one pixel wide whatever the painter's scale.
            painter.setPen(QPen(box.border, 0));
            painter.drawPath(path);
        }
        painter.restore();
    }
}

void paintVerseWordsOver(QPainter &painter, const HangingIndentFlow &flow, QPointF origin, const InteractiveVersePlan &plan,
    const QList<int> &tokenItems, const WordPressLooks *looks)
{
    for (int i = 0; i < plan.tokens.size() && i < tokenItems.size(); ++i) {
        const InteractiveVerseToken &token = plan.tokens[i];
        const std::optional<WordTokenLook> look = looks ? looks->lookOf(token) : token.look;
        if (!look || !look->underlineThickness) {
            continue;
        }
        const FlowItem &item = flow.items()[tokenItems[i]];
        const QRectF rect = flow.itemRect(tokenItems[i]).translated(origin);
        // An item without a style has its baseline taken at 80 % of its height: top 10 and height
        // 20 give 26, so the underline starts at 28.
        const double baseline = rect.top() + (item.style ? item.style->baseline() : rect.height() * 0.8);
        const double thickness = *look->underlineThickness;
        painter.fillRect(QRectF(rect.left(), baseline + 2.0, rect.width(), thickness), toQColor(look->underlineColour));
    }
}

// Recolours words in place after a change of look, leaving the item indexes as they are. Blanks,
// tokens without lookInputs and words already in the right colour are skipped, and a word with no
// look keeps its present style.
void restyleVerseWords(HangingIndentFlow &flow, VerseWordStyler &styler, const InteractiveVersePlan &plan, const QList<int> &tokenItems,
    const WordPressLooks &looks)
{
    for (int i = 0; i < plan.tokens.size() && i < tokenItems.size(); ++i) {
        const InteractiveVerseToken &token = plan.tokens[i];
        if (token.blank || !token.lookInputs) {
            continue;
        }
        const std::optional<WordTokenLook> look = looks.lookOf(token);
        const FlowItem &item = flow.items()[tokenItems[i]];
        if (look && item.style && item.style->colour() != toQColor(look->textColour)) {
            flow.setItemStyle(tokenItems[i], styler.styleFor(token, look->textColour));
        }
    }
}

// Null for an item that belongs to no token, such as a pilcrow, and for a token that is not
// interactive. The pointer leads into plan.tokens, so it lasts only while that list is unchanged.
const InteractiveVerseToken *verseWordAtItem(const InteractiveVersePlan &plan, const QList<int> &tokenItems, int item)
{
    const qsizetype token = tokenItems.indexOf(item);
    if (token < 0 || !plan.tokens[token].token.interactive) {
        return nullptr;
    }
    return &plan.tokens[token];
}

// Unlike verseWordAtItem, this also requires a gesture. The one-point margin matches the painted
// box, and where the margins of two lines overlap the earlier token wins. The point must already
// have the paint origin subtracted.
const InteractiveVerseToken *verseWordAtPoint(
    const InteractiveVersePlan &plan, const QList<int> &tokenItems, const HangingIndentFlow &flow, QPointF point)
{
    for (int i = 0; i < tokenItems.size(); ++i) {
        const InteractiveVerseToken &token = plan.tokens[i];
        if (token.token.interactive && token.gesture && flow.itemRect(tokenItems[i]).adjusted(0, -1, 0, 1).contains(point)) {
            return &token;
        }
    }
    return nullptr;
}

// Centre of the first token whose gesture carries the id, without the margin; none when no token
// matches.
std::optional<QPointF> verseWordCentre(
    const InteractiveVersePlan &plan, const QList<int> &tokenItems, const HangingIndentFlow &flow, const QString &wordId)
{
    for (int i = 0; i < tokenItems.size(); ++i) {
        const InteractiveVerseToken &token = plan.tokens[i];
        if (token.gesture && token.gesture->wordId == wordId) {
            return flow.itemRect(tokenItems[i]).center();
        }
    }
    return std::nullopt;
}
