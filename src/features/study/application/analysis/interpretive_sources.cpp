/*
 * Collects what other sources say about a verse and shapes it into titled groups of rows.
 * loadInterpretiveSources awaits the cross references, confessions and letters one after another,
 * and a source that throws a standard exception is logged and counts as empty, so the others still
 * show. Commentaries and hymns take another path: their loaders answer directly, and the caller
 * hands their lists to interpretiveSourceGroups beside the loaded ones. That function does no
 * loading and only formats.
 */
#include "features/study/application/analysis/interpretive_sources.h"

#include "services/bible/cross_reference_service.h"
#include "services/letters/letter_data_service.h"
#include "services/study/bible_study_store.h"
#include "utils/errors.h"
#include "utils/log.h"

#include <QHash>

namespace {

const int kSourcesShownReferences = 8;

// T has to be named by the caller, since it can't be deduced from load. load is taken by value so
// that it lives in this coroutine's frame: the letters loader is itself a coroutine lambda, and
// its captures must last until it finishes.
template<typename T, typename Load>
Task<QList<T>> sourcesOrEmpty(const char *what, Load load)
{
    try {
        co_return co_await load();
    } catch (const std::exception &error) {
        debugPrint(QStringLiteral("[InterpretiveSources] %1 not read: %2").arg(QString::fromLatin1(what), errorMessage(error)));
    }
    co_return QList<T>{};
}

} // namespace

// The commentary and hymn loaders keep a reference to store, so the store must outlive the
// returned deps and their copies.
InterpretiveSourcesDeps InterpretiveSourcesDeps::app(BibleStudyStore &store)
{
    InterpretiveSourcesDeps deps;
    deps.crossReferences = [](QString bookId, int chapter, int verse) {
        return CrossReferenceService::instance().lookup(std::move(bookId), chapter, verse);
    };
    deps.confessions = [](QString bookId, int chapter, int verse) {
        return ConfessionLibraryService::instance().findDocumentsForVerse(std::move(bookId), chapter, verse);
    };
    deps.letters = [] { return LetterDataService::instance().loadCatalog(); };
    deps.commentaries
        = [&store](const QString &book, int chapter, int verse) { return store.getCommentariesForVerse(book, chapter, verse); };
    deps.hymns = [&store](const QString &book, int chapter, int verse) { return store.getHymnsForVerse(book, chapter, verse); };
    return deps;
}

QList<InterpretiveLetterMatch> interpretiveLetterMatches(const LetterLibrary &library, const QString &bookId, int chapter, int verse)
{
    QHash<QString, const Letter *> byId;
    for (const Letter &letter : library.letters) {
        // The map points into library.letters and is valid only during this call. When two letters
        // share an id, the later one replaces the earlier.
        byId.insert(letter.id, &letter);
    }
    QList<InterpretiveLetterMatch> matches;
    for (const LetterScriptureRef &reference : library.scriptureRefs) {
        const Letter *letter = byId.value(reference.letterId);
        // A reference to an unknown letter gives a null pointer and is skipped. Matches follow the
        // order of the references, and a letter with two references covering the verse is listed
        // twice.
        if (letter && reference.covers(bookId, chapter, verse)) {
            matches.append({*letter, reference});
        }
    }
    return matches;
}

Task<InterpretiveSourcesLoaded> loadInterpretiveSources(InterpretiveSourcesDeps deps, QString bookId, int chapter, int verse)
{
    InterpretiveSourcesLoaded loaded;
    // A loader that isn't set leaves its list empty, just as a failed one does.
    if (deps.crossReferences) {
        // Capturing by reference is sound here: this coroutine stays suspended, with its
        // parameters alive, until the inner task is done.
        loaded.crossReferences
            = co_await sourcesOrEmpty<CrossReference>("cross references", [&]() { return deps.crossReferences(bookId, chapter, verse); });
    }
    if (deps.confessions) {
        loaded.confessions
            = co_await sourcesOrEmpty<ConfessionDocumentMatch>("confessions", [&]() { return deps.confessions(bookId, chapter, verse); });
    }
    if (deps.letters) {
        loaded.letters = co_await sourcesOrEmpty<InterpretiveLetterMatch>("letters", [&]() -> Task<QList<InterpretiveLetterMatch>> {
            const LetterLibrary library = co_await deps.letters();
            co_return interpretiveLetterMatches(library, bookId, chapter, verse);
        });
    }
    co_return loaded;
}

QString interpretiveSourceBook(const QString &bookId)
{
    // Works on a copy because replace() changes the string in place. "song-of-solomon" becomes
    // "Song Of Solomon" and "1-john" becomes "1 John".
    QStringList words = QString(bookId).replace(QLatin1Char('-'), QLatin1Char(' ')).split(QLatin1Char(' '));
    for (QString &word : words) {
        // Two hyphens in a row, or an empty id, give empty words, which have no first character to
        // change.
        if (!word.isEmpty()) {
            word[0] = word.at(0).toUpper();
        }
    }
    return words.join(QLatin1Char(' '));
}

QString interpretiveCrossReferenceLine(const CrossReference &reference)
{
    QString line = QStringLiteral("%1 %2:%3")
                       .arg(interpretiveSourceBook(reference.targetBook))
                       .arg(reference.targetChapter)
                       .arg(reference.targetVerseStart);
    // An end equal to or below the start adds no range: verses 16 to 18 end in "16-18", but 16 to
    // 16 in plain "16".
    if (reference.targetVerseEnd > reference.targetVerseStart) {
        line += QStringLiteral("-%1").arg(reference.targetVerseEnd);
    }
    return line;
}

QString interpretiveConfessionDetail(const ConfessionDocumentMatch &match)
{
    QStringList entries;
    for (const ConfessionSection &section : match.sections) {
        const QString title = section.title.trimmed();
        const QString text = section.text.trimmed();
        const QString entry = title.isEmpty() ? text : title + QLatin1Char('\n') + text;
        // A section blank in both title and text is left out, so the join makes no empty gap
        // between entries.
        if (!entry.trimmed().isEmpty()) {
            entries.append(entry);
        }
    }
    return entries.join(QStringLiteral("\n\n"));
}

QList<InterpretiveSourceGroup> interpretiveSourceGroups(
    const InterpretiveSourcesLoaded &loaded, const QList<CommentaryEntry> &commentaries, const QList<HymnLookupResult> &hymns)
{
    QList<InterpretiveSourceGroup> groups;
    // Groups without rows are dropped here, so the list may be empty. The order of the add() calls
    // below is the order of the groups.
    const auto add = [&groups](InterpretiveSourceGroup group) {
        if (!group.rows.isEmpty()) {
            groups.append(std::move(group));
        }
    };

    InterpretiveSourceGroup scripture{QStringLiteral("Scripture"), QStringLiteral("menu_book_outlined"), {}, 0};
    for (const CrossReference &reference : loaded.crossReferences.mid(0, kSourcesShownReferences)) {
        // Fewer than one vote leaves the second field empty instead of showing a zero count.
        scripture.rows.append({interpretiveCrossReferenceLine(reference),
            reference.votes >= 1 ? QStringLiteral("%1 votes").arg(reference.votes) : QString(), std::nullopt});
    }
    // more counts the references left out of the rows: 11 found give 8 rows and more = 3, while 8
    // or fewer keep it at 0.
    if (loaded.crossReferences.size() > kSourcesShownReferences) {
        scripture.more = int(loaded.crossReferences.size()) - kSourcesShownReferences;
    }
    add(scripture);

    InterpretiveSourceGroup fathers{QStringLiteral("Fathers & commentators"), QStringLiteral("history_edu_outlined"), {}, 0};
    for (const CommentaryEntry &entry : commentaries) {
        fathers.rows.append({entry.author, entry.work.value_or(QString()), entry.text});
    }
    add(fathers);

    InterpretiveSourceGroup creeds{QStringLiteral("Creeds"), QStringLiteral("account_balance_outlined"), {}, 0};
    for (const ConfessionDocumentMatch &match : loaded.confessions) {
        // The joined section texts travel with the row as its third field, which the Scripture,
        // letter and hymn rows leave unset.
        creeds.rows.append(
            {match.document.meta.title, QStringLiteral("%1 section(s)").arg(match.sections.size()), interpretiveConfessionDetail(match)});
    }
    add(creeds);

    InterpretiveSourceGroup letters{QStringLiteral("Letters"), QStringLiteral("mail_outlined"), {}, 0};
    for (const InterpretiveLetterMatch &match : loaded.letters) {
        letters.rows.append({match.letter.shortTitle.value_or(match.letter.title), match.letter.author, std::nullopt});
    }
    add(letters);

    InterpretiveSourceGroup hymnGroup{QStringLiteral("Hymns"), QStringLiteral("music_note_outlined"), {}, 0};
    for (const HymnLookupResult &result : hymns) {
        // The hymnal may be missing from a lookup result, so it is tested before its name is read.
        hymnGroup.rows.append({result.hymn.title, result.hymnal ? result.hymnal->name : QString(), std::nullopt});
    }
    add(hymnGroup);
    return groups;
}
