/*
 * Runs the whole search view against real and hand-made indexes, from a typed query to the verse
 * that opens. `SearchViewWorld` stands for the translations on the device and can hold back a
 * load, while `SearchViewHost` puts the view in a window, records what it opens, and turns the
 * list into short text entries that are easy to compare. Most tests submit a query, let the view
 * settle, and then read both the controller and those entries. The typing test controls time
 * through a fake scheduler, and the online test answers each page request by hand. The canon strip
 * is also tested alone, with its touches, haptics and accessibility nodes.
 */
#include "config/online_text_service.h"
#include "features/bible/application/bible_search/bible_search_controller.h"
#include "features/bible/application/bible_search/bible_search_controller_provider.h"
#include "features/bible/application/bible_search/bible_search_index_cache.h"
#include "features/bible/application/bible_search/bible_search_view_texts.h"
#include "features/bible/presentation/widgets/bible_search/bible_search_canon_strip.h"
#include "features/bible/presentation/widgets/bible_search/bible_search_results.h"
#include "features/bible/presentation/widgets/bible_search/bible_search_status_views.h"
#include "features/bible/presentation/widgets/bible_search/bible_search_translation_chips.h"
#include "features/bible/presentation/widgets/bible_search/bible_search_view.h"
#include "features/bible/presentation/widgets/bible_search/bible_search_scope_chips.h"
#include "services/assets/asset_source.h"
#include "services/bible/bible_json_service.h"
#include "services/connectivity/connectivity_store.h"
#include "shared/platform/haptics.h"
#include "shared/state/app_colors.h"
#include "shared/widgets/bible_search_chip.h"
#include "shared/widgets/reader_scroll_view.h"
#include "theme/color_conversion.h"
#include "utils/json.h"

#include "test_support.h"
#include "ui_test_support.h"

#include <QAccessible>
#include <QApplication>
#include <QLineEdit>
#include <QRegularExpression>
#include <QTest>
#include <QVBoxLayout>
#include <deque>

#include <gtest/gtest.h>

namespace {

// The KJV generated for the build: its text service and its index, made once.
struct SearchViewKjv
{
    // Null together with `index` when the text was not generated. Tests that need the KJV check
    // `index` and skip.
    BibleJsonService *texts = nullptr;
    BibleSearchIndexPtr index;
};

const SearchViewKjv &searchViewKjv()
{
    // The asset source and the text service are static too, because `texts` points to the service
    // for the rest of the program. The book data is loaded before the pointer is handed out, since
    // the lookups of names and references are made without waiting.
    static const SearchViewKjv kjv = [] {
        static FileAssetSource assets({TestSupport::generatedAssetRoot()});
        SearchViewKjv out;
        if (!assets.exists(QStringLiteral("assets/bible/translations/kjv/index.json"))) {
            return out;
        }
        static BibleJsonService texts(BibleJsonService::Deps{&assets});
        TestSupport::runTask(texts.loadBibleData(QStringLiteral("kjv")));
        out.texts = &texts;
        out.index = TestSupport::runTask(buildTranslationSearchIndex(QStringLiteral("kjv"), BibleSearchIndexSources{&texts, &assets}));
        return out;
    }();
    return kjv;
}

// A small edition "tst" of four books, built from (book, chapter, verse, text).
struct SearchViewVerse
{
    const char *book;
    int chapter;
    int verse;
    QString text;
};

BibleSearchIndexPtr searchViewIndex(const QString &translationId, const QList<SearchViewVerse> &verses)
{
    // The order here is the order of the canon in the finished index. A book without verses still
    // goes in with an empty chapter list, so each small edition has the same four books.
    const QList<BibleSearchBook> books{
        {"genesis", "Genesis", "OT"}, {"psalms", "Psalms", "OT"}, {"john", "John", "NT"}, {"romans", "Romans", "NT"}};
    BibleSearchIndexInput input;
    input.translationId = translationId;
    for (const BibleSearchBook &book : books) {
        input.books.append(book);
        Json chapters = Json::array();
        for (const SearchViewVerse &verse : verses) {
            if (QString::fromLatin1(verse.book) != book.id) {
                continue;
            }
            // A new chapter begins whenever the number differs from the last one added. The verses
            // of one chapter therefore have to stand together in the list: chapters 1, 2, 1 would
            // give three entries and not two.
            if (chapters.empty() || chapters.back()["number"] != verse.chapter) {
                chapters.push_back(Json{{"number", verse.chapter}, {"verses", Json::array()}});
            }
            chapters.back()["verses"].push_back(Json{{"number", verse.verse}, {"text", verse.text.toStdString()}});
        }
        const Json file{{"id", book.id.toStdString()}, {"name", book.name.toStdString()}, {"chapters", chapters}};
        // The raw book is a variant, and the tag picks its byte-array form explicitly, so the
        // index is built from JSON text as it would be read from a file.
        input.rawBooks.append(BibleSearchRawBook(std::in_place_type<QByteArray>, QByteArray::fromStdString(file.dump())));
    }
    return std::make_shared<const BibleSearchIndex>(buildBibleSearchIndex(input));
}

// The search world of a test: indexes by id (loads of held ids wait), everything on the
// device and offline, typed references read from the KJV.
class SearchViewWorld
{
public:
    QHash<QString, BibleSearchIndexPtr> indexes;
    // An id in `held` acts as a translation whose index is still being read. Requests for it get a
    // future from `pending`, which stays open until `release`.
    QSet<QString> held;
    QHash<QString, Promise<BibleSearchIndexPtr>> pending;
    int loads = 0;

    BibleSearchEnvironment environment()
    {
        // The callbacks capture the world by pointer, so it must outlive every provider and view
        // made from it. In return, an index added or held later takes effect at the next request.
        BibleSearchEnvironment environment;
        environment.isOnline = [] { return false; };
        environment.isDownloaded = [](const QString &) { return true; };
        environment.loadIndex = [this](const QString &id) {
            // Counted before anything else, so held and unknown ids count as loads too. A test can
            // then show that an action caused no load at all.
            ++loads;
            if (held.contains(id)) {
                // The lookup creates the promise on first use, and later requests for the same id
                // share it, so one `release` answers them all.
                return pending[id].future();
            }
            Promise<BibleSearchIndexPtr> done;
            // An id without an entry gives a null index, the sign that there is none.
            done.setValue(indexes.value(id));
            return done.future();
        };
        // A held id must look absent here as well, or the view could take the index from memory
        // and never show its loading state.
        environment.peekIndex = [this](const QString &id) { return held.contains(id) ? nullptr : indexes.value(id); };
        environment.parseReference = [](const QString &text, const QString &translationId) -> std::optional<BibleSearchReference> {
            const BibleJsonService *texts = searchViewKjv().texts;
            return texts ? parseBibleSearchReference(text, translationId, *texts) : std::nullopt;
        };
        environment.bookName = [](const QString &bookId, const QString &) {
            const BibleJsonService *texts = searchViewKjv().texts;
            const std::optional<BibleBookMeta> meta = texts ? texts->getBookMeta(bookId, QStringLiteral("kjv")) : std::nullopt;
            // Without the generated text, or for a book it does not know, the id itself serves as
            // the name, so tests on a small edition still run.
            return meta ? meta->name : bookId;
        };
        return environment;
    }

    void release(const QString &id)
    {
        // The hold is lifted first, so that code woken by the promise already finds the index when
        // it peeks or asks again. Events are pumped afterwards to let that code run.
        held.remove(id);
        pending[id].setValue(indexes.value(id));
        TestSupport::pumpEvents();
    }
};

struct SearchViewOpened
{
    QString translationId;
    QString bookId;
    int chapter;
    int verse;
    bool operator==(const SearchViewOpened &) const = default;
};

// The view in a window of its own on the palette's background.
class SearchViewHost
{
public:
    SearchViewHost(SearchViewWorld &world, const QString &translationId, QSize size = QSize(560, 720))
        : provider([&world] { return world.environment(); })
    {
        page.setAutoFillBackground(true);
        QPalette palette = page.palette();
        palette.setColor(QPalette::Window, toQColor(AppColors::surface()));
        page.setPalette(palette);
        auto *layout = new QVBoxLayout(&page);
        layout->setContentsMargins(0, 12, 0, 0);
        // The view is a child of `page`, and `page` is declared after `provider`. Members are
        // destroyed in reverse order, so the view goes before the provider it points to.
        view = new BibleSearchView(
            translationId, BibleSearchViewDeps{&provider}, [this] { ++backs; },
            [this](const QString &tid, const QString &book, int chapter, int verse) {
                opened.append({tid, book, chapter, verse});
            },
            nullptr, &page);
        layout->addWidget(view);
        page.resize(size);
        page.show();
        settle();
    }

    void settle()
    {
        // A search may need several rounds: the controller's answer, the rebuilt entries, then the
        // rows and what they load in turn. The layout is forced at the end so that positions and
        // built rows are up to date for the checks.
        for (int i = 0; i < 4; ++i) {
            TestSupport::pumpFrame();
        }
        view->results()->list()->ensureLayout();
    }

    void search(const QString &text)
    {
        // This goes to the controller directly. It skips the typing delay and leaves the text in
        // the field as it was, which matters to tests that press Enter afterwards.
        view->controller()->submit(text);
        settle();
    }

    QStringList entries() const { return view->results()->describeEntries(); }

    QStringList hitEntries() const
    {
        QStringList out;
        for (const QString &entry : entries()) {
            // Four characters are cut off, so `hit:john 3:3*` becomes `john 3:3*`, with the star
            // of a phrase hit kept. Verses listed under `also:` come from another edition's match
            // and are left out.
            if (entry.startsWith(QLatin1String("hit:"))) {
                out.append(entry.mid(4));
            }
        }
        return out;
    }

    BibleSearchControllerProvider provider;
    QWidget page;
    BibleSearchView *view = nullptr;
    int backs = 0;
    QList<SearchViewOpened> opened;
};

QString searchViewStatusName(BibleSearchStatus status)
{
    // Names make a failed comparison readable. There is no default branch, so the compiler can
    // warn when a status is added without a name.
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
    return QString();
}

// Taps the first built row whose description matches, through the list's own mapping.
void tapSearchRow(ReaderScrollView *list, const std::function<bool(ReaderRow *)> &match)
{
    for (const RowSlot &slot : list->rowsInViewport()) {
        if (match(slot.row)) {
            // The tap lands in the middle of the row: in a list 560 wide, a row at 100 with a
            // height of 60 is tapped at (280, 130). Going through the viewport also checks that
            // the list finds the right row for a position.
            TestSupport::tapAt(list->viewport(), QPointF(list->viewport()->width() / 2.0, slot.top + slot.height / 2.0));
            return;
        }
    }
    // Records a failure but does not stop the caller, which is why callers assert the number of
    // opened verses before they read the last one.
    ADD_FAILURE() << "no such row in view";
}

} // namespace

TEST(BibleSearchViewUiTest, ShowsEachStateOfAKjvSearch)
{
    if (!searchViewKjv().index) {
        GTEST_SKIP() << "the KJV was not generated";
    }
    SearchViewWorld world;
    world.indexes.insert(QStringLiteral("kjv"), searchViewKjv().index);
    SearchViewHost host(world, QStringLiteral("kjv"));
    BibleSearchController &controller = *host.view->controller();

    struct Case
    {
        QString query;
        BibleSearchStatus status;
        // The entries the list begins with.
        QStringList head;
        // A hit the results must hold, when given ("*" marks a phrase hit).
        QString holds;
    };
    // A full reference is answered without a text search, while a bare book name is both a card
    // and a word to look for. The three queries without results differ in their wording: one word,
    // a quoted phrase, several words.
    const QList<Case> cases{
        {"", BibleSearchStatus::idle, {"idle"}, {}},
        {"Matt 7:13", BibleSearchStatus::referenceOnly, {"reference:Matthew 7:13"}, {}},
        {"Romans", BibleSearchStatus::ready, {"reference:Romans"}, "acts 16:21"},
        {"strait gate", BibleSearchStatus::ready, {}, "matthew 7:13*"},
        {"\"born again\"", BibleSearchStatus::ready, {}, "john 3:3*"},
        {"xyzzy", BibleSearchStatus::ready, {"noResults:No KJV verse has that word"}, {}},
        {"\"gate strait\"", BibleSearchStatus::ready, {"noResults:No KJV verse has that exact phrase"}, {}},
        {"strait xyzzy", BibleSearchStatus::ready, {"noResults:No KJV verse has all of those words"}, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.query.toStdString());
        // One host serves all cases in turn, so each also checks that nothing of the previous
        // query is left.
        host.search(c.query);
        EXPECT_EQ(searchViewStatusName(controller.status()), searchViewStatusName(c.status));
        const QStringList entries = host.entries();
        // The size is asserted first because a list shorter than the expected head has to be
        // reported with its contents.
        ASSERT_GE(entries.size(), c.head.size()) << entries.join(QLatin1Char('\n')).toStdString();
        EXPECT_EQ(entries.mid(0, c.head.size()), c.head);
        if (!c.holds.isEmpty()) {
            EXPECT_TRUE(host.hitEntries().contains(c.holds)) << host.hitEntries().join(QLatin1Char(' ')).toStdString();
            // A search on the device: meta line and strip, then the groups.
            const int meta = int(entries.indexOf(QRegularExpression(QStringLiteral("^meta:.*"))));
            ASSERT_GE(meta, 0) << entries.join(QLatin1Char('\n')).toStdString();
            // `value` gives an empty string past the end, so a missing strip or group fails the
            // comparison and does not abort the program.
            EXPECT_EQ(entries.value(meta + 1), QStringLiteral("strip"));
            EXPECT_TRUE(entries.value(meta + 2).startsWith(QLatin1String("group:")));
        }
        // The chips need hits as well as a finished search: `xyzzy` ends as `ready` with a total
        // of 0 and hides them, and `Matt 7:13` hides them because it is not `ready`.
        EXPECT_EQ(host.view->showsScopeChips(), c.status == BibleSearchStatus::ready && controller.total().value_or(0) > 0);
        EXPECT_EQ(host.view->scopeChips()->isVisibleTo(&host.page), host.view->showsScopeChips());
    }

    // "Exact phrase" joins the scopes for an unquoted query of two words with phrase hits,
    // never for a quoted one.
    host.search(QStringLiteral("strait gate"));
    ASSERT_EQ(host.view->scopeChips()->chips().size(), 4);
    EXPECT_EQ(host.view->scopeChips()->chips().back()->label(), QStringLiteral("Exact phrase"));
    host.search(QStringLiteral("\"strait gate\""));
    EXPECT_EQ(host.view->scopeChips()->chips().size(), 3);

    // A quoted phrase finds only phrase hits.
    host.search(QStringLiteral("\"born again\""));
    for (const QString &hit : host.hitEntries()) {
        EXPECT_TRUE(hit.endsWith(QLatin1Char('*'))) << hit.toStdString();
    }

    // The "Go to" card of a bare book name opens its first chapter at verse 1.
    host.search(QStringLiteral("Romans"));
    tapSearchRow(host.view->results()->list(),
        [](ReaderRow *row) { return row->hasActionAt(QPointF(100, 20)) && !dynamic_cast<BibleSearchResultRow *>(row); });
    ASSERT_EQ(host.opened.size(), 1);
    EXPECT_EQ(host.opened.back(), (SearchViewOpened{"kjv", "romans", 1, 1}));

    // A hit opens its verse in the searched translation.
    host.search(QStringLiteral("strait gate"));
    tapSearchRow(host.view->results()->list(), [](ReaderRow *row) {
        auto *hit = dynamic_cast<BibleSearchResultRow *>(row);
        // The predicate names only book and verse; the expected 7:13 below settles the chapter.
        return hit && hit->hit().bookId == QLatin1String("matthew") && hit->hit().verse == 13;
    });
    ASSERT_EQ(host.opened.size(), 2);
    EXPECT_EQ(host.opened.back(), (SearchViewOpened{"kjv", "matthew", 7, 13}));
}

TEST(BibleSearchViewUiTest, LoadsPagesAsTheListNearsItsEndAndFiltersWithoutSearchingAgain)
{
    if (!searchViewKjv().index) {
        GTEST_SKIP() << "the KJV was not generated";
    }
    SearchViewWorld world;
    world.indexes.insert(QStringLiteral("kjv"), searchViewKjv().index);
    SearchViewHost host(world, QStringLiteral("kjv"), QSize(560, 700));
    BibleSearchController &controller = *host.view->controller();
    ReaderScrollView *list = host.view->results()->list();

    host.search(QStringLiteral("love"));
    ASSERT_EQ(controller.status(), BibleSearchStatus::ready);
    // There must be far more hits than the first pages hold, or the list could reach its end
    // before the jump and nothing would be left to load.
    ASSERT_GT(controller.total().value_or(0), 200);
    // Pages come 15 at a time until 600 px are left below the view.
    EXPECT_EQ(controller.hits().size() % BibleSearchController::kPageSize, 0);
    EXPECT_GE(list->maxScrollExtent() - list->pixels(), BibleSearchResults::kLoadMoreDistance);
    const qsizetype before = controller.hits().size();
    // The jump uses up the distance kept below the view, which is what makes the list ask for
    // more. The extent grows again with the new rows, so the footer still announces more.
    list->jumpTo(list->maxScrollExtent());
    host.settle();
    EXPECT_GT(controller.hits().size(), before);
    EXPECT_TRUE(host.entries().contains(QStringLiteral("footer:more")));

    // The scopes filter the hits already found: no new index load, and the list is back
    // at its top.
    const int loads = world.loads;
    const BibleSearchScopeCounts counts = *controller.scopeCounts();
    host.view->scopeChips()->chips().at(1)->click();
    host.settle();
    EXPECT_EQ(controller.scope(), BibleSearchScope::oldTestament);
    EXPECT_EQ(controller.total(), counts.oldTestament);
    EXPECT_EQ(list->pixels(), 0.0);
    const QStringList ntBooks{"matthew", "mark", "luke", "john", "acts", "romans", "1-john", "revelation"};
    // The part before the first space is the book id, so `1-john 4:8` is compared as `1-john`. The
    // list names some New Testament books, enough to show hits of the wrong testament.
    for (const QString &hit : host.hitEntries()) {
        EXPECT_FALSE(ntBooks.contains(hit.section(QLatin1Char(' '), 0, 0))) << hit.toStdString();
    }
    host.view->scopeChips()->chips().at(2)->click();
    host.settle();
    EXPECT_EQ(controller.total(), counts.newTestament);
    EXPECT_EQ(host.hitEntries().value(0).section(QLatin1Char(' '), 0, 0), QStringLiteral("matthew"));
    EXPECT_EQ(world.loads, loads);
}

TEST(BibleSearchViewUiTest, TheMetaLineCountsBooksAndTheFooterCountsVerses)
{
    if (!searchViewKjv().index) {
        GTEST_SKIP() << "the KJV was not generated";
    }
    SearchViewWorld world;
    world.indexes.insert(QStringLiteral("kjv"), searchViewKjv().index);
    {
        SearchViewHost host(world, QStringLiteral("kjv"));
        BibleSearchController &controller = *host.view->controller();
        // The New Testament spelling is Hebrews' alone.
        host.search(QStringLiteral("Melchisedec"));
        const int total = controller.total().value_or(0);
        ASSERT_GT(total, 1);
        // The time a search takes varies from run to run, so the pattern accepts `<1` or any whole
        // number, while the count and the wording must match exactly.
        const QRegularExpression whole(QStringLiteral("^%1 verses in 1 book · 31,102 searched in (<1|\\d+) ms$").arg(total));
        EXPECT_TRUE(whole.match(host.view->results()->metaText()).hasMatch()) << host.view->results()->metaText().toStdString();
        EXPECT_TRUE(host.entries().contains(QStringLiteral("group:HEBREWS:%1").arg(total)));

        // With the book filter the book count is left out and the group counts the total.
        host.search(QStringLiteral("faith"));
        // The filter is set on the controller, as a tap on the strip would report it. The total
        // then counts James alone, and so must the heading of its only group.
        controller.toggleBook(QStringLiteral("james"));
        host.settle();
        const int james = controller.total().value_or(0);
        const QRegularExpression filtered(QStringLiteral("^%1 verses · 31,102 searched in (<1|\\d+) ms$").arg(james));
        EXPECT_TRUE(filtered.match(host.view->results()->metaText()).hasMatch()) << host.view->results()->metaText().toStdString();
        EXPECT_TRUE(host.entries().contains(QStringLiteral("group:JAMES:%1").arg(james)));
    }

    // A small edition: a search under a millisecond, and the two footers.
    QList<SearchViewVerse> verses;
    // Fifteen verses hold `endureth` and all sixteen hold `mercy`, just at and just over one page
    // of 15. With the verse from John the edition has 17 verses, the number shown as searched.
    for (int i = 1; i <= 16; ++i) {
        verses.append({"psalms", 1, i, i <= 15 ? QStringLiteral("mercy endureth for ever") : QStringLiteral("mercy and truth")});
    }
    verses.append({"john", 1, 1, QStringLiteral("strait is the gate")});
    world.indexes.insert(QStringLiteral("tst"), searchViewIndex(QStringLiteral("tst"), verses));
    SearchViewHost host(world, QStringLiteral("tst"));
    host.search(QStringLiteral("endureth"));
    EXPECT_EQ(host.view->results()->metaText(), QStringLiteral("15 verses in 1 book · 17 searched in <1 ms"));
    // Results that fit one page end with the plain footer; the longer list below ends with its
    // count.
    EXPECT_EQ(host.entries().back(), QStringLiteral("footer:End of results"));
    host.search(QStringLiteral("mercy"));
    // The sixteenth hit is on the second page, so the list is brought to its end before the hits
    // are counted.
    host.view->results()->list()->jumpTo(host.view->results()->list()->maxScrollExtent());
    host.settle();
    EXPECT_EQ(host.view->controller()->hits().size(), 16);
    EXPECT_EQ(host.entries().back(), QStringLiteral("footer:End of results · 16 verses"));

    // No verse holds all three words: a chip for each word as typed.
    host.search(QStringLiteral("strait and narrow"));
    EXPECT_EQ(host.entries(), QStringList{QStringLiteral("noResults:No tst verse has all of those words")});
    const auto *message = host.view->results()->findChild<BibleSearchMessage *>();
    ASSERT_TRUE(message);
    EXPECT_EQ(message->body(), QStringLiteral("Try one word at a time:"));
    QStringList chips;
    for (QWidget *action : message->actions()) {
        // The cast is unchecked and holds because this message, for a query of several words
        // without results, offers suggestion chips as its actions.
        chips.append(static_cast<BibleSearchSuggestionChip *>(action)->text());
    }
    EXPECT_EQ(chips, (QStringList{"strait", "and", "narrow"}));
    EXPECT_FALSE(host.view->showsScopeChips()) << "no hits in the whole Bible: no scope chips";
    // A chip searches its word at once and fills the field.
    static_cast<BibleSearchSuggestionChip *>(message->actions().first())->click();
    host.settle();
    EXPECT_EQ(host.view->field()->text(), QStringLiteral("strait"));
    EXPECT_EQ(host.hitEntries(), QStringList{QStringLiteral("john 1:1")});

    // In a testament with no hits the scope chips stay, and the title names the testament.
    host.view->scopeChips()->chips().at(1)->click();
    host.settle();
    EXPECT_EQ(host.entries(), QStringList{QStringLiteral("noResults:No Old Testament verse in the tst has that word")});
    EXPECT_TRUE(host.view->showsScopeChips());
}

TEST(BibleSearchViewUiTest, SwitchingTheEditionNeverShowsTheOldEditionsHits)
{
    if (!searchViewKjv().index) {
        GTEST_SKIP() << "the KJV was not generated";
    }
    SearchViewWorld world;
    world.indexes.insert(QStringLiteral("kjv"), searchViewKjv().index);
    // Two verses are enough here: after the switch the complete hit list is known, so any KJV hit
    // left over would show.
    world.indexes.insert(QStringLiteral("web"),
        searchViewIndex(QStringLiteral("web"),
            {{"john", 3, 16, QStringLiteral("For God so loved the world")},
                {"romans", 5, 8, QStringLiteral("God commends his own love")}}));
    SearchViewHost host(world, QStringLiteral("kjv"));
    BibleSearchController &controller = *host.view->controller();
    host.search(QStringLiteral("love"));
    ASSERT_GT(host.hitEntries().size(), 2);
    // A book filter and a scrolled list are state of the old edition. Both are set here so that
    // the switch can be seen to drop them.
    controller.toggleBook(QStringLiteral("psalms"));
    host.settle();
    host.view->results()->list()->jumpTo(200);

    // The WEB's index is still being read when its chip is tapped.
    world.held.insert(QStringLiteral("web"));
    const QStringList ids = host.view->translationChips()->ids();
    const int web = int(ids.indexOf(QStringLiteral("web")));
    ASSERT_GE(web, 0) << ids.join(QLatin1Char(',')).toStdString();
    host.view->translationChips()->chips().at(web)->click();
    host.settle();
    EXPECT_EQ(controller.translationId(), QStringLiteral("web"));
    EXPECT_EQ(controller.bookFilter(), std::nullopt);
    EXPECT_EQ(controller.status(), BibleSearchStatus::loading);
    EXPECT_EQ(host.entries(), QStringList{QStringLiteral("searching")});
    // The entries describe what the list should show; this looks at the rows actually built, which
    // could lag behind.
    for (const RowSlot &slot : host.view->results()->list()->builtRows()) {
        EXPECT_FALSE(dynamic_cast<BibleSearchResultRow *>(slot.row)) << "a KJV hit is still painted";
    }
    EXPECT_EQ(host.view->results()->list()->pixels(), 0.0);
    world.release(QStringLiteral("web"));
    host.settle();
    EXPECT_EQ(host.hitEntries(), (QStringList{"john 3:16", "romans 5:8"}));
    EXPECT_TRUE(host.view->translationChips()->chips().at(web)->selected());

    // A hit now opens the edition the chip chose, not the one the view was given.
    tapSearchRow(host.view->results()->list(), [](ReaderRow *row) { return dynamic_cast<BibleSearchResultRow *>(row) != nullptr; });
    ASSERT_EQ(host.opened.size(), 1);
    EXPECT_EQ(host.opened.back(), (SearchViewOpened{"web", "john", 3, 16}));
}

TEST(BibleSearchViewUiTest, TypingWaitsForAPauseAndClearingReturnsToTheHelpAtOnce)
{
    SearchViewWorld world;
    // Replaces the real timer, so the pause in typing passes only when the test says so. It is
    // created before the provider and the view, which hold on to it.
    FakeScheduler scheduler;
    world.indexes.insert(
        QStringLiteral("tst"), searchViewIndex(QStringLiteral("tst"), {{"john", 1, 1, QStringLiteral("In the beginning was the Word")}}));
    BibleSearchControllerProvider provider([&] {
        BibleSearchEnvironment environment = world.environment();
        environment.scheduler = &scheduler;
        return environment;
    });
    BibleSearchView view(
        QStringLiteral("tst"), BibleSearchViewDeps{&provider}, [] {}, [](const QString &, const QString &, int, int) {});
    view.resize(480, 600);
    view.show();
    TestSupport::pumpFrame();
    QLineEdit *field = view.field();
    EXPECT_TRUE(field->hasFocus() || !QApplication::focusWindow()) << "the field takes the focus when the view opens";

    QTest::keyClicks(field, QStringLiteral("word"));
    EXPECT_EQ(view.controller()->status(), BibleSearchStatus::idle) << "nothing runs while typing";
    // The wait is 150 ms after the last key: at 149 nothing has run, and one more millisecond
    // starts the search.
    scheduler.advance(std::chrono::milliseconds(149));
    EXPECT_EQ(view.controller()->status(), BibleSearchStatus::idle);
    scheduler.advance(std::chrono::milliseconds(1));
    TestSupport::pumpFrame();
    EXPECT_EQ(view.controller()->status(), BibleSearchStatus::ready);
    EXPECT_EQ(view.results()->describeEntries().mid(0, 2),
        (QStringList{QStringLiteral("meta:1 verse in 1 book · 1 searched in <1 ms"), "strip"}));

    // Enter runs at once.
    QTest::keyClicks(field, QStringLiteral(" xyz"));
    QTest::keyClick(field, Qt::Key_Return);
    EXPECT_EQ(view.controller()->query().raw(), QStringLiteral("word xyz"));
    EXPECT_EQ(view.controller()->status(), BibleSearchStatus::ready);

    // The clear button empties the field and shows the help without waiting.
    const QList<QAction *> actions = field->actions();
    ASSERT_EQ(actions.size(), 2);
    ASSERT_TRUE(actions.at(1)->isVisible());
    actions.at(1)->trigger();
    EXPECT_TRUE(field->text().isEmpty());
    EXPECT_EQ(view.controller()->status(), BibleSearchStatus::idle);
    EXPECT_FALSE(actions.at(1)->isVisible());
    TestSupport::pumpFrame();
    EXPECT_EQ(view.results()->describeEntries(), QStringList{"idle"});
    auto *idle = view.results()->findChild<BibleSearchIdle *>();
    ASSERT_TRUE(idle);
    QStringList suggestions;
    for (BibleSearchSuggestionChip *chip : idle->suggestions()) {
        suggestions.append(chip->text());
    }
    EXPECT_EQ(suggestions, (QStringList{"narrow gate", "\"strait gate\"", "Matt 7:13", "born again", "1 Cor 13"}));
    EXPECT_EQ(idle->whereLine(), QStringLiteral("Searches the TST on this device — no connection needed."));
}

// The keyboard alone: Enter follows the first card the search offers (the typed
// reference, else the first hit), at once or once a search still waiting has answered;
// Up and Down move between the cards and hits, and Enter opens the one they reach.
TEST(BibleSearchViewUiTest, EnterFollowsTheFirstCardAndTheArrowsMoveBetweenCards)
{
    if (!searchViewKjv().index) {
        GTEST_SKIP() << "the KJV was not generated";
    }
    SearchViewWorld world;
    world.indexes.insert(QStringLiteral("kjv"), searchViewKjv().index);
    SearchViewHost host(world, QStringLiteral("kjv"));
    QLineEdit *field = host.view->field();
    BibleSearchResults *results = host.view->results();
    // Real key events go to the field here, unlike in `search`, because the way Enter is handled
    // there is what this test is about.
    const auto typeAndEnter = [&](const QString &text) {
        field->clear();
        QTest::keyClicks(field, text);
        QTest::keyClick(field, Qt::Key_Return);
        host.settle();
    };

    const auto openedText = [&host] {
        QStringList out;
        // Each opening recorded since the last `clear` is joined into one text, so a verse opened
        // twice shows up as a longer string and fails the comparison.
        for (const SearchViewOpened &o : std::as_const(host.opened)) {
            out.append(QStringLiteral("%1 %2 %3:%4").arg(o.translationId, o.bookId).arg(o.chapter).arg(o.verse));
        }
        return out.join(QStringLiteral(", "));
    };
    // An empty `opens` means that Enter must open nothing. For `strait gate` the verse in
    // Deuteronomy wins over the exact phrase in Matthew 7:13, because it comes earlier in the
    // canon.
    const struct
    {
        const char *typed;
        const char *opens;
    } cases[] = {
        {"John 3:16", "kjv john 3:16"},
        // A bare book name offers its "Go to" card above the hits of the word.
        {"Romans", "kjv romans 1:1"},
        // The first hit in the order of the canon.
        {"strait gate", "kjv deuteronomy 28:55"},
        {"xyzzy", ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.typed);
        host.opened.clear();
        typeAndEnter(QString::fromUtf8(c.typed));
        EXPECT_EQ(openedText(), QString::fromUtf8(c.opens));
    }

    // A search that answers later is followed when it does, not before.
    world.indexes.insert(QStringLiteral("web"), searchViewKjv().index);
    world.held.insert(QStringLiteral("web"));
    host.view->controller()->setTranslation(QStringLiteral("web"));
    host.opened.clear();
    typeAndEnter(QStringLiteral("narrow gate"));
    // Enter was pressed while the index was still held, so nothing may open yet. After the release
    // the first hit opens without another key.
    EXPECT_EQ(openedText(), QString());
    world.release(QStringLiteral("web"));
    host.settle();
    ASSERT_FALSE(host.view->controller()->hits().isEmpty());
    const BibleSearchHit first = host.view->controller()->hits().first();
    EXPECT_EQ(openedText(), QStringLiteral("web %1 %2:%3").arg(first.bookId).arg(first.chapter).arg(first.verse));

    // The arrows keep the field's keys and walk the cards: Down from none takes the
    // first, Up from the first lets go; a new search starts over.
    host.view->controller()->setTranslation(QStringLiteral("kjv"));
    host.search(QStringLiteral("strait gate"));
    // `search` does not touch the field, so it is given the same words; the Enter below then
    // belongs to the query whose hits are on screen.
    field->setText(QStringLiteral("strait gate"));
    host.opened.clear();
    const QStringList hits = host.hitEntries();
    ASSERT_GE(hits.size(), 3);
    QStringList walked;
    // Three steps down and one up reach hits 0, 1, 2 and 1 again. The cursor's entry carries the
    // `hit:` prefix, which `mid(4)` removes before the comparison.
    for (Qt::Key key : {Qt::Key_Down, Qt::Key_Down, Qt::Key_Down, Qt::Key_Up}) {
        QTest::keyClick(field, key);
        walked.append(results->cursorEntry().mid(4));
    }
    EXPECT_EQ(walked, (QStringList{hits[0], hits[1], hits[2], hits[1]}));
    EXPECT_TRUE(field->hasFocus() || !QApplication::focusWindow());
    EXPECT_TRUE(field->accessibleDescription().startsWith(QStringLiteral("Deuteronomy 28:57."))) << "a screen reader hears the card reached";
    // Enter now opens the card under the cursor, the second hit, and not the first one as it does
    // without a cursor.
    QTest::keyClick(field, Qt::Key_Return);
    EXPECT_EQ(openedText(), QStringLiteral("kjv deuteronomy 28:57"));
    // The cursor is on the second hit, so the first Up moves to the first hit and the next one
    // leaves the cards.
    QTest::keyClick(field, Qt::Key_Up);
    QTest::keyClick(field, Qt::Key_Up);
    EXPECT_FALSE(results->hasCursor());
    QTest::keyClick(field, Qt::Key_Down);
    EXPECT_TRUE(results->hasCursor());
    // The cursor was set just before, so its absence here is the work of the new search.
    host.search(QStringLiteral("born again"));
    EXPECT_FALSE(results->hasCursor());
}

TEST(BibleSearchViewUiTest, TheCanonStripPicksBooksByTapAndSlide)
{
    // Four books: Genesis 1 hit, Psalms 400, John none, Romans 100.
    const QList<BibleSearchBookCount> counts{
        {"genesis", "Genesis", 1}, {"psalms", "Psalms", 400}, {"john", "John", 0}, {"romans", "Romans", 100}};
    QStringList toggled;
    std::optional<QString> selected;
    QWidget window;
    window.resize(460, 200);
    auto *strip = new BibleSearchCanonStrip(
        counts, selected, [&](const QString &id) { toggled.append(id); }, QMargins(12, 10, 12, 2), &window);
    // The strip starts 100 px down, which leaves room above it for the callout. The window is only
    // slightly wider than the strip, so callouts at both ends have to be pushed inward.
    strip->setGeometry(0, 100, 452, strip->heightForWidth(452));
    window.show();
    TestSupport::pumpFrame();
    int clicks = 0;
    // The hook is shared by the whole program, so the previous one is kept and put back at the
    // end. Only selection clicks are counted.
    const auto previous = Haptics::setHook([&](HapticKind kind) { clicks += kind == HapticKind::SelectionClick; });

    // Heights: the most fills 34, one hit of 400 stands 5, none 2.
    EXPECT_DOUBLE_EQ(strip->barRect(1).height(), 34.0);
    EXPECT_DOUBLE_EQ(strip->barRect(0).height(), 5.0);
    EXPECT_DOUBLE_EQ(strip->barRect(2).height(), 2.0);
    EXPECT_DOUBLE_EQ(strip->barRect(3).height(), 17.0);
    EXPECT_EQ(strip->captionLeft(), QStringLiteral("Genesis"));
    EXPECT_EQ(strip->captionMiddle(), QStringLiteral("Tap or slide to pick a book"));
    EXPECT_EQ(strip->captionRight(), QStringLiteral("Romans"));

    // A tap on Psalms picks it.
    const double y = 30;
    TestSupport::tapAt(strip, QPointF(strip->barCentreX(1), y));
    EXPECT_EQ(toggled, QStringList{"psalms"});

    // A slide from Genesis across to Romans: a click per change of book, none at the
    // first touch; the callout follows, kept inside the window; the end picks Romans.
    TestSupport::sendMouse(strip, QEvent::MouseButtonPress, QPointF(strip->barCentreX(0), y));
    // A move of a few pixels with the button down turns the press into a slide and brings up the
    // callout, still on the first bar.
    TestSupport::sendMouse(strip, QEvent::MouseMove, QPointF(strip->barCentreX(0) + 6, y + 1));
    ASSERT_TRUE(strip->callout());
    EXPECT_EQ(strip->callout()->bookName(), QStringLiteral("Genesis"));
    EXPECT_EQ(strip->callout()->countText(), QStringLiteral("1 verse"));
    EXPECT_GE(strip->callout()->boxInOverlay().left(), 8.0);
    EXPECT_EQ(clicks, 0) << "the first touch does not tick";
    for (int i = 1; i <= 3; ++i) {
        TestSupport::sendMouse(strip, QEvent::MouseMove, QPointF(strip->barCentreX(i), y + 1));
        if (i == 2) {
            ASSERT_TRUE(strip->callout());
            EXPECT_EQ(strip->callout()->bookName(), QStringLiteral("John"));
            EXPECT_EQ(strip->callout()->countText(), QStringLiteral("No matches"));
        }
    }
    ASSERT_TRUE(strip->callout());
    EXPECT_EQ(strip->callout()->bookName(), QStringLiteral("Romans"));
    EXPECT_EQ(strip->callout()->countText(), QStringLiteral("100 verses"));
    EXPECT_LE(strip->callout()->boxInOverlay().right(), window.width() - 8.0);
    // John has no hits: the callout names it, but it is neither picked nor ticked. The slide over
    // four books therefore gives two clicks.
    EXPECT_EQ(strip->highlightedIndex(), 3);
    // Genesis to Psalms, and (past John, which snaps to nothing) to Romans.
    EXPECT_EQ(clicks, 2);
    TestSupport::sendMouse(strip, QEvent::MouseButtonRelease, QPointF(strip->barCentreX(3), y + 1));
    EXPECT_EQ(toggled, (QStringList{"psalms", "romans"}));
    EXPECT_FALSE(strip->callout());

    // With Romans chosen: the caption offers the way back; a tap on Romans clears it and
    // a slide ending on it keeps it.
    strip->setInputs(counts, QStringLiteral("romans"));
    EXPECT_EQ(strip->captionLeft(), QStringLiteral("Romans only"));
    EXPECT_EQ(strip->captionRight(), QStringLiteral("Show all books"));
    TestSupport::sendMouse(strip, QEvent::MouseButtonPress, QPointF(strip->barCentreX(1), y));
    TestSupport::sendMouse(strip, QEvent::MouseMove, QPointF(strip->barCentreX(3), y));
    TestSupport::sendMouse(strip, QEvent::MouseButtonRelease, QPointF(strip->barCentreX(3), y));
    // A toggle here would clear the filter the slide meant to set, so a slide that ends on the
    // chosen book reports nothing.
    EXPECT_EQ(toggled.size(), 2) << "ending a slide on the chosen book keeps it";
    TestSupport::tapAt(strip, QPointF(strip->barCentreX(3), y));
    EXPECT_EQ(toggled.back(), QStringLiteral("romans"));
    TestSupport::tapAt(strip, strip->showAllRect().center());
    // The tap on Romans was the third report and `Show all books` is the fourth. Both send the
    // chosen id, because toggling it again is how the filter is cleared.
    EXPECT_EQ(toggled.size(), 4);
    EXPECT_EQ(toggled.back(), QStringLiteral("romans"));

    // Screen readers find one node per bar; a bar with hits is a button that picks it.
    QAccessibleInterface *node = QAccessible::queryAccessibleInterface(strip);
    ASSERT_TRUE(node);
    ASSERT_EQ(node->childCount(), 4);
    EXPECT_EQ(node->child(1)->text(QAccessible::Name), QStringLiteral("Psalms: 400"));
    EXPECT_EQ(node->child(1)->role(), QAccessible::Button);
    EXPECT_EQ(node->child(2)->role(), QAccessible::StaticText);
    EXPECT_TRUE(node->child(3)->state().selected);
    EXPECT_FALSE(node->child(1)->state().selected);
    // Pressing through the accessibility interface takes the same way as a tap and adds a fifth
    // report. It is removed again so that the count of 4 can be used to show that hovering picks
    // nothing.
    node->child(1)->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_EQ(toggled.back(), QStringLiteral("psalms"));
    toggled.removeLast();

    // Hovering shows without picking; leaving hides the callout.
    TestSupport::sendMouse(strip, QEvent::MouseMove, QPointF(strip->barCentreX(2), y), Qt::NoButton);
    ASSERT_TRUE(strip->callout());
    EXPECT_EQ(strip->callout()->countText(), QStringLiteral("No matches"));
    EXPECT_EQ(strip->highlightedIndex(), std::nullopt);
    // The leave event is sent by hand, since no real pointer moves out of the widget here.
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(strip, &leave);
    EXPECT_FALSE(strip->callout());
    EXPECT_EQ(toggled.size(), 4);
    Haptics::setHook(previous);
}

TEST(BibleSearchViewUiTest, GrabsOfTheKjvSearch)
{
    if (!searchViewKjv().index) {
        GTEST_SKIP() << "the KJV was not generated";
    }
    // Loaded before the host is built, so that its first layout already measures with the reading
    // fonts.
    TestSupport::loadReadingFonts();
    SearchViewWorld world;
    world.indexes.insert(QStringLiteral("kjv"), searchViewKjv().index);
    SearchViewHost host(world, QStringLiteral("kjv"), QSize(620, 860));
    TestSupport::saveGrab(TestSupport::renderWidget(&host.page), "bible_search_idle");
    host.search(QStringLiteral("love"));
    // Checked for a value before the loop, as the counts per book exist only for a search on the
    // device.
    const std::optional<QList<BibleSearchBookCount>> perBook = host.view->controller()->perBook();
    ASSERT_TRUE(perBook);
    int psalms = 0;
    int most = 0;
    for (const BibleSearchBookCount &book : *perBook) {
        most = std::max(most, book.count);
        if (book.bookId == QLatin1String("psalms")) {
            psalms = book.count;
        }
    }
    EXPECT_EQ(psalms, most) << "Psalms has the tallest bar";
    TestSupport::saveGrab(TestSupport::renderWidget(&host.page), "bible_search_love");

    // The callout over a pressed strip.
    BibleSearchCanonStrip *strip = host.view->results()->canonStrip();
    ASSERT_TRUE(strip);
    int index = 0;
    for (int i = 0; i < perBook->size(); ++i) {
        if (perBook->at(i).bookId == QLatin1String("1-john")) {
            index = i;
        }
    }
    const QPointF at(strip->barCentreX(index), 30);
    // The press lies 20 px to the left of the wanted bar and the move ends on its centre, so the
    // gesture is a slide. The release further down then picks the book it ends on.
    TestSupport::sendMouse(strip, QEvent::MouseButtonPress, at - QPointF(20, 0));
    TestSupport::sendMouse(strip, QEvent::MouseMove, at);
    ASSERT_TRUE(strip->callout());
    EXPECT_EQ(strip->callout()->bookName(), QStringLiteral("1 John"));
    TestSupport::saveGrab(TestSupport::renderWidget(&host.page), "bible_search_love_callout");
    TestSupport::sendMouse(strip, QEvent::MouseButtonRelease, at);
    host.settle();
    EXPECT_EQ(host.view->controller()->bookFilter(), QStringLiteral("1-john"));
    TestSupport::saveGrab(TestSupport::renderWidget(&host.page), "bible_search_love_1john");

    SearchViewHost narrow(world, QStringLiteral("kjv"), QSize(360, 720));
    narrow.search(QStringLiteral("strait gate"));
    TestSupport::saveGrab(TestSupport::renderWidget(&narrow.page), "bible_search_strait_gate_narrow");
}

TEST(BibleSearchViewUiTest, AnOnlineEditionWaitsForTheConnectionAndRetriesAFailedPage)
{
    // The NKJV is searched through the online service; its pages wait for the test.
    auto *network = new FakeConnectivitySource;
    ConnectivityService service(network);
    ConnectivityStore connectivity(&service);
    // An empty list of connections means offline. It is set before the view exists, so the first
    // query already meets the missing connection.
    network->setKinds(QList<ConnectionKind>{});
    // Each online request adds one promise, so the size of the queue is the number of pages asked
    // for, and a test answers them in any order it likes.
    std::deque<Promise<std::optional<ApiBibleSearchPage>>> pages;
    BibleSearchControllerProvider provider([&] {
        BibleSearchEnvironment environment;
        environment.isOnline = [&connectivity] { return connectivity.online(); };
        environment.isDownloaded = [](const QString &) { return false; };
        environment.loadIndex = [](const QString &) {
            // No index is ever available on the device, neither here nor from `peekIndex`, so the
            // NKJV can only be searched online.
            Promise<BibleSearchIndexPtr> none;
            none.setValue(nullptr);
            return none.future();
        };
        environment.peekIndex = [](const QString &) { return BibleSearchIndexPtr(); };
        environment.searchOnline = [&pages](const QString &, const QString &, int, const std::optional<QString> &) {
            pages.emplace_back();
            return pages.back().future();
        };
        environment.countOnline = [](const QString &, const QString &) {
            Promise<std::optional<int>> none;
            none.setValue(std::nullopt);
            return none.future();
        };
        environment.parseReference = [](const QString &, const QString &) { return std::optional<BibleSearchReference>(); };
        environment.bookName = [](const QString &bookId, const QString &) { return bookId.left(1).toUpper() + bookId.mid(1); };
        return environment;
    });
    ASSERT_FALSE(connectivity.online());
    // The view is given the connectivity store besides the provider, so that it can notice the
    // connection coming back.
    BibleSearchView view(
        QStringLiteral("nkjv"), BibleSearchViewDeps{&provider, &connectivity}, [] {}, [](const QString &, const QString &, int, int) {});
    view.resize(480, 900);
    view.show();
    view.controller()->submit(QStringLiteral("grace"));
    TestSupport::pumpFrame();
    ASSERT_EQ(view.controller()->status(), BibleSearchStatus::offline);
    auto *message = view.results()->findChild<BibleSearchMessage *>();
    ASSERT_TRUE(message);
    EXPECT_EQ(message->title(), QStringLiteral("NKJV search needs a connection"));
    QStringList actions;
    for (QWidget *action : message->actions()) {
        actions.append(static_cast<BibleSearchActionButton *>(action)->text());
    }
    EXPECT_EQ(actions, (QStringList{"Search KJV", "Search BSB", "Search WEB", "Try again"}));
    EXPECT_FALSE(view.showsScopeChips());

    // Back online, the search runs again by itself.
    network->setKinds(QList<ConnectionKind>{ConnectionKind::wifi});
    TestSupport::pumpEvents();
    ASSERT_TRUE(connectivity.online());
    EXPECT_EQ(view.controller()->status(), BibleSearchStatus::loading);
    // One request in all: the query submitted while offline asked for nothing, and the return of
    // the connection started the search once.
    ASSERT_EQ(pages.size(), 1u);
    ApiBibleSearchPage first;
    // The total of 40 is larger than the 15 verses sent, which tells the controller that more
    // pages are to come.
    first.total = 40;
    for (int i = 1; i <= 15; ++i) {
        first.verses.append(ApiBibleSearchVerse{QStringLiteral("romans"), 5, QStringLiteral("grace abounded %1").arg(i), i});
    }
    pages.front().setValue(first);
    TestSupport::pumpFrame();
    ASSERT_EQ(view.controller()->status(), BibleSearchStatus::ready);
    EXPECT_EQ(view.results()->metaText(), QStringLiteral("40 verses · NKJV via ") + onlineScriptureServiceName());
    EXPECT_FALSE(view.results()->canonStrip()) << "no strip for an online search";

    // A page that fails keeps the hits and offers its retry; scrolling asks nothing more.
    ReaderScrollView *list = view.results()->list();
    list->ensureLayout();
    list->jumpTo(list->maxScrollExtent());
    TestSupport::pumpFrame();
    ASSERT_EQ(pages.size(), 2u) << "the list neared its end";
    // An empty optional is a failed page, as opposed to a page without verses.
    pages.back().setValue(std::nullopt);
    TestSupport::pumpFrame();
    EXPECT_TRUE(view.controller()->loadMoreFailed());
    EXPECT_EQ(view.controller()->hits().size(), 15);
    EXPECT_EQ(view.results()->describeEntries().back(), QStringLiteral("footer:Couldn’t load more — try again"));
    // Scrolling away and back would ask again if the failure were forgotten. The queue stays at 2,
    // so a failing service is not asked again with every movement of the list.
    list->jumpTo(0);
    list->jumpTo(list->maxScrollExtent());
    TestSupport::pumpFrame();
    EXPECT_EQ(pages.size(), 2u);
    list->ensureLayout();
    // The point is half the view's width of 480, and hits are ruled out, so the row found is the
    // footer with its retry.
    tapSearchRow(list, [](ReaderRow *row) { return row->hasActionAt(QPointF(240, 24)) && !dynamic_cast<BibleSearchResultRow *>(row); });
    TestSupport::pumpFrame();
    EXPECT_EQ(pages.size(), 3u) << "the footer's button retries";
}

TEST(BibleSearchViewUiTest, VersesOnlyAnotherEditionMatchesFollowTheResults)
{
    if (!searchViewKjv().index) {
        GTEST_SKIP() << "the KJV was not generated";
    }
    SearchViewWorld world;
    world.indexes.insert(QStringLiteral("kjv"), searchViewKjv().index);
    world.indexes.insert(QStringLiteral("web"),
        searchViewIndex(QStringLiteral("web"), {{"romans", 5, 8, QStringLiteral("But God commends his own love toward us")}}));
    SearchViewHost host(world, QStringLiteral("kjv"));
    // The KJV says "commendeth": no hit of its own, the WEB's verse in the KJV's words.
    host.search(QStringLiteral("commends"));
    host.settle();
    EXPECT_EQ(host.entries(),
        (QStringList{"noResults:No KJV verse has that word", "group:WORDED DIFFERENTLY IN THE KJV:1",
            "note:These match \u201Ccommends\u201D in another translation. Shown here in the KJV.", "also:romans 5:8"}));
    const BibleSearchResultRow *row = nullptr;
    // The entries above show a single verse, so the loop can end with at most that one row. Its
    // text is then checked for the KJV wording, while the subtitle names the edition that matched.
    for (const RowSlot &slot : host.view->results()->list()->builtRows()) {
        if (auto *found = dynamic_cast<BibleSearchResultRow *>(slot.row)) {
            row = found;
        }
    }
    ASSERT_TRUE(row);
    EXPECT_TRUE(row->hit().text.startsWith(QLatin1String("But God commendeth his love"))) << row->hit().text.toStdString();
    EXPECT_EQ(row->subtitle(), QStringLiteral("Romans · matches in WEB"));
    EXPECT_TRUE(row->highlights().isEmpty()) << "the KJV's own words are not marked";
}
