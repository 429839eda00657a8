// The letters saved one by one, read as records: what each derives from its raw letter
// object, and the store's typed view over records that may be damaged.

#include "services/letters/downloaded_letters_store.h"

#include "services/preferences/preference_store.h"
#include "test_support.h"

#include <gtest/gtest.h>

using TestSupport::json;
using TestSupport::runTask;

TEST(DownloadedLetter, DerivesItsLetterReferencesBodyAndTopicsFromRaw)
{
    const DownloadedLetter letter = DownloadedLetter::fromJson(json(R"({"raw":{"id":"l1","title":"T","author":"Luther",
        "tradition":"Lutheran","is_public_domain":null,"topics":["",3,"grace"],
        "scripture_refs":[{"letter_id":"elsewhere","book_id":"GAL","chapter_start":2,"verse_end":null},7],
        "body":{"id":"b1","title":"T","author":"Luther","sections":[{"id":"s1","paragraphs":["Grace"]}]}},
        "portrait_url":"https://cdn/l.png","size_bytes":null})"));
    EXPECT_EQ(letter.id(), QStringLiteral("l1"));
    EXPECT_TRUE(letter.letter().isPublicDomain);
    ASSERT_EQ(letter.scriptureRefs().size(), 1);
    EXPECT_EQ(letter.scriptureRefs()[0].letterId, QStringLiteral("l1"));
    EXPECT_EQ(letter.body()->sections[0].paragraphs, QStringList{QStringLiteral("Grace")});
    EXPECT_EQ(letter.topicIds(), QStringList{QStringLiteral("grace")});
    EXPECT_EQ(letter.sizeBytes, 0);
    EXPECT_EQ(letter.downloadedAtMs, 0);
    EXPECT_EQ(DownloadedLetter::fromJson(letter.toJson()), letter);

    const DownloadedLetter bare = DownloadedLetter::fromJson(json(R"({"raw":{"id":"x","body":"text"}})"));
    EXPECT_FALSE(bare.body());
    EXPECT_TRUE(bare.scriptureRefs().isEmpty());
    EXPECT_EQ(DownloadedLetter::fromJson(json("{}")).id(), QString());
    EXPECT_THROW(DownloadedLetter::fromJson(json(R"({"raw":{},"portrait_url":5})")), JsonDecodeError);
}

TEST(DownloadedLettersStore, ListsRecordsNewestFirstAndLeavesOutDamagedOnes)
{
    MemoryPreferenceStore prefs;
    prefs.setString(QStringLiteral("downloaded_letters_v1"), QStringLiteral(R"([
        {"raw":{"id":"old"},"downloaded_at_ms":1},
        {"raw":{"id":"new"},"downloaded_at_ms":9,"portrait_url":"p"},
        {"raw":{"id":"bad"},"downloaded_at_ms":5,"size_bytes":"many"}])"));
    DownloadedLettersStore store(&prefs);
    runTask(store.initialize());
    QStringList ids;
    for (const DownloadedLetter &letter : store.letters()) {
        ids << letter.id();
    }
    EXPECT_EQ(ids, QStringList({QStringLiteral("new"), QStringLiteral("old")}));
    EXPECT_EQ(store.letterFor(QStringLiteral("new"))->portraitUrl, QStringLiteral("p"));
    EXPECT_FALSE(store.letterFor(QStringLiteral("bad")));
    EXPECT_FALSE(store.letterFor(QStringLiteral("none")));
}
