/*
 * Checks how the manifest of generated assets is read for sets that were skipped because the
 * shared open data was absent, and that the log mentions them a single time. fromManifest turns
 * the "skipped" entries into names, and logOnce reads the manifest from an asset source and writes
 * those names in one line.
 */
#include "services/assets/open_data_gaps.h"

#include "services/assets/asset_source.h"
#include "utils/log.h"
#include "utils/task.h"

#include <gtest/gtest.h>

namespace {

struct GapCase
{
    // Becomes part of the test's name, so it must be unique and hold only letters, digits and
    // underscores.
    const char *name;
    // The rows use the raw string delimiter j because some entries end in a bracket followed by a
    // quote, which would close a plain raw string early.
    const char *manifest;
    QStringList missing;
};

class OpenDataGapsTest : public ::testing::TestWithParam<GapCase>
{ };

TEST_P(OpenDataGapsTest, NamesWhatWasLeftOutForWantOfTheOpenData)
{
    EXPECT_EQ(OpenDataGaps::fromManifest(QByteArray(GetParam().manifest)), GetParam().missing);
}

// Only a reason about absent shared data counts, and the name is what stands before the colon:
// "chronology: shared data bible_events absent (an empty chronology)" gives "chronology". Names
// keep their first position and appear once, as bsb does.
INSTANTIATE_TEST_SUITE_P(Manifests, OpenDataGapsTest,
    ::testing::Values(
        // A build with every set still skips what has no source at all: that is no gap.
        GapCase{"FullBuild",
            R"j({"skipped":["rv: no public-domain source of the English Revised Version is available",
                "asset pack plates: no generated files, not published"]})j",
            {}},
        GapCase{"BareClone",
            R"j({"skipped":["bsb: shared data absent","vulgate: shared data absent",
                "chronology: shared data bible_events absent (an empty chronology)",
                "atlas land and relief: marble-qt-data not installed (no atlas_land.json, no atlas_relief.bin)",
                "bsb: shared data absent"]})j",
            {QStringLiteral("bsb"), QStringLiteral("vulgate"), QStringLiteral("chronology")}},
        GapCase{"NoSkippedList", R"j({"format":"vellumar-generated-assets-v1"})j", {}},
        GapCase{"NotJson", "{\"skipped\":[\"bsb: shared", {}},
        GapCase{"OddEntries",
            R"j({"skipped":[3, null, ": shared data absent", "topic descriptions: shared data absent (no description written)"]})j",
            {QStringLiteral("topic descriptions")}}),
    [](const ::testing::TestParamInfo<GapCase> &info) { return std::string(info.param.name); });

TEST(OpenDataGapsLog, SaysOncePerProcessWhatTheBuildLacks)
{
    FakeAssetSource assets;
    assets.add(OpenDataGaps::kManifestPath, R"j({"skipped":["bsb: shared data absent","geneva: shared data absent"]})j");
    // The capture has to be in place before the first call, since that is the only one that logs.
    LogCapture log;
    QCoro::waitFor(OpenDataGaps::logOnce(assets));
    QCoro::waitFor(OpenDataGaps::logOnce(assets));
    const QStringList lines = log.linesStartingWith(QStringLiteral("[boot] built without the open data"));
    // Stops the test here on a wrong count, because front needs a line to exist.
    ASSERT_EQ(lines.size(), 1);
    EXPECT_TRUE(lines.front().contains(QStringLiteral("for bsb, geneva (make data fetches it")));
}

} // namespace
