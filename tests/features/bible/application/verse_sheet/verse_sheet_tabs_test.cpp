/*
 * Checks the pure functions behind the verse sheet: tab keys and button rows, topic colours, the
 * assistant request, the pager label and the notes address, and then the coroutine that plays a
 * single verse. The tab tests reduce button lists to their labels, so order and active state can
 * be compared as plain string lists. The listening tests run runVerseListen() to its end against
 * VerseListenProbe, which logs calls in one list and so exposes their order as well.
 */
#include "features/bible/application/verse_sheet/verse_sheet_tabs.h"
#include "features/bible/application/verse_sheet/verse_sheet_texts.h"

#include "test_support.h"
#include "utils/async.h"

#include <gtest/gtest.h>

namespace {

// Keeps the order and any repeated labels, which matters where a group and its member share the
// label "Notes".
QStringList sheetTabLabels(const QList<SheetTabButton> &buttons)
{
    QStringList labels;
    for (const SheetTabButton &button : buttons) {
        labels.append(button.label);
    }
    return labels;
}

// Returns a list because the side column marks two buttons at once: the group and its open member.
QStringList sheetActiveLabels(const QList<SheetTabButton> &buttons)
{
    QStringList labels;
    for (const SheetTabButton &button : buttons) {
        if (button.active) {
            labels.append(button.label);
        }
    }
    return labels;
}

} // namespace

// Route keys and enumerators cross over: "notes" means verseNotes, while "studies" means notes.
// The labels follow the keys. Matching is case-sensitive, and an unknown or empty key gives no
// tab.
TEST(VerseSheetTabsTest, RouteKeysMatchExactly)
{
    using Tab = CommentarySheetTab;
    struct Case
    {
        const char *key;
        std::optional<Tab> tab;
    };
    for (const Case &c : {Case{"notes", Tab::verseNotes}, Case{"studies", Tab::notes}, Case{"analyze", Tab::interpretiveWeight},
             Case{"interlinear", Tab::original}, Case{"creeds", Tab::confessions}, Case{"commentaries", Tab::commentaries},
             Case{"Notes", std::nullopt}, Case{"commentary", std::nullopt}, Case{"", std::nullopt}}) {
        EXPECT_EQ(sheetTabForKey(QString::fromUtf8(c.key)), c.tab) << c.key;
    }
    // Round trip over the whole tab list: a tab whose route key is missing from the lookup, or
    // shared with another tab, fails here.
    for (Tab tab : kCommentarySheetTabs) {
        EXPECT_EQ(sheetTabForKey(routeKey(tab)), tab);
    }
    EXPECT_EQ(tabLabel(Tab::notes), QStringLiteral("Studies"));
    EXPECT_EQ(tabLabel(Tab::verseNotes), QStringLiteral("Notes"));
}

TEST(VerseSheetTabsTest, TheGridAndTheGroupStrips)
{
    using Tab = CommentarySheetTab;
    // The grid has two rows of three. Letters has no button of its own there, so its group's
    // button, References, is the active one.
    const auto grid = commentarySheetTabGrid(Tab::letters);
    EXPECT_EQ(sheetTabLabels(grid[0]), (QStringList{"Commentaries", "References", "Interlinear"}));
    EXPECT_EQ(sheetTabLabels(grid[1]), (QStringList{"Analyze", "Topics", "Notes"}));
    EXPECT_EQ(sheetActiveLabels(grid[0] + grid[1]), QStringList{"References"});
    // The group shown: tapping "References" changes nothing.
    EXPECT_FALSE(grid[0][1].target);
    const QList<SheetTabButton> strip = commentarySheetGroupStrip(Tab::letters);
    EXPECT_EQ(sheetTabLabels(strip), (QStringList{"Passages", "Creeds", "Hymns", "Letters"}));
    EXPECT_EQ(sheetActiveLabels(strip), QStringList{"Letters"});
    // Strip buttons lead straight to their member tab, here Creeds to confessions.
    EXPECT_EQ(strip[1].target, Tab::confessions);

    const auto notesGrid = commentarySheetTabGrid(Tab::notes);
    EXPECT_EQ(sheetActiveLabels(notesGrid[0] + notesGrid[1]), QStringList{"Notes"});
    // Row 1, column 2 is the Notes group. It is already showing, through its member Studies, so
    // its button has no target.
    EXPECT_FALSE(notesGrid[1][2].target);
    const QList<SheetTabButton> notesStrip = commentarySheetGroupStrip(Tab::notes);
    EXPECT_EQ(sheetTabLabels(notesStrip), (QStringList{"Notes", "Studies"}));
    EXPECT_EQ(sheetActiveLabels(notesStrip), QStringList{"Studies"});
    EXPECT_EQ(notesStrip[0].target, Tab::verseNotes);

    // Outside a group there is no strip, and "Notes" opens the verse notes.
    EXPECT_TRUE(commentarySheetGroupStrip(Tab::commentaries).isEmpty());
    EXPECT_EQ(commentarySheetTabGrid(Tab::commentaries)[1][2].target, Tab::verseNotes);
    // From outside, a group button opens the group's first member.
    EXPECT_EQ(commentarySheetTabGrid(Tab::commentaries)[0][1].target, Tab::references);
}

TEST(VerseSheetTabsTest, TheSideColumnShowsOnlyTheActiveGroupsMembers)
{
    using Tab = CommentarySheetTab;
    EXPECT_EQ(sheetTabLabels(commentarySheetSideTabs(Tab::commentaries)),
        (QStringList{"Commentaries", "References", "Interlinear", "Analyze", "Topics", "Notes"}));
    // The additionalSources tab carries the label "Hymns". Its group opens in place: the four
    // members follow References and push Interlinear and the rest down, giving ten buttons instead
    // of six.
    const QList<SheetTabButton> hymns = commentarySheetSideTabs(Tab::additionalSources);
    EXPECT_EQ(sheetTabLabels(hymns),
        (QStringList{"Commentaries", "References", "Passages", "Creeds", "Hymns", "Letters", "Interlinear", "Analyze", "Topics", "Notes"}));
    EXPECT_EQ(sheetActiveLabels(hymns), (QStringList{"References", "Hymns"}));
    // The group's own button keeps full size; its members are compact.
    EXPECT_FALSE(hymns[1].compact);
    EXPECT_TRUE(hymns[2].compact);
    const QList<SheetTabButton> notes = commentarySheetSideTabs(Tab::verseNotes);
    // Skips the five buttons before the Notes group. "Notes" then appears twice, first as the
    // group and then as its verse notes member.
    EXPECT_EQ(sheetTabLabels(notes).mid(5), (QStringList{"Notes", "Notes", "Studies"}));
}

TEST(VerseSheetTextsTest, TopicColours)
{
    // Different names may share a colour, as "a" and "ab" do, and an empty name still gets one.
    EXPECT_EQ(topicColorFor(QStringLiteral("a")), QStringLiteral("#3498DB"));
    EXPECT_EQ(topicColorFor(QStringLiteral("ab")), QStringLiteral("#3498DB"));
    EXPECT_EQ(topicColorFor(QString()), QStringLiteral("#E74C3C"));
    // Long names wrap at 31 bits instead of overflowing.
    EXPECT_EQ(topicColorFor(QString(200, QChar(u'z'))).size(), 7);
}

TEST(VerseSheetTextsTest, TheAssistantRequest)
{
    const QString reference = QStringLiteral("John 3:16");
    // Without the verse text the summary only names the place, and the translation is left out
    // although it was passed in.
    const VerseExegesisRequest unloaded = verseExegesisRequest(reference, std::nullopt, QStringLiteral("KJV"), QString());
    EXPECT_EQ(unloaded.context.summary, QStringLiteral("The reader is on John 3:16."));
    EXPECT_EQ(unloaded.context.label, reference);
    EXPECT_EQ(unloaded.context.description, QStringLiteral("the verse drawer for John 3:16 in the Bible reader"));
    EXPECT_EQ(unloaded.context.hint, QStringLiteral("Ask about John 3:16\u2026"));
    EXPECT_TRUE(unloaded.prompt.startsWith(QStringLiteral("Exegete John 3:16. Give me the passage in its context,")));

    const VerseExegesisRequest own = verseExegesisRequest(reference, QStringLiteral("For God so loved"), QStringLiteral("KJV"), QString());
    EXPECT_EQ(own.context.summary, QStringLiteral("John 3:16 (KJV): \"For God so loved\""));
    const QString note = QStringLiteral("The reader is in ESV, which we may not send; quoted here from BSB.");
    // The note goes on its own line after the quoted verse. When it is empty, as in the request
    // before, no trailing newline is added.
    const VerseExegesisRequest quoted = verseExegesisRequest(reference, QStringLiteral("For God so loved"), QStringLiteral("BSB"), note);
    EXPECT_EQ(quoted.context.summary, QStringLiteral("John 3:16 (BSB): \"For God so loved\"\n") + note);
}

TEST(VerseSheetTextsTest, PagerCounterAndNotesAddress)
{
    // The total counts one page more than the loaded entries, and the position is held within it:
    // page 0 of 3 entries reads 1 / 4, page 9 is held at 4 / 4, and page -1 with no entries gives
    // 1 / 1. Once nothing more is loading there is no label.
    EXPECT_EQ(voicePagerLoadingLabel(0, 3, true), QStringLiteral("1 / 4 \u00B7 loading more"));
    EXPECT_EQ(voicePagerLoadingLabel(9, 3, true), QStringLiteral("4 / 4 \u00B7 loading more"));
    EXPECT_EQ(voicePagerLoadingLabel(-1, 0, true), QStringLiteral("1 / 1 \u00B7 loading more"));
    EXPECT_FALSE(voicePagerLoadingLabel(0, 3, false));

    const QString host = QStringLiteral("notes.example");
    // The name is trimmed first and its inner spaces become "+", so the padded "  Song of Songs "
    // gives Song+of+Songs, followed by "+2:1".
    EXPECT_EQ(netBibleNotesUri(host, QStringLiteral("  Song of Songs "), 2, 1).toString(QUrl::FullyEncoded),
        QStringLiteral("https://notes.example/bible/Song+of+Songs+2:1"));
    EXPECT_EQ(netBibleNotesUri(host, QStringLiteral("John"), 3, 16).toString(QUrl::FullyEncoded),
        QStringLiteral("https://notes.example/bible/John+3:16"));
    // A book name cannot change the address beyond its path.
    const QUrl odd = netBibleNotesUri(host, QStringLiteral("a/../b?x#y"), 1, 1);
    EXPECT_EQ(odd.host(), host);
    // The slashes, "?" and "#" in the name are percent-encoded, so ".." stays ordinary text inside
    // one path segment and neither a query nor a fragment begins. Comparing the fully encoded form
    // makes this visible.
    EXPECT_EQ(odd.toString(QUrl::FullyEncoded), QStringLiteral("https://notes.example/bible/a%2F..%2Fb%3Fx%23y+1:1"));
    EXPECT_FALSE(odd.hasQuery());
}

namespace {

Task<bool> verseListenAnswer(bool played)
{
    co_return played;
}

// Counted actions, dropped seeks, plays and stops go into the same list, so a test can check their
// order and not only that they happened. The lambdas capture this, so the probe must outlive the
// run.
struct VerseListenProbe
{
    bool online = true;
    bool played = false;
    std::optional<int> readerChapter;
    QStringList calls;

    VerseListenDeps deps()
    {
        VerseListenDeps deps;
        deps.play = [this](QString bookId, int chapter, bool otherChapter, QString translationId, int verse) {
            // The flag for another chapter is written as 0 or 1, which is how it appears in the
            // expected strings.
            calls.append(QStringLiteral("play %1 %2 %3 %4 %5").arg(bookId).arg(chapter).arg(otherChapter).arg(translationId).arg(verse));
            return verseListenAnswer(played);
        };
        deps.stop = [this] { calls.append(QStringLiteral("stop")); };
        deps.isOnline = [this] { return online; };
        deps.readerChapter = [this] { return readerChapter; };
        deps.dropPendingSeek = [this] { calls.append(QStringLiteral("drop")); };
        deps.countAction = [this](const QString &name) { calls.append(name); };
        return deps;
    }
};

// Takes the probe by reference, because the lambdas write to it and the caller reads its calls
// afterwards. Repeated runs on one probe add to the same list.
std::optional<VerseListenNotice> runVerseListenProbe(VerseListenProbe &probe, VerseClipState state = VerseClipState::idle)
{
    return TestSupport::runTask(
        runVerseListen(probe.deps(), state, QStringLiteral("John"), QStringLiteral("john"), 3, QStringLiteral("kjv"), 16));
}

} // namespace

TEST(VerseSheetTextsTest, ListeningWithoutATimedClip)
{
    VerseListenProbe offline;
    offline.online = false;
    const std::optional<VerseListenNotice> quiet = runVerseListenProbe(offline);
    ASSERT_TRUE(quiet);
    EXPECT_EQ(quiet->text, QStringLiteral("Can't play John 3:16 while offline."));
    EXPECT_TRUE(quiet->actionLabel.isEmpty());
    EXPECT_FALSE(quiet->persistent);
    // Playing is tried even when offline, and the notice comes only after it reports failure. The
    // pending seek is dropped before that. With no reader chapter known, the flag for another
    // chapter is 0.
    EXPECT_EQ(offline.calls, (QStringList{"listen_verse", "drop", "play john 3 0 kjv 16"}));

    // Online, with the reader on another chapter: "Play chapter" listens to the sheet's.
    VerseListenProbe online;
    // The reader is on 4 and the sheet on 3, so the flag is 1 and the notice names chapter 3. With
    // both on 3, below, no chapter needs to be named.
    online.readerChapter = 4;
    const std::optional<VerseListenNotice> loud = runVerseListenProbe(online);
    ASSERT_TRUE(loud);
    EXPECT_EQ(loud->text, QStringLiteral("This chapter's audio isn't timed verse by verse, so John 3:16 can't play on its own."));
    EXPECT_EQ(loud->actionLabel, QStringLiteral("Play chapter"));
    EXPECT_EQ(loud->listenChapter, 3);
    EXPECT_TRUE(loud->persistent);
    EXPECT_EQ(online.calls.last(), QStringLiteral("play john 3 1 kjv 16"));
    online.readerChapter = 3;
    EXPECT_EQ(runVerseListenProbe(online)->listenChapter, std::nullopt);

    VerseListenProbe timed;
    timed.played = true;
    EXPECT_FALSE(runVerseListenProbe(timed));
    // A tap while the clip plays stops it, and counts nothing.
    VerseListenProbe playing;
    EXPECT_FALSE(runVerseListenProbe(playing, VerseClipState::playing));
    // The whole list is compared, so neither "listen_verse" nor a new play may appear beside the
    // stop.
    EXPECT_EQ(playing.calls, QStringList{"stop"});
}
