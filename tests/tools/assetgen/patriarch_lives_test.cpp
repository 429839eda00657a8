// The patriarchs' lives from Genesis: the KJV number words, the sums over a fixture text
// shaped like the KJV verses, and the verses that stop the run when they read otherwise.

#include "patriarch_lives.h"

#include <QHash>
#include <QPair>

#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>

namespace {

// The table mixes the shapes a phrase can take: the unit before the ten ("five and thirty", 30 + 5
// = 35), hundreds joined with or without "and" ("eight hundred ninety and five", 895), scores in
// one word or two ("an hundred threescore and fifteen", 100 + 60 + 15 = 175), and capitals.
TEST(PatriarchLives, ReadsTheKjvNumberWords)
{
    // Every number phrase of the verses the lives are read from, and the older forms.
    const QList<QPair<const char *, int>> table = {{"an hundred and thirty", 130}, {"eight hundred", 800}, {"nine hundred and thirty", 930},
        {"an hundred and five", 105}, {"eight hundred and seven", 807}, {"nine hundred and twelve", 912}, {"ninety", 90},
        {"eight hundred and fifteen", 815}, {"nine hundred and five", 905}, {"seventy", 70}, {"eight hundred and forty", 840},
        {"nine hundred and ten", 910}, {"sixty and five", 65}, {"eight hundred and thirty", 830}, {"eight hundred ninety and five", 895},
        {"an hundred sixty and two", 162}, {"nine hundred sixty and two", 962}, {"three hundred", 300},
        {"three hundred sixty and five", 365}, {"an hundred eighty and seven", 187}, {"seven hundred eighty and two", 782},
        {"nine hundred sixty and nine", 969}, {"an hundred eighty and two", 182}, {"five hundred ninety and five", 595},
        {"seven hundred seventy and seven", 777}, {"five hundred", 500}, {"six hundred", 600}, {"nine hundred and fifty", 950},
        {"an hundred", 100}, {"two", 2}, {"five and thirty", 35}, {"four hundred and three", 403}, {"thirty", 30}, {"four and thirty", 34},
        {"four hundred and thirty", 430}, {"two hundred and nine", 209}, {"two and thirty", 32}, {"two hundred and seven", 207},
        {"two hundred", 200}, {"nine and twenty", 29}, {"an hundred and nineteen", 119}, {"two hundred and five", 205},
        {"seventy and five", 75}, {"an hundred threescore and fifteen", 175}, {"threescore", 60}, {"fourscore and seven", 87},
        {"three score and ten", 70}, {"a thousand", 1000}, {"Five And Thirty", 35}};
    for (const auto &[words, value] : table) {
        EXPECT_EQ(PatriarchLives::numberOf(QString::fromUtf8(words)), value) << words;
    }
    // A phrase that is not wholly a number must give no value, rather than 0 or a part of the sum:
    // "hundred" and "score" need a count before them, "an" goes with a hundred but not with
    // thirty, and the plural in "five hundreds" is refused. The stop test below relies on that
    // last rule with "four hundreds".
    for (const char *words : {"", "and", "hundred", "score", "an", "an an hundred", "many", "an thirty", "tenscore", "five hundreds"}) {
        EXPECT_EQ(PatriarchLives::numberOf(QString::fromUtf8(words)), std::nullopt) << words;
    }
}

// Genesis in the KJV's sentence forms with ages of the fixture's own, so that every year
// below follows only from the sums.
class PatriarchFixture : public ::testing::Test
{
protected:
    // GoogleTest makes a new fixture object for each test, so a test may change or remove verses
    // without touching the next one's text.
    void SetUp() override
    {
        const QStringList five = {QStringLiteral("Adam"), QStringLiteral("Seth"), QStringLiteral("Enos"), QStringLiteral("Cainan"),
            QStringLiteral("Mahalaleel"), QStringLiteral("Jared"), QStringLiteral("Enoch"), QStringLiteral("Methuselah"),
            QStringLiteral("Lamech"), QStringLiteral("Noah")};
        // Each father begets at 100, lives 200 more and all his days are 305 (Adam's form,
        // Jared's, Enoch's and Lamech's as the KJV words them).
        const QList<QList<int>> verses5
            = {{3, 4, 5}, {6, 7, 8}, {9, 10, 11}, {12, 13, 14}, {15, 16, 17}, {18, 19, 20}, {21, 22, 23}, {25, 26, 27}, {28, 30, 31}};
        // Nine rows serve ten names, since each row also reads the son at i + 1. Noah comes in
        // only as Lamech's son here; his own ages stand in 5:32, 7:6 and 9:29. The rows skip 5:24
        // and 5:29, which the build does without.
        for (int i = 0; i < verses5.size(); ++i) {
            const QString &f = five[i];
            const QString &s = five[i + 1];
            set(5, verses5[i][0],
                i == 0 || i == 8 ? QStringLiteral("And %1 lived an hundred years, and begat a son:").arg(f)
                    : i == 5     ? QStringLiteral("And %1 lived an hundred years, and he begat %2:").arg(f, s)
                                 : QStringLiteral("And %1 lived an hundred years, and begat %2:").arg(f, s));
            if (i == 0) {
                set(5, 4, QStringLiteral("And the days of Adam after he had begotten Seth were two hundred years: and he begat sons:"));
                set(5, 5, QStringLiteral("And all the days that Adam lived were three hundred and five years: and he died."));
                // Without this the general wording below would overwrite Adam's verses 4 and 5,
                // because his row holds the same verse numbers.
                continue;
            }
            set(5, verses5[i][1],
                i == 6 ? QStringLiteral("And %1 walked with God after he begat %2 two hundred years, and begat sons:").arg(f, s)
                       : QStringLiteral("And %1 lived after he begat %2 two hundred years, and begat sons:").arg(f, s));
            set(5, verses5[i][2], QStringLiteral("And all the days of %1 were three hundred and five years: and he died.").arg(f));
        }
        set(5, 32, QStringLiteral("And Noah was five hundred years old: and Noah begat Shem, Ham, and Japheth."));
        set(7, 6, QStringLiteral("And Noah was six hundred years old when the flood of waters was upon the earth."));
        set(9, 29, QStringLiteral("And all the days of Noah were nine hundred and fifty years: and he died."));
        set(11, 10,
            QStringLiteral(
                "These are the generations of Shem: Shem was an hundred years old, and begat Arphaxad two years after the flood:"));
        set(11, 11, QStringLiteral("And Shem lived after he begat Arphaxad five hundred years, and begat sons and daughters."));
        const QStringList eleven = {QStringLiteral("Arphaxad"), QStringLiteral("Salah"), QStringLiteral("Eber"), QStringLiteral("Peleg"),
            QStringLiteral("Reu"), QStringLiteral("Serug"), QStringLiteral("Nahor"), QStringLiteral("Terah")};
        // Begetting stands in the even verses 11:12 to 11:24 and the years after it in the odd
        // ones up to 11:25. These fathers get no stated total, so their deaths have to come from
        // 30 + 403. Terah, the eighth name, is only a son here and has his own wording in 11:26
        // and 11:32.
        for (int i = 0; i < 7; ++i) {
            set(11, 12 + 2 * i, QStringLiteral("And %1 lived thirty years, and begat %2:").arg(eleven[i], eleven[i + 1]));
            set(11, 13 + 2 * i,
                QStringLiteral("And %1 lived after he begat %2 four hundred and three years, and begat sons and daughters.")
                    .arg(eleven[i], eleven[i + 1]));
        }
        set(11, 26, QStringLiteral("And Terah lived seventy years, and begat Abram, Nahor, and Haran."));
        set(11, 32, QStringLiteral("And the days of Terah were two hundred and five years: and Terah died in Haran."));
        set(12, 4,
            QStringLiteral("So Abram departed, as the LORD had spoken unto him; and Abram was seventy and five years old when he departed "
                           "out of Haran."));
        set(25, 7,
            QStringLiteral("And these are the days of the years of Abraham’s life which he lived, an hundred threescore and fifteen "
                           "years."));
    }

    // Inserting replaces a verse already there, which lets a test reword one verse and later put
    // the old text back.
    void set(int chapter, int verse, const QString &text) { m_verses.insert({chapter, verse}, text); }
    void remove(int chapter, int verse) { m_verses.remove({chapter, verse}); }

    PatriarchLives::Output build() const
    {
        // The lookup tells a missing verse (no value) from a verse with text, and the build has to
        // stop on the first. It reads m_verses at the time of the call, so changes made by set and
        // remove show in the next build.
        return PatriarchLives::build([this](int chapter, int verse) -> std::optional<QString> {
            const auto found = m_verses.constFind({chapter, verse});
            return found == m_verses.constEnd() ? std::nullopt : std::optional<QString>(*found);
        });
    }

    // The message of the run's stop, or "" when it went through.
    QString failure() const
    {
        // Only a std::runtime_error counts as the run's stop; an exception of another type passes
        // through and fails the test that called this.
        try {
            (void)build();
        } catch (const std::runtime_error &e) {
            return QString::fromUtf8(e.what());
        }
        return {};
    }

    QHash<QPair<int, int>, QString> m_verses;
};

// The pointer leads into the caller's list, so that list must outlive it and stay unchanged. Gives
// null when no figure has the name.
const Patriarch *figureNamed(const QList<Patriarch> &figures, const QString &name)
{
    for (const Patriarch &p : figures) {
        if (p.name == name) {
            return &p;
        }
    }
    return nullptr;
}

TEST_F(PatriarchFixture, TheLivesFollowFromTheAgesByAddition)
{
    const PatriarchLives::Output out = build();
    // Ten from Adam to Noah, then Shem, eight from Arphaxad to Terah, and Abram. This is an ASSERT
    // because the fixed positions read below, up to 19, need the full list.
    ASSERT_EQ(out.figures.size(), 20);
    // Noah born 900 (nine begettings at 100), the flood in his 600th year.
    EXPECT_EQ(out.flood, 1500);
    struct Expected
    {
        const char *name;
        int born;
        int died;
        // Empty for a figure whose total of years no verse states, even where the year of death
        // can be summed.
        std::optional<int> lived;
        const char *lane;
    };
    // The sums count from 0 although Adam's own birth is shown as 1, so Seth is born in 100, not
    // 101. The flood is 900 + 600 = 1500, which puts Arphaxad at 1502 and Shem at 1502 - 100 =
    // 1402. Arphaxad dies in 1502 + 30 + 403 = 1935. Nahor, six steps of 30 later, is born in 1682
    // and Terah in 1712; Abram follows at 1712 + 70 = 1782 and dies in 1782 + 175 = 1957.
    const QList<Expected> expected = {
        {"Adam", 1, 305, 305, "genesis5"}, // from year 1; died in the year of his age
        {"Seth", 100, 405, 305, "genesis5"},
        {"Methuselah", 700, 1005, 305, "genesis5"},
        {"Lamech", 800, 1105, 305, "genesis5"},
        {"Noah", 900, 1850, 950, "genesis5"},
        // Arphaxad two years after the flood, Shem a hundred then; no total: 100 + 500.
        {"Shem", 1402, 2002, std::nullopt, "genesis11"},
        {"Arphaxad", 1502, 1935, std::nullopt, "genesis11"},
        {"Nahor", 1682, 2115, std::nullopt, "genesis11"},
        {"Terah", 1712, 1917, 205, "genesis11"},
        {"Abram", 1782, 1957, 175, "genesis11"},
    };
    for (const Expected &e : expected) {
        const Patriarch *p = figureNamed(out.figures, QString::fromUtf8(e.name));
        // Must be an ASSERT, as the lines after it read through the pointer. It also covers the
        // unchecked lookup of Abram after the loop, since he is in the table.
        ASSERT_NE(p, nullptr) << e.name;
        EXPECT_EQ(p->born, e.born) << e.name;
        EXPECT_EQ(p->died, e.died) << e.name;
        EXPECT_EQ(p->lived, e.lived) << e.name;
        EXPECT_EQ(p->lane, QString::fromUtf8(e.lane)) << e.name;
    }
    // Abram's second reading: seventy-five at Terah's death.
    const Patriarch *abram = figureNamed(out.figures, QStringLiteral("Abram"));
    // Terah dies in 1917, so this reading gives 1842 to 2017, sixty years later than the 1782 and
    // 1957 that follow from Terah's seventy years.
    EXPECT_EQ(abram->bornTo, 1917 - 75);
    EXPECT_EQ(abram->diedTo, 1917 - 75 + 175);
    EXPECT_EQ(std::count_if(out.figures.begin(), out.figures.end(), [](const Patriarch &p) { return p.hasHollowEnd(); }), 1);
    // The chart's order is the text's: the first lane, then the second.
    EXPECT_EQ(out.figures.first().name, QStringLiteral("Adam"));
    EXPECT_EQ(out.figures.at(9).name, QStringLiteral("Noah"));
    EXPECT_EQ(out.figures.at(10).name, QStringLiteral("Shem"));
    EXPECT_EQ(out.figures.last().name, QStringLiteral("Abram"));

    const Json json = parseJsonObject(out.json);
    EXPECT_EQ(json.at("marks"), Json({{"flood", 1500}}));
    EXPECT_EQ(json.at("source"), ss(PatriarchLives::kSource));
    // The reference spans the verses a life is read from in Adam's case, while Shem and Abram name
    // the one verse that fixes their birth.
    EXPECT_EQ(json.at("figures").at(0).at("ref"), "Genesis 5:3-5");
    EXPECT_EQ(json.at("figures").at(10).at("ref"), "Genesis 11:10");
    EXPECT_EQ(json.at("figures").at(19).at("ref"), "Genesis 11:26");
    // A life without a stated total has no key at all in the JSON, not a null or a computed
    // number.
    EXPECT_FALSE(json.at("figures").at(10).contains("lived"));
    // A second build from the same verses must give the same bytes, so no order or value may vary
    // from call to call.
    EXPECT_EQ(out.json, build().json);
}

TEST_F(PatriarchFixture, AVerseMissingOrWordedOtherwiseStopsTheRunNamingIt)
{
    struct Case
    {
        int chapter;
        int verse;
        std::optional<QString> text; // none: the verse is missing
        // A part of the expected message, which has to name the verse so that the reader can find
        // it in the text.
        const char *named;
    };
    const QList<Case> cases = {
        {11, 26, std::nullopt, "Genesis 11:26 is missing"},
        {7, 6, QStringLiteral("And Noah was six hundred years old."), "Genesis 7:6 does not read as expected"},
        // Another versification: Enoch's total where Methuselah's begetting should be.
        {5, 25, QStringLiteral("And Enoch lived an hundred years, and begat Methuselah:"), "Genesis 5:25 names Enoch"},
        {11, 17, QStringLiteral("And Eber lived after he begat Peleg four hundreds years, and begat sons."),
            "Genesis 11:17 \"four hundreds\""},
        {12, 4, QStringLiteral("And Lot was seventy and five years old when he departed out of Haran."), "Genesis 12:4 names Lot"},
    };
    for (const Case &c : cases) {
        // Each case must name a verse that SetUp fills in: for an absent one this gives an empty
        // string, and putting it back would leave an empty verse where there was none.
        const QString before = m_verses.value({c.chapter, c.verse});
        if (c.text) {
            set(c.chapter, c.verse, *c.text);
        } else {
            remove(c.chapter, c.verse);
        }
        // A run that goes through gives an empty message, which contains none of these texts, so a
        // verse wrongly accepted fails here too.
        EXPECT_TRUE(failure().contains(QString::fromUtf8(c.named))) << c.named << ": " << failure().toStdString();
        set(c.chapter, c.verse, before);
    }
    // With the verses restored the run goes through again, which shows that each stop came from
    // its own case and not from one left over.
    EXPECT_EQ(failure(), QString());
}

} // namespace
