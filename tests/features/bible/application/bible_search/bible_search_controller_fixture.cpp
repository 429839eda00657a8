#include "bible_search_controller_fixture.h"

#include "bible_search_fixture.h"

namespace BibleSearchControllerFixture {

namespace {

// The order matters: tests look up John as the entry at position 2 of the counts per book.
const QList<BibleSearchBook> &controllerFixtureBooks()
{
    static const QList<BibleSearchBook> books = {
        {QStringLiteral("genesis"), QStringLiteral("Genesis"), QStringLiteral("OT")},
        {QStringLiteral("psalms"), QStringLiteral("Psalms"), QStringLiteral("OT")},
        {QStringLiteral("john"), QStringLiteral("John"), QStringLiteral("NT")},
        {QStringLiteral("romans"), QStringLiteral("Romans"), QStringLiteral("NT")},
    };
    return books;
}

QString controllerStatusName(BibleSearchStatus status)
{
    switch (status) {
    case BibleSearchStatus::idle:
        return QStringLiteral("idle");
    case BibleSearchStatus::loading:
        return QStringLiteral("loading");
    case BibleSearchStatus::ready:
        return QStringLiteral("ready");
    case BibleSearchStatus::error:
        return QStringLiteral("error");
    case BibleSearchStatus::offline:
        return QStringLiteral("offline");
    case BibleSearchStatus::needsDownload:
        return QStringLiteral("needsDownload");
    case BibleSearchStatus::referenceOnly:
        return QStringLiteral("referenceOnly");
    }
    // Reached only for a value outside the enumerators; the switch has no default label, so a
    // compiler can warn when a new status is not handled.
    return QString();
}

} // namespace

BibleSearchIndexPtr indexOf(const QString &translationId, const QList<TaggedVerse> &verses)
{
    QList<QPair<BibleSearchBook, QList<BibleSearchFixture::Verse>>> books;
    // Every book enters the index, even without verses, which lets tests see books with a count of
    // 0. A verse whose book id is not among the four is left out silently.
    for (const BibleSearchBook &book : controllerFixtureBooks()) {
        QList<BibleSearchFixture::Verse> bookVerses;
        for (const TaggedVerse &verse : verses) {
            if (verse.bookId == book.id) {
                bookVerses.append({verse.chapter, verse.verse, verse.text});
            }
        }
        books.append({book, bookVerses});
    }
    return std::make_shared<const BibleSearchIndex>(BibleSearchFixture::buildIndex(books, translationId));
}

// Every verse holds the words "grace", "and" and "peace", but only the odd ones hold "grace and"
// as a phrase. With 10 per book that makes 40 hits for the words and 20 for the phrase; with 1 per
// book all four verses have the phrase.
BibleSearchIndexPtr graceIndex(const QString &translationId, int perBook)
{
    QList<TaggedVerse> verses;
    for (const BibleSearchBook &book : controllerFixtureBooks()) {
        for (int verse = 1; verse <= perBook; ++verse) {
            verses.append({book.id, 1, verse,
                verse % 2 ? QStringLiteral("Grace and peace be with you, verse %1.").arg(verse)
                          : QStringLiteral("By grace you stand, and in peace, verse %1.").arg(verse)});
        }
    }
    return indexOf(translationId, verses);
}

// The total is independent of the verses on the page, so a page can claim 100 hits and hold none.
// onlinePage(20, 5, 16) holds verses 16 to 20 of a total of 20.
ApiBibleSearchPage onlinePage(int total, int verses, int firstVerse)
{
    ApiBibleSearchPage page;
    page.total = total;
    for (int i = 0; i < verses; ++i) {
        page.verses.append(ApiBibleSearchVerse{QStringLiteral("john"), 1, QStringLiteral("Grace upon grace."), firstVerse + i});
    }
    return page;
}

// The callbacks capture this object, so it must outlive every controller made from the
// environment.
BibleSearchEnvironment FakeSearchWorld::environment()
{
    BibleSearchEnvironment environment;
    environment.scheduler = &scheduler;
    environment.isOnline = [this] { return online; };
    // Ids are lowered before each lookup, so tests must fill the sets and hashes with lower-case
    // keys.
    environment.isDownloaded = [this](const QString &id) { return downloaded.contains(id.toLower()); };
    environment.loadIndex = [this](const QString &id) {
        const QString key = id.toLower();
        // Counted before the hold is checked, so a load that is still waiting counts as well.
        loadCalls.append(key);
        if (held.contains(key)) {
            // Loads of the same held id share one promise. Replacing it would leave the earlier
            // caller without an answer.
            if (!pendingLoads.contains(key)) {
                pendingLoads.insert(key, Promise<BibleSearchIndexPtr>());
            }
            return pendingLoads.value(key).future();
        }
        Promise<BibleSearchIndexPtr> done;
        // An id without an index gives a null pointer, which the controller sees as a load that
        // failed.
        done.setValue(indexes.value(key));
        return done.future();
    };
    environment.peekIndex = [this](const QString &id) { return indexes.value(id.toLower()); };
    environment.searchOnline = [this](const QString &bibleId, const QString &query, int offset, const std::optional<QString> &range) {
        // The promise stays in the record, where the test answers it. Answering may start another
        // search, and appending to a deque keeps references to its elements valid.
        searches.push_back(OnlineSearch{bibleId, query, offset, range, {}});
        return searches.back().reply.future();
    };
    environment.countOnline = [this](const QString &bibleId, const QString &query) {
        countCalls.push_back(OnlineCount{bibleId, query, {}});
        return countCalls.back().reply.future();
    };
    // Only these two texts are references, matched exactly after trimming; the second is a bare
    // book name, marked as such by the last field.
    environment.parseReference = [](const QString &text, const QString &) -> std::optional<BibleSearchReference> {
        const QString typed = text.trimmed();
        if (typed == QLatin1String("John 3:16")) {
            return BibleSearchReference{QStringLiteral("john"), QStringLiteral("John"), 3, 16, 16, false};
        }
        if (typed == QLatin1String("Genesis")) {
            return BibleSearchReference{QStringLiteral("genesis"), QStringLiteral("Genesis"), 1, std::nullopt, std::nullopt, true};
        }
        return std::nullopt;
    };
    environment.bookName
        = [](const QString &bookId, const QString &) { return bookId == QLatin1String("john") ? QStringLiteral("John") : bookId; };
    return environment;
}

void FakeSearchWorld::finishLoad(const QString &translationId, BibleSearchIndexPtr index)
{
    // The promise is taken out before it is answered, so a later load of a held id gets a new one.
    // The id must be lower case and have a load waiting. The index goes to the waiting callers
    // only and is not stored for later peeks or loads.
    pendingLoads.take(translationId).setValue(std::move(index));
}

QString describe(const BibleSearchController &controller)
{
    // "none" stands for an unknown total, which is different from a total of 0.
    return QStringLiteral("%1 %2 of %3")
        .arg(controllerStatusName(controller.status()))
        .arg(controller.hits().size())
        .arg(controller.total() ? QString::number(*controller.total()) : QStringLiteral("none"));
}

QStringList shownVerses(const BibleSearchController &controller)
{
    QStringList out;
    for (const BibleSearchHit &hit : controller.hits()) {
        out.append(QStringLiteral("%1 %2:%3").arg(hit.bookId).arg(hit.chapter).arg(hit.verse));
    }
    return out;
}

} // namespace BibleSearchControllerFixture
