// What the confession reader's page shows for a state: opening modes, toggles, cards,
// the chapter picker, the controls, the source block and the aids' places.

#include "features/confessions/domain/confession_reader_extras.h"
#include "features/confessions/domain/confession_reader_page.h"

#include <gtest/gtest.h>

namespace {

// Every section gets the same body, "Of grace and faith.", so the query "of" hits all of them and
// a narrower search has to match a title or label.
ConfessionSection pageSection(const QString &id, int chapter, const QString &title, std::optional<QString> modern = std::nullopt)
{
    ConfessionSection section;
    section.id = id;
    section.chapter = chapter;
    section.label = id;
    section.title = title;
    section.text = QStringLiteral("Of grace and faith.");
    section.modernText = std::move(modern);
    return section;
}

ConfessionChapter pageChapter(int number, const QString &title, QList<ConfessionSection> sections)
{
    ConfessionChapter chapter;
    chapter.number = number;
    chapter.label = QStringLiteral("Chapter %1").arg(number);
    chapter.title = title;
    chapter.sections = std::move(sections);
    return chapter;
}

// The abbreviation is WSC whatever the id, and the source fields stay unset; a test about sources
// fills them in itself.
ConfessionDocument pageDocument(const QString &id, const QString &kind, QList<ConfessionChapter> chapters)
{
    ConfessionDocument document;
    document.meta.id = id;
    document.meta.title = id;
    document.meta.abbreviation = QStringLiteral("WSC");
    document.meta.kind = kind;
    document.chapters = std::move(chapters);
    return document;
}

// Two chapters, the second's first section titled like its chapter.
ConfessionDocument twoChapters(const QString &id, const QString &kind, std::optional<QString> modern = std::nullopt)
{
    return pageDocument(id, kind,
        {pageChapter(1, QStringLiteral("Of Scripture"), {pageSection("a1", 1, "First", modern), pageSection("a2", 1, "Second")}),
            pageChapter(2, QStringLiteral("Of God"), {pageSection("b1", 2, "Of God"), pageSection("b2", 2, "Other")})});
}

// Runs the state through the real derive and summary steps first, so the plan is tested with
// values that fit together. Selection, audio and arrival highlight are left for the test to set.
ConfessionResultInputs inputsFor(const ConfessionDocument &document, const QString &query, std::optional<int> chapter,
    ConfessionViewMode mode = ConfessionViewMode::fullText, bool modern = false)
{
    // No active section and no recent ones: the chapter in view depends on the chapter argument
    // alone, with nothing to fall back on but the first chapter.
    const ConfessionReaderView view = confessionReaderDerive(std::nullopt, document, query, chapter, {});
    const ConfessionReaderSummary summary = confessionReaderSummary(document.chapters.size(), view.chapterInView.label,
        view.chapterInView.title, view.visibleSections.size(), query, view.wholeDocument);
    ConfessionResultInputs inputs;
    // The inputs borrow the document by pointer, so the caller's document must outlive them.
    inputs.document = &document;
    inputs.visibleSections = view.visibleSections;
    inputs.viewMode = mode;
    inputs.modern = modern;
    // Never on while a query is present, since a search lists its hits and not the continuous
    // document.
    inputs.wholeDocument = view.wholeDocument && query.isEmpty();
    inputs.query = query;
    // The plan compares this heading with section titles to avoid showing the same title twice.
    inputs.summaryHeading = summary.heading;
    return inputs;
}

// A section in the request leads to single sections unless full text is asked for; without one,
// full text is the default.
TEST(ConfessionReaderPage, OpeningModes)
{
    struct Case
    {
        QString id;
        std::optional<QString> section;
        std::optional<QString> q;
        bool full;
        ConfessionReaderOpening expected;
    };
    // The query is trimmed first, so "   " counts as none and that row opens like the one without
    // a query. The 0 stands in the row that has both a real query and the full flag. The third
    // value is true for the Scots, Helvetic and both bcp ids, with no section or query involved.
    const QList<Case> cases{
        {"westminster-confession", std::nullopt, std::nullopt, false,
            {ConfessionViewMode::fullText, std::nullopt, false, std::nullopt, ""}},
        {"westminster-confession", "wcf-1-1", std::nullopt, false, {ConfessionViewMode::sections, std::nullopt, false, "wcf-1-1", ""}},
        {"westminster-confession", "wcf-1-1", "  grace ", true, {ConfessionViewMode::fullText, 0, false, "wcf-1-1", "grace"}},
        {"westminster-confession", "wcf-1-1", "   ", false, {ConfessionViewMode::sections, std::nullopt, false, "wcf-1-1", ""}},
        {"scots-confession", std::nullopt, std::nullopt, false, {ConfessionViewMode::fullText, std::nullopt, true, std::nullopt, ""}},
        {"first-helvetic-confession", std::nullopt, std::nullopt, false,
            {ConfessionViewMode::fullText, std::nullopt, true, std::nullopt, ""}},
        {"bcp-1662", std::nullopt, std::nullopt, false, {ConfessionViewMode::fullText, std::nullopt, true, std::nullopt, ""}},
        {"bcp-1662-collects", std::nullopt, std::nullopt, false, {ConfessionViewMode::fullText, std::nullopt, true, std::nullopt, ""}},
        {"nicene-creed", std::nullopt, std::nullopt, false, {ConfessionViewMode::fullText, std::nullopt, false, std::nullopt, ""}},
    };
    // The whole opening is compared at once, so a change to one value in a row shows up together
    // with its id.
    for (const Case &c : cases)
        EXPECT_EQ(confessionReaderOpening(c.id, c.section, c.q, c.full), c.expected) << c.id.toStdString();
}

TEST(ConfessionReaderPage, SearchShowsCardsWithChapterHeadersAndNoToggles)
{
    const ConfessionDocument document = twoChapters("westminster-confession", "confession");
    // Full text is the chosen mode, but the search overrides it: all four sections come back as
    // cards, because "of" ignores case and stands in each body.
    const ConfessionResultPlan searching = confessionResultPlan(inputsFor(document, "of", std::nullopt));
    EXPECT_FALSE(searching.showToggles);
    EXPECT_FALSE(searching.fullText);
    ASSERT_EQ(searching.cards.size(), 4);
    // Index 2 is b1, the first hit from chapter 2, so its header must carry the second chapter's
    // label and title.
    EXPECT_TRUE(searching.cards[2].showChapterHeader);
    EXPECT_EQ(searching.cards[2].chapterLabel, "Chapter 2");
    EXPECT_EQ(searching.cards[2].chapterTitle, "Of God");
    EXPECT_EQ(searching.cards[0].query, "of");

    // Cleared: the chosen full text comes back.
    const ConfessionResultPlan cleared = confessionResultPlan(inputsFor(document, "", std::nullopt));
    // The view mode in the inputs was never changed by the search, so an empty query is enough to
    // restore it, and full text needs no cards.
    EXPECT_TRUE(cleared.showToggles);
    EXPECT_TRUE(cleared.fullText);
    EXPECT_TRUE(cleared.cards.isEmpty());
}

TEST(ConfessionReaderPage, NoHitsNamesTheDocumentsUnits)
{
    // The wording comes from the kind: a catechism speaks of questions, while confession and creed
    // share the word sections.
    for (const auto &[kind, line] : QList<std::pair<QString, QString>>{{"catechism", "No matching questions found."},
             {"confession", "No matching sections found."}, {"creed", "No matching sections found."}}) {
        const ConfessionDocument document = twoChapters("d", kind);
        const ConfessionResultPlan plan = confessionResultPlan(inputsFor(document, "zzzz", std::nullopt));
        EXPECT_EQ(plan.noMatchText, line) << kind.toStdString();
        EXPECT_FALSE(plan.showToggles);
        EXPECT_TRUE(plan.cards.isEmpty());
    }
    const ConfessionDocument document = twoChapters("d", "catechism");
    // The message belongs to a search without hits; with no query typed it stays empty.
    EXPECT_TRUE(confessionResultPlan(inputsFor(document, "", std::nullopt)).noMatchText.isEmpty());
}

// Three conditions are kept apart: the modern toggle needs modern text to exist, the AI flag
// depends on the document, and the note needs the AI flag with modern wording switched on.
TEST(ConfessionReaderPage, TogglesFollowModernTextAndTheAiSet)
{
    struct Case
    {
        QString id;
        bool withModern;
        bool modernOn;
        bool modernToggle;
        bool ai;
        bool note;
    };
    // The Scots row has modern text but is not in the AI set, so it gets the toggle without the
    // note. The collects row is in the set with modern wording off: the flag stays true while the
    // note is hidden.
    const QList<Case> cases{
        {"westminster-confession", false, false, false, false, false},
        {"scots-confession", true, true, true, false, false},
        {"bcp-1662", true, true, true, true, true},
        {"bcp-1662-collects", true, false, true, true, false},
        {"first-helvetic-confession", true, true, true, true, true},
    };
    for (const Case &c : cases) {
        // Modern text goes into the first section alone, so one such section is enough to bring
        // out the toggle for the document.
        const ConfessionDocument document
            = twoChapters(c.id, "confession", c.withModern ? std::optional<QString>("Modern words.") : std::nullopt);
        const ConfessionResultPlan plan
            = confessionResultPlan(inputsFor(document, "", std::nullopt, ConfessionViewMode::fullText, c.modernOn));
        EXPECT_TRUE(plan.showToggles) << c.id.toStdString();
        EXPECT_EQ(plan.showModernToggle, c.modernToggle) << c.id.toStdString();
        EXPECT_EQ(plan.aiRendered, c.ai) << c.id.toStdString();
        EXPECT_EQ(plan.showAiNote, c.note) << c.id.toStdString();
    }
}

// Chapter 2 is shown alone, so the summary's heading already names it and the cards leave the
// chapter header out.
TEST(ConfessionReaderPage, OneChapterCardsHideHeadersAndTheHeadingTitle)
{
    const ConfessionDocument document = twoChapters("westminster-confession", "confession");
    ConfessionResultInputs inputs = inputsFor(document, "", 2, ConfessionViewMode::sections);
    // Selection and audio point at different sections to prove that neither flag is drawn from the
    // other: b1 is playing and b2 is selected.
    inputs.selectedSectionId = QStringLiteral("b2");
    inputs.audioSectionId = QStringLiteral("b1");
    inputs.arrivalHighlight = QStringLiteral("grace");
    const ConfessionResultPlan plan = confessionResultPlan(inputs);
    ASSERT_EQ(plan.cards.size(), 2);
    EXPECT_FALSE(plan.cards[0].showChapterHeader);
    EXPECT_TRUE(plan.cards[0].hideTitle); // "Of God" is the summary's heading
    EXPECT_FALSE(plan.cards[1].hideTitle);
    EXPECT_TRUE(plan.cards[0].audioActive);
    EXPECT_TRUE(plan.cards[1].selected);
    EXPECT_FALSE(plan.cards[0].selected);
    // The arrival highlight is marked until a search is typed.
    EXPECT_EQ(plan.cards[0].query, "grace");
    inputs.query = QStringLiteral("other");
    // These inputs were derived before the query was typed and are not derived again, so the
    // visible list is replaced by hand. Its one entry is b2, now card 0.
    inputs.visibleSections = {document.chapters[1].sections[1]};
    EXPECT_EQ(confessionResultPlan(inputs).cards[0].query, "other");

    // The whole document in cards carries headers; a one-chapter document never does.
    EXPECT_TRUE(confessionResultPlan(inputsFor(document, "", 0, ConfessionViewMode::sections)).cards[0].showChapterHeader);
    const ConfessionDocument single = pageDocument("nicene-creed", "creed", {document.chapters[0]});
    // The body has no "first" in it, so the single hit comes from the title First, which shows
    // that titles are searched too.
    const ConfessionResultPlan singlePlan = confessionResultPlan(inputsFor(single, "first", std::nullopt));
    ASSERT_EQ(singlePlan.cards.size(), 1);
    EXPECT_FALSE(singlePlan.cards[0].showChapterHeader);
}

// The picker puts an entry for the whole document, valued 0, ahead of the chapters, and its value
// is the chapter's number and not its place in the list.
TEST(ConfessionReaderPage, ChapterPicker)
{
    const ConfessionDocument document = twoChapters("westminster-confession", "confession");
    const QList<ConfessionPickerItem> items = confessionPickerItems(document);
    // Two chapters and the leading entry make three items, so chapter 2 stands at index 2.
    ASSERT_EQ(items.size(), 3);
    EXPECT_EQ(items[0], (ConfessionPickerItem{0, "All chapters · continuous"}));
    EXPECT_EQ(items[2], (ConfessionPickerItem{2, "Chapter 2 · Of God"}));
    // When closed, the picker drops the word continuous from the first entry; chapter entries read
    // the same in both states.
    EXPECT_EQ(confessionPickerClosedText(document, 0), "All chapters");
    EXPECT_EQ(confessionPickerClosedText(document, 1), "Chapter 1 · Of Scripture");
    // The whole-document flag wins over the chapter passed along with it: chapter 2 still gives 0.
    EXPECT_EQ(confessionPickerValue(true, document.chapters[1]), 0);
    EXPECT_EQ(confessionPickerValue(false, document.chapters[1]), 2);
    EXPECT_EQ(confessionPickerChoice(document, 2)->title, "Of God");
    // An unknown number gives no chapter here, unlike the reader's derive step, which falls back
    // to the first one.
    EXPECT_EQ(confessionPickerChoice(document, 9), std::nullopt);

    // A chapter numbered 0 is never chosen alone: 0 means all chapters.
    ConfessionDocument zeroBased = document;
    zeroBased.chapters[0].number = 0;
    EXPECT_EQ(confessionPickerChoice(zeroBased, 0), std::nullopt);
}

// The quiz card follows the catechism kind, and the picker needs several chapters and no search in
// progress.
TEST(ConfessionReaderPage, ControlsPlan)
{
    const ConfessionDocument catechism = twoChapters("westminster-shorter-catechism", "catechism");
    const ConfessionControlsPlan plan = confessionControlsPlan(catechism, "");
    EXPECT_TRUE(plan.showQuizCard);
    EXPECT_TRUE(plan.showPicker);
    EXPECT_EQ(plan.searchHint, "Search WSC by question, answer, or number");
    EXPECT_FALSE(plan.spellingNote);
    // A typed query hides the picker even though the document still has two chapters.
    EXPECT_FALSE(confessionControlsPlan(catechism, " justification ").showPicker);

    const ConfessionDocument liturgy = twoChapters("bcp-1662-collects", "liturgy");
    EXPECT_FALSE(confessionControlsPlan(liturgy, "").showQuizCard);
    // Borrows one chapter from the catechism, so the missing picker is due to the count of
    // chapters and not to a query.
    const ConfessionDocument single = pageDocument("nicene-creed", "creed", {catechism.chapters[0]});
    EXPECT_FALSE(confessionControlsPlan(single, "").showPicker);

    // The Scots Confession's note shows only while no section has modern text.
    EXPECT_TRUE(confessionControlsPlan(twoChapters("scots-confession", "confession"), "").spellingNote);
    // A single section with modern text is enough to take the note away.
    EXPECT_FALSE(confessionControlsPlan(twoChapters("scots-confession", "confession", "Modern."), "").spellingNote);
}

// The source block needs a source to appear at all; modern wording then adds a badge and a note,
// each worked out from the document.
TEST(ConfessionReaderPage, SourceAttribution)
{
    ConfessionDocument plain = twoChapters("westminster-confession", "confession");
    // With no source set the result has no value, so the page can leave the block out instead of
    // drawing it empty.
    EXPECT_EQ(confessionSourceAttribution(plain, false), std::nullopt);
    plain.meta.source = QStringLiteral("  An 1851 edition ");
    plain.meta.sourceUrl = QStringLiteral(" https://example.org/wcf ");
    // Source and address are trimmed. Modern wording is asked for, but no section has any, so
    // badge and note both stay empty.
    EXPECT_EQ(confessionSourceAttribution(plain, true), (ConfessionAttributionTexts{"An 1851 edition", "https://example.org/wcf", "", ""}));

    struct Case
    {
        QString id;
        bool modern;
        QString modernSource;
        QString badge;
        QString note;
    };
    const QString kDefaultNote = "Spelling modernized by Vellumar from this public-domain edition; wording and syntax unchanged.";
    // An empty modernSource falls back to the default note, and a given one is trimmed and
    // replaces it. With modern wording off there is no note, even in the last row, where a modern
    // source is set. The badge says TEXT or SPELLING by document.
    const QList<Case> cases{
        {"bcp-1662", true, "", "MODERN ENGLISH · RENDERED BY AI", kDefaultNote},
        {"bcp-1662", false, "", "ORIGINAL TEXT", ""},
        {"scots-confession", true, " A modern edition ", "MODERN SPELLING", "A modern edition"},
        {"scots-confession", false, "A modern edition", "ORIGINAL SPELLING", ""},
    };
    for (const Case &c : cases) {
        // Every row gets modern text in one section; without it the badge would be empty whatever
        // the modern flag says.
        ConfessionDocument document = twoChapters(c.id, "confession", "Modern.");
        document.meta.source = QStringLiteral("Edition");
        document.meta.modernSource = c.modernSource;
        const auto texts = confessionSourceAttribution(document, c.modern);
        // Stops the test when there is no value, because the lines below read through the
        // optional.
        ASSERT_TRUE(texts);
        EXPECT_EQ(texts->badge, c.badge) << c.id.toStdString();
        EXPECT_EQ(texts->note, c.note) << c.id.toStdString();
    }
}

TEST(ConfessionReaderPage, AidsAndPadding)
{
    // Names one field and leaves the rest at their defaults, so the comparison also proves that
    // nothing else is switched on beside the rail.
    EXPECT_EQ(confessionReaderAidsPlan(5, true, true), (ConfessionAidsPlan{.rail = true}));
    const ConfessionAidsPlan pinned = confessionReaderAidsPlan(5, true, false);
    EXPECT_TRUE(pinned.quickScroller);
    EXPECT_EQ(pinned.quickScrollerLift, 60);
    EXPECT_TRUE(pinned.contents);
    EXPECT_EQ(pinned.listenLeft, 138);
    EXPECT_EQ(pinned.listenBottom, 14);
    EXPECT_EQ(pinned.backToTopRight, 16);
    EXPECT_EQ(pinned.backToTopBottom, 14);
    // Differs from the pinned call in both the count and the second flag, so these numbers fix the
    // combined result and do not tell which argument moved a given aid.
    const ConfessionAidsPlan pushed = confessionReaderAidsPlan(1, false, false);
    EXPECT_EQ(pushed.quickScrollerLift, 0);
    EXPECT_FALSE(pushed.contents);
    EXPECT_EQ(pushed.listenLeft, 10);
    EXPECT_EQ(pushed.backToTopRight, 44);
    EXPECT_EQ(pushed.backToTopBottom, 16);

    // The first flag widens the third value from 20 to 264, keeping the list clear on that side.
    EXPECT_EQ(confessionReaderListPadding(true, 0, 0), (ConfessionListPadding{20, 0, 264, 32}));
    // The last value is a base of 32 plus both amounts: 32 + 10 + 96 = 138. With two zeros, as
    // above, the 32 is left alone.
    EXPECT_EQ(confessionReaderListPadding(false, 10, 96), (ConfessionListPadding{20, 0, 20, 138}));
    // A known title always wins; the flag matters only without one, when it chooses between an
    // empty title and "Creeds".
    EXPECT_EQ(confessionReaderFallbackTitle(std::nullopt, false), "");
    EXPECT_EQ(confessionReaderFallbackTitle(std::nullopt, true), "Creeds");
    EXPECT_EQ(confessionReaderFallbackTitle(QString("Nicene Creed"), true), "Nicene Creed");
}

} // namespace
