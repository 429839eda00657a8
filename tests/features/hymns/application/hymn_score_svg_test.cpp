// An engraved page from outside is cleaned before the renderer sees it: what draws stays,
// scripts and references that leave the document go, and no document is no page.

#include "features/hymns/application/hymn_score_svg.h"

#include "test_support.h"

#include <gtest/gtest.h>

namespace {

QString cleaned(const char *svg)
{
    const std::optional<QByteArray> out = sanitizedHymnScoreSvg(QByteArray(svg));
    return out ? QString::fromUtf8(*out) : QStringLiteral("<none>");
}

} // namespace

TEST(HymnScoreSvg, KeepsWhatDrawsAndDropsWhatRunsOrReachesOut)
{
    const QString out = cleaned(R"svg(<?xml version="1.0"?>
<!DOCTYPE svg [<!ENTITY x SYSTEM "file:///etc/passwd">]>
<svg xmlns="http://www.w3.org/2000/svg" xmlns:xlink="http://www.w3.org/1999/xlink" viewBox="0 0 10 10" onload="alert(1)">
<style type="text/css">.fill {fill: currentColor}</style>
<defs><path id="hd" d="M0 0h2v2z"/></defs>
<use xlink:href="#hd" x="1" y="1" class="fill"/>
<use xlink:href="other.svg#hd" x="2"/>
<image href="https://tracker.example/p.png" width="1" height="1"/>
<image href="data:image/png;base64,AAAA" width="1" height="1"/>
<a href="https://example.org"><text x="1" y="9">link</text></a>
<script>alert(2)</script>
<foreignObject><div xmlns="http://www.w3.org/1999/xhtml">html</div></foreignObject>
<text x="0" y="5" onclick="x()">Holy &amp; true</text>
</svg>)svg");
    // The checks read the serialised bytes, not a parsed tree. "Holy &amp; true" must therefore
    // come out escaped again, and the reference within the document must be written with double
    // quotes.
    EXPECT_TRUE(out.contains(QLatin1String("<style"))) << qPrintable(out);
    EXPECT_TRUE(out.contains(QLatin1String("id=\"hd\"")));
    EXPECT_TRUE(out.contains(QLatin1String("href=\"#hd\"")));
    EXPECT_TRUE(out.contains(QLatin1String("data:image/png")));
    EXPECT_TRUE(out.contains(QLatin1String("Holy &amp; true")));
    // One word may stand for several removals: "alert" sits in both the onload handler and the
    // script body, "html" in the foreign element's namespace and its text, and "passwd" in the
    // entity declaration.
    for (const char *gone : {"other.svg", "tracker.example", "example.org", "alert", "onload", "onclick", "html", "ENTITY", "passwd"}) {
        EXPECT_FALSE(out.contains(QLatin1String(gone))) << gone << "\n" << qPrintable(out);
    }
}

TEST(HymnScoreSvg, ABrokenOrForeignDocumentIsNoPage)
{
    // In order: empty input, a tag left open, an svg under another root, plain text, and two
    // roots.
    for (const char *svg : {"", "<svg><g></svg>", "<html><svg/></html>", "not xml", "<svg/><svg/>"}) {
        EXPECT_EQ(cleaned(svg), "<none>") << svg;
    }
    // A page with nothing drawn on it is still a page; only an unusable document gives none.
    EXPECT_NE(cleaned("<svg xmlns=\"http://www.w3.org/2000/svg\"/>"), "<none>");
}

TEST(HymnScoreSvg, TheGeneratedSampleKeepsEveryGlyphReference)
{
    REQUIRE_OPEN_DATA_ASSET("assets/hymns/sample/tismid.svg");
    QFile file(TestSupport::generatedAssetRoot() + QStringLiteral("/assets/hymns/sample/tismid.svg"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray svg = file.readAll();
    const std::optional<QByteArray> out = sanitizedHymnScoreSvg(svg);
    ASSERT_TRUE(out);
    // Counts are compared with the source file, not with fixed numbers, so the sample can be
    // regenerated without touching this test.
    EXPECT_EQ(out->count("<use"), svg.count("<use"));
    EXPECT_EQ(out->count("<text"), svg.count("<text"));
}
