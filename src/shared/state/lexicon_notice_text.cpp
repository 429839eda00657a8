/*
 * Decides whether the online notice shows and puts its sentence together from shortened source
 * names. message() relies on what isNeeded() checks: at least one unavailable source, since an
 * empty list leaves no subject, and one of two states, since any state but skippedOffline reads as
 * "did not answer".
 */
#include "shared/state/lexicon_notice_text.h"

namespace LexiconNoticeText {

bool isNeeded(const LexiconSources &sources)
{
    return !sources.unavailableSources.isEmpty()
        && (sources.onlineState == OnlineLexiconState::skippedOffline || sources.onlineState == OnlineLexiconState::failed);
}

QString message(const LexiconSources &sources)
{
    QStringList labels;
    for (const LexiconSourceConfig &source : sources.unavailableSources) {
        labels << shortLabel(source);
    }
    QString joined;
    if (labels.size() == 1) {
        joined = labels.first();
    } else if (labels.size() >= 2) {
        // For A, B and C the first two join as "A, B" and the last follows " and ".
        joined = labels.mid(0, labels.size() - 1).join(QStringLiteral(", ")) + QStringLiteral(" and ") + labels.last();
    }
    if (sources.onlineState == OnlineLexiconState::skippedOffline) {
        return joined + (labels.size() == 1 ? QStringLiteral(" needs") : QStringLiteral(" need")) + QStringLiteral(" a connection.");
    }
    return joined + QStringLiteral(" did not answer.");
}

QString shortLabel(const LexiconSourceConfig &source)
{
    const qsizetype cut = source.name.indexOf(QStringLiteral(" ("));
    // No match gives -1 and a name starting with " (" gives 0; both keep the whole name, so the
    // cut never empties a label.
    return cut > 0 ? source.name.left(cut) : source.name;
}

QStringList pillLabels(const QList<LexiconEntryRecord> &entries, const QStringList &extraLabels)
{
    QStringList labels;
    for (const LexiconEntryRecord &entry : entries) {
        labels << entry.sourceLabel;
    }
    return labels + extraLabels;
}

} // namespace LexiconNoticeText
