#include "features/review/application/quiz_why_evidence.h"

#include "constants/bible_translations.h"
#include "services/bible/bible_json_service.h"
#include "services/bible/translation_store.h"
#include "services/bible_canon.h"
#include "services/commentary/commentary_catalog_service.h"
#include "services/commentary/leading_snippet.h"
#include "services/study/bible_study_store.h"
#include "utils/errors.h"
#include "utils/log.h"

#include <QHash>
#include <QSet>
#include <QUrl>
#include <QUrlQuery>

bool QuizWhySource::hasSection() const
{
    return documentId && !documentId->isEmpty() && sectionId && !sectionId->isEmpty();
}

bool QuizWhySource::hasLink() const
{
    return link && !link->isEmpty() && linkLabel.has_value();
}

QuizWhySource QuizWhySource::fromCard(const ReviewCard &card, const SentenceExercise &exercise, StudyLanguage language)
{
    QuizWhySource source;
    const QString linkText = card.link.value_or(QString());
    if (!exercise.verses.isEmpty()) {
        source.verses = exercise.verses;
    } else if (const std::optional<QuizVerseRef> ref = QuizVerseRef::parseBibleLink(linkText)) {
        source.verses = {*ref};
    }
    const QUrl url(linkText, QUrl::StrictMode);
    if (!url.isValid()) {
        return source;
    }
    const QStringList segments = url.path().split(QLatin1Char('/'), Qt::SkipEmptyParts);
    if (segments.size() >= 2 && segments[0] == QLatin1String("confessions")) {
        source.documentId = segments[1];
        const QUrlQuery query(url);
        if (query.hasQueryItem(QStringLiteral("section"))) {
            source.sectionId = query.queryItemValue(QStringLiteral("section"), QUrl::FullyDecoded);
        }
        return source;
    }
    if (segments.size() >= 2 && segments[0] == QLatin1String("lexicon")) {
        const QString term = (card.term ? *card.term : card.extra.value_or(QString())).trimmed();
        const bool spanish = language == StudyLanguage::es;
        if (term.isEmpty()) {
            source.linkLabel = spanish ? QStringLiteral("Abrir en el Léxico") : QStringLiteral("Open in the Lexicon");
        } else {
            source.linkLabel = spanish ? QStringLiteral("Abrir ") + term + QStringLiteral(" en el Léxico")
                                       : QStringLiteral("Open ") + term + QStringLiteral(" in the Lexicon");
        }
        source.link = linkText;
    }
    return source;
}

namespace {

Task<QuizWhyLines> quizWhyAppLines(QuizVerseRef ref, QString translationId)
{
    const VerseTexts chapter = co_await BibleJsonService::instance().getChapterScripture(ref.book, ref.chapter, translationId.toLower());
    const QList<int> numbers = ref.numbers();
    QuizWhyLines lines;
    for (const auto &[number, text] : chapter) {
        if (numbers.contains(number) && !text.trimmed().isEmpty()) {
            lines.append({number, text});
        }
    }
    co_return lines;
}

Task<QList<CommentaryEntry>> quizWhyAppCommentaries(QuizVerseRef ref, QuizWhyLoader::InstalledCommentaries installed)
{
    co_await BibleCanon::instance().books();
    const QString name = BibleCanon::instance().nameOf(ref.book);
    QList<CommentaryEntry> entries;
    if (installed) {
        entries = installed(name, ref.chapter, ref.verse);
    }
    try {
        entries += co_await CommentaryCatalogService::instance().catalogCommentariesForVerse(name, ref.book, ref.chapter, ref.verse);
    } catch (const std::exception &error) {
        debugPrint(QStringLiteral("[QuizWhy] online commentaries not found: ") + errorMessage(error));
    }
    co_return entries;
}

Task<std::optional<QuizWhyOwnSection>> quizWhyAppSection(QString documentId, QString sectionId)
{
    const ConfessionDocument document = co_await ConfessionLibraryService::instance().loadDocument(documentId);
    const std::optional<ConfessionSection> section = document.sectionById(sectionId);
    if (!section) {
        co_return std::nullopt;
    }
    co_return QuizWhyOwnSection{document, *section};
}

Task<> quizWhyStartCanon()
{
    try {
        co_await BibleCanon::instance().books();
    } catch (const std::exception &error) {
        debugPrint(QStringLiteral("[QuizWhy] book list not loaded: ") + errorMessage(error));
    }
}

Task<std::optional<QuizWhyOwnSection>> quizWhySectionOf(QuizWhyLoader loader, QuizWhySource source)
{
    if (!source.hasSection() || !loader.loadSection) {
        co_return std::nullopt;
    }
    try {
        co_return co_await loader.loadSection(*source.documentId, *source.sectionId);
    } catch (const std::exception &error) {
        debugPrint(QStringLiteral("[QuizWhy] own section not loaded: ") + errorMessage(error));
    }
    co_return std::nullopt;
}

Task<QuizWhyLines> quizWhyLinesOf(QuizWhyLoader loader, QuizVerseRef ref)
{
    try {
        co_return co_await loader.chapterLines(ref);
    } catch (const std::exception &error) {
        debugPrint(QStringLiteral("[QuizWhy] verses not loaded: ") + errorMessage(error));
    }
    co_return QuizWhyLines{};
}

Task<QList<ConfessionDocumentMatch>> quizWhyConfessionsOf(
    QuizWhyLoader loader, QList<QuizVerseRef> refs, std::optional<QuizWhyOwnSection> own)
{
    QList<QList<ConfessionDocumentMatch>> lists;
    for (const QuizVerseRef &ref : refs.mid(0, QuizWhyLoader::kMaxReferences)) {
        for (int verse : ref.numbers()) {
            lists.append(co_await loader.documentsForVerse(ref.book, ref.chapter, verse));
        }
    }
    co_return mergeConfessionMatches(lists, own);
}

Task<QuizWhyVoices> quizWhyVoicesOf(QuizWhyLoader loader, QList<QuizVerseRef> refs)
{
    for (const QuizVerseRef &ref : refs.mid(0, QuizWhyLoader::kMaxReferences)) {
        const QList<CommentaryVoice> voices = quizWhyVoices(co_await loader.commentariesForVerse(ref));
        if (!voices.isEmpty()) {
            co_return QuizWhyVoices{ref, voices};
        }
    }
    co_return QuizWhyVoices{};
}

} // namespace

QuizWhyLoader QuizWhyLoader::app(InstalledCommentaries installed, const QString &translationId)
{
    // Labels carry the books' display names once the list is in.
    fireAndForget(quizWhyStartCanon(), QStringLiteral("quiz why book list"));
    QuizWhyLoader loader;
    loader.chapterLines = [translationId](QuizVerseRef ref) { return quizWhyAppLines(std::move(ref), translationId); };
    loader.documentsForVerse = [](QString bookId, int chapter, int verse) {
        return ConfessionLibraryService::instance().findDocumentsForVerse(std::move(bookId), chapter, verse);
    };
    loader.commentariesForVerse = [installed](QuizVerseRef ref) { return quizWhyAppCommentaries(std::move(ref), installed); };
    loader.loadSection
        = [](QString documentId, QString sectionId) { return quizWhyAppSection(std::move(documentId), std::move(sectionId)); };
    loader.bookName = [](const QString &bookId) { return BibleCanon::instance().nameOf(bookId); };
    loader.translationLabel = translationId.toUpper();
    return loader;
}

Task<std::optional<QuizWhyOwnSection>> QuizWhyLoader::section(const QuizWhySource &source) const
{
    return quizWhySectionOf(*this, source);
}

QList<QuizVerseRef> QuizWhyLoader::refs(const QuizWhySource &source, const std::optional<QuizWhyOwnSection> &own)
{
    if (!source.verses.isEmpty()) {
        return source.verses;
    }
    if (!own) {
        return {};
    }
    return sectionProofRefs(own->section);
}

QuizWhyPassages QuizWhyLoader::passages(const QList<QuizVerseRef> &refs) const
{
    QuizWhyPassages result;
    result.given = int(refs.size());
    for (const QuizVerseRef &ref : refs.mid(0, kMaxReferences)) {
        result.passages.append(QuizWhyPassage{ref, ref.reference(bookName ? bookName(ref.book) : ref.book), share(lines(ref))});
    }
    return result;
}

Task<QuizWhyLines> QuizWhyLoader::lines(const QuizVerseRef &ref) const
{
    return quizWhyLinesOf(*this, ref);
}

Task<QList<ConfessionDocumentMatch>> QuizWhyLoader::confessions(
    const QList<QuizVerseRef> &refs, const std::optional<QuizWhyOwnSection> &own) const
{
    return quizWhyConfessionsOf(*this, refs, own);
}

Task<QuizWhyVoices> QuizWhyLoader::voices(const QList<QuizVerseRef> &refs) const
{
    return quizWhyVoicesOf(*this, refs);
}

QuizWhyLoader quizWhyLoaderFrom(
    const TranslationStore *translations, const BibleStudyStore *study, const std::optional<QString> &translationId)
{
    std::optional<QString> id = translationId;
    if (!id && translations) {
        try {
            id = resolveAnalysisTranslation(translations->translationId());
        } catch (const std::exception &) {
            id.reset();
        }
    }
    QuizWhyLoader::InstalledCommentaries installed;
    if (study) {
        installed
            = [study](const QString &bookName, int chapter, int verse) { return study->getCommentariesForVerse(bookName, chapter, verse); };
    }
    return QuizWhyLoader::app(installed, id.value_or(QStringLiteral("kjv")));
}

QList<QuizVerseRef> sectionProofRefs(const ConfessionSection &section)
{
    QList<QuizVerseRef> refs;
    QSet<QString> seen;
    for (const ConfessionProofText &proof : section.uniqueProofTexts()) {
        const std::optional<QuizVerseRef> ref = proofTextRef(proof);
        if (!ref) {
            continue;
        }
        const QString key = ref->book + QLatin1Char(' ') + QString::number(ref->chapter) + QLatin1Char(':') + QString::number(ref->verse);
        if (seen.contains(key)) {
            continue;
        }
        seen.insert(key);
        refs.append(*ref);
    }
    return refs;
}

std::optional<QuizVerseRef> proofTextRef(const ConfessionProofText &proof)
{
    if (!proof.verseStart || proof.bookId.isEmpty()) {
        return std::nullopt;
    }
    const int first = *proof.verseStart;
    const bool oneChapter = !proof.chapterEnd || *proof.chapterEnd == proof.chapterStart;
    const int end = oneChapter && proof.verseEnd ? std::max(first, *proof.verseEnd) : first;
    return QuizVerseRef{proof.bookId, proof.chapterStart, first, end};
}

QList<ConfessionDocumentMatch> mergeConfessionMatches(
    const QList<QList<ConfessionDocumentMatch>> &lists, const std::optional<QuizWhyOwnSection> &own)
{
    QStringList order;
    QHash<QString, ConfessionDocumentMatch> byDocument;
    QSet<QString> seen;
    auto add = [&](const ConfessionDocument &document, const ConfessionSection &section) {
        const QString id = document.meta.id;
        const QString pair = id + QLatin1Char(':') + section.id;
        if (seen.contains(pair)) {
            return;
        }
        seen.insert(pair);
        if (!byDocument.contains(id)) {
            order.append(id);
            byDocument.insert(id, ConfessionDocumentMatch{document, {}});
        }
        byDocument[id].sections.append(section);
    };
    if (own) {
        add(own->document, own->section);
    }
    for (const QList<ConfessionDocumentMatch> &list : lists) {
        for (const ConfessionDocumentMatch &match : list) {
            for (const ConfessionSection &section : match.sections) {
                add(match.document, section);
            }
        }
    }
    QList<ConfessionDocumentMatch> merged;
    for (const QString &id : order) {
        merged.append(byDocument.value(id));
    }
    return merged;
}

QList<CommentaryVoice> quizWhyVoices(const QList<CommentaryEntry> &entries)
{
    QList<CommentaryVoice> kept;
    for (const CommentaryVoice &voice : groupCommentaryVoices(entries)) {
        if (quizWhyQuotableEntry(voice)) {
            kept.append(voice);
            if (kept.size() == QuizWhyLoader::kMaxVoices) {
                break;
            }
        }
    }
    return kept;
}

std::optional<CommentaryEntry> quizWhyQuotableEntry(const CommentaryVoice &voice)
{
    const QList<CommentaryEntry> candidates
        = voice.hasTranslationVariants() ? voice.entriesFor(CommentaryTranslationVariant::modern) : voice.entries;
    for (const CommentaryEntry &entry : candidates) {
        QString work = entry.work.value_or(QString());
        qsizetype lead = 0;
        while (lead < work.size() && work.at(lead).isSpace()) {
            ++lead;
        }
        if (work.mid(lead).startsWith(QLatin1String("Introduction to "))) {
            continue;
        }
        if (entry.text.trimmed().isEmpty()) {
            continue;
        }
        return entry;
    }
    return std::nullopt;
}

QString quizWhySnippet(const CommentaryVoice &voice)
{
    const std::optional<CommentaryEntry> entry = quizWhyQuotableEntry(voice);
    return entry ? leadingSnippet(entry->text, QuizWhyLoader::kSnippetLength) : QString();
}
