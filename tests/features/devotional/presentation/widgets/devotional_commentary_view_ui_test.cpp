// The devotional commentary pager over an installed commentary and a scripted catalogue:
// the pages kept by familiarity, installed entries first, the page that stays, the book a
// verse is looked up under, a late answer for an older verse, and the catalogue's limit.

#include "data/local_bible_study_repository.h"
#include "features/devotional/application/devotional_profile_store.h"
#include "features/devotional/application/devotional_providers.h"
#include "features/devotional/presentation/widgets/devotional_commentary_view.h"
#include "recording_preference_store.h"
#include "services/bible/bible_text_source.h"
#include "services/bible/translation_store.h"
#include "services/session/user_session.h"
#include "services/storage/commentary_storage_service.h"
#include "services/study/bible_study_store.h"
#include "services/sync/library_sync_service.h"
#include "shared/platform/motion_policy.h"
#include "shared/widgets/page_view.h"
#include "shared/widgets/scroll_more_hint.h"
#include "test_support.h"
#include "ui_test_support.h"
#include "utils/clock.h"
#include "utils/scheduler.h"

#include <QFile>

#include <gtest/gtest.h>

using namespace TestSupport;

namespace {

// Drives the commentary pager over one commentary installed on disk and a catalogue scripted by
// key, such as "psalms|23|1". The fixture builds the stores on temporary paths and fake time, and
// deps() joins them to the view. For each question the scripted catalogue first notes it in
// `asked`, then waits on a promise in `held` if the key has one, and otherwise answers from
// `answers`. Tests fill those tables before make() or setVerse(), because a key found in neither
// is answered with an empty list. The text source supplies just the book index, no verses.
class IndexOnlyText final : public BibleTextSource
{
public:
    BibleIndex index;
    Task<> loadBibleData(QString) override { co_return; }
    bool isBibleLoaded(const QString &) const override { return true; }
    const BibleIndex &getBibleIndex(const QString &) const override { return index; }
    bool translationHasBook(const QString &, const QString &) const override { return true; }
    Task<QList<BibleVerseData>> getChapterVerses(QString, int, QString) override { co_return QList<BibleVerseData>(); }
    std::optional<QList<BibleVerseData>> getChapterVersesSync(const QString &, int, const QString &) const override { return std::nullopt; }
};

// The number goes into id, author and text, so a test can tell which answer reached the view:
// entry 1 is by "Father 1". Category and work are the same for every entry, which gives the kicker
// "EARLY FATHERS · HOMILIES".
CommentaryEntry catalogueEntry(int n)
{
    CommentaryEntry entry;
    entry.id = QStringLiteral("catalogue-%1").arg(n);
    entry.category = CommentaryCategory::earlyFathers;
    entry.author = QStringLiteral("Father %1").arg(n);
    entry.work = QStringLiteral("Homilies");
    entry.text = QStringLiteral("The Lord is my shepherd, said commentator %1.").arg(n);
    return entry;
}

// Numbers start at 1, so catalogueOf(2) holds Father 1 and Father 2, and a count of 0 gives an
// empty list.
QList<CommentaryEntry> catalogueOf(int count)
{
    QList<CommentaryEntry> entries;
    for (int n = 1; n <= count; ++n) {
        entries.append(catalogueEntry(n));
    }
    return entries;
}

class DevotionalCommentaryViewTest : public ::testing::Test
{
protected:
    DevotionalCommentaryViewTest()
    {
        // The session is set through a static call and outlives the fixture, so it is cleared here
        // and again in the destructor. A user left by one test would otherwise carry over into the
        // next.
        UserSession::setFromSupabaseUserId(std::nullopt);
        // The order matters: genesis comes first, and the lookup for a book the index lacks falls
        // back on the first entry.
        text.index.books = {BibleBookMeta{QStringLiteral("genesis"), QStringLiteral("Genesis")},
            BibleBookMeta{QStringLiteral("psalms"), QStringLiteral("Psalms")}};
        QFile file(paths.root() + QStringLiteral("/mhcc.json"));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        // The installed commentary covers Psalms 23:1 and nothing else. For other verses, what the
        // view keeps comes from the scripted catalogue alone.
        file.write(R"({"meta":{"category":"Puritans","author":"Matthew Henry"},"entries":{"Psalms":{"23":{"1":[{"t":"A shepherd."}]}}}})");
        // Closing writes out the buffered bytes before the storage service is given the path.
        file.close();
        CommentaryManifestEntry installed;
        installed.id = QStringLiteral("mhcc");
        installed.author = QStringLiteral("Matthew Henry");
        installed.category = QStringLiteral("Puritans");
        installed.dataPath = file.fileName();
        // These three tasks run one after another: the commentary has to be installed before the
        // study store hydrates its commentaries, or the view would find none.
        runTask(storage.install(installed));
        runTask(study.initialize());
        runTask(study.hydrateCommentaries());
    }
    ~DevotionalCommentaryViewTest() override { UserSession::setFromSupabaseUserId(std::nullopt); }

    // Changes the familiarity and copies the rest of the profile as it stands. Tests call it
    // before they make the view whose page limit they check.
    void setFamiliarity(ScriptureFamiliarity familiarity)
    {
        runTask(
            profiles.update([familiarity](const DevotionalProfile &profile) { return profile.copyWith({.familiarity = familiarity}); }));
    }

    // The struct carries bare pointers to fixture members, and the catalogue lambda holds `this`.
    // A view built from it must go before the fixture does, which holds here because each view is
    // a local of its test body.
    DevotionalCommentaryViewDeps deps()
    {
        DevotionalCommentaryViewDeps deps;
        deps.study = &study;
        deps.text = &text;
        deps.translation = &translation;
        deps.profiles = &profiles;
        deps.scheduler = &scheduler;
        // The parameters are taken by value because this lambda is a coroutine: references could
        // dangle once it is suspended on a held answer.
        deps.catalog = [this](QString bookName, QString bookId, int chapter, int verse) -> Task<QList<CommentaryEntry>> {
            const QString key = bookId + '|' + QString::number(chapter) + '|' + QString::number(verse);
            // Noted before any wait, so a question that is never answered still shows up, as in
            // "Genesis genesis|1|1".
            asked << bookName + ' ' + key;
            if (held.contains(key)) {
                // The future is kept in a local, which lives in the coroutine's frame, so it stays
                // valid while the answer is awaited.
                const SharedFuture<QList<CommentaryEntry>> future = held.value(key).future();
                co_return co_await future;
            }
            co_return answers.value(key);
        };
        return deps;
    }

    // Returns as soon as the view is shown, possibly with the load still running. Callers wait for
    // isLoading() to turn false before they look at the entries, or check the spinner first.
    std::unique_ptr<DevotionalCommentaryView> make(const QString &book, int chapter, int verse)
    {
        auto view = std::make_unique<DevotionalCommentaryView>(book, chapter, verse, nullptr, deps());
        view->resize(420, 480);
        view->show();
        return view;
    }

    // Members are built in this order and destroyed in reverse. Those handed to others by address,
    // such as `prefs`, `clock` and `storage`, must stay above the stores that take them.
    ScopedMotionPolicy motion{false};
    ScopedAppPaths paths;
    FakeClock clock{QDateTime(QDate(2026, 5, 2), QTime(9, 0), Qt::UTC)};
    RecordingPreferenceStore prefs;
    LibrarySyncService librarySync{nullptr};
    CommentaryStorageService storage{CommentaryStorageDeps{&prefs, &librarySync, nullptr, BackendReader{}}};
    LocalBibleStudyRepository repository{&prefs};
    BibleStudyStore study{BibleStudyStoreDeps{&repository, nullptr, &clock, &storage, &prefs}};
    IndexOnlyText text;
    TranslationStore translations{prefs};
    DevotionalTranslationIdProvider translation{translations};
    DevotionalProfileStore profiles{DevotionalStoreDeps{&prefs, &clock}};
    // Time moves here by advance() alone, so the twenty-second limit is tested without waiting for
    // it.
    FakeScheduler scheduler;
    QHash<QString, QList<CommentaryEntry>> answers;
    QHash<QString, Promise<QList<CommentaryEntry>>> held;
    QStringList asked;
};

} // namespace

TEST_F(DevotionalCommentaryViewTest, PagesKeptByFamiliarityInstalledFirst)
{
    // Eight catalogue entries and the installed one make nine, enough for each familiarity's limit
    // to show: 2, 6 and all 9.
    answers.insert(QStringLiteral("psalms|23|1"), catalogueOf(8));
    const struct
    {
        ScriptureFamiliarity familiarity;
        int pages;
    } cases[] = {{ScriptureFamiliarity::beginner, 2}, {ScriptureFamiliarity::some, 6}, {ScriptureFamiliarity::seasoned, 9}};
    for (const auto &c : cases) {
        setFamiliarity(c.familiarity);
        auto view = make(QStringLiteral("psalms"), 23, 1);
        ASSERT_TRUE(waitFor([&] { return !view->isLoading(); }));
        ASSERT_EQ(view->keptEntries().size(), c.pages);
        EXPECT_EQ(view->keptEntries().first().author, QStringLiteral("Matthew Henry")) << "installed first";
        ASSERT_TRUE(view->pager());
        EXPECT_EQ(view->pager()->count(), c.pages);
        // With two pages the last one is next to the first and may already be built, so the check
        // applies to the longer cases.
        if (c.pages > 2) {
            EXPECT_FALSE(view->pager()->isBuilt(c.pages - 1)) << "pages are built when next to the one shown";
        }
    }
    // The profile still says seasoned from the last round of the loop. Page 0 is next to nothing
    // unbuilt, so its widget can be read at once.
    auto view = make(QStringLiteral("psalms"), 23, 1);
    ASSERT_TRUE(waitFor([&] { return !view->isLoading(); }));
    auto *page = qobject_cast<DevotionalCommentaryPage *>(view->pager()->page(0));
    ASSERT_TRUE(page);
    EXPECT_EQ(page->authorText(), QStringLiteral("Matthew Henry"));
    EXPECT_EQ(page->kickerText(), QStringLiteral("PURITANS"));
}

TEST_F(DevotionalCommentaryViewTest, OneSourcePageResetAndTheEmptyLines)
{
    setFamiliarity(ScriptureFamiliarity::seasoned);
    answers.insert(QStringLiteral("psalms|23|1"), catalogueOf(7));
    answers.insert(QStringLiteral("psalms|23|2"), catalogueOf(2));
    auto view = make(QStringLiteral("psalms"), 23, 1);
    ASSERT_TRUE(waitFor([&] { return !view->isLoading(); }));
    // The installed entry and seven from the catalogue make eight pages, 0 to 7, so page 5 exists
    // for this verse.
    view->setCurrentPage(5);
    EXPECT_EQ(view->currentPage(), 5);
    view->setVerse(QStringLiteral("psalms"), 23, 2);
    ASSERT_TRUE(waitFor([&] { return !view->isLoading(); }));
    // Verse 2 has no installed entry, which leaves the two from the catalogue and puts page 5 out
    // of range.
    EXPECT_EQ(view->keptEntries().size(), 2);
    EXPECT_EQ(view->currentPage(), 0) << "page 5 is not there any more";

    answers.insert(QStringLiteral("psalms|23|3"), catalogueOf(1));
    view->setVerse(QStringLiteral("psalms"), 23, 3);
    ASSERT_TRUE(waitFor([&] { return !view->isLoading(); }));
    ASSERT_TRUE(view->footer());
    EXPECT_EQ(view->footer()->positionText(), QStringLiteral("1 source"));
    ASSERT_TRUE(view->pager()->page(0));
    EXPECT_EQ(qobject_cast<DevotionalCommentaryPage *>(view->pager()->page(0))->kickerText(), QStringLiteral("EARLY FATHERS · HOMILIES"));

    // Verse 4 is in neither the installed file nor `answers`, so the result is an empty list and
    // the empty lines appear.
    view->setVerse(QStringLiteral("psalms"), 23, 4);
    ASSERT_TRUE(waitFor([&] { return !view->isLoading(); }));
    EXPECT_EQ(view->emptyText(), QStringLiteral("No commentary for this verse yet.\nDownload a commentary in the Library to see it here."));
}

TEST_F(DevotionalCommentaryViewTest, AnUnknownBookIsLookedUpUnderTheIndexsFirst)
{
    auto view = make(QStringLiteral("tobit"), 1, 1);
    ASSERT_TRUE(waitFor([&] { return !view->isLoading(); }));
    // One question in total, with both the name and the id taken from Genesis: "tobit" is never
    // sent to the catalogue.
    EXPECT_EQ(asked, QStringList({"Genesis genesis|1|1"}));
    EXPECT_EQ(view->currentKey(), QStringLiteral("genesis|1|1"));
}

TEST_F(DevotionalCommentaryViewTest, ALateAnswerForAnOlderVerseIsDropped)
{
    // Seasoned keeps all five of the late entries if they are let in, so a wrong result would show
    // as 5 instead of 1.
    setFamiliarity(ScriptureFamiliarity::seasoned);
    held.insert(QStringLiteral("psalms|23|2"), Promise<QList<CommentaryEntry>>());
    answers.insert(QStringLiteral("psalms|23|3"), catalogueOf(1));
    auto view = make(QStringLiteral("psalms"), 23, 2);
    EXPECT_TRUE(view->showsSpinner());
    view->setVerse(QStringLiteral("psalms"), 23, 3);
    ASSERT_TRUE(waitFor([&] { return !view->isLoading(); }));
    // The older verse is answered after the newer one has finished loading. The frame that follows
    // gives the waiting coroutine its chance to run before the entries are checked.
    held[QStringLiteral("psalms|23|2")].setValue(catalogueOf(5));
    pumpFrame();
    ASSERT_EQ(view->keptEntries().size(), 1);
    EXPECT_EQ(view->keptEntries().first().author, QStringLiteral("Father 1"));
}

TEST_F(DevotionalCommentaryViewTest, ACatalogueThatNeverAnswersEndsInTheEmptyLinesAfterTwentySeconds)
{
    // This promise is never given a value, so nothing but the time limit can end the loading.
    held.insert(QStringLiteral("psalms|23|2"), Promise<QList<CommentaryEntry>>());
    auto view = make(QStringLiteral("psalms"), 23, 2);
    EXPECT_TRUE(view->showsSpinner());
    // One millisecond short of the limit the spinner must still be there; the next step makes
    // exactly 20,000 ms.
    scheduler.advance(std::chrono::milliseconds(19'999));
    EXPECT_TRUE(view->showsSpinner());
    scheduler.advance(std::chrono::milliseconds(1));
    ASSERT_TRUE(waitFor([&] { return !view->isLoading(); }));
    EXPECT_FALSE(view->showsSpinner());
    EXPECT_FALSE(view->emptyText().isEmpty());
}

// Every portrait in the table must end in the placeholder: none at all, an empty one, an absolute
// path, a file URL, and an asset path with nothing behind it. The size hint has to stay at 44 by
// 44 even so, so that a missing picture does not shift the layout.
TEST(DevotionalCommentaryAvatarTest, OnlyAssetsDownloadsAndWebAddressesAreRead)
{
    const struct
    {
        std::optional<QString> portrait;
        bool placeholder;
    } cases[] = {
        {std::nullopt, true},
        {QStringLiteral(""), true},
        // A file outside the app's downloaded content is never read.
        {QStringLiteral("/etc/passwd"), true},
        {QStringLiteral("file:///home/someone/picture.png"), true},
        {QStringLiteral("assets/images/not-there.png"), true},
    };
    for (const auto &c : cases) {
        DevotionalCommentaryAvatar avatar(c.portrait);
        EXPECT_EQ(avatar.showsPlaceholder(), c.placeholder) << c.portrait.value_or("none").toStdString();
        EXPECT_EQ(avatar.sizeHint(), QSize(44, 44));
    }
}
