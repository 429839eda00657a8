#include "features/analyze/domain/analysis_history_records.h"

#include "utils/clock.h"

#include <algorithm>

namespace {

PassageRef historyPassageOf(const AnalysisActivityRef &ref)
{
    return PassageRef{ref.id, ref.book, ref.chapter, ref.verse, ref.verseEnd};
}

QDateTime historyNow(const Clock *clock)
{
    return (clock ? *clock : Clock::system()).now();
}

} // namespace

namespace AnalysisHistory {

QString when(const QDateTime &at, bool saved, const QDateTime &now)
{
    static const char *const months[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    const QDate date = at.toLocalTime().date();
    const QString dateText = QString::fromLatin1(months[date.month() - 1]) + QLatin1Char(' ') + QString::number(date.day());
    if (saved) {
        return QStringLiteral("Saved ") + dateText;
    }
    // Calendar days, not 24-hour spans: the day after a change to summer time is 23 hours.
    const qint64 days = date.daysTo(now.toLocalTime().date());
    if (days <= 0) {
        return QStringLiteral("Today");
    }
    if (days == 1) {
        return QStringLiteral("Yesterday");
    }
    if (days <= 6) {
        return QString::number(days) + QStringLiteral(" days ago");
    }
    return dateText;
}

QList<ThemeShare> distribution(const AnalysisActivityEntry &entry)
{
    static const AnalyzeHue hues[] = {AnalyzeHue::sky, AnalyzeHue::amber, AnalyzeHue::periwinkle, AnalyzeHue::teal};
    QList<ThemeShare> shares;
    for (qsizetype i = 0; i < std::min<qsizetype>(3, entry.shares.size()); ++i) {
        shares.append(ThemeShare{entry.shares.at(i).name, hues[i % 4], entry.shares.at(i).percent});
    }
    if (shares.isEmpty()) {
        shares = {ThemeShare{QString(), AnalyzeHue::sky, 0}, ThemeShare{QString(), AnalyzeHue::amber, 0},
            ThemeShare{QString(), AnalyzeHue::periwinkle, 0}};
    }
    return shares;
}

AnalyzeHub::ReferenceType analyzeType(const std::optional<QString> &type)
{
    const QString name = type.value_or(QString());
    if (name == QLatin1String("typology")) {
        return AnalyzeHub::ReferenceType::typology;
    }
    if (name == QLatin1String("quotation")) {
        return AnalyzeHub::ReferenceType::quotation;
    }
    if (name == QLatin1String("fulfillment") || name == QLatin1String("prophecy")) {
        return AnalyzeHub::ReferenceType::prophecy;
    }
    if (name == QLatin1String("samePerson")) {
        return AnalyzeHub::ReferenceType::samePerson;
    }
    return AnalyzeHub::ReferenceType::thematic;
}

} // namespace AnalysisHistory

QList<RecentVerse> activityVerses(const QList<AnalysisActivityEntry> &entries, bool saved, const Clock *clock)
{
    const QDateTime now = historyNow(clock);
    QList<RecentVerse> rows;
    for (const AnalysisActivityEntry &entry : entries) {
        const bool topic = entry.kind == QLatin1String("topic");
        if ((!topic && entry.kind != QLatin1String("interpretive")) || entry.refs.isEmpty()) {
            continue;
        }
        rows.append(RecentVerse{historyPassageOf(entry.refs.first()),
            topic ? QStringLiteral("Topic Analysis") : QStringLiteral("Interpretive Analysis"), AnalysisHistory::when(entry.at, saved, now),
            AnalysisHistory::distribution(entry)});
    }
    return rows;
}

QList<RecentAnalysis> activityPairs(const QList<AnalysisActivityEntry> &entries, bool saved, const Clock *clock)
{
    const QDateTime now = historyNow(clock);
    QList<RecentAnalysis> rows;
    for (const AnalysisActivityEntry &entry : entries) {
        if (entry.kind != QLatin1String("reference") || entry.refs.size() < 2) {
            continue;
        }
        const AnalysisPair pair{historyPassageOf(entry.refs.at(0)), historyPassageOf(entry.refs.at(1)),
            AnalysisHistory::analyzeType(entry.type), QString(), AnalysisHistory::distribution(entry)};
        rows.append(RecentAnalysis{pair, AnalysisHistory::when(entry.at, saved, now)});
    }
    return rows;
}

QList<RecentCluster> activityClusters(const QList<AnalysisActivityEntry> &entries, bool saved, const Clock *clock)
{
    const QDateTime now = historyNow(clock);
    QList<RecentCluster> rows;
    for (const AnalysisActivityEntry &entry : entries) {
        if (entry.kind != QLatin1String("synthesis") || entry.refs.size() < 2) {
            continue;
        }
        RecentCluster cluster;
        for (const AnalysisActivityRef &ref : entry.refs) {
            cluster.refs.append(historyPassageOf(ref));
        }
        cluster.when = AnalysisHistory::when(entry.at, saved, now);
        for (const ThemeShare &share : AnalysisHistory::distribution(entry)) {
            cluster.hues.append(share.hue);
        }
        rows.append(std::move(cluster));
    }
    return rows;
}
