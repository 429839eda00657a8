// What the drawer's study pages list and where their rows lead: the note snippet at its
// limit, mark references on the marks and history pages, the kind labels, the open
// targets with and without the landing flash, and the reading label.

#include "features/letters/domain/drawer_page_rules.h"

#include "data/bible_study_snapshot.h"
#include "services/bible/bible_text_source.h"
#include "services/session/user_session.h"
#include "services/study/bible_study_store.h"
#include "shared/navigation/bible_route.h"
#include "utils/errors.h"

#include "memory_study_repository.h"
#include "recording_navigator.h"
#include "study_samples.h"
#include "study_store_test_access.h"
#include "test_support.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

using TestSupport::runTask;

namespace {

// The landing flash carries a count of its own; where a mark lands is the rest.
std::string drawerRulesPlaces(const QStringList &locations)
{
    // The number after flash= is replaced by the bare word, so flash=12 and flash=13 compare
    // equal, while a location without a flash still differs from one that has it. Joining the list
    // makes the order and count of places part of the comparison.
    return locations.join(QStringLiteral(" | "))
        .replace(QRegularExpression(QStringLiteral("flash=\\d+")), QStringLiteral("flash"))
        .toStdString();
}

// A book list for the translations it holds; any other translation is not loaded.
class DrawerRulesBooks final : public BibleTextSource
{
public:
    // Keyed by translation id. Both isBibleLoaded() and getBibleIndex() go by what is in here, so
    // inserting an entry is what makes a translation loaded.
    QHash<QString, BibleIndex> indexes;

    Task<> loadBibleData(QString) override { co_return; }
    bool isBibleLoaded(const QString &id) const override { return indexes.contains(id); }
    const BibleIndex &getBibleIndex(const QString &id) const override
    {
        // A list that is not held throws instead of coming back empty, so the "nasb" cases need
        // rules that cope with a translation that is not loaded.
        if (!indexes.contains(id)) {
            throw StateError(QStringLiteral("Bible index not loaded for ") + id);
        }
        // The reference points into the hash, so it holds only until indexes is next changed.
        return *indexes.constFind(id);
    }
    bool translationHasBook(const QString &, const QString &) const override { return true; }
    // No verse text is held: the labels expected below come from book lists, marks and the stored
    // passage alone.
    Task<QList<BibleVerseData>> getChapterVerses(QString, int, QString) override { co_return QList<BibleVerseData>(); }
    std::optional<QList<BibleVerseData>> getChapterVersesSync(const QString &, int, const QString &) const override { return std::nullopt; }
};

// Leaving out verses gives a mark with no selection, which differs from a selection without an
// end: {16, nullopt} sets verseIndex to 16 and leaves verseEndIndex empty. Each mark gets the id
// "m1", so a test that tells marks apart must rename them.
Markup drawerRulesMark(std::optional<QString> bookId, std::optional<int> chapter, std::optional<std::pair<int, std::optional<int>>> verses,
    std::optional<QString> passageId = std::nullopt, QString translation = QStringLiteral("kjv"))
{
    Markup mark;
    mark.id = QStringLiteral("m1");
    mark.bookId = std::move(bookId);
    mark.chapter = chapter;
    mark.passageId = std::move(passageId);
    mark.translationId = std::move(translation);
    if (verses) {
        TextSelection selection;
        selection.text = QStringLiteral("For God so loved the world");
        // The two ends are stored as given and not sorted, so {18, 16} reaches the rules as a
        // reversed span.
        selection.verseIndex = verses->first;
        selection.verseEndIndex = verses->second;
        mark.selection = selection;
    }
    return mark;
}

// Gives each test a signed-in reader, a store whose one passage is John 3:16-18, and "kjv" as the
// only loaded book list.
class DrawerPageRulesTest : public ::testing::Test
{
protected:
    DrawerPageRulesTest()
        : study(BibleStudyStoreDeps{&repository, nullptr})
    {
        UserSession::setFromSupabaseUserId(QStringLiteral("reader"));
        runTask(study.initialize());
        // The snapshot starts from what initialize() left, so replacing the data changes the
        // passages and nothing else.
        BibleStudySnapshot snapshot = study.currentSnapshot();
        snapshot.passages = {StudySamples::passageAt(QStringLiteral("john_3_16-18"), QStringLiteral("John"), 3, 16, 18)};
        runTask(BibleStudyStoreTestAccess::replaceData(study, snapshot));
        BibleIndex kjv;
        kjv.id = QStringLiteral("kjv");
        // "ruth" stands twice, first without a name. This tells two lookups apart: a mark's
        // reference stops at the first entry and falls back to the id, "ruth 1", while the reading
        // label goes on to the named entry, "Ruth 3".
        kjv.books = {BibleBookMeta{QStringLiteral("john"), QStringLiteral("John")}, BibleBookMeta{QStringLiteral("ruth"), QString()},
            BibleBookMeta{QStringLiteral("ruth"), QStringLiteral("Ruth")}};
        books.indexes.insert(QStringLiteral("kjv"), kjv);
    }
    // The user is set through a static call and would otherwise stay signed in for tests that run
    // later in the same process.
    ~DrawerPageRulesTest() override { UserSession::setFromSupabaseUserId(std::nullopt); }

    // Declared before study, which is given a pointer to it: members are destroyed in reverse
    // order, so the store goes before its repository.
    MemoryStudyRepository repository;
    BibleStudyStore study;
    DrawerRulesBooks books;
};

} // namespace

TEST(DrawerPageRules, ASnippetIsOneTrimmedLineCutAfter120Characters)
{
    // 120 characters is the longest content kept whole. One more and the text is cut to 117
    // characters plus three dots, which is 120 again.
    const QString exact(120, QLatin1Char('a'));
    const QString longer = exact + QLatin1Char('b');
    struct Case
    {
        QString content;
        QString snippet;
    };
    const QList<Case> cases = {
        {exact, exact},
        {longer, QString(117, QLatin1Char('a')) + QStringLiteral("...")},
        {QStringLiteral("  Grace\nand peace\n"), QStringLiteral("Grace and peace")},
        {QString(), QString()},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(noteSnippet(c.content), c.snippet) << qPrintable(c.content);
    }
}

TEST(DrawerPageRules, NotesAndMarksListNewestFirst)
{
    // The times come in as 1, 9, 5, so neither the given order nor its reverse passes for newest
    // first.
    const QList<StudyNote> notes = notesNewestFirst({StudySamples::note(QStringLiteral("old"), QString(), 1),
        StudySamples::note(QStringLiteral("new"), QString(), 9), StudySamples::note(QStringLiteral("mid"), QString(), 5)});
    EXPECT_EQ(notes[0].id, "new");
    EXPECT_EQ(notes[2].id, "old");
    Markup first = drawerRulesMark(std::nullopt, std::nullopt, std::nullopt);
    first.id = QStringLiteral("a");
    first.createdAt = 3;
    // A copy, so the two marks differ in id and createdAt alone. The older one is passed in first
    // and has to move.
    Markup second = first;
    second.id = QStringLiteral("b");
    second.createdAt = 7;
    EXPECT_EQ(marksNewestFirst({first, second}).first().id, "b");
}

TEST_F(DrawerPageRulesTest, MarkReferencesOnTheMarksAndHistoryPages)
{
    struct Case
    {
        const char *what;
        Markup mark;
        QString marksPage;
        QString historyPage;
    };
    // The marks page shows a span with its lower verse first, and the history page shows just that
    // lower verse, so 18 to 16 reads "3:16-18" and "3:16". An end equal to the start adds no
    // range. Without a usable book name the id stands in. A stored passage keeps its whole range
    // on both pages, and an id with no passage is shown as it is.
    const QList<Case> cases = {
        {"a span", drawerRulesMark(QStringLiteral("john"), 3, std::pair{16, std::optional<int>(18)}), "John 3:16-18", "John 3:16"},
        {"a reversed span", drawerRulesMark(QStringLiteral("john"), 3, std::pair{18, std::optional<int>(16)}), "John 3:16-18", "John 3:16"},
        {"one verse", drawerRulesMark(QStringLiteral("john"), 3, std::pair{16, std::optional<int>(16)}), "John 3:16", "John 3:16"},
        {"no selection", drawerRulesMark(QStringLiteral("john"), 3, std::nullopt), "John 3", "John 3"},
        {"a blank name", drawerRulesMark(QStringLiteral("ruth"), 1, std::nullopt), "ruth 1", "ruth 1"},
        {"a book list not loaded",
            drawerRulesMark(QStringLiteral("john"), 3, std::pair{16, std::nullopt}, std::nullopt, QStringLiteral("nasb")), "john 3:16",
            "john 3:16"},
        {"a stored passage", drawerRulesMark(std::nullopt, std::nullopt, std::nullopt, QStringLiteral("john_3_16-18")), "John 3:16-18",
            "John 3:16-18"},
        {"a passage that is gone", drawerRulesMark(std::nullopt, std::nullopt, std::nullopt, QStringLiteral("acts_2_1")), "acts_2_1",
            "acts_2_1"},
        {"nothing", drawerRulesMark(std::nullopt, std::nullopt, std::nullopt), "Unplaced mark", "Unplaced mark"},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(markReference(books, study, c.mark), c.marksPage) << c.what;
        EXPECT_EQ(referenceForMarkup(books, study, c.mark), c.historyPage) << c.what;
    }
}

TEST(DrawerPageRules, EveryKindHasItsLabel)
{
    // Labels are not always the kind's name spelled out: doubleUnderline reads "Double line". The
    // list is written by hand, so a new kind is checked only once it is added here.
    const QList<std::pair<MarkupType, QString>> labels = {{MarkupType::circle, "Circle"}, {MarkupType::box, "Box"},
        {MarkupType::underline, "Underline"}, {MarkupType::highlight, "Highlight"}, {MarkupType::connection, "Connection"},
        {MarkupType::label, "Label"}, {MarkupType::ink, "Ink"}, {MarkupType::bold, "Bold"}, {MarkupType::smallCaps, "Small caps"},
        {MarkupType::doubleUnderline, "Double line"}, {MarkupType::strike, "Strike"}, {MarkupType::doubleBox, "Double box"},
        {MarkupType::italic, "Italic"}, {MarkupType::large, "Large"}};
    for (const auto &[type, label] : labels) {
        EXPECT_EQ(markKindLabel(type), label) << qPrintable(markupTypeName(type));
    }
}

TEST_F(DrawerPageRulesTest, MarksOpenAtTheirStartVerseAndFlashAsThePageSays)
{
    // The span is reversed on purpose: it must open at verse 16, the lower end, and not at its
    // stored start, 18.
    const Markup span = drawerRulesMark(QStringLiteral("john"), 3, std::pair{18, std::optional<int>(16)});
    const Markup chapter = drawerRulesMark(QStringLiteral("john"), 3, std::nullopt);
    const Markup stored = drawerRulesMark(std::nullopt, std::nullopt, std::nullopt, QStringLiteral("john_3_16-18"));
    const Markup gone = drawerRulesMark(std::nullopt, std::nullopt, std::nullopt, QStringLiteral("acts_2_1"));
    const Markup unplaced = drawerRulesMark(std::nullopt, std::nullopt, std::nullopt);

    // Opening takes two steps: markOpenTarget() may give no target, and openMarkTarget() gets the
    // store to work with. A mark that leads nowhere adds no location, so the list can be shorter
    // than the marks.
    const auto openAll = [this](const QList<Markup> &marks, MarkLandingFlash flash) {
        RecordingNavigator navigator;
        for (const Markup &mark : marks) {
            if (const auto target = markOpenTarget(mark, flash)) {
                openMarkTarget(navigator, study, *target);
            }
        }
        return drawerRulesPlaces(navigator.locations);
    };
    BibleAtOptions quiet;
    quiet.flash = false;
    // Five marks give three places: the unknown passage and the unplaced mark open nothing. The
    // chapter mark lands on verse 1 and flashes there too.
    EXPECT_EQ(openAll({span, chapter, stored, gone, unplaced}, MarkLandingFlash::always),
        drawerRulesPlaces({bibleAtLocation("john", 3, 16), bibleAtLocation("john", 3, 1), bibleAtLocation("john", 3, 16)}));
    // Here the flash depends on the selection: the span has one and flashes, the chapter mark has
    // none and opens at verse 1 quietly.
    EXPECT_EQ(openAll({span, chapter}, MarkLandingFlash::withSelection),
        drawerRulesPlaces({bibleAtLocation("john", 3, 16), bibleAtLocation("john", 3, 1, quiet)}));

    // The history page's opener treats the chapter mark as withSelection does, without a flash,
    // and the unplaced mark navigates nowhere, which leaves one location.
    RecordingNavigator history;
    openBibleForMarkup(history, study, chapter);
    openBibleForMarkup(history, study, unplaced);
    EXPECT_EQ(drawerRulesPlaces(history.locations), drawerRulesPlaces({bibleAtLocation("john", 3, 1, quiet)}));
}

TEST_F(DrawerPageRulesTest, TheReadingLabelNamesTheBookWhenItsListIsLoaded)
{
    // translationId is left at its default, which has to lead to the "kjv" list for the name
    // "John" to be found.
    ReadingProgress position;
    position.bookId = QStringLiteral("john");
    position.chapter = 3;
    position.verse = 16;
    EXPECT_EQ(readingLabel(books, position), "John 3:16");
    position.verse.reset();
    EXPECT_EQ(readingLabel(books, position), "John 3");
    position.bookId = QStringLiteral("ruth");
    EXPECT_EQ(readingLabel(books, position), "Ruth 3") << "the first book of that id with a name";
    // With no list loaded for this translation the label falls back to the book id, in its own
    // lower case.
    position.translationId = QStringLiteral("nasb");
    EXPECT_EQ(readingLabel(books, position), "ruth 3");
}
