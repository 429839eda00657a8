/*
 * Cuts an English word down to its stem by running it through a fixed sequence of suffix steps.
 * Each step looks at the end of the word, and a match marks where the stem before the suffix
 * stops; the tests on vowels and on measure then read only that stem. The steps share one buffer
 * and two indexes, so a test on the stem is valid only after the suffix match or assignment that
 * set its end. Their order matters, because later steps look for endings that earlier ones
 * produce, such as the "i" made from a final "y".
 */
#include "features/bible/application/bible_search/porter_stem.h"

#include <array>
#include <string_view>
#include <utility>

namespace {

// One stemming run over a copy of the word. `k` is the index of the word's last
// character, `j` the index before the suffix that the last successful `ends` found.
class PorterStemRun
{
public:
    explicit PorterStemRun(const QString &word)
        : m_b(word)
        , m_k(int(word.size()) - 1)
    { }

    QString run()
    {
        step1ab();
        // The first step can leave one letter: "ies" becomes "i". The later steps are skipped
        // then, because they look at the character before the last one. From here on a suffix is
        // cut or replaced only when a stem of two or more letters remains, so `m_k` stays at 1 or
        // above.
        if (m_k > 0) {
            step1c();
            step2();
            step3();
            step4();
            step5();
        }
        return m_b.left(m_k + 1);
    }

private:
    // The index must lie inside the buffer; callers check the bounds before they ask.
    char16_t at(int i) const { return m_b.at(i).unicode(); }

    bool isConsonant(int i) const
    {
        switch (at(i)) {
        case u'a':
        case u'e':
        case u'i':
        case u'o':
        case u'u':
            return false;
        case u'y':
            // A "y" takes its role from the letter before it: it is a vowel in "sky" and a
            // consonant in "toy" or at the start of a word. In a run of several the call goes back
            // until another letter or the start settles it.
            return i == 0 || !isConsonant(i - 1);
        default:
            return true;
        }
    }

    // Moves i past the letters of b[0..j] that are consonants when `consonants` (vowels
    // otherwise); false when the stem ends first.
    bool skipRun(int &i, bool consonants) const
    {
        while (i <= m_j && isConsonant(i) == consonants) {
            ++i;
        }
        return i <= m_j;
    }

    // The number of vowel-consonant sequences in b[0..j].
    int measure() const
    {
        // Leading consonants are passed first, then each vowel run that is followed by a consonant
        // adds one. "tree" gives 0, "trouble" 1 and "private" 2; a final vowel run adds nothing.
        // An empty stem, with `m_j` at -1, gives 0.
        int n = 0;
        int i = 0;
        if (!skipRun(i, true)) {
            return n;
        }
        ++i;
        while (true) {
            if (!skipRun(i, false)) {
                return n;
            }
            ++i;
            ++n;
            if (!skipRun(i, true)) {
                return n;
            }
            ++i;
        }
    }

    bool vowelInStem() const
    {
        for (int i = 0; i <= m_j; ++i) {
            if (!isConsonant(i)) {
                return true;
            }
        }
        return false;
    }

    bool doubleConsonant(int i) const { return i >= 1 && at(i) == at(i - 1) && isConsonant(i); }

    // b[i-2..i] is consonant, vowel, consonant, and the last is not w, x or y.
    bool cvc(int i) const
    {
        if (i < 2 || !isConsonant(i) || isConsonant(i - 1) || !isConsonant(i - 2)) {
            return false;
        }
        const char16_t c = at(i);
        // These three letters are left out so that no "e" is added after them: "snowing" becomes
        // "snow" and not "snowe".
        return c != u'w' && c != u'x' && c != u'y';
    }

    bool ends(std::string_view suffix)
    {
        const int length = int(suffix.size());
        // A suffix as long as the whole word is allowed and sets `m_j` to -1, an empty stem. On a
        // mismatch `m_j` keeps its old value, so a caller may use it only after a true result.
        if (length > m_k + 1) {
            return false;
        }
        for (int i = 0; i < length; ++i) {
            if (at(m_k - length + 1 + i) != char16_t(suffix[size_t(i)])) {
                return false;
            }
        }
        m_j = m_k - length;
        return true;
    }

    // Replaces b[j+1..k] by `replacement`.
    void setTo(std::string_view replacement)
    {
        // `m_j` stays where it was, so the stem before the replacement can still be measured. An
        // empty replacement leaves `m_k` equal to `m_j`.
        m_b.truncate(m_j + 1);
        m_b.append(QLatin1String(replacement.data(), qsizetype(replacement.size())));
        m_k = m_j + int(replacement.size());
    }

    void replaceIfMeasured(std::string_view replacement)
    {
        if (measure() > 0) {
            setTo(replacement);
        }
    }

    void step1ab()
    {
        m_b.truncate(m_k + 1);
        if (at(m_k) == u's') {
            // Plural endings, longest first: "caresses" becomes "caress", "ponies" becomes "poni"
            // and "cats" becomes "cat". A word such as "caress" keeps its double s.
            if (ends("sses")) {
                m_k -= 2;
            } else if (ends("ies")) {
                setTo("i");
            } else if (at(m_k - 1) != u's') {
                --m_k;
            }
        }
        m_b.truncate(m_k + 1);
        // This must come before "ed". "feed" matches here with measure 0 and stays whole; the "ed"
        // branch would see a vowel in "fe" and cut it. "agreed" has measure 1 before the suffix
        // and becomes "agree".
        if (ends("eed")) {
            if (measure() > 0) {
                --m_k;
            }
        } else if ((ends("ed") || ends("ing")) && vowelInStem()) {
            // The cut is made first, because the tests below repair the new ending: "sized" goes
            // to "siz" and then "size", "hopping" to "hopp" and then "hop", while "falling" keeps
            // its double l. "sing" never gets here, as its stem "s" has no vowel.
            m_k = m_j;
            m_b.truncate(m_k + 1);
            if (ends("at")) {
                setTo("ate");
            } else if (ends("bl")) {
                setTo("ble");
            } else if (ends("iz")) {
                setTo("ize");
            } else if (doubleConsonant(m_k)) {
                const char16_t c = at(m_k);
                if (c != u'l' && c != u's' && c != u'z') {
                    --m_k;
                }
            } else {
                // With `m_j` on the last letter, `measure` covers the whole remaining word and
                // `setTo` appends instead of replacing: "loved" is cut to "lov" and becomes
                // "love".
                m_j = m_k;
                if (measure() == 1 && cvc(m_k)) {
                    setTo("e");
                }
            }
        }
        m_b.truncate(m_k + 1);
    }

    void step1c()
    {
        // "happy" becomes "happi", but "sky" stays, since "sk" holds no vowel.
        if (ends("y") && vowelInStem()) {
            m_b[m_k] = QLatin1Char('i');
        }
    }

    // The first suffix the word ends with decides; its replacement needs a measure
    // above 0 of what is left.
    void step2()
    {
        // A longer suffix must stand before a shorter one that it ends with. "relational" meets
        // "ational" and becomes "relate"; with "tional" first it would become "relation".
        static constexpr std::array<std::pair<std::string_view, std::string_view>, 21> rules = {{
            {"ational", "ate"},
            {"tional", "tion"},
            {"enci", "ence"},
            {"anci", "ance"},
            {"izer", "ize"},
            {"bli", "ble"},
            {"alli", "al"},
            {"entli", "ent"},
            {"eli", "e"},
            {"ousli", "ous"},
            {"ization", "ize"},
            {"ation", "ate"},
            {"ator", "ate"},
            {"alism", "al"},
            {"iveness", "ive"},
            {"fulness", "ful"},
            {"ousness", "ous"},
            {"aliti", "al"},
            {"iviti", "ive"},
            {"biliti", "ble"},
            {"logi", "log"},
        }};
        applyFirst(rules);
    }

    void step3()
    {
        static constexpr std::array<std::pair<std::string_view, std::string_view>, 7> rules = {{
            {"icate", "ic"},
            {"ative", ""},
            {"alize", "al"},
            {"iciti", "ic"},
            {"ical", "ic"},
            {"ful", ""},
            {"ness", ""},
        }};
        applyFirst(rules);
    }

    template<size_t N>
    void applyFirst(const std::array<std::pair<std::string_view, std::string_view>, N> &rules)
    {
        for (const auto &[suffix, replacement] : rules) {
            if (ends(suffix)) {
                replaceIfMeasured(replacement);
                // The search stops at the first match even when the measure forbids the change:
                // "rational" matches "ational" with the stem "r", stays as it is, and "tional" is
                // not tried.
                return;
            }
        }
    }

    // Removes the first suffix the word ends with when the measure before it is above 1;
    // "ion" only after s or t.
    void step4()
    {
        // "ement", "ment" and "ent" must keep this order: "replacement" loses "ement" and gives
        // "replac", where "ent" first would leave "replacem".
        static constexpr std::array<std::string_view, 19> suffixes = {"al", "ance", "ence", "er", "ic", "able", "ible", "ant", "ement",
            "ment", "ent", "ion", "ou", "ism", "ate", "iti", "ous", "ive", "ize"};
        for (const std::string_view suffix : suffixes) {
            if (!ends(suffix)) {
                continue;
            }
            // The test on `m_j` comes first because the word may be "ion" itself, which leaves no
            // letter before it. "adoption" passes with its t and becomes "adopt".
            if (suffix == "ion" && !(m_j >= 0 && (at(m_j) == u's' || at(m_j) == u't'))) {
                return;
            }
            if (measure() > 1) {
                m_k = m_j;
                m_b.truncate(m_k + 1);
            }
            return;
        }
    }

    void step5()
    {
        m_j = m_k;
        if (at(m_k) == u'e') {
            const int a = measure();
            // "probate" has measure 2 and loses its e. "rate" has measure 1 and keeps it, because
            // "rat" is consonant, vowel, consonant; "cease" also has 1 but loses it, as "eas" is
            // not.
            if (a > 1 || (a == 1 && !cvc(m_k - 1))) {
                --m_k;
            }
        }
        // `m_j` may still cover an e dropped just above. It is still in the buffer, and a final
        // vowel adds nothing to the measure. "controll" has measure 2 and becomes "control".
        if (at(m_k) == u'l' && doubleConsonant(m_k) && measure() > 1) {
            --m_k;
        }
        m_b.truncate(m_k + 1);
    }

    // Characters after `m_k` may be left over from a cut until the next truncate, so the word's
    // length is `m_k` + 1 and not the buffer's size.
    QString m_b;
    int m_k;
    int m_j = 0;
};

} // namespace

QString porterStem(const QString &word)
{
    // Without this, "is" would lose its s as if it were a plural, and an empty word would be read
    // at index -1.
    if (word.size() < 3) {
        return word;
    }
    return PorterStemRun(word).run();
}
