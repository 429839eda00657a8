/*
 * Derives the texts, colours and states that hymn views display from plain model values. The
 * functions hold no state, and the larger ones build on the smaller: the downloads line joins the
 * count and size texts, and a download becomes a Hymn through the kind lookup. Absent optional
 * fields are skipped when a line is built or a search is run.
 */
#include "shared/state/hymn_card_rules.h"

#include "models/letters/tradition_color.h"
#include "shared/state/app_colors.h"
#include "shared/state/topic_chip_rules.h"

#include <cmath>

QString hymnTraditionLabel(const QString &tradition)
{
    if (tradition.isEmpty()) {
        return tradition;
    }
    QStringList parts = tradition.split(QLatin1Char('_'));
    for (QString &part : parts) {
        // Doubled or trailing underscores yield empty parts, which have no first character to
        // change; they stay in the list, so "a__b" becomes "A  B" with two spaces.
        if (!part.isEmpty()) {
            part[0] = part[0].toUpper();
        }
    }
    return parts.join(QLatin1Char(' '));
}

Color hymnAccentColor(const QStringList &traditions)
{
    return traditions.isEmpty() ? AppColors::primary() : traditionColor(traditions.front());
}

QString hymnMetaLine(const Hymn &hymn)
{
    QStringList parts;
    if (hymn.author && !hymn.author->isEmpty()) {
        parts.append(*hymn.author);
    }
    if (hymn.yearWritten) {
        parts.append(QString::number(*hymn.yearWritten));
    }
    if (hymn.meter && !hymn.meter->isEmpty()) {
        parts.append(QStringLiteral("Meter ") + *hymn.meter);
    }
    return parts.join(QStringLiteral(" · "));
}

HymnTopicChips hymnTopicChips(const QStringList &topicIds)
{
    // Ids are resolved before the cut, so unknown ones take no chip and add nothing to the
    // overflow: five ids of which four resolve to distinct topics give three chips and an overflow
    // of 1.
    const QList<Topic> topics = resolveBuiltInTopics(topicIds);
    HymnTopicChips chips;
    chips.shown = topics.mid(0, kHymnTopicChipLimit);
    chips.overflow = int(std::max<qsizetype>(0, topics.size() - kHymnTopicChipLimit));
    return chips;
}

HymnDownloadMode hymnDownloadMode(const HymnDownloadFacts &facts)
{
    // Running is tested first because an update runs on a hymn that is already downloaded, and it
    // must show the spinner too.
    if (facts.running) {
        return HymnDownloadMode::spinner;
    }
    if (facts.downloaded) {
        return facts.hasUpdate ? HymnDownloadMode::update : HymnDownloadMode::downloaded;
    }
    return facts.online ? HymnDownloadMode::offer : HymnDownloadMode::hidden;
}

QString formatHymnBytes(qint64 bytes)
{
    if (bytes < 1) {
        return QStringLiteral("0 MB");
    }
    const double megabytes = double(bytes) / 1048576.0;
    if (megabytes >= 0.1) {
        // Precision is chosen from the unrounded value, so 9.96 prints as "10.0 MB" while 10.2
        // prints as "10 MB".
        return QString::number(megabytes, 'f', megabytes < 10 ? 1 : 0) + QStringLiteral(" MB");
    }
    // Reached below 104857.6 bytes: 52224 bytes give "51 KB", and fewer than 512 round down to "0
    // KB".
    return QString::number(std::lround(double(bytes) / 1024.0)) + QStringLiteral(" KB");
}

QString hymnCountText(int count)
{
    return QString::number(count) + (count == 1 ? QStringLiteral(" hymn") : QStringLiteral(" hymns"));
}

QString hymnDownloadsCardLine(int count, qint64 totalBytes)
{
    return hymnCountText(count) + QStringLiteral(" · ") + formatHymnBytes(totalBytes) + QStringLiteral(" · available offline");
}

HymnKind hymnKindFromName(const QString &name)
{
    return hymnKindFromWire(name);
}

Hymn hymnFromDownload(const DownloadedHymn &download)
{
    // Fields not assigned below keep the defaults of Hymn.
    Hymn hymn;
    hymn.id = download.id;
    hymn.title = download.title;
    hymn.firstLine = download.firstLine;
    hymn.author = download.author;
    hymn.meter = download.meter;
    hymn.kind = hymnKindFromName(download.kind);
    hymn.psalmNumber = download.psalmNumber;
    hymn.lyrics = download.lyrics;
    hymn.version = int(download.version);
    return hymn;
}

QList<Hymn> filterPickerHymns(const QList<Hymn> &hymns, const QString &query)
{
    const QString needle = query.trimmed().toLower();
    // A query of spaces alone trims to nothing and so counts as no filter.
    if (needle.isEmpty()) {
        return hymns;
    }
    const auto holds = [&needle](const std::optional<QString> &text) { return text && text->contains(needle, Qt::CaseInsensitive); };
    QList<Hymn> kept;
    for (const Hymn &hymn : hymns) {
        if (hymn.title.contains(needle, Qt::CaseInsensitive) || holds(hymn.author) || holds(hymn.firstLine)) {
            kept.append(hymn);
        }
    }
    return kept;
}
