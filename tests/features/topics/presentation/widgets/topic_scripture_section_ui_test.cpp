// A topic's Scripture tab: the empty notice on no verses at all, confession proof-texts
// alone as their own group, 14 chips a group
// with one "+N more" opening every group, empty groups leaving no header, the switch to
// the by-book view, and a chip replacing the location with the flashing reader; grabs by
// source and by book at 1180 and 420 px in both palettes.

#include "features/topics/presentation/widgets/topic_scripture_section.h"
#include "features/topics/presentation/widgets/topic_scripture_views.h"

#include "constants/bible_theme_palettes.h"
#include "shared/navigation/app_router.h"
#include "shared/state/app_colors.h"
#include "shared/widgets/insights_toggle.h"
#include "support/ui_test_support.h"
#include "test_support.h"

#include <QAbstractButton>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace {

// Builds the Scripture section from hand-made lists of verse references, one list for each source,
// and checks its headers, chips, links and navigation. The length of a list decides what its group
// shows: the number in the header, whether the chips are capped and what the link says. Clicks
// that change the view are followed by a pumped frame before the widgets are read again. A
// recording router turns each navigation into a line of text that can be compared.
const Color kColour = Color::rgb(0xD25C7A);

// Records how views move: "go <location>" or "push <location>".
class RecordingRouter final : public AppRouter
{
public:
    QString location() const override { return m_location; }
    void go(const QString &location) override { record(QStringLiteral("go "), location); }
    // The extra argument is dropped, so only the kind of move and the location can be checked.
    void push(const QString &location, const QVariant &) override { record(QStringLiteral("push "), location); }
    void pushReplacement(const QString &location, const QVariant &) override { record(QStringLiteral("replace "), location); }
    QStringList calls;

private:
    // Stores the new location as well as the call, so location() answers as it would after a real
    // move. The kind ends in a space, which gives entries such as "go /topics/grace".
    void record(const QString &kind, const QString &location)
    {
        calls.append(kind + location);
        m_location = location;
    }
    QString m_location = QStringLiteral("/topics/grace");
};

// Numbers the verses from 1 to count without starting again in a new chapter, so no two references
// in a list are equal. The chapter is 1 + i / 20 in whole numbers: verse 19 falls in chapter 1,
// verse 20 in chapter 2. A count of 0 gives an empty list.
QList<TopicVerseRef> verses(const char *book, int count, int authors = 0)
{
    QList<TopicVerseRef> out;
    for (int i = 1; i <= count; ++i) {
        TopicVerseRef ref;
        ref.bookId = QString::fromLatin1(book);
        ref.chapter = 1 + i / 20;
        ref.verse = i;
        ref.authorCount = authors;
        out.append(ref);
    }
    return out;
}

// Counts visible chips only, so the section has to be shown first. The const_cast is there because
// the search helper takes a non-const widget; nothing is changed through it.
int chipCount(const QWidget &section)
{
    return int(TestSupport::visibleChildren<TopicVerseChip>(const_cast<QWidget *>(&section)).size());
}

TEST(TopicScriptureSectionTest, NoVersesShowTheNoticeAndProofTextsAloneTheirGroup)
{
    TopicScriptureSection empty(TopicScriptureSources{}, kColour, QStringLiteral("grace"));
    empty.show();
    EXPECT_FALSE(TestSupport::visibleChildren<TopicScriptureEmpty>(&empty).isEmpty());
    EXPECT_TRUE(empty.groupHeaders().isEmpty());

    // What every built-in topic holds offline: the confessions' proof-texts and nothing else.
    TopicScriptureSources sources;
    sources.confessional = verses("romans", 3);
    TopicScriptureSection section(sources, kColour, QStringLiteral("grace"));
    section.show();
    EXPECT_TRUE(TestSupport::visibleChildren<TopicScriptureEmpty>(&section).isEmpty());
    EXPECT_EQ(section.groupHeaders(), (QStringList{"CONFESSION PROOF-TEXTS · 3"}));
    EXPECT_EQ(chipCount(section), 3);
}

TEST(TopicScriptureSectionTest, FourteenChipsAGroupUntilOneMoreLinkOpensThemAll)
{
    TopicScriptureSources sources;
    // The three lengths sit around the cap of 14: exactly at it, one over and nine over. That is
    // why the first group gets no link and the others read "+1 more" and "+9 more".
    sources.citations = verses("romans", 14, 3);
    sources.scanLetters = verses("john", 15, 1);
    sources.suggested = verses("psalms", 23);
    TopicScriptureSection section(sources, kColour, QStringLiteral("grace"));
    section.resize(900, 800);
    section.show();
    EXPECT_EQ(
        section.groupHeaders(), (QStringList{"CITED BY THE REFORMERS · 14", "CITED IN YOUR SCAN'S LETTERS · 15", "AI-SUGGESTED · 23"}));
    // 42 chips of the 52 references are visible, as each group stops at its own cap.
    EXPECT_EQ(chipCount(section), 14 * 3);
    QList<QAbstractButton *> links = section.moreLinks();
    ASSERT_EQ(links.size(), 2); // none for the group of exactly 14
    EXPECT_EQ(links[0]->text(), "+1 more");
    EXPECT_EQ(links[1]->text(), "+9 more");

    // This link belongs to the second group, yet the third group must open with it: the state is
    // held for the whole section, and 14 + 15 + 23 = 52 chips become visible.
    links[0]->click();
    TestSupport::pumpFrame();
    EXPECT_TRUE(section.showAll());
    EXPECT_TRUE(section.moreLinks().isEmpty());
    EXPECT_EQ(chipCount(section), 14 + 15 + 23);
}

TEST(TopicScriptureSectionTest, AnEmptyGroupLeavesNoHeader)
{
    TopicScriptureSources sources;
    sources.citations = verses("romans", 2, 4);
    sources.suggested = verses("psalms", 1);
    TopicScriptureSection section(sources, kColour, QStringLiteral("grace"));
    EXPECT_EQ(section.groupHeaders(), (QStringList{"CITED BY THE REFORMERS · 2", "AI-SUGGESTED · 1"}));
    // The section built above keeps the sources it was given, so a second one is made for the
    // changed lists. The proof-texts were added last but must come first, because the order of the
    // groups is fixed.
    sources.confessional = verses("galatians", 2);
    TopicScriptureSection withProofTexts(sources, kColour, QStringLiteral("grace"));
    EXPECT_EQ(withProofTexts.groupHeaders(), (QStringList{"CONFESSION PROOF-TEXTS · 2", "CITED BY THE REFORMERS · 2", "AI-SUGGESTED · 1"}));
}

TEST(TopicScriptureSectionTest, TheToggleSwitchesToTheByBookView)
{
    TopicScriptureSources sources;
    sources.suggested = verses("psalms", 3);
    TopicScriptureSection section(sources, kColour, QStringLiteral("grace"));
    section.show();
    // Found by object name, so renaming the toggle in the section breaks this lookup. Segment 0 is
    // the by-source view shown at the start, segment 1 the by-book view.
    auto *toggle = section.findChild<InsightsToggleView *>(QStringLiteral("scriptureSourceToggle"));
    ASSERT_NE(toggle, nullptr);
    ASSERT_EQ(toggle->segments().size(), 2);
    EXPECT_EQ(toggle->segments()[1]->text(), "by book");
    toggle->segments()[1]->click();
    TestSupport::pumpFrame();
    EXPECT_TRUE(section.byBook());
    EXPECT_FALSE(TestSupport::visibleChildren<TopicScriptureByBook>(&section).isEmpty());
    // The group headers belong to the by-source view, so none may remain after the switch,
    // although the section still has its three verses.
    EXPECT_TRUE(section.groupHeaders().isEmpty());
}

TEST(TopicScriptureSectionTest, AChipReplacesTheLocationWithTheReaderFlashingTheVerse)
{
    TopicScriptureSources sources;
    TopicVerseRef ref;
    ref.bookId = QStringLiteral("1-john");
    ref.chapter = 4;
    ref.verse = 8;
    sources.citations = {ref};
    // Declared before the section, which only holds a pointer to it, so that the router is
    // destroyed after it.
    RecordingRouter router;
    TopicScriptureSection section(sources, kColour, QStringLiteral("grace"), &router);
    section.show();
    const auto chips = TestSupport::visibleChildren<TopicVerseChip>(&section);
    ASSERT_EQ(chips.size(), 1);
    chips.first()->click();
    // The recording router leaves the page where it is, so the same chip can be clicked a second
    // time to compare the two locations.
    chips.first()->click();
    ASSERT_EQ(router.calls.size(), 2);
    // Anchored at both ends, so an extra or reordered parameter fails the match. The flash value
    // differs from click to click, so only its digits are required, and they are captured for the
    // comparison below.
    const QRegularExpression expected(QStringLiteral("^go /bible\\?book=1-john&chapter=4&verse=8&flash=(\\d+)$"));
    const auto first = expected.match(router.calls[0]);
    const auto second = expected.match(router.calls[1]);
    ASSERT_TRUE(first.hasMatch()) << router.calls[0].toStdString();
    ASSERT_TRUE(second.hasMatch()) << router.calls[1].toStdString();
    // Each open flashes anew.
    EXPECT_NE(first.captured(1), second.captured(1));
}

TEST(TopicScriptureSectionTest, GrabsBySourceAndByBook)
{
    TopicScriptureSources sources;
    // 23 and 18 are over the cap and 5 is under it, so the by-source pictures show groups with "+9
    // more" and "+4 more" as well as one without a link.
    sources.citations = verses("romans", 23, 6);
    sources.scanLetters = verses("ephesians", 5, 2);
    sources.suggested = verses("psalms", 18);
    // Loaded before any page is built, so text is measured in these fonts when the chips are laid
    // out.
    TestSupport::loadReadingFonts();
    for (const QString &palette : {QStringLiteral("light"), QStringLiteral("dark")}) {
        AppColors::applyPalette(BibleThemePalette::byId(palette));
        for (const bool byBook : {false, true}) {
            for (const int width : {1180, 420}) {
                TestSupport::PalettePage page;
                auto *column = new QVBoxLayout(&page);
                column->setContentsMargins(16, 16, 16, 16);
                auto *section = new TopicScriptureSection(sources, kColour, QStringLiteral("grace"));
                section->setByBook(byBook);
                column->addWidget(section);
                column->addStretch(1);
                // The page is made as tall as its content needs at this width, with 200 as the
                // least height.
                page.resize(width, std::max(200, column->totalHeightForWidth(width)));
                page.show();
                TestSupport::pumpFrame();
                // Sized again once the page has been shown and a frame has run, because the height
                // the layout asks for can change by then. Without this the grab could cut off the
                // content or leave a gap below it.
                page.resize(width, std::max(200, column->totalHeightForWidth(width)));
                TestSupport::pumpFrame();
                TestSupport::grabBoth(&page,
                    QStringLiteral("topic-scripture-section-%1-%2-%3")
                        .arg(byBook ? QStringLiteral("by-book") : QStringLiteral("by-source"))
                        .arg(width)
                        .arg(palette));
            }
        }
    }
    AppColors::resetToInitial();
}

} // namespace
