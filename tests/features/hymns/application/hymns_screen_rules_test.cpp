// The hymns home's explore decision and search steps, the hymnal card's size, line and
// action, and what the catalogue's download-all button walks.

#include "features/hymns/application/hymns_screen_rules.h"

#include <gtest/gtest.h>

namespace {

// The id doubles as the name. A size of nullopt means the catalogue gives none, which differs from
// a size of 0.
HymnalCatalogEntry catalogEntry(const QString &id, std::optional<qint64> size, int version = 1)
{
    HymnalCatalogEntry entry;
    entry.id = id;
    entry.name = id;
    entry.fileSizeBytes = size;
    entry.version = version;
    return entry;
}

// The default version matches that of catalogEntry, so an installed entry counts as current unless
// a test sets the versions apart.
HymnalManifestEntry installedEntry(const QString &id, int version = 1)
{
    HymnalManifestEntry entry;
    entry.id = id;
    entry.version = version;
    return entry;
}

} // namespace

TEST(HymnsScreenRules, ExploresOnlyWithNothingFocusedSearchedOrChosen)
{
    const HymnFilterState none;
    EXPECT_TRUE(hymnsScreenExplores(false, false, none));
    EXPECT_FALSE(hymnsScreenExplores(true, false, none));
    EXPECT_FALSE(hymnsScreenExplores(false, true, none));

    // Each state sets one field alone, which shows that any one of the four is enough to end
    // exploring.
    HymnFilterState searched;
    searched.query = QStringLiteral("grace");
    HymnFilterState tradition;
    tradition.toggleTradition(QStringLiteral("anglican"));
    HymnFilterState kind;
    kind.toggleKind(HymnKind::psalm);
    HymnFilterState topic;
    topic.selectTopic(QStringLiteral("praise"));
    for (const HymnFilterState &state : {searched, tradition, kind, topic}) {
        EXPECT_FALSE(hymnsScreenExplores(false, false, state));
    }
}

TEST(HymnsScreenRules, SearchEditsKeepApplyOrWait)
{
    using Step = HymnSearchChange::Step;
    struct Case
    {
        const char *field;
        const char *applied;
        HymnSearchChange expected;
    };
    // The field is trimmed and lower-cased before it is compared, so "  Grace " equals the applied
    // "grace" and nothing changes. Punctuation counts: "GRACE!" becomes "grace!" and waits.
    // Clearing an applied search takes effect at once, while blank over blank keeps what is there.
    const QList<Case> cases{
        {"  Grace ", "grace", {Step::keepApplied, QStringLiteral("grace")}},
        {"grace", "", {Step::debounce, QStringLiteral("grace")}},
        {"GRACE!", "grace", {Step::debounce, QStringLiteral("grace!")}},
        {"   ", "grace", {Step::applyNow, QString()}},
        {"", "", {Step::keepApplied, QString()}},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(hymnSearchChange(QString::fromUtf8(c.field), QString::fromUtf8(c.applied)), c.expected) << c.field;
    }
}

TEST(HymnalCardRules, SizesLinesActionsAndTheRing)
{
    // Units step by 1024, with one decimal from KB upwards. The unit is chosen before rounding:
    // 1048575 bytes is just under 1 MB, so it stays in KB and rounds to "1024.0 KB".
    const QList<std::pair<qint64, QString>> sizes{{0, QStringLiteral("0 B")}, {1023, QStringLiteral("1023 B")},
        {1024, QStringLiteral("1.0 KB")}, {1536, QStringLiteral("1.5 KB")}, {1048575, QStringLiteral("1024.0 KB")},
        {1048576, QStringLiteral("1.0 MB")}, {5 * 1048576 + 524288, QStringLiteral("5.5 MB")}};
    for (const auto &[bytes, text] : sizes) {
        EXPECT_EQ(formatHymnalSize(bytes), text) << bytes;
    }

    // Tradition and year are still unset here, and the line leaves them out together with their
    // separators.
    HymnalCatalogEntry entry = catalogEntry(QStringLiteral("oh"), std::nullopt);
    entry.hymnCount = 305;
    EXPECT_EQ(hymnalCardMetaLine(entry), QStringLiteral("305 hymns"));
    entry.tradition = QStringLiteral("Anglican");
    entry.yearPublished = 1906;
    EXPECT_EQ(hymnalCardMetaLine(entry), QStringLiteral("Anglican · 1906 · 305 hymns"));

    // Either of the first two flags shows progress, even over an entry that is already installed,
    // as the second call shows.
    EXPECT_EQ(hymnalCardAction(true, false, false), HymnalCardAction::progress);
    EXPECT_EQ(hymnalCardAction(false, true, true), HymnalCardAction::progress);
    EXPECT_EQ(hymnalCardAction(false, false, true), HymnalCardAction::installed);
    EXPECT_EQ(hymnalCardAction(false, false, false), HymnalCardAction::download);

    EXPECT_FALSE(hymnalRingValue(0.0));
    // The fallback of -1 makes a missing value fail the comparison instead of reading an empty
    // optional.
    EXPECT_DOUBLE_EQ(hymnalRingValue(0.4).value_or(-1), 0.4);
}

TEST(HymnalDownloadAll, WalksTheMissingAndTheOutdated)
{
    // Only "b" has a version above 1 and no size, so it serves both the outdated case and the
    // unknown-size case.
    const QList<HymnalCatalogEntry> catalog{
        catalogEntry(QStringLiteral("a"), 100), catalogEntry(QStringLiteral("b"), std::nullopt, 3), catalogEntry(QStringLiteral("c"), 50)};

    // With nothing installed all three are pending. Sizes follow the catalogue's order, and the
    // unknown one keeps its place as nullopt, so sizes and pending entries stay aligned.
    const HymnalDownloadAllInputs fresh = hymnalDownloadAllInputs(catalog, {});
    EXPECT_EQ(fresh.count(), 3);
    EXPECT_EQ(fresh.sizes, (QList<std::optional<qint64>>{100, std::nullopt, 50}));

    // "a" is at 1 of 1 and drops out, "b" is at 2 of 3 and is outdated, "c" is missing; that
    // leaves "b" then "c".
    const HymnalDownloadAllInputs outdated
        = hymnalDownloadAllInputs(catalog, {installedEntry(QStringLiteral("a")), installedEntry(QStringLiteral("b"), 2)});
    ASSERT_EQ(outdated.count(), 2);
    EXPECT_EQ(outdated.pending.at(0).id, QStringLiteral("b"));
    EXPECT_EQ(outdated.pending.at(1).id, QStringLiteral("c"));

    const HymnalDownloadAllInputs all = hymnalDownloadAllInputs(
        catalog, {installedEntry(QStringLiteral("a")), installedEntry(QStringLiteral("b"), 3), installedEntry(QStringLiteral("c"))});
    EXPECT_EQ(all.count(), 0);
    EXPECT_TRUE(all.sizes.isEmpty());
}
