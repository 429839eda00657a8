/*
 * Prepares and carries out the linking of a passage to related ones. loadNewStudyConnectData looks
 * up the references, leaves out targets already linked and gives data only when at least one card
 * remains. ConnectCards and ConnectSelection keep the cards and the chosen types, tied together by
 * list index, and commitConnections writes the choices to the store. Cards and linked passages are
 * matched through refKey over the book's display name, not its id.
 */
#include "features/study/application/new_study_connect.h"

#include "services/backend/backend_config.h"
#include "services/bible/bible_text_source.h"
#include "services/bible/cross_reference_service.h"
#include "services/study/bible_study_store.h"
#include "utils/count_label.h"
#include "utils/errors.h"
#include "utils/log.h"

#include <QSet>

#include <algorithm>

namespace {

const QString kConnectTranslation = QStringLiteral("kjv");

// The source verse is left out, so two verses of a range that point at the same target give the
// same key.
QString connectTargetKey(const CrossReference &xref)
{
    return xref.targetBook + QLatin1Char('|') + QString::number(xref.targetChapter) + QLatin1Char('|')
        + QString::number(xref.targetVerseStart) + QLatin1Char('|') + QString::number(xref.targetVerseEnd);
}

QString connectBookName(const BibleTextSource &text, const QString &bookId)
{
    const std::optional<BibleBookMeta> book = text.getBookMeta(bookId, kConnectTranslation);
    return book ? book->name : bookId;
}

} // namespace

QString connectSourceLabel(const BibleReference &reference)
{
    QString label
        = reference.book + QLatin1Char(' ') + QString::number(reference.chapter) + QLatin1Char(':') + QString::number(reference.verseStart);
    // An end equal to the start is not shown: 5:6 to 11 gives "5:6–11" with an en dash, 5:8 to 8
    // gives "5:8".
    if (reference.verseEnd && *reference.verseEnd != reference.verseStart) {
        label += QChar(0x2013) + QString::number(*reference.verseEnd);
    }
    return label;
}

QList<CrossReference> dedupeCrossRefsByTarget(const QList<CrossReference> &references)
{
    QList<CrossReference> kept;
    QSet<QString> seen;
    for (const CrossReference &xref : references) {
        const QString key = connectTargetKey(xref);
        if (!seen.contains(key)) {
            seen.insert(key);
            kept.append(xref);
        }
    }
    // Stable, so targets with equal votes stay in the order they were found.
    std::stable_sort(kept.begin(), kept.end(), [](const CrossReference &a, const CrossReference &b) { return a.votes > b.votes; });
    return kept;
}

Task<QList<CrossReference>> rangeCrossRefs(QString bookId, BibleReference reference, CrossReferenceService *service)
{
    CrossReferenceService &source = service ? *service : CrossReferenceService::instance();
    const int first = reference.verseStart;
    const int last = reference.verseEnd.value_or(first);
    QList<CrossReference> found;
    // A span asks for the chapter once and filters by source verse, both ends included: verses 7
    // to 9 keep what starts at 7, 8 or 9. A single verse, or an end before the start, looks up the
    // start verse alone.
    if (first < last) {
        auto chapter = source.lookupRange(bookId, reference.chapter);
        const QList<CrossReference> all = co_await chapter;
        for (const CrossReference &xref : all) {
            if (xref.sourceVerse >= first && xref.sourceVerse <= last) {
                found.append(xref);
            }
        }
    } else {
        auto verse = source.lookup(bookId, reference.chapter, first);
        found = co_await verse;
    }
    co_return dedupeCrossRefsByTarget(found);
}

Task<std::optional<NewStudyConnectData>> loadNewStudyConnectData(BibleStudyStore *store, QString passageId, NewStudyConnectDeps deps)
{
    if (!store) {
        co_return std::nullopt;
    }
    const std::optional<BiblePassage> passage = store->getPassageById(passageId);
    if (!passage) {
        co_return std::nullopt;
    }
    BibleTextSource &text = deps.text ? *deps.text : BibleTextSource::app();
    // The book lookup and the card names below read this translation's index, so it has to be
    // loaded before them.
    if (!text.isBibleLoaded(kConnectTranslation)) {
        try {
            auto loading = text.loadBibleData(kConnectTranslation);
            co_await loading;
        } catch (const std::exception &error) {
            debugPrint(QStringLiteral("[ConnectSheet] the KJV could not be loaded: %1").arg(errorMessage(error)));
            co_return std::nullopt;
        }
    }
    const BibleReference reference = passage->reference;
    const std::optional<QString> bookId = resolveCrossRefBookId(reference.book, &text);
    if (!bookId) {
        co_return std::nullopt;
    }
    auto gathering = rangeCrossRefs(*bookId, reference, deps.crossRefs);
    const QList<CrossReference> found = co_await gathering;
    // A check supplied in `deps` takes precedence over the global one.
    const bool configured = deps.backendConfigured ? deps.backendConfigured() : isBackendConfigured();
    // This only explains an empty result in the log. Control goes on, and the empty card list ends
    // the load further down.
    if (found.isEmpty() && !configured) {
        debugPrint(
            QStringLiteral("[ConnectSheet] Supabase is not configured \u2014 cross-reference suggestions are unavailable in this run."));
    }
    // Read after the waits above, so links added in the meantime are counted as well.
    const QStringList linkedList = linkedTargetKeys(*store, passageId);
    const QSet<QString> linked(linkedList.begin(), linkedList.end());
    QList<ResolvedXref> cards;
    for (const CrossReference &xref : found) {
        const QString bookName = connectBookName(text, xref.targetBook);
        // Linked targets are passed over before the cards are counted and take up no place. As
        // `found` is sorted by votes, the cards are the most voted targets among the unlinked
        // ones.
        if (linked.contains(refKey(bookName, xref.targetChapter, xref.targetVerseStart, xref.targetVerseEnd))) {
            continue;
        }
        cards.append(ResolvedXref{xref, bookName, QString()});
        // The list grows by one card at a time, so testing for equality is enough to stop at the
        // limit.
        if (cards.size() == kNewStudyConnectMaxCards) {
            break;
        }
    }
    if (cards.isEmpty()) {
        debugPrint(QStringLiteral("[ConnectSheet] no unlinked suggestions for %1 %2:%3 (%4 cross-refs found) \u2014 skipping the sheet.")
                       .arg(reference.book)
                       .arg(reference.chapter)
                       .arg(reference.verseStart)
                       .arg(found.size()));
        co_return std::nullopt;
    }
    // Built field by field: GCC 12 frees a braced temporary of a co_return twice.
    NewStudyConnectData data;
    data.sourceLabel = connectSourceLabel(reference);
    data.bookId = *bookId;
    data.reference = reference;
    data.xrefs = cards;
    co_return data;
}

bool ConnectSelection::contains(int index) const
{
    return typeOf(index).has_value();
}

std::optional<ReferenceType> ConnectSelection::typeOf(int index) const
{
    for (const auto &[i, type] : m_entries) {
        if (i == index) {
            return type;
        }
    }
    return std::nullopt;
}

// Keeps at most one entry per index. Changing the type of a ticked card leaves its entry in place;
// a newly ticked card goes to the end.
void ConnectSelection::set(int index, ReferenceType type)
{
    for (auto &entry : m_entries) {
        if (entry.first == index) {
            entry.second = type;
            return;
        }
    }
    m_entries.append({index, type});
}

void ConnectSelection::remove(int index)
{
    m_entries.removeIf([index](const auto &entry) { return entry.first == index; });
}

// Unticking forgets the chosen type: a card set to another type comes back as `related` when it is
// ticked again.
void ConnectSelection::toggle(int index)
{
    if (contains(index)) {
        remove(index);
    } else {
        set(index, ReferenceType::related);
    }
}

// Goes together with putting one card at the front of the list: entries for cards 0 and 2 become 1
// and 3 and still mean the same cards.
void ConnectSelection::shiftOne()
{
    for (auto &entry : m_entries) {
        ++entry.first;
    }
}

// Votes, source verse and text play no part, so a passage picked by hand matches a suggested card
// for the same verses.
QString connectCardKey(const ResolvedXref &card)
{
    return refKey(card.bookName, card.xref.targetChapter, card.xref.targetVerseStart, card.xref.targetVerseEnd);
}

void ConnectCards::addCard(const ResolvedXref &card)
{
    const QString key = connectCardKey(card);
    for (int i = 0; i < items.size(); ++i) {
        if (connectCardKey(items[i]) == key) {
            // A card already listed is not added again. It gets ticked if it was not, and a type
            // chosen earlier is left alone.
            if (!selected.contains(i)) {
                selected.set(i, ReferenceType::related);
            }
            return;
        }
    }
    // Existing entries move up before the new card is ticked; done the other way round, the new
    // tick at 0 would be shifted to 1 and point at the wrong card.
    selected.shiftOne();
    items.prepend(card);
    selected.set(0, ReferenceType::related);
}

// Gives a passage picked by hand the same shape as a found reference, with zero votes, so cards
// and commitConnections can treat both alike.
CrossReference customPassageCrossRef(const QString &bookId, int chapter, int firstVerse, int lastVerse, int sourceVerse)
{
    CrossReference xref;
    xref.sourceVerse = sourceVerse;
    xref.targetBook = bookId;
    xref.targetChapter = chapter;
    xref.targetVerseStart = firstVerse;
    xref.targetVerseEnd = lastVerse;
    xref.votes = 0;
    return xref;
}

QString connectButtonLabel(int ticked)
{
    if (ticked == 0) {
        return QStringLiteral("Not now");
    }
    return QStringLiteral("Add ") + countLabel(ticked, QStringLiteral("connection")) + QStringLiteral(" & open study");
}

QString connectHeaderLine(int found, const QString &sourceLabel)
{
    // The last two values go in through one arg call, so a "%" followed by a digit in the source
    // label is not taken for a placeholder.
    return QStringLiteral("We found %1 related %2 for %3.").arg(found).arg(countNoun(found, QStringLiteral("verse")), sourceLabel);
}

QString connectTopicsLine(const QList<Topic> &topics)
{
    if (topics.isEmpty()) {
        return QString();
    }
    QStringList names;
    for (const Topic &topic : topics) {
        names.append(topic.name);
    }
    return QStringLiteral("Topics carried over: ") + names.join(QStringLiteral(", "));
}

// The lists are taken by value because the coroutine goes on reading them after its waits, when
// the caller's own may be gone.
Task<bool> commitConnections(BibleStudyStore *store, QString passageId, QList<ResolvedXref> items,
    QList<std::pair<int, ReferenceType>> selected, BibleTextSource *text)
{
    if (!store) {
        co_return false;
    }
    // Collected once before the first link, so every target linked below is given the same topics.
    QStringList topicIds;
    for (const Topic &topic : store->getTopicsForPassage(passageId)) {
        topicIds.append(topic.id);
    }
    try {
        for (qsizetype n = 0; n < selected.size(); ++n) {
            const int index = selected[n].first;
            const ReferenceType type = selected[n].second;
            // An index that fits no card is passed over and the remaining choices still go
            // through.
            if (index < 0 || index >= items.size()) {
                continue;
            }
            const CrossReference xref = items[index].xref;
            auto ensuring = store->ensurePassageForRange(
                xref.targetBook, xref.targetChapter, xref.targetVerseStart, xref.targetVerseEnd, kConnectTranslation, text);
            const std::optional<QString> target = co_await ensuring;
            // A target for which the store gives no passage id is skipped too, and does not turn
            // the result to false.
            if (!target) {
                continue;
            }
            auto linking = store->addReference(passageId, *target, type);
            co_await linking;
            for (qsizetype t = 0; t < topicIds.size(); ++t) {
                auto tagging = store->assignTopicToPassage(*target, topicIds[t]);
                co_await tagging;
            }
        }
    } catch (const std::exception &error) {
        // The first exception ends the loop. Links and topics written for earlier choices are not
        // taken back here, so false does not mean that nothing was stored.
        debugPrint(QStringLiteral("[ConnectSheet] connecting %1 failed: %2").arg(passageId, errorMessage(error)));
        co_return false;
    }
    co_return true;
}
