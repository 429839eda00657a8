/*
 * Computes the sizes, angles, opacities and labels that the comparison's views draw from, keeping
 * no state of its own between calls. The rose, its spoken label and the legend all walk
 * consensusSenses(), so they share one order, and they read an absent count as 0.
 * ConsensusRoseGeometry::of must supply the radii before wedges can scale counts to them.
 */
#include "features/bible/domain/consensus_view_geometry.h"

#include "features/bible/application/commentary/consensus_digest.h"
#include "utils/curves.h"

#include <QRegularExpression>

#include <algorithm>
#include <cmath>
#include <numbers>

ConsensusStackLayout ConsensusStackLayout::of(int voiceCount)
{
    ConsensusStackLayout layout;
    // Nine voices give shown 6, more 3 and width 22 × 6 + 6 = 138, which is where the last avatar
    // ends: 110 + 28. A negative count reads as 0.
    layout.shown = std::clamp(voiceCount, 0, kMaxShown);
    layout.more = std::max(0, voiceCount - kMaxShown);
    layout.width = layout.shown == 0 ? 0 : kStep * layout.shown + 6;
    return layout;
}

QString consensusStackLabel(const QStringList &authors)
{
    return authors.join(QStringLiteral(", "));
}

QString consensusInitials(const QString &author)
{
    static const QRegularExpression blanks(QStringLiteral("\\s+"));
    QString initials;
    int taken = 0;
    for (const QString &word : author.split(blanks, Qt::SkipEmptyParts)) {
        const QString first = word.left(1);
        // Lower-case particles are skipped without using up a place: "John of the Cross" gives
        // "JC". Digits and signs have no case, so they pass.
        if (first == first.toUpper()) {
            initials += first;
            if (++taken == 2) {
                break;
            }
        }
    }
    return initials;
}

ConsensusRoseGeometry ConsensusRoseGeometry::of(const QSizeF &square)
{
    ConsensusRoseGeometry geometry;
    geometry.centre = QPointF(square.width() / 2, square.height() / 2);
    geometry.outer = std::min(square.width(), square.height()) / 2;
    geometry.hub = 0.26 * geometry.outer;
    for (const double f : {0.25, 0.5, 0.75, 1.0}) {
        // The square root makes radius follow area. A 100 × 100 square has outer 50 and hub 13, so
        // the ring for 0.25 lies at 0.5 × 37 + 13 = 31.5.
        geometry.rings.append(std::sqrt(f) * (geometry.outer - geometry.hub) + geometry.hub);
    }
    return geometry;
}

QList<ConsensusRoseWedge> ConsensusRoseGeometry::wedges(
    const ConsensusSenseCounts &counts, const std::optional<QString> &selected, double t) const
{
    constexpr double pi = std::numbers::pi;
    const int largest = consensusLargestCount(counts);
    QList<ConsensusRoseWedge> wedges;
    const QList<ConsensusSense> &senses = consensusSenses();
    for (qsizetype i = 0; i < senses.size(); ++i) {
        ConsensusRoseWedge wedge;
        wedge.key = senses[i].key;
        // Centres the first wedge on -π/2, straight up, and takes half the gap from each side. The
        // divisor 7 must match the number of senses.
        wedge.start = double(i) * 2 * pi / 7 - pi / 2 - pi / 7 + kGap / 2;
        wedge.sweep = 2 * pi / 7 - kGap;
        const int count = counts.value(wedge.key, 0);
        if (count != 0 && largest != 0) {
            const bool isSelected = selected && *selected == wedge.key;
            // Same scale as the rings: at t = 1, a count of 1 against a largest of 4 reaches the
            // 0.25 ring. The selected reach is not multiplied by t, so it is there in full from
            // the start of the growth.
            wedge.valueOuter = std::sqrt(double(count) / largest) * (outer - hub) * t + hub + (isSelected ? kSelectedReach : 0);
            wedge.valueAlpha = selected && !isSelected ? 0.25 : 0.85;
        }
        wedges.append(wedge);
    }
    return wedges;
}

int consensusLargestCount(const ConsensusSenseCounts &counts)
{
    int largest = 0;
    for (const int count : counts) {
        largest = std::max(largest, count);
    }
    return largest;
}

bool consensusSameCounts(const ConsensusSenseCounts &a, const ConsensusSenseCounts &b)
{
    // With equal sizes, checking the keys of one map is enough. A stored 0 still differs from an
    // absent key, though both draw alike.
    if (a.size() != b.size()) {
        return false;
    }
    for (auto it = a.cbegin(); it != a.cend(); ++it) {
        const auto other = b.constFind(it.key());
        if (other == b.cend() || *other != it.value()) {
            return false;
        }
    }
    return true;
}

bool consensusRoseNeedsRepaint(const ConsensusRosePaint &previous, const ConsensusRosePaint &next)
{
    // The counts come last, so the map is walked only when the cheaper fields are equal.
    return previous.t != next.t || previous.selected != next.selected || previous.ring != next.ring || previous.hub != next.hub
        || !consensusSameCounts(previous.counts, next.counts);
}

QString consensusRoseLabel(const ConsensusSenseCounts &counts, int total)
{
    QStringList parts;
    for (const ConsensusSense &sense : consensusSenses()) {
        const int count = counts.value(sense.key, 0);
        if (count > 0) {
            parts.append(sense.label + QLatin1Char(' ') + QString::number(count));
        }
    }
    return QStringLiteral("Senses of Scripture across %1 commentators: %2")
        .arg(total)
        .arg(parts.isEmpty() ? QStringLiteral("none yet") : parts.join(QStringLiteral(", ")));
}

QString ConsensusLegendChip::accessibleName() const
{
    return label + QStringLiteral(", ") + QString::number(count);
}

std::optional<std::optional<QString>> ConsensusLegendChip::tap() const
{
    if (empty) {
        return std::nullopt;
    }
    // The cleared choice is a typed empty optional, since std::nullopt would empty the outer one
    // and read as "nothing happens".
    return selected ? std::optional<QString>() : std::optional<QString>(key);
}

QList<ConsensusLegendChip> consensusLegendChips(const ConsensusSenseCounts &counts, const std::optional<QString> &selected)
{
    QList<ConsensusLegendChip> chips;
    for (const ConsensusSense &sense : consensusSenses()) {
        ConsensusLegendChip chip;
        chip.key = sense.key;
        chip.label = sense.label;
        chip.count = counts.value(sense.key, 0);
        chip.selected = selected && *selected == sense.key;
        chip.empty = chip.count == 0;
        chips.append(chip);
    }
    return chips;
}

double consensusSketchShortBar(ConsensusSketch sketch, int index)
{
    const bool odd = index % 2 != 0;
    switch (sketch) {
    case ConsensusSketch::reading:
        return odd ? 0.8 : 0.55;
    case ConsensusSketch::agreement:
        return odd ? 0.5 : 0.72;
    case ConsensusSketch::disagreement:
        return 0.6;
    }
    // Reached only by a value outside the enum.
    return 0.6;
}

double consensusPulseOpacity(double value)
{
    // Runs from 0.45 at value 0 to 1 at value 1, so the sketch never fades out fully.
    return 0.45 + 0.55 * Curves::easeInOut().transform(value);
}
