/*
 * Checks how several appearances of one hymn, each possibly from a different hymnal, are merged
 * into a single lookup card. The helpers build results that share the hymn "h1" and vary in
 * hymnal, tradition, links and scripture reference. The tests then follow those results through
 * the range text, the subtitles, the choice of recordings and links, and the platform buttons.
 */
#include "features/bible/domain/hymn_lookup_card_rules.h"

#include <gtest/gtest.h>

namespace {

// Without a hymnal the result carries no source at all, and the tradition argument is ignored.
// With a hymnal but no tradition, the source says "unknown", which the tradition list is expected
// to leave out.
HymnLookupResult cardResult(std::optional<QString> hymnal, std::optional<QString> tradition = std::nullopt)
{
    HymnLookupResult result;
    result.hymn.id = QStringLiteral("h1");
    result.hymn.title = QStringLiteral("How Firm a Foundation");
    result.scriptureRef.bookId = QStringLiteral("romans");
    result.scriptureRef.chapterStart = 8;
    if (hymnal) {
        result.hymnal = HymnalSource{*hymnal, *hymnal, *hymnal + QStringLiteral(" Hymnal"), tradition.value_or(QStringLiteral("unknown"))};
    }
    return result;
}

HymnExternalLink cardLink(HymnPlatform platform, int order)
{
    // The order is also put into the address, so links with different orders differ in their
    // address as well.
    return HymnExternalLink{QStringLiteral("h1"), platform, QStringLiteral("https://example.org/%1").arg(order), std::nullopt, order};
}

HymnScriptureRef cardRef(int chapterStart, std::optional<int> verseStart, std::optional<int> chapterEnd, std::optional<int> verseEnd)
{
    HymnScriptureRef ref;
    ref.bookId = QStringLiteral("nahum");
    ref.chapterStart = chapterStart;
    ref.verseStart = verseStart;
    ref.chapterEnd = chapterEnd;
    ref.verseEnd = verseEnd;
    return ref;
}

} // namespace

TEST(HymnLookupCardRules, ScriptureRangesPrintTheirSpan)
{
    // An end that adds nothing is not printed: an end verse equal to the start gives "5:3", and an
    // end chapter equal to the start gives "5:3–7". When the chapter changes, the book name is
    // repeated on both sides, and without a verse just the chapter is shown.
    const struct
    {
        HymnScriptureRef ref;
        QString expected;
    } cases[] = {
        {cardRef(5, 3, std::nullopt, 3), QStringLiteral("Nahum 5:3 · primary")},
        {cardRef(5, 3, std::nullopt, std::nullopt), QStringLiteral("Nahum 5:3 · primary")},
        {cardRef(5, 3, std::nullopt, 7), QStringLiteral("Nahum 5:3–7 · primary")},
        {cardRef(5, 3, 5, 7), QStringLiteral("Nahum 5:3–7 · primary")},
        {cardRef(5, 3, 6, 2), QStringLiteral("Nahum 5:3 – Nahum 6:2 · primary")},
        {cardRef(5, std::nullopt, std::nullopt, std::nullopt), QStringLiteral("Nahum 5 · primary")},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(formatHymnScriptureRange(c.ref), c.expected);
    }
    // The suffix follows the reference's own type, and the id "1-john" is turned into a display
    // name.
    HymnScriptureRef allusion = cardRef(1, std::nullopt, std::nullopt, std::nullopt);
    allusion.bookId = QStringLiteral("1-john");
    allusion.refType = QStringLiteral("allusion");
    EXPECT_EQ(formatHymnScriptureRange(allusion), QStringLiteral("1 John 1 · allusion"));
}

TEST(HymnLookupCardRules, TraditionsAndSubtitles)
{
    const QList<HymnLookupResult> results
        = {cardResult(QStringLiteral("TPH"), QStringLiteral("Reformed")), cardResult(QStringLiteral("LSB"), QStringLiteral("Lutheran")),
            cardResult(std::nullopt), cardResult(QStringLiteral("OH")), cardResult(QStringLiteral("TH"), QStringLiteral("Reformed"))};
    // Five results give two traditions, in order of first appearance: the second Reformed is a
    // duplicate, one result has no hymnal, and OH has the "unknown" tradition.
    EXPECT_EQ(uniqueHymnTraditions(results), QStringList({QStringLiteral("Reformed"), QStringLiteral("Lutheran")}));

    HymnLookupResult tuned = results[0];
    tuned.tune = Tune{QStringLiteral("foundation"), QStringLiteral("FOUNDATION")};
    EXPECT_EQ(hymnTrackSubtitle(tuned), QStringLiteral("TPH · FOUNDATION"));
    EXPECT_EQ(hymnTrackSubtitle(results[0]), QStringLiteral("TPH"));
    HymnLookupResult tuneOnly = results[2];
    tuneOnly.tune = tuned.tune;
    EXPECT_EQ(hymnTrackSubtitle(tuneOnly), QStringLiteral("FOUNDATION"));
    // With neither hymnal nor tune there is no subtitle at all, rather than an empty one, and no
    // stray separator.
    EXPECT_EQ(hymnTrackSubtitle(results[2]), std::nullopt);

    HymnLookupCardModel psalm = hymnLookupCardModel({results[2]}, std::nullopt);
    EXPECT_EQ(psalm.psalmPill(), std::nullopt);
    // The pill is worked out from the hymn when it is asked for, so changing the model after it
    // was built is enough to make it appear.
    psalm.hymn.kind = HymnKind::psalm;
    psalm.hymn.psalmNumber = 23;
    EXPECT_EQ(psalm.psalmPill(), QStringLiteral("Psalm 23"));
    EXPECT_TRUE(psalm.traditions.isEmpty());
}

// The first result has no audio, so the card must look past it. The track's subtitle then comes
// from the result that supplied the recording, "OH · FOUNDATION", not from the TPH entry that
// heads the list.
TEST(HymnLookupCardRules, RecordingsComeFromTheFirstAppearanceThatHasThem)
{
    HymnLookupResult bare = cardResult(QStringLiteral("TPH"), QStringLiteral("Reformed"));
    HymnLookupResult recorded = cardResult(QStringLiteral("OH"));
    recorded.tune = Tune{QStringLiteral("foundation"), QStringLiteral("FOUNDATION")};
    recorded.audioUrl = QStringLiteral("https://example.org/choir.mp3");
    recorded.organAudioUrl = QStringLiteral("https://example.org/organ.mp3");
    // Both results get the same two links, so the single Spotify link expected below also shows
    // that repeated links are merged.
    bare.externalLinks = recorded.externalLinks = {cardLink(HymnPlatform::hymnary, 0), cardLink(HymnPlatform::spotify, 1)};

    const HymnLookupCardModel card = hymnLookupCardModel({bare, recorded}, QStringLiteral("portrait.jpg"));
    // Asserted, not expected, because the lines below dereference the track.
    ASSERT_TRUE(card.choirTrack);
    EXPECT_EQ(card.choirTrack->uri, QStringLiteral("https://example.org/choir.mp3"));
    EXPECT_EQ(card.choirTrack->author, QStringLiteral("OH · FOUNDATION"));
    EXPECT_EQ(card.choirTrack->id, QStringLiteral("h1"));
    EXPECT_EQ(card.choirTrack->hymnId, QStringLiteral("h1"));
    EXPECT_TRUE(card.choirTrack->aiChoir);
    EXPECT_EQ(card.choirTrack->kind, HymnTrack::kHymn);
    EXPECT_EQ(card.choirTrack->artwork, QStringLiteral("portrait.jpg"));
    EXPECT_TRUE(card.choirTrack->instruments.isEmpty());
    // No piano recording was given, so its address stays empty while the organ's is filled; the
    // two are independent.
    EXPECT_EQ(card.pianoUrl, QString());
    EXPECT_EQ(card.organUrl, QStringLiteral("https://example.org/organ.mp3"));
    EXPECT_EQ(card.instrumentSubtitle, QStringLiteral("OH · FOUNDATION"));
    // Beside the app's own recordings the Hymnary page is left out.
    EXPECT_EQ(card.links, (QList<HymnExternalLink>{cardLink(HymnPlatform::spotify, 1)}));

    // With no recording in the list there is no track, and the Hymnary link is kept, so the links
    // match the input unchanged.
    const HymnLookupCardModel silent = hymnLookupCardModel({bare}, std::nullopt);
    EXPECT_FALSE(silent.choirTrack);
    EXPECT_FALSE(silent.hasInstruments());
    EXPECT_EQ(silent.links, bare.externalLinks);
}

TEST(HymnLookupCardRules, PlatformButtons)
{
    EXPECT_EQ(hymnPlatformMeta(HymnPlatform::spotify).label, QStringLiteral("Spotify"));
    EXPECT_EQ(hymnPlatformMeta(HymnPlatform::spotify).color, 0xFF1DB954u);
    EXPECT_EQ(hymnPlatformMeta(HymnPlatform::other).label, QStringLiteral("Listen"));
    HymnExternalLink link = cardLink(HymnPlatform::youtube, 0);
    EXPECT_EQ(hymnLinkTooltip(link), QStringLiteral("Listen on YouTube"));
    // The performer is appended after a dash when there is one; the check above covers a link
    // without one.
    link.performer = QStringLiteral("Cantus");
    EXPECT_EQ(hymnLinkTooltip(link), QStringLiteral("Listen on YouTube — Cantus"));
}
