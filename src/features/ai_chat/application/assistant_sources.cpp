#include "features/ai_chat/application/assistant_sources.h"

#include "features/study/application/personal_letter_refs_store.h"
#include "services/bible/bible_json_service.h"
#include "services/confessions/confession_library_service.h"
#include "services/letters/letter_data_service.h"
#include "services/study/bible_study_store.h"
#include "shared/navigation/route_locations.h"
#include "utils/errors.h"
#include "utils/log.h"

#include <QHash>
#include <QSet>
#include <QUrl>

namespace {

QString encodedSourceSegment(const QString &id)
{
    return QString::fromLatin1(QUrl::toPercentEncoding(id));
}

// The commentary indexes key books by their KJV names.
QString sourcesCommentaryBookName(const QString &bookId, const BibleJsonService &texts)
{
    if (texts.isBibleLoaded(QStringLiteral("kjv"))) {
        for (const BibleBookMeta &book : texts.getBibleIndex(QStringLiteral("kjv")).books) {
            if (book.id == bookId) {
                return book.name;
            }
        }
    }
    return bookId;
}

} // namespace

QString assistantHymnRoute(const QString &hymnId)
{
    return nowPlayingLocation(hymnId);
}

QString assistantLetterRoute(const QString &letterId)
{
    return QStringLiteral("/letters/") + encodedSourceSegment(letterId);
}

QString assistantConfessionRoute(const QString &documentId, const QString &sectionId)
{
    return QStringLiteral("/confessions/") + encodedSourceSegment(documentId) + QStringLiteral("?section=")
        + encodedSourceSegment(sectionId);
}

AssistantSources AssistantSources::copyWith(
    std::optional<QList<AssistantSourceItem>> newConfessions, std::optional<QList<AssistantSourceItem>> newLetters) const
{
    AssistantSources copy = *this;
    if (newConfessions) {
        copy.confessions = std::move(*newConfessions);
    }
    if (newLetters) {
        copy.letters = std::move(*newLetters);
    }
    return copy;
}

AssistantSources assistantSourcesSync(const AssistantSourcesDeps &deps, const DetectedVerse &verse)
{
    AssistantSources sources;
    const BibleStudyStore *study = deps.study;
    if (!study) {
        return sources;
    }
    const QString &book = verse.bookId;
    const int chapter = verse.chapter;
    const int number = verse.verseStart;
    const BibleJsonService &texts = deps.texts ? *deps.texts : BibleJsonService::instance();

    for (const CommentaryEntry &entry : study->getCommentariesForVerse(sourcesCommentaryBookName(book, texts), chapter, number)) {
        sources.commentaries.append(AssistantSourceItem{entry.author, entry.work, std::nullopt, std::nullopt, {}});
    }

    QSet<QString> hymnIds;
    for (const HymnLookupResult &result : study->getHymnsForVerse(book, chapter, number)) {
        if (hymnIds.contains(result.hymn.id)) {
            continue;
        }
        hymnIds.insert(result.hymn.id);
        QStringList parts;
        if (result.hymn.author && !result.hymn.author->isEmpty()) {
            parts.append(*result.hymn.author);
        }
        if (result.hymnal && !result.hymnal->name.isEmpty()) {
            parts.append(result.hymnal->name);
        }
        AssistantSourceItem item;
        item.title = result.hymn.title;
        if (!parts.isEmpty()) {
            item.subtitle = parts.join(QStringLiteral(" · "));
        }
        item.route = assistantHymnRoute(result.hymn.id);
        if (result.hymnal) {
            item.traditions = {result.hymnal->tradition};
        }
        sources.hymns.append(std::move(item));
    }

    for (const VerseNoteOnVerse &found : study->getVerseNoteAppearancesForVerse(book, chapter, number)) {
        const QString title = found.note.title.trimmed().isEmpty() ? QStringLiteral("Untitled note") : found.note.title;
        std::optional<QString> subtitle;
        if (const qsizetype count = found.note.topicIds.size(); count > 0) {
            subtitle = QString::number(count) + (count == 1 ? QStringLiteral(" topic") : QStringLiteral(" topics"));
        }
        sources.notes.append(AssistantSourceItem{title, subtitle, std::nullopt, std::nullopt, {}});
    }
    return sources;
}

Task<AssistantSources> loadAssistantSources(AssistantSourcesDeps deps, DetectedVerse verse)
{
    const AssistantSources synchronous = assistantSourcesSync(deps, verse);
    // Both start before either is awaited, so the two lookups run together.
    auto confessionsTask = assistantConfessionsFor(verse, deps.confessions);
    auto lettersTask = lettersForVerse(deps.letterLinks, verse, deps.loadLetters);
    QList<AssistantSourceItem> confessions = co_await confessionsTask;
    QList<AssistantSourceItem> letters = co_await lettersTask;
    co_return synchronous.copyWith(std::move(confessions), std::move(letters));
}

Task<QList<AssistantSourceItem>> lettersForVerse(
    PersonalLetterRefsStore *links, DetectedVerse verse, AssistantLetterCatalogLoader loadLetters)
{
    LetterLibrary library;
    try {
        auto loading = loadLetters ? loadLetters() : LetterDataService::instance().loadCatalogFull();
        library = co_await loading;
    } catch (const std::exception &error) {
        debugPrint(QStringLiteral("[AssistantSources] letters unavailable: ") + errorMessage(error));
    }
    // Read after the wait: the user's links as they are now.
    QStringList ids;
    for (const LetterScriptureRef &ref : library.scriptureRefs) {
        if (ref.covers(verse.bookId, verse.chapter, verse.verseStart)) {
            ids.append(ref.letterId);
        }
    }
    if (links) {
        for (const PersonalLetterRef &link : links->forVerse(verse.bookId, verse.chapter, verse.verseStart)) {
            ids.append(link.letterId);
        }
    }
    QHash<QString, qsizetype> byId;
    for (qsizetype i = 0; i < library.letters.size(); ++i) {
        byId.insert(library.letters[i].id, i);
    }
    QList<AssistantSourceItem> items;
    QSet<QString> listed;
    for (const QString &id : ids) {
        const auto found = byId.constFind(id);
        if (found == byId.constEnd() || listed.contains(id)) {
            continue;
        }
        listed.insert(id);
        const Letter &letter = library.letters[*found];
        AssistantSourceItem item;
        item.title = letter.shortTitle && !letter.shortTitle->isEmpty() ? *letter.shortTitle : letter.title;
        item.subtitle = letter.author;
        item.route = assistantLetterRoute(id);
        if (const auto portrait = library.portraitsByLetter.constFind(id); portrait != library.portraitsByLetter.constEnd()) {
            item.portrait = *portrait;
        }
        item.traditions = {letter.tradition};
        items.append(std::move(item));
    }
    co_return items;
}

Task<QList<AssistantSourceItem>> assistantConfessionsFor(DetectedVerse verse, ConfessionLibraryService *confessions)
{
    ConfessionLibraryService &service = confessions ? *confessions : ConfessionLibraryService::instance();
    QList<ConfessionDocumentMatch> matches;
    try {
        auto finding = service.findDocumentsForVerse(verse.bookId, verse.chapter, verse.verseStart);
        matches = co_await finding;
    } catch (const std::exception &error) {
        debugPrint(QStringLiteral("[AssistantSources] confessions unavailable: ") + errorMessage(error));
    }
    QList<AssistantSourceItem> items;
    for (const ConfessionDocumentMatch &match : matches) {
        for (const ConfessionSection &section : match.sections) {
            items.append(AssistantSourceItem{
                match.document.meta.title, section.label, assistantConfessionRoute(match.document.meta.id, section.id), std::nullopt, {}});
        }
    }
    co_return items;
}
