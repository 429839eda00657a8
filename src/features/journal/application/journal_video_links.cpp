/*
 * Turns video links into journal entries and arranges suggested sermons for display.
 * startJournalYoutubeEntry stores a new entry, may open its page, starts the ingest and returns
 * without waiting for it; handleSuggestedSermon takes the same path for a suggestion. Filtering
 * and grouping both sort sermons by the tradition that traditionForSermonChannel gives for their
 * source.
 */
#include "features/journal/application/journal_video_links.h"

#include "features/journal/application/journal_ingest_service.h"
#include "features/journal/domain/youtube_links.h"
#include "shared/navigation/app_router.h"
#include "utils/async.h"
#include "utils/clock.h"
#include "utils/seeded_random.h"

#include <QUrl>

bool _looksLikeYoutube(const QString &text)
{
    const QString lower = text.toLower();
    if (!lower.startsWith(QLatin1String("http://")) && !lower.startsWith(QLatin1String("https://"))) {
        return false;
    }
    return lower.contains(youtubeSiteHost() + QLatin1Char('/')) || lower.contains(youtubeShortLinkHost() + QLatin1Char('/'));
}

QString _displayUrl(const QString &link)
{
    QString shown = link.trimmed();
    for (const QLatin1String scheme : {QLatin1String("http://"), QLatin1String("https://")}) {
        if (shown.startsWith(scheme)) {
            shown.remove(0, scheme.size());
            break;
        }
    }
    if (shown.startsWith(QLatin1String("www."))) {
        shown.remove(0, 4);
    }
    return shown;
}

// The journal is used again after the first await, so it must outlive this task, as must a clock
// passed in deps while it is being read.
Task<JournalEntry> startJournalYoutubeEntry(JournalStore &journal, QString url, std::optional<QString> title, bool openDetail,
    QPointer<AppRouter> router, JournalVideoEntryDeps deps)
{
    const Clock &clock = deps.clock ? *deps.clock : Clock::system();
    JournalEntry entry;
    entry.id = JournalEntry::newId(clock);
    entry.kind = JournalEntryKind::youtube;
    entry.title = title && !title->isEmpty() ? *title : JournalVideoLinks::kDefaultTitle;
    entry.subtitle = JournalVideoLinks::kSubtitle;
    entry.sourceUrl = url;
    entry.status = JournalIngestStatus::processing;
    entry.createdAt = JournalTime::now(clock);
    // Copied, not read from the clock again, so a new entry's two times are equal.
    entry.updatedAt = entry.createdAt;
    auto adding = journal.addEntry(entry);
    // Storing is awaited first, so the page is opened and the ingest started only after addEntry
    // has finished.
    co_await adding;

    // Tested after the await because the router may be destroyed during it; the QPointer is then
    // null and only the page opening is skipped.
    if (openDetail && router) {
        router->push(QStringLiteral("/journal/") + QString::fromLatin1(QUrl::toPercentEncoding(entry.id)));
    }
    // The caller gets the entry as it was created, still marked processing, while the ingest goes
    // on by itself.
    fireAndForget(runJournalIngest(entry, journal, std::nullopt, url, deps.ingest), QStringLiteral("JournalVideoLinks ingest"));
    co_return entry;
}

Task<> handleSuggestedSermon(JournalStore &journal, SuggestedSermon sermon, QPointer<AppRouter> router, JournalVideoEntryDeps deps)
{
    // Without a router nothing is created at all, unlike in startJournalYoutubeEntry, where only
    // the page is skipped.
    if (!router) {
        co_return;
    }
    auto starting = startJournalYoutubeEntry(journal, sermon.url, sermon.title, true, router, deps);
    co_await starting;
}

QList<SuggestedSermon> visibleSuggestedSermons(
    const QList<SuggestedSermon> &sermons, const QSet<QString> &excluded, const QHash<QString, QString> &channels)
{
    QList<SuggestedSermon> shown;
    for (const SuggestedSermon &sermon : sermons) {
        if (traditionForSermonChannel(sermon.source, channels) == JournalVideoLinks::kHiddenTradition) {
            continue;
        }
        if (!excluded.isEmpty()) {
            const std::optional<QString> id = youtubeVideoId(sermon.url);
            // A link that yields no video id cannot be matched against the excluded ids, so its
            // sermon stays in the list.
            if (id && excluded.contains(*id)) {
                continue;
            }
        }
        shown.append(sermon);
    }
    return shown;
}

QList<SermonTraditionGroup> sermonTraditionGroups(const QList<SuggestedSermon> &sermons, const QHash<QString, QString> &channels)
{
    static const QStringList kLeadingTraditions = {QStringLiteral("Reformed"), QStringLiteral("Lutheran"), QStringLiteral("Anglican"),
        QStringLiteral("Evangelical"), QStringLiteral("Catholic")};
    QList<SermonTraditionGroup> found;
    // Maps a tradition to its position in found. Positions stay valid when the list grows, and
    // found keeps the order of first appearance, which a hash would lose.
    QHash<QString, qsizetype> at;
    for (const SuggestedSermon &sermon : sermons) {
        const QString tradition = traditionForSermonChannel(sermon.source, channels);
        const auto existing = at.constFind(tradition);
        if (existing == at.constEnd()) {
            // The size before the append is the index the new group is about to get, so the insert
            // must come first.
            at.insert(tradition, found.size());
            found.append(SermonTraditionGroup{tradition, {sermon}});
        } else {
            found[*existing].sermons.append(sermon);
        }
    }
    QList<SermonTraditionGroup> ordered;
    // Leading traditions come in this fixed order and absent ones add no empty group; the rest
    // follow as first met. Found as Other, Catholic, Reformed, the result is Reformed, Catholic,
    // Other.
    for (const QString &tradition : kLeadingTraditions) {
        const auto existing = at.constFind(tradition);
        if (existing != at.constEnd()) {
            ordered.append(found[*existing]);
        }
    }
    for (const SermonTraditionGroup &group : found) {
        if (!kLeadingTraditions.contains(group.tradition)) {
            ordered.append(group);
        }
    }
    return ordered;
}

std::uint64_t sermonRailSeed(std::uint32_t blockSeed, const QString &tradition)
{
    // The same block seed and tradition give the same result again, while under one block seed
    // traditions with different hashes get different seeds.
    return std::uint64_t(blockSeed) ^ stableHash64(tradition);
}
