// What an alternative reading does against its base, and the unit labels and verdict
// sentences the stemma and the verse orbit print.

#include "features/insights/domain/variant_readings.h"

#include <gtest/gtest.h>

namespace {

// Each row gives the alternative first, then the base, and the order matters: “θεος” against “ο
// θεος” only loses an article, so it is a particle change. A leading plus marks an addition, with
// or without a space after it and even with nothing following, unless the added word is itself a
// particle. A lone dash, en or em, spaces around it ignored, is an omission.
TEST(ClassifyReading, NamesWhatTheAlternativeChanges)
{
    const struct
    {
        // The strings are UTF-8 Greek and Hebrew, so they are decoded with fromUtf8 before use and
        // streamed raw in the failure message.
        const char *reading;
        const char *base;
        ReadingKind expected;
    } cases[] = {
        {"+ και", "ο λογος", ReadingKind::particle},
        {"+αυτου", "ο λογος", ReadingKind::addition},
        {"+", "ο λογος", ReadingKind::addition},
        {"ηγαπησεν ο θεος", "ο θεος ηγαπησεν", ReadingKind::wordOrder},
        {"θεός", "θεος", ReadingKind::spelling},
        // One six-letter word changed in two places is close; in three it is another word.
        {"ο κασμαν", "ο κοσμον", ReadingKind::spelling},
        {"ο κασμαμ", "ο κοσμον", ReadingKind::differentWords},
        // Under five letters only one change is close.
        {"εν λαγα", "εν λογω", ReadingKind::differentWords},
        {"εν λογο", "εν λογω", ReadingKind::spelling},
        {"ο θεος δε", "ο θεος", ReadingKind::particle},
        {"θεος", "ο θεος", ReadingKind::particle},
        {"ο κυριος", "ο θεος", ReadingKind::differentWords},
        {"ο θεος ημων", "ο θεος", ReadingKind::differentWords},
        // Two positions differing, each close, are still different words.
        {"ο κασμον λαγου", "ο κοσμον λογου", ReadingKind::differentWords},
        {" — ", "ο θεος", ReadingKind::omission},
        {"–", "ο θεος", ReadingKind::omission},
        {"θεος", "", ReadingKind::differentWords},
        // Hebrew folds to its consonants: one letter of a four-letter word.
        {"הוצא", "הַיְצֵ֣א", ReadingKind::spelling},
    };
    // EXPECT rather than ASSERT lets the remaining rows run after a mismatch, and the streamed
    // pair tells which row failed.
    for (const auto &testCase : cases) {
        EXPECT_EQ(classifyReading(QString::fromUtf8(testCase.reading), QString::fromUtf8(testCase.base)), testCase.expected)
            << testCase.reading << " / " << testCase.base;
    }
    // The keys drop the plus sign, collapse runs of spaces, and fold capitals, accents and
    // breathings, so “Καὶ” and “ὁ” become “και” and “ο”. The order of the words is kept.
    EXPECT_EQ(readingKeys(QStringLiteral("+  Καὶ   ὁ ")), (QStringList{"και", "ο"}));
    // Inflected forms of the article count too, not just the nominative “ο”.
    EXPECT_TRUE(isReadingParticle(QStringLiteral("τοις")));
    EXPECT_FALSE(isReadingParticle(QStringLiteral("θεος")));
}

// The Greek base text is fixed because no expected sentence prints it; only the base's sigla and
// the alternatives vary between rows.
VariationUnit verdictUnit(QStringList baseSigla, QList<AltReading> alts)
{
    return VariationUnit{QStringLiteral("ο θεος"), std::move(baseSigla), std::move(alts)};
}

// Decodes as UTF-8 because the text may be Greek, Hebrew or an en dash. For an addition this text
// reaches the sentence without its plus: “+ αυτου” and “+αυτου” are both printed as “αυτου”.
AltReading verdictAlt(const char *text, QStringList sigla)
{
    return AltReading{QString::fromUtf8(text), std::move(sigla), std::nullopt};
}

// An alternative's kind and English sit in UnitEnglish while its text and sigla sit in
// VariationUnit, and the two lists are paired by position. In the last row the omission goes with
// WH and the particle with RP, and their sentences are joined by a space in that order. Keep both
// lists in the same order when adding a row.
TEST(UnitEnglish, SaysWhatEachAlternativeDoesInEnglish)
{
    // Stands for English that is missing, for the base or for an alternative. The verdict then
    // falls back to a shorter sentence, such as “WH omits it.” without the quoted word.
    const std::optional<QString> none;
    const struct
    {
        const char *name;
        // English is compared loosely: “Loved!” equals “loved”, and “the world” equals “world
        // the”. Strong's numbers are compared without regard to order or grouping, so the single
        // string “G0025 G3588” matches the separate entries “G3588” and “G0025”.
        UnitEnglish english;
        VariationUnit unit;
        QString baseLabel;
        // When true, the base label leads the base's sigla in the full form: “SBL” with WH and
        // Treg gives “SBL, WH, Treg”. When false only the sigla are printed, so the Old Testament
        // row shows “Qere” and not “base”.
        bool withBaseLabel;
        const char *expected;
    } cases[] = {
        {"omission by one", {QStringLiteral("God"), {}, {{ReadingKind::omission, none, {}}}, {}},
            verdictUnit({"Treg"}, {verdictAlt("–", {"WH"})}), "SBL", true, "WH omits it (“God”)."},
        {"omission without base English", {none, {}, {{ReadingKind::omission, none, {}}}, {}}, verdictUnit({}, {verdictAlt("–", {"WH"})}),
            "SBL", true, "WH omits it."},
        {"omission by two", {none, {}, {{ReadingKind::omission, none, {}}}, {}}, verdictUnit({}, {verdictAlt("–", {"Treg", "WH"})}), "SBL",
            true, "Treg, WH omit it."},
        {"word order", {QStringLiteral("God loved"), {}, {{ReadingKind::wordOrder, QStringLiteral("loved God"), {}}}, {}},
            verdictUnit({}, {verdictAlt("θεος ο", {"RP"})}), "SBL", true, "Word order only — no difference in English."},
        {"particle", {none, {}, {{ReadingKind::particle, none, {}}}, {}}, verdictUnit({}, {verdictAlt("+ και", {"RP"})}), "SBL", true,
            "An article or particle — no difference in English."},
        {"addition with English", {none, {}, {{ReadingKind::addition, QStringLiteral("his"), {}}}, {}},
            verdictUnit({}, {verdictAlt("+ αυτου", {"RP"})}), "SBL", true, "RP adds “αυτου” — “his”."},
        {"addition by two without English", {none, {}, {{ReadingKind::addition, none, {}}}, {}},
            verdictUnit({}, {verdictAlt("+αυτου", {"RP", "NIV"})}), "SBL", true, "RP, NIV add “αυτου”."},
        {"spelling, the same English", {QStringLiteral("Loved!"), {}, {{ReadingKind::spelling, QStringLiteral("loved"), {}}}, {}},
            verdictUnit({}, {verdictAlt("ηγαπησε", {"RP"})}), "SBL", true, "Another form of the same word — no difference in English."},
        {"spelling, the same Strong's",
            {QStringLiteral("loved"), {"G0025 G3588"}, {{ReadingKind::spelling, QStringLiteral("cherished"), {"G3588", "G0025"}}}, {}},
            verdictUnit({}, {verdictAlt("ηγαπησε", {"RP"})}), "SBL", true, "Another form of the same word — no difference in English."},
        {"spelling without English", {QStringLiteral("loved"), {}, {{ReadingKind::spelling, none, {}}}, {}},
            verdictUnit({}, {verdictAlt("ηγαπησε", {"RP"})}), "SBL", true, "Spelling or form only."},
        {"a different word, same sense",
            {QStringLiteral("the world"), {}, {{ReadingKind::differentWords, QStringLiteral("world the"), {}}}, {}},
            verdictUnit({}, {verdictAlt("αιωνα", {"RP"})}), "SBL", true,
            "A different word with the same sense — no difference in English."},
        {"a different word, English missing", {QStringLiteral("world"), {}, {{ReadingKind::differentWords, none, {}}}, {}},
            verdictUnit({}, {verdictAlt("αιωνα", {"RP"})}), "SBL", true, "A different word here (RP)."},
        {"the full form, New Testament", {QStringLiteral("Jesus"), {}, {{ReadingKind::differentWords, QStringLiteral("the Lord"), {}}}, {}},
            verdictUnit({"WH", "Treg"}, {verdictAlt("κυριος", {"RP"})}), "SBL", true, "“Jesus” (SBL, WH, Treg) · “the Lord” (RP)."},
        {"the full form, Old Testament", {QStringLiteral("to me"), {}, {{ReadingKind::differentWords, QStringLiteral("to him"), {}}}, {}},
            verdictUnit({"Qere"}, {verdictAlt("לו", {"Ketiv"})}), "base", false, "“to me” (Qere) · “to him” (Ketiv)."},
        {"two alternatives", {none, {}, {{ReadingKind::omission, none, {}}, {ReadingKind::particle, none, {}}}, {}},
            verdictUnit({}, {verdictAlt("–", {"WH"}), verdictAlt("+ δε", {"RP"})}), "SBL", true,
            "WH omits it. An article or particle — no difference in English."},
    };
    // The verb agrees with the number of sigla, which is why rows with one and with two witnesses
    // are both present: “WH omits” but “Treg, WH omit”.
    for (const auto &testCase : cases) {
        EXPECT_EQ(testCase.english.verdict(testCase.baseLabel, testCase.withBaseLabel, testCase.unit), QString::fromUtf8(testCase.expected))
            << testCase.name;
    }
}

// The argument of shortLabel counts the base as well as the alternatives, so one alternative means
// 2.
TEST(UnitEnglish, LabelsAUnitByItsReadingsOrItsOneAlternative)
{
    const std::optional<QString> none;
    // Two alternatives plus the base make three readings. Their kinds differ, so no single kind
    // could name the unit and the label is the number instead.
    const UnitEnglish two{none, {}, {{ReadingKind::omission, none, {}}, {ReadingKind::spelling, none, {}}}, {}};
    EXPECT_EQ(two.shortLabel(3), QStringLiteral("3 readings"));
    const struct
    {
        // With a single alternative the label depends on the kind alone; English and Strong's
        // numbers are left empty here and are not needed.
        ReadingKind kind;
        const char *label;
    } cases[] = {
        {ReadingKind::omission, "omitted"},
        {ReadingKind::addition, "words added"},
        {ReadingKind::particle, "article / particle"},
        {ReadingKind::wordOrder, "word order"},
        {ReadingKind::spelling, "spelling / form"},
        {ReadingKind::differentWords, "different word"},
    };
    for (const auto &testCase : cases) {
        EXPECT_EQ((UnitEnglish{none, {}, {{testCase.kind, none, {}}}, {}}).shortLabel(2), QString::fromUtf8(testCase.label));
    }
}

} // namespace
