// The weight of a link against the local backend: what is sent, which calls ask again,
// the previews passed on, and the device copy.

#include "features/study/application/analysis/reference_weight_service.h"

#include "analysis_service_fixture.h"
#include "recording_preference_store.h"

using TestSupport::runTask;

namespace {

Json referenceReplyOutput()
{
    return Json::parse(R"({"summary":"The serpent lifted up.","dimensions":[{"key":"typology","percent":70,"note":"Type."},
        {"key":"verbal","percent":30,"note":"Lifted."}],"source_highlights":[{"text":"lifted up","dimension":"typology"}]})");
}

class ReferenceWeightServiceTest : public AnalysisServiceTest
{
protected:
    ReferenceWeightService service(PreferenceStore *store = nullptr) { return ReferenceWeightService({store ? store : &prefs, ai.get()}); }
    Task<ReferenceWeight> weigh(const ReferenceWeightService &through, const QString &translation, const QString &source,
        const QString &target, std::function<void(const ReferenceWeight &)> onPartial = {})
    {
        return through.generate(std::move(onPartial), source, QStringLiteral("And as Moses lifted up the serpent"), target,
            QStringLiteral("And Moses made a serpent of brass"), translation);
    }
};

} // namespace

TEST_F(ReferenceWeightServiceTest, AsksOncePerTranslationAndDirectionAndKeepsTheOutputOnTheDevice)
{
    const ReferenceWeightService weights = service();
    const QString john = QStringLiteral("John 3:14");
    const QString numbers = QStringLiteral("Numbers 21:9");
    scriptOutput(referenceReplyOutput());
    const ReferenceWeight first = runTask(weigh(weights, QStringLiteral("kjv"), john, numbers));
    EXPECT_EQ(first, ReferenceWeight::fromJson(referenceReplyOutput()));
    EXPECT_EQ(lastRequest(),
        (Json{{"kind", "reference_weight"}, {"passage_ref", "kjv:John 3:14\u2192Numbers 21:9"},
            {"passage_text",
                "SOURCE (John 3:14): And as Moses lifted up the serpent\nTARGET (Numbers 21:9): And Moses made a serpent of brass"},
            {"stream", true}}));
    EXPECT_EQ(prefs.getString(QStringLiteral("rw_cache_v4:kjv:John 3:14\u2192Numbers 21:9")), toJsonString(referenceReplyOutput()));

    const struct
    {
        const char *what;
        QString translation, source, target;
        bool fresh; // a new object over the same device store
        bool asks;
    } cases[] = {
        {"the same call", "kjv", john, numbers, false, false},
        {"after a restart: the device copy", "kjv", john, numbers, true, false},
        {"another translation", "KJV", john, numbers, false, true},
        {"source and target swapped", "kjv", numbers, john, false, true},
    };
    for (const auto &c : cases) {
        const int before = generations();
        scriptOutput(referenceReplyOutput());
        const ReferenceWeight got = runTask(weigh(c.fresh ? service() : weights, c.translation, c.source, c.target));
        EXPECT_EQ(got, first) << c.what;
        EXPECT_EQ(generations() - before, c.asks ? 1 : 0) << c.what;
        emulator.clearFunctionScripts();
    }
}

TEST_F(ReferenceWeightServiceTest, PassesPreviewsWithASummaryAndRefusesAReplyWithoutDimensions)
{
    const QString text = toJsonString(referenceReplyOutput());
    const qsizetype dimensions = text.indexOf(QStringLiteral("\"dimensions\""));
    scriptStream({QStringLiteral("{\"summ"), text.mid(6, dimensions - 6), text.mid(dimensions)}, referenceReplyOutput());
    QList<ReferenceWeight> previews;
    runTask(weigh(service(), QStringLiteral("kjv"), QStringLiteral("John 3:14"), QStringLiteral("Numbers 21:9"),
        [&](const ReferenceWeight &preview) { previews.append(preview); }));
    // The first piece holds no summary yet; the second a summary without dimensions.
    ASSERT_EQ(previews.size(), 2);
    EXPECT_EQ(previews[0].summary, "The serpent lifted up.");
    EXPECT_TRUE(previews[0].dimensions.isEmpty());
    EXPECT_EQ(previews[1].dimensions.size(), 2);

    scriptOutput(Json{{"summary", "Nothing to weigh."}, {"dimensions", Json::array()}});
    EXPECT_EQ(failureOf(weigh(service(), QStringLiteral("web"), QStringLiteral("John 3:14"), QStringLiteral("Numbers 21:9"))),
        "Couldn't analyze this reference — try again.");
    EXPECT_FALSE(prefs.contains(QStringLiteral("rw_cache_v4:web:John 3:14\u2192Numbers 21:9")));

    // A device store that refuses the write: the result still comes back.
    RecordingPreferenceStore refusing;
    refusing.failWrite = [](const QString &) { return true; };
    scriptOutput(referenceReplyOutput());
    LogCapture log;
    EXPECT_FALSE(runTask(weigh(service(&refusing), QStringLiteral("bsb"), QStringLiteral("John 3:14"), QStringLiteral("Numbers 21:9")))
                     .dimensions.isEmpty());
    EXPECT_EQ(log.linesStartingWith(QStringLiteral("[ReferenceWeight]")), QStringList{"[ReferenceWeight] could not store a result"});
}
