// The user's own links of letters to passages and of letter sections to topics: the keys
// they write and the values they refuse.

#include "models/letters/personal_letter_links.h"

#include "test_support.h"

#include <gtest/gtest.h>

TEST(PersonalLetterLinks, WriteTheirKeysAndReadThemBack)
{
    // A local time with milliseconds, since the written form below carries ".890" and no zone
    // suffix.
    const QDateTime created(QDate(2026, 3, 4), QTime(5, 6, 7, 890), Qt::LocalTime);
    PersonalLetterRef ref{QStringLiteral("r1"), QStringLiteral("l1"), QStringLiteral("ROM"), 8, 28, 8, 30, std::nullopt, std::nullopt, created};
    // Comparing bytes fixes the key order too, and shows that an unset section id and label are
    // left out, not written as null.
    EXPECT_EQ(toJsonBytes(ref.toJson()),
        QByteArrayLiteral(R"({"id":"r1","letterId":"l1","bookId":"ROM","chapterStart":8,"verseStart":28,"chapterEnd":8,"verseEnd":30,)"
                          R"("createdAt":"2026-03-04T05:06:07.890"})"));
    EXPECT_EQ(PersonalLetterRef::fromJson(ref.toJson()), ref);
    ref.sectionId = QStringLiteral("s2");
    ref.sectionLabel = QStringLiteral("Greeting");
    const Json withSection = ref.toJson();
    // Eight keys are written without a section, and its id and label bring the count to ten.
    EXPECT_EQ(withSection.size(), 10U);
    EXPECT_EQ(PersonalLetterRef::fromJson(withSection), ref);
    Json textEnd = withSection;
    // A number in quotes is refused, not converted.
    textEnd["verseEnd"] = "30";
    EXPECT_THROW(PersonalLetterRef::fromJson(textEnd), JsonDecodeError);
    Json badTime = withSection;
    badTime["createdAt"] = "yesterday";
    EXPECT_THROW(PersonalLetterRef::fromJson(badTime), JsonDecodeError);

    PersonalLetterTopic topic{QStringLiteral("t1"), QStringLiteral("l1"), QStringLiteral("s2"), std::nullopt, QStringLiteral("grace"), created};
    EXPECT_EQ(toJsonBytes(topic.toJson()),
        QByteArrayLiteral(R"({"id":"t1","letterId":"l1","sectionId":"s2","topicId":"grace","createdAt":"2026-03-04T05:06:07.890"})"));
    EXPECT_EQ(PersonalLetterTopic::fromJson(topic.toJson()), topic);
    // The label is optional for a topic, so the record has to survive the round trip both without
    // it and with it.
    topic.sectionLabel = QStringLiteral("Greeting");
    EXPECT_EQ(PersonalLetterTopic::fromJson(topic.toJson()), topic);
    Json withoutSection = topic.toJson();
    withoutSection.erase("sectionId");
    // A plain throw check could not look at the error, and here the error must also name the
    // missing key.
    try {
        PersonalLetterTopic::fromJson(withoutSection);
        ADD_FAILURE() << "a topic without its section was read";
    } catch (const JsonDecodeError &error) {
        EXPECT_EQ(error.key(), QStringLiteral("sectionId"));
    }
}
