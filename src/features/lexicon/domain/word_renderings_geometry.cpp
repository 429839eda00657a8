/*
 * Computes the renderings donut and the behaviour of its rows without drawing anything. Counts are
 * sorted and turned into wedges, arcs lays the wedges round the circle, and wedgeAt runs the same
 * layout to find the wedge under a point, so drawing and hit testing agree when given the same
 * list. Indexes refer to the order wedges returns. The only state is the caller's TapState, which
 * rowTap changes in place.
 */
#include "features/lexicon/domain/word_renderings_geometry.h"
#include "utils/count_label.h"

#include <QRegularExpression>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace WordRenderings {

namespace {

constexpr double kFullTurn = 2 * std::numbers::pi;

// The total must not be 0, which both callers check first. The cast comes before the division, as
// two ints would give 0 for any share below the whole.
RenderingWedge wedgeOf(const WordRenderingStat &rendering, int total, Color color, bool isOther = false)
{
    return RenderingWedge{rendering.rendering, rendering.count, double(rendering.count) / total, color, isOther};
}

} // namespace

const std::array<Color, kRankedWedges> &rankColors()
{
    static const std::array<Color, kRankedWedges> colors = {
        Color::rgb(0x2F4F73), Color::rgb(0x1F8E8E), Color::rgb(0xD4A85F), Color::rgb(0xB56B5C), Color::rgb(0x8B6CA8), Color::rgb(0x5A8B5E)};
    return colors;
}

namespace {

int listedTotal(const QList<WordRenderingStat> &renderings)
{
    int sum = 0;
    for (const WordRenderingStat &rendering : renderings) {
        sum += rendering.count;
    }
    return sum;
}

} // namespace

int total(const QList<WordRenderingStat> &renderings, int occurrences)
{
    // Listed counts of 10 and 5 with 20 occurrences give 20, leaving 5 for the rest wedge. With
    // occurrences at 0 the listed sum is used.
    return std::max(listedTotal(renderings), occurrences);
}

QList<WordRenderingStat> sorted(const QList<WordRenderingStat> &renderings)
{
    QList<WordRenderingStat> copy = renderings;
    // The stable sort leaves equal counts in the order given, so ties do not swap colours between
    // calls.
    std::stable_sort(copy.begin(), copy.end(), [](const WordRenderingStat &a, const WordRenderingStat &b) { return a.count > b.count; });
    return copy;
}

QList<RenderingWedge> wedges(const QList<WordRenderingStat> &renderings, int occurrences)
{
    const int sum = total(renderings, occurrences);
    if (renderings.isEmpty() || sum == 0) {
        return {};
    }
    const QList<WordRenderingStat> ranked = sorted(renderings);
    QList<RenderingWedge> out;
    // Bounded by the palette size as well as the list, so the colour lookup stays in range.
    for (int i = 0; i < std::min<qsizetype>(kRankedWedges, ranked.size()); ++i) {
        out.append(wedgeOf(ranked.at(i), sum, rankColors().at(std::size_t(i))));
    }
    // Eight renderings give six ranked wedges and one "+2 other" holding the summed counts of the
    // last two.
    if (ranked.size() > kRankedWedges) {
        const int rest = int(ranked.size()) - kRankedWedges;
        int restCount = 0;
        for (qsizetype i = kRankedWedges; i < ranked.size(); ++i) {
            restCount += ranked.at(i).count;
        }
        out.append(wedgeOf(
            WordRenderingStat{QStringLiteral("+") + QString::number(rest) + QStringLiteral(" other"), restCount}, sum, kTailColor, true));
    }
    // Cannot be negative, since the total is at least the listed sum. With this wedge the
    // fractions add up to 1, which arcs needs to close the circle.
    if (const int unlisted = sum - listedTotal(renderings); unlisted > 0) {
        RenderingWedge wedge = wedgeOf(WordRenderingStat{kRestLabel, unlisted}, sum, kTailColor);
        wedge.isRest = true;
        out.append(wedge);
    }
    return out;
}

// Uses the same order and total as wedges, so these fractions add up to that of the grouped wedge.
QList<RenderingWedge> tailWedges(const QList<WordRenderingStat> &renderings, int occurrences)
{
    const int sum = total(renderings, occurrences);
    if (sum == 0) {
        return {};
    }
    const QList<WordRenderingStat> ranked = sorted(renderings);
    QList<RenderingWedge> out;
    for (qsizetype i = kRankedWedges; i < ranked.size(); ++i) {
        out.append(wedgeOf(ranked.at(i), sum, kTailColor));
    }
    return out;
}

QList<Arc> arcs(const QList<RenderingWedge> &wedges)
{
    QList<Arc> out;
    // The gaps are taken off first and the remainder shared out. Four equal wedges sweep about
    // 1.5588 each; with the 0.012 gap that is a quarter turn, so the second starts at three
    // o'clock.
    const double drawn = kFullTurn - kGap * double(wedges.size());
    double start = kStartAngle;
    for (const RenderingWedge &wedge : wedges) {
        const double sweep = wedge.fraction * drawn;
        out.append(Arc{start, sweep});
        start += sweep + kGap;
    }
    return out;
}

double ringRadius(double side)
{
    // A side of 180 gives 75; a highlighted ring 30 wide then reaches 90, exactly the edge of the
    // square.
    return (side - 30) / 2;
}

std::optional<int> wedgeAt(const QList<RenderingWedge> &wedges, QPointF point, double radius)
{
    const double distance = std::hypot(point.x(), point.y());
    // At radius 75 this accepts distances from 60 to 90. The highlighted width applies to every
    // wedge, highlighted or not.
    if (std::abs(distance - radius) > kHighlightedRingWidth / 2) {
        return std::nullopt;
    }
    // Screen y grows downwards, so atan2 grows clockwise as the arcs do.
    double along = std::atan2(point.y(), point.x()) - kStartAngle;
    // fmod keeps the sign, so points in the upper left come out negative and need a full turn
    // added: -π/4 becomes 7π/4.
    along = std::fmod(along, kFullTurn);
    if (along < 0) {
        along += kFullTurn;
    }
    const QList<Arc> all = arcs(wedges);
    for (qsizetype i = 0; i < all.size(); ++i) {
        const double from = all.at(i).start - kStartAngle;
        // The end is exclusive, and a point in a gap matches no arc and falls through to none.
        if (along >= from && along < from + all.at(i).sweep) {
            return int(i);
        }
    }
    return std::nullopt;
}

QString occurrencesLabel(int total, const QString &countSuffix)
{
    QString label = countNoun(total, QStringLiteral("occurrence"));
    if (!countSuffix.isEmpty()) {
        label += QLatin1Char(' ') + countSuffix;
    }
    return label;
}

std::optional<QString> lexiconStrong(const std::optional<QString> &strongId, bool linkToLexicon)
{
    if (!linkToLexicon || !strongId) {
        return std::nullopt;
    }
    static const QRegularExpression pattern(QStringLiteral("^[GH][0-9]+[A-Za-z]?$"), QRegularExpression::CaseInsensitiveOption);
    // Trimmed before the anchored match, so outer blanks do not reject an id. The letter case is
    // kept in the result.
    const QString trimmed = strongId->trimmed();
    if (!pattern.match(trimmed).hasMatch()) {
        return std::nullopt;
    }
    return trimmed;
}

// Appends the id without encoding it, so it expects one that passed lexiconStrong, whose pattern
// admits no slash.
QString lexiconRoute(const QString &strong)
{
    return QStringLiteral("/lexicon/") + strong;
}

// The prefix keeps a tail row's key apart from a key that is the bare label.
QString tailKey(const QString &label)
{
    return QStringLiteral("tail:") + label;
}

bool rowTap(TapState &state, const QString &key, const std::optional<QString> &highlightText, bool hasOpener)
{
    // Checked before anything changes, so the opening tap leaves the row armed and its highlight
    // on.
    if (hasOpener && state.armedKey == key) {
        return true;
    }
    state.armedKey = hasOpener ? std::optional<QString>(key) : std::nullopt;
    if (highlightText) {
        // Without an opener, a second tap on the same row therefore turns its highlight off. A
        // tail row passes no text and leaves the current highlight alone. The comparison is exact,
        // so the caller must pass the text in lower case.
        state.highlighted = state.highlighted == *highlightText ? std::nullopt : std::optional<QString>(*highlightText);
    }
    return false;
}

QString tapHint(bool toLexicon)
{
    return toLexicon ? QStringLiteral("Tap a word, then tap again to open it in the Lexicon")
                     : QStringLiteral("Tap a word, then tap again to see its verses");
}

QString openChipLabel(const QString &label, bool toLexicon)
{
    return toLexicon ? QStringLiteral("Open ") + label + QStringLiteral(" in the Lexicon") : QStringLiteral("Show the verses for ") + label;
}

QString openActionLabel(bool toLexicon)
{
    return toLexicon ? QStringLiteral("Open the Lexicon") : QStringLiteral("Open its verses");
}

} // namespace WordRenderings

CardDecoration wordRenderingsCardDecoration(const AppColorSlots &palette)
{
    CardDecoration decoration;
    // Fill and border come from the same palette, so a caller passing its own gets a matching
    // pair.
    decoration.color = plainCardColor(palette);
    decoration.borderColor = palette.border;
    decoration.borderWidth = 1;
    decoration.radius = 12;
    return decoration;
}
