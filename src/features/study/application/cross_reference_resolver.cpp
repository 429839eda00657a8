/*
 * Turns raw cross references into rows ready to show. A book written by id or name is matched
 * against the loaded book indexes, the target gets its display name, and its text is read
 * asynchronously. resolveCrossRef chains the label step and the text step: a failed text read is
 * logged and leaves the text empty, while a failure in the label step reaches the caller. Stored
 * links are reduced to refKey strings so that callers can compare them with suggestions.
 */
#include "features/study/application/cross_reference_resolver.h"

#include "services/bible/bible_text_source.h"
#include "services/study/bible_study_store.h"
#include "utils/errors.h"
#include "utils/log.h"

#include <QSet>

namespace {

const QString kResolverIndexTranslation = QStringLiteral("kjv");

const BibleTextSource &resolverText(const BibleTextSource *text)
{
    return text ? *text : BibleTextSource::app();
}

// `wanted` must arrive trimmed and lower-cased. Ids are compared as they stand; the index's names
// are lower-cased here.
std::optional<QString> findBookIn(const BibleIndex &index, const QString &wanted)
{
    for (const BibleBookMeta &book : index.books) {
        if (book.id == wanted || book.name.toLower() == wanted) {
            return book.id;
        }
    }
    return std::nullopt;
}

} // namespace

QString ResolvedXref::label() const
{
    QString label
        = bookName + QLatin1Char(' ') + QString::number(xref.targetChapter) + QLatin1Char(':') + QString::number(xref.targetVerseStart);
    if (xref.targetVerseEnd != xref.targetVerseStart) {
        label += QLatin1Char('-') + QString::number(xref.targetVerseEnd);
    }
    return label;
}

QString refKey(const QString &book, int chapter, int firstVerse, int lastVerse)
{
    return book.trimmed().toLower() + QLatin1Char('|') + QString::number(chapter) + QLatin1Char('|') + QString::number(firstVerse)
        + QLatin1Char('|') + QString::number(lastVerse);
}

std::optional<QString> resolveCrossRefBookId(const QString &book, const BibleTextSource *text)
{
    const BibleTextSource &source = resolverText(text);
    const QString wanted = book.trimmed().toLower();
    if (source.isBibleLoaded(kResolverIndexTranslation)) {
        return findBookIn(source.getBibleIndex(kResolverIndexTranslation), wanted);
    }
    for (const std::shared_ptr<const BibleIndex> &index : source.loadedIndexes()) {
        if (!index) {
            continue;
        }
        if (std::optional<QString> id = findBookIn(*index, wanted)) {
            return id;
        }
    }
    return std::nullopt;
}

ResolvedXref resolveCrossRefLabel(const CrossReference &xref, const BibleTextSource *text)
{
    const std::optional<BibleBookMeta> meta = resolverText(text).getBookMeta(xref.targetBook, kResolverIndexTranslation);
    return ResolvedXref{xref, meta ? meta->name : xref.targetBook, QString()};
}

Task<QString> crossRefText(CrossReference xref, QString translationId, BibleTextSource *text)
{
    BibleTextSource &source = text ? *text : BibleTextSource::app();
    try {
        // A range read is used only when the end lies after the start: 5:6-11 goes to
        // getVerseRange, while 5:8-8 reads the start verse through getVerse.
        if (xref.targetVerseStart < xref.targetVerseEnd) {
            auto reading
                = source.getVerseRange(xref.targetBook, xref.targetChapter, xref.targetVerseStart, xref.targetVerseEnd, translationId);
            // Awaited inside the try, so that a failure during the read is caught below and does
            // not leave with the task.
            co_return co_await reading;
        }
        auto reading = source.getVerse(xref.targetBook, xref.targetChapter, xref.targetVerseStart, translationId);
        co_return co_await reading;
    } catch (const std::exception &error) {
        debugPrint(
            QStringLiteral("[CrossRefResolver] no text for %1 in %2: %3").arg(xref.targetPassageId(), translationId, errorMessage(error)));
    }
    co_return QString();
}

Task<ResolvedXref> resolveCrossRef(CrossReference xref, QString translationId, BibleTextSource *text)
{
    // The label comes first, so an index that is not loaded throws before a read is started.
    ResolvedXref resolved = resolveCrossRefLabel(xref, text);
    auto reading = crossRefText(xref, translationId, text);
    resolved.text = co_await reading;
    co_return resolved;
}

QStringList linkedTargetKeys(const BibleStudyStore &store, const QString &passageId)
{
    QStringList keys;
    QSet<QString> seen;
    for (const ReferenceLink &link : store.getReferencesForPassage(passageId)) {
        // The passage may stand at either end of a link, so the end that differs from it is the
        // one to key.
        const QString other = link.fromPassageId == passageId ? link.toPassageId : link.fromPassageId;
        const std::optional<BiblePassage> passage = store.getPassageById(other);
        if (!passage) {
            continue;
        }
        const BibleReference &ref = passage->reference;
        // A missing end verse counts as a span of one verse: Romans 5:8 gives "romans|5|8|8", the
        // key a single-verse target gets too.
        const QString key = refKey(ref.book, ref.chapter, ref.verseStart, ref.verseEnd.value_or(ref.verseStart));
        // Two links can lead to the same verses. The set answers the check and the list keeps the
        // links' order.
        if (!seen.contains(key)) {
            seen.insert(key);
            keys.append(key);
        }
    }
    return keys;
}
