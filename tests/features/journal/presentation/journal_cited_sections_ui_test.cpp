/*
 * Builds the sections for cited authors, words and topics over faked lookups, then reads their
 * rows and taps them to see which routes they ask for. The fixture's deps tie this together:
 * letters and catalogueFails decide what the catalogue answers, asked and catalogueRequests record
 * the lookups, and pushed collects routes instead of navigating. These must be set before a
 * section is built, because building it starts the lookups. Catalogue and finder answers come as
 * tasks, so tests wait for loading or resolving to end before reading rows, while topics are read
 * straight from the study store. The previews at the end need none of this.
 */
#include "features/journal/presentation/widgets/journal_cited_sections.h"

#include "memory_study_repository.h"
#include "services/study/bible_study_store.h"
#include "shared/platform/motion_policy.h"
#include "test_support.h"
#include "ui_test_support.h"

#include <QLabel>

#include <gtest/gtest.h>

namespace {

// Sets just the fields these tests rely on: author and title to match a citation, and the id to
// form the route.
Letter citedTestLetter(const QString &id, const QString &author, const QString &title)
{
    Letter letter;
    letter.id = id;
    letter.author = author;
    letter.title = title;
    return letter;
}

FinderLemma citedTestLemma(const QString &id, const QString &lemma, const QString &translit)
{
    FinderLemma found;
    found.id = id;
    found.lemma = lemma;
    found.translit = translit;
    return found;
}

// The deps hold the address of study and lambdas that capture the fixture, so a section must not
// outlive it. Sections are locals of the test bodies, which are gone before the fixture is.
class JournalCitedSectionsTest : public ::testing::Test
{
protected:
    JournalCitedSectionsTest()
    {
        deps.study = &study;
        // The captured pointer lives in the lambda object and not in the coroutine frame, so that
        // object must still exist while the task's body runs.
        deps.letters = [this]() -> Task<QList<Letter>> {
            // Counted before the failure check, so a request that fails is counted as well.
            ++catalogueRequests;
            if (catalogueFails) {
                throw std::runtime_error("catalogue unreachable");
            }
            // Returns a copy, so the fixture's list is still there for the next request.
            co_return QList<Letter>(letters);
        };
        deps.finder = [this](QString word) -> Task<QList<FinderLemma>> {
            // Words without a match are recorded too, which lets a test count all lookups and not
            // just the hits.
            asked.append(word);
            if (word == QStringLiteral("agape")) {
                co_return QList<FinderLemma>{citedTestLemma("G0026", QStringLiteral("ἀγάπη"), QStringLiteral("agapē"))};
            }
            co_return QList<FinderLemma>{};
        };
        deps.push = [this](QWidget *, const QString &route) { pushed.append(route); };
    }

    // A row of another type becomes a null entry instead of being left out, so indexes still agree
    // with the section's rows. Row must therefore be the type that section builds.
    template<typename Row>
    QList<Row *> rowsOf(const JournalCitedSectionBase &section)
    {
        QList<Row *> rows;
        for (QWidget *row : section.rows()) {
            rows.append(qobject_cast<Row *>(row));
        }
        return rows;
    }

    // Declared first, so it is in place before the other members are made and is destroyed after
    // them.
    ScopedMotionPolicy still{false};
    // Must stay above study, which is given its address: members are built in this order and
    // destroyed in reverse.
    MemoryStudyRepository repository;
    BibleStudyStore study{BibleStudyStoreDeps{&repository, nullptr}};
    QList<Letter> letters;
    bool catalogueFails = false;
    int catalogueRequests = 0;
    QStringList asked;
    QStringList pushed;
    JournalCitedDeps deps;
};

} // namespace

TEST_F(JournalCitedSectionsTest, EmptyListsShowNothingNotEvenTheLabel)
{
    JournalCitationsSection citations({}, true, deps);
    JournalWordsSection words({}, true, deps);
    JournalTopicsSection topics({}, true, deps);
    TestSupport::pumpFrame();
    // The casts give the list one element type, since the three sections share just their base
    // class.
    for (const JournalCitedSectionBase *section : {static_cast<JournalCitedSectionBase *>(&citations),
             static_cast<JournalCitedSectionBase *>(&words), static_cast<JournalCitedSectionBase *>(&topics)}) {
        EXPECT_TRUE(section->rows().isEmpty());
        EXPECT_EQ(section->label(), nullptr);
    }
    // The sections were asked for their labels, so the empty lists alone keep them blank, and they
    // must not start a lookup either.
    EXPECT_EQ(catalogueRequests, 0);
    EXPECT_TRUE(asked.isEmpty());
}

TEST_F(JournalCitedSectionsTest, CitationsLinkOnceTheCatalogueArrivesAndOpenTheirRoutes)
{
    letters = {citedTestLetter("cyprian-63", "Cyprian of Carthage", "Epistle 63 to Caecilius"),
        citedTestLetter("basil 2/b", "Basil of Caesarea", "To Gregory")};
    // One citation for each outcome: author and work both found, author found but no work named,
    // and author not in the catalogue.
    const QList<JournalCitation> cited = {
        JournalCitation{"Cyprian", "Epistle 63", CitationKind::letter, "On the cup", 252},
        JournalCitation{"Basil", {}, CitationKind::sermon, {}, std::nullopt},
        JournalCitation{"Augustine", "Enchiridion", CitationKind::book, "Good out of evil", std::nullopt},
    };
    JournalCitationsSection section(cited, true, deps);
    ASSERT_TRUE(TestSupport::waitFor([&] { return !section.isLoading(); }));
    TestSupport::pumpFrame();
    ASSERT_NE(section.label(), nullptr);
    EXPECT_EQ(section.label()->text(), QStringLiteral("THEOLOGIANS CITED"));
    const QList<_CitationTile *> rows = rowsOf<_CitationTile>(section);
    ASSERT_EQ(rows.size(), 3);

    // Second 252 reads 4:12. The time is added to the title only when the citation has one, as the
    // third row shows.
    EXPECT_EQ(rows[0]->title(), QStringLiteral("Cyprian — Epistle 63  ·  4:12"));
    EXPECT_EQ(rows[0]->subtitle(), QStringLiteral("On the cup"));
    EXPECT_EQ(rows[0]->linkLabel(), QStringLiteral("Read in Letters"));
    EXPECT_EQ(rows[0]->icon(), QStringLiteral("mail_outline"));
    EXPECT_TRUE(rows[0]->showsChevron());

    // "Basil" matches "Basil of Caesarea" by part of the name, and without a work the link leads
    // to the author instead of a single letter.
    EXPECT_EQ(rows[1]->linkLabel(), QStringLiteral("More from this author in Letters"));
    EXPECT_EQ(rows[1]->icon(), QStringLiteral("record_voice_over"));

    EXPECT_EQ(rows[2]->title(), QStringLiteral("Augustine — Enchiridion"));
    // A QLabel left at its default guesses whether its text is rich text, so each label in the row
    // must be set to plain text explicitly.
    for (const QLabel *text : rows[2]->findChildren<QLabel *>()) {
        EXPECT_EQ(text->textFormat(), Qt::PlainText) << "backend text is never read as markup";
    }
    EXPECT_EQ(rows[2]->linkLabel(), QString());
    EXPECT_FALSE(rows[2]->showsChevron());
    EXPECT_FALSE(rows[2]->isTappable());

    // The unlinked third row is tapped as well; two routes for three taps show that it does
    // nothing.
    for (_CitationTile *row : rows) {
        TestSupport::tapCentre(row);
    }
    // The author route uses the catalogue's full name in lower case with underscores, not the
    // shorter name in the citation.
    EXPECT_EQ(pushed, QStringList({"/letters/cyprian-63", "/letters/author/basil_of_caesarea"}));

    // Asked again on every build; the service keeps the library.
    section.rebuild();
    // One request from construction and one from the rebuild. The count is read without waiting,
    // so the rebuild must have started its request before it returns.
    EXPECT_EQ(catalogueRequests, 2);
}

TEST_F(JournalCitedSectionsTest, ACatalogueThatFailsLeavesEveryCitationUnlinked)
{
    // The catalogue would hold a matching author, so the failure alone explains the missing link.
    letters = {citedTestLetter("c1", "Cyprian", "Epistle 1")};
    catalogueFails = true;
    JournalCitationsSection section({JournalCitation{"Cyprian", {}, CitationKind::other, {}, std::nullopt}}, false, deps);
    // Loading must also end after a failure, or this wait would run out.
    ASSERT_TRUE(TestSupport::waitFor([&] { return !section.isLoading(); }));
    const QList<_CitationTile *> rows = rowsOf<_CitationTile>(section);
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows[0]->link().kind, CitationLinkKind::none);
    EXPECT_EQ(rows[0]->icon(), QStringLiteral("history_edu"));
    // The label is missing because the section was built with false, even though it has a row.
    EXPECT_EQ(section.label(), nullptr);
}

TEST_F(JournalCitedSectionsTest, TopicsShowTheMatchedNameOnlyWhenItDiffers)
{
    // Initialised, the store tells its listeners of each change.
    TestSupport::runTask(study.initialize());
    const Topic grace = TestSupport::runTask(study.addTopic(QStringLiteral("grace"), QStringLiteral("#4ECDC4")));
    const Topic prayer = TestSupport::runTask(study.addTopic(QStringLiteral("Prayer"), QStringLiteral("#FFE66D")));
    // "Grace" differs from the stored "grace" in case alone, so its subtitle is just the time, 61
    // seconds as 1:01. "Prayers" finds "Prayer" and shows that name. "Hope" has no topic yet, so
    // it keeps its time but stays inactive.
    JournalTopicsSection section(
        {JournalTopic{"Grace", "Unearned favour", 61}, JournalTopic{"Prayers", {}, std::nullopt}, JournalTopic{"Hope", {}, 5}}, true, deps);
    const QList<_TopicTile *> rows = rowsOf<_TopicTile>(section);
    ASSERT_EQ(rows.size(), 3);
    EXPECT_EQ(rows[0]->subtitle(), QStringLiteral("1:01"));
    EXPECT_EQ(rows[0]->body(), QStringLiteral("Unearned favour"));
    EXPECT_EQ(rows[1]->subtitle(), QStringLiteral("Prayer"));
    EXPECT_EQ(rows[2]->subtitle(), QStringLiteral("0:05"));
    EXPECT_FALSE(rows[2]->isActive());
    for (_TopicTile *row : rows) {
        TestSupport::tapCentre(row);
    }
    EXPECT_EQ(pushed, QStringList({"/topics/" + grace.id, "/topics/" + prayer.id}));

    // A topic the user adds later links once the store says so.
    TestSupport::runTask(study.addTopic(QStringLiteral("Hope"), QStringLiteral("#00D4AA")));
    // Rows are fetched anew at each poll instead of reusing the list above, so the check holds
    // even if the section replaces its row widgets.
    EXPECT_TRUE(TestSupport::waitFor([&] { return rowsOf<_TopicTile>(section)[2]->isActive(); }));
}

TEST_F(JournalCitedSectionsTest, WordsShowTheirLemmaAndResolveAgainOnlyForAnotherList)
{
    // The faked finder knows "agape" alone, so the other two words must fall back to the spelling
    // in the entry and stay unlinked.
    const QList<JournalLexeme> words = {
        JournalLexeme{"agape", LexemeLanguage::greek, "John 3:16", "Self-giving love", 200},
        JournalLexeme{"hesed", LexemeLanguage::hebrew, "Psalm 136:1", {}, std::nullopt},
        JournalLexeme{"logos", LexemeLanguage::unknown, {}, {}, 75},
    };
    JournalWordsSection section(words, true, deps);
    ASSERT_TRUE(TestSupport::waitFor([&] { return !section.isResolving(); }));
    TestSupport::pumpFrame();
    const QList<_WordTile *> rows = rowsOf<_WordTile>(section);
    ASSERT_EQ(rows.size(), 3);
    EXPECT_EQ(rows[0]->title(), QStringLiteral("ἀγάπη"));
    // The parts are transliteration, language, reference and time, 200 seconds being 3:20. A
    // missing part is dropped together with its separator, as the later rows show.
    EXPECT_EQ(rows[0]->subtitle(), QStringLiteral("agapē · Greek · John 3:16 · 3:20"));
    EXPECT_EQ(rows[0]->body(), QStringLiteral("Self-giving love"));
    EXPECT_TRUE(rows[0]->isActive());
    EXPECT_EQ(rows[1]->title(), QStringLiteral("hesed"));
    EXPECT_EQ(rows[1]->subtitle(), QStringLiteral("Hebrew · Psalm 136:1"));
    EXPECT_FALSE(rows[1]->isActive());
    EXPECT_EQ(rows[2]->subtitle(), QStringLiteral("1:15")) << "no language part for an unknown language";
    TestSupport::tapCentre(rows[0]);
    EXPECT_EQ(pushed, QStringList({"/lexicon/G0026"}));

    // A copy, because asked goes on growing in the second round.
    const QStringList firstRound = asked;
    section.setWords(words);
    EXPECT_EQ(section.resolutions(), 1) << "the same list keeps its resolution";
    QList<JournalLexeme> another = words;
    // Gives the copy its own storage with equal contents. Since this must count as another list,
    // the section cannot be comparing the words themselves.
    another.detach();
    section.setWords(another);
    EXPECT_EQ(section.resolutions(), 2) << "another list resolves again";
    ASSERT_TRUE(TestSupport::waitFor([&] { return !section.isResolving(); }));
    // Compared with the first round instead of a fixed number, so the test does not depend on how
    // many lookups one word takes.
    EXPECT_EQ(asked.size(), firstRound.size() * 2);
}

TEST_F(JournalCitedSectionsTest, AFinderFailureLeavesEveryWordUnlinked)
{
    // Replaced before the section is built. The co_return after the throw is never reached, but it
    // makes the lambda a coroutine, so the exception goes to the task's promise instead of leaving
    // the call directly.
    deps.finder = [](QString) -> Task<QList<FinderLemma>> {
        throw std::runtime_error("index missing");
        co_return QList<FinderLemma>{};
    };
    JournalWordsSection section({JournalLexeme{"agape", LexemeLanguage::greek, {}, {}, std::nullopt}}, false, deps);
    ASSERT_TRUE(TestSupport::waitFor([&] { return !section.isResolving(); }));
    TestSupport::pumpFrame();
    const QList<_WordTile *> rows = rowsOf<_WordTile>(section);
    ASSERT_EQ(rows.size(), 1);
    // The word as written in the entry remains the title when no lemma could be looked up.
    EXPECT_EQ(rows[0]->title(), QStringLiteral("agape"));
    EXPECT_FALSE(rows[0]->isTappable());
}

TEST(JournalCitedPreviews, ThePreviewsShowTheirFixedRows)
{
    JournalTheologiansPreview theologians;
    // The rows are found as child widgets, so the indexes below follow the order in which they
    // were added to their parent.
    const QList<JournalCitationRow *> cited = theologians.findChildren<JournalCitationRow *>();
    ASSERT_EQ(cited.size(), 3);
    EXPECT_EQ(cited[0]->title(), QStringLiteral("Augustine — Enchiridion  ·  4:12"));
    EXPECT_EQ(cited[2]->icon(), QStringLiteral("shield_outlined"));
    EXPECT_EQ(cited[2]->linkLabel(), QStringLiteral("Open in Confessions"));
    for (const JournalCitationRow *row : cited) {
        // A preview row keeps the chevron of a linked row but cannot be tapped, so the look of a
        // link and the ability to open it are separate states.
        EXPECT_TRUE(row->showsChevron());
        EXPECT_FALSE(row->isTappable());
    }
    JournalWordsPreview words;
    const QList<JournalWordRow *> rows = words.findChildren<JournalWordRow *>();
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows[1]->subtitle(), QStringLiteral("thelēma · Greek · Matthew 6:10 · 15:10"));
    // The same holds for words: the row is drawn as active although a tap has no effect.
    EXPECT_TRUE(rows[1]->isActive());
    EXPECT_FALSE(rows[1]->isTappable());
}
