// The synthesis view's bodies: the loading list revealing its cards once the shares may
// settle, the Synthesis tab's tinting by witness, the References and Evidence tabs with
// their sentences, and the chips' looks and taps.

#include "features/study/presentation/widgets/analysis/mr_synthesis_bodies.h"

#include "features/study/presentation/widgets/analysis/analysis_progress_views.h"
#include "features/study/presentation/widgets/analysis/reference_result_views.h"
#include "shared/platform/motion_policy.h"
#include "shared/widgets/analysis_reveal.h"
#include "utils/ticker.h"

#include "test_support.h"
#include "ui_test_support.h"

#include <gtest/gtest.h>

using namespace std::chrono_literals;

namespace {

// The bodies under test take the source text, the passages' texts and a weight as plain values, so
// these two constants and mrBodyWeight() feed nearly the whole file. The tinting checks work by
// searching phrases of the weight in these texts, so a phrase changed in one place must still
// occur in the other. The helpers below reduce a card or a chip row to a count or a list of labels
// that a table can hold.
const QString kMrBodySource = QStringLiteral("For God so loved the world");
const MultiRefTexts kMrBodyTexts{{QStringLiteral("Numbers 21:9"), QStringLiteral("And Moses made a serpent of brass")},
    {QStringLiteral("Romans 5:8"), QStringLiteral("But God commendeth his love")}};

// Entries in the sent order: Numbers is reference 1, Romans 2.
MultiReferenceWeight mrBodyWeight(bool entries = true)
{
    MultiReferenceWeight weight;
    weight.summary = QStringLiteral("Love lifted up.");
    weight.dimensions = {{"theme", "Shared theme", 70, "Love."}, {"typology", "Typology", 30, ""}};
    // The numbers in braces name references counted from 1. Reference 1 is cited by "the world"
    // and "God", reference 2 by "so loved" and "the world", so either witness tints two phrases
    // and All tints three.
    weight.sourceHighlights = {{"so loved", "theme", {2}}, {"the world", "typology", {1, 2}}, {"God", "theme", {1}}};
    // Without entries the summary, dimensions and source phrases stay, which is the shape that
    // gives a Synthesis tab without chips.
    if (entries) {
        // The two entries differ on purpose-relevant points: Numbers has an empty summary and no
        // evidence, Romans has both, so the index alone decides which sentences and sections a
        // body shows.
        weight.references = {{"Numbers 21:9", "typology", "", {{"typology", "Typology", 100, ""}}, {{"serpent of brass", "typology"}}, {}},
            {"Romans 5:8", "support", "Love shown.", {{"theme", "Shared theme", 100, ""}}, {{"commendeth his love", "theme"}},
                {{"theological", "Theology", "Grace"}}}};
    }
    return weight;
}

int mrTintedRuns(const RwHighlightCard *card)
{
    // Counts runs, not characters: a phrase found once in the text and overlapped by no other
    // gives one tinted run.
    return int(std::count_if(card->runs().begin(), card->runs().end(), [](const AnalysisTextRun &run) { return run.isTinted(); }));
}

QStringList mrChipLabels(const QList<MrChip *> &chips, bool selectedOnly = false)
{
    // Labels come out in chip order. With selectedOnly the result also shows how many chips are
    // selected, since a second selected chip would add a second label.
    QStringList out;
    for (const MrChip *chip : chips) {
        if (!selectedOnly || chip->isSelected()) {
            out << chip->label();
        }
    }
    return out;
}

} // namespace

// A single body is fed growing partial results, as a stream would do, and the ticker is moved by
// hand so that the staggered reveals can be checked at exact times. The order matters: the cards
// must exist before the source's phrases arrive, or there would be no cross-fade to observe.
TEST(MrLoadingBody, CardsWaitForSettledSharesThenRevealOneAfterAnother)
{
    ScopedMotionPolicy animated(true);
    ManualTickerProvider frames;
    MrLoadingBody body(QStringLiteral("John 3:16"), 3, nullptr, &frames);
    body.resize(420, 700);
    body.show();
    EXPECT_EQ(body.stageTicker()->stageText(), "Reading the passages…");
    // The third passage has an empty text. It is passed in every later update that carries texts
    // and must never get a card, which keeps the list at three: the source and two references.
    const MultiRefTexts texts{kMrBodyTexts[0], kMrBodyTexts[1], {QStringLiteral("Wisdom 3:1"), QString()}};

    // First nothing is known, then the texts are there but no weight. Neither is enough to show
    // cards, so the skeleton remains.
    body.update(QString(), {}, nullptr);
    body.update(kMrBodySource, texts, nullptr);
    EXPECT_FALSE(body.isComplete());
    EXPECT_TRUE(body.skeleton());
    EXPECT_TRUE(body.cardIdentities().isEmpty());

    // Shares short of 100 with no phrase yet: still waiting, the dimensions streaming.
    MultiReferenceWeight partial;
    // A single share of 60 does not reach 100, so the shares may still move. The dimensions
    // replace the skeleton, but the cards are held back.
    partial.dimensions = {{"theme", "Shared theme", 60, ""}};
    body.update(kMrBodySource, texts, &partial);
    EXPECT_FALSE(body.isComplete());
    EXPECT_FALSE(body.skeleton());
    ASSERT_TRUE(body.dimensions());
    EXPECT_TRUE(body.cardIdentities().isEmpty());

    // A reference's phrase arrives: every passage with a text gets its card.
    partial.references = {{"romans 5:8.", "", "", {}, {{"commendeth his love", "theme"}}, {}}};
    // The entry is spelt "romans 5:8." and still has to find the passage "Romans 5:8", so the
    // match must tolerate the lower case and the trailing full stop. Its phrase completes the body
    // although the shares still add up to 60.
    body.update(kMrBodySource, texts, &partial);
    EXPECT_TRUE(body.isComplete());
    // An identity joins the passage's position and its reference, so the same card can be found
    // again after later updates.
    EXPECT_EQ(body.cardIdentities(), (QStringList{"source-passage", "ref-passage-0-Numbers 21:9", "ref-passage-1-Romans 5:8"}));
    AnalysisReveal *source = body.card("source-passage");
    AnalysisReveal *romans = body.card("ref-passage-1-Romans 5:8");
    auto *romansCard = qobject_cast<MrPassageCard *>(romans->child());
    ASSERT_TRUE(romansCard);
    EXPECT_TRUE(romansCard->showsHighlights());
    // No source phrases have arrived yet, so the source card is still plain while the Romans card
    // already has its tint.
    EXPECT_FALSE(qobject_cast<MrPassageCard *>(source->child())->showsHighlights());
    TestSupport::pumpFrame();
    frames.advance(100ms);
    // The cards start 160 ms apart: the source at 0, Numbers at 160, Romans at 320. At 100 ms just
    // the source has begun.
    EXPECT_GT(source->value(), 0);
    EXPECT_EQ(body.card("ref-passage-0-Numbers 21:9")->value(), 0);
    frames.advanceInFrames(100ms); // 200 ms: the first reference 40 ms in, the second waits for 320
    EXPECT_GT(body.card("ref-passage-0-Numbers 21:9")->value(), 0);
    EXPECT_EQ(romans->value(), 0);
    // This brings the clock to 400 ms, 80 ms after the start of the Romans card.
    frames.advanceInFrames(200ms);
    EXPECT_GT(romans->value(), 0);

    // The source's phrases: its card cross-fades into the tinted one and keeps its place.
    partial.sourceHighlights = {{"so loved", "theme", {2}}};
    body.update(kMrBodySource, texts, &partial);
    // The reveal around the card must be the same object. A new one would start from 0 and make a
    // card that is already visible appear again.
    EXPECT_EQ(body.card("source-passage"), source);
    auto *sourceCard = qobject_cast<MrPassageCard *>(source->child());
    EXPECT_TRUE(sourceCard->showsHighlights());
    // Half of the 350 ms fade, so the value is close to 0.5. The 400 ms that follow carry it past
    // its end.
    frames.advance(175ms);
    EXPECT_NEAR(sourceCard->crossFade(), 0.5, 0.01);
    frames.advanceInFrames(400ms);
    EXPECT_EQ(sourceCard->crossFade(), 1.0);
    EXPECT_EQ(mrTintedRuns(sourceCard->highlightCard()), 1);
    EXPECT_EQ(body.cardIdentities().size(), 3);
}

// The table builds a fresh body for each choice of witness and checks the tint, chips and extra
// card together, because all three follow from the same value. The taps are tried afterwards on a
// body that is shown and laid out, since a tap needs real positions.
TEST(MrSynthesisBody, TintsBySelectedWitnessAndAddsThatReferencesCard)
{
    QList<std::optional<int>> chosen;
    const auto choose = [&](std::optional<int> by) { chosen << by; };
    const struct
    {
        const char *what;
        MultiReferenceWeight weight;
        MultiRefTexts texts;
        // The chosen witness is counted from 1, like the numbers in the source phrases, and
        // nullopt stands for All.
        std::optional<int> by;
        // The expected number of tinted source runs. For witness 2 these are "so loved" and "the
        // world", while "God" cites reference 1 alone and stays plain.
        int tinted;
        QStringList chips;
        QString selected;
        // The extra card needs a chosen witness and that passage's text: witness 1 with an empty
        // text list gets its chip selected and its tint, but no card.
        bool focusedCard;
    } cases[] = {
        {"All tints every phrase", mrBodyWeight(), kMrBodyTexts, std::nullopt, 3, {"All", "Numbers 21:9", "Romans 5:8"}, "All", false},
        {"the second tints those citing 2", mrBodyWeight(), kMrBodyTexts, 2, 2, {"All", "Numbers 21:9", "Romans 5:8"}, "Romans 5:8", true},
        {"an unknown text gives no card of its own", mrBodyWeight(), {}, 1, 2, {"All", "Numbers 21:9", "Romans 5:8"}, "Numbers 21:9",
            false},
        {"without entries: no chips", mrBodyWeight(false), kMrBodyTexts, std::nullopt, 3, {}, "", false},
    };
    for (const auto &c : cases) {
        MrSynthesisBody body(QStringLiteral("John 3:16"), kMrBodySource, c.weight, c.texts, c.by, choose);
        EXPECT_EQ(mrTintedRuns(body.sourceCard()), c.tinted) << c.what;
        // Without entries there is no chip row at all, so a null row is read as an empty list of
        // labels to compare with the table.
        EXPECT_EQ(body.witnessChips() ? mrChipLabels(body.witnessChips()->chips()) : QStringList(), c.chips) << c.what;
        if (body.witnessChips()) {
            EXPECT_EQ(mrChipLabels(body.witnessChips()->chips(), true), QStringList{c.selected}) << c.what;
            // The dot belongs to the chips of references; All stands for no single one and has
            // none.
            EXPECT_FALSE(body.witnessChips()->chips().at(0)->hasDot()) << c.what;
            EXPECT_TRUE(body.witnessChips()->chips().at(1)->hasDot()) << c.what;
        }
        EXPECT_EQ(body.focusedCard() != nullptr, c.focusedCard) << c.what;
        EXPECT_TRUE(body.hasSummary()) << c.what;
    }

    MrSynthesisBody body(QStringLiteral("John 3:16"), kMrBodySource, mrBodyWeight(), kMrBodyTexts, std::nullopt, choose);
    body.resize(420, 700);
    body.show();
    TestSupport::pumpFrame();
    // All takes position 0, so a reference's chip position equals its witness number: the chip at
    // 2 reports 2, and the one at 0 reports nullopt.
    TestSupport::tapCentre(body.witnessChips()->chips().at(2));
    TestSupport::tapCentre(body.witnessChips()->chips().at(0));
    EXPECT_EQ(chosen, (QList<std::optional<int>>{2, std::nullopt}));

    MultiReferenceWeight silent = mrBodyWeight();
    silent.summary.clear();
    // An empty summary must leave its section out, even though the entries and the rest of the
    // weight are unchanged.
    EXPECT_FALSE(MrSynthesisBody(QStringLiteral("John 3:16"), kMrBodySource, silent, kMrBodyTexts, std::nullopt, choose).hasSummary());
}

// Both bodies take an index counted from 0, unlike the witness of the Synthesis tab. They are
// tried with no entries, with an index past the end and with an entry that has little to show.
TEST(MrReferencesAndEvidenceBodies, ShowTheFocusedEntryHeldToTheLastOrTheirSentences)
{
    QList<int> focused;
    const auto focus = [&](int index) { focused << index; };
    const MrReferencesBody none(mrBodyWeight(false), kMrBodyTexts, 0, focus);
    EXPECT_EQ(none.emptyMessage(), "Per-reference breakdowns are available in Deep Analysis.");
    EXPECT_TRUE(none.chips().isEmpty());
    EXPECT_EQ(MrEvidenceBody(mrBodyWeight(false), 0).emptyMessage(), "Evidence is available per reference in Deep Analysis.");

    // Beyond the entries: the last, Romans, with its summary and evidence.
    MrReferencesBody beyond(mrBodyWeight(), kMrBodyTexts, 5, focus);
    EXPECT_TRUE(beyond.emptyMessage().isEmpty());
    EXPECT_EQ(mrChipLabels(beyond.chips(), true), QStringList{"Romans 5:8"});
    // The single run is Romans' own phrase, "commendeth his love", found in the text of that
    // passage.
    EXPECT_EQ(mrTintedRuns(beyond.card()), 1);
    EXPECT_TRUE(beyond.hasSummary());
    const MrEvidenceBody lastEvidence(mrBodyWeight(), 5);
    EXPECT_EQ(lastEvidence.shownRef(), "Romans 5:8");
    EXPECT_TRUE(lastEvidence.emptyMessage().isEmpty());

    // Numbers: no summary, no evidence; without its text the card holds the label alone.
    const MrReferencesBody numbers(mrBodyWeight(), {}, 0, focus);
    EXPECT_FALSE(numbers.hasSummary());
    EXPECT_TRUE(numbers.card()->runs().isEmpty());
    // An entry without evidence gets a different sentence from a result without entries, so the
    // user can tell "nothing found" from "not part of this analysis".
    EXPECT_EQ(MrEvidenceBody(mrBodyWeight(), 0).emptyMessage(), "No further textual evidence was surfaced for this connection.");

    beyond.resize(420, 600);
    beyond.show();
    TestSupport::pumpFrame();
    // The first chip reports 0. Here there is no All chip in front, so position and index are the
    // same.
    TestSupport::tapCentre(beyond.chips().at(0));
    EXPECT_EQ(focused, QList<int>{0});
}

TEST(MrPassageCard, MorePhrasesDuringTheCrossFadeCarryTheFadeOnToTheNewCard)
{
    // Streamed phrases arrive faster than the 350 ms fade: the tinted card that was fading
    // in is replaced while the fade still runs, and the fade goes on over its successor.
    ScopedMotionPolicy animated(true);
    ManualTickerProvider frames;
    MrPassageCard card(QStringLiteral("John 3:16"), kMrBodySource, {}, nullptr, &frames);
    card.resize(420, 200);
    card.show();
    card.setHighlights(QList<ReferenceHighlight>{{"so loved", "theme"}});
    // 100 ms of 350 have passed when the second set of phrases replaces the card that is fading
    // in.
    frames.advance(100ms);
    card.setHighlights(QList<ReferenceHighlight>{{"so loved", "theme"}, {"the world", "typology"}});
    frames.advance(100ms);
    // At 200 ms of 350 the value must lie strictly between the ends: 1 would mean the replacement
    // cut the fade short.
    EXPECT_GT(card.crossFade(), 0.0);
    EXPECT_LT(card.crossFade(), 1.0);
    card.setHighlights(QList<ReferenceHighlight>{{"so loved", "theme"}, {"the world", "typology"}, {"God", "theme"}});
    // Enough to end the fade even if the last replacement had started it again.
    frames.advanceInFrames(400ms);
    EXPECT_EQ(card.crossFade(), 1.0);
    ASSERT_TRUE(card.highlightCard());
    EXPECT_EQ(mrTintedRuns(card.highlightCard()), 3);
    // When the fade is over the card must no longer carry a graphics effect, which would otherwise
    // keep sending its painting through an extra step.
    EXPECT_EQ(card.highlightCard()->graphicsEffect(), nullptr);
}
