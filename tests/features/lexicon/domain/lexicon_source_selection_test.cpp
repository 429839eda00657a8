/*
 * Checks the rules around a lexicon page: which source is selected as entries arrive, which gender
 * a Hebrew noun is given, and how word numbers and short labels are written. The selection depends
 * on time and on whether the reader has acted, so its tests drive a fake clock. Gender comes first
 * from the head of a definition and then from a morphology code. The rest are mostly tables that
 * pair an input with its result, where an empty text or no value means the input was refused.
 */
#include "features/lexicon/domain/lexicon_source_selection.h"

#include "test_support.h"
#include "utils/clock.h"
#include "utils/json.h"

#include <QFile>

#include <gtest/gtest.h>

using namespace std::chrono_literals;

namespace {

QList<LexiconEntryRecord> entriesOf(const QStringList &ids)
{
    QList<LexiconEntryRecord> entries;
    for (const QString &id : ids) {
        LexiconEntryRecord entry;
        entry.sourceId = id;
        entries.append(entry);
    }
    return entries;
}

} // namespace

// The later list puts another source first, so a changed id shows that the selection moved. It may
// move up to and including 2500 ms after the first list; at 2501 ms it stays put. A manual mark
// holds it at once, without any time passing.
TEST(LexiconSourceSelection, LaterListsMoveOnlyEarlyAndUntouched)
{
    FakeClock clock;
    const QList<LexiconEntryRecord> first = entriesOf({"greek-primary"});
    const QList<LexiconEntryRecord> later = entriesOf({"greek-dodson", "greek-primary"});

    LexiconSourceSelection s(&clock);
    // The wanted id is not in the list, so the first entry is taken instead.
    s.apply(first, true, QString("missing"));
    EXPECT_EQ(s.selectedId(), "greek-primary");
    clock.advance(2500ms);
    s.apply(later, false);
    EXPECT_EQ(s.selectedId(), "greek-dodson");

    LexiconSourceSelection late(&clock);
    late.apply(first, true);
    clock.advance(2501ms);
    late.apply(later, false);
    EXPECT_EQ(late.selectedId(), "greek-primary");

    LexiconSourceSelection scrolled(&clock);
    scrolled.apply(first, true);
    scrolled.markManual();
    scrolled.apply(later, false);
    EXPECT_EQ(scrolled.selectedId(), "greek-primary");
}

TEST(LexiconSourceSelection, IndexesOverEntriesAndExtras)
{
    const QList<LexiconEntryRecord> entries = entriesOf({"a", "b"});
    // Extras are numbered after the entries: a is 0, b is 1, Encyclopedia 2 and Dictionary 3.
    const QStringList extras{"Encyclopedia", "Dictionary"};
    LexiconSourceSelection s;
    s.apply(entries, true, QString("b"));
    EXPECT_EQ(s.indexIn(entries, extras), 1);
    s.selectIndex(3, entries, extras);
    EXPECT_TRUE(s.manual());
    EXPECT_EQ(s.selectedExtra(), "Dictionary");
    EXPECT_EQ(s.indexIn(entries, extras), 3);
    // Past the end: the extra is cleared, the entry kept.
    s.selectIndex(9, entries, extras);
    EXPECT_EQ(s.selectedExtra(), std::nullopt);
    // The entry chosen at the start was remembered while the extra was selected, so clearing the
    // extra leads back to b.
    EXPECT_EQ(s.indexIn(entries, extras), 1);
    s.selectIndex(0, entries, extras);
    EXPECT_EQ(s.indexIn(entries, extras), 0);
    // Nothing chosen at all: 0.
    EXPECT_EQ(LexiconSourceSelection().indexIn({}, extras), 0);
}

TEST(LexicalGenderLookup, HeadsAndCodes)
{
    using G = LexicalGenderLookup::BdbHeadGender;
    EXPECT_EQ(LexicalGenderLookup::bdbHead(QString("n.m. &amp; f. earth")), G::both);
    EXPECT_EQ(LexicalGenderLookup::bdbHead(QString("<b>n.f.</b> land")), G::feminine);
    EXPECT_EQ(LexicalGenderLookup::bdbHead(QString(170, 'x') + " n.m."), G::none);
    EXPECT_EQ(LexicalGenderLookup::bdbHead(std::nullopt), G::none);

    // Case is ignored and parts after the gender may follow, as in "A:N-F-P". A double gender such
    // as "M/F", a verb, or a noun without a gender part gives no value.
    const QList<std::pair<QString, std::optional<LexicalGender>>> codes
        = {{"H:N-M", LexicalGender::masculine}, {"h:n-f", LexicalGender::feminine}, {"A:N-F-P", LexicalGender::feminine},
            {"H:N-M/F", std::nullopt}, {"H:V-Q", std::nullopt}, {"H:N", std::nullopt}};
    for (const auto &[code, gender] : codes) {
        EXPECT_EQ(LexicalGenderLookup::fromTbesh(code), gender) << code.toStdString();
    }

    LexiconEntryRecord bdb;
    bdb.sourceId = "hebrew-bdb";
    bdb.definition = "n.m. &amp; f. earth";
    LexiconEntryRecord primary;
    primary.sourceId = "hebrew-primary";
    primary.morphology = "H:N-M";
    // A head that names both genders settles the matter: the result is no single gender, and the
    // masculine code of the other entry is not used.
    EXPECT_EQ(LexicalGenderLookup::fromEntries({bdb, primary}), std::nullopt);
    primary.morphology = "H:N-F";
    EXPECT_EQ(LexicalGenderLookup::fromEntries({primary}), LexicalGender::feminine);
    EXPECT_EQ(LexicalGenderLookup::fromEntries({}), std::nullopt);
}

TEST(NormalizeStrongId, OneFormOrNothing)
{
    // Blanks are dropped anywhere, the letter is raised to upper case and the number is padded to
    // four digits, so " h 7225 " gives "H7225". The fallback letter is used only when the text has
    // none: "H12345" keeps its H although G is passed. Five digits are accepted, six are not, and
    // a letter in any place but the first makes the result empty.
    const struct
    {
        const char *raw;
        char fallback;
        const char *normal;
    } cases[] = {
        {"g25", 'G', "G0025"},
        {" h 7225 ", 'G', "H7225"},
        {"h 72 25", 'G', "H7225"},
        {"00025", 'G', "G0025"},
        {"12345", 'H', "H12345"},
        {"H12345", 'G', "H12345"},
        {"G 25", 'G', "G0025"},
        {"G0", 'G', "G0000"},
        {"430", 'H', "H0430"},
        {"G123456", 'G', ""},
        {"G12a", 'G', ""},
        {"G1234A", 'G', ""},
        {"GH25", 'G', ""},
        {"25G", 'G', ""},
        {"G", 'G', ""},
        {"", 'G', ""},
        {"  ", 'H', ""},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(normalizeStrongId(c.raw, QLatin1Char(c.fallback)), QString(c.normal)) << c.raw;
    }
    EXPECT_EQ(LexiconExplorerService::normalizeStrong("26"), "G0026");
    EXPECT_EQ(LexiconExplorerService::normalizeStrong("26", QLatin1Char('H')), "H0026");
}

TEST(LexiconExplorerService, PageKeysAndDisplay)
{
    // With the flag set there is no route, even for a valid number.
    EXPECT_EQ(LexiconExplorerService::routeForWordStudy(true, QString("G0025")), std::nullopt);
    EXPECT_EQ(LexiconExplorerService::routeForWordStudy(false, QString("26")), "G0026");
    EXPECT_EQ(LexiconExplorerService::routeForWordStudy(false, QString("H430")), "H0430");
    EXPECT_EQ(LexiconExplorerService::routeForWordStudy(false, QString(" ")), std::nullopt);
    EXPECT_EQ(LexiconExplorerService::routeForWordStudy(false, QString("abc")), std::nullopt);
    // Zeros are stripped only from an exact capital letter and digits, and one digit is kept, so
    // "G0000" gives "G0". Anything else is returned unchanged, including a trailing line break or
    // a leading blank, since this function does not normalize its input.
    const struct
    {
        const char *number;
        const char *shown;
    } cases[] = {
        {"G0026", "G26"},
        {"H0001", "H1"},
        {"G0000", "G0"},
        {"H12345", "H12345"},
        {"G26", "G26"},
        {"g0026", "g0026"},
        {"G26a", "G26a"},
        {"G0026\n", "G0026\n"},
        {" G0026", " G0026"},
        {"G", "G"},
        {"", ""},
        {"latin", "latin"},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(LexiconExplorerService::displayStrong(c.number), QString(c.shown)) << c.number;
    }
}

TEST(ShortPosLabel, Table)
{
    // The part right after the colon decides, in any case, and what follows it is ignored:
    // "g:v-pai-3s" is a verb. An unknown part or a missing code gives an empty label.
    const QList<std::pair<std::optional<QString>, QString>> cases
        = {{QString("G:ADV"), "adv."}, {QString("H:A"), "adj."}, {QString("H:N-M"), "n."}, {QString("g:v-pai-3s"), "v."},
            {QString("G:PREP"), "prep."}, {QString("G:CONJ"), "conj."}, {QString("X:Y"), ""}, {std::nullopt, ""}};
    for (const auto &[code, label] : cases) {
        EXPECT_EQ(shortPosLabel(code), label) << code.value_or("none").toStdString();
    }
}

TEST(LexicalGenderLookup, FallsBackToTheCodeWithoutAMarkerInTheHead)
{
    LexiconEntryRecord bdb;
    bdb.sourceId = "hebrew-bdb";
    LexiconEntryRecord primary;
    primary.sourceId = "hebrew-primary";
    // The code says feminine, so a masculine result below can come only from the head, and a
    // feminine one for "vb. to go" only from the code. No value means that the head named both
    // genders, which the code does not override.
    primary.morphology = "H:N-F";
    const struct
    {
        const char *definition;
        std::optional<LexicalGender> gender;
    } cases[] = {
        {"<b>n.f.</b> land", LexicalGender::feminine},
        {"n.m. law", LexicalGender::masculine},
        // No marker in the head, or one only past its 160 characters: the code decides.
        {"vb. to go", LexicalGender::feminine},
        // Tags go before the cut, so a long tag does not push the marker out.
        {"<span class=\"a-very-long-attribute-value-that-runs-well-past-the-head-of-the-definition-when-counted-with-its-tag-"
         "characters-still-in-place-and-more\">n.m.</span>",
            LexicalGender::masculine},
        // A second gender counts only within 30 characters of the marker.
        {"n.f. abundance of the waters of the deep, m.", LexicalGender::feminine},
        {"n.f. pl. (and m., Gn 1:1)", std::nullopt},
        {"n.m. (et f.) x", std::nullopt},
        {"n.[m.] and [f.]", std::nullopt},
        // Patterns are case-sensitive.
        {"N.M. x", LexicalGender::feminine},
    };
    for (const auto &c : cases) {
        bdb.definition = QString::fromUtf8(c.definition);
        EXPECT_EQ(LexicalGenderLookup::fromEntries({primary, bdb}), c.gender) << c.definition;
    }
    bdb.definition = QString(170, 'x') + " n.m.";
    // The entries come in the other order than in the loop: they are found by source id, not by
    // position.
    EXPECT_EQ(LexicalGenderLookup::fromEntries({bdb, primary}), LexicalGender::feminine);
    // With neither a marker in the head nor a second entry to supply a code, no gender is given.
    EXPECT_EQ(LexicalGenderLookup::fromEntries({bdb}), std::nullopt);
}

TEST(LexicalGenderLookup, GeneratedBdbHeads)
{
    const QString path = TestSupport::generatedAssetRoot() + "/assets/lexicons/hebrew-bdb.json";
    QFile file(path);
    // The lexicon is a generated asset, so a build tree without it skips this test instead of
    // failing.
    if (!file.open(QIODevice::ReadOnly)) {
        GTEST_SKIP() << "the BDB lexicon was not generated";
    }
    const Json bdb = parseJson(file.readAll());
    // Passes the definition alone, with no entry that carries a code, so the gender has to be read
    // from the real head text.
    const auto genderOf = [&bdb](const char *strong) {
        LexiconEntryRecord entry;
        entry.sourceId = "hebrew-bdb";
        entry.definition = qs(bdb.at(strong).at("definition").get<std::string>());
        return LexicalGenderLookup::fromEntries({entry});
    };
    // תּוֹרָה, "law", is feminine; דָּבָר, "word", masculine.
    EXPECT_EQ(genderOf("H8451"), LexicalGender::feminine);
    EXPECT_EQ(genderOf("H1697"), LexicalGender::masculine);
}

TEST(GreekEditions, TheEditionBehindAnEnglishSource)
{
    // Names match in any case. An unknown or empty name gives no value at all, which callers can
    // tell apart from a number.
    EXPECT_EQ(GreekEditions::behind("KJV"), 64);
    EXPECT_EQ(GreekEditions::behind("kjv"), 64);
    EXPECT_EQ(GreekEditions::behind("Web"), 128);
    EXPECT_EQ(GreekEditions::behind("bsb"), 1);
    EXPECT_EQ(GreekEditions::behind("esv"), std::nullopt);
    EXPECT_EQ(GreekEditions::behind(""), std::nullopt);
}
