// The plate record: how one object of the plates index reads, and what it derives.

#include "models/plate_entry.h"

#include <gtest/gtest.h>

namespace {

// Decodes one object from its text. Decoding errors pass through, and the tests for refused values
// rely on that.
PlateEntry plateFrom(const char *json)
{
    return PlateEntry::fromJson(parseJson(QString::fromUtf8(json)));
}

} // namespace

TEST(PlateEntryTest, DecodesTrimmedTextsWithDefaultsForAbsentAndNullKeys)
{
    // Each text is padded with spaces to show that it is trimmed before it is stored.
    const PlateEntry full = plateFrom(R"({"ref": " Genesis 1:3 ", "book_id": " genesis ", "title": " Light ", "artist": " Rembrandt ",
        "date_text": " c. 1650 ", "medium": " oil ", "culture": " Dutch ", "source": " met ", "source_id": " 7 ",
        "licence": " CC BY 4.0 ", "page_url": " https://a.example/7 ", "image_full": " https://a.example/7.jpg "})");
    EXPECT_EQ(full.ref, "Genesis 1:3");
    EXPECT_EQ(full.bookId, "genesis");
    // No chapter or verse key is given: both numbers come from the end of the reference.
    EXPECT_EQ(full.chapter, 1);
    EXPECT_EQ(full.verse, 3);
    EXPECT_EQ(full.title, "Light");
    EXPECT_EQ(full.artist, "Rembrandt");
    EXPECT_EQ(full.dateText, "c. 1650");
    EXPECT_EQ(full.medium, "oil");
    EXPECT_EQ(full.culture, "Dutch");
    EXPECT_EQ(full.source, "met");
    EXPECT_EQ(full.sourceId, "7");
    EXPECT_EQ(full.licence, "CC BY 4.0");
    EXPECT_EQ(full.pageUrl, "https://a.example/7");
    EXPECT_EQ(full.imageUrl, "https://a.example/7.jpg");

    const PlateEntry empty = plateFrom(R"({"title": null, "licence": null})");
    // Null and absent keys must leave the same record as a default one, so the defaults live in
    // the type and decoding does not disturb them.
    EXPECT_EQ(empty, PlateEntry{});
    EXPECT_EQ(empty.licence, "Public domain");
    EXPECT_EQ(empty.chapter, 0);
    EXPECT_FALSE(empty.verse);
    EXPECT_FALSE(empty.year);
}

TEST(PlateEntryTest, ReadsTheYearAndTheImageKeysAndRefusesATextKeyOfAnotherType)
{
    // The year is lenient: a fraction is cut, a text that is wholly a number is converted, and "c.
    // 1650" gives no year instead of an error.
    const struct
    {
        const char *json;
        std::optional<int> year;
    } years[] = {
        {R"({"year": 1650})", 1650},
        {R"({"year": 1650.7})", 1650},
        {R"({"year": "1650"})", 1650},
        {R"({"year": "c. 1650"})", std::nullopt},
        {R"({"year": null})", std::nullopt},
        {R"({})", std::nullopt},
    };
    for (const auto &c : years) {
        EXPECT_EQ(plateFrom(c.json).year, c.year) << c.json;
    }

    // The full image is preferred whenever its key holds a text, even an empty one. The web image
    // steps in just when the full one is null or absent.
    const struct
    {
        const char *json;
        const char *imageUrl;
    } images[] = {
        {R"({"image_web": "web"})", "web"},
        {R"({"image_full": null, "image_web": "web"})", "web"},
        {R"({"image_full": "", "image_web": "web"})", ""},
        {R"({"image_full": "full", "image_web": "web"})", "full"},
    };
    for (const auto &c : images) {
        EXPECT_EQ(plateFrom(c.json).imageUrl, QString::fromUtf8(c.imageUrl)) << c.json;
    }

    // Text keys are strict, unlike the year: a number or a list is not turned into text.
    EXPECT_THROW(plateFrom(R"({"title": 12})"), JsonDecodeError);
    EXPECT_THROW(plateFrom(R"({"source_id": ["a"]})"), JsonDecodeError);
}

TEST(PlateEntryTest, CreditNamesTheMakerAndAddsOnlyTheWorksOwnDate)
{
    // An artist, a date text and the credit line they should give together.
    const struct
    {
        const char *artist;
        const char *dateText;
        const char *credit;
    } cases[] = {
        {"Unknown", "", "Unknown maker"},
        {"", "c. 1650", "Unknown maker, c. 1650"},
        {"Rembrandt", "", "Rembrandt"},
        {"Rembrandt", "c. 1650", "Rembrandt, c. 1650"},
        {"Rembrandt", "2012-03-04 10:11", "Rembrandt"},
        {"Rembrandt", " 2012-03-04", "Rembrandt"},
        {"Rembrandt", "Taken 12:30:45", "Rembrandt"},
        {"Rembrandt", "1 January 1970", "Rembrandt"},
        {"Rembrandt", "1 JANUARY 1970, 00:00", "Rembrandt"},
        {"Rembrandt", "dated according to the label", "Rembrandt"},
        {"Rembrandt", "1866-1868", "Rembrandt, 1866-1868"},
        {"Rembrandt", "painted 1 January 1970", "Rembrandt, painted 1 January 1970"},
    };
    // An empty artist and "Unknown" both read "Unknown maker". A date text is dropped when it
    // looks like a file's timestamp: a full date such as 2012-03-04, a clock time, or a text that
    // starts with 1 January 1970 in any case. "1866-1868" stays because it is a span of years, and
    // "painted 1 January 1970" stays because the date is not at its start.
    for (const auto &c : cases) {
        PlateEntry plate;
        plate.artist = QString::fromUtf8(c.artist);
        plate.dateText = QString::fromUtf8(c.dateText);
        EXPECT_EQ(plate.credit(), QString::fromUtf8(c.credit)) << c.artist << " / " << c.dateText;
    }
}

TEST(PlateEntryTest, ProvenanceCollectionThumbnailAndLicenceDeed)
{
    PlateEntry plate;
    plate.medium = QStringLiteral("oil on canvas");
    plate.culture = QStringLiteral("Dutch");
    // The first letter of the line is raised and the separator appears just between two texts that
    // are present, so clearing either one leaves no stray dot.
    EXPECT_EQ(plate.provenance(), "Oil on canvas · Dutch");
    plate.culture.clear();
    EXPECT_EQ(plate.provenance(), "Oil on canvas");
    plate.medium.clear();
    plate.culture = QStringLiteral("French");
    EXPECT_EQ(plate.provenance(), "French");
    plate.culture.clear();
    EXPECT_EQ(plate.provenance(), "");

    const struct
    {
        const char *source;
        const char *collection;
    } collections[] = {
        {"met", "The Metropolitan Museum of Art"},
        {"cleveland", "Cleveland Museum of Art"},
        {"aic", "Art Institute of Chicago"},
        {"commons", "Wikimedia Commons"},
        {"pdba", "Public Domain Bible Art"},
        {"rijks", "rijks"},
    };
    // An unknown source shows its own id as the collection, so a new source still displays
    // something before it is given a full name.
    for (const auto &c : collections) {
        plate.source = QString::fromUtf8(c.source);
        EXPECT_EQ(plate.collection(), QString::fromUtf8(c.collection));
    }
    plate.source = QStringLiteral("met");
    plate.sourceId = QStringLiteral("101");
    // The file name is built from the source and the source id joined by a hyphen, so the two
    // together must pick out one plate.
    EXPECT_EQ(plate.thumbAsset(), "assets/plates/thumbs/met-101.jpg");

    // A licence text and the address of its deed, empty where no deed is linked.
    const struct
    {
        const char *licence;
        const char *url;
    } licences[] = {
        {"CC BY-SA 3.0", "https://creativecommons.org/licenses/by-sa/3.0/"},
        {"CC BY-SA 2.0", "https://creativecommons.org/licenses/by-sa/2.0/"},
        {"CC BY SA 2.0 generic", "https://creativecommons.org/licenses/by-sa/2.0/"},
        {"CC BY 4.0 International", "https://creativecommons.org/licenses/by/4.0/"},
        {"cc by", "https://creativecommons.org/licenses/by/4.0/"},
        {"CC BY 1.0", "https://creativecommons.org/licenses/by/4.0/"},
        {"Public domain", ""},
        {"CC0", ""},
    };
    // Case is ignored, "BY SA" works with a space as well as a hyphen, and words after the version
    // do not matter. A licence without a version, "cc by", gets the 4.0 deed. "CC0" must not be
    // taken for an attribution licence, so it has no link here.
    for (const auto &c : licences) {
        plate.licence = QString::fromUtf8(c.licence);
        EXPECT_EQ(plate.licenceUrl(), QString::fromUtf8(c.url)) << c.licence;
    }
}

TEST(PlateEntryTest, ParseRefReadsOnlyTheNumbersThatEndTheReference)
{
    // A reference with the chapter and verse it should give. Chapter 0 stands for none, and the
    // verse is unset when there is no verse number.
    const struct
    {
        const char *ref;
        PlateEntry::RefParts parts;
    } cases[] = {
        {"Genesis 1", {1, std::nullopt}},
        {"Genesis 1:3", {1, 3}},
        {" Song of Songs 2:10 ", {2, 10}},
        {"Psalm", {0, std::nullopt}},
        {"1 Kings 8:10", {8, 10}},
        {"Genesis 1:", {0, std::nullopt}},
        {"", {0, std::nullopt}},
    };
    // The numbers are read from the end, so the 1 of "1 Kings 8:10" is not mistaken for a chapter.
    // "Genesis 1:" ends in a colon and not in a number, so it yields no chapter either.
    for (const auto &c : cases) {
        EXPECT_EQ(PlateEntry::parseRef(QString::fromUtf8(c.ref)), c.parts) << c.ref;
    }
}
