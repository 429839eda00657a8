// The root-family list's plan: folding, the current word's ancestors put in, the detail
// texts and counts, and the footnote's languages; over fixture families and over families
// of the generated asset found by search.

#include "features/lexicon/domain/root_family_rows.h"
#include "services/asset_packs/asset_packs.h"
#include "services/assets/asset_source.h"
#include "test_support.h"

#include <gtest/gtest.h>

namespace {

// A family of `count` listed Greek words G1.. with the given first member as root.
RootFamily numberedFamily(int count)
{
    QString members;
    for (int i = 1; i <= count; ++i) {
        members += QStringLiteral(R"(%1["G%2", "w%2", "t%2", "g%2", %3, 0])").arg(i > 1 ? "," : "").arg(i).arg(100 - i);
    }
    return parseRootFamilies(QStringLiteral(R"({"families": [{"r": "G1", "m": [%1], "u": []}], "index": {"G1": 0}})").arg(members).toUtf8())
        .families.first();
}

} // namespace

TEST(RootFamilyRows, MoreThanTenFoldToEightUntilShowAll)
{
    const struct
    {
        int members;
        bool expanded;
        int shown;
        QString toggle;
    } cases[] = {
        {10, false, 10, ""},
        {11, false, 8, "Show all 11 words"},
        {11, true, 11, "Show fewer"},
    };
    for (const auto &c : cases) {
        const RootFamilyRows::Plan plan = RootFamilyRows::plan(numberedFamily(c.members), "G2", c.expanded);
        EXPECT_EQ(plan.rows.size(), c.shown) << c.members;
        EXPECT_EQ(plan.collapsible, c.members > 10) << c.members;
        EXPECT_EQ(plan.toggleText, c.toggle) << c.members;
        EXPECT_EQ(plan.lemmaColumn, 136) << "Greek rows";
    }
}

TEST(RootFamilyRows, TheWordsAncestorsStandBelowTheRootAndEachRowSaysWhatItIs)
{
    // G3 (listed, from G2) ← X1 (unlisted, from G3) ← X2 (unlisted, the studied name).
    const RootFamily family = parseRootFamilies(R"({"families": [{"r": "H1",
        "m": [["H1", "אב", "av", "father", 10, 0], ["H2", "בן", "ben", "son", 0, 1], ["H3", "בת", "bat", "", 4, 6, "H2"], ["G9", "πατήρ", "", "father", 5, 8]],
        "u": [["H7", "אביה", "aviyah", "Abijah", 2, 4, "H3"], ["H8", "אבי", "avi", "", 0, 4, "H7"]]}], "index": {"H1": 0}})")
                                    .families.first();
    const RootFamilyRows::Plan plan = RootFamilyRows::plan(family, "H8", false);
    QStringList order;
    for (const RootFamilyRows::Row &row : plan.rows) {
        order.append(row.member.id);
    }
    // The root first, then the chain from the top down to the word, then the rest.
    EXPECT_EQ(order, QStringList({"H1", "H7", "H8", "H2", "H3", "G9"}));
    const RootFamilyRows::Row &word = plan.rows[2];
    EXPECT_TRUE(word.current && word.onChain);
    EXPECT_EQ(word.accessibleLabel, "אבי, this word.");
    EXPECT_EQ(word.count, "—");
    EXPECT_DOUBLE_EQ(word.fraction, 0);
    // "from" only on a chain row whose parent is a listed word other than the root.
    EXPECT_EQ(plan.rows[1].detail, "aviyah · name · from בת · Abijah");
    EXPECT_EQ(plan.rows[0].detail, "av · root · father");
    EXPECT_EQ(plan.rows[3].detail, "ben · compound · son");
    EXPECT_EQ(plan.rows[4].detail, "bat · Aramaic · name");
    EXPECT_EQ(plan.rows[5].detail, "Greek form · father");
    EXPECT_EQ(plan.rows[0].count, "10×");
    EXPECT_DOUBLE_EQ(plan.rows[4].fraction, 0.4);
    EXPECT_EQ(plan.rows[3].accessibleLabel, "בן, son. Open this word.");
    EXPECT_EQ(plan.lemmaColumn, 136) << "a Greek row is shown";
    // A borrowed word makes the family mixed.
    EXPECT_EQ(RootFamilyRows::footnote(family, "H8"), "Counts are occurrences in the tagged Hebrew and Greek texts. Tap a word to open its page.");

    // Without a root first, the chain stands at the top.
    const RootFamily rootless = parseRootFamilies(R"({"families": [{"m": [["H2", "בן", "", "", 3, 0]],
        "u": [["H8", "אבי", "", "", 0, 0, "H2"]]}], "index": {"H2": 0}})")
                                    .families.first();
    const RootFamilyRows::Plan top = RootFamilyRows::plan(rootless, "H8", false);
    EXPECT_EQ(top.rows.first().member.id, "H8");
    EXPECT_EQ(top.lemmaColumn, 104) << "Hebrew rows only";
    EXPECT_EQ(RootFamilyRows::footnote(rootless, "H8"), "Counts are occurrences in the tagged Hebrew text. Tap a word to open its page.");
    EXPECT_EQ(RootFamilyRows::lexemeRoute("H8/x y"), "/lexicon/H8%2Fx%20y");
}

TEST(RootFamilyRows, FamiliesOfTheGeneratedAssetFoldAndNameTheirLanguage)
{
    static FileAssetSource assets({TestSupport::generatedAssetRoot()});
    if (!assets.exists(RootFamilyIndex::kAssetPath)) {
        GTEST_SKIP() << "the root families were not generated";
    }
    const RootFamilyIndex index = parseRootFamilies(AssetPacks::readBytes(RootFamilyIndex::kAssetPath, &assets));
    const RootFamily *large = nullptr;
    const RootFamily *ten = nullptr;
    const RootFamily *hebrewOnly = nullptr;
    for (const RootFamily &family : index.families) {
        if (family.members.isEmpty()) {
            continue;
        }
        if (!large && family.members.size() > 10) {
            large = &family;
        }
        if (!ten && family.members.size() == 10) {
            ten = &family;
        }
        if (!hebrewOnly && family.isHebrew() && !family.hasBorrowed()) {
            hebrewOnly = &family;
        }
    }
    ASSERT_TRUE(large && ten && hebrewOnly);
    const RootFamilyRows::Plan folded = RootFamilyRows::plan(*large, large->members.first().id, false);
    EXPECT_EQ(folded.rows.size(), 8);
    EXPECT_EQ(folded.toggleText, QStringLiteral("Show all %1 words").arg(large->members.size()));
    EXPECT_FALSE(RootFamilyRows::plan(*ten, ten->members.first().id, false).collapsible);
    const QString word = hebrewOnly->members.first().id;
    EXPECT_EQ(RootFamilyRows::footnote(*hebrewOnly, word), "Counts are occurrences in the tagged Hebrew text. Tap a word to open its page.");
}
