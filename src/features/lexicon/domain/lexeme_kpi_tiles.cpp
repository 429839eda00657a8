/*
 * Turns a word's statistics into four tiles of finished display strings. build drives the rest: it
 * reads the figures from LexemeStats, resolves book ids through lexiconBookFilterLabel, and passes
 * the lists to absentSummary and formsNote and the densest book to peakNote. Four tiles are
 * appended on every path, so rows of four or of two, as tilesPerLine chooses, come out full.
 */
#include "features/lexicon/domain/lexeme_kpi_tiles.h"

#include "features/lexicon/domain/lexicon_filter_items.h"
#include "utils/number_text.h"

namespace LexemeKpiTiles {

namespace {

// Shared by absentSummary and formsNote, so both lists are cut at the same length.
constexpr int kNamedAtMost = 3;

} // namespace

int tilesPerLine(double parentWidth)
{
    // The limit is inclusive: 720 gives four tiles, 719.5 gives two.
    return parentWidth >= kFourAcrossFrom ? 4 : 2;
}

QString absentSummary(const QStringList &absentNames)
{
    if (absentNames.isEmpty()) {
        return QStringLiteral("Present in every book");
    }
    const QString named = absentNames.mid(0, kNamedAtMost).join(QStringLiteral(", "));
    if (absentNames.size() <= kNamedAtMost) {
        return QStringLiteral("Absent from ") + named;
    }
    return QStringLiteral("Absent from %1 and %2 others").arg(named).arg(absentNames.size() - kNamedAtMost);
}

QString peakNote(const LexemeBookStat &book, double factor)
{
    // The factor comes from the caller because the corpus average cannot be worked out from this
    // one book.
    return QStringLiteral("%1 per 1,000 words — %2x the corpus average, from %3 %4 in %5 words")
        .arg(QString::number(book.ratePerThousand(), 'f', 1), QString::number(factor, 'f', 1), QString::number(book.count),
            book.count == 1 ? QStringLiteral("occurrence") : QStringLiteral("occurrences"), groupedCount(book.words));
}

QString formsNote(const QList<LexemeForm> &forms)
{
    if (forms.isEmpty()) {
        return QStringLiteral("No tagged forms");
    }
    QStringList named;
    // The explicit qsizetype lets std::min take the int limit and the list's size together; fewer
    // than three forms end the loop early.
    for (int i = 0; i < std::min<qsizetype>(kNamedAtMost, forms.size()); ++i) {
        named.append(forms.at(i).form);
    }
    QString note = named.join(QStringLiteral(", "));
    // Five forms read "a, b, c and 2 more"; exactly three get no tail.
    if (forms.size() > kNamedAtMost) {
        note += QStringLiteral(" and %1 more").arg(forms.size() - kNamedAtMost);
    }
    return note;
}

QList<LexemeKpiTile> build(const LexemeStats &stats, LexiconDepth depth, const QList<QPair<QString, QString>> &bookNames)
{
    QList<LexemeKpiTile> tiles;
    QStringList absent;
    for (const LexemeBookStat &book : stats.absentBooks()) {
        absent.append(lexiconBookFilterLabel(book.bookId, bookNames));
    }
    tiles.append({QStringLiteral("Books containing it"), QString::number(stats.attestedBookCount()),
        QStringLiteral("of %1").arg(stats.books.size()), absentSummary(absent)});

    const std::optional<LexemeBookStat> peak = stats.mostConcentrated();
    if (peak) {
        tiles.append({QStringLiteral("Most concentrated in"), lexiconBookFilterLabel(peak->bookId, bookNames), QString(),
            peakNote(*peak, stats.concentrationFactor())});
    } else {
        // A word without a peak keeps its tile with a dash, so the tiles after it do not move up.
        tiles.append({QStringLiteral("Most concentrated in"), QStringLiteral("—"), QString(), QStringLiteral("No occurrences")});
    }

    tiles.append({QStringLiteral("Inflected forms"), QString::number(stats.record.forms.size()), QString(), formsNote(stats.record.forms)});

    if (depth == LexiconDepth::scholar) {
        // The note is lower-cased because it follows the dash in mid-line; the other branch shows
        // it as it comes.
        tiles.append({QStringLiteral("Dispersion"), QString::number(stats.dispersion(), 'f', 2), QString(),
            QStringLiteral("Juilland's D — ") + stats.dispersionNote().toLower()});
    } else {
        tiles.append({QStringLiteral("Spread across the canon"), stats.dispersionInWords(), QString(), stats.dispersionNote()});
    }
    return tiles;
}

} // namespace LexemeKpiTiles
