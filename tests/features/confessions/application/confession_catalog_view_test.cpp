// What the creed catalogue works out: the listed rows without the council texts, the
// queued proposals and their counts, the installed and download-all counts, sizes, the
// cards' chips and the part chips' states.

#include "features/confessions/application/confession_catalog_view.h"

#include <gtest/gtest.h>

namespace {

// Leaving audio out means the size is unknown, which is different from 0: an unknown size still
// offers the narration, while 0 says there is none. The fixed counts 4 and 9 reappear in the chips
// the card tests expect.
ConfessionCatalogEntry catalogRow(const QString &id, std::optional<qint64> audio = std::nullopt)
{
    ConfessionCatalogEntry entry;
    entry.id = id;
    entry.title = id;
    entry.abbreviation = id.left(3).toUpper();
    entry.audioSizeBytes = audio;
    entry.sectionCount = 4;
    entry.proofTextCount = 9;
    return entry;
}

// Keeps the order of the entries, so comparing the result checks the sequence as well as the
// membership.
QStringList ids(const QList<ConfessionCatalogEntry> &entries)
{
    QStringList out;
    for (const ConfessionCatalogEntry &entry : entries) {
        out << entry.id;
    }
    return out;
}

} // namespace

// The filtering happens in confessionCatalogListed, and the derivation works on the list that
// comes out of it. Passing the raw rows on instead would let the canons into the counts.
TEST(ConfessionCatalogView, CouncilTextsAreNeverListedNorCounted)
{
    const QList<ConfessionCatalogEntry> listed
        = confessionCatalogListed({catalogRow("heidelberg-catechism"), catalogRow("nicaea-ii-canons"), catalogRow("belgic-confession")});
    EXPECT_EQ(ids(listed), (QStringList{"heidelberg-catechism", "belgic-confession"})) << "in the order given";
    // The arguments after the list are the installed ids, the test for downloaded narration and
    // the built-in ids. All three are empty here, so every listed row counts as not installed.
    const ConfessionCatalogDerived derived = deriveConfessionCatalog(listed, {}, {}, {});
    EXPECT_EQ(ids(derived.notInstalled), (QStringList{"heidelberg-catechism", "belgic-confession"}));
}

TEST(ConfessionCatalogView, ProposalsQueueWhenNeitherListedNorBuiltIn)
{
    // The two creeds are proposals as well, so naming them as built in leaves Belhar as the only
    // one still waiting.
    const QSet<QString> builtIn{QStringLiteral("apostles-creed"), QStringLiteral("nicene-creed")};
    ConfessionCatalogDerived without = deriveConfessionCatalog({catalogRow("heidelberg-catechism")}, {}, {}, builtIn);
    ASSERT_EQ(without.queued.size(), 1);
    EXPECT_EQ(without.queued[0].id, QStringLiteral("belhar-confession"));
    EXPECT_EQ(without.permissionCount, 1);
    EXPECT_EQ(without.proofPendingCount, 0);

    // The catalogue now lists Belhar itself. Together with the two built-in creeds that accounts
    // for all three proposals, so the queue and its counts are empty.
    const ConfessionCatalogDerived with = deriveConfessionCatalog({catalogRow("belhar-confession")}, {}, {}, builtIn);
    EXPECT_TRUE(with.queued.isEmpty());
    EXPECT_EQ(with.permissionCount, 0);

    // Nothing built in: all three wait, two of them for their proofs.
    const ConfessionCatalogDerived bare = deriveConfessionCatalog({}, {}, {}, {});
    EXPECT_EQ(bare.queued.size(), 3);
    // The third of the queued proposals is Belhar, which waits for permission and is counted
    // separately.
    EXPECT_EQ(bare.proofPendingCount, 2);
}

TEST(ConfessionCatalogView, InstalledAndNarrationCountsAndTheDownloadAllList)
{
    const QList<ConfessionCatalogEntry> listed{
        catalogRow("heidelberg-catechism"), catalogRow("belgic-confession"), catalogRow("canons-of-dort")};
    // One installed document the catalogue no longer lists still counts as installed.
    const QSet<QString> installed{QStringLiteral("belgic-confession"), QStringLiteral("withdrawn-confession")};
    // The predicate answers yes for a document whose text is not installed: narration and text are
    // tracked apart, so canons-of-dort appears both as not installed and as having its narration.
    const ConfessionCatalogDerived derived
        = deriveConfessionCatalog(listed, installed, [](const QString &id) { return id == QLatin1String("canons-of-dort"); }, {});
    EXPECT_EQ(derived.installedIds.size(), 2);
    // This list starts from the catalogue's rows and takes out the installed ones, so it keeps the
    // catalogue's order and a withdrawn id can never enter it.
    EXPECT_EQ(ids(derived.notInstalled), (QStringList{"heidelberg-catechism", "canons-of-dort"}));
    EXPECT_EQ(derived.narrationDownloadedIds, QSet<QString>{QStringLiteral("canons-of-dort")});
}

TEST(ConfessionCatalogView, SizesAcrossTheirThresholds)
{
    // The unit is chosen from the exact byte count and the number is rounded afterwards. 1048575
    // bytes is just under 1 MB, so it stays in KB and rounds up to "1024 KB". Only GB carries a
    // decimal: 1610612736 / 1073741824 = 1.5.
    const std::pair<qint64, const char *> cases[] = {
        {0, "0 KB"},
        {524288, "512 KB"},
        {1048575, "1024 KB"},
        {1048576, "1 MB"},
        {1073741823, "1024 MB"},
        {1073741824, "1.0 GB"},
        {1610612736, "1.5 GB"},
    };
    for (const auto &[bytes, text] : cases) {
        EXPECT_EQ(confessionCatalogSize(bytes), QString::fromUtf8(text)) << bytes;
    }
}

TEST(ConfessionCatalogView, LiveCardsChipsAndPartStates)
{
    // A size of 0 is a known value meaning there is no narration, so it earns a chip of its own
    // and makes the part unavailable.
    ConfessionCatalogEntry silent = catalogRow("heidelberg-catechism", 0);
    silent.tradition = QStringLiteral("Reformed");
    // The four flags are installed, text busy, narration downloaded and narration busy, followed
    // by the progress. They are all plain bools, so a swapped pair would compile unnoticed.
    const ConfessionCatalogCardModel noNarration = confessionLiveCard(silent, false, false, false, false, 0);
    EXPECT_EQ(noNarration.statChips(), (QStringList{"4 sections", "9 proof texts", "no narration"}));
    EXPECT_EQ(noNarration.narrationState(), LibraryPartState::unavailable);
    // The second argument is true here, so it is the unavailable state alone that blocks the tap.
    EXPECT_FALSE(libraryPartTappable(noNarration.narrationState(), true));
    EXPECT_EQ(noNarration.description, QStringLiteral("Remote document available."));
    EXPECT_EQ(noNarration.metaChips(), (QStringList{"confession", "Reformed"}));

    // No size known: no narration statistic, but the narration can still be had.
    const ConfessionCatalogCardModel unknown = confessionLiveCard(catalogRow("belgic-confession"), false, false, false, false, 0);
    EXPECT_EQ(unknown.statChips(), (QStringList{"4 sections", "9 proof texts"}));
    EXPECT_EQ(unknown.narrationState(), LibraryPartState::available);
    EXPECT_EQ(unknown.metaChips(), QStringList{"confession"}) << "the kind shows even alone";

    struct Case
    {
        bool installed, textBusy, downloaded, narrationBusy;
        LibraryPartState text, narration;
    };
    // The rows are idle, busy and finished, with text and narration moving together. The busy row
    // has nothing installed yet, so it also shows that a running job does not turn canInstall off.
    const Case cases[] = {
        {false, false, false, false, LibraryPartState::available, LibraryPartState::available},
        {false, true, false, true, LibraryPartState::busy, LibraryPartState::busy},
        {true, false, true, false, LibraryPartState::installed, LibraryPartState::installed},
    };
    for (const Case &c : cases) {
        // The size is known and not 0, so the narration can be had. The progress of 0.4 is passed
        // in every row and must not affect a state by itself: the idle row stays available.
        const ConfessionCatalogCardModel card
            = confessionLiveCard(catalogRow("canons-of-dort", 2'500'000), c.installed, c.textBusy, c.downloaded, c.narrationBusy, 0.4);
        EXPECT_EQ(card.textState(), c.text);
        EXPECT_EQ(card.narrationState(), c.narration);
        EXPECT_EQ(card.canInstall, !c.installed);
        EXPECT_EQ(card.canRemove, c.installed);
    }
}

TEST(ConfessionCatalogView, TheBelharProposalCard)
{
    // Proposals are picked by position, with a creed at 0 and Belhar at 2, so reordering the
    // proposals breaks this test.
    const ConfessionCatalogCardModel card = confessionProposalCard(confessionCatalogProposals().at(2));
    EXPECT_EQ(card.abbreviation, QStringLiteral("Belhar"));
    EXPECT_EQ(card.statusLabel, QStringLiteral("Permission required"));
    EXPECT_EQ(card.tone, ConfessionCatalogStatusTone::blocked);
    // The chips are compared as a list, so their order on the card is fixed too, with the source
    // last.
    EXPECT_EQ(card.metaChips(), (QStringList{"Restricted source", "confession", "Reformed", "20th century", kConfessionProposalSource}));
    EXPECT_TRUE(card.statChips().isEmpty());
    // A proposal has no document behind it yet, so its card shows no statistics and offers nothing
    // to press.
    EXPECT_FALSE(card.hasActions());
    const ConfessionCatalogCardModel creed = confessionProposalCard(confessionCatalogProposals().at(0));
    EXPECT_EQ(creed.statusLabel, QStringLiteral("Proof texts pending"));
    EXPECT_EQ(creed.tone, ConfessionCatalogStatusTone::pending);
    EXPECT_EQ(creed.trackLabel, std::optional<QString>(QStringLiteral("Public-domain track")));
}
