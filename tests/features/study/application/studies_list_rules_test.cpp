// The studies page's rules: the reference order, the filters one by one and together, the
// desktop grid's arithmetic, the empty states and the topic sheet's list.

#include "features/study/application/studies_list_rules.h"

#include "memory_study_repository.h"
#include "services/bible/reference_format.h"
#include "services/preferences/preference_store.h"
#include "services/study/bible_study_store.h"
#include "study_samples.h"
#include "test_support.h"

#include <gtest/gtest.h>

namespace {

// Four books for the testament filter. "Juan", which one of the test's studies uses, is left out
// on purpose of this list, so a book the index cannot place is covered too.
BibleIndex studiesRulesIndex()
{
    BibleIndex index;
    const auto book = [](const char *id, const char *name, const char *testament, int order) {
        BibleBookMeta meta;
        meta.id = QString::fromUtf8(id);
        meta.name = QString::fromUtf8(name);
        meta.testament = QString::fromUtf8(testament);
        meta.order = order;
        // One chapter for each book is enough: the study on John 10:1 still passes the testament
        // filter, which goes by the book.
        meta.chapterCount = 1;
        return meta;
    };
    index.books = {book("genesis", "Genesis", "OT", 1), book("john", "John", "NT", 43), book("acts", "Acts", "NT", 44),
        book("1-john", "1 John", "NT", 62)};
    return index;
}

// A store filled with six studies, four topics and one link. Everything is put into the repository
// before initialize, which loads it into the snapshot the rules read.
class StudiesListRulesTest : public ::testing::Test
{
protected:
    StudiesListRulesTest()
        : store(BibleStudyStoreDeps{&repository, nullptr, nullptr, nullptr, &prefs})
    {
        using StudySamples::passageAt;
        // Stored out of reference order, so that a missing sort would be noticed.
        repository.stored.passages = {
            passageAt("john_3_16", "John", 3, 16),
            passageAt("1-john_2_1", "1 John", 2, 1),
            passageAt("acts_2_1", "Acts", 2, 1),
            passageAt("genesis_1_1", "Genesis", 1, 1),
            passageAt("juan_3_16", "Juan", 3, 16),
            passageAt("john_10_1", "John", 10, 1),
        };
        // Index 2 is the study in Acts. Its reference has no "john" in it, so a search can find it
        // only by this text, and only if case is ignored.
        repository.stored.passages[2].text = QStringLiteral("Peter said: JOHN baptised");
        // The other studies get a text without "john", so they can match that search by their
        // reference alone.
        for (BiblePassage &p : repository.stored.passages) {
            if (p.id != "acts_2_1") {
                p.text = QStringLiteral("In the beginning");
            }
        }
        repository.stored.topics = {StudySamples::topic("grace", 1, "Grace"), StudySamples::topic("faith", 1, "Faith"),
            StudySamples::topic("zeal", 1, "Zeal"), StudySamples::topic("atonement", 1, "atonement")};
        repository.stored.passageTopics.insert("john_3_16", {"grace"});
        repository.stored.passageTopics.insert("genesis_1_1", {"faith"});
        repository.stored.passageTopics.insert("acts_2_1", {"faith", "zeal"});
        // Joins John 3:16 to Genesis 1:1, which lets the type filter be checked from both ends of
        // a link.
        ReferenceLink link = StudySamples::reference("ref-1", "john_3_16", "genesis_1_1");
        link.type = ReferenceType::typology;
        repository.stored.references = {link};
        TestSupport::runTask(store.initialize());
    }

    QStringList shown(const StudiesFilter &filter) const { return shown(filter, &kjvIndex); }
    QStringList shown(const StudiesFilter &filter, const BibleIndex *index) const
    {
        QStringList ids;
        // Sorts first and filters second, so the expected ids also show that the filter keeps the
        // order it is given.
        for (const BiblePassage &p : filterNotesPassages(sortStudiesByReference(store.currentSnapshot().passages), filter, store, index)) {
            ids.append(p.id);
        }
        return ids;
    }

    // The store gets pointers to the repository and the preferences, so both are declared before
    // it and outlive it.
    MemoryStudyRepository repository;
    MemoryPreferenceStore prefs;
    BibleStudyStore store;
    BibleIndex kjvIndex = studiesRulesIndex();
};

} // namespace

TEST_F(StudiesListRulesTest, StudiesAreOrderedByTheirReferenceAsPlainText)
{
    QStringList order;
    for (const BiblePassage &p : sortStudiesByReference(store.currentSnapshot().passages)) {
        order.append(formatReference(p));
    }
    // Compared as text, character by character: "John 10:1" comes before "John 3:16" because 1
    // sorts before 3, and "1 John" leads because digits sort before letters.
    EXPECT_EQ(order, (QStringList{"1 John 2:1", "Acts 2:1", "Genesis 1:1", "John 10:1", "John 3:16", "Juan 3:16"}));
}

TEST_F(StudiesListRulesTest, FiltersSelectTheStudiesThatPassEveryOne)
{
    struct Case
    {
        const char *what;
        StudiesFilter filter;
        QStringList ids;
    };
    const QStringList all{"1-john_2_1", "acts_2_1", "genesis_1_1", "john_10_1", "john_3_16", "juan_3_16"};
    const std::optional<QString> nt = QStringLiteral("NT");
    const std::optional<QString> ot = QStringLiteral("OT");
    // Within one filter any of the chosen values is enough; between filters all must hold. In the
    // last case "gen", faith, the Old Testament and the link type all agree on Genesis 1:1.
    const Case cases[] = {
        {"blanks filter nothing", StudiesFilter{"   ", {}, std::nullopt, {}}, all},
        {"john in references and text, any case", StudiesFilter{" john", {}, std::nullopt, {}},
            {"1-john_2_1", "acts_2_1", "john_10_1", "john_3_16"}},
        {"two topics select either", StudiesFilter{"", {"grace", "zeal"}, std::nullopt, {}}, {"acts_2_1", "john_3_16"}},
        {"New Testament, without a book the index lacks", StudiesFilter{"", {}, nt, {}},
            {"1-john_2_1", "acts_2_1", "john_10_1", "john_3_16"}},
        {"Old Testament", StudiesFilter{"", {}, ot, {}}, {"genesis_1_1"}},
        {"a link's type at either end", StudiesFilter{"", {}, std::nullopt, {ReferenceType::typology}}, {"genesis_1_1", "john_3_16"}},
        {"a type nobody links", StudiesFilter{"", {}, std::nullopt, {ReferenceType::parallel}}, {}},
        {"together", StudiesFilter{"gen", {"faith"}, ot, {ReferenceType::typology}}, {"genesis_1_1"}},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(shown(c.filter), c.ids) << c.what;
    }
    // Before the KJV index is there the testament waits; nothing is hidden meanwhile.
    EXPECT_EQ(shown(StudiesFilter{"", {}, nt, {}}, nullptr), all);
}

TEST(StudiesListRules, ChipsToggleAndReplaceTheirSets)
{
    std::optional<QString> testament = toggledTestament(std::nullopt, QStringLiteral("OT"));
    EXPECT_EQ(testament, QStringLiteral("OT"));
    // At most one testament is chosen: the other one replaces it, and the same one again clears
    // it.
    testament = toggledTestament(testament, QStringLiteral("NT"));
    EXPECT_EQ(testament, QStringLiteral("NT"));
    EXPECT_EQ(toggledTestament(testament, QStringLiteral("NT")), std::nullopt);

    const QSet<QString> before{"grace"};
    const QSet<QString> after = toggledTopicIds(before, "faith");
    // The toggle returns a new set and leaves the one passed in as it was.
    EXPECT_EQ(before, QSet<QString>{"grace"});
    EXPECT_EQ(after, (QSet<QString>{"grace", "faith"}));
    EXPECT_EQ(toggledTopicIds(after, "grace"), QSet<QString>{"faith"});

    QList<ReferenceType> types = toggledRefTypes({}, ReferenceType::parallel);
    types = toggledRefTypes(types, ReferenceType::typology);
    // Unlike topics, a newly picked type replaces the earlier one, so the list holds one type at
    // most.
    EXPECT_EQ(types, QList<ReferenceType>{ReferenceType::typology});
    EXPECT_TRUE(toggledRefTypes(types, ReferenceType::typology).isEmpty());

    EXPECT_EQ(topicChipLabel(0), "Topic");
    EXPECT_EQ(topicChipLabel(2), "Topic (2)");
    EXPECT_EQ(refTypeChipLabel(0), "Reference type");
    EXPECT_EQ(refTypeChipLabel(1), "Reference type (1)");
}

TEST(StudiesListRules, GridColumnsRowsAndEmptyStates)
{
    // The pairs sit on both sides of each step: 492 still gives one column and 493 two, 984 two
    // and 985 three. A width of 0 gives one column, so a row count can always be divided by it.
    const std::pair<double, int> widths[] = {{0, 1}, {300, 1}, {492, 1}, {493, 2}, {984, 2}, {985, 3}, {1360, 3}, {5000, 8}};
    for (const auto &[width, columns] : widths) {
        EXPECT_EQ(studiesGridColumns(width), columns) << width;
    }
    // Rows are rounded up: five studies in three columns need a second row that is not full, six
    // fill it exactly, and none need no row.
    EXPECT_EQ(studiesGridRows(5, 3), 2);
    EXPECT_EQ(studiesGridRows(6, 3), 2);
    EXPECT_EQ(studiesGridRows(0, 3), 0);

    // The arguments are the studies shown, the studies in all and whether loading goes on. Loading
    // matters only while there are no studies at all; with five present and none shown the filter
    // is the cause.
    EXPECT_EQ(studiesEmptyState(3, 5, true), StudiesEmptyState::none);
    EXPECT_EQ(studiesEmptyState(0, 5, true), StudiesEmptyState::noMatch);
    EXPECT_EQ(studiesEmptyState(0, 0, true), StudiesEmptyState::spinner);
    EXPECT_EQ(studiesEmptyState(0, 0, false), StudiesEmptyState::noStudies);

    BiblePassage passage = StudySamples::passage("john_3_16");
    EXPECT_EQ(deleteStudyMessage(passage),
        "Delete the study on John 3:16? This removes its references, topics, notes, and highlights, and can't be undone.");
}

TEST_F(StudiesListRulesTest, TheTopicSheetFiltersCountsAndSorts)
{
    // Writes each entry as name=count, so one list checks the order and the counts together.
    const auto names = [](const QList<TopicSheetEntry> &entries) {
        QStringList out;
        for (const TopicSheetEntry &e : entries) {
            out.append(e.topic.name + QLatin1Char('=') + QString::number(e.count));
        }
        return out;
    };
    // Faith is on Genesis 1:1 and Acts 2:1 and so counts 2; a topic on no study is still listed,
    // with 0. The order is the store's.
    EXPECT_EQ(names(topicSheetEntries(store, "", TopicSheetSort::all)), (QStringList{"Grace=1", "Faith=2", "Zeal=1", "atonement=0"}));
    // Only the first entry is checked, because Grace and Zeal tie at 1.
    EXPECT_EQ(names(topicSheetEntries(store, "", TopicSheetSort::most)).first(), "Faith=2");
    // Names are compared by character code, so the lower-case "atonement" comes after "Zeal".
    EXPECT_EQ(names(topicSheetEntries(store, "", TopicSheetSort::az)), (QStringList{"Faith=2", "Grace=1", "Zeal=1", "atonement=0"}));
    // The query is not trimmed: a trailing blank narrows.
    EXPECT_EQ(names(topicSheetEntries(store, "A", TopicSheetSort::all)), (QStringList{"Grace=1", "Faith=2", "Zeal=1", "atonement=0"}));
    // The studies' search differs here: its " john" still matches with the blank in front.
    EXPECT_TRUE(topicSheetEntries(store, "grace ", TopicSheetSort::all).isEmpty());

    EXPECT_EQ(topicSheetCountLine(0), "0 topics");
    EXPECT_EQ(topicSheetCountLine(1), "1 topic");
    EXPECT_EQ(topicStudyCountLabel(0), "0 verses");
    EXPECT_EQ(topicStudyCountLabel(1), "1 verse");
    // The number and the last entry are fixed here, so a type added or moved in the list makes
    // this test fail.
    EXPECT_EQ(referenceTypesInOrder().size(), 23);
    EXPECT_EQ(referenceTypesInOrder().last(), ReferenceType::disputed);
}
