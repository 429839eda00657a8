/*
 * Guesses the dictionary keys under which an inflected English or Spanish word may be listed. The
 * word is normalized, then run through the rules of its language, and each rule that fits adds
 * stems to a Keys collector. The rules look at spelling alone, so a guess need not be a real word;
 * DictionaryService::keyFor() takes the first one its index holds, which makes the order of the
 * rules decide the match. nounForms() reuses the same parts to go between singular and plural.
 */
#include "services/word_study/dictionary_keys.h"

#include <algorithm>
#include <array>

namespace {

// Collects candidate keys: one-character keys and repeats are left out.
class Keys
{
public:
    // The size test also catches the leftovers of very short words: "ed" leaves an empty stem, for
    // which addVerbStem() offers "" and "e", both refused.
    void add(const QString &key)
    {
        if (key.size() > 1 && !m_list.contains(key)) {
            m_list.append(key);
        }
    }
    // Moves the list out, so this must be the last call on a collector.
    QStringList take() { return std::move(m_list); }

private:
    QStringList m_list;
};

bool isKeyChar(QChar c)
{
    return c.isLetterOrNumber() || c == QLatin1Char('_');
}

bool holdsBlank(const QString &word)
{
    return std::any_of(word.begin(), word.end(), [](QChar c) { return c.isSpace(); });
}

QString cut(const QString &word, qsizetype n)
{
    // QString::left() returns the whole string for a negative length; the clamp makes an oversized
    // cut give an empty string instead.
    return word.left(std::max<qsizetype>(0, word.size() - n));
}

bool endsIn(const QString &word, QLatin1String ending)
{
    return word.endsWith(ending);
}

// The singulars a plural ending may stand for: -ies as -y, -es and -s dropped (not -ss);
// answers whether the word ends in such an -s.
bool addSingularKeys(Keys &keys, const QString &w)
{
    // The endings are not alternatives, as spelling alone cannot tell them apart: "mercies" adds
    // mercy, merci and mercie.
    if (endsIn(w, QLatin1String("ies"))) {
        keys.add(cut(w, 3) + QLatin1Char('y'));
    }
    if (endsIn(w, QLatin1String("es"))) {
        keys.add(cut(w, 2));
    }
    if (endsIn(w, QLatin1String("s")) && !endsIn(w, QLatin1String("ss"))) {
        keys.add(cut(w, 1));
        return true;
    }
    return false;
}

// A verb's stem with its usual spellings: hop, hope, and for a doubled last consonant the
// single one (hopp → hop; not call → cal).
void addVerbStem(Keys &keys, const QString &stem)
{
    keys.add(stem);
    keys.add(stem + QLatin1Char('e'));
    const qsizetype n = stem.size();
    // Doubled vowels, l and s stay, as in "see", "call" and "bless". The length test comes first
    // and keeps at(n - 2) in range.
    if (n > 2 && stem.at(n - 1) == stem.at(n - 2) && !QStringLiteral("aeiouls").contains(stem.at(n - 1))) {
        keys.add(stem.left(n - 1));
    }
}

QStringList englishKeys(QString w)
{
    Keys keys;
    keys.add(w);
    if (endsIn(w, QLatin1String("'s"))) {
        w = cut(w, 2);
        keys.add(w);
    }
    // Measured after the possessive is cut, so the length limits below apply to the bare word.
    const qsizetype n = w.size();
    addSingularKeys(keys, w);
    if (endsIn(w, QLatin1String("ied"))) {
        keys.add(cut(w, 3) + QLatin1Char('y'));
    }
    if (endsIn(w, QLatin1String("ed"))) {
        addVerbStem(keys, cut(w, 2));
    }
    if (endsIn(w, QLatin1String("ing"))) {
        addVerbStem(keys, cut(w, 3));
    }
    // "lovedst" gives lov and love here, and loved from the -st rule below. The limit demands a
    // stem of at least three letters.
    if (endsIn(w, QLatin1String("edst")) && n > 6) {
        addVerbStem(keys, cut(w, 4));
    }
    if (endsIn(w, QLatin1String("ieth")) || endsIn(w, QLatin1String("iest"))) {
        keys.add(cut(w, 4) + QLatin1Char('y'));
    }
    // The limit keeps four-letter words such as "rest" whole, while "cometh" gives com and come.
    if ((endsIn(w, QLatin1String("eth")) || endsIn(w, QLatin1String("est"))) && n >= 5) {
        addVerbStem(keys, cut(w, 3));
    }
    if (endsIn(w, QLatin1String("st")) && n >= 5) {
        keys.add(cut(w, 2));
    }
    if (endsIn(w, QLatin1String("ily"))) {
        keys.add(cut(w, 3) + QLatin1Char('y'));
    }
    // "nobly" gives nob, nobe and, through -bly, noble.
    if (endsIn(w, QLatin1String("ly")) && n >= 5) {
        keys.add(cut(w, 2));
        keys.add(cut(w, 2) + QLatin1Char('e'));
        if (endsIn(w, QLatin1String("bly"))) {
            keys.add(cut(w, 3) + QStringLiteral("ble"));
        }
    }
    // "holiness" gives holy here, then holi from the -ness rule.
    if (endsIn(w, QLatin1String("iness"))) {
        keys.add(cut(w, 5) + QLatin1Char('y'));
    }
    if (endsIn(w, QLatin1String("ness")) && n > 6) {
        keys.add(cut(w, 4));
    }
    if (endsIn(w, QLatin1String("er")) && n >= 5) {
        addVerbStem(keys, cut(w, 2));
    }
    // British spellings from the second letter on: honour → honor ("our" itself stays).
    if (w.indexOf(QLatin1String("our"), 1) >= 0) {
        QString t = w;
        t.replace(QLatin1String("our"), QLatin1String("or"));
        keys.add(t);
        // "honours" has just given honors; without the final s it gives honor. If there is no
        // final s, the key is a repeat and is dropped.
        qsizetype end = t.size();
        while (end > 0 && t.at(end - 1) == QLatin1Char('s')) {
            --end;
        }
        keys.add(t.left(end));
    }
    return keys.take();
}

QString withoutAccents(QString stem)
{
    // Folds the five acute vowels only; ñ and ü stay as they are.
    static const std::array<std::pair<char16_t, char16_t>, 5> folds
        = {{{u'á', u'a'}, {u'é', u'e'}, {u'í', u'i'}, {u'ó', u'o'}, {u'ú', u'u'}}};
    for (const auto &[accented, plain] : folds) {
        stem.replace(QChar(accented), QChar(plain));
    }
    return stem;
}

QStringList spanishKeys(const QString &w)
{
    // Longer endings must stand before the shorter ones they contain, since the first usable match
    // ends the loop: "diciéndomelo" loses melo and leads to diciendo, where lo would leave
    // diciéndome.
    static const std::array<QLatin1String, 27> enclitics = {QLatin1String("melos"), QLatin1String("melas"), QLatin1String("telos"),
        QLatin1String("telas"), QLatin1String("selos"), QLatin1String("selas"), QLatin1String("noslo"), QLatin1String("nosla"),
        QLatin1String("melo"), QLatin1String("mela"), QLatin1String("telo"), QLatin1String("tela"), QLatin1String("selo"),
        QLatin1String("sela"), QLatin1String("oslo"), QLatin1String("osla"), QLatin1String("nos"), QLatin1String("les"),
        QLatin1String("los"), QLatin1String("las"), QLatin1String("me"), QLatin1String("te"), QLatin1String("se"), QLatin1String("le"),
        QLatin1String("lo"), QLatin1String("la"), QLatin1String("os")};
    Keys keys;
    const qsizetype n = w.size();
    keys.add(w);
    // "luces" gives luc and luce here, and luz from the -ces rule.
    if (endsIn(w, QLatin1String("es"))) {
        keys.add(cut(w, 2));
        keys.add(cut(w, 1));
    } else if (endsIn(w, QLatin1String("s"))) {
        keys.add(cut(w, 1));
    }
    if (endsIn(w, QLatin1String("ces"))) {
        keys.add(cut(w, 3) + QLatin1Char('z'));
    }
    for (const QLatin1String ending : enclitics) {
        // A match that would leave a stem of three letters or fewer is no enclitic.
        if (w.endsWith(ending) && n - ending.size() > 3) {
            // If a longer ending leaves too little, shorter ones still get their turn: "dámelo"
            // fails with melo (6 - 4 = 2) but passes with lo (6 - 2 = 4), giving dáme and dame.
            const QString stem = cut(w, ending.size());
            keys.add(stem);
            keys.add(withoutAccents(stem));
            break;
        }
    }
    return keys.take();
}

} // namespace

QString DictionaryKeys::normalize(QStringView text)
{
    QString word = text.trimmed().toString().toLower();
    // Done before any rule runs, so that the possessive test matches whichever apostrophe was
    // printed.
    word.replace(QChar(0x2019), QLatin1Char('\''));
    word.replace(QChar(0x2018), QLatin1Char('\''));
    word.replace(QLatin1Char('`'), QLatin1Char('\''));
    qsizetype begin = 0;
    qsizetype end = word.size();
    while (begin < end && !isKeyChar(word.at(begin))) {
        ++begin;
    }
    // Bounded by begin, so a text of punctuation alone ends up empty.
    while (end > begin && !isKeyChar(word.at(end - 1))) {
        --end;
    }
    return word.mid(begin, end - begin);
}

QStringList DictionaryKeys::candidates(const QString &language, QStringView word)
{
    const QString w = normalize(word);
    if (w.isEmpty() || holdsBlank(w)) {
        return {};
    }
    // A one-letter word such as "a" also yields an empty list, because Keys refuses it.
    return language == QLatin1String("es") ? spanishKeys(w) : englishKeys(w);
}

QStringList DictionaryKeys::nounForms(QStringView word)
{
    QString w = normalize(word);
    if (w.isEmpty() || holdsBlank(w)) {
        return {};
    }
    Keys keys;
    keys.add(w);
    if (endsIn(w, QLatin1String("'s"))) {
        w = cut(w, 2);
        keys.add(w);
    }
    // A word that already looks plural gets singulars only; going on would add forms such as
    // "fliess".
    if (addSingularKeys(keys, w)) {
        return keys.take();
    }
    keys.add(w + QLatin1Char('s'));
    if (endsIn(w, QLatin1String("y"))) {
        keys.add(cut(w, 1) + QStringLiteral("ies"));
    } else if (endsIn(w, QLatin1String("x")) || endsIn(w, QLatin1String("ch")) || endsIn(w, QLatin1String("sh"))) {
        keys.add(w + QStringLiteral("es"));
    }
    return keys.take();
}
