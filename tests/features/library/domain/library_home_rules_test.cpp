/*
 * Checks the rules behind the library home page: which portraits stand for a section, what the
 * browse cards say, and how the cards are laid out. Face picking runs on hand-made history
 * entries, and the letter faces depend on the choice made for the commentary faces. Card texts are
 * built from catalogue lists, or from an offline status read from a fake pack store. Nothing is
 * shared between the tests.
 */
#include "features/library/domain/library_home_rules.h"

#include "constants/bible_translations.h"
#include "services/bible_audio/bible_audio_storage_service.h"

#include "fake_asset_pack_store.h"

#include <gtest/gtest.h>

namespace {

// The portrait has a default because entries without one are never picked as faces. Passing null
// or an empty text makes an entry that must be refused.
HistoryEntry homePerson(const char *id, int anchor, std::optional<QString> portrait = QStringLiteral("assets/portraits/x.webp"))
{
    HistoryEntry entry;
    entry.id = QString::fromLatin1(id);
    entry.name = entry.id;
    entry.isPerson = true;
    entry.anchor = anchor;
    entry.portrait = std::move(portrait);
    return entry;
}

QStringList homeIds(const QList<HistoryEntry> &entries)
{
    QStringList ids;
    for (const HistoryEntry &entry : entries) {
        ids << entry.id;
    }
    return ids;
}

} // namespace

TEST(LibraryHomeRulesTest, FacesSpanTheCenturies)
{
    // Three in year order, whatever the file order.
    EXPECT_EQ(homeIds(spreadFaces({homePerson("c", 1500), homePerson("a", 300), homePerson("b", 1000)})),
        (QStringList{QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")}));
    // Five: the earliest, position 2 and the latest.
    EXPECT_EQ(homeIds(spreadFaces(
                  {homePerson("e", 1900), homePerson("a", 100), homePerson("d", 1600), homePerson("b", 400), homePerson("c", 1200)})),
        (QStringList{QStringLiteral("a"), QStringLiteral("c"), QStringLiteral("e")}));
    // Four: position 2 of 0..3.
    EXPECT_EQ(homeIds(spreadFaces({homePerson("a", 1), homePerson("b", 2), homePerson("c", 3), homePerson("d", 4)})),
        (QStringList{QStringLiteral("a"), QStringLiteral("c"), QStringLiteral("d")}));
    // No portrait, an empty one, or not a person: never a face, whatever the year.
    HistoryEntry creed = homePerson("creed", 0);
    // With a portrait and year 0, this entry would be among the earliest faces if the person check
    // were missing.
    creed.isPerson = false;
    // A single remaining person is returned once; it is not repeated as the first, middle and
    // last.
    EXPECT_EQ(
        homeIds(spreadFaces({homePerson("none", 0, std::nullopt), homePerson("empty", 1, QString()), creed, homePerson("kept", 2000)})),
        QStringList{QStringLiteral("kept")});
    // With no candidates the result is an empty list, so a caller cannot count on three faces.
    EXPECT_TRUE(spreadFaces({}).isEmpty());
}

TEST(LibraryHomeRulesTest, CommentaryAndLetterFacesDoNotShareAPerson)
{
    LibraryHistory history;
    HistoryEntry both = homePerson("both", 400);
    // This person qualifies for both sections, which is the conflict under test: commentary takes
    // him, and letters must then leave him out.
    both.commentary = QStringLiteral("augustine");
    both.letters = QStringLiteral("augustine-letters");
    HistoryEntry writer = homePerson("writer", 100);
    writer.letters = QStringLiteral("ignatius");
    HistoryEntry commentator = homePerson("commentator", 1550);
    commentator.commentary = QStringLiteral("calvin");
    HistoryEntry blank = homePerson("blank", 700);
    // An empty link does not qualify here, although shelvesOf counts an empty link as present.
    blank.letters = QString();
    history.people = {both, writer, commentator, blank};
    // The order is by year, 400 before 1550, although the two are not next to each other in the
    // list.
    EXPECT_EQ(homeIds(commentaryFaces(history)), (QStringList{QStringLiteral("both"), QStringLiteral("commentator")}));
    EXPECT_EQ(homeIds(letterFaces(history)), QStringList{QStringLiteral("writer")});
}

TEST(LibraryHomeRulesTest, AudioBooksOfOneTranslationCountOnce)
{
    const auto book = [](const char *translation, const char *bookId) {
        BibleAudioManifestEntry entry;
        entry.translation = QString::fromLatin1(translation);
        entry.bookId = QString::fromLatin1(bookId);
        // Each id is unique, so counting ids would give 3 in the check below; only the translation
        // may be compared.
        entry.id = entry.translation + QLatin1Char(':') + entry.bookId;
        return entry;
    };
    EXPECT_EQ(distinctAudioTranslations({}), 0);
    // Two kjv books and one web book make two translations.
    EXPECT_EQ(distinctAudioTranslations({book("kjv", "john"), book("kjv", "mark"), book("web", "john")}), 2);
}

TEST(LibraryHomeRulesTest, BrowseCardsCountTheirCatalogues)
{
    LibraryCatalogs catalogs;
    // Five authors are one more than a card displays, which shows that the chip list itself is not
    // cut.
    for (const char *author : {"Calvin", "Henry", "Gill", "Barnes", "Clarke"}) {
        CatalogEntry entry;
        entry.author = QString::fromLatin1(author);
        catalogs.commentaries.append(entry);
    }
    ConfessionDocument creed;
    creed.meta.abbreviation = QStringLiteral("WCF");
    catalogs.confessions = {creed};
    LetterCollectionCatalogEntry letters;
    letters.author = QStringLiteral("Ignatius of Antioch");
    catalogs.letterCollections = {letters};
    HymnalCatalogEntry hymnal;
    hymnal.name = QStringLiteral("The Open Hymnal");
    catalogs.hymnals = {hymnal};
    BibleAudioCatalogEntry audio;
    audio.name = QStringLiteral("King James Version");
    catalogs.bibleAudio = {audio};

    // The list comes from the app's own translation table, so the expected count is calculated
    // from it. Adding a translation there then does not break this test.
    const QList<const BibleTranslation *> downloadable = downloadableBibleTranslations();
    const QList<LibraryBrowseCardSpec> cards = libraryBrowseCards(catalogs, downloadable);
    // The loop below indexes six cards, so a wrong count has to end the test here.
    ASSERT_EQ(cards.size(), 6);
    // The order of the rows is part of the check, since cards are compared by position. The nouns
    // stay plural for a count of one, as in "1 documents".
    const struct
    {
        QString title;
        QString countLine;
        QString actionLabel;
        QString route;
        QString icon;
    } expected[] = {
        {QStringLiteral("Bible Translations"), QString::number(downloadable.size()) + QStringLiteral(" translations available remotely"),
            QStringLiteral("Open translation catalog"), QStringLiteral("/bible-translations/catalog"),
            QStringLiteral("translate_outlined")},
        {QStringLiteral("Commentaries"), QStringLiteral("5 authors available remotely"), QStringLiteral("Open commentary catalog"),
            QStringLiteral("/commentaries/catalog"), QStringLiteral("menu_book_outlined")},
        {QStringLiteral("Creeds"), QStringLiteral("1 documents in the active library"), QStringLiteral("Explore confessions"),
            QStringLiteral("/confessions"), QStringLiteral("article_outlined")},
        {QStringLiteral("Letters"), QStringLiteral("1 authors available remotely"), QStringLiteral("Open letter catalog"),
            QStringLiteral("/letters/catalog"), QStringLiteral("mail_outlined")},
        {QStringLiteral("Hymns"), QStringLiteral("1 hymnals available remotely"), QStringLiteral("Open hymnal catalog"),
            QStringLiteral("/hymns/catalog"), QStringLiteral("queue_music_outlined")},
        {QStringLiteral("Bible Audio"), QStringLiteral("1 translations available remotely"), QStringLiteral("Open Bible audio catalog"),
            QStringLiteral("/bible-audio/catalog"), QStringLiteral("headphones_outlined")},
    };
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(cards[i].title, expected[i].title);
        EXPECT_EQ(cards[i].countLine, expected[i].countLine);
        EXPECT_EQ(cards[i].actionLabel, expected[i].actionLabel);
        EXPECT_EQ(cards[i].route, expected[i].route);
        EXPECT_EQ(cards[i].icon, expected[i].icon);
    }
    // Chips keep the catalogue's order; the card shows the first four of them.
    EXPECT_EQ(cards[1].chips,
        (QStringList{QStringLiteral("Calvin"), QStringLiteral("Henry"), QStringLiteral("Gill"), QStringLiteral("Barnes"),
            QStringLiteral("Clarke")}));
    // A creed's chip is its abbreviation, not a full title.
    EXPECT_EQ(cards[2].chips, QStringList{QStringLiteral("WCF")});
    // Translations get one chip each, so this card's chip list is as long as its count.
    EXPECT_EQ(cards[0].chips.size(), downloadable.size());

    // While the catalogues load every count starts with 0 and no chips show.
    for (const LibraryBrowseCardSpec &card : libraryBrowseCards(LibraryCatalogs(), {})) {
        // The space after the zero makes sure that the whole number is 0 and not just its first
        // digit.
        EXPECT_TRUE(card.countLine.startsWith(QStringLiteral("0 "))) << card.title.toStdString();
        EXPECT_TRUE(card.chips.isEmpty()) << card.title.toStdString();
    }
}

TEST(LibraryHomeRulesTest, LexiconCardTextsFollowTheStatus)
{
    FakeAssetPackStore store;
    // The status is read before the store counts as loaded. The card then gives only the total and
    // says nothing about what is on the device.
    LibraryBrowseCardSpec card = lexiconBrowseCard(LexiconOfflineStatus::of(store));
    EXPECT_EQ(card.countLine, QStringLiteral("4 data sets"));
    EXPECT_EQ(card.title, QStringLiteral("Lexicon"));
    EXPECT_EQ(card.icon, QStringLiteral("translate_outlined"));
    EXPECT_EQ(card.actionLabel, QStringLiteral("Open lexicon downloads"));
    EXPECT_EQ(card.route, QStringLiteral("/library/lexicon"));
    EXPECT_EQ(card.chips,
        (QStringList{QStringLiteral("Tagged Greek & Hebrew text"), QStringLiteral("Lexicon indexes"),
            QStringLiteral("Greek & Hebrew dictionaries"), QStringLiteral("Word-study source text")}));

    store.isLoaded = true;
    // Two of the four packs are ready, leaving the indexes and the source text. Those two are the
    // ones named, in lower case, in the description below.
    store.ready = {QStringLiteral("tagged-corpus"), QStringLiteral("lexicon-definitions")};
    // The status is kept in a variable because the expected text needs its missingSize, which
    // spares the test a fixed size that would change with the packs.
    const LexiconOfflineStatus some = LexiconOfflineStatus::of(store);
    card = lexiconBrowseCard(some);
    // The first number counts the missing sets, 4 - 2 = 2, not the ones present.
    EXPECT_EQ(card.countLine, QStringLiteral("2 of 4 data sets not on this device"));
    EXPECT_EQ(card.description,
        QStringLiteral("Download about ") + some.missingSize()
            + QStringLiteral(" \u2014 lexicon indexes, word-study source text \u2014 to use Greek & Hebrew word study without a "
                             "connection. Only the dictionary entries stream while you are online."));

    // Once nothing is missing, both texts change: the count line drops the "of" form, and the
    // description no longer offers a download.
    store.ready = {QStringLiteral("tagged-corpus"), QStringLiteral("lexicon-definitions"), QStringLiteral("lexicon-indexes"),
        QStringLiteral("word-study-sources")};
    // A new status is taken after the store changes, so the card reflects the packs now marked as
    // ready.
    card = lexiconBrowseCard(LexiconOfflineStatus::of(store));
    EXPECT_EQ(card.countLine, QStringLiteral("All 4 data sets on this device"));
    EXPECT_EQ(card.description,
        QStringLiteral("Greek & Hebrew word study already works without a connection on this device. Nothing to download."));
}

TEST(LibraryHomeRulesTest, BrowseColumnsFromTheSectionWidth)
{
    // A narrow layout keeps one column however large the width; the width matters only when the
    // flag is true.
    EXPECT_EQ(libraryBrowseColumns(false, 2000), 1);
    EXPECT_EQ(libraryBrowseColumns(true, 1099), 2);
    // 1100 is the first width with three columns.
    EXPECT_EQ(libraryBrowseColumns(true, 1100), 3);
    // Two gaps of 16 lie between three cards, so each is 1068 / 3 = 356 wide. Two cards have one
    // gap, (800 - 16) / 2 = 392, and a single card takes the full width.
    EXPECT_EQ(libraryBrowseCardWidth(1100, 3), (1100 - 32) / 3);
    EXPECT_EQ(libraryBrowseCardWidth(800, 2), 392);
    EXPECT_EQ(libraryBrowseCardWidth(400, 1), 400);
}
