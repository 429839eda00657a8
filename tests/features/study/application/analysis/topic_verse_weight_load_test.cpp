// "Topic Analysis" as its view runs it: the verse read and weighed, the colours and tints
// of its topics, the blocks it saves, and a save kept once.

#include "features/study/application/analysis/topic_verse_weight_load.h"

#include "services/analysis/analysis_activity_store.h"
#include "utils/log.h"

#include "analysis_service_fixture.h"
#include "scripted_bible_text.h"

#include <gtest/gtest.h>

namespace {

TopicWeight topicLoadTopic(const QString &name, QList<TopicPhrase> phrases, int share = 50, const QString &note = {})
{
    return TopicWeight{name, share, note, std::move(phrases)};
}

// "<start>-<end>:<tinted>" per run.
QStringList topicLoadRuns(const AnalysisTextRuns &runs)
{
    // Runs are reduced to their bounds and a tinted or plain mark, so the cases need not spell out
    // colours. The end is exclusive: "0-4:t" covers characters 0 to 3.
    QStringList out;
    for (const AnalysisTextRun &run : runs) {
        out << QStringLiteral("%1-%2:%3").arg(run.start).arg(run.end).arg(run.isTinted() ? "t" : "p");
    }
    return out;
}

class TopicVerseWeightLoadTest : public AnalysisServiceTest
{
protected:
    // Only the bsb chapter has text. The request below asks for esv, so the tests pass only if the
    // load reads the verse in the translation used for analysis.
    TopicVerseWeightLoadTest() { text.chapters.insert(QStringLiteral("bsb:john:3"), {{16, "For God so loved the world"}}); }

    std::unique_ptr<TopicVerseWeightLoad> make()
    {
        // The two topic names differ only in case and so share one key in the definitions; the
        // first definition also has spaces around it.
        TopicVerseWeightRequest request{QStringLiteral("john"), 3, QStringLiteral("John 3:16"),
            {{QStringLiteral("t1"), QStringLiteral("Love"), QStringLiteral("  God's love  ")},
                {QStringLiteral("t2"), QStringLiteral("love"), QStringLiteral("Later")}},
            QStringLiteral("esv"), 16};
        // The load gets plain pointers to members of this fixture, so it must be gone before the
        // fixture is. The tests keep it in a local unique_ptr, which is destroyed at the end of
        // the test body.
        TopicVerseWeightLoadDeps deps;
        deps.service = AnalysisServiceDeps{&prefs, ai.get()};
        deps.text = &text;
        deps.activity = &activity;
        deps.saveToStudies = [this](AnalysisActivityEntry, QList<NoteBlock>, QString, int, int, QString title,
                                 QString) -> Task<AnalysisSaveResult> { return countSave(title); };
        return std::make_unique<TopicVerseWeightLoad>(std::move(request), std::move(deps));
    }
    // The title is taken by value so that the coroutine owns its copy after the calling lambda has
    // returned. The count goes up before the possible failure, so saves counts attempts, not
    // successes.
    Task<AnalysisSaveResult> countSave(QString title)
    {
        ++saves;
        savedTitle = title;
        if (failSave) {
            throw StateError(QStringLiteral("disk full"));
        }
        co_return AnalysisSaveResult::saved;
    }

    ScriptedBibleText text;
    AnalysisActivityStore activity{&prefs};
    int saves = 0;
    bool failSave = false;
    QString savedTitle;
};

} // namespace

TEST(TopicVerseWeightSpans, TheStrongestPhraseTintsEachLetterWithoutOverlaps)
{
    const Color red = Color::argb(0xFFFF0000);
    const Color blue = Color::argb(0xFF0000FF);
    const QHash<QString, Color> colors{{"a", red}, {"b", blue}};
    struct Case
    {
        const char *name;
        QString text;
        QList<TopicWeight> topics;
        std::optional<QString> focus;
        QStringList runs;
    };
    // Matching ignores case, as "LOVE" shows, and goes on after the end of the last match: "aa" in
    // "aaa" tints 0-2 and leaves 2-3 plain. A phrase of one character tints nothing, however
    // strong it is. With 0.8 against 0.4, "so loved" takes all its letters and leaves a single
    // run.
    const QList<Case> cases{
        {"one character: plain", "x", {topicLoadTopic("a", {{"x", 0.9}})}, {}, {"0-1:p"}},
        {"a phrase twice tints both", "love and love", {topicLoadTopic("a", {{"LOVE", 0.6}})}, {}, {"0-4:t", "4-9:p", "9-13:t"}},
        {"matches do not overlap", "aaa", {topicLoadTopic("a", {{"aa", 0.6}})}, {}, {"0-2:t", "2-3:p"}},
        {"the stronger phrase wins", "so loved", {topicLoadTopic("a", {{"loved", 0.4}}), topicLoadTopic("b", {{"so loved", 0.8}})}, {},
            {"0-8:t"}},
        {"only the focused topic", "so loved", {topicLoadTopic("a", {{"so", 0.6}}), topicLoadTopic("b", {{"loved", 0.6}})}, QString("b"),
            {"0-3:p", "3-8:t"}},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(topicLoadRuns(TopicVerseWeightLoad::topicSpans(c.text, c.topics, colors, c.focus, red)), c.runs) << c.name;
    }
    // Equal strengths: the earlier topic keeps the word.
    const AnalysisTextRuns equal = TopicVerseWeightLoad::topicSpans(
        "loved", {topicLoadTopic("a", {{"loved", 0.6}}), topicLoadTopic("b", {{"loved", 0.6}})}, colors, std::nullopt, red);
    ASSERT_EQ(equal.size(), 1);
    // A strength of 0.6 gives 0.6 × 0.42 + 0.12 = 0.372, in the red of topic a and not the blue of
    // topic b.
    EXPECT_EQ(equal.first().background, textHighlightColor(red, 0.6 * 0.42 + 0.12));

    // Colours: the palette repeats after eight; a repeated name takes the later colour.
    QList<TopicWeight> nine;
    // T8 has index 8 and wraps round to the first colour. The tenth entry, " t0 ", has index 9 and
    // takes the second; trimmed and in lower case its name equals that of T0, whose colour it
    // replaces.
    for (int i = 0; i < 9; ++i) {
        nine.append(topicLoadTopic(QStringLiteral("T%1").arg(i), {}));
    }
    nine.append(topicLoadTopic(QStringLiteral(" t0 "), {}));
    const QHash<QString, Color> byName = TopicVerseWeightLoad::colorsByName(nine);
    EXPECT_EQ(byName.value("t8"), Color::argb(0xFF3B82F6));
    EXPECT_EQ(byName.value("t0"), Color::argb(0xFFF59E0B)) << "the tenth topic's colour";
}

TEST_F(TopicVerseWeightLoadTest, TheVerseIsWeighedInTheAnalysisTranslationAndSavedOnce)
{
    // The empty summary and the topic without note or highlights are there for the block check
    // below.
    const Json output{{"summary", ""},
        {"topics",
            Json::array({{{"name", "Love"}, {"share", 80}, {"note", "God loves."},
                             {"highlights", Json::array({{{"text", "loved"}, {"strength", 0.9}}})}},
                {{"name", "World"}, {"share", 20}}})}};
    scriptOutput(output);
    auto load = make();
    load->load();
    ASSERT_TRUE(TestSupport::waitFor([&load] { return load->isDone(); }));
    ASSERT_TRUE(load->result()) << load->error().value_or(QString()).toStdString();
    EXPECT_EQ(load->analysisTranslation(), QStringLiteral("bsb"));
    EXPECT_EQ(load->verseText(), QStringLiteral("For God so loved the world"));
    EXPECT_EQ(load->definitions().value("love"), QStringLiteral("Later")) << "a later repeat wins";
    // The activity entry may arrive after the load reports that it is done, so it is waited for
    // separately. If it never comes, the size check fails.
    TestSupport::waitFor([this] { return !activity.recent().isEmpty(); });
    ASSERT_EQ(activity.recent().size(), 1);
    EXPECT_EQ(activity.recent().first().kind, QStringLiteral("topic"));
    EXPECT_EQ(activity.recent().first().type, std::nullopt);

    QStringList blocks;
    // A heading comes first, then one block per topic. World has no note, so its block ends after
    // the share without a line break.
    for (const NoteBlock &block : load->saveBlocks(*load->result())) {
        blocks << block.text;
    }
    EXPECT_EQ(blocks, (QStringList{"Topic analysis \u2014 John 3:16", "Love \u00B7 80%\nGod loves.", "World \u00B7 20%"}))
        << "no summary block for an empty summary";

    // A failed save must log one line and leave the load unsaved but no longer saving, so that it
    // can be tried again.
    failSave = true;
    {
        LogCapture logs;
        load->save();
        ASSERT_TRUE(TestSupport::waitFor([&load] { return !load->isSaving(); }));
        EXPECT_FALSE(load->isSaved());
        EXPECT_EQ(logs.linesStartingWith(QStringLiteral("[TopicVerseWeight]")).size(), 1);
    }
    failSave = false;
    // The second call must not start another save: the total of 2 is the failed attempt plus one
    // success.
    load->save();
    load->save();
    ASSERT_TRUE(TestSupport::waitFor([&load] { return load->isSaved(); }));
    EXPECT_EQ(saves, 2);
    EXPECT_EQ(savedTitle, QStringLiteral("Topic Analysis \u00B7 John 3:16"));
}

TEST_F(TopicVerseWeightLoadTest, AFailedWeighingSaysWhy)
{
    // An answer with an empty topic list counts as a failure with a message, not as a result with
    // nothing in it.
    scriptOutput(Json{{"topics", Json::array()}});
    auto load = make();
    load->load();
    ASSERT_TRUE(TestSupport::waitFor([&load] { return load->isDone(); }));
    EXPECT_EQ(load->error(), QStringLiteral("Couldn't weigh these topics — try again."));
}
