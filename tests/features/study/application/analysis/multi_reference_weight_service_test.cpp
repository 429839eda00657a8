// The synthesis of several references against the local backend: which references are
// sent and in what order, which calls ask again, the previews passed on, the labels
// matched back, and the device copy.

#include "features/study/application/analysis/multi_reference_weight_service.h"

#include "analysis_service_fixture.h"
#include "recording_preference_store.h"

using TestSupport::runTask;

namespace {

Json synthesisReplyOutput()
{
    return Json::parse(R"({"aggregate":{"summary":"God's love given.","dimensions":[{"key":"theme","percent":100,"note":"Love."}]},
        "source_highlights":[{"text":"so loved","dimension":"theme","refs":[1,2]}],
        "references":[{"ref":"romans 5:8","type":"support","summary":"Proof."},{"ref":"1 John 4:9\u201310","summary":"Sent."}]})");
}

QList<MultiReferenceInput> synthesisInputs(std::initializer_list<const char *> labels)
{
    QList<MultiReferenceInput> inputs;
    for (const char *label : labels) {
        inputs.append({QString::fromUtf8(label), QStringLiteral("Text of ") + QString::fromUtf8(label), QString()});
    }
    return inputs;
}

class MultiReferenceWeightServiceTest : public AnalysisServiceTest
{
protected:
    MultiReferenceWeightService service(PreferenceStore *store = nullptr)
    {
        return MultiReferenceWeightService({store ? store : &prefs, ai.get()});
    }
    Task<MultiReferenceWeight> synthesize(const MultiReferenceWeightService &through, QList<MultiReferenceInput> references,
        const QString &mode = QStringLiteral("deep"), const QString &translation = QStringLiteral("kjv"),
        std::function<void(const MultiReferenceWeight &)> onPartial = {})
    {
        return through.generate(mode, std::move(onPartial), std::move(references), QStringLiteral("John 3:16"),
            QStringLiteral("For God so loved the world"), translation);
    }
};

} // namespace

TEST_F(MultiReferenceWeightServiceTest, SendsTheFirstSixByLabelAndAsksOncePerSetModeAndTranslation)
{
    const MultiReferenceWeightService weights = service();
    QList<MultiReferenceInput> seven
        = synthesisInputs({"Romans 5:8", "1 John 4:9-10", "Acts 8:32", "Romans 8:32", "Ephesians 2:4", "1 Pet 2:24", "romans 5:1"});
    seven[0].type = QStringLiteral("support");
    scriptOutput(synthesisReplyOutput());
    const MultiReferenceWeight first = runTask(synthesize(weights, seven));
    // "1 …" before "A…", capitals before lower case; the seventh ("romans 5:1") is left out.
    const QString key = QStringLiteral("kjv:John 3:16\u21D21 John 4:9-10|1 Pet 2:24|Acts 8:32|Ephesians 2:4|Romans 5:8|Romans 8:32:deep");
    EXPECT_EQ(lastRequest(),
        (Json{{"kind", "multi_reference_weight"}, {"passage_ref", ss(key)},
            {"passage_text",
                "MODE: deep\nSOURCE (John 3:16): For God so loved the world\n"
                "REF 1 (1 John 4:9-10): Text of 1 John 4:9-10\nREF 2 (1 Pet 2:24): Text of 1 Pet 2:24\nREF 3 (Acts 8:32): Text of Acts "
                "8:32\n"
                "REF 4 (Ephesians 2:4): Text of Ephesians 2:4\nREF 5 (Romans 5:8) [type: support]: Text of Romans 5:8\n"
                "REF 6 (Romans 8:32): Text of Romans 8:32"},
            {"stream", true}}));
    // The echoed labels are the sent ones again.
    ASSERT_EQ(first.references.size(), 2);
    EXPECT_EQ(first.references[0].ref, "Romans 5:8");
    EXPECT_EQ(first.references[1].ref, "1 John 4:9-10");
    EXPECT_EQ(prefs.getString(QStringLiteral("mrw_cache_v2:") + key), toJsonString(synthesisReplyOutput()));

    QList<MultiReferenceInput> reordered = seven;
    std::reverse(reordered.begin(), reordered.end());
    const struct
    {
        const char *what;
        QList<MultiReferenceInput> references;
        QString mode, translation;
        bool fresh;
        bool asks;
    } cases[] = {
        {"the same set in another order", reordered, "deep", "kjv", false, false},
        {"after a restart: the device copy, labels matched back", seven, "deep", "kjv", true, false},
        {"another mode", seven, "quick", "kjv", false, true},
        {"another translation", seven, "deep", "bsb", false, true},
        {"another set", synthesisInputs({"Romans 5:8", "Acts 8:32"}), "deep", "kjv", false, true},
    };
    for (const auto &c : cases) {
        const int before = generations();
        scriptOutput(synthesisReplyOutput());
        const MultiReferenceWeight got = runTask(synthesize(c.fresh ? service() : weights, c.references, c.mode, c.translation));
        EXPECT_EQ(generations() - before, c.asks ? 1 : 0) << c.what;
        if (!c.asks) {
            EXPECT_EQ(got, first) << c.what;
        }
        emulator.clearFunctionScripts();
    }
    EXPECT_EQ(failureOf(synthesize(weights, synthesisInputs({"Romans 5:8"}))), "Select at least two references to synthesize.");
}

TEST_F(MultiReferenceWeightServiceTest, PassesPreviewsOnlyOnceTheAggregateHasBegun)
{
    const Json output = Json::parse(R"({"references":[{"ref":"Romans 5:8","summary":"Proof."}],"aggregate":{"summary":"Love.",
        "dimensions":[{"key":"theme","percent":100,"note":"n"}]}})");
    const QString text = toJsonString(output);
    const qsizetype aggregate = text.indexOf(QStringLiteral("\"aggregate\""));
    scriptStream({text.left(aggregate), text.mid(aggregate)}, output);
    QList<MultiReferenceWeight> previews;
    runTask(synthesize(service(), synthesisInputs({"Romans 5:8", "Acts 8:32"}), QStringLiteral("deep"), QStringLiteral("kjv"),
        [&](const MultiReferenceWeight &preview) { previews.append(preview); }));
    ASSERT_EQ(previews.size(), 1);
    EXPECT_EQ(previews[0].summary, "Love.");

    scriptOutput(Json::parse(R"({"aggregate":{"summary":"No dimensions."},"references":[]})"));
    const QStringList stored = prefs.keys();
    EXPECT_EQ(failureOf(synthesize(service(), synthesisInputs({"Romans 5:8", "Acts 8:32"}), QStringLiteral("quick"))),
        "Couldn't analyze these references — try again.");
    EXPECT_EQ(prefs.keys(), stored);

    RecordingPreferenceStore refusing;
    refusing.failWrite = [](const QString &) { return true; };
    scriptOutput(synthesisReplyOutput());
    LogCapture log;
    EXPECT_FALSE(runTask(synthesize(service(&refusing), synthesisInputs({"Romans 5:8", "Acts 8:32"}))).dimensions.isEmpty());
    EXPECT_EQ(
        log.linesStartingWith(QStringLiteral("[MultiReferenceWeight]")), QStringList{"[MultiReferenceWeight] could not store a result"});
}
