/*
 * Turns typed text into suggestion rows, each with a route to open. assistantSearch first tries to
 * read the text as a scripture reference, then hands over to verseSearch, rangeSearch or
 * keywordSearch, and each of these fills one AssistantSearchResults. Services come from
 * AssistantSearchDeps, with the process-wide instance standing in for one left out. The searches
 * are coroutines that await one source after another, so an answer arrives only once the last
 * source has replied. The raw pointers in the deps must stay valid until then.
 */
#include "features/ai_chat/application/assistant_search.h"

#include "models/hymns/hymn_library.h"
#include "models/letters/letter_library.h"
#include "services/bible/bible_json_service.h"
#include "services/bible/cross_reference_service.h"
#include "services/bible/verse_reference_detection.h"
#include "services/confessions/confession_library_service.h"
#include "services/hymns/hymn_data_service.h"
#include "services/letters/letter_data_service.h"
#include "services/study/bible_study_store.h"
#include "services/study/note_document.h"
#include "shared/navigation/route_locations.h"
#include "utils/errors.h"
#include "utils/log.h"

#include <QHash>
#include <QRegularExpressionMatch>
#include <QSet>

#include <algorithm>

namespace {

// Lists are capped either by testing searchFull before another append or by cutting the input with
// mid(0, 6), which also accepts shorter lists. The two differ: the cut counts entries that may
// later give no row.
constexpr qsizetype kSearchListLimit = 6;
// Measured in UTF-16 units of the collapsed text, on each side of the match.
constexpr int kSnippetReach = 32;
// "Every chapter" for the range search of a whole book.
constexpr int kWholeBookLastChapter = 1 << 30;

QString searchTopicRoute(const QString &topicId)
{
    return QStringLiteral("/topics/") + encodedRouteComponent(topicId);
}

QString searchNoteTitle(const QString &title)
{
    return title.trimmed().isEmpty() ? QStringLiteral("Untitled note") : title;
}

bool searchFull(const QList<AssistantSearchItem> &items)
{
    return items.size() >= kSearchListLimit;
}

const BibleJsonService &searchTexts(const AssistantSearchDeps &deps)
{
    // The reference may point into the caller's object, so it is good only while deps.texts lives;
    // nothing is copied here.
    return deps.texts ? *deps.texts : BibleJsonService::instance();
}

Task<HymnLibrary> searchHymnCatalog(const AssistantSearchDeps &deps)
{
    return deps.loadHymnCatalog ? deps.loadHymnCatalog() : HymnDataService::instance().loadCatalog();
}

Task<HymnLibrary> searchHymnLibrary(const AssistantSearchDeps &deps)
{
    return deps.loadHymnLibrary ? deps.loadHymnLibrary() : HymnDataService::instance().load();
}

Task<LetterLibrary> searchLetters(const AssistantSearchDeps &deps)
{
    return deps.loadLetters ? deps.loadLetters() : LetterDataService::instance().loadCatalogFull();
}

// Whether the chapters of a cited passage (the last defaulting to the first) meet
// first..last.
bool searchChaptersOverlap(int chapterStart, std::optional<int> chapterEnd, int first, int last)
{
    // Both ends are inclusive. A passage in chapters 5 to 7 meets 7..7, since 5 <= 7 and 7 >= 7;
    // one in chapter 5 alone does not meet 6..6, since 5 >= 6 fails.
    return chapterStart <= last && chapterEnd.value_or(chapterStart) >= first;
}

AssistantSearchItem searchHymnItem(const Hymn &hymn, const HymnLibrary &library)
{
    AssistantSearchItem item;
    item.kind = AssistantResultKind::hymn;
    item.title = hymn.title;
    item.subtitle = hymn.author;
    item.route = assistantHymnRoute(hymn.id);
    item.push = true;
    // Traditions are looked up by hymn id in the library passed in, so the caller hands over the
    // one it loaded for these hymns.
    item.traditions = library.traditionsFor(hymn.id);
    return item;
}

QString searchLetterTitle(const Letter &letter)
{
    // An empty short title counts as none. keywordSearch matches against this same string, so the
    // title searched is the title shown.
    return letter.shortTitle && !letter.shortTitle->isEmpty() ? *letter.shortTitle : letter.title;
}

AssistantSearchItem searchLetterItem(const Letter &letter, const LetterLibrary &library)
{
    AssistantSearchItem item;
    item.kind = AssistantResultKind::letter;
    item.title = searchLetterTitle(letter);
    item.subtitle = letter.author;
    item.route = assistantLetterRoute(letter.id);
    item.push = true;
    // A letter without an entry in the map keeps its portrait unset, which differs from an empty
    // string.
    if (const auto portrait = library.portraitsByLetter.constFind(letter.id); portrait != library.portraitsByLetter.constEnd()) {
        item.portrait = *portrait;
    }
    item.traditions = {letter.tradition};
    return item;
}

void searchSetSnippet(AssistantSearchItem &item, const QString &text, const QString &query)
{
    // keywordSnippet collapses white space before matching, so it can come back empty; the
    // highlight is then left unset too, which keeps the two fields set together.
    item.snippet = keywordSnippet(text, query);
    if (item.snippet) {
        item.highlight = query;
    }
}

// A note's stored content holds its text as JSON: when the query cannot hide behind an
// escape there, content without it anywhere cannot hold it in its plain text either, and
// the document need not be decoded.
class SearchNoteText
{
public:
    // Only references to the pattern and the query are kept, so both must outlive this object;
    // keywordSearch holds them in its own frame. A query such as say "amen turns the prefilter
    // off, because JSON stores the quote as \" and a plain search of the raw content would miss
    // it.
    SearchNoteText(const QRegularExpression &pattern, const QString &query)
        : m_pattern(pattern)
        , m_query(query)
        , m_prefilter(!query.contains(QLatin1Char('"')) && !query.contains(QLatin1Char('\\'))
              && std::none_of(query.begin(), query.end(), [](QChar c) { return c.unicode() < 0x20; }))
    { }

    // The plain text when it matches.
    std::optional<QString> matching(const QString &content) const
    {
        // This test can only rule a note out. The words may also turn up in a JSON key or in the
        // middle of a word, so content that passes is still decoded and matched against the
        // pattern below.
        if (m_prefilter && !content.contains(m_query, Qt::CaseInsensitive)) {
            return std::nullopt;
        }
        QString plain = plainTextProjection(content);
        if (!m_pattern.match(plain).hasMatch()) {
            return std::nullopt;
        }
        return plain;
    }

private:
    const QRegularExpression &m_pattern;
    const QString &m_query;
    bool m_prefilter;
};

// The verse notes and topics of the range: every appearance with a verse in the book's
// chapters counts; its topic ids gather whatever the notes list holds.
void searchNotesAndTopics(const BibleStudySnapshot &data, const QString &bookId, int first, int last, AssistantSearchResults &results)
{
    // The map holds pointers into data.verseNotes, so data must stay unchanged and alive for the
    // whole call. If two notes share an id, the later one replaces the earlier.
    QHash<QString, const VerseNote *> notes;
    for (const VerseNote &note : data.verseNotes) {
        notes.insert(note.id, &note);
    }
    QStringList topicIds;
    QSet<QString> seenTopics;
    QSet<QString> listedNotes;
    for (const VerseNoteAppearance &appearance : data.verseNoteAppearances) {
        // value() gives a null pointer for an unknown id, so an appearance whose note is not in
        // the snapshot is skipped.
        const VerseNote *note = notes.value(appearance.noteId);
        if (!note) {
            continue;
        }
        // The first verse inside the range is kept, not just the fact that there is one, because
        // the row's route opens the reader at that verse. Book ids are compared without regard to
        // case.
        const auto verse = std::find_if(appearance.verses.begin(), appearance.verses.end(), [&](const VerseRef &ref) {
            return ref.bookId.compare(bookId, Qt::CaseInsensitive) == 0 && ref.chapter >= first && ref.chapter <= last;
        });
        if (verse == appearance.verses.end()) {
            continue;
        }
        // Topics are collected before the note cap is tested, so a seventh note adds no row but
        // still contributes its topics. The set drops repeats while the list keeps the order of
        // first appearance.
        for (const QString &topicId : note->topicIds) {
            if (!seenTopics.contains(topicId)) {
                seenTopics.insert(topicId);
                topicIds.append(topicId);
            }
        }
        // A note that appears at several places in the range gets one row, which leads to the
        // first of them.
        if (!searchFull(results.notes) && !listedNotes.contains(note->id)) {
            listedNotes.insert(note->id);
            results.notes.append(AssistantSearchItem{AssistantResultKind::note, searchNoteTitle(note->title), QStringLiteral("Verse note"),
                assistantBibleRoute(verse->bookId, verse->chapter, verse->verse), false, {}, {}, {}, {}});
        }
    }
    QHash<QString, const Topic *> topics;
    for (const Topic &topic : data.topics) {
        topics.insert(topic.id, &topic);
    }
    // The first six ids count whether or not they still name a topic.
    for (const QString &topicId : topicIds.mid(0, kSearchListLimit)) {
        // With eight ids of which two among the first six name no topic, four rows result; ids
        // seven and eight do not move up.
        if (const Topic *topic = topics.value(topicId)) {
            results.topics.append(AssistantSearchItem{
                AssistantResultKind::topic, topic->name, std::nullopt, searchTopicRoute(topic->id), true, {}, {}, {}, {}});
        }
    }
}

QList<AssistantSearchItem> searchTopicsFor(const QStringList &orderedIds, const QList<Topic> &topics)
{
    QList<AssistantSearchItem> items;
    // The cut comes before the lookup, as in searchNotesAndTopics: seven ids whose second names no
    // topic give five rows. Rows follow the order of the ids, not that of the topics list.
    for (const QString &topicId : orderedIds.mid(0, kSearchListLimit)) {
        const auto topic = std::find_if(topics.begin(), topics.end(), [&](const Topic &t) { return t.id == topicId; });
        if (topic != topics.end()) {
            items.append(AssistantSearchItem{
                AssistantResultKind::topic, topic->name, std::nullopt, searchTopicRoute(topic->id), true, {}, {}, {}, {}});
        }
    }
    return items;
}

QString searchCrossRefTitle(const CrossReference &ref, const BibleJsonService &texts)
{
    QString title = assistantBookName(ref.targetBook, texts) + QLatin1Char(' ') + QString::number(ref.targetChapter) + QLatin1Char(':')
        + QString::number(ref.targetVerseStart);
    // The end is written only when it differs, so verses 8 to 10 read "5:8-10" and a single verse
    // reads "5:8". Only the verse changes after the dash; the chapter is the target's one chapter.
    if (ref.targetVerseEnd != ref.targetVerseStart) {
        title += QLatin1Char('-') + QString::number(ref.targetVerseEnd);
    }
    return title;
}

AssistantSearchItem searchCrossRefItem(const CrossReference &ref, const BibleJsonService &texts)
{
    return AssistantSearchItem{AssistantResultKind::crossRef, searchCrossRefTitle(ref, texts), std::nullopt,
        assistantBibleRoute(ref.targetBook, ref.targetChapter, ref.targetVerseStart), false, {}, {}, {}, {}};
}

// Parameters are taken by value because the coroutine can be suspended after the caller's
// arguments are gone; a reference parameter could dangle at the first co_await. The same holds for
// the other tasks here.
Task<QList<AssistantSearchItem>> searchRangeCrossRefs(AssistantSearchDeps deps, QString bookId, std::optional<int> chapter)
{
    CrossReferenceService &service = deps.crossReferences ? *deps.crossReferences : CrossReferenceService::instance();
    auto looking = service.lookupRange(bookId, chapter);
    const QList<CrossReference> refs = co_await looking;
    const BibleJsonService &texts = searchTexts(deps);
    QList<AssistantSearchItem> items;
    QSet<QString> targets;
    for (const CrossReference &ref : refs) {
        if (searchFull(items)) {
            break;
        }
        // Two references count as the same target when book, chapter and first verse agree,
        // whatever their last verse: 3:16 and 3:16-18 give one row, titled after whichever came
        // first.
        const QString key = ref.targetBook + QLatin1Char('.') + QString::number(ref.targetChapter) + QLatin1Char('.')
            + QString::number(ref.targetVerseStart);
        if (targets.contains(key)) {
            continue;
        }
        targets.insert(key);
        items.append(searchCrossRefItem(ref, texts));
    }
    co_return items;
}

Task<QList<AssistantSearchItem>> searchRangeHymns(AssistantSearchDeps deps, QString bookId, int first, int last)
{
    QList<AssistantSearchItem> items;
    QSet<QString> offered;
    QList<Hymn> indexed;
    // An empty std::function tests false, and calling it would throw std::bad_function_call, so
    // the service takes over here.
    if (deps.catalogHymnsForChapters) {
        auto finding = deps.catalogHymnsForChapters(bookId, first, last);
        indexed = co_await finding;
    } else {
        auto finding = HymnDataService::instance().catalogHymnsForChapters(bookId, first, last);
        indexed = co_await finding;
    }
    // The index decides alone as soon as it returns one hymn: the installed library is then not
    // read, even if fewer than six rows come out. The catalogue is loaded only to supply the
    // traditions of the rows.
    if (!indexed.isEmpty()) {
        auto loading = searchHymnCatalog(deps);
        const HymnLibrary catalog = co_await loading;
        for (const Hymn &hymn : indexed) {
            if (searchFull(items)) {
                break;
            }
            if (!offered.contains(hymn.id)) {
                offered.insert(hymn.id);
                items.append(searchHymnItem(hymn, catalog));
            }
        }
        co_return items;
    }
    // Reached only when the index knew nothing for these chapters. Here the hymns are found
    // through the installed library's own scripture references.
    auto loading = searchHymnLibrary(deps);
    const HymnLibrary library = co_await loading;
    // Pointers into library.hymns remain valid across the loop because library is a constant local
    // of this coroutine.
    QHash<QString, const Hymn *> hymns;
    for (const Hymn &hymn : library.hymns) {
        hymns.insert(hymn.id, &hymn);
    }
    // Rows come in the order of the references, not of the hymns. A hymn cited twice in the range
    // is offered once, and a reference to an id not among the hymns is passed over.
    for (const HymnScriptureRef &ref : library.scriptureRefs) {
        if (searchFull(items)) {
            break;
        }
        if (ref.bookId.compare(bookId, Qt::CaseInsensitive) != 0 || !searchChaptersOverlap(ref.chapterStart, ref.chapterEnd, first, last)) {
            continue;
        }
        const Hymn *hymn = hymns.value(ref.hymnId);
        if (hymn && !offered.contains(hymn->id)) {
            offered.insert(hymn->id);
            items.append(searchHymnItem(*hymn, library));
        }
    }
    co_return items;
}

Task<QList<AssistantSearchItem>> searchRangeLetters(AssistantSearchDeps deps, QString bookId, int first, int last)
{
    auto loading = searchLetters(deps);
    const LetterLibrary library = co_await loading;
    QHash<QString, const Letter *> letters;
    for (const Letter &letter : library.letters) {
        letters.insert(letter.id, &letter);
    }
    QList<AssistantSearchItem> items;
    QSet<QString> offered;
    // Works as the library branch of searchRangeHymns does: the references set the order,
    // overlapping chapters select, and the set keeps a letter with several matching passages to
    // one row.
    for (const LetterScriptureRef &ref : library.scriptureRefs) {
        if (searchFull(items)) {
            break;
        }
        if (ref.bookId.compare(bookId, Qt::CaseInsensitive) != 0 || !searchChaptersOverlap(ref.chapterStart, ref.chapterEnd, first, last)) {
            continue;
        }
        const Letter *letter = letters.value(ref.letterId);
        if (letter && !offered.contains(letter->id)) {
            offered.insert(letter->id);
            items.append(searchLetterItem(*letter, library));
        }
    }
    co_return items;
}

QList<AssistantSearchItem> searchRangeCommentaries(
    const BibleStudyStore *study, const QString &bookId, const QString &name, std::optional<int> chapter)
{
    QList<AssistantSearchItem> items;
    // Without a store there are no commentaries to ask for, and the empty list lets rangeSearch
    // carry on.
    if (!study) {
        return items;
    }
    // The store is asked by the book's display name, while the route needs the book id; that is
    // why both are passed in. Each row opens at the entry's own chapter and verse, which matters
    // when a whole book was asked for.
    for (const CommentaryEntry &entry : study->getCommentariesForRange(name, chapter)) {
        items.append(AssistantSearchItem{AssistantResultKind::commentary, entry.author, entry.work,
            assistantBibleRoute(bookId, entry.chapter, entry.verse), false, {}, {}, {}, {}});
    }
    return items;
}

Task<QList<AssistantSearchItem>> searchRangeConfessions(AssistantSearchDeps deps, QString bookId, std::optional<int> chapter)
{
    ConfessionLibraryService &service = deps.confessions ? *deps.confessions : ConfessionLibraryService::instance();
    QList<ConfessionDocumentMatch> matches;
    // A library with no document readable at all says so by throwing; that leaves this
    // list empty rather than the whole search without an answer.
    try {
        auto finding = service.findDocumentsForRange(bookId, chapter);
        matches = co_await finding;
    } catch (const StateError &error) {
        // matches is still empty here, so the loops below yield nothing. Only StateError is
        // absorbed; another kind of exception leaves the coroutine and fails the search.
        debugPrint(QStringLiteral("[AssistantSearch] confessions unavailable: ") + error.message());
    }
    QList<AssistantSearchItem> items;
    for (const ConfessionDocumentMatch &match : matches) {
        for (const ConfessionSection &section : match.sections) {
            // The cap counts sections across documents: four from the first document leave room
            // for two from the next. Returning here leaves both loops at once.
            if (searchFull(items)) {
                co_return items;
            }
            items.append(AssistantSearchItem{AssistantResultKind::confession, match.document.meta.title, section.label,
                assistantConfessionRoute(match.document.meta.id, section.id), true, {}, {}, {}, {}});
        }
    }
    co_return items;
}

QList<AssistantSearchItem> searchFromSources(const QList<AssistantSourceItem> &sources, AssistantResultKind kind, const QString &verseRoute)
{
    QList<AssistantSearchItem> items;
    for (const AssistantSourceItem &source : sources.mid(0, kSearchListLimit)) {
        // A source with its own route is opened above the current page. One without leads to the
        // verse in the reader, and push is false to match, since has_value() drives both choices.
        items.append(AssistantSearchItem{kind, source.title, source.subtitle, source.route.value_or(verseRoute), source.route.has_value(),
            {}, {}, source.portrait, source.traditions});
    }
    return items;
}

} // namespace

bool AssistantSearchResults::isEmpty() const
{
    // The verse row counts, so a range or verse search, which sets it regardless of what else it
    // finds, is not empty. A keyword search sets none and can be.
    return !verse && crossRefs.isEmpty() && hymns.isEmpty() && letters.isEmpty() && commentaries.isEmpty() && notes.isEmpty()
        && confessions.isEmpty() && topics.isEmpty();
}

const AssistantSearchResults &AssistantSearchResults::empty()
{
    static const AssistantSearchResults none;
    return none;
}

AssistantSourcesDeps AssistantSearchDeps::sources() const
{
    // Copies just what loadAssistantSources is given. The hymn loaders and the cross-reference
    // service stay behind; verseSearch asks for cross references itself.
    AssistantSourcesDeps deps;
    deps.study = study;
    deps.letterLinks = letterLinks;
    deps.loadLetters = loadLetters;
    deps.confessions = confessions;
    deps.texts = texts;
    return deps;
}

QRegularExpression keywordWordRegExp(const QString &query)
{
    return QRegularExpression(QStringLiteral("\\b") + QRegularExpression::escape(query), QRegularExpression::CaseInsensitiveOption);
}

std::optional<QString> keywordSnippet(const QString &text, const QString &query)
{
    // Every offset below refers to this collapsed copy, not to the text passed in.
    const QString collapsed = text.simplified();
    const QRegularExpressionMatch match = keywordWordRegExp(query).match(collapsed);
    if (!match.hasMatch()) {
        return std::nullopt;
    }
    const qsizetype length = collapsed.size();
    const qsizetype m = match.capturedStart();
    // The pattern is the escaped query behind a zero-width boundary, so the match is taken to be
    // as long as the query.
    const qsizetype e = m + query.size();
    // With 100 characters, a match at 50 and a query of 5, the window runs from 50 - 32 = 18 to 55
    // + 32 = 87. Near either end of the text the clamp stops it at 0 or at the length, and that
    // side is not cut.
    qsizetype from = std::clamp<qsizetype>(m - kSnippetReach, 0, length);
    qsizetype to = std::clamp<qsizetype>(e + kSnippetReach, 0, length);
    if (from > 0) {
        // Moves the start past a word cut in half: from 18 with a space at 21, the excerpt starts
        // at 22. A space directly before the match also counts, and the excerpt then starts with
        // the match itself. With no space before the match the cut stays inside the word.
        if (const qsizetype space = collapsed.indexOf(QLatin1Char(' '), from); space >= 0 && space < m) {
            from = space + 1;
        }
    }
    if (to < length) {
        // Searches backwards from the edge, the edge included: with 87 and a space at 84, the
        // excerpt ends before 84. The space must lie beyond e, so the match is not cut, and a
        // space directly after the match leaves the edge at 87.
        if (const qsizetype space = collapsed.lastIndexOf(QLatin1Char(' '), to); space > e) {
            to = space;
        }
    }
    QString excerpt = collapsed.mid(from, to - from).trimmed();
    if (from > 0) {
        excerpt.prepend(QStringLiteral("…"));
    }
    if (to < length) {
        excerpt.append(QStringLiteral("…"));
    }
    return excerpt;
}

QString assistantBookName(const QString &bookId)
{
    return assistantBookName(bookId, BibleJsonService::instance());
}

QString assistantBookName(const QString &bookId, const BibleJsonService &texts)
{
    // An id the texts cannot name is shown as it is, so labels and titles always have something to
    // print.
    return detectedBookName(bookId, texts).value_or(bookId);
}

QString assistantBibleRoute(const QString &bookId, std::optional<int> chapter, std::optional<int> verse)
{
    QString route = QStringLiteral("/bible?book=") + encodedRouteComponent(bookId);
    if (chapter) {
        route += QStringLiteral("&chapter=") + QString::number(*chapter);
        // Nested on purpose: a verse given without a chapter is dropped, as it would name no
        // place.
        if (verse) {
            route += QStringLiteral("&verse=") + QString::number(*verse);
        }
    }
    return route;
}

QString assistantVerseLabel(const QString &bookId, int chapter, int first, int last)
{
    return assistantVerseLabel(bookId, chapter, first, last, BibleJsonService::instance());
}

QString assistantVerseLabel(const QString &bookId, int chapter, int first, int last, const BibleJsonService &texts)
{
    QString label
        = assistantBookName(bookId, texts) + QLatin1Char(' ') + QString::number(chapter) + QLatin1Char(':') + QString::number(first);
    if (last != first) {
        label += QLatin1Char('-') + QString::number(last);
    }
    return label;
}

Task<AssistantSearchResults> assistantSearch(AssistantSearchDeps deps, QString query)
{
    const QString lowered = query.toLower();
    // Must run before deps is moved into one of the searches below. The text is lower-cased but
    // not yet trimmed at this point.
    const std::optional<AssistantQueryRef> ref = parseQueryReference(lowered, searchTexts(deps));
    if (!ref) {
        const QString words = lowered.trimmed();
        // A single character, or nothing but white space, ends here without loading any catalogue.
        if (words.size() < 2) {
            co_return AssistantSearchResults::empty();
        }
        auto searching = keywordSearch(std::move(deps), words);
        co_return co_await searching;
    }
    switch (ref->scope) {
    case AssistantRefScope::book: {
        // ref is a local that owns its book id, so it can still be read after deps has been moved
        // away.
        auto searching = rangeSearch(std::move(deps), ref->bookId, std::nullopt);
        co_return co_await searching;
    }
    case AssistantRefScope::chapter: {
        auto searching = rangeSearch(std::move(deps), ref->bookId, ref->chapter);
        co_return co_await searching;
    }
    case AssistantRefScope::verse:
        break;
    }
    // The label needs the text service from deps, so it is built before deps is moved in the call
    // below.
    DetectedVerse verse{assistantVerseLabel(ref->bookId, ref->chapter, ref->verseStart, ref->verseEnd, searchTexts(deps)), ref->bookId,
        ref->chapter, ref->verseStart, ref->verseEnd};
    auto searching = verseSearch(std::move(deps), std::move(verse));
    co_return co_await searching;
}

Task<AssistantSearchResults> keywordSearch(AssistantSearchDeps deps, QString text)
{
    AssistantSearchResults results;
    // The lambda below and SearchNoteText refer to this pattern and to text. Both live in the
    // coroutine frame, so the references hold across each co_await.
    const QRegularExpression pattern = keywordWordRegExp(text);
    // Most fields do not hold the words at all, which a plain search says sooner than the
    // pattern does; only the fields that hold them ask where a word starts.
    const auto matches = [&pattern, &text](const QString &value) {
        return !value.isEmpty() && value.contains(text, Qt::CaseInsensitive) && pattern.match(value).hasMatch();
    };

    auto loadingHymns = searchHymnCatalog(deps);
    const HymnLibrary hymns = co_await loadingHymns;
    for (const Hymn &hymn : hymns.hymns) {
        if (searchFull(results.hymns)) {
            break;
        }
        const bool byTitle = matches(hymn.title);
        const bool byAuthor = matches(hymn.author.value_or(QString()));
        // The first line is tried only after title and author have failed. An unset one becomes an
        // empty string, which matches() refuses, so a hymn that gets past this test by its first
        // line surely has one to dereference below.
        if (!byTitle && !byAuthor && !matches(hymn.firstLine.value_or(QString()))) {
            continue;
        }
        AssistantSearchItem item = searchHymnItem(hymn, hymns);
        // A hit in the title or author is already visible in the row; only a hit in the first line
        // needs an excerpt to show why the hymn is offered.
        if (!byTitle && !byAuthor) {
            searchSetSnippet(item, *hymn.firstLine, text);
        }
        results.hymns.append(std::move(item));
    }

    auto loadingLetters = searchLetters(deps);
    const LetterLibrary letters = co_await loadingLetters;
    for (const Letter &letter : letters.letters) {
        if (searchFull(results.letters)) {
            break;
        }
        // Tests the title the row will show: a letter with a short title is not found by words
        // that stand only in its long one.
        const bool byTitle = matches(searchLetterTitle(letter));
        const bool byAuthor = matches(letter.author);
        if (!byTitle && !byAuthor && !matches(letter.description.value_or(QString()))) {
            continue;
        }
        AssistantSearchItem item = searchLetterItem(letter, letters);
        if (!byTitle && !byAuthor) {
            // The dereference holds for the same reason as with a hymn's first line: an unset
            // description cannot have matched.
            searchSetSnippet(item, *letter.description, text);
        }
        results.letters.append(std::move(item));
    }

    // The store is read once, after the catalogues answered.
    if (deps.study) {
        // No co_await follows, so the pointers taken into data below are used without the
        // coroutine being suspended in between.
        const BibleStudySnapshot data = deps.study->currentSnapshot();
        const SearchNoteText plain(pattern, text);
        for (const StudyNote &note : data.notes) {
            if (searchFull(results.notes)) {
                break;
            }
            const bool byTitle = matches(note.title);
            std::optional<QString> body;
            // The assignment inside the condition is intended: the content is decoded only when
            // the title misses, and body then holds the plain text for the excerpt. After a title
            // match body stays unset and the row has no excerpt.
            if (!byTitle && !(body = plain.matching(note.content))) {
                continue;
            }
            AssistantSearchItem item{AssistantResultKind::note, searchNoteTitle(note.title), QStringLiteral("Study note"),
                diagramLocation(note.passageId, QStringLiteral("notes")), true, {}, {}, {}, {}};
            if (body) {
                searchSetSnippet(item, *body, text);
            }
            results.notes.append(std::move(item));
        }
        // Study notes go first and verse notes share the same six places: four study notes leave
        // room for two verse notes. With no room left, the map of appearances is not built at all.
        if (!searchFull(results.notes)) {
            QHash<QString, const VerseNoteAppearance *> firstAppearance;
            for (const VerseNoteAppearance &appearance : data.verseNoteAppearances) {
                // QHash::insert replaces an existing value, so without this test the last
                // appearance would win instead of the first.
                if (!firstAppearance.contains(appearance.noteId)) {
                    firstAppearance.insert(appearance.noteId, &appearance);
                }
            }
            for (const VerseNote &note : data.verseNotes) {
                if (searchFull(results.notes)) {
                    break;
                }
                const VerseNoteAppearance *appearance = firstAppearance.value(note.id);
                // Only the first appearance is consulted. The test for verses also guards first()
                // below, which must not be called on an empty list.
                if (!appearance || appearance->verses.isEmpty()) {
                    continue;
                }
                const bool byTitle = matches(note.title);
                std::optional<QString> body;
                if (!byTitle && !(body = plain.matching(note.content))) {
                    continue;
                }
                const VerseRef &at = appearance->verses.first();
                AssistantSearchItem item{AssistantResultKind::note, searchNoteTitle(note.title), QStringLiteral("Verse note"),
                    assistantBibleRoute(at.bookId, at.chapter, at.verse), false, {}, {}, {}, {}};
                if (body) {
                    searchSetSnippet(item, *body, text);
                }
                results.notes.append(std::move(item));
            }
        }
        // Topics have a cap of their own and are searched even when the notes are full.
        for (const Topic &topic : data.topics) {
            if (searchFull(results.topics)) {
                break;
            }
            if (matches(topic.name)) {
                results.topics.append(AssistantSearchItem{
                    AssistantResultKind::topic, topic.name, std::nullopt, searchTopicRoute(topic.id), true, {}, {}, {}, {}});
            }
        }
    }
    co_return results;
}

Task<AssistantSearchResults> rangeSearch(AssistantSearchDeps deps, QString bookId, std::optional<int> chapter)
{
    AssistantSearchResults results;
    const QString name = assistantBookName(bookId, searchTexts(deps));
    const QString place = chapter ? name + QLatin1Char(' ') + QString::number(*chapter) : name;
    // Chapter 5 becomes the range 5..5 and no chapter becomes 1 up to the large bound, so the
    // helpers need no separate case for a whole book.
    const int first = chapter.value_or(1);
    const int last = chapter.value_or(kWholeBookLastChapter);
    if (deps.study) {
        // Taken before the first co_await, so the notes and topics show the store as it was when
        // the search began.
        searchNotesAndTopics(deps.study->currentSnapshot(), bookId, first, last, results);
    }
    // Set whatever the sources return, so the passage can be opened even when nothing is known
    // about it.
    results.verse = AssistantSearchItem{AssistantResultKind::bibleVerse, QStringLiteral("Open ") + place + QStringLiteral(" in the Bible"),
        std::nullopt, assistantBibleRoute(bookId, chapter), false, {}, {}, {}, {}};
    // One after the other: which rows a slow service holds back depends on this order.
    auto crossRefs = searchRangeCrossRefs(deps, bookId, chapter);
    results.crossRefs = co_await crossRefs;
    // deps is copied into each helper instead of moved, because the ones after it still read from
    // it.
    auto hymns = searchRangeHymns(deps, bookId, first, last);
    results.hymns = co_await hymns;
    auto letters = searchRangeLetters(deps, bookId, first, last);
    results.letters = co_await letters;
    // The store is used again after several waits, so it has to outlive the whole task, not just
    // the call that started it.
    results.commentaries = searchRangeCommentaries(deps.study, bookId, name, chapter);
    auto confessions = searchRangeConfessions(deps, bookId, chapter);
    results.confessions = co_await confessions;
    co_return results;
}

Task<AssistantSearchResults> verseSearch(AssistantSearchDeps deps, DetectedVerse verse)
{
    // verse is passed on without a move because its label and numbers are read again below.
    auto loading = loadAssistantSources(deps.sources(), verse);
    const AssistantSources sources = co_await loading;
    CrossReferenceService &service = deps.crossReferences ? *deps.crossReferences : CrossReferenceService::instance();
    auto looking = service.lookup(verse.bookId, verse.chapter, verse.verseStart);
    const QList<CrossReference> refs = co_await looking;

    AssistantSearchResults results;
    const QString verseRoute = assistantBibleRoute(verse.bookId, verse.chapter, verse.verseStart);
    results.verse = AssistantSearchItem{AssistantResultKind::bibleVerse,
        QStringLiteral("Open ") + verse.label + QStringLiteral(" in the Bible"), std::nullopt, verseRoute, false, {}, {}, {}, {}};
    const BibleJsonService &texts = searchTexts(deps);
    // Targets are not compared here as they are in searchRangeCrossRefs: two references that
    // differ only in their last verse give two rows.
    for (const CrossReference &ref : refs.mid(0, kSearchListLimit)) {
        results.crossRefs.append(searchCrossRefItem(ref, texts));
    }
    // verseRoute serves the sources that carry no route of their own; such rows open the verse
    // that was asked for.
    results.commentaries = searchFromSources(sources.commentaries, AssistantResultKind::commentary, verseRoute);
    results.hymns = searchFromSources(sources.hymns, AssistantResultKind::hymn, verseRoute);
    results.letters = searchFromSources(sources.letters, AssistantResultKind::letter, verseRoute);
    results.notes = searchFromSources(sources.notes, AssistantResultKind::note, verseRoute);
    results.confessions = searchFromSources(sources.confessions, AssistantResultKind::confession, verseRoute);
    if (deps.study) {
        // Ids are gathered over all notes on the verse, in the order met and without repeats, so a
        // topic shared by two notes takes one of the six places.
        QStringList topicIds;
        QSet<QString> seen;
        for (const VerseNoteOnVerse &found : deps.study->getVerseNoteAppearancesForVerse(verse.bookId, verse.chapter, verse.verseStart)) {
            for (const QString &topicId : found.note.topicIds) {
                if (!seen.contains(topicId)) {
                    seen.insert(topicId);
                    topicIds.append(topicId);
                }
            }
        }
        // The returned rows hold their own strings, so nothing in them depends on the snapshot
        // once this statement ends.
        results.topics = searchTopicsFor(topicIds, deps.study->currentSnapshot().topics);
    }
    co_return results;
}
