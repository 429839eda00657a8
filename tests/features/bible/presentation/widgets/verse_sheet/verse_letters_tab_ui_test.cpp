/*
 * Checks what the letters tab shows for Romans 8:4 when it combines an installed library, a fuller
 * online catalogue and the user's own links. The rig holds both libraries as promises, gives the
 * answers for the pickers and the remove prompt, and records loads, prompt titles and navigation.
 * A host builds the tab while it is still loading; the tests then settle the promises, pump events
 * and read rows, labels or snack texts. Links must be tested after loading, since the tab's lists
 * are built from these sources together.
 */
#include "features/bible/presentation/widgets/verse_sheet/verse_letters_tab.h"

#include "features/bible/presentation/widgets/verse_sheet/verse_sheet_chrome.h"
#include "shared/widgets/snack_host.h"

#include "test_support.h"
#include "ui_test_support.h"
#include "../verse_sources_fixture.h"

#include <QVBoxLayout>

#include <gtest/gtest.h>

using VerseSourcesFixture::Rig;

namespace {

// Compared as a whole with the section's empty text, so a change of wording in the tab has to be
// made here too.
const QString kLettersOffline = QStringLiteral(
    "You're offline. Reconnect to browse letters whose correspondence engages this verse, or download letters in the Library to read "
    "them offline.");
const QString kLettersNone = QStringLiteral(
    "No letter engages this verse yet. Coverage is broadest for densely-scriptural letters and thinnest in OT historical narratives.");

Letter lettersLetter(const QString &id)
{
    Letter letter;
    letter.id = id;
    letter.title = QStringLiteral("Letter to ") + id;
    letter.author = QStringLiteral("Martin Luther");
    letter.tradition = QStringLiteral("Lutheran");
    return letter;
}

// The book is fixed to Romans. Without a section the reference belongs to the letter as a whole,
// and without verses it covers the entire chapter.
LetterScriptureRef lettersRef(const QString &letterId, std::optional<QString> section, int chapter,
    std::optional<int> verseStart = std::nullopt, std::optional<int> verseEnd = std::nullopt)
{
    LetterScriptureRef ref;
    ref.letterId = letterId;
    ref.sectionId = std::move(section);
    ref.bookId = QStringLiteral("romans");
    ref.chapterStart = chapter;
    ref.verseStart = verseStart;
    ref.verseEnd = verseEnd;
    return ref;
}

// With no references given, the letters are installed but none of them engages the verse by
// itself.
LetterLibrary lettersLibrary(QList<Letter> letters, QList<LetterScriptureRef> refs = {})
{
    LetterLibrary library;
    library.letters = std::move(letters);
    library.scriptureRefs = std::move(refs);
    return library;
}

// Unlike the host in the hymns tests, this one pumps no events, so a test can see the loading
// state before it settles the libraries.
struct LettersTabHost
{
    explicit LettersTabHost(Rig &rig)
    {
        window.resize(420, 760);
        auto *layout = new QVBoxLayout(&window);
        tab = new VerseLettersTab(VerseLettersTabInputs{QStringLiteral("romans"), 8, 4, false, [] {}, rig.deps()});
        layout->addWidget(tab);
        window.show();
    }

    TestSupport::PalettePage window;
    VerseLettersTab *tab = nullptr;
};

} // namespace

TEST(VerseLettersTabTest, WhatTheTabListsForTheVerse)
{
    struct Link
    {
        QString letterId;
        int verseStart;
        int verseEnd;
    };
    // In "a letter cited twice", l1 is cited at verse 4 in s-a and for the whole chapter in s-b,
    // but gets one row, for s-a. It comes ahead of l2, whose reference spans 1 to 10. In "an
    // installed letter covers it", the installed match alone keeps the offline text away.
    const struct
    {
        const char *name;
        bool online;
        LetterLibrary installed;
        QList<Link> links;
        LetterLibrary full;
        // An empty string means the section shows no empty message, because a row, a link or an
        // installed letter already answers for the verse.
        QString emptyText;
        QStringList rows; // letter id, "|", section id
        QStringList linked;
    } cases[] = {
        {"nothing online", true, {}, {}, lettersLibrary({lettersLetter("far")}, {lettersRef("far", std::nullopt, 9)}), kLettersNone, {},
            {}},
        {"nothing offline", false, {}, {}, {}, kLettersOffline, {}, {}},
        {"offline with a link", false, lettersLibrary({lettersLetter("l1")}), {{"l1", 4, 4}}, {}, QString(), {}, {"You linked v.4"}},
        {"a letter cited twice", true, {}, {},
            lettersLibrary({lettersLetter("l1"), lettersLetter("l2")},
                {lettersRef("l2", "s-2", 8, 1, 10), lettersRef("l1", "s-a", 8, 4), lettersRef("l1", "s-b", 8)}),
            QString(), {"l1|s-a", "l2|s-2"}, {}},
        {"a link to a letter not installed", true, lettersLibrary({lettersLetter("l1")}), {{"gone", 4, 4}}, {}, kLettersNone, {}, {}},
        {"an installed letter covers it", false, lettersLibrary({lettersLetter("l1")}, {lettersRef("l1", std::nullopt, 8)}), {}, {},
            QString(), {}, {}},
        {"links of one verse and of a range", true, lettersLibrary({lettersLetter("l1"), lettersLetter("l2")}),
            {{"l1", 3, 5}, {"l2", 4, 4}}, {}, QString(), {}, {"You linked vv.3–5", "You linked v.4"}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        Rig rig;
        rig.setOnline(c.online);
        // Links are stored before the tab is built. One for verses 3 to 5 applies to verse 4 and
        // is labelled with its full range, while a link to the letter "gone" shows nothing because
        // that letter is not installed.
        for (const Link &link : c.links) {
            TestSupport::runTask(rig.letterLinks.add(QStringLiteral("romans"), 8, link.verseStart, 8, link.verseEnd, link.letterId));
        }
        LettersTabHost host(rig);
        EXPECT_TRUE(host.tab->loading());
        rig.installed.setValue(c.installed);
        // Settled in the offline cases too; whether the tab asked for the full library is read
        // from the load count at the end.
        rig.full.setValue(c.full);
        TestSupport::pumpEvents();
        ASSERT_FALSE(host.tab->loading());
        EXPECT_EQ(host.tab->header()->title(), QStringLiteral("Letters"));
        EXPECT_EQ(host.tab->onlineSection()->emptyText(), c.emptyText);
        QStringList rows;
        for (const CatalogLetterForVerse &row : host.tab->onlineSection()->rows()) {
            rows.append(row.letter.id + QStringLiteral("|") + row.sectionId.value_or(QString()));
        }
        EXPECT_EQ(rows, c.rows);
        // Only the case with two rows reaches this, so one image is saved under the name.
        if (rows.size() > 1) {
            TestSupport::saveGrab(host.window.grab().toImage(), QStringLiteral("verse-letters-catalogue-rows"));
        }
        EXPECT_EQ(host.tab->linkedLabels(), c.linked);
        // The header appears only when there are links and gives their number, so the last case
        // reads "Your references · 2".
        EXPECT_EQ(host.tab->listHeader(), c.linked.isEmpty() ? QString() : QStringLiteral("Your references · %1").arg(c.linked.size()));
        // Offline nothing is fetched.
        EXPECT_EQ(rig.fullLoads, c.online ? 1 : 0);
    }
}

TEST(VerseLettersTabTest, ACatalogueRowOpensTheLetterAtTheParagraphThatCitesTheVerse)
{
    const struct
    {
        const char *name;
        std::optional<int> paragraph;
        const char *location;
    } cases[] = {
        {"a footnote's paragraph", 2, "/letters/l1?section=s-a&paragraph=2"},
        {"a section only", std::nullopt, "/letters/l1"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        Rig rig;
        rig.setOnline(true);
        LetterScriptureRef ref = lettersRef("l1", "s-a", 8, 4);
        // The paragraph decides the address: with 2, the section and paragraph are both added;
        // without one, the section is left out too and the letter opens plainly.
        ref.paragraph = c.paragraph;
        LettersTabHost host(rig);
        // Nothing is installed, so the row can come only from the full library.
        rig.installed.setValue({});
        rig.full.setValue(lettersLibrary({lettersLetter("l1")}, {ref}));
        TestSupport::pumpEvents();
        ASSERT_EQ(host.tab->onlineSection()->rows().size(), 1);
        TestSupport::tapCentre(host.tab->onlineSection()->findChild<QWidget *>(QStringLiteral("OnlineLetterRow")));
        TestSupport::pumpEvents();
        EXPECT_EQ(rig.router.location(), QString::fromLatin1(c.location));
    }
}

TEST(VerseLettersTabTest, LinksAreAddedOnceAndRemovedAfterAsking)
{
    Rig rig;
    LettersTabHost host(rig);
    const Letter letter = lettersLetter(QStringLiteral("l1"));
    rig.installed.setValue(lettersLibrary({letter}));
    rig.full.setValue({});
    TestSupport::pumpEvents();

    rig.nextLetter = letter;
    // An empty choice means the whole letter. It differs from no choice at all, which the reset
    // further down uses for a dismissed picker.
    rig.nextSection = LetterSectionChoice{};
    host.tab->attachLetter();
    TestSupport::pumpEvents();
    EXPECT_EQ(SnackHost::of(&host.window).currentText(), QStringLiteral("Linked to Letter to l1"));
    EXPECT_EQ(host.tab->linkedLabels(), QStringList{QStringLiteral("You linked v.4")});

    // Hiding the message first makes sure the next text read belongs to the second attempt.
    SnackHost::hideCurrent(&host.window);
    host.tab->attachLetter();
    TestSupport::pumpEvents();
    EXPECT_EQ(SnackHost::of(&host.window).currentText(), QStringLiteral("Letter to l1 is already linked to this verse"));
    EXPECT_EQ(rig.letterLinks.refs().size(), 1);

    SnackHost::hideCurrent(&host.window);
    // The same letter with a section counts as a different link, so it is stored beside the one
    // for the whole letter, and the message adds the section's label.
    rig.nextSection = LetterSectionChoice{QStringLiteral("s-2"), QStringLiteral("Second part")};
    host.tab->attachLetter();
    TestSupport::pumpEvents();
    EXPECT_EQ(SnackHost::of(&host.window).currentText(), QStringLiteral("Linked to Letter to l1 · Second part"));
    EXPECT_EQ(rig.letterLinks.refs().size(), 2);
    ASSERT_EQ(host.tab->personalMatches().size(), 2);
    TestSupport::saveGrab(host.window.grab().toImage(), QStringLiteral("verse-letters-two-links"));

    // A dismissed picker stores nothing.
    rig.nextSection.reset();
    host.tab->attachLetter();
    TestSupport::pumpEvents();
    EXPECT_EQ(rig.letterLinks.refs().size(), 2);

    // With the prompt declined, its title is recorded but both links stay.
    rig.confirmAnswer = false;
    host.tab->confirmRemove(host.tab->personalMatches().first());
    TestSupport::pumpEvents();
    EXPECT_EQ(rig.confirmTitles, QStringList{QStringLiteral("Letter to l1")});
    EXPECT_EQ(host.tab->personalMatches().size(), 2);
    rig.confirmAnswer = true;
    // The first link is the one for the whole letter. Both links share a letter id, so the section
    // left at the end shows that the right one was removed.
    host.tab->confirmRemove(host.tab->personalMatches().first());
    TestSupport::pumpEvents();
    ASSERT_EQ(host.tab->personalMatches().size(), 1);
    EXPECT_EQ(host.tab->personalMatches().first().link.sectionId, QStringLiteral("s-2"));
}
