// The range sheet's tab state, folding header, ticked references and assistant texts.

#include "features/bible/application/verse_sheet/range_sheet_model.h"

#include <gtest/gtest.h>

namespace {

// Only the link's id is filled in, which is enough to open a weight; tests that build texts add
// the rest themselves.
ReferenceWeightTarget rangeWeightTarget(const QString &linkId)
{
    ReferenceWeightTarget target;
    target.link.id = linkId;
    return target;
}

} // namespace

TEST(RangeSheetModelTest, NotesGroupButtonOnlyEntersTheGroup)
{
    RangeSheetModel model;
    model.selectTab(RangeTab::studies);
    // The studies tab already belongs to the notes group, so the tap changes nothing and returns
    // false. From topics, outside the group, it moves to the notes tab and returns true.
    EXPECT_FALSE(model.tapNotesGroup());
    EXPECT_EQ(model.tab(), RangeTab::studies);
    model.selectTab(RangeTab::topics);
    EXPECT_TRUE(model.tapNotesGroup());
    EXPECT_EQ(model.tab(), RangeTab::notes);
    EXPECT_EQ(rangePanelKind(RangeTab::commentaries), "range_commentaries");
    EXPECT_EQ(rangePanelKind(RangeTab::studies), "range_studies");
}

TEST(RangeSheetModelTest, TicksSurviveTabsAndClosedAnalysesAndStopAtSix)
{
    RangeSheetModel model;
    // Six ticks fill the selection, so the seventh call adds nothing and takes no earlier tick
    // away.
    for (int i = 1; i <= 7; ++i) {
        model.toggleReference(QString::number(i));
    }
    EXPECT_EQ(model.selectedReferenceIds().size(), 6);
    EXPECT_FALSE(model.selectedReferenceIds().contains("7"));
    // Unticking 1 makes room, and 7, refused before, is now accepted. The count is six again,
    // which the last check relies on.
    model.toggleReference("1");
    model.toggleReference("7");
    EXPECT_TRUE(model.selectedReferenceIds().contains("7"));

    model.selectTab(RangeTab::references);
    // Ticks belong to the sheet and not to the tab or the analysis, so opening, closing and moving
    // away must leave all six in place.
    model.openSynthesis(MultiReferenceTarget{});
    model.closeSynthesis();
    model.selectTab(RangeTab::topics);
    model.selectTab(RangeTab::references);
    EXPECT_EQ(model.selectedReferenceIds().size(), 6);
}

TEST(RangeSheetModelTest, HeaderFoldsAndHeightRisesOnlyForASynthesis)
{
    RangeSheetModel model;
    EXPECT_TRUE(model.headerShown());

    // The return value is the new state: true means expanded, which hides the header, and the
    // second call undoes it.
    EXPECT_TRUE(model.toggleExpanded());
    EXPECT_FALSE(model.headerShown());
    EXPECT_FALSE(model.toggleExpanded());
    EXPECT_TRUE(model.headerShown());

    model.openWeight(rangeWeightTarget("a"));
    EXPECT_FALSE(model.headerShown());
    EXPECT_EQ(model.heightFactor(), 0.55);
    // The sheet is toggled while the weight is open, and closing the weight must still bring the
    // header back.
    model.toggleExpanded();
    model.closeWeight();
    EXPECT_TRUE(model.headerShown());

    model.openSynthesis(MultiReferenceTarget{});
    // A weight left the height at 0.55; only the synthesis raises it to 0.85, and closing it
    // lowers it again.
    EXPECT_EQ(model.heightFactor(), 0.85);
    model.closeSynthesis();
    EXPECT_EQ(model.heightFactor(), 0.55);
    EXPECT_TRUE(model.headerShown());

    model.setMarkPageOpen(true);
    EXPECT_FALSE(model.headerShown());
    model.setMarkPageOpen(false);
    EXPECT_TRUE(model.headerShown());

    // Switching tabs collapses and closes analyses.
    model.toggleExpanded();
    // The sheet is expanded and a weight is open, and either alone hides the header. It can show
    // again after the switch only if both were reset.
    model.openWeight(rangeWeightTarget("a"));
    model.selectTab(RangeTab::commentaries);
    EXPECT_TRUE(model.headerShown());
}

TEST(RangeSheetTextsTest, LabelPromptAndSummary)
{
    const StudyRange range{"kjv", "romans", 8, 28, 30};
    const QString label = rangeLabel("Romans", range);
    EXPECT_EQ(label, QString::fromUtf8("Romans 8:28–30"));
    EXPECT_TRUE(rangeAssistantPrompt(label).startsWith(QString::fromUtf8("Exegete Romans 8:28–30. Give me the passage in its context, ")));
    EXPECT_EQ(rangeAssistantInputHint(label), QString::fromUtf8("Ask about Romans 8:28–30…"));

    struct Case
    {
        std::optional<QList<QPair<int, QString>>> verses;
        QString provenance;
        QString expected;
    };
    // The chapter has one verse more on each side of the range, so 27 and 31 must be left out of
    // the summary. The spaces around verse 28 must be trimmed, or they would show inside the
    // quotation.
    const QList<QPair<int, QString>> chapter{{27, "x"}, {28, " And we know "}, {29, "For whom"}, {30, "Moreover"}, {31, "y"}};
    // Provenance is added on a line of its own only when there is some. If no verses are given, or
    // none of them lies in the range, as with verse 1 alone, the summary is the short sentence
    // without a quotation, and the provenance is dropped too.
    const QList<Case> cases{
        {chapter, "", QString::fromUtf8("Romans 8:28–30 (KJV): \"28 And we know 29 For whom 30 Moreover\"")},
        {chapter, "Sent in the KJV.", QString::fromUtf8("Romans 8:28–30 (KJV): \"28 And we know 29 For whom 30 Moreover\"\nSent in the KJV.")},
        {std::nullopt, "Sent in the KJV.", QString::fromUtf8("The reader has Romans 8:28–30 selected.")},
        {QList<QPair<int, QString>>{{1, "a"}}, "", QString::fromUtf8("The reader has Romans 8:28–30 selected.")},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(rangeAssistantSummary(label, range, c.verses, "KJV", c.provenance), c.expected);
    }
}

TEST(RangeSheetTextsTest, AnalysesNameTheRangeWithADashAndTheTargetWithAHyphen)
{
    const StudyRange range{"kjv", "romans", 8, 28, 30};
    ReferenceWeightTarget target = rangeWeightTarget("l1");
    target.link.type = ReferenceType::typology;
    target.passage.id = "john_3_16-17";
    // The reference holds the book's id, and the weight arguments below show it as a name: john
    // becomes John 3:16-17. The passage id goes into the key as it stands.
    target.passage.reference = BibleReference{"john", 3, 16, 17};
    target.passage.text = "For God so loved";

    const ReferenceWeightArgs weight = rangeReferenceWeightArgs(target, range, "Romans");
    EXPECT_EQ(weight.sourceRef, QString::fromUtf8("Romans 8:28–30"));
    EXPECT_EQ(weight.sourceVerse, 28);
    EXPECT_EQ(weight.sourceVerseEnd, 30);
    EXPECT_EQ(weight.targetRef, "John 3:16-17");
    EXPECT_EQ(weight.targetVerse, 16);
    EXPECT_EQ(weight.targetVerseEnd, 17);
    EXPECT_EQ(weight.type, ReferenceType::typology);
    EXPECT_EQ(weight.translationId, "kjv");
    // After the book and chapter, 28 is the first verse of the range, and the target's passage id
    // closes the key.
    EXPECT_EQ(rangeReferenceWeightKey(range, target), "rw-range:romans:8:28:john_3_16-17");

    // The same target twice is enough here, since targets are counted and not merged: refs holds
    // 2, and the key ends in the mode and that number.
    const MultiReferenceTarget both{{target, target}};
    const MultiReferenceWeightArgs synthesis = rangeMultiReferenceArgs(both, range, "Romans");
    EXPECT_EQ(synthesis.sourceRef, QString::fromUtf8("Romans 8:28–30"));
    EXPECT_EQ(synthesis.sourceVerseEnd, 30);
    EXPECT_EQ(synthesis.refs.size(), 2);
    EXPECT_EQ(synthesis.mode, "deep");
    EXPECT_EQ(rangeMultiReferenceKey(range, both), "mrw-range:romans:8:28:deep:2");
}

TEST(RangeSheetTextsTest, BookNameAndAddReferenceRoute)
{
    BibleIndex index;
    index.books = {BibleBookMeta{"genesis", "Genesis"}, BibleBookMeta{"romans", "Romans"}};
    EXPECT_EQ(rangeBookName(index, "romans"), "Romans");
    // A book missing from the index gives the name of its first entry here, so a caller always has
    // some name to show and must not read it as proof that the id was found.
    EXPECT_EQ(rangeBookName(index, "jude"), "Genesis");

    // Both ends of the range are passed on, so the page that opens receives the whole selection.
    // In the second route the book id is percent-encoded: left as it is, its & would end the value
    // and start a new parameter.
    EXPECT_EQ(rangeAddReferenceRoute(StudyRange{"kjv", "romans", 8, 28, 30}),
        "/add-reference?fromBook=romans&fromChapter=8&fromVerse=28&fromVerseEnd=30");
    // A book id is one query value, whatever it holds.
    EXPECT_EQ(rangeAddReferenceRoute(StudyRange{"kjv", "a&b=c d", 1, 2, 3}),
        "/add-reference?fromBook=a%26b%3Dc%20d&fromChapter=1&fromVerse=2&fromVerseEnd=3");
}
