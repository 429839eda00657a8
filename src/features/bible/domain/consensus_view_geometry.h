#pragma once

#include "utils/color.h"

#include <QList>
#include <QMap>
#include <QPointF>
#include <QSizeF>
#include <QString>
#include <QStringList>

#include <optional>

// The arithmetic of the commentator comparison's views, without painting: the voice
// stack, the avatar's initials, the senses rose and its legend, and the loading sketches.

// Sense key → number of compared voices whose reading takes it; an absent key is 0.
using ConsensusSenseCounts = QMap<QString, int>;

// Overlapping avatars: at most six shown, the k-th at 22 × k, each 28 across.
struct ConsensusStackLayout
{
    static constexpr double kDiameter = 28;
    static constexpr double kStep = 22;
    static constexpr int kMaxShown = 6;

    int shown = 0;
    // Voices not shown, written "+N" after the stack; 0 for none.
    int more = 0;
    // 22 × shown + 6, or 0 without voices.
    double width = 0;

    static ConsensusStackLayout of(int voiceCount);
    static double avatarLeft(int k) { return kStep * k; }
};

// Every listed author, joined with ", ".
QString consensusStackLabel(const QStringList &authors);

// The first characters of the first two words that begin with a character equal to its
// own upper-case form; empty when there are none.
QString consensusInitials(const QString &author);

// One of the rose's seven wedges (angles in radians, clockwise on a y-down screen from
// the positive x axis, as the painter turns them).
struct ConsensusRoseWedge
{
    QString key;
    double start = 0;
    double sweep = 0;
    // The value wedge's outer radius (from the hub radius); none without one.
    std::optional<double> valueOuter;
    // Of the value wedge: 0.25 while another sense is selected, else 0.85.
    double valueAlpha = 0.85;
};

// The rose in a square of `side`: centre, outer radius R, hub radius a = 0.26 R, the four
// rings at √f (R − a) + a for f = ¼, ½, ¾, 1.
struct ConsensusRoseGeometry
{
    static constexpr double kGap = 0.07;
    static constexpr double kSelectedReach = 4;

    QPointF centre;
    double outer = 0;
    double hub = 0;
    QList<double> rings;

    static ConsensusRoseGeometry of(const QSizeF &square);
    // The seven wedges in the senses' order at growth `t`.
    QList<ConsensusRoseWedge> wedges(const ConsensusSenseCounts &counts, const std::optional<QString> &selected, double t) const;
};

// The largest count of the map, keys outside the seven included; 0 when empty.
int consensusLargestCount(const ConsensusSenseCounts &counts);

// The same number of keys, and every key of `a` with an equal value in `b`.
bool consensusSameCounts(const ConsensusSenseCounts &a, const ConsensusSenseCounts &b);

// What a rose painter draws from.
struct ConsensusRosePaint
{
    ConsensusSenseCounts counts;
    std::optional<QString> selected;
    double t = 1;
    Color ring;
    Color hub;
};

// Whether a painter given `next` must repaint what `previous` drew.
bool consensusRoseNeedsRepaint(const ConsensusRosePaint &previous, const ConsensusRosePaint &next);

// "Senses of Scripture across N commentators: Literal 2, Poetic 1", or "… none yet".
QString consensusRoseLabel(const ConsensusSenseCounts &counts, int total);

// One chip of the senses legend.
struct ConsensusLegendChip
{
    QString key;
    QString label;
    int count = 0;
    bool selected = false;
    // A count of 0: no button, and a tap does nothing.
    bool empty = false;

    double fillAlpha() const { return selected ? 0.18 : 0; }
    double borderAlpha() const { return empty ? 0.2 : selected ? 0.9 : 0.45; }
    double dotAlpha() const { return empty ? 0.3 : 1; }
    // "Literal, 2".
    QString accessibleName() const;
    // What a tap hands the legend's callback: none (nothing happens) for an empty chip,
    // else the key, or a cleared choice (an empty optional inside) for the selected one.
    std::optional<std::optional<QString>> tap() const;
};

QList<ConsensusLegendChip> consensusLegendChips(const ConsensusSenseCounts &counts, const std::optional<QString> &selected);

// What a loading sketch stands in for.
enum class ConsensusSketch { agreement, disagreement, reading };

// The share of the width of sketch `index`'s short bar: reading 80 % for an odd index,
// 55 % for an even one; agreement 50 % / 72 %; disagreement 60 %.
double consensusSketchShortBar(ConsensusSketch sketch, int index);

// The loading pulse's opacity for its value: 0.45 + 0.55 × ease-in-out.
double consensusPulseOpacity(double value);
