/*
 * Checks that a study pack is read just when its format is "study-pack-v1", and how its lists are
 * decoded. A missing, null or unknown format raises a format error with a readable message,
 * whereas values of the wrong type raise a decode error. Topic lists are more forgiving: unusable
 * parts are skipped and the rest is kept.
 */
#include "models/study_pack.h"

#include "test_support.h"
#include "utils/errors.h"

#include <gtest/gtest.h>

TEST(StudyPackTest, OnlyItsOwnFormatIsRead)
{
    struct Case
    {
        const char *json;
        QString message;
    };
    const QList<Case> cases = {
        {R"({"passages":[]})", "Unsupported study pack format: (missing)"},
        {R"({"format":null})", "Unsupported study pack format: (missing)"},
        {R"({"format":"study-pack-v2"})", "Unsupported study pack format: study-pack-v2"},
    };
    for (const Case &c : cases) {
        // The message is part of what is checked, so the error is caught and compared.
        try {
            StudyPack::fromJson(parseJson(QByteArray(c.json)));
            ADD_FAILURE() << c.json;
        } catch (const FormatError &error) {
            EXPECT_EQ(error.message(), c.message);
        }
    }
    // A numeric format fails as a wrong type before it can be judged as an unsupported one.
    EXPECT_THROW(StudyPack::fromJson(parseJson(QByteArray(R"({"format":1})"))), JsonDecodeError);
    EXPECT_THROW(StudyPack::fromJson(parseJson(QByteArray(R"({"format":"study-pack-v1","notes":[1]})"))), JsonDecodeError);
    EXPECT_THROW(StudyPack::fromJson(parseJson(QByteArray(R"({"format":"study-pack-v1","notes":{}})"))), JsonDecodeError);
    // A null list counts as an empty one, unlike the object refused above.
    EXPECT_TRUE(StudyPack::fromJson(parseJson(QByteArray(R"({"format":"study-pack-v1","markups":null})"))).isEmpty());
}

TEST(StudyPackTest, RecordsAndTopicListsAreRead)
{
    const StudyPack pack = StudyPack::fromJson(parseJson(QByteArray(R"({"format":"study-pack-v1",
        "passages":[{"id":"john_3_16","reference":{"book":"John","chapter":3,"verseStart":16,"verseEnd":null},"text":"For God","verses":[]}],
        "passageTopics":{"john_3_16":["grace",7,"love"],"rom_5_8":"grace","gen_1_1":[]}})")));
    EXPECT_FALSE(pack.isEmpty());
    ASSERT_EQ(pack.passages.size(), 1);
    EXPECT_EQ(pack.passages[0].translationId, "kjv");
    // The bare text for "rom_5_8" is not a list, so that passage is dropped. The empty list of
    // "gen_1_1" still keeps its passage.
    EXPECT_EQ(pack.passageTopics.passageIds(), (QStringList{"john_3_16", "gen_1_1"}));
    // The 7 between the two topics is skipped without failing the list.
    EXPECT_EQ(pack.passageTopics.value("john_3_16"), (QStringList{"grace", "love"}));
}
