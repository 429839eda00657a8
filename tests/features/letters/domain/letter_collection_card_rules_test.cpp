/*
 * Checks the rules that turn a letter collection's download state, byte sizes and narration counts
 * into card states, chips, button labels and removal messages. The rules are plain functions
 * called with literal values, so the tests share no state and may run in any order. Throughout, a
 * missing value and a zero mean different things: an unknown size is left out or given the benefit
 * of the doubt, while a size of 0 means there is no narration.
 */
#include "features/letters/domain/letter_collection_card_rules.h"

#include "services/bible/reference_format.h"

#include <gtest/gtest.h>

TEST(LetterCollectionCardRulesTest, NarrationStatusOfACollection)
{
    using Status = LetterCollectionAudioStatus;
    struct Case
    {
        const char *name;
        bool busy;
        bool installed;
        std::optional<Status> status;
        LibraryPartState expected;
    };
    // The rows follow the order of precedence. Busy wins even over a full 5 of 5, and a collection
    // that is not installed is unavailable whatever its status says. After that the counts decide:
    // 0 of 0 is unavailable, 2 of 5 available, 5 of 5 installed.
    const QList<Case> cases = {
        {"downloading or removing", true, true, Status{5, 5}, LibraryPartState::busy},
        {"not installed", false, false, Status{5, 5}, LibraryPartState::unavailable},
        {"no status", false, true, std::nullopt, LibraryPartState::unavailable},
        {"no bodies", false, true, Status{0, 0}, LibraryPartState::unavailable},
        {"two of five", false, true, Status{2, 5}, LibraryPartState::available},
        {"five of five", false, true, Status{5, 5}, LibraryPartState::installed},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(letterCollectionAudioState(c.busy, c.installed, c.status), c.expected) << c.name;
    }
}

TEST(LetterCollectionCardRulesTest, SizeLineOpenLabelAndChips)
{
    const qint64 text = 1468006;
    const qint64 audio = 40055603;
    // Expected sizes go through formatByteSize(), so this test fixes the wording and the
    // separator, not how a number is rounded.
    EXPECT_EQ(letterCollectionSizeLine(text, audio), formatByteSize(text) + " text · " + formatByteSize(audio) + " narration");
    EXPECT_EQ(letterCollectionSizeLine(text, 0), formatByteSize(text) + " text · no narration");
    EXPECT_EQ(letterCollectionSizeLine(std::nullopt, 0), QStringLiteral("no narration"));
    EXPECT_EQ(letterCollectionSizeLine(text, std::nullopt), formatByteSize(text) + " text");
    EXPECT_EQ(letterCollectionSizeLine(std::nullopt, std::nullopt), QString());

    // Unknown narration counts as having it; only a size of exactly 0 is none.
    EXPECT_EQ(letterCollectionOpenLabel(std::nullopt), QStringLiteral("Read & listen"));
    EXPECT_EQ(letterCollectionOpenLabel(audio), QStringLiteral("Read & listen"));
    EXPECT_EQ(letterCollectionOpenLabel(0), QStringLiteral("Read letters"));
    // A size of 0 overrides the installed state, while an unknown size lets the given state
    // through.
    EXPECT_EQ(letterCollectionNarrationChipState(0, LibraryPartState::installed), LibraryPartState::unavailable);
    EXPECT_EQ(letterCollectionNarrationChipState(std::nullopt, LibraryPartState::available), LibraryPartState::available);
    // Tapping the chip removes only when there is narration and it is fully installed; either one
    // alone is not enough.
    EXPECT_TRUE(letterCollectionNarrationChipRemoves(audio, LibraryPartState::installed));
    EXPECT_FALSE(letterCollectionNarrationChipRemoves(audio, LibraryPartState::available));
    EXPECT_FALSE(letterCollectionNarrationChipRemoves(0, LibraryPartState::installed));

    EXPECT_EQ(letterCollectionTextState(true, false, false), LibraryPartState::busy);
    // Either of the first two flags makes the text busy, even when it is already installed.
    EXPECT_EQ(letterCollectionTextState(false, true, true), LibraryPartState::busy);
    EXPECT_EQ(letterCollectionTextState(false, false, true), LibraryPartState::installed);
    EXPECT_EQ(letterCollectionTextState(false, false, false), LibraryPartState::available);
}

TEST(LetterCollectionCardRulesTest, RemovalTextsAndTheNarrationButton)
{
    EXPECT_EQ(letterNarrationRemovalName(QStringLiteral("Cyprian of Carthage")), QStringLiteral("Cyprian of Carthage narration"));
    EXPECT_EQ(letterNarrationRemovalMessage(QStringLiteral("Cyprian of Carthage")),
        QStringLiteral("The narration for Cyprian of Carthage will be deleted from this device. The letters themselves stay."));
    EXPECT_EQ(letterCollectionRemovalMessage(QStringLiteral("Cyprian of Carthage"), 1),
        QStringLiteral("Cyprian of Carthage's letters and their narration will no longer be available offline."));
    // A 0 here gives no message at all, not a message with the narration left out.
    EXPECT_EQ(letterCollectionRemovalMessage(QStringLiteral("Cyprian of Carthage"), 0), std::nullopt);

    struct Case
    {
        int records;
        std::optional<QString> label;
    };
    // The label counts what is still to fetch: 10 letters less 7 records leaves 3. With 12 records
    // for 10 letters nothing is left, so there is no button, not a negative count.
    for (const Case &c : {Case{10, std::nullopt}, Case{12, std::nullopt}, Case{7, QStringLiteral("Download narration (3 letters)")},
             Case{9, QStringLiteral("Download narration (1 letters)")}}) {
        EXPECT_EQ(letterNarrationButtonLabel(false, 0, 0, 10, c.records), c.label) << c.records;
    }
    EXPECT_EQ(letterNarrationButtonLabel(false, 0, 0, 0, 0), std::nullopt);
    EXPECT_EQ(letterNarrationButtonLabel(true, 1, 4, 10, 10), QStringLiteral("Downloading narration — 1 of 4…"));
    // A running download with a total of 0 leaves the count out instead of showing "0 of 0".
    EXPECT_EQ(letterNarrationButtonLabel(true, 0, 0, 10, 3), QStringLiteral("Downloading narration…"));
}
