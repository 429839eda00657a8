// Finished analyses written into the study note of the analysed verse as readable text and
// one analysis embed, never twice, with the passages they weighed linked to it.

#include "features/study/application/analysis/analysis_blocks.h"
#include "features/study/application/analysis/analysis_save.h"
#include "services/study/bible_study_store.h"

#include "analysis_save_study.h"
#include "test_support.h"

#include <gtest/gtest.h>

#include <QDateTime>

#include <algorithm>
#include <functional>

using TestSupport::runTask;

namespace {

// The analysed verse in every test here. Its book, chapter and verse are filled in, so comparing a
// decoded embed's source with this constant also covers those fields and the empty third one.
const AnalysisPassageInput kBlocksJohn{
    QStringLiteral("John 3:16"), QStringLiteral("For God so loved the world"), QString(), QStringLiteral("john"), 3, 16};
// The weighed passage. Headings are expected to keep "Numbers 21:9", while the embed's label
// shortens it to "Num 21:9".
const AnalysisPassageInput kBlocksNumbers{QStringLiteral("Numbers 21:9"), QStringLiteral("And Moses made a serpent of brass"),
    QStringLiteral("Typology"), QStringLiteral("numbers"), 21, 9};

// Flattens blocks to one string each, so a single list comparison checks order, kind and wording
// together. An embed becomes "[embed] label | snapshot"; a text block stays bare, which keeps the
// two kinds apart in the expected lists.
QStringList blockTexts(const QList<NoteBlock> &blocks)
{
    QStringList texts;
    for (const NoteBlock &block : blocks) {
        texts << (block.isEmbed ? QStringLiteral("[embed] ") + block.label + QStringLiteral(" | ") + block.snapshot : block.text);
    }
    return texts;
}

// Two senses whose shares add up to 100: 60 gives 60 and 40, 75 gives 75 and 25. Changing the
// argument changes the sense texts but leaves the embed's label as it was, which the regenerated
// case of the save test depends on.
InterpretiveWeight blocksInterpretive(int literal)
{
    InterpretiveWeight weight;
    weight.primaryReading = QStringLiteral("Literal");
    // The uneven spacing is deliberate: the text block must keep it exactly, while the one-line
    // snapshot must reduce it to single spaces.
    weight.explanation = QStringLiteral("God's love   for the\nworld.");
    // The second sense has no explanation, so its block must end after the percentage, with no
    // empty second line.
    weight.senses = {{QStringLiteral("literal"), QStringLiteral("Literal"), literal, QStringLiteral("The plain sense.")},
        {QStringLiteral("typological"), QStringLiteral("Typological"), 100 - literal, QString()}};
    return weight;
}

// One dimension with an explanation and one without, to cover both the two-line and the one-line
// form of a block.
ReferenceWeight blocksReference()
{
    ReferenceWeight weight;
    weight.summary = QStringLiteral("The serpent lifted up prefigures the Son.");
    weight.dimensions = {{QStringLiteral("typology"), QStringLiteral("Typology"), 70, QStringLiteral("Lifted up.")},
        {QStringLiteral("verbal"), QStringLiteral("Verbal echo"), 30, QString()}};
    return weight;
}

// Builds a synthesis with one weighed reference for each entry of refs, in the same order.
MultiReferenceWeight blocksSynthesis(const QStringList &refs)
{
    MultiReferenceWeight weight;
    // 300 characters, longer than a snapshot may be, so the text block must show the summary whole
    // while the embed cuts it.
    weight.summary = QString(300, QLatin1Char('w'));
    weight.dimensions = {{QStringLiteral("theme"), QStringLiteral("Shared theme"), 100, QString()}};
    const QStringList types{QStringLiteral("support"), QStringLiteral("crossRef"), QStringLiteral("otBackground")};
    for (qsizetype i = 0; i < refs.size(); ++i) {
        // Types are dealt out in rotation: index 0 gets support, 1 crossRef, 2 otBackground, and
        // index 3 would start again at support. Only the first reference has a reason, so the
        // others must read as a single line.
        weight.references.append({refs.at(i), types.at(i % types.size()), i == 0 ? QStringLiteral("Love shown") : QString(), {}, {}, {}});
    }
    return weight;
}

// Inputs that carry only a reference and a text. Book, chapter and verse stay unset, so the
// synthesis blocks have to be built without them.
QList<AnalysisPassageInput> blocksInputs(const QStringList &refs)
{
    QList<AnalysisPassageInput> inputs;
    for (const QString &ref : refs) {
        inputs.append({ref, QStringLiteral("text"), QString(), std::nullopt, std::nullopt, std::nullopt});
    }
    return inputs;
}

// A view whose presence the test controls, saving into John 3:16.
struct AnalysisSaveFixture : AnalysisSaveStudy
{
    // Messages in the order they were given, over the whole life of the fixture. A case that saves
    // once in its setup and once in the test therefore expects both messages.
    QStringList told;
    // The on-screen answers, in order; the last one repeats.
    QList<bool> shown{true};
    // Counts the on-screen questions across all saves of one fixture; it is not reset between
    // them.
    int asked = 0;

    // Runs one save to its end, so the local host and its callbacks, which capture this fixture,
    // are still alive whenever they are called. The chapter moves only the verse being saved to;
    // the history entry and the offered title stay at John 3:16.
    AnalysisSaveResult save(const QList<NoteBlock> &blocks, const QList<AnalysisSavedReference> &references = {}, int chapter = 3)
    {
        AnalysisSaveHost host;
        host.study = &store;
        host.activity = &activity;
        host.text = &text;
        // The index stops at the last answer: with {true, false} the first question gets true, and
        // the second and any later one get false. The list must hold at least one answer, or the
        // index would become -1.
        host.onScreen = [this] { return shown.at(std::min<qsizetype>(asked++, shown.size() - 1)); };
        host.tell = [this](const QString &message) { told << message; };
        AnalysisActivityEntry entry;
        entry.kind = QStringLiteral("reference");
        entry.refs = {AnalysisActivityRef{QStringLiteral("john"), QStringLiteral("John"), 3, 16, std::nullopt}};
        // A fixed time makes the history entry identical in each save, so the tests can expect one
        // record even after saving twice.
        entry.at = QDateTime(QDate(2026, 5, 1), QTime(9, 0));
        return runTask(saveAnalysisToStudies(
            host, entry, blocks, QStringLiteral("john"), chapter, 16, QStringLiteral("John 3:16"), QStringLiteral("kjv"), references));
    }
};

// The fixed reason "lifted up" comes back as the last part of each expected link string. For a
// single verse, pass the same number as verse and verseEnd.
AnalysisSavedReference savedReference(
    const QString &book, int chapter, int verse, int verseEnd, ReferenceType type = ReferenceType::typology)
{
    return AnalysisSavedReference{book, chapter, verse, verseEnd, type, QStringLiteral("lifted up")};
}

} // namespace

// Checks both halves of the result for each kind of analysis: the readable texts before the embed,
// and the data that can be decoded from the embed, which comes last.
TEST(AnalysisBlocks, EachKindReadsAsTextThenOneEmbed)
{
    const QList<NoteBlock> interpretive = interpretiveAnalysisBlocks(kBlocksJohn, blocksInterpretive(60), QStringLiteral("kjv"));
    // The snapshot is the primary reading, a full stop and the explanation with its spaces
    // reduced, whereas the third block still holds the double spaces and the line break.
    EXPECT_EQ(blockTexts(interpretive),
        (QStringList{"Interpretive weight — John 3:16", "Primary reading: Literal", "God's love   for the\nworld.",
            "Literal · 60%\nThe plain sense.", "Typological · 40%",
            "[embed] Interpretive analysis · John 3:16 | Literal. God's love for the world."}));
    // The embed must give back the full analysis, not the shortened snapshot: the explanation
    // returns with its original spacing, and an interpretive analysis has no references.
    const std::optional<StoredAnalysis> stored = StoredAnalysis::fromBlock(interpretive.last());
    ASSERT_TRUE(stored);
    ASSERT_TRUE(stored->interpretive());
    EXPECT_EQ(stored->interpretive()->senses, blocksInterpretive(60).senses);
    EXPECT_EQ(stored->interpretive()->explanation, blocksInterpretive(60).explanation);
    EXPECT_EQ(stored->source, kBlocksJohn);
    EXPECT_TRUE(stored->references.isEmpty());

    // Without a primary reading the snapshot must begin with the explanation itself, with no stray
    // full stop before it.
    InterpretiveWeight noPrimary = blocksInterpretive(60);
    noPrimary.primaryReading.clear();
    EXPECT_EQ(interpretiveAnalysisBlocks(kBlocksJohn, noPrimary, QStringLiteral("kjv")).last().snapshot,
        QStringLiteral("God's love for the world."));

    const QList<NoteBlock> reference = referenceAnalysisBlocks(blocksReference(), kBlocksJohn, kBlocksNumbers, QStringLiteral("bsb"));
    EXPECT_EQ(blockTexts(reference),
        (QStringList{"Reference weight — John 3:16 ⋯ Numbers 21:9", "The serpent lifted up prefigures the Son.",
            "Typology · 70%\nLifted up.", "Verbal echo · 30%",
            "[embed] Reference weight · John 3:16 ⋯ Num 21:9 | The serpent lifted up prefigures the Son."}));
    const std::optional<StoredAnalysis> storedReference = StoredAnalysis::fromBlock(reference.last());
    ASSERT_TRUE(storedReference);
    EXPECT_EQ(storedReference->translation, QStringLiteral("bsb"));
    // The weighed passage is stored as a reference and not as the source, so the two sides of the
    // comparison stay distinguishable after decoding.
    EXPECT_EQ(storedReference->references, QList<AnalysisPassageInput>{kBlocksNumbers});

    const QStringList three{QStringLiteral("Romans 5:8"), QStringLiteral("1 John 4:9"), QStringLiteral("Numbers 21:9")};
    const QList<NoteBlock> synthesis
        = synthesisAnalysisBlocks(QStringLiteral("deep"), blocksInputs(three), blocksSynthesis(three), kBlocksJohn, QStringLiteral("kjv"));
    // Types by their labels, an unknown one as "Parallel"; the snapshot clipped to 240.
    EXPECT_EQ(blockTexts(synthesis).mid(0, 5),
        (QStringList{"Multi-reference synthesis — John 3:16", QString(300, QLatin1Char('w')), "Romans 5:8 · Support/Proof\nLove shown",
            "1 John 4:9 · Parallel", "Numbers 21:9 · OT Background"}));
    // The count covers the weighed references only, not John 3:16 itself.
    EXPECT_EQ(synthesis.last().label, QStringLiteral("Synthesis · John 3:16 + 3 references"));
    // The ellipsis is added after the cut, so the whole snapshot is 241 characters long.
    EXPECT_EQ(synthesis.last().snapshot, QString(240, QLatin1Char('w')) + QStringLiteral("…"));
    EXPECT_EQ(StoredAnalysis::fromBlock(synthesis.last())->mode, QStringLiteral("deep"));
    // A single reference, to check that the label switches to the singular.
    const QStringList one{QStringLiteral("Romans 5:8")};
    EXPECT_EQ(synthesisAnalysisBlocks(QString(), blocksInputs(one), blocksSynthesis(one), kBlocksJohn, QStringLiteral("kjv")).last().label,
        QStringLiteral("Synthesis · John 3:16 + 1 reference"));
}

// The rule behind the table: if the texts stand in the note as one unbroken run, they are not
// written again, and the embed is added only if it is found nowhere in the note. If the run is
// broken or out of order, everything is appended, embed included.
TEST(AnalysisBlocks, RepeatsAreFoundByTheRunOfSignatures)
{
    // Five blocks: heading, summary, two dimensions and the embed. The table's run.mid(0,
    // run.size() - 1) is thus the four texts alone.
    const QList<NoteBlock> run = referenceAnalysisBlocks(blocksReference(), kBlocksJohn, kBlocksNumbers, QStringLiteral("kjv"));
    const NoteBlock embed = run.last();
    // A text that reads like an embed's signature is still a text.
    const NoteBlock lookalike = NoteBlock::plainText(QStringLiteral("analysis:") + embed.label);
    const NoteBlock other = NoteBlock::plainText(QStringLiteral("My own thoughts"));
    // Each case gives the note's blocks, the blocks to save and the part that must still be
    // appended. In the split case all four texts are present, but a foreign block follows the
    // heading, so the full five are expected again.
    const struct
    {
        const char *what;
        QList<NoteBlock> existing;
        QList<NoteBlock> blocks;
        QList<NoteBlock> appended;
    } cases[] = {
        {"nothing new", run, {}, {}},
        {"the whole run is there", QList<NoteBlock>{other} + run + QList<NoteBlock>{other}, run, {}},
        {"an empty note", {}, run, run},
        {"the texts are there but not the embed", QList<NoteBlock>{other} + run.mid(0, run.size() - 1), run, {embed}},
        {"the texts are there and the embed elsewhere", QList<NoteBlock>{embed, other} + run.mid(0, run.size() - 1), run, {}},
        {"the texts are there, not in one run", QList<NoteBlock>{run.at(0), other} + run.mid(1, run.size() - 2), run, run},
        {"an embed alone, not there", {lookalike}, {embed}, {embed}},
        {"the texts only, pasted in another order", QList<NoteBlock>{run.at(1), run.at(0)}, run, run},
    };
    for (const auto &[what, existing, blocks, appended] : cases) {
        EXPECT_EQ(analysisBlocksToAppend(existing, blocks), appended) << what;
    }
    // The leading null character is what separates an embed's signature from a text that spells
    // "analysis:" and the same label.
    EXPECT_EQ(analysisBlockSignature(embed), QChar(0) + QStringLiteral("analysis:") + embed.label);
    // One null character plus the nine of "analysis:" make 10; checking the length proves that the
    // null was not lost when the string was built.
    EXPECT_EQ(analysisBlockSignature(embed).size(), 10 + embed.label.size());
}

// Each case starts with a new fixture, lets its setup prepare the store and then saves once. Note
// and links are judged separately: a note that already holds the analysis can still gain a missing
// link, and that counts as saved, not as alreadyPresent.
TEST(AnalysisSave, SavesOnceLinksEachPassageOnceAndSaysWhatItDid)
{
    const QList<NoteBlock> reference = referenceAnalysisBlocks(blocksReference(), kBlocksJohn, kBlocksNumbers, QStringLiteral("kjv"));
    const QList<NoteBlock> figures = interpretiveAnalysisBlocks(kBlocksJohn, blocksInterpretive(60), QStringLiteral("kjv"));
    // Same verse and same label as figures, but 75 and 25 percent. The differing texts break the
    // run, so the whole analysis is appended below the old one.
    const QList<NoteBlock> changed = interpretiveAnalysisBlocks(kBlocksJohn, blocksInterpretive(75), QStringLiteral("kjv"));
    // Written with a capital on purpose: the link must still come out as numbers_21_9 and count as
    // the same passage as the lower-case "numbers" in the range case.
    const AnalysisSavedReference numbers = savedReference(QStringLiteral("Numbers"), 21, 9, 9);
    using Setup = std::function<void(AnalysisSaveFixture &)>;
    const struct
    {
        const char *what;
        Setup before;
        QList<NoteBlock> blocks;
        QList<AnalysisSavedReference> references;
        AnalysisSaveResult result;
        // Includes the messages of saves made by the setup. The number of linked references is
        // mentioned only when a new link was made.
        QStringList told;
        QStringList note; // the note's blocks afterwards
        // Each string reads source->target:type:reason.
        QStringList links;
    } cases[] = {
        {"saved", {}, reference, {numbers}, AnalysisSaveResult::saved, {"Saved to Studies · 1 reference linked"}, blockTexts(reference),
            {"john_3_16->numbers_21_9:typology:lifted up"}},
        {"the same analysis twice", [&](AnalysisSaveFixture &f) { f.save(figures); }, figures, {}, AnalysisSaveResult::alreadyPresent,
            {"Saved to Studies", "Already in Studies"}, blockTexts(figures), {}},
        {"regenerated with other figures", [&](AnalysisSaveFixture &f) { f.save(figures); }, changed, {}, AnalysisSaveResult::saved,
            {"Saved to Studies", "Saved to Studies"}, blockTexts(figures) + blockTexts(changed), {}},
        {"the texts pasted by hand",
            [&](AnalysisSaveFixture &f) {
                NoteDocument pasted;
                // All texts without the closing embed, so the save has to add just the embed, and
                // the note ends up equal to one complete analysis.
                pasted.blocks = figures.mid(0, figures.size() - 1);
                runTask(f.store.saveOrCreatePassageNote(pasted.encode(), QStringLiteral("john_3_16"), QStringLiteral("Mine")));
            },
            figures, {}, AnalysisSaveResult::saved, {"Saved to Studies"}, blockTexts(figures), {}},
        {"saved again after its link was deleted",
            [&](AnalysisSaveFixture &f) {
                // The first save must create the link, since the next step takes the first
                // reference of the snapshot and removes it. That leaves the note complete and only
                // the link missing.
                f.save(reference, {numbers});
                runTask(f.store.removeReference(f.store.currentSnapshot().references.first().id));
            },
            reference, {numbers}, AnalysisSaveResult::saved,
            {"Saved to Studies · 1 reference linked", "Already in Studies · 1 reference linked"}, blockTexts(reference),
            {"john_3_16->numbers_21_9:typology:lifted up"}},
        {"a legacy plain-text note",
            [&](AnalysisSaveFixture &f) {
                // Stored as bare text, not as an encoded document; it must survive as the first
                // block, ahead of the analysis.
                runTask(
                    f.store.saveOrCreatePassageNote(QStringLiteral("Old thoughts"), QStringLiteral("john_3_16"), QStringLiteral("Mine")));
            },
            figures, {}, AnalysisSaveResult::saved, {"Saved to Studies"}, QStringList{"Old thoughts"} + blockTexts(figures), {}},
        {"the analysed verse, a range, last before first and one passage twice", {}, reference,
            {savedReference(QStringLiteral("john"), 3, 16, 16), savedReference(QStringLiteral("romans"), 5, 8, 10, ReferenceType::support),
                savedReference(QStringLiteral("numbers"), 21, 9, 5), numbers},
            AnalysisSaveResult::saved, {"Saved to Studies · 2 references linked"}, blockTexts(reference),
            {"john_3_16->romans_5_8-10:support:lifted up", "john_3_16->numbers_21_9:typology:lifted up"}},
        {"a reference without text", {}, reference, {savedReference(QStringLiteral("Jude"), 1, 3, 3)}, AnalysisSaveResult::saved,
            {"Saved to Studies"}, blockTexts(reference), {}},
    };
    // In the range case four references give two links: the analysed verse is not linked to
    // itself, Romans keeps its range 8-10, and Numbers 21:9 with the end 5 becomes the single
    // verse 9, which the last entry then repeats.
    for (const auto &[what, before, blocks, references, result, told, note, links] : cases) {
        AnalysisSaveFixture f;
        if (before) {
            before(f);
        }
        EXPECT_EQ(f.save(blocks, references), result) << what;
        EXPECT_EQ(f.told, told) << what;
        EXPECT_EQ(blockTexts(f.noteBlocks()), note) << what;
        EXPECT_EQ(f.links(), links) << what;
        EXPECT_EQ(f.activity.saved().size(), 1) << what;
    }

    // The note keeps its own title; a new one takes the given title.
    AnalysisSaveFixture titled;
    runTask(titled.store.saveOrCreatePassageNote(QStringLiteral("Old thoughts"), QStringLiteral("john_3_16"), QStringLiteral("Mine")));
    titled.save(figures);
    EXPECT_EQ(titled.note()->title, QStringLiteral("Mine"));
    AnalysisSaveFixture fresh;
    fresh.save(figures);
    EXPECT_EQ(fresh.note()->title, QStringLiteral("John 3:16"));
}

// The answers in shown place the view's departure at successive questions: after the history
// entry, after the passage lookup and before the message. The first two stop the save; the third
// comes too late to undo it.
TEST(AnalysisSave, AViewThatLeftOrAVerseWithoutTextFailsSilently)
{
    const QList<NoteBlock> figures = interpretiveAnalysisBlocks(kBlocksJohn, blocksInterpretive(60), QStringLiteral("kjv"));
    const struct
    {
        const char *what;
        QList<bool> shown;
        int chapter;
        AnalysisSaveResult result;
    } cases[] = {
        {"gone after the history was written", {false}, 3, AnalysisSaveResult::failed},
        {"gone while the passage was found", {true, false}, 3, AnalysisSaveResult::failed},
        {"a verse without text", {true}, 4, AnalysisSaveResult::failed},
        // Gone only at the end: the note is written, nothing is said.
        {"gone before the message", {true, true, false}, 3, AnalysisSaveResult::saved},
    };
    for (const auto &[what, shown, chapter, result] : cases) {
        AnalysisSaveFixture f;
        f.shown = shown;
        // A reference is passed along so that the link checks below mean something: a save that
        // got through would leave one link.
        EXPECT_EQ(f.save(figures, {savedReference(QStringLiteral("numbers"), 21, 9, 9)}, chapter), result) << what;
        EXPECT_TRUE(f.told.isEmpty()) << what;
        // The history entry is written before the first on-screen question, so it remains even
        // when the save fails.
        EXPECT_EQ(f.activity.saved().size(), 1) << what;
        if (result == AnalysisSaveResult::failed) {
            // A failed save must leave neither a note nor a link behind, not a half-finished
            // study.
            EXPECT_TRUE(f.repository.stored.notes.isEmpty()) << what;
            EXPECT_TRUE(f.links().isEmpty()) << what;
        } else {
            EXPECT_EQ(f.links().size(), 1) << what;
        }
    }
}
