// The note roll inside a score map: which notes and syllables survive, the stanza lookup,
// flat or sharp names, and the two rows of syllable labels.

#include "services/hymns/hymn_note_roll.h"

#include <gtest/gtest.h>

namespace {

std::optional<HymnNoteRoll> noteRollOf(const char *json)
{
    return HymnNoteRoll::tryParse(Json::parse(json));
}

// A roll of one melody note per pitch.
std::optional<HymnNoteRoll> noteRollOfPitches(const std::vector<int> &pitches)
{
    Json notes = Json::array();
    int at = 0;
    for (const int pitch : pitches) {
        notes.push_back(Json::array({at, at + 100, pitch, 0}));
        at += 100;
    }
    return HymnNoteRoll::tryParse(Json{{"notes", notes}});
}

} // namespace

TEST(HymnNoteRoll, KeepsSoundNotesAndSyllablesOnly)
{
    // No roll at all.
    for (const char *json : {R"({"notes": [[1000, 1000, 60, 0]]})", R"({"notes": [[0, 1, "60", 0], [0, 1, 60, "0"]]})",
             R"({"notes": []})", R"({"notes": {}})", R"({"syl": []})", "[]", "null"}) {
        EXPECT_FALSE(noteRollOf(json)) << json;
    }

    const std::optional<HymnNoteRoll> roll = noteRollOf(R"({
        "notes": [[0, 499.5, 60, 0], [500, 1000, 64.5, 1, 9], [600, 700, 62], [700, 800, 62, 0, "x"], "n", [900, 800, 67, 0],
                  [-2.5, 2.5, 59.4, 0]],
        "syl": [
            [[0, "Hal"], [2, "le"], [2, "lu"], [3, "out of range"], [0], ["1", "text"], [1, 7], "s"],
            "a stanza that is no list",
            [[1.4, "jah"]]
        ]})");
    ASSERT_TRUE(roll);
    EXPECT_EQ(roll->notes(), QList<RollNote>({{0, 500, 60, 0}, {500, 1000, 65, 1}, {-3, 3, 59, 0}})) << "rounded half away from zero";
    EXPECT_EQ(roll->pitches(), QList<int>({59, 60, 65}));
    ASSERT_EQ(roll->syllables().size(), 3);
    EXPECT_EQ(roll->syllables()[0], QList<RollSyllable>({{0, QStringLiteral("Hal")}, {2, QStringLiteral("le")}, {2, QStringLiteral("lu")}}));
    EXPECT_TRUE(roll->syllables()[1].isEmpty()) << "keeps its place";
    EXPECT_EQ(roll->syllablesFor(1), (QMap<int, QString>{{0, QStringLiteral("Hal")}, {2, QStringLiteral("lu")}})) << "the later wins";
    EXPECT_EQ(roll->syllablesFor(3), (QMap<int, QString>{{1, QStringLiteral("jah")}}));
    EXPECT_TRUE(roll->syllablesFor(2).isEmpty());
    EXPECT_TRUE(roll->syllablesFor(0).isEmpty());
    EXPECT_TRUE(roll->syllablesFor(4).isEmpty());

    // Twelve notes: index 12 is past the end.
    Json notes = Json::array();
    for (int i = 0; i < 12; ++i) {
        notes.push_back(Json::array({i * 10, i * 10 + 10, 60, 0}));
    }
    const std::optional<HymnNoteRoll> twelve
        = HymnNoteRoll::tryParse(Json{{"notes", notes}, {"syl", Json::parse(R"([[[12, "love"], [11, "end"]]])")}});
    EXPECT_EQ(twelve->syllablesFor(1), (QMap<int, QString>{{11, QStringLiteral("end")}}));
}

TEST(HymnNoteRoll, NamesAccidentalsAsTheKeySuggests)
{
    struct Case
    {
        std::vector<int> pitches;
        bool flats;
    };
    const std::vector<Case> cases{
        {{70, 63, 68, 66}, true}, // B♭ E♭ A♭ and G♭: flats 3, sharps 1
        {{66, 61, 68}, false}, // F♯ C♯ G♯ without B♭: flats 0, sharps 3
        {{60, 62, 64, 65, 67, 69, 71}, true}, // C major: 0 and 0
        {{66, 70}, true}, // one each
        {{-6, 61, 68}, false}, // a negative pitch is F♯ too
    };
    for (const Case &c : cases) {
        EXPECT_EQ(noteRollOfPitches(c.pitches)->prefersFlats(), c.flats) << ::testing::PrintToString(c.pitches);
    }
}

TEST(HymnNoteRoll, LabelsShareTwoRowsAndMoveRightOnlyWhenBothAreFull)
{
    EXPECT_EQ(placeLyricLabels({0, 10, 20}, {30, 30, 30}), QList<LyricLabelPlace>({{0, 0}, {1, 0}, {0, 16}}));
    // Room on the first row again; then the second row ends sooner.
    EXPECT_EQ(placeLyricLabels({0, 36, 40, 41}, {30, 10, 5, 5}), QList<LyricLabelPlace>({{0, 0}, {0, 0}, {1, 0}, {1, 10}}));
    EXPECT_TRUE(placeLyricLabels({}, {}).isEmpty());
}
