/*
 * Turns the marks placed on one verse into a decoration per token, and answers which marks lie on
 * a token or are up for editing. A placement speaks in word positions, so each run is first
 * translated into token indexes, then markLayer builds one mark's look and `over` folds it onto
 * what earlier marks left there. Text styles end up as flags and an ink colour, drawn marks as
 * spans that the geometry code later merges into shapes. The modulation functions give the motion
 * of a selected mark as plain functions of the cycle time, so they hold no state.
 */
#include "shared/verse_text/verse_mark_decorations.h"

#include "shared/state/app_colors.h"
#include "shared/verse_text/verse_tokens.h"

#include <algorithm>
#include <cmath>

namespace {

// Multiplied into washes, fills and ink here. Strokes of borders and rules get the same 0.42 in
// the geometry code, so the two constants have to change together or an unresolved mark dims
// unevenly.
constexpr double kUnresolvedAlpha = 0.42;

struct TokenRun
{
    int first = 0;
    int last = 0;
};

// `startWord` and `endWord` index `words`, not `tokens`, and are not range-checked here. With the
// tokens "In", " ", "God", ",", " " the words are [0, 2], so a mark over words 0 to 1 gives the
// run 0 to 3, the comma included and the last space left out.
TokenRun tokenRunOf(const MarkPlacement &placement, const QList<int> &words, const QList<VerseMarkToken> &tokens)
{
    const int first = words[placement.startWord];
    const int last = markEndTokenIndex([&tokens](int i) { return tokens[i].isWord; }, words[placement.endWord],
        [&tokens](int i) { return tokens[i].text; }, int(tokens.size()));
    return TokenRun{first, last};
}

bool isBordered(MarkupType type)
{
    return type == MarkupType::box || type == MarkupType::doubleBox || type == MarkupType::circle;
}

} // namespace

QList<int> wordTokensOf(const QList<VerseMarkToken> &tokens)
{
    QList<int> words;
    for (int i = 0; i < tokens.size(); ++i) {
        if (tokens[i].isWord) {
            words.append(i);
        }
    }
    return words;
}

VerseMarkDecoration VerseMarkDecoration::over(const std::optional<VerseMarkDecoration> &under) const
{
    if (!under) {
        return *this;
    }
    // Flags can only be switched on by a later mark, and only ink is replaced. The older spans go
    // first because fragments are later created in span order.
    VerseMarkDecoration merged;
    merged.ink = ink ? ink : under->ink;
    merged.bold = bold || under->bold;
    merged.italic = italic || under->italic;
    merged.smallCaps = smallCaps || under->smallCaps;
    merged.large = large || under->large;
    merged.spans = under->spans;
    merged.spans.append(spans);
    return merged;
}

VerseMarkDecoration markLayer(const MarkPlacement &placement, const VerseMarkMetricsSource &metrics, const VerseMarkLook &look)
{
    const Markup &mark = placement.mark;
    const Color colour = markColorFromHex(mark.color);
    const bool unresolved = placement.confidence == MarkConfidence::unresolved;
    // Only colours that are finished here take this factor: an unresolved wash at the default
    // strength gets 0.24 * 0.42, about 0.10. Border and rule strokes keep their full paint and
    // pass on the `unresolved` flag instead; applying the factor to them here too would dim them
    // twice.
    const double alpha = unresolved ? kUnresolvedAlpha : 1.0;
    const bool selected = look.selectedMarkId && *look.selectedMarkId == mark.id;
    MarkupAnimation animation = mark.animation.value_or(MarkupAnimation::none);
    // A preview holding `none` still counts as a preview and stills the selected mark, whatever
    // motion is stored on it.
    if (selected && look.motionPreview) {
        animation = *look.motionPreview;
    }

    VerseMarkSpanInfo span;
    span.id = mark.id;
    span.paint = colour;
    span.unresolved = unresolved;
    span.selected = selected;
    span.animation = animation;
    if (isBordered(mark.type)) {
        if (mark.fill) {
            span.fill = colour.withOpacity(look.washOpacity * alpha);
        }
        span.label = mark.label;
    }

    VerseMarkDecoration decoration;
    // Copies `span` as it stands at the call, so a case has to set its paint or metrics before
    // calling this.
    const auto withSpan = [&](VerseMarkSpanKind kind) {
        span.kind = kind;
        decoration.spans.append(span);
    };
    switch (mark.type) {
    case MarkupType::highlight:
        span.paint = colour.withOpacity(look.washOpacity * alpha);
        withSpan(VerseMarkSpanKind::wash);
        break;
    case MarkupType::box:
        withSpan(VerseMarkSpanKind::box);
        break;
    case MarkupType::doubleBox:
        withSpan(VerseMarkSpanKind::doubleBox);
        break;
    case MarkupType::circle:
        withSpan(VerseMarkSpanKind::circle);
        break;
    case MarkupType::underline:
        span.metrics = metrics();
        withSpan(VerseMarkSpanKind::rule);
        break;
    case MarkupType::doubleUnderline:
        span.metrics = metrics();
        withSpan(VerseMarkSpanKind::doubleRule);
        break;
    case MarkupType::strike:
        span.metrics = metrics();
        withSpan(VerseMarkSpanKind::strike);
        break;
    case MarkupType::ink:
        decoration.ink = readableHueOn(colour, look.background).withOpacity(alpha);
        break;
    case MarkupType::bold:
        decoration.bold = true;
        break;
    case MarkupType::italic:
        decoration.italic = true;
        break;
    case MarkupType::smallCaps:
        decoration.smallCaps = true;
        break;
    case MarkupType::large:
        decoration.large = true;
        break;
    // These give an empty decoration, yet verseMarkDecorations still enters it for the tokens
    // covered, which is how marksAtToken can find such marks.
    case MarkupType::connection:
    case MarkupType::label:
        break;
    }
    return decoration;
}

QMap<int, VerseMarkDecoration> verseMarkDecorations(
    const VerseMarkScope &scope, const VerseMarkLook &look, const VerseMarkMetricsSource &metrics)
{
    QMap<int, VerseMarkDecoration> decorations;
    if (!scope.marks || scope.marks->isEmpty() || !scope.tokens) {
        return decorations;
    }
    const QList<int> words = wordTokensOf(*scope.tokens);
    if (words.isEmpty()) {
        return decorations;
    }
    // The word count passed in comes from the same token list that `words` was built from, since
    // tokenRunOf uses the resulting positions as indexes into it.
    const QList<MarkPlacement> placements
        = placementsForVerse(scope.chapterVerseCount, *scope.marks, scope.translationId, scope.verse, int(words.size()));
    if (placements.isEmpty()) {
        return decorations;
    }
    std::optional<VerseMarkTextMetrics> measured;
    // Measures on the first ruled mark and reuses the result for the rest of the verse. An empty
    // `metrics` function would throw when called, so the default metrics stand in for it. The
    // lambda refers to locals and must not outlive this call.
    const VerseMarkMetricsSource once = [&measured, &metrics] {
        if (!measured) {
            measured = metrics ? metrics() : VerseMarkTextMetrics{};
        }
        return *measured;
    };
    for (const MarkPlacement &placement : placements) {
        const TokenRun run = tokenRunOf(placement, words, *scope.tokens);
        const VerseMarkDecoration layer = markLayer(placement, once, look);
        for (int token = run.first; token <= run.last; ++token) {
            auto found = decorations.find(token);
            // The first mark on a token is stored as it is; each later one is laid over the stored
            // result. Bold on tokens 0 to 4 and then a box on 2 to 6 leaves tokens 2 to 4 with
            // both.
            if (found == decorations.end()) {
                decorations.insert(token, layer);
            } else {
                *found = layer.over(*found);
            }
        }
    }
    return decorations;
}

QList<Markup> marksAtToken(const VerseMarkScope &scope, const VerseMarkLook &look, int tokenIndex)
{
    QList<Markup> marks;
    // Only the covered tokens matter here, so a stub replaces the text measurement. The lookup
    // also guards the dereferences below: with null marks or tokens the map is empty and the
    // function has already returned.
    const QMap<int, VerseMarkDecoration> decorations = verseMarkDecorations(scope, look, [] { return VerseMarkTextMetrics{}; });
    if (!decorations.contains(tokenIndex)) {
        return marks;
    }
    const QList<int> words = wordTokensOf(*scope.tokens);
    const QList<MarkPlacement> placements
        = placementsForVerse(scope.chapterVerseCount, *scope.marks, scope.translationId, scope.verse, int(words.size()));
    // Placements are walked backwards because they are layered oldest first.
    for (auto it = placements.crbegin(); it != placements.crend(); ++it) {
        const TokenRun run = tokenRunOf(*it, words, *scope.tokens);
        if (run.first <= tokenIndex && tokenIndex <= run.last) {
            marks.append(it->mark);
        }
    }
    return marks;
}

std::optional<Markup> markToEditForVerse(const QList<Markup> &chapterMarks, const std::optional<Markup> &mark, int verse)
{
    if (mark) {
        for (const Markup &candidate : chapterMarks) {
            if (candidate.id == mark->id) {
                return candidate;
            }
        }
    }
    // Reached without a given mark, or when its id is no longer in the chapter. Marks without a
    // selection are passed over, and the strict comparison keeps the first of equally new ones.
    const Markup *newest = nullptr;
    for (const Markup &candidate : chapterMarks) {
        if (candidate.selection && includesVerse(*candidate.selection, verse) && (!newest || candidate.createdAt > newest->createdAt)) {
            newest = &candidate;
        }
    }
    return newest ? std::optional<Markup>(*newest) : std::nullopt;
}

bool ChapterVerseCounts::record(const QString &bookId, int chapter, int count)
{
    // The separator keeps keys apart that would otherwise run together: book "X1" chapter 2 and
    // book "X" chapter 12 would both read "X12".
    const QString key = bookId + QLatin1Char('|') + QString::number(chapter);
    auto found = m_counts.find(key);
    if (found != m_counts.end() && *found == count) {
        return false;
    }
    m_counts.insert(key, count);
    return true;
}

int ChapterVerseCounts::countFor(const QString &bookId, int chapter) const
{
    return m_counts.value(bookId + QLatin1Char('|') + QString::number(chapter), 0);
}

MarkModulation markModulation(MarkupAnimation animation, double t)
{
    // A sine moved into 0..1: 0.5 at t = 0, 1 at 0.25, 0 at 0.75 and 0.5 again at 1, so motions
    // built on it repeat without a jump.
    const double s = (std::sin(2 * M_PI * t) + 1) / 2;
    switch (animation) {
    case MarkupAnimation::none:
        return {};
    case MarkupAnimation::pulse:
        return {0.45 + 0.55 * s, 1.0, 0.0};
    case MarkupAnimation::glow:
        return {1.0, 1 + 0.9 * s, 0.0};
    case MarkupAnimation::ants:
        // 28 is two periods of the 7 + 7 dash pattern, so the dashes stand where they began when
        // the cycle restarts. Likewise -33 is three periods of 5 + 6, running backwards, and 21 is
        // three of 2.5 + 4.5.
        return {1.0, 1.0, 28 * t};
    case MarkupAnimation::draw:
        return {std::clamp(t, 0.0, 1.0), 1.0, 0.0};
    case MarkupAnimation::glowPulse:
        return {0.5 + 0.5 * s, 1 + 0.7 * s, 0.0};
    case MarkupAnimation::blink:
        return {t >= 0.5 ? 0.12 : 1.0, 1.0, 0.0};
    case MarkupAnimation::wobble:
        return {1.0, 1 + 0.35 * s, 0.0};
    case MarkupAnimation::scan:
        return {0.85, 1.0, 60 * t};
    case MarkupAnimation::sweep:
        return {0.55 + 0.45 * s, 1.0, 40 * t};
    case MarkupAnimation::doubleAnts:
        return {1.0, 1.0, -33 * t};
    case MarkupAnimation::jitter:
        // Seven ramps per cycle, each climbing from 0.6 towards 1 and dropping back; at t = 0.1
        // the opacity is 0.6 + 0.4 * 0.7 = 0.88.
        return {0.6 + 0.4 * std::fmod(7 * t, 1.0), 1.0, 0.0};
    case MarkupAnimation::dots:
        return {1.0, 1.0, 21 * t};
    }
    return {};
}

bool markAnimationMarches(MarkupAnimation animation)
{
    // These are the motions to which markModulation gives a dash phase; a new one with a phase has
    // to be listed here as well.
    switch (animation) {
    case MarkupAnimation::ants:
    case MarkupAnimation::doubleAnts:
    case MarkupAnimation::dots:
    case MarkupAnimation::scan:
    case MarkupAnimation::sweep:
        return true;
    default:
        return false;
    }
}

// Stroke scale and dash phase are dropped, so motions that change only those, such as glow or
// ants, leave a wash or rule steady.
double markSelectedOpacity(const VerseMarkSpanInfo &mark, double t)
{
    if (!mark.selected || mark.animation == MarkupAnimation::none) {
        return 1.0;
    }
    return markModulation(mark.animation, t).opacity;
}
