/*
 * Tests the parts of a share card that need no window: fitting verses to the card, splitting off
 * the initial, storing the design, composing the shared text and cutting a heading. They are
 * mostly tables of input and expected value, compared with the types' own equality. The design
 * travels as one text with bars between its fields, and unknown values in it are replaced either
 * while reading or when a swatch, font or variant is looked up. The preference tests also depend
 * on the current user, which is shared by the whole process.
 */
#include "features/share_card/application/share_card_content.h"
#include "features/share_card/application/share_card_drop_cap.h"
#include "features/share_card/application/share_card_fonts.h"
#include "features/share_card/application/share_card_palette.h"
#include "features/share_card/application/share_card_passage.h"
#include "features/share_card/application/share_card_prefs.h"
#include "features/share_card/application/share_card_style.h"
#include "services/preferences/preference_store.h"
#include "services/session/user_session.h"
#include "test_support.h"

#include <gtest/gtest.h>

namespace {

// Text of an exact length, for cases that sit right on the limit.
QString repeated(int count)
{
    return QString(count, QLatin1Char('a'));
}

TEST(ShareCardPassageTest, KeepsVersesWhileTheJoinedTextFits)
{
    // An expected nullopt means there is no passage at all, which differs from a passage with
    // empty text.
    struct Case
    {
        const char *name;
        QList<ShareCardVerse> verses;
        std::optional<ShareCardPassage> expected;
    };
    // The limit is 900 characters of joined text, counting the space between verses: 450 + 1 + 449
    // = 900 fits. The first verse with text is kept whatever its length. The first one that
    // doesn't fit ends the passage, so "c" is left out although 450 + 1 + 1 would have fitted;
    // otherwise the range would claim a verse that isn't shown. Verses are trimmed, and the range
    // begins at the first one with text.
    const QList<Case> cases = {
        {"a long first verse stays alone", {{repeated(1200), 1}, {QStringLiteral("b"), 2}}, ShareCardPassage{repeated(1200), 1, 1}},
        // 450 + 1 + 450 = 901: one over the limit.
        {"the verse reaching 901 is dropped", {{repeated(450), 1}, {repeated(450), 2}, {QStringLiteral("c"), 3}},
            ShareCardPassage{repeated(450), 1, 1}},
        {"exactly 900 is kept", {{repeated(450), 1}, {repeated(449), 2}},
            ShareCardPassage{repeated(450) + QLatin1Char(' ') + repeated(449), 1, 2}},
        {"empty verses are skipped, not breaking the range",
            {{QStringLiteral("  "), 3}, {QStringLiteral(" For God "), 4}, {QStringLiteral("so loved"), 5}},
            ShareCardPassage{QStringLiteral("For God so loved"), 4, 5}},
        {"no text at all", {{QString(), 1}, {QStringLiteral(" \n"), 2}}, std::nullopt},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(fitPassageToCard(c.verses), c.expected) << c.name;
    }
}

TEST(ShareCardPassageTest, ReferenceUsesAnEnDashForRanges)
{
    // First and last verse are equal here, so the reference shows one number instead of "16–16".
    EXPECT_EQ(ShareCardPassage({QStringLiteral("x"), 16, 16}).reference(QStringLiteral("John"), 3), QStringLiteral("John 3:16"));
    EXPECT_EQ(ShareCardPassage({QStringLiteral("x"), 16, 18}).reference(QStringLiteral("John"), 3), QStringLiteral("John 3:16\u201318"));
}

TEST(ShareCardDropCapTest, SplitsBeforeTheFirstLetterOrDigit)
{
    struct Case
    {
        QString text;
        ShareCardDropCap expected;
    };
    // The three parts are what stands before the initial, the initial and the rest; joined they
    // give the text back. With no letter or digit, as in "...", the first character becomes the
    // initial and nothing stands before it. An empty text gives three empty parts.
    const QList<Case> cases = {
        {QStringLiteral("\u201cIn the beginning"), {QStringLiteral("\u201c"), QStringLiteral("I"), QStringLiteral("n the beginning")}},
        {QStringLiteral("..."), {QString(), QStringLiteral("."), QStringLiteral("..")}},
        {QString(), {}},
        {QStringLiteral("(3) days"), {QStringLiteral("("), QStringLiteral("3"), QStringLiteral(") days")}},
        // The initial is a whole user-perceived character: a letter with its combining mark.
        {QStringLiteral("\u00ABe\u0301te\u00BB"), {QStringLiteral("\u00AB"), QStringLiteral("e\u0301"), QStringLiteral("te\u00BB")}},
        // Unicode letters count, not only ASCII.
        {QStringLiteral("\u201c\u03bb\u03cc\u03b3\u03bf\u03c2"),
            {QStringLiteral("\u201c"), QStringLiteral("\u03bb"), QStringLiteral("\u03cc\u03b3\u03bf\u03c2")}},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(splitDropCap(c.text), c.expected) << c.text.toStdString();
    }
}

TEST(ShareCardConfigTest, LoadsTheStoredDesignWithItsFallbacks)
{
    struct Case
    {
        const char *stored;
        ShareCardConfig expected;
    };
    const ShareCardConfig fallback;
    // Fewer than four fields discard the whole design, and a fifth is ignored. With enough fields
    // each one is judged alone: an unknown style turns into studio and a variant that is no number
    // into 0, while the other fields keep their stored values.
    const QList<Case> cases = {
        {"stained|moss|Lora|3", {ShareCardStyle::stained, QStringLiteral("moss"), QStringLiteral("Lora"), 3}},
        {"stained|moss|Lora", fallback},
        {"", fallback},
        {"baroque|plum|Lora|2", {ShareCardStyle::studio, QStringLiteral("plum"), QStringLiteral("Lora"), 2}},
        {"minimal|ink|Inter|two", {ShareCardStyle::minimal, QStringLiteral("ink"), QStringLiteral("Inter"), 0}},
        // Swatch and font are kept as stored; the lookups fall back later.
        {"margin|teal|Comic|1|extra", {ShareCardStyle::margin, QStringLiteral("teal"), QStringLiteral("Comic"), 1}},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(ShareCardConfig::fromStored(QString::fromUtf8(c.stored)), c.expected) << c.stored;
    }
    // A negative variant is written and read back unchanged, since it is brought into range only
    // by safeVariant().
    const ShareCardConfig config{ShareCardStyle::illuminated, QStringLiteral("sand"), QStringLiteral("UnifrakturMaguntia"), -3};
    EXPECT_EQ(config.toStored(), QStringLiteral("illuminated|sand|UnifrakturMaguntia|-3"));
    EXPECT_EQ(ShareCardConfig::fromStored(config.toStored()), config);
}

TEST(ShareCardConfigTest, OneVariantMapsIntoEachStylesOptions)
{
    struct Case
    {
        ShareCardStyle style;
        int variant;
        int expected;
    };
    // The variant wraps around the number of options, and for negative numbers too. Stained has
    // five: 7 leaves 2, and -7 leaves 3 because -7 + 10 = 3, where the plain C++ remainder would
    // be -2. Minimal has two, so 4 gives 0 and -1 gives 1. Studio has nothing to choose and stays
    // at 0.
    const QList<Case> cases = {
        {ShareCardStyle::stained, 7, 2},
        {ShareCardStyle::studio, 7, 0},
        {ShareCardStyle::illuminated, 4, 4},
        {ShareCardStyle::minimal, 4, 0},
        {ShareCardStyle::minimal, -1, 1},
        {ShareCardStyle::stained, -7, 3},
    };
    for (const Case &c : cases) {
        ShareCardConfig config;
        config.style = c.style;
        config.variant = c.variant;
        EXPECT_EQ(config.safeVariant(), c.expected) << shareCardStyleName(c.style).toStdString() << " " << c.variant;
    }
}

TEST(ShareCardConfigTest, TablesFallBackToTheirFirstRow)
{
    // An unknown id yields a usable row instead of an error, so callers can draw a card from any
    // stored design. The order of the tables therefore matters: the first row is the fallback.
    EXPECT_EQ(shareCardSwatch(QStringLiteral("teal")).id, QStringLiteral("navy"));
    EXPECT_EQ(shareCardSwatch(QStringLiteral("plum")).name, QStringLiteral("Plum"));
    EXPECT_EQ(shareCardSwatch(QStringLiteral("navy")).wordmark().a, 184);
    EXPECT_EQ(shareCardFont(QStringLiteral("Comic")).label, QStringLiteral("Garamond"));
    EXPECT_TRUE(isBlackletter(QStringLiteral("UnifrakturMaguntia")));
    EXPECT_FALSE(isBlackletter(QStringLiteral("Lora")));
    EXPECT_EQ(shareCardStyles().size(), 6);
}

TEST(ShareCardContentTest, PlainAndShareText)
{
    ShareCardContent verse;
    verse.text = QStringLiteral("  For God so loved the world  ");
    verse.reference = QStringLiteral("John 3:16");
    verse.translation = QStringLiteral("KJV");
    verse.link = QStringLiteral("https://vellumar.app/open?to=bible");
    // The length is taken after trimming: 26 characters, not the 30 with the outer spaces.
    EXPECT_EQ(verse.length(), 26);
    EXPECT_EQ(verse.plainText(), QStringLiteral("\"For God so loved the world\" - John 3:16 KJV"));
    EXPECT_EQ(verse.shareText(true), verse.plainText() + QStringLiteral("\nhttps://vellumar.app/open?to=bible"));
    EXPECT_EQ(verse.shareText(false), verse.plainText());
    verse.link.clear();
    // Asking for the link changes nothing when there is none, so no empty last line is left
    // behind.
    EXPECT_EQ(verse.shareText(true), verse.plainText());

    ShareCardContent word;
    word.text = QStringLiteral("λόγος");
    word.reference = QStringLiteral("John 1:1");
    // The sense "word" and the word "Word" differ only in case, so the next check can tell which
    // one is printed as the gloss: the sense wins.
    word.lexeme = ShareCardLexeme{QStringLiteral("λόγος"), QStringLiteral("G3056"), QStringLiteral("Strong's"), QStringLiteral("logos"),
        QStringLiteral("word"), QStringLiteral("Word")};
    word.link = QStringLiteral("https://vellumar.app/open");
    EXPECT_EQ(word.plainText(), QStringLiteral("λόγος (logos) — word\nJohn 1:1 · G3056 · Strong's"));
    EXPECT_EQ(word.referenceLine(), QStringLiteral("John 1:1 · G3056"));
    EXPECT_FALSE(word.lexeme->isHebrew());

    // No sense: the word is the gloss; no transliteration, no source.
    word.lexeme = ShareCardLexeme{QStringLiteral("אָהַב"), QStringLiteral("h157"), QString(), QString(), QString(), QStringLiteral("loved")};
    // Each missing part takes its brackets or separator with it. The empty transliteration leaves
    // no "()", and the empty source no trailing dot.
    EXPECT_EQ(word.plainText(), QStringLiteral("אָהַב — loved\nJohn 1:1 · h157"));
    EXPECT_TRUE(word.lexeme->isHebrew());
    word.lexeme->strongs.clear();
    word.lexeme->source = QStringLiteral("BDB");
    // With the number gone, the source stands alone without a separator in front of it.
    EXPECT_EQ(word.lexeme->sourceLine(), QStringLiteral("BDB"));
    EXPECT_EQ(word.referenceLine(), QStringLiteral("John 1:1"));
}

TEST(ShareCardPrefsTest, ChoicesArePerUserAndDefaultWhenAbsent)
{
    MemoryPreferenceStore store;
    // With no signed-in user the keys end in "_user_1", which the literal key below relies on.
    UserSession::setFromSupabaseUserId(std::nullopt);
    // Loading is a task and has to be run to its end, while the save calls below take effect
    // directly.
    EXPECT_EQ(TestSupport::runTask(loadShareCardConfig(&store)), ShareCardConfig());
    EXPECT_TRUE(TestSupport::runTask(loadShareCardIncludeImage(&store)));
    EXPECT_TRUE(TestSupport::runTask(loadShareCardIncludeLink(&store)));

    const ShareCardConfig chosen{ShareCardStyle::stained, QStringLiteral("moss"), QStringLiteral("Lora"), 3};
    saveShareCardConfig(chosen, &store);
    saveShareCardIncludeImage(false, &store);
    saveShareCardIncludeLink(false, &store);
    EXPECT_EQ(store.getString(QStringLiteral("share_card_config_user_1")), QStringLiteral("stained|moss|Lora|3"));
    EXPECT_EQ(TestSupport::runTask(loadShareCardConfig(&store)), chosen);
    EXPECT_FALSE(TestSupport::runTask(loadShareCardIncludeImage(&store)));
    EXPECT_FALSE(TestSupport::runTask(loadShareCardIncludeLink(&store)));

    // Another user starts from the defaults.
    UserSession::setFromSupabaseUserId(QStringLiteral("other"));
    // The first user's design is still in the store, so getting the default here shows that the
    // key follows the user.
    EXPECT_EQ(TestSupport::runTask(loadShareCardConfig(&store)), ShareCardConfig());
    EXPECT_TRUE(TestSupport::runTask(loadShareCardIncludeImage(&store)));
    // A value of the wrong kind reads as absent.
    store.setInt(UserSession::key(QStringLiteral("share_card_config")), 4);
    // The key holds a number where a text is expected. Loading must give the default design rather
    // than fail.
    EXPECT_EQ(TestSupport::runTask(loadShareCardConfig(&store)), ShareCardConfig());
    // The user is process-wide state, so it is put back for the tests that run after this one.
    UserSession::setFromSupabaseUserId(std::nullopt);
}

} // namespace

#include "features/share_card/application/share_card_headings.h"

namespace {

TEST(ShareCardHeadingTest, BracketedSuperscriptionIsLeftOff)
{
    // The arguments after the text are the book, chapter, translation and verse. The bracketed
    // part goes together with the space after it, and the trailing space is trimmed as well.
    EXPECT_EQ(stripShareCardHeading(QStringLiteral("[A Psalm of David.] The LORD is my shepherd; I shall not want. "),
                  QStringLiteral("psalms"), 23, QStringLiteral("kjv"), 1),
        QStringLiteral("The LORD is my shepherd; I shall not want."));
    // A verse without a heading still passes through the trimming, so both paths return text with
    // clean ends.
    EXPECT_EQ(stripShareCardHeading(QStringLiteral(" For God so loved the world "), QStringLiteral("john"), 3, QStringLiteral("kjv"), 16),
        QStringLiteral("For God so loved the world"));
}

} // namespace
