#include "patriarch_lives.h"

#include "asset_writer.h"
#include "generated_bible.h"
#include "generator_failure.h"

#include "services/assets/asset_source.h"
#include "utils/json.h"
#include "utils/task.h"

#include <QElapsedTimer>
#include <QHash>
#include <QRegularExpression>

namespace PatriarchLives {

namespace {

const QHash<QString, int> &numberWords()
{
    static const QHash<QString, int> words = {{QStringLiteral("one"), 1}, {QStringLiteral("two"), 2}, {QStringLiteral("three"), 3},
        {QStringLiteral("four"), 4}, {QStringLiteral("five"), 5}, {QStringLiteral("six"), 6}, {QStringLiteral("seven"), 7},
        {QStringLiteral("eight"), 8}, {QStringLiteral("nine"), 9}, {QStringLiteral("ten"), 10}, {QStringLiteral("eleven"), 11},
        {QStringLiteral("twelve"), 12}, {QStringLiteral("thirteen"), 13}, {QStringLiteral("fourteen"), 14}, {QStringLiteral("fifteen"), 15},
        {QStringLiteral("sixteen"), 16}, {QStringLiteral("seventeen"), 17}, {QStringLiteral("eighteen"), 18},
        {QStringLiteral("nineteen"), 19}, {QStringLiteral("twenty"), 20}, {QStringLiteral("thirty"), 30}, {QStringLiteral("forty"), 40},
        {QStringLiteral("fifty"), 50}, {QStringLiteral("sixty"), 60}, {QStringLiteral("seventy"), 70}, {QStringLiteral("eighty"), 80},
        {QStringLiteral("ninety"), 90}};
    return words;
}

// One life as the verses give it; `birth` counts Adam's creation as year 0, so that the
// sums of the begetting ages give the years of the chart.
struct Life
{
    QString name;
    int birth = 0;
    int died = 0;
    std::optional<int> lived;
    std::optional<int> bornTo;
    std::optional<int> diedTo;
    QString lane;
    QString ref;
};

QString verseName(int chapter, int verse)
{
    return QStringLiteral("Genesis %1:%2").arg(chapter).arg(verse);
}

class Reader
{
public:
    explicit Reader(const GenesisVerse &genesis)
        : m_genesis(genesis)
    { }

    // The captures of `pattern` in the verse; stops the run when the verse is missing or
    // does not read so.
    QStringList match(int chapter, int verse, const QRegularExpression &pattern) const
    {
        const std::optional<QString> text = m_genesis(chapter, verse);
        if (!text) {
            failGeneration(QStringLiteral("patriarchs: %1 is missing from the KJV").arg(verseName(chapter, verse)));
        }
        const QRegularExpressionMatch found = pattern.match(text->simplified());
        if (!found.hasMatch()) {
            fail(chapter, verse, QStringLiteral("does not read as expected: \"%1\"").arg(*text));
        }
        return found.capturedTexts().mid(1);
    }

    int number(int chapter, int verse, const QString &words) const
    {
        const std::optional<int> value = numberOf(words);
        if (!value) {
            fail(chapter, verse, QStringLiteral("\"%1\" is no number").arg(words));
        }
        return *value;
    }

    void expectName(int chapter, int verse, const QString &found, const QString &expected) const
    {
        if (found != expected) {
            fail(chapter, verse, QStringLiteral("names %1 where %2 was expected").arg(found, expected));
        }
    }

    [[noreturn]] static void fail(int chapter, int verse, const QString &what)
    {
        failGeneration(QStringLiteral("patriarchs: %1 %2").arg(verseName(chapter, verse), what));
    }

private:
    const GenesisVerse &m_genesis;
};

// "And Seth lived an hundred and five years, and begat Enos", "… years, and he begat
// Enoch": father, age, first son (or "a" of "a son").
const QRegularExpression kBegat(QStringLiteral("^And (\\w+) lived (.+?) years, and (?:he )?begat (\\w+)"));
// "And Seth lived after he begat Enos eight hundred and seven years", "And the days of
// Adam after he had begotten Seth were eight hundred years", "And Enoch walked with God
// after he begat Methuselah three hundred years": father, son, years.
const QRegularExpression kAfter(QStringLiteral(
    "^And (?:the days of )?(\\w+) (?:lived |walked with God )?after he (?:begat|had begotten) (\\w+) (?:were )?(.+?) years"));
// "And all the days of Seth were nine hundred and twelve years", "And all the days that
// Adam lived were …", "And the days of Terah were …": name, years.
const QRegularExpression kTotal(QStringLiteral("^And (?:all )?the days (?:of |that )(\\w+) (?:lived )?were (.+?) years"));
// "And Noah was five hundred years old: and Noah begat Shem, Ham, and Japheth."
const QRegularExpression kNoahsSons(QStringLiteral("^And (\\w+) was (.+?) years old: and \\1 begat (\\w+)"));
// "And Noah was six hundred years old when the flood of waters was upon the earth."
const QRegularExpression kFlood(QStringLiteral("^And (\\w+) was (.+?) years old when the flood of waters was upon the earth"));
// "These are the generations of Shem: Shem was an hundred years old, and begat Arphaxad
// two years after the flood": name, age, son, years after the flood.
const QRegularExpression kAfterFlood(
    QStringLiteral("^These are the generations of (\\w+): \\1 was (.+?) years old, and begat (\\w+) (.+?) years after the flood"));
// "… and Abram was seventy and five years old when he departed out of Haran."
const QRegularExpression kDeparted(QStringLiteral("\\b(\\w+) was (.+?) years old when he departed out of Haran"));
// "And these are the days of the years of Abraham's life which he lived, an hundred
// threescore and fifteen years."
const QRegularExpression kAbrahamsDays(
    QStringLiteral("^And these are the days of the years of (\\w+)['\u2019]s life which he lived, (.+?) years"));

// The begetting, the years after it and the total, by verse number.
struct Generation
{
    int begat = 0;
    int after = 0;
    int total = 0; // 0: the text states none
};

// Genesis 5: Adam … Lamech (Enoch's 5:24 and Noah's naming in 5:29 carry no number).
const QList<Generation> kGenesis5
    = {{3, 4, 5}, {6, 7, 8}, {9, 10, 11}, {12, 13, 14}, {15, 16, 17}, {18, 19, 20}, {21, 22, 23}, {25, 26, 27}, {28, 30, 31}};
// Genesis 11: Arphaxad … Nahor, after Shem's 11:10–11.
const QList<Generation> kGenesis11 = {{12, 13, 0}, {14, 15, 0}, {16, 17, 0}, {18, 19, 0}, {20, 21, 0}, {22, 23, 0}, {24, 25, 0}};

// Reads one generation: the life of its father, whose name `expected` (when set) the verses
// must give, born in `birth`. Answers the son and his birth year.
std::pair<QString, int> readGeneration(const Reader &reader, int chapter, const Generation &g, const QString &expected, int birth,
    const QString &lane, const QString &ref, QList<Life> &lives)
{
    const QStringList begat = reader.match(chapter, g.begat, kBegat);
    if (!expected.isEmpty()) {
        reader.expectName(chapter, g.begat, begat[0], expected);
    }
    const QString father = begat[0];
    const int age = reader.number(chapter, g.begat, begat[1]);
    const QStringList after = reader.match(chapter, g.after, kAfter);
    reader.expectName(chapter, g.after, after[0], father);
    const int afterYears = reader.number(chapter, g.after, after[2]);
    Life life{father, birth, birth + age + afterYears, std::nullopt, std::nullopt, std::nullopt, lane, ref};
    if (g.total) {
        const QStringList total = reader.match(chapter, g.total, kTotal);
        reader.expectName(chapter, g.total, total[0], father);
        life.lived = reader.number(chapter, g.total, total[1]);
        life.died = birth + *life.lived;
    }
    lives.append(life);
    return {after[1], birth + age};
}

Json figureJson(const Patriarch &p, const QString &ref)
{
    Json figure{{"name", ss(p.name)}, {"born", p.born}, {"died", p.died}};
    if (p.bornTo) {
        figure["bornTo"] = *p.bornTo;
    }
    if (p.diedTo) {
        figure["diedTo"] = *p.diedTo;
    }
    if (p.lived) {
        figure["lived"] = *p.lived;
    }
    figure["lane"] = ss(p.lane);
    figure["ref"] = ss(ref);
    return figure;
}

} // namespace

std::optional<int> numberOf(const QString &words)
{
    int total = 0;
    int current = 0;
    bool any = false;
    bool pendingOne = false; // "an" / "a" before "hundred"
    for (const QString &word : words.simplified().toLower().split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        if (word == QLatin1String("and")) {
            continue;
        }
        if (word == QLatin1String("an") || word == QLatin1String("a")) {
            if (pendingOne || current) {
                return std::nullopt;
            }
            pendingOne = true;
            continue;
        }
        if (word == QLatin1String("hundred") || word == QLatin1String("thousand")) {
            const int unit = word == QLatin1String("hundred") ? 100 : 1000;
            const int count = current ? current : (pendingOne ? 1 : 0);
            if (!count) {
                return std::nullopt;
            }
            total = unit == 1000 ? (total + count) * 1000 : total + count * 100;
            current = 0;
            pendingOne = false;
            any = true;
            continue;
        }
        if (pendingOne) {
            return std::nullopt;
        }
        // "threescore", "fourscore", or "score" after its count ("three score").
        if (word.endsWith(QLatin1String("score"))) {
            const QString count = word.chopped(5);
            if (count.isEmpty()) {
                if (!current || current > 9) {
                    return std::nullopt;
                }
                current *= 20;
            } else {
                const auto found = numberWords().constFind(count);
                if (found == numberWords().constEnd() || *found > 9) {
                    return std::nullopt;
                }
                current += *found * 20;
            }
            any = true;
            continue;
        }
        const auto found = numberWords().constFind(word);
        if (found == numberWords().constEnd()) {
            return std::nullopt;
        }
        current += *found;
        any = true;
    }
    if (!any || pendingOne) {
        return std::nullopt;
    }
    return total + current;
}

Output build(const GenesisVerse &genesis)
{
    const Reader reader(genesis);
    QList<Life> lives;

    // Genesis 5: Adam, created in year 0 of the sums, to Lamech; Noah last.
    QString name;
    int birth = 0;
    QString ref = verseName(5, 3) + QStringLiteral("-5");
    for (const Generation &g : kGenesis5) {
        const auto [son, sonBirth] = readGeneration(reader, 5, g, name, birth, QStringLiteral("genesis5"), ref, lives);
        ref = verseName(5, g.begat);
        name = son;
        birth = sonBirth;
    }
    const QString noah = name;
    const int noahBirth = birth;
    const QStringList sons = reader.match(5, 32, kNoahsSons);
    reader.expectName(5, 32, sons[0], noah);
    (void)reader.number(5, 32, sons[1]);
    const QStringList flood = reader.match(7, 6, kFlood);
    reader.expectName(7, 6, flood[0], noah);
    const int floodYear = noahBirth + reader.number(7, 6, flood[1]);
    const QStringList noahsDays = reader.match(9, 29, kTotal);
    reader.expectName(9, 29, noahsDays[0], noah);
    const int noahLived = reader.number(9, 29, noahsDays[1]);
    lives.append({noah, noahBirth, noahBirth + noahLived, noahLived, std::nullopt, std::nullopt, QStringLiteral("genesis5"), ref});

    // Genesis 11: Shem's son was born two years after the flood, which dates Shem.
    const QStringList shem = reader.match(11, 10, kAfterFlood);
    reader.expectName(11, 10, shem[0], sons[2]);
    const int shemAge = reader.number(11, 10, shem[1]);
    const int arphaxadBirth = floodYear + reader.number(11, 10, shem[3]);
    const int shemBirth = arphaxadBirth - shemAge;
    const QStringList shemAfter = reader.match(11, 11, kAfter);
    reader.expectName(11, 11, shemAfter[0], shem[0]);
    reader.expectName(11, 11, shemAfter[1], shem[2]);
    lives.append({shem[0], shemBirth, arphaxadBirth + reader.number(11, 11, shemAfter[2]), std::nullopt, std::nullopt, std::nullopt,
        QStringLiteral("genesis11"), verseName(11, 10)});
    name = shem[2];
    birth = arphaxadBirth;
    ref = verseName(11, 10);
    for (const Generation &g : kGenesis11) {
        const auto [son, sonBirth] = readGeneration(reader, 11, g, name, birth, QStringLiteral("genesis11"), ref, lives);
        ref = verseName(11, g.begat);
        name = son;
        birth = sonBirth;
    }

    // Terah: his age at Abram's birth (11:26) and his days (11:32); no "after" verse.
    const QStringList terah = reader.match(11, 26, kBegat);
    reader.expectName(11, 26, terah[0], name);
    const int abramBirth = birth + reader.number(11, 26, terah[1]);
    const QStringList terahsDays = reader.match(11, 32, kTotal);
    reader.expectName(11, 32, terahsDays[0], name);
    const int terahLived = reader.number(11, 32, terahsDays[1]);
    const int terahDied = birth + terahLived;
    lives.append({name, birth, terahDied, terahLived, std::nullopt, std::nullopt, QStringLiteral("genesis11"), ref});

    // Abram: 25:7 gives his years; 12:4 his age when he left Haran, after Terah's death
    // on the second reading.
    const QString abram = terah[2];
    const QStringList departed = reader.match(12, 4, kDeparted);
    reader.expectName(12, 4, departed[0], abram);
    const int leftAt = reader.number(12, 4, departed[1]);
    const QStringList abrahamsDays = reader.match(25, 7, kAbrahamsDays);
    const int abramLived = reader.number(25, 7, abrahamsDays[1]);
    const int bornTo = terahDied - leftAt;
    lives.append({abram, abramBirth, abramBirth + abramLived, abramLived, bornTo, bornTo + abramLived, QStringLiteral("genesis11"),
        verseName(11, 26)});

    Output out;
    out.flood = floodYear;
    Json figures = Json::array();
    for (const Life &life : std::as_const(lives)) {
        Patriarch p;
        p.name = life.name;
        // The chart's scale begins at year 1: Adam's bar starts there.
        p.born = std::max(1, life.birth);
        p.died = life.died;
        p.bornTo = life.bornTo;
        p.diedTo = life.diedTo;
        p.lived = life.lived;
        p.lane = life.lane;
        figures.push_back(figureJson(p, life.ref));
        out.figures.append(p);
    }
    const Json root{{"source", ss(kSource)}, {"figures", std::move(figures)}, {"marks", Json{{"flood", floodYear}}}};
    out.json = toJsonBytes(root);

    // Read back as the app reads it.
    FakeAssetSource assets;
    assets.add(kOutput, out.json);
    PatriarchIndex index(&assets);
    QCoro::waitFor(index.ensureLoaded());
    if (!index.loaded() || index.figures() != out.figures || index.mark() != std::optional<int>(floodYear) || index.source() != kSource) {
        failGeneration(QStringLiteral("patriarchs: %1 does not read back as written").arg(kOutput));
    }
    return out;
}

Output build(const GeneratedBook &genesis)
{
    return build([&genesis](int chapter, int verse) -> std::optional<QString> {
        for (const GeneratedChapter &c : genesis.chapters) {
            if (c.number != chapter) {
                continue;
            }
            for (const GeneratedVerse &v : c.verses) {
                if (v.number == verse) {
                    return v.text;
                }
            }
        }
        return std::nullopt;
    });
}

QStringList generate(const GeneratedTranslation *kjv, AssetWriter &writer, const std::function<void(const QString &)> &print)
{
    QElapsedTimer timer;
    timer.start();
    const GeneratedBook *genesis = nullptr;
    if (kjv) {
        for (const GeneratedBook &book : kjv->books) {
            if (book.id == QLatin1String("genesis")) {
                genesis = &book;
            }
        }
    }
    if (!genesis) {
        print(QStringLiteral("[assetgen] patriarchs: the kjv was not generated; skipped"));
        writer.removePath(kOutput);
        writer.addManifestSection("patriarchs", Json{{"output", ss(kOutput)}, {"source", "none: kjv not generated"}, {"written", false}});
        return {QStringLiteral("patriarchs: kjv not generated (no patriarchs.json)")};
    }
    const Output out = build(*genesis);
    writer.writeFile(kOutput, out.json);
    int last = 1;
    for (const Patriarch &p : out.figures) {
        last = std::max(last, p.outerTo());
    }
    writer.addManifestSection("patriarchs",
        Json{{"output", ss(kOutput)}, {"licence", "assets/licenses/kjv.txt"},
            {"source", ss(QStringLiteral("the generated kjv (%1): Genesis 5:3-32, 7:6, 9:29, 11:10-32, 12:4, 25:7").arg(kjv->source))},
            {"rules",
                "birth years the sums of the fathers' ages at begetting from Adam's year 1; flood = Noah's birth + 7:6; Shem dated by "
                "11:10; death = birth + the stated total (lived), else birth + begetting age + years after; Abram bornTo = Terah's "
                "death - 12:4, diedTo = bornTo + 25:7"},
            {"figures", out.figures.size()}, {"last", last}, {"flood", out.flood}, {"bytes", out.json.size()}});
    print(QStringLiteral("[assetgen] patriarchs: %1 lives, years 1 - %2, flood %3, %4 bytes in %5 ms")
              .arg(out.figures.size())
              .arg(last)
              .arg(out.flood)
              .arg(out.json.size())
              .arg(timer.elapsed()));
    return {};
}

} // namespace PatriarchLives
