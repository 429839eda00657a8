// The journal page's rules: the search and kind filter, the pinned-first order, the kind
// tabs and their stale selection, the sermons' place, the button's distance and the routes.

#include "features/journal/application/journal_screen_rules.h"

#include "services/study/note_document.h"

#include <gtest/gtest.h>

namespace {

// The times stay at their defaults unless a test sets them, so entries made here tie, and an order
// seen in a result comes from the list they were put in.
JournalEntry entry(const QString &id, JournalEntryKind kind = JournalEntryKind::note, const QString &title = QStringLiteral("Entry"))
{
    JournalEntry e;
    e.id = id;
    e.kind = kind;
    e.title = title;
    return e;
}

// Reduces entries to their ids, so that one comparison covers both which entries are shown and in
// what order.
QStringList ids(const QList<JournalEntry> &entries)
{
    QStringList out;
    for (const JournalEntry &e : entries) {
        out.append(e.id);
    }
    return out;
}

} // namespace

TEST(JournalScreenRules, SearchMatchesTitleLabelThenNoteAsALowerCaseSubstring)
{
    JournalEntry titled = entry("a", JournalEntryKind::note, QStringLiteral("Sunday sermon notes"));
    JournalEntry labelled = entry("b", JournalEntryKind::youtube, QStringLiteral("Psalm 23"));
    labelled.label = QStringLiteral("Sermon series");
    JournalEntry noted = entry("c", JournalEntryKind::note, QStringLiteral("Thursday"));
    // The content is an encoded document, and the upper-case word in it must still meet the
    // lower-cased query.
    noted.content = NoteDocument{{NoteBlock::plainText(QStringLiteral("The SERMON on grace"))}}.encode();
    JournalEntry locked = entry("d", JournalEntryKind::note, QStringLiteral("Sermon secrets"));
    locked.locked = true;
    JournalEntry other = entry("e", JournalEntryKind::note, QStringLiteral("Prayer list"));
    const QList<JournalEntry> all = {titled, labelled, noted, locked, other};

    // The query is trimmed and lower-cased here, before any entry is searched.
    const QString query = journalSearchQuery(QStringLiteral("sERmon  "));
    EXPECT_EQ(query, QStringLiteral("sermon"));
    // a hits by its title, b by its label and c by its note. d has the word in its title but is
    // locked, and e has it nowhere.
    EXPECT_EQ(ids(journalShownEntries(all, query, std::nullopt)), (QStringList{"a", "b", "c"}));
    // A locked entry shows only without a query; nothing of it is searched.
    EXPECT_EQ(ids(journalShownEntries(all, QString(), std::nullopt)), (QStringList{"a", "b", "c", "d", "e"}));
    // Query and kind must both hold: of the three hits, only b is a video entry.
    EXPECT_EQ(ids(journalShownEntries(all, query, JournalEntryKind::youtube)), (QStringList{"b"}));
    // No splitting or folding: the words must stand together as typed.
    EXPECT_TRUE(journalShownEntries(all, journalSearchQuery(QStringLiteral("sermon grace")), std::nullopt).isEmpty());
}

// The cache is an optional argument and must not change an answer. The second of the two equal
// calls runs with the texts the first one left, and has to give the same list.
TEST(JournalScreenRules, KeptNoteTextsAnswerAsTheNotesDoAndFollowAnEdit)
{
    JournalEntry noted = entry("c", JournalEntryKind::note, QStringLiteral("Thursday"));
    noted.content = NoteDocument{{NoteBlock::plainText(QStringLiteral("The SERMON on grace"))}}.encode();
    JournalEntry plain = entry("e", JournalEntryKind::note, QStringLiteral("Prayer list"));
    plain.content = NoteDocument{{NoteBlock::plainText(QStringLiteral("names to pray for"))}}.encode();
    QList<JournalEntry> all = {noted, plain};

    JournalNoteTextCache notes;
    const QString query = journalSearchQuery(QStringLiteral("Sermon"));
    EXPECT_EQ(ids(journalShownEntries(all, query, std::nullopt, &notes)), (QStringList{"c"}));
    EXPECT_EQ(ids(journalShownEntries(all, query, std::nullopt, &notes)), (QStringList{"c"}));

    // The note edited under the same id: the kept text is of the old content and must go.
    all[0].content = NoteDocument{{NoteBlock::plainText(QStringLiteral("Only a prayer now"))}}.encode();
    // The two edits swap the outcome: c loses the word and e gains it, so an old text kept for
    // either would show in the result.
    all[1].content = NoteDocument{{NoteBlock::plainText(QStringLiteral("a sermon to hear"))}}.encode();
    EXPECT_EQ(ids(journalShownEntries(all, query, std::nullopt, &notes)), (QStringList{"e"}));

    // A deleted entry's text is dropped with it.
    notes.retain({all[1]});
    // The cache held the texts of c and e, and only e was named to `retain`.
    EXPECT_EQ(notes.size(), 1);
}

// Nothing is sorted by time here: pinned entries move to the front, and both groups keep the order
// they had. So last-year, at 1'000, comes before today, at 2'000'000, and same-a stays before
// same-b.
TEST(JournalScreenRules, PinnedComeFirstAndEachGroupKeepsTheStoresOrder)
{
    JournalEntry today = entry("today");
    today.updatedAt = JournalTime::localAt(2'000'000);
    JournalEntry lastYear = entry("last-year");
    lastYear.updatedAt = JournalTime::localAt(1'000);
    lastYear.pinned = true;
    JournalEntry sameTimeA = entry("same-a");
    JournalEntry sameTimeB = entry("same-b");
    JournalEntry pinnedOld = entry("pinned-old");
    pinnedOld.pinned = true;
    const QList<JournalEntry> store = {today, sameTimeA, lastYear, sameTimeB, pinnedOld};
    EXPECT_EQ(
        ids(journalShownEntries(store, QString(), std::nullopt)), (QStringList{"last-year", "pinned-old", "today", "same-a", "same-b"}));
}

// Tabs need two different kinds, so two notes give none. The kinds follow their declaration and
// not the entries: a drawing listed before a note still comes second.
TEST(JournalScreenRules, KindTabsComeFromAllEntriesAndAStaleKindResets)
{
    struct Row
    {
        const char *name;
        QList<JournalEntry> entries;
        QList<JournalEntryKind> kinds;
        bool tabs;
    };
    const Row rows[] = {
        {"empty", {}, {}, false},
        {"one entry", {entry("a")}, {JournalEntryKind::note}, false},
        {"one kind", {entry("a"), entry("b")}, {JournalEntryKind::note}, false},
        {"two kinds in declaration order", {entry("a", JournalEntryKind::drawing), entry("b", JournalEntryKind::note)},
            {JournalEntryKind::note, JournalEntryKind::drawing}, true},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(journalPresentKinds(row.entries), row.kinds);
        EXPECT_EQ(journalShowsKindTabs(row.entries), row.tabs);
    }

    const QList<JournalEntry> withVideo = {entry("a"), entry("v", JournalEntryKind::youtube)};
    // A chosen kind holds as long as an entry of that kind is left.
    EXPECT_EQ(journalEffectiveKind(JournalEntryKind::youtube, withVideo), JournalEntryKind::youtube);
    // The last video entry deleted: back to "All", and the tabs go with one kind left.
    const QList<JournalEntry> afterDelete = {entry("a")};
    EXPECT_EQ(journalEffectiveKind(JournalEntryKind::youtube, afterDelete), std::nullopt);
    EXPECT_FALSE(journalShowsKindTabs(afterDelete));

    // The sermons show only with neither a query nor a kind chosen; either one alone hides them.
    EXPECT_TRUE(journalShowsSermonsBelowGrid(QString(), std::nullopt));
    EXPECT_FALSE(journalShowsSermonsBelowGrid(QStringLiteral("x"), std::nullopt));
    EXPECT_FALSE(journalShowsSermonsBelowGrid(QString(), JournalEntryKind::note));
}

TEST(JournalScreenRules, TheButtonRisesBy96BelowTheDesktopWidthAndTheRoutes)
{
    // Comparing the difference of two distances holds the rise of 96 by itself, whatever the base
    // distance is.
    EXPECT_DOUBLE_EQ(journalFabBottomDistance(0, false) - journalFabBottomDistance(0, true), 96.0);
    EXPECT_DOUBLE_EQ(journalFabBottomDistance(10, true), 22.0);
    EXPECT_DOUBLE_EQ(journalFabRightDistance(4), 20.0);

    JournalEntry study = entry("journal-1", JournalEntryKind::bibleStudy);
    EXPECT_EQ(journalEntryRoute(study), QStringLiteral("/journal/journal-1"));
    // With a passage set, the study opens its diagram, and the route takes the passage id in place
    // of the entry id.
    study.passageId = QStringLiteral("john 3/16");
    EXPECT_EQ(journalEntryRoute(study), QStringLiteral("/diagram/john%203%2F16"));
    EXPECT_EQ(journalEntryRoute(entry("a/b")), QStringLiteral("/journal/a%2Fb"));
}
