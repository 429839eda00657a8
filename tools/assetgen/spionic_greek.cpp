/*
 * Turns text typed for a Greek font's keyboard into composed Unicode, or gives nothing when a key
 * is unknown or a mark doesn't fit its letter. Each letter is written at once, while the marks
 * typed after it gather in `pending`; the next letter, space or punctuation, or the end of the
 * run, flushes them. So "lo/goj" becomes "λόγος": the slash waits on the omicron until "g"
 * arrives.
 */
#include "spionic_greek.h"

#include <QHash>

namespace {

constexpr char16_t kSmooth = 0x0313;
constexpr char16_t kRough = 0x0314;
constexpr char16_t kAcute = 0x0301;
constexpr char16_t kGrave = 0x0300;
constexpr char16_t kCircumflex = 0x0342;
constexpr char16_t kIotaSubscript = 0x0345;

const QHash<QChar, QChar> &spionicLetters()
{
    static const QHash<QChar, QChar> letters = [] {
        // The font's keyboard: each Latin letter and the Greek one it draws.
        const char16_t *const latin = u"abgdezhqiklmncoprsjtufxyw";
        const char16_t *const greek = u"αβγδεζηθικλμνξοπρσςτυφχψω";
        QHash<QChar, QChar> map;
        for (int i = 0; latin[i] != 0; ++i) {
            map.insert(QChar(latin[i]), QChar(greek[i]));
            // Final sigma has no capital of its own: "S" already gives Σ, so "J" stays unmapped
            // and makes a run fail.
            if (latin[i] != u'j') {
                map.insert(QChar(latin[i]).toUpper(), QChar(greek[i]).toUpper());
            }
        }
        return map;
    }();
    return letters;
}

struct SpionicMarks
{
    QChar letter;
    char16_t breathing = 0;
    char16_t accent = 0;
    bool iota = false;
};

// Which marks a letter can carry: accents and breathings go on vowels, a breathing on rho
// too, the iota subscript under alpha, eta and omega.
bool spionicTakes(QChar letter, char16_t breathing, char16_t accent, bool iota)
{
    const QChar lower = letter.toLower();
    const bool vowel = QStringView(u"αεηιουω").contains(lower);
    // The iota key brings no breathing or accent with it, so the letter alone decides here.
    if (iota) {
        return QStringView(u"αηω").contains(lower);
    }
    if (accent && !vowel) {
        return false;
    }
    return !breathing || vowel || lower == u'ρ';
}

// Adds the marks one key stands for; false when the letter has such a mark already.
bool addSpionicMarks(SpionicMarks &marks, char16_t breathing, char16_t accent)
{
    // Both marks are checked before either is stored. Separate keys may come in either order,
    // "a/0" or "a0/", but "a/!" fails because "!" brings a second accent.
    if ((breathing && marks.breathing) || (accent && marks.accent)) {
        return false;
    }
    if (breathing) {
        marks.breathing = breathing;
    }
    if (accent) {
        marks.accent = accent;
    }
    return true;
}

} // namespace

std::optional<QString> SpionicGreek::toUnicode(const QString &run)
{
    QString out;
    out.reserve(run.size() * 2);
    std::optional<SpionicMarks> pending; // the marks of the letter just written
    const auto flush = [&] {
        if (!pending) {
            return;
        }
        // Breathing before accent, as the composed letters are made.
        if (pending->breathing) {
            out.append(QChar(pending->breathing));
        }
        if (pending->accent) {
            out.append(QChar(pending->accent));
        }
        if (pending->iota) {
            out.append(QChar(kIotaSubscript));
        }
        pending.reset();
    };
    for (qsizetype i = 0; i < run.size(); ++i) {
        const QChar c = run.at(i);
        if (const auto letter = spionicLetters().constFind(c); letter != spionicLetters().cend()) {
            flush();
            out.append(*letter);
            pending = SpionicMarks{*letter};
            continue;
        }
        char16_t breathing = 0;
        char16_t accent = 0;
        bool iota = false;
        switch (c.unicode()) {
        case u'0':
            breathing = kSmooth;
            break;
        case u'9':
            breathing = kRough;
            break;
        case u'/':
            accent = kAcute;
            break;
        case u'\\':
            // The edition types rough with acute as "\#" as well as "#".
            if (i + 1 < run.size() && run.at(i + 1) == u'#') {
                ++i;
                breathing = kRough;
                accent = kAcute;
            } else {
                accent = kGrave;
            }
            break;
        case u'=':
            accent = kCircumflex;
            break;
        case u'!':
            breathing = kSmooth;
            accent = kAcute;
            break;
        case u'#':
            breathing = kRough;
            accent = kAcute;
            break;
        case u'[':
            breathing = kRough;
            accent = kCircumflex;
            break;
        case u'|':
            iota = true;
            break;
        case u' ':
        case u'.':
        case u',':
        case u':':
        case u';':
        case u'(':
        case u')':
            // Flushing first keeps the marks on their letter, before the space or punctuation. It
            // also empties `pending`, so a mark key straight after a space fails the run.
            flush();
            out.append(c);
            continue;
        case u'\'':
            flush();
            out.append(QChar(u'\u2019'));
            continue;
        default:
            return std::nullopt;
        }
        // Marks must follow their letter: "0a" fails since nothing is pending yet, and "b/" fails
        // since beta takes no accent.
        if (!pending || !spionicTakes(pending->letter, breathing, accent, iota)) {
            return std::nullopt;
        }
        if (iota) {
            if (pending->iota) {
                return std::nullopt;
            }
            pending->iota = true;
        } else if (!addSpionicMarks(*pending, breathing, accent)) {
            return std::nullopt;
        }
    }
    flush();
    // Normalization doesn't reorder a breathing and an accent, which share a combining class, so
    // it relies on the order `flush` wrote. For "w|[" the omega is followed by rough, circumflex
    // and iota, and composes to the single character "ᾧ". An empty run gives an empty string, not
    // a failure.
    return out.normalized(QString::NormalizationForm_C);
}
