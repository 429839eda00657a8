// Hymn words cut into stanzas: entities, refrains, separators, translations, headings,
// labels, one-line verses; and every lyrics text of the generated Open Hymnal catalogue.

#include "features/hymns/application/hymn_lyric_stanzas.h"

#include "test_support.h"

#include <QFile>
#include <QHash>
#include <QRegularExpression>

#include <gtest/gtest.h>

namespace {

HymnStanza lyricVerse(int number, QStringList lines)
{
    return HymnStanza{number, std::move(lines)};
}

// A stanza without a number is a refrain; that is the only thing that tells the two kinds apart.
HymnStanza lyricRefrain(QStringList lines)
{
    return HymnStanza{std::nullopt, std::move(lines)};
}

// The numbered stanzas and the refrains of a split.
std::pair<int, int> lyricStanzaCounts(const QList<HymnStanza> &stanzas)
{
    int verses = 0;
    int refrains = 0;
    for (const HymnStanza &stanza : stanzas) {
        // The conditional picks which counter to raise. The verse counter already includes the
        // current stanza when its number is compared below, so numbers must run 1, 2, 3 without a
        // gap, and refrains in between do not use one up. EXPECT_EQ is needed there, since
        // ASSERT_EQ cannot be used in a function that returns a value.
        ++(stanza.number ? verses : refrains);
        if (stanza.number) {
            EXPECT_EQ(*stanza.number, verses) << "numbered in order";
        }
    }
    return {verses, refrains};
}

} // namespace

TEST(HymnLyricStanzas, SplitsWordsAsTheyAreWritten)
{
    using L = QStringList;
    // One text and the exact stanzas expected from it; the name is printed when they differ.
    struct Case
    {
        const char *name;
        QString text;
        QList<HymnStanza> stanzas;
    };
    // Some rows turn on small differences. An entity that is unknown, beyond U+10FFFF or too large
    // for a number stays as written, while &#65; becomes A. The block under "Descant:" disappears
    // with its words, whereas "VERSE 3:" loses only the heading. A single-line block is dropped
    // when some verse is longer, but a two-line refrain does not count as a longer verse, so One,
    // Two and Three all stay.
    const std::vector<Case> cases{
        {"blank", QStringLiteral(" \n\t\n "), {}},
        {"numbered verses around a refrain, with a trailing cue",
            QStringLiteral("1. A\nB\n\nRefrain:\nC\nD\n\n2. E\nF Refrain"),
            {lyricVerse(1, L{"A", "B"}), lyricRefrain(L{"C", "D"}), lyricVerse(2, L{"E", "F"})}},
        {"refrain tags and cues in their spellings",
            QStringLiteral("[Chorus] Sing on\nand on\n\nCHORUS\nAgain\n\nRefrain. Once\n\n3) One\ntwo (Chorus):\n\nx\ny\n[Refrain]"),
            {lyricRefrain(L{"Sing on", "and on"}), lyricRefrain(L{"Again"}), lyricRefrain(L{"Once"}), lyricVerse(1, L{"One", "two"}),
                lyricVerse(2, L{"x", "y"})}},
        {"a refrain tag alone is no refrain", QStringLiteral("Refrain:\n\n1. A\nB"), {lyricVerse(1, L{"A", "B"})}},
        {"a word that starts like a tag", QStringLiteral("Refrainless\nsong"), {lyricVerse(1, L{"Refrainless", "song"})}},
        {"CR LF, entities and blank lines with spaces",
            QStringLiteral("1. Amazing grace&#8212;how sweet\r\nthe &quot;sound&quot; &amp; &lt;more&gt;&nbsp;&apos;\r\n \t\r\n\r\n2. That &copy; &#x110000; "
                           "&#x2014;&#99999999999999999999; &#65;\nend"),
            {lyricVerse(1, L{QStringLiteral("Amazing grace\u2014how sweet"), QStringLiteral("the \"sound\" & <more> '")}),
                lyricVerse(2, L{QStringLiteral("That &copy; &#x110000; \u2014&#99999999999999999999; A"), QStringLiteral("end")})}},
        {"a block starting with Latin ends the words",
            QStringLiteral("1. A\nB\n\n2. C\nD\n\nLatin\nAdeste fideles\n\n3. E\nF"),
            {lyricVerse(1, L{"A", "B"}), lyricVerse(2, L{"C", "D"})}},
        {"a block starting with Español ends them", QStringLiteral("1. A\nB\n\nESPAÑOL: Oh"), {lyricVerse(1, L{"A", "B"})}},
        {"three em dashes end them", QStringLiteral("1. A\nB\n\n2. C\nD\n\n\u2014\u2014\u2014\n3. E\nF"),
            {lyricVerse(1, L{"A", "B"}), lyricVerse(2, L{"C", "D"})}},
        {"so does * * *", QStringLiteral("1. A\nB\n\n* * *\n\n2. C\nD"), {lyricVerse(1, L{"A", "B"})}},
        {"a heading line goes, the words stay", QStringLiteral("VERSE 3:\nHoly, holy\nholy\n\nDescant:\nHigh\nabove\n\n2.\nLow\nbelow"),
            {lyricVerse(1, L{"Holy, holy", "holy"}), lyricVerse(2, L{"Low", "below"})}},
        {"a leading number needs words after it", QStringLiteral("1.\u00a0 Holy\nholy\n\n12 Days\nof song\n\n6.From far\naway"),
            {lyricVerse(1, L{"Holy", "holy"}), lyricVerse(2, L{"Days", "of song"}), lyricVerse(3, L{"6.From far", "away"})}},
        {"a one-line Amen goes among longer verses", QStringLiteral("1. A\nB\n\n2. C\nD\n\nAmen"),
            {lyricVerse(1, L{"A", "B"}), lyricVerse(2, L{"C", "D"})}},
        {"one-line verses all stay when no verse is longer", QStringLiteral("One\n\nTwo\n\nRefrain:\nR\nS\n\nThree"),
            {lyricVerse(1, L{"One"}), lyricVerse(2, L{"Two"}), lyricRefrain(L{"R", "S"}), lyricVerse(3, L{"Three"})}},
        {"a cue on its own line", QStringLiteral("1. A\nB\n(Refrain)"), {lyricVerse(1, L{"A", "B"})}},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(hymnLyricStanzas(c.text), c.stanzas) << c.name;
    }
}

TEST(HymnLyricStanzas, EveryOpenHymnalTextGivesItsNumberedStanzas)
{
    QFile seed(TestSupport::generatedAssetRoot() + QStringLiteral("/seed/hymn_catalog.json"));
    // The catalogue is a generated file, so a build without it skips this test instead of failing.
    if (!seed.open(QIODevice::ReadOnly)) {
        GTEST_SKIP() << "no generated hymn catalogue (the shared data hymns_openhymnal is absent)";
    }
    const Json rows = parseJsonObject(seed.readAll())["tables"]["hymn_catalog"];

    // Texts whose stanzas are numbered oddly, with the numbered stanzas and refrains they
    // give. "God the Father Be Our Stay" has a "1(alt)." stanza in its file, which the
    // catalogue leaves out; "Pass Me Not" numbers a stanza "3,"; "Lord God, Thy Praise We
    // Sing" sings unnumbered lines, one refrain block.
    const QHash<QString, std::pair<int, int>> odd{
        {QStringLiteral("god_the_father_be_our_stay-gott_der_vater_wohn_uns_bei"), {3, 1}},
        {QStringLiteral("pass_me_not_o_gentle_savior-pass_me_not_o_gentle_savior"), {4, 1}},
        {QStringLiteral("lord_god_thy_praise_we_sing-herr_gott_dich_loben_wir"), {0, 1}},
    };
    // Finds a number at the start of a block when a full stop, comma, bracket or letter follows
    // directly: "3," and "1(alt)." match, "12 Days" does not. It is used twice, to count the
    // numbered blocks in the raw text and to check that no number is left in front of the words.
    static const QRegularExpression numbered(QStringLiteral("^\\d+[.,)(\\p{L}]"));
    int texts = 0;
    for (const Json &row : rows) {
        // Rows without a lyrics text are passed over and do not enter the total checked at the
        // end.
        if (!row.contains("lyrics") || !row["lyrics"].is_string()) {
            continue;
        }
        ++texts;
        const QString id = qs(row["id"].get<std::string>());
        const QString lyrics = qs(row["lyrics"].get<std::string>());
        SCOPED_TRACE(ss(id));
        int numberedBlocks = 0;
        int refrainBlocks = 0;
        // Counts straight from the raw text, apart from the splitter, so the two can be compared.
        // For example, three numbered blocks and one starting with "Refrain:" expect the pair 3
        // and 1.
        for (const QString &block : lyrics.split(QStringLiteral("\n\n"))) {
            numberedBlocks += numbered.match(block).hasMatch() ? 1 : 0;
            refrainBlocks += block.startsWith(QLatin1String("Refrain:")) ? 1 : 0;
        }
        const QList<HymnStanza> stanzas = hymnLyricStanzas(lyrics);
        // An id listed in the table above uses its fixed pair; for the rest the counts from the
        // raw blocks are expected.
        EXPECT_EQ(lyricStanzaCounts(stanzas), odd.value(id, {numberedBlocks, refrainBlocks}));
        for (const HymnStanza &stanza : stanzas) {
            // Must stop the test here, because front() on the next line needs at least one line.
            ASSERT_FALSE(stanza.lines.isEmpty());
            EXPECT_FALSE(numbered.match(stanza.lines.front()).hasMatch()) << "the number is off the words: " << ss(stanza.lines.front());
        }
    }
    // Keeps the loop from passing on an empty or shortened catalogue. The number has to be updated
    // together with the catalogue when hymns with lyrics are added or removed.
    EXPECT_EQ(texts, 304);
}
