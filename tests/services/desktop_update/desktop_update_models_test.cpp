/*
 * Fixes how the published manifest is read and how the installed release is worded. Decoding has
 * three outcomes that callers tell apart: a manifest, no manifest when the build or address is
 * unusable, and a JsonDecodeError when a field has the wrong type. The optional size and digest
 * are dropped when invalid, without losing the rest of the manifest.
 */
#include "services/desktop_update/desktop_update_models.h"
#include "services/desktop_update/installed_app_release.h"

#include "config/build_config.h"

#include <gtest/gtest.h>

namespace {

// 64 lower-case hex digits, the form in which a decoded digest is kept.
const std::string kDigest = "0123456789abcdef0123456789abcdef0123456789abcdef0123456789abcdef";

std::optional<DesktopUpdateManifest> decode(const std::string &text)
{
    return DesktopUpdateManifest::fromJson(Json::parse(text));
}

} // namespace

TEST(DesktopUpdateManifestTest, DecodesPublishedFields)
{
    // Fractions are cut off, not rounded: 112.9 gives 112 and 1048576.7 gives 1048576. Text is
    // trimmed, the upper-case digest is lowered and the unknown "notes" field is passed over.
    const auto manifest = decode(R"({"build":112.9,"version":" 2.4.0 ","url":" https://h/v.AppImage ",)"
                                 R"("size_bytes":1048576.7,"sha256":" )"
        + QString::fromStdString(kDigest).toUpper().toStdString() + R"( ","notes":"ignored"})");
    ASSERT_TRUE(manifest);
    EXPECT_EQ(manifest->build, 112);
    EXPECT_EQ(manifest->version, QStringLiteral("2.4.0"));
    EXPECT_EQ(manifest->url, QStringLiteral("https://h/v.AppImage"));
    EXPECT_EQ(manifest->sizeBytes, 1048576);
    EXPECT_EQ(manifest->sha256, QString::fromStdString(kDigest));
}

TEST(DesktopUpdateManifestTest, OptionalFieldsFallBack)
{
    struct Case
    {
        const char *json;
        std::optional<qint64> size;
        bool hasDigest;
    };
    // A size counts only if it is at least 1 after the fraction is cut, so 0.9 becomes 0 and is
    // dropped. The two bad digests are one character short and one with a "g" in it.
    const Case cases[] = {
        {R"({"build":200,"url":"u","size_bytes":0})", std::nullopt, false},
        {R"({"build":200,"url":"u","size_bytes":-5,"sha256":null})", std::nullopt, false},
        {R"({"build":200,"url":"u","size_bytes":null,"sha256":"0123456789abcdef0123456789abcdef0123456789abcdef0123456789abcde"})",
            std::nullopt, false},
        {R"({"build":200,"url":"u","sha256":"g123456789abcdef0123456789abcdef0123456789abcdef0123456789abcdef"})", std::nullopt, false},
        {R"({"build":200,"url":"u","size_bytes":0.9})", std::nullopt, false},
        {R"({"build":200,"url":"u","size_bytes":1})", 1, false},
    };
    for (const Case &c : cases) {
        const auto manifest = decode(c.json);
        ASSERT_TRUE(manifest) << c.json;
        EXPECT_EQ(manifest->sizeBytes, c.size) << c.json;
        EXPECT_EQ(manifest->sha256.has_value(), c.hasDigest) << c.json;
        EXPECT_EQ(manifest->version, QString()) << c.json;
    }
}

TEST(DesktopUpdateManifestTest, NoManifestWithoutBuildOrUrl)
{
    // The same cutting applies to the build: 0.99 becomes 0, which is no valid build. An address
    // of blanks is empty once trimmed, and JSON that is not an object gives no manifest instead of
    // an error.
    for (const char *json : {R"([1,2])", R"("text")", R"({"url":"u"})", R"({"build":null,"url":"u"})", R"({"build":0,"url":"u"})",
             R"({"build":0.99,"url":"u"})", R"({"build":-3,"url":"u"})", R"({"build":200})", R"({"build":200,"url":"   "})",
             R"({"build":200,"url":null})"}) {
        EXPECT_FALSE(decode(json)) << json;
    }
}

TEST(DesktopUpdateManifestTest, WrongTypesAreErrors)
{
    // Null counts as absent in the tests above, but a value of another type is never converted:
    // "112" is not read as a number, nor true as 1.
    for (const char *json : {R"({"build":"112","url":"u"})", R"({"build":200,"url":5})", R"({"build":200,"url":"u","version":2})",
             R"({"build":200,"url":"u","size_bytes":"10"})", R"({"build":200,"url":"u","sha256":12})", R"({"build":true,"url":"u"})"}) {
        EXPECT_THROW(decode(json), JsonDecodeError) << json;
    }
}

TEST(DesktopUpdateManifestTest, RunningBuildAndMessagesComeFromTheBuild)
{
    // Build 111 is what the other update tests count from, where 112 is the next newer one;
    // raising the app's build means changing them together.
    EXPECT_EQ(runningDesktopBuild(), 111);
    EXPECT_EQ(DesktopUpdateMessages::notAnImage(),
        QStringLiteral("This copy cannot update itself — download the new AppImage from ") + BuildConfig::webDomain()
            + QStringLiteral("."));
}

TEST(InstalledAppReleaseTest, LabelsShowTheBuildOnlyWhenItAddsSomething)
{
    struct Case
    {
        InstalledAppRelease release;
        const char *label;
        const char *shortLabel;
        const char *full;
    };
    // The build is left out when it is blank or repeats the version, so "111" with build "111"
    // gives "Version 111" and not "Version 111 (111)".
    const Case cases[] = {
        {{QStringLiteral("2.4.0"), QStringLiteral("111")}, "Version 2.4.0 (111)", "v2.4.0", "Vellumar 2.4.0 (111)"},
        {{QStringLiteral("2.4.0"), QStringLiteral("  ")}, "Version 2.4.0", "v2.4.0", "Vellumar 2.4.0"},
        {{QStringLiteral("111"), QStringLiteral("111")}, "Version 111", "v111", "Vellumar 111"},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(c.release.label(), QString::fromUtf8(c.label));
        EXPECT_EQ(c.release.shortLabel(), QString::fromUtf8(c.shortLabel));
        EXPECT_EQ(c.release.full(), QString::fromUtf8(c.full));
    }
    const InstalledAppRelease installed = InstalledAppRelease::resolve();
    EXPECT_EQ(installed.build, QStringLiteral("111"));
    EXPECT_EQ(installed.version, BuildConfig::appVersion());
}
