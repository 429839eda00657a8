#pragma once

#include "features/bible/application/bible_search/bible_search_controller.h"
#include "features/bible/application/bible_search/bible_search_environment.h"
#include "utils/scheduler.h"

#include <QHash>
#include <QSet>
#include <QStringList>

#include <deque>

// A search environment of plain values for controller tests: indexes by translation id
// (loads answer at once unless held), online searches and counts that wait for the test's
// answer, a reference parser for a few typed texts, and a fake scheduler.
namespace BibleSearchControllerFixture {

// Genesis and Psalms (OT), John and Romans (NT): `perBook` verses each holding "grace",
// every other one also "grace and peace"; verse numbers from 1.
BibleSearchIndexPtr graceIndex(const QString &translationId, int perBook);
// An index of the four books from verses given as (book id, chapter, verse, text).
struct TaggedVerse
{
    QString bookId;
    int chapter;
    int verse;
    QString text;
};
BibleSearchIndexPtr indexOf(const QString &translationId, const QList<TaggedVerse> &verses);

ApiBibleSearchPage onlinePage(int total, int verses, int firstVerse = 1);

class FakeSearchWorld
{
public:
    struct OnlineSearch
    {
        QString bibleId;
        QString query;
        int offset;
        std::optional<QString> range;
        Promise<std::optional<ApiBibleSearchPage>> reply;
    };
    struct OnlineCount
    {
        QString bibleId;
        QString query;
        Promise<std::optional<int>> reply;
    };

    FakeScheduler scheduler;
    bool online = true;
    QSet<QString> downloaded;
    // What loads and peeks answer; ids without an index answer none.
    QHash<QString, BibleSearchIndexPtr> indexes;
    // Loads of these ids wait for finishLoad.
    QSet<QString> held;
    QHash<QString, Promise<BibleSearchIndexPtr>> pendingLoads;
    QStringList loadCalls;
    std::deque<OnlineSearch> searches;
    std::deque<OnlineCount> countCalls;

    BibleSearchEnvironment environment();
    void finishLoad(const QString &translationId, BibleSearchIndexPtr index);
    int loadsOf(const QString &translationId) const { return int(loadCalls.count(translationId)); }
};

// "ready 12 of 40" style summary: the status, the hits shown and the total.
QString describe(const BibleSearchController &controller);
// The hits shown as "john 3:16".
QStringList shownVerses(const BibleSearchController &controller);

} // namespace BibleSearchControllerFixture
