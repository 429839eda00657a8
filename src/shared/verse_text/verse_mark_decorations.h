#pragma once

#include "models/markup.h"
#include "shared/verse_text/mark_placement.h"
#include "shared/verse_text/verse_flow_layout.h"
#include "utils/color.h"

#include <QList>
#include <QMap>
#include <QString>

#include <functional>
#include <optional>

// How the user's marks of a chapter look on the tokens of one verse: the text style they
// give a token (ink, bold, italic, small capitals, larger size) and the shapes the flow
// paints behind, under, through or around it. Pure: the reader hands in the chapter's
// marks and its selection state, and paints what comes out.

// Where rules sit on a line of verse text: the baseline of "x" from the line's top, plus 1,
// and the verse font size after the text scale.
struct VerseMarkTextMetrics
{
    double baselineOffset = 0.0;
    double fontSize = 17.0;

    bool operator==(const VerseMarkTextMetrics &) const = default;
};

// One shape of one mark over one token.
struct VerseMarkSpanInfo
{
    QString id;
    // The stroke colour, or for a wash the wash colour with its strength.
    Color paint = {};
    VerseMarkSpanKind kind = VerseMarkSpanKind::wash;
    std::optional<Color> fill = {};
    // Boxes, double boxes and circles only.
    std::optional<QString> label = {};
    // Rules, double rules and strikes only.
    std::optional<VerseMarkTextMetrics> metrics = {};
    bool unresolved = false;
    bool selected = false;
    MarkupAnimation animation = MarkupAnimation::none;

    bool operator==(const VerseMarkSpanInfo &) const = default;
};

// The look of one token under every mark that covers it.
struct VerseMarkDecoration
{
    std::optional<Color> ink;
    bool bold = false;
    bool italic = false;
    bool smallCaps = false;
    bool large = false;
    // Earliest mark first.
    QList<VerseMarkSpanInfo> spans;

    bool isEmpty() const { return !ink && !bold && !italic && !smallCaps && !large && spans.isEmpty(); }
    // This (a later mark) laid over what the token already has: this ink if any, every
    // flag of either, the spans under it followed by these.
    VerseMarkDecoration over(const std::optional<VerseMarkDecoration> &under) const;

    bool operator==(const VerseMarkDecoration &) const = default;
};

// A verse's token as built: its text and whether it is a word.
struct VerseMarkToken
{
    QString text;
    bool isWord = false;
};

// The indexes of the tokens that are words, in order: a mark's word positions index it.
QList<int> wordTokensOf(const QList<VerseMarkToken> &tokens);

using VerseMarkMetricsSource = std::function<VerseMarkTextMetrics()>;

// What the look of one mark depends on besides its placement.
struct VerseMarkLook
{
    double washOpacity = 0.24;
    std::optional<QString> selectedMarkId = {};
    // A motion being tried in the editor on the selected mark.
    std::optional<MarkupAnimation> motionPreview = {};
    // The page behind the text, on which ink must stay readable.
    Color background = Color::rgb(0xFFFFFF);
};

// The decoration of one mark; `metrics` is asked only for the ruled kinds.
VerseMarkDecoration markLayer(const MarkPlacement &placement, const VerseMarkMetricsSource &metrics, const VerseMarkLook &look);

// One verse to decorate: the chapter's marks, the shown translation and verse, the
// chapter's recorded verse count (0 when not recorded) and the verse's tokens.
struct VerseMarkScope
{
    const QList<Markup> *marks = nullptr;
    QString translationId;
    int verse = 0;
    int chapterVerseCount = 0;
    const QList<VerseMarkToken> *tokens = nullptr;
};

// Token index → decoration; empty when nothing is marked. A mark runs from its first
// word's token to the punctuation glued after its last word. Metrics are computed at
// most once.
QMap<int, VerseMarkDecoration> verseMarkDecorations(
    const VerseMarkScope &scope, const VerseMarkLook &look, const VerseMarkMetricsSource &metrics);

// The marks covering a token, newest first; marks that paint nothing count too.
QList<Markup> marksAtToken(const VerseMarkScope &scope, const VerseMarkLook &look, int tokenIndex);

// The mark to edit for a verse: the given mark's current copy when the chapter still has
// it, else the newest mark whose selection includes the verse (on equal times the earlier
// in the list).
std::optional<Markup> markToEditForVerse(const QList<Markup> &chapterMarks, const std::optional<Markup> &mark, int verse);

// The chapters' verse counts the reader has seen, for judging marks made in another
// translation.
class ChapterVerseCounts
{
public:
    // True when the count changed.
    bool record(const QString &bookId, int chapter, int count);
    int countFor(const QString &bookId, int chapter) const;

private:
    QMap<QString, int> m_counts;
};

// The animation state of the selected mark at time t (0..1 of its 1400 ms cycle).
struct MarkModulation
{
    double opacity = 1.0;
    double strokeScale = 1.0;
    // How far marching dashes have travelled, in logical pixels.
    double dashPhase = 0.0;
};
MarkModulation markModulation(MarkupAnimation animation, double t);
// Marching-dash motions draw their rings dashed.
bool markAnimationMarches(MarkupAnimation animation);
// The opacity factor a wash or rule takes from the motion: 1 unless selected and moving.
double markSelectedOpacity(const VerseMarkSpanInfo &mark, double t);
