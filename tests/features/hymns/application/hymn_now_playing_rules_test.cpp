// The now-playing rules: the layout by window size, the faces a sheet offers and the one
// it shows, times and slider bounds, reference labels, queue labels and the toaster's card.

#include "features/hymns/application/hymn_now_playing_rules.h"
#include "models/hymns/hymn.h"
#include "services/audio/hymn_track.h"
#include "services/hymns/hymn_score_map.h"
#include "utils/json.h"

#include <gtest/gtest.h>

using namespace std::chrono_literals;

namespace {

// Builds the map through the real parser, so each case holds just the parts it asks for. A usable
// map gets one system and two cursor points, and a roll gets two notes with syllables. Passing 0
// for passMs gives a map without a pass length.
std::shared_ptr<const HymnScoreMap> rulesMap(bool usable, bool roll, int passMs = 10000)
{
    Json map{{"format", "hymn-scoremap-v1"}, {"w", 800}, {"h", 400}, {"durationMs", 10000}, {"passMs", passMs}};
    if (usable) {
        map["systems"] = Json::parse(R"([{"y": 10, "h": 100}])");
        map["cursor"] = Json::parse(R"([{"f": 0, "x": 100, "sys": 0}, {"f": 0.5, "x": 300, "sys": 0}])");
    }
    if (roll) {
        map["roll"] = Json::parse(R"({"notes": [[0, 500, 60, 0], [500, 1000, 62, 0]], "syl": [[[0, "A"], [1, "maz"]]]})");
    }
    return HymnScoreMap::parse(toJsonBytes(map));
}

// The queue gets one address per item, so a length of 0 leaves it empty. The chapter is that of
// the first item; later items count up from it.
HymnTrack rulesQueueTrack(const QString &kind, int length, int chapter = 0)
{
    HymnTrack track;
    track.id = kind + QStringLiteral(":x");
    track.kind = kind;
    track.chapter = chapter;
    for (int i = 0; i < length; ++i) {
        track.queue << QStringLiteral("https://host/%1.mp3").arg(i);
    }
    return track;
}

} // namespace

// The expected flags are, in order, landscape, compact and scrub row in the header. Landscape
// needs a width strictly above the height. Full screen is compact in either shape, but the scrub
// row moves up only in full screen landscape from 560 wide: 559 keeps it below, 560 moves it.
TEST(HymnNowPlayingLayout, FollowsTheWindowShapeAndFullScreen)
{
    struct Case
    {
        int w, h;
        bool full;
        HymnNowPlayingLayout expected;
    };
    const Case cases[] = {
        {420, 860, false, {false, false, false}}, // phone portrait
        {860, 420, false, {true, true, false}}, // phone landscape: compact, transport below
        {1400, 900, false, {true, false, false}}, // desktop window
        {1400, 900, true, {true, true, true}}, // full screen landscape: the scrub row in the header
        {559, 500, true, {true, true, false}}, // full screen landscape under 560 wide
        {560, 500, true, {true, true, true}}, {500, 800, true, {false, true, false}}, // full screen portrait
        {800, 800, false, {false, false, false}}, // square is not landscape
    };
    for (const Case &c : cases) {
        EXPECT_EQ(HymnNowPlayingLayout::decide(c.w, c.h, c.full), c.expected) << c.w << "x" << c.h << " full " << c.full;
    }
}

// Faces come in a fixed order, and the portrait is offered only where there is no sheet: the first
// case has artwork too, yet lists no portrait. Words of nothing but white space and an empty
// picture address count as absent. Notes depend on the roll and pass length alone, not on a page.
TEST(HymnSheetContent, OffersFacesByWhatTheHymnHas)
{
    const QString svg = QStringLiteral("<svg/>");
    const QString words = QStringLiteral("1. Amazing grace");
    const QString art = QStringLiteral("https://host/a.jpg");
    using V = HymnSheetView;
    struct Case
    {
        HymnSheetContent content;
        QList<V> faces;
    };
    const Case cases[] = {
        {{svg, rulesMap(true, true), words, art}, {V::Sheet, V::Notes, V::Lyrics}},
        {{svg, rulesMap(true, false), std::nullopt, std::nullopt}, {V::Sheet}},
        // A page without a usable map is no score: the portrait comes in.
        {{svg, rulesMap(false, false), words, art}, {V::Lyrics, V::Portrait}},
        {{std::nullopt, nullptr, words, art}, {V::Lyrics, V::Portrait}},
        {{std::nullopt, nullptr, QStringLiteral("  \n"), QString()}, {}},
        // A roll needs a pass length.
        {{std::nullopt, rulesMap(false, true, 0), std::nullopt, std::nullopt}, {}},
        {{std::nullopt, rulesMap(false, true), std::nullopt, std::nullopt}, {V::Notes}},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(c.content.offeredFaces(), c.faces) << HymnSheetViews::listKey(c.faces).toStdString();
    }
}

// The arguments are the faces offered, the one chosen for now and the preferred one. A chosen or
// preferred face counts only if it is among those offered.
TEST(HymnNowPlaying, ShowsTheChosenThenPreferredThenNotesThenTheFirstFace)
{
    using V = HymnSheetView;
    const QList<V> all{V::Sheet, V::Notes, V::Lyrics};
    EXPECT_EQ(HymnNowPlaying::faceShown(all, V::Lyrics, V::Sheet), V::Lyrics);
    EXPECT_EQ(HymnNowPlaying::faceShown(all, std::nullopt, V::Sheet), V::Sheet);
    // A preferred face the hymn does not offer falls back to notes, then to the first.
    EXPECT_EQ(HymnNowPlaying::faceShown(all, V::Portrait, V::Portrait), V::Notes);
    // Sheet is preferred but not offered and there are no notes either, so the first face of the
    // list is taken.
    EXPECT_EQ(HymnNowPlaying::faceShown({V::Lyrics, V::Portrait}, std::nullopt, V::Sheet), V::Lyrics);
    // With nothing offered the answer is still a face, so a caller needs no empty case.
    EXPECT_EQ(HymnNowPlaying::faceShown({}, std::nullopt, std::nullopt), V::Sheet);
}

// Minutes wrap at the hour: 3725 s is 62 min 5 s, and 62 leaves 2, hence 02:05. Slider values are
// in milliseconds.
TEST(HymnNowPlaying, FormatsTimesAndBoundsTheSlider)
{
    EXPECT_EQ(HymnNowPlaying::formatTime(65s), "01:05");
    EXPECT_EQ(HymnNowPlaying::formatTime(0ms), "00:00");
    EXPECT_EQ(HymnNowPlaying::formatTime(3725s), "02:05"); // hours are not shown
    // An unknown length gives a maximum of 1, so the slider's range is never empty.
    EXPECT_EQ(HymnNowPlaying::sliderMax(0ms), 1);
    EXPECT_EQ(HymnNowPlaying::sliderMax(180500ms), 180500);
    // The value is held within the same bounds: 5000 ms against a length of 0 stops at the maximum
    // of 1, and a negative position becomes 0.
    EXPECT_EQ(HymnNowPlaying::sliderValue(5s, 0ms), 1);
    EXPECT_EQ(HymnNowPlaying::sliderValue(-3ms, 10s), 0);
}

// Two references of a hymn are repeats when book, chapter and first verse agree, whatever their
// last verse. The first one met is kept, and the order of the list stays.
TEST(HymnNowPlaying, LabelsReferencesAndDropsRepeatsOfTheSameStart)
{
    const auto ref = [](QString hymn, QString book, int chapter, std::optional<int> verse, std::optional<int> last) {
        HymnScriptureRef r;
        r.hymnId = std::move(hymn);
        r.bookId = std::move(book);
        r.chapterStart = chapter;
        r.verseStart = verse;
        r.verseEnd = last;
        return r;
    };
    EXPECT_EQ(HymnNowPlaying::referenceLabel(ref("h", "Mt", 26, 36, 45)), "Mt 26:36-45");
    // A range that ends on its first verse is written as that single verse.
    EXPECT_EQ(HymnNowPlaying::referenceLabel(ref("h", "Ps", 23, 1, 1)), "Ps 23:1");
    // Without a first verse the whole chapter is meant, and the last verse is ignored.
    EXPECT_EQ(HymnNowPlaying::referenceLabel(ref("h", "Ps", 23, std::nullopt, 4)), "Ps 23");

    // Of the five, Lk belongs to another hymn and the third starts at Mt 26:36 like the first, so
    // three remain. Mt 26 without a verse is a start of its own and stays.
    const QList<HymnScriptureRef> all{ref("h", "Mt", 26, 36, 45), ref("g", "Lk", 22, 39, 46), ref("h", "Mt", 26, 36, 40),
        ref("h", "Mk", 14, 32, 41), ref("h", "Mt", 26, std::nullopt, std::nullopt)};
    const QList<HymnScriptureRef> kept = HymnNowPlaying::referencesOf(all, QStringLiteral("h"));
    QStringList labels;
    for (const HymnScriptureRef &r : kept) {
        labels << HymnNowPlaying::referenceLabel(r);
    }
    EXPECT_EQ(labels, (QStringList{"Mt 26:36-45", "Mk 14:32-41", "Mt 26"}));
}

// The index is first held within the queue, then added to the chapter: 9 in a queue of 3 becomes
// 2, and 3 + 2 gives Chapter 5. Other kinds count sections from 1, so -2 becomes 0 and reads as
// Section 1. An empty queue has no label.
TEST(HymnNowPlaying, LabelsTheQueueItemBeingRead)
{
    struct Case
    {
        HymnTrack track;
        int index;
        std::optional<QString> label;
    };
    const Case cases[] = {
        {rulesQueueTrack(HymnTrack::kBible, 3, 3), 0, QStringLiteral("Chapter 3")},
        {rulesQueueTrack(HymnTrack::kBible, 3, 3), 1, QStringLiteral("Chapter 4")},
        {rulesQueueTrack(HymnTrack::kBible, 3, 3), 9, QStringLiteral("Chapter 5")}, // beyond the end: the last
        {rulesQueueTrack(HymnTrack::kLetter, 5), 0, QStringLiteral("Section 1 of 5")},
        {rulesQueueTrack(HymnTrack::kConfession, 5), -2, QStringLiteral("Section 1 of 5")},
        {rulesQueueTrack(HymnTrack::kLetter, 0), 0, std::nullopt},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(HymnNowPlaying::queueLabel(c.track, c.index), c.label) << c.track.kind.toStdString() << " " << c.index;
    }
}

// The second argument asks for confessions to be hidden. It must not touch the other kinds, which
// the loop checks with it switched on.
TEST(HymnNowPlaying, ToasterShowsEveryKindButBibleAndHidesConfessionsWhenAsked)
{
    const auto of = [](const QString &kind) { return std::optional<HymnTrack>(rulesQueueTrack(kind, 1)); };
    EXPECT_FALSE(HymnNowPlaying::toasterShows(std::nullopt, false));
    EXPECT_FALSE(HymnNowPlaying::toasterShows(of(HymnTrack::kBible), false));
    EXPECT_TRUE(HymnNowPlaying::toasterShows(of(HymnTrack::kConfession), false));
    EXPECT_FALSE(HymnNowPlaying::toasterShows(of(HymnTrack::kConfession), true));
    for (const QString &kind : {HymnTrack::kHymn, HymnTrack::kLetter, HymnTrack::kJournal}) {
        EXPECT_TRUE(HymnNowPlaying::toasterShows(of(kind), true)) << kind.toStdString();
    }
}

// The caption names the choir if there is one, or else the instrument when it is the only one
// recorded. The second line joins caption and author with a spaced dot, and leaves the dot out
// when either is missing.
TEST(HymnNowPlaying, CaptionsTheToasterByChoirAndInstruments)
{
    HymnTrack one;
    one.kind = HymnTrack::kHymn;
    one.instruments = HymnInstruments{{"Piano", "a.mp3"}};
    one.instrument = QStringLiteral("Piano");
    one.author = QStringLiteral("John Newton · Meter C.M.");
    EXPECT_EQ(HymnNowPlaying::toasterCaption(one), QStringLiteral("Piano"));
    EXPECT_EQ(HymnNowPlaying::toasterSecondLine(one), "Piano  ·  John Newton · Meter C.M.");

    // With two instruments to pick from the caption goes, although Piano is still the one
    // selected.
    HymnTrack two = one;
    two.instruments = HymnInstruments{{"Piano", "a.mp3"}, {"Organ", "b.mp3"}};
    EXPECT_EQ(HymnNowPlaying::toasterCaption(two), std::nullopt);
    EXPECT_EQ(HymnNowPlaying::toasterSecondLine(two), "John Newton · Meter C.M.");

    // The choir caption holds even with several instruments.
    HymnTrack choir = two;
    choir.aiChoir = true;
    EXPECT_EQ(HymnNowPlaying::toasterSecondLine(choir), "A.I. - rendered choir  ·  John Newton · Meter C.M.");
    choir.author.reset();
    EXPECT_EQ(HymnNowPlaying::toasterSecondLine(choir), "A.I. - rendered choir");
}

TEST(HymnNowPlaying, ChevronRestsForAFifthThenHopsThreeTimes)
{
    EXPECT_DOUBLE_EQ(HymnNowPlaying::chevronLift(0.0), 0.0);
    EXPECT_DOUBLE_EQ(HymnNowPlaying::chevronLift(0.2), 0.0);
    EXPECT_DOUBLE_EQ(HymnNowPlaying::chevronLift(1.0), 0.0);
    // The top of each hop is half-way through its third of the run.
    for (const double top : {0.2 + 0.8 / 6, 0.2 + 0.8 / 2, 0.2 + 0.8 * 5 / 6}) {
        // Compared with a tolerance, since these fractions have no exact binary form.
        EXPECT_NEAR(HymnNowPlaying::chevronLift(top), 3.0, 1e-9) << top;
    }
    // The first hop ends at about 0.467, back at rest height before the second begins.
    EXPECT_NEAR(HymnNowPlaying::chevronLift(0.2 + 0.8 / 3), 0.0, 1e-9);
}
