/*
 * Supplies the built-in theme sets, reads further ones from JSON, and turns a set's resolved chips
 * into the lists and sentences that are shown. Parsing drops bad entries one at a time, so one
 * broken set does not cost the others. A ResolvedThemeSet keeps its chips as given: each call to
 * its language lists filters, sorts and, where titles clash, relabels copies. Titles therefore
 * have to be compared after filtering by language, since a Greek and a Hebrew word may share one
 * without being relabelled.
 */
#include "features/lexicon/domain/lexicon_theme_set.h"

#include "utils/count_label.h"
#include "utils/json.h"

#include <QHash>

#include <algorithm>

const QList<LexiconThemeSet> &builtInLexiconThemeSets()
{
    // Built on the first call and kept until the program ends, so callers may hold the returned
    // reference.
    static const QList<LexiconThemeSet> sets{
        {QStringLiteral("bespoke:love"), QStringLiteral("The words behind \"love\""),
            QStringLiteral("One English word standing in for several originals"),
            QStringLiteral("English uses one word. The New Testament uses several, and they do not overlap the way the popular "
                           "sermon says they do."),
            {QStringLiteral("G0026"), QStringLiteral("G0025"), QStringLiteral("G5368"), QStringLiteral("H0157"), QStringLiteral("H0160"),
                QStringLiteral("H2617")}},
        {QStringLiteral("bespoke:hell"), QStringLiteral("What \"hell\" is translating"),
            QStringLiteral("Different originals, flattened into one English word"),
            QStringLiteral("Four different originals arrive in English as one word — one of them only once in the whole New "
                           "Testament."),
            {QStringLiteral("H7585"), QStringLiteral("G1067"), QStringLiteral("G0086"), QStringLiteral("G5020")}},
        {QStringLiteral("bespoke:time"), QStringLiteral("Two kinds of time"),
            QStringLiteral("Clock time and right-moment time are separate words"),
            QStringLiteral("Duration and opportunity are different words, and the difference carries weight in the letters."),
            {QStringLiteral("G5550"), QStringLiteral("G2540"), QStringLiteral("H6256"), QStringLiteral("H3117")}},
        {QStringLiteral("bespoke:spirit"), QStringLiteral("Spirit, breath, or wind?"),
            QStringLiteral("One word does all three jobs — in both languages"),
            QStringLiteral("One Hebrew word and one Greek word each cover all three, which is why translators disagree in "
                           "exactly the same places."),
            {QStringLiteral("H7307"), QStringLiteral("G4151"), QStringLiteral("H5397")}},
        {QStringLiteral("bespoke:word"), QStringLiteral("Word — logos and rhēma"),
            QStringLiteral("A popular distinction the text does not always keep"),
            QStringLiteral("Two Greek words, one English word, and a long history of sermons built on the distinction between "
                           "them."),
            {QStringLiteral("G3056"), QStringLiteral("G4487"), QStringLiteral("H1697")}},
    };
    return sets;
}

namespace {

// The match is case-sensitive: "g0026" counts for neither language. LexemeChip::isHebrew differs,
// taking any id without a leading "H" as Greek, so these counts and those of a ResolvedThemeSet
// can disagree.
int themeSetIdsStartingWith(const QStringList &strongs, QChar letter)
{
    return int(std::count_if(strongs.begin(), strongs.end(), [letter](const QString &id) { return id.startsWith(letter); }));
}

} // namespace

int LexiconThemeSet::greekCount() const
{
    return themeSetIdsStartingWith(strongs, QLatin1Char('G'));
}

int LexiconThemeSet::hebrewCount() const
{
    return themeSetIdsStartingWith(strongs, QLatin1Char('H'));
}

QList<LexiconThemeSet> parseLexiconThemeSets(const QByteArray &utf8)
{
    const Json document = parseJson(utf8);
    QList<LexiconThemeSet> sets;
    if (!document.is_object()) {
        return sets;
    }
    const auto list = document.find("sets");
    if (list == document.end() || !list->is_array()) {
        return sets;
    }
    for (const Json &element : *list) {
        if (!element.is_object()) {
            continue;
        }
        const Json &id = JsonRead::memberOrNull(element, "id");
        const Json &title = JsonRead::memberOrNull(element, "title");
        const Json &sub = JsonRead::memberOrNull(element, "sub");
        const Json &strongs = JsonRead::memberOrNull(element, "strongs");
        // Type tests come before any conversion, because reading a JSON value as a string throws
        // when it holds another type. An empty string still passes for the id, title and subtitle.
        if (!id.is_string() || !title.is_string() || !sub.is_string() || !strongs.is_array()) {
            continue;
        }
        QStringList ids;
        for (const Json &strong : strongs) {
            // The string test has to stay first: get_ref throws on a value of another type.
            if (strong.is_string() && !strong.get_ref<const std::string &>().empty()) {
                ids.append(qs(strong.get<std::string>()));
            }
        }
        // Counted after the unusable ids are gone: five entries of which three are empty or
        // numbers leave two, and the set is dropped. Duplicates are kept and each counts.
        if (ids.size() < 3) {
            continue;
        }
        sets.append(LexiconThemeSet{qs(id.get<std::string>()), qs(title.get<std::string>()), qs(sub.get<std::string>()), QString(), ids});
    }
    return sets;
}

QString LexemeChip::title() const
{
    // A label that is present but empty falls through to the gloss, as a missing one does.
    if (label && !label->isEmpty()) {
        return *label;
    }
    for (const QString *candidate : {&gloss, &transliteration, &lemma}) {
        if (!candidate->isEmpty()) {
            return *candidate;
        }
    }
    return strong;
}

LexemeChip LexemeChip::disambiguated() const
{
    const QString shown = title();
    QString tellApart = transliteration.trimmed();
    // With the title "love", the transliteration "agapē" gives "love (agapē)", while "Love" would
    // tell nothing apart, so the id is used: "love (G0026)".
    if (tellApart.isEmpty() || tellApart.compare(shown, Qt::CaseInsensitive) == 0) {
        tellApart = strong;
    }
    // Reached with equal texts when the id itself is the title; stopping here avoids "G0026
    // (G0026)".
    if (tellApart.compare(shown, Qt::CaseInsensitive) == 0) {
        return *this;
    }
    // The suffix goes into the label, which title() reads first. Calling this again on the copy
    // would append the suffix a second time.
    LexemeChip copy = *this;
    copy.label = shown + QStringLiteral(" (") + tellApart + QLatin1Char(')');
    return copy;
}

ResolvedThemeSet::ResolvedThemeSet(LexiconThemeSet set, QList<LexemeChip> chips)
    : m_set(std::move(set))
    , m_chips(std::move(chips))
{ }

QList<LexemeChip> ResolvedThemeSet::sorted(bool hebrew) const
{
    QList<LexemeChip> language;
    for (const LexemeChip &chip : m_chips) {
        if (chip.isHebrew() == hebrew) {
            language.append(chip);
        }
    }
    // Stability keeps set order among equal counts: counts 5, 9, 5 come out as 9, first 5, second
    // 5. The comparison must stay a strict ">", as the sort requires.
    std::stable_sort(language.begin(), language.end(), [](const LexemeChip &a, const LexemeChip &b) { return a.count > b.count; });
    QHash<QString, int> titles;
    bool repeated = false;
    for (const LexemeChip &chip : language) {
        // The increment stands left of "||" so that it runs for each chip; with the operands
        // swapped, counting would stop at the first repeat and later clashes would be missed.
        repeated = ++titles[chip.title().toLower()] > 1 || repeated;
    }
    if (!repeated) {
        return language;
    }
    for (LexemeChip &chip : language) {
        // The tallies were finished before any relabelling, so the first of two namesakes is
        // changed as well as the second. The title is looked up before the chip is replaced, while
        // it still matches its key.
        if (titles.value(chip.title().toLower()) > 1) {
            chip = chip.disambiguated();
        }
    }
    return language;
}

QString ResolvedThemeSet::blurbText() const
{
    // A blurb of white space alone counts as none.
    const QString own = m_set.blurb.trimmed();
    if (!own.isEmpty()) {
        return own;
    }
    qsizetype greekCount = 0;
    QList<int> counts;
    for (const LexemeChip &chip : m_chips) {
        greekCount += chip.isHebrew() ? 0 : 1;
        // A chip without occurrences still counts among the originals but stays out of the range,
        // so the rarest is never given as 0.
        if (chip.count > 0) {
            counts.append(chip.count);
        }
    }
    const qsizetype hebrewCount = m_chips.size() - greekCount;
    QStringList parts;
    if (greekCount > 0) {
        parts.append(lexiconCountWord(int(greekCount)) + QStringLiteral(" Greek"));
    }
    if (hebrewCount > 0) {
        parts.append(lexiconCountWord(int(hebrewCount)) + QStringLiteral(" Hebrew"));
    }
    QString sentence = lexiconCountWord(int(m_chips.size()), true) + QStringLiteral(" different originals arrive in English as one word — ")
        + parts.join(QStringLiteral(" and ")) + QLatin1Char('.');
    std::sort(counts.begin(), counts.end());
    // The size test guards first() and last() against an empty list. After sorting, equal ends
    // mean that all counts are equal, and then there is no commonest or rarest to name.
    if (counts.size() < 2 || counts.first() == counts.last()) {
        return sentence;
    }
    return sentence + QStringLiteral(" The commonest of them occurs ") + QString::number(counts.last())
        + QStringLiteral(" times; the rarest, ") + QString::number(counts.first()) + QLatin1Char('.');
}

QString lexiconCountWord(int n, bool capitalise)
{
    static const char *const words[] = {"zero", "one", "two", "three", "four", "five", "six", "seven", "eight", "nine", "ten"};
    // Keeps the index within the table, whose last entry is 10; 11 gives "11" and -1 gives "-1".
    if (n < 0 || n > 10) {
        return QString::number(n);
    }
    QString word = QString::fromLatin1(words[n]);
    if (capitalise) {
        word[0] = word[0].toUpper();
    }
    return word;
}

QString themeSetSummary(int greekCount, int hebrewCount)
{
    QStringList parts;
    if (greekCount > 0) {
        parts.append(QString::number(greekCount) + QStringLiteral(" Greek"));
    }
    if (hebrewCount > 0) {
        parts.append(QString::number(hebrewCount) + QStringLiteral(" Hebrew"));
    }
    if (parts.isEmpty()) {
        return QStringLiteral("No words");
    }
    // The noun follows the sum, not the last number: 2 Greek and 1 Hebrew make 3, hence "words".
    return parts.join(QStringLiteral(" and ")) + QLatin1Char(' ') + countNoun(greekCount + hebrewCount, QStringLiteral("word"));
}

QString ResolvedThemeSet::summary() const
{
    // Relabelling never changes a list's length, so these sizes add up to the number of chips.
    return themeSetSummary(int(greek().size()), int(hebrew().size()));
}
