/*
 * Finds cross-references and prepares them for display and for linking. One path loads the list
 * for a verse, with book names and texts, which can then be reduced to the references not yet
 * linked. The other asks about several verses of a passage and merges the answers into one ranked
 * list of suggestions. A chosen reference becomes an in-app location carrying both ends of the
 * link. The service and the text source are optional arguments that fall back to the app's own.
 */
#include "features/study/application/cross_reference_lists.h"

#include "constants/bible_translations.h"
#include "services/bible/bible_text_source.h"
#include "services/bible/cross_reference_service.h"

#include <QHash>
#include <QSet>
#include <QUrl>

#include <algorithm>
#include <vector>

namespace {

CrossReferenceService &crossReferenceServiceOr(CrossReferenceService *service)
{
    return service ? *service : CrossReferenceService::instance();
}

// The source must not be null here; the caller settles the fallback first. The translation id is
// taken by value so that it stays valid while the load is suspended.
Task<> ensureCrossReferenceTranslation(BibleTextSource *text, QString translationId)
{
    if (!text->isBibleLoaded(translationId)) {
        auto loading = text->loadBibleData(translationId);
        co_await loading;
    }
}

// A whole number written with digits only; none otherwise.
std::optional<int> suggestionNumber(const QString &text)
{
    if (text.isEmpty()) {
        return std::nullopt;
    }
    // toInt alone would also accept a sign or surrounding blanks, as in "+3" or " 3". Digits too
    // large for an int pass this loop and are refused by `ok` below.
    for (const QChar c : text) {
        if (!c.isDigit()) {
            return std::nullopt;
        }
    }
    bool ok = false;
    const int value = text.toInt(&ok);
    return ok ? std::optional<int>(value) : std::nullopt;
}

} // namespace

QString crossReferenceCreditLine()
{
    return QStringLiteral("Cross-references: ") + kCrossReferenceSourceName + QStringLiteral(" (") + kCrossReferenceSourceLicence
        + QLatin1Char(')');
}

QString noCrossReferencesMessage()
{
    return QStringLiteral("No ") + kCrossReferenceSourceShortName + QStringLiteral(" cross-references for this passage.");
}

QString crossReferenceSuggestionsEyebrow()
{
    return kCrossReferenceSourceShortName + QStringLiteral(" suggestions");
}

Task<CrossReferenceListLoad> loadCrossReferenceList(
    CrossReferenceListArgs args, QString readerTranslation, CrossReferenceService *service, BibleTextSource *text)
{
    BibleTextSource *source = text ? text : &BibleTextSource::app();
    const QString translation = resolveAnalysisTranslation(readerTranslation);
    // The loads run one after the other, so when both translations are the same the second check
    // comes after the first load has ended.
    auto kjv = ensureCrossReferenceTranslation(source, QStringLiteral("kjv"));
    co_await kjv;
    auto reading = ensureCrossReferenceTranslation(source, translation);
    co_await reading;

    CrossReferenceListLoad load;
    load.bookId = resolveCrossRefBookId(args.book, source);
    // An unknown book returns with no book id and an empty list. A known book without references
    // also has an empty list, but its book id is set, so the two can be told apart.
    if (!load.bookId) {
        co_return load;
    }
    auto lookup = crossReferenceServiceOr(service).lookup(*load.bookId, args.chapter, args.verse);
    const QList<CrossReference> references = co_await lookup;

    // Every target's name first (the KJV index is loaded), then all texts at once.
    for (const CrossReference &xref : references) {
        load.references.append(resolveCrossRefLabel(xref, source));
    }
    std::vector<Task<QString>> texts;
    texts.reserve(size_t(references.size()));
    for (const CrossReference &xref : references) {
        texts.push_back(crossRefText(xref, translation, source));
    }
    // texts[i] belongs to references[i], so the awaits follow the index and every text lands on
    // its own reference, whichever is ready first.
    for (size_t i = 0; i < texts.size(); ++i) {
        load.references[qsizetype(i)].text = co_await texts[i];
    }
    co_return load;
}

QList<ResolvedXref> unlinkedCrossReferences(const QList<ResolvedXref> &references, const QStringList &linkedKeys)
{
    const QSet<QString> linked(linkedKeys.begin(), linkedKeys.end());
    QList<ResolvedXref> unlinked;
    for (const ResolvedXref &reference : references) {
        const CrossReference &xref = reference.xref;
        // The key is made from the resolved book name, not from the target's book id, so the
        // linked keys have to be built with the same names to match.
        if (!linked.contains(refKey(reference.bookName, xref.targetChapter, xref.targetVerseStart, xref.targetVerseEnd))) {
            unlinked.append(reference);
        }
    }
    return unlinked;
}

QString crossReferenceAddLocation(const CrossReference &xref, const CrossReferenceListArgs &args, const std::optional<QString> &bookId)
{
    QList<std::pair<QString, QString>> pairs{
        {QStringLiteral("toBook"), xref.targetBook},
        {QStringLiteral("toChapter"), QString::number(xref.targetChapter)},
        {QStringLiteral("toVerseStart"), QString::number(xref.targetVerseStart)},
        {QStringLiteral("toVerseEnd"), QString::number(xref.targetVerseEnd)},
    };
    // A stored passage is named by its id alone. Otherwise the source verses are spelled out:
    // verse 16 without a range gives fromVerse=16 and fromVerseEnd=16, while a range of 16 to 18
    // gives 16 and 18.
    if (args.passageId) {
        pairs.append({QStringLiteral("passageId"), *args.passageId});
    } else {
        pairs.append({QStringLiteral("fromBook"), bookId.value_or(args.book)});
        pairs.append({QStringLiteral("fromChapter"), QString::number(args.chapter)});
        pairs.append({QStringLiteral("fromVerse"), QString::number(args.rangeStart.value_or(args.verse))});
        pairs.append({QStringLiteral("fromVerseEnd"), QString::number(args.rangeEnd.value_or(args.verse))});
    }
    QStringList query;
    for (const auto &[name, value] : pairs) {
        // Values are encoded one by one before joining, so an "&" or "=" inside a value cannot
        // split the query.
        query.append(name + QLatin1Char('=') + QString::fromUtf8(QUrl::toPercentEncoding(value)));
    }
    return QStringLiteral("/add-reference?") + query.join(QLatin1Char('&'));
}

std::optional<SuggestionPassage> parseSuggestionPassageId(const QString &passageId)
{
    const QStringList parts = passageId.split(QLatin1Char('_'));
    if (parts.size() < 3) {
        return std::nullopt;
    }
    const std::optional<int> chapter = suggestionNumber(parts.at(1));
    const QString verses = parts.at(2);
    const qsizetype dash = verses.indexOf(QLatin1Char('-'));
    const std::optional<int> first = suggestionNumber(dash < 0 ? verses : verses.left(dash));
    if (!chapter || !first) {
        return std::nullopt;
    }
    // A last verse that is missing or not a number falls back to the first: "john_3_16-18" ends at
    // 18, while "john_3_16" and "john_3_16-x" both end at 16.
    const std::optional<int> last = dash < 0 ? std::nullopt : suggestionNumber(verses.mid(dash + 1));
    return SuggestionPassage{parts.at(0), *chapter, *first, last.value_or(*first)};
}

QList<CrossReference> mergeCrossReferenceSuggestions(const QList<QList<CrossReference>> &perVerse)
{
    // The hash has no order of its own, so this list remembers when each target was first seen.
    QList<QString> order;
    QHash<QString, CrossReference> byTarget;
    for (const QList<CrossReference> &answers : perVerse) {
        for (const CrossReference &xref : answers) {
            const QString id = xref.targetPassageId();
            const auto held = byTarget.constFind(id);
            if (held == byTarget.constEnd()) {
                order.append(id);
                byTarget.insert(id, xref);
            } else if (xref.votes > held->votes) {
                // The stronger answer replaces the held one but keeps its place in `order`; on
                // equal votes the earlier answer stays.
                byTarget.insert(id, xref);
            }
        }
    }
    QList<CrossReference> merged;
    merged.reserve(order.size());
    for (const QString &id : order) {
        merged.append(byTarget.value(id));
    }
    // Must be stable, so that ties keep the order of first sight. If one verse gives A 5 votes and
    // B 7, and the next gives A 7, both end at 7 and A stays ahead of B.
    std::stable_sort(merged.begin(), merged.end(), [](const CrossReference &a, const CrossReference &b) { return a.votes > b.votes; });
    return merged;
}

Task<QList<CrossReference>> loadCrossReferenceSuggestions(QString passageId, CrossReferenceService *service)
{
    const std::optional<SuggestionPassage> passage = parseSuggestionPassageId(passageId);
    if (!passage) {
        co_return QList<CrossReference>();
    }
    CrossReferenceService &lookups = crossReferenceServiceOr(service);
    // Caps how many verses are asked, counted from the first. A range written backwards, such as
    // 18-16, puts `last` before the first verse, so nothing is asked and the result is empty.
    const int last = std::min(passage->lastVerse, passage->firstVerse + kCrossReferenceSuggestionVerses - 1);
    std::vector<Task<QList<CrossReference>>> asking;
    for (int verse = passage->firstVerse; verse <= last; ++verse) {
        asking.push_back(lookups.lookup(passage->book, passage->chapter, verse));
    }
    QList<QList<CrossReference>> answers;
    // Answers are gathered in verse order, which the merge relies on to rank ties.
    for (auto &answer : asking) {
        answers.append(co_await answer);
    }
    co_return mergeCrossReferenceSuggestions(answers);
}

QString crossReferenceBookTitle(const QString &bookId)
{
    QStringList parts = bookId.split(QLatin1Char('-'));
    for (QString &part : parts) {
        // An empty id or a doubled hyphen yields an empty part, which has no first character to
        // raise. Otherwise "1-john" becomes "1 John"; a digit is unchanged by upper-casing.
        if (!part.isEmpty()) {
            part[0] = part.at(0).toUpper();
        }
    }
    return parts.join(QLatin1Char(' '));
}

QString crossReferenceSuggestionLabel(const CrossReference &xref)
{
    QString label = crossReferenceBookTitle(xref.targetBook) + QLatin1Char(' ') + QString::number(xref.targetChapter) + QLatin1Char(':')
        + QString::number(xref.targetVerseStart);
    // The end is written only when it lies after the start: 28 to 30 gives "Romans 8:28-30", while
    // 28 to 28 gives "Romans 8:28".
    if (xref.targetVerseEnd > xref.targetVerseStart) {
        label += QLatin1Char('-') + QString::number(xref.targetVerseEnd);
    }
    return label;
}
