/*
 * Cuts verse text into tokens that are words, runs of white space or runs of anything else, and
 * works out positions on those tokens. The cut loses nothing: joining the tokens gives the text
 * back. The same character ranges feed both the regular expression and a lookup table used by the
 * hand-written cut, so the two agree only while their rules are changed together. The remaining
 * functions find where a mark ends and where poetic lines begin, reading tokens through callbacks.
 */
#include "shared/verse_text/verse_tokens.h"

#include <QHash>

#include <array>

namespace {

// The character classes of the rule, written once: the expression is made from them and
// the cut follows them. Written out rather than \w and \s, which follow ASCII in Qt's
// expressions; the reader's words include Greek, Hebrew, Syriac and Coptic letters but not
// the underscore.
struct CharRange
{
    // Both ends are included; a single character has `first` equal to `last`.
    char16_t first;
    char16_t last;
};

// The combining marks and zero-width joiners keep a letter written as several code points inside
// its word. The plain apostrophe is a full word character, so unlike the curly one it may also
// begin or end a word.
constexpr CharRange kWordRanges[] = {
    {u'A', u'Z'},
    {u'a', u'z'},
    {u'0', u'9'},
    {0x00C0, 0x00D6},
    {0x00D8, 0x00F6},
    {0x00F8, 0x00FF},
    {u'\'', u'\''},
    {0x0300, 0x036F},
    {0x200C, 0x200C},
    {0x200D, 0x200D},
    {0x0370, 0x03FF},
    {0x1F00, 0x1FFF},
    {0x0590, 0x05FF},
    {0x0700, 0x074F},
    {0x2C80, 0x2CFF},
};
// The Unicode White_Space property.
constexpr CharRange kSpaceRanges[] = {
    {0x0009, 0x000D},
    {0x0020, 0x0020},
    {0x0085, 0x0085},
    {0x00A0, 0x00A0},
    {0x1680, 0x1680},
    {0x2000, 0x200A},
    {0x2028, 0x2029},
    {0x202F, 0x202F},
    {0x205F, 0x205F},
    {0x3000, 0x3000},
};
// Part of a word only between word characters.
constexpr CharRange kInnerApostrophes[] = {
    {0x2019, 0x2019},
    {0x02BC, 0x02BC},
};

// Other has to stay 0, because the table starts zeroed and only the listed ranges are written.
enum CharClass : unsigned char { Other, Word, Space, InnerApostrophe };

// One byte per UTF-16 unit. Surrogates are Other, as is every code point beyond the
// first plane in the expression.
const std::array<unsigned char, 0x10000> &charClasses()
{
    // Built on the first call and shared afterwards. The three range lists do not overlap, so the
    // order of the `mark` calls has no effect.
    static const auto table = [] {
        std::array<unsigned char, 0x10000> classes{};
        const auto mark = [&classes](const auto &ranges, CharClass kind) {
            for (const CharRange &range : ranges) {
                for (unsigned c = range.first; c <= range.last; ++c) {
                    classes[c] = kind;
                }
            }
        };
        mark(kWordRanges, Word);
        mark(kSpaceRanges, Space);
        mark(kInnerApostrophes, InnerApostrophe);
        return classes;
    }();
    return table;
}

QString classOf(const auto &ranges)
{
    QString text;
    for (const CharRange &range : ranges) {
        // Writes code points as escapes, so A to Z becomes \x{0041}-\x{005a} and no character
        // needs quoting inside the brackets.
        text += QStringLiteral("\\x{%1}").arg(unsigned(range.first), 4, 16, QLatin1Char('0'));
        if (range.last != range.first) {
            text += QStringLiteral("-\\x{%1}").arg(unsigned(range.last), 4, 16, QLatin1Char('0'));
        }
    }
    return text;
}

bool isWordChar(char16_t c)
{
    return charClasses()[c] == Word;
}

bool isSpaceChar(char16_t c)
{
    return charClasses()[c] == Space;
}

bool isOpeningChar(char16_t c)
{
    switch (c) {
    case 0x201C:
    case 0x2018:
    case 0x0022:
    case 0x0027:
    case 0x0028:
    case 0x005B:
    case 0x007B:
    case 0x00AB:
    case 0x2039:
    case 0x00BF:
    case 0x00A1:
        return true;
    default:
        return false;
    }
}

bool isBlank(const QString &text)
{
    // True for an empty text as well, unlike isVerseWhiteSpaceToken, which asks for at least one
    // character.
    return std::all_of(text.cbegin(), text.cend(), [](QChar c) { return isSpaceChar(c.unicode()); });
}

bool isOpeningOnly(const QString &text)
{
    return !text.isEmpty() && std::all_of(text.cbegin(), text.cend(), [](QChar c) { return isOpeningChar(c.unicode()); });
}

} // namespace

const QRegularExpression &verseTokenRegExp()
{
    static const QRegularExpression expression = [] {
        const QString word = classOf(kWordRanges);
        const QString space = classOf(kSpaceRanges);
        // A word is a run of word characters, continued over a single inner apostrophe when
        // another word character follows. The last alternative takes the rest, including
        // apostrophes left outside a word.
        const QString pattern = QStringLiteral("[%1]+(?:[%2][%1]+)*|[%3]+|[^%1%3]+").arg(word, classOf(kInnerApostrophes), space);
        QRegularExpression compiled(pattern);
        compiled.optimize();
        return compiled;
    }();
    return expression;
}

QStringList splitVerseTokens(const QString &text)
{
    // The cut follows verseTokenRegExp() by hand: the expression's match objects cost more
    // than the cut itself, and every verse the reader lays out comes through here.
    const auto &classes = charClasses();
    const char16_t *data = reinterpret_cast<const char16_t *>(text.constData());
    const qsizetype size = text.size();
    const auto kindAt = [&](qsizetype i) { return classes[data[i]]; };

    QStringList tokens;
    tokens.reserve(size / 3 + 1);
    qsizetype i = 0;
    while (i < size) {
        const qsizetype start = i;
        const unsigned char kind = kindAt(i);
        if (kind == Word) {
            while (true) {
                while (i < size && kindAt(i) == Word) {
                    ++i;
                }
                // Looks one character ahead, so "God’s" stays whole, while "sons’" ends at the s
                // and its apostrophe starts a token of its own.
                if (i + 1 < size && kindAt(i) == InnerApostrophe && kindAt(i + 1) == Word) {
                    ++i;
                    continue;
                }
                break;
            }
        } else if (kind == Space) {
            while (i < size && kindAt(i) == Space) {
                ++i;
            }
        } else {
            // Tests for "neither word nor space" rather than for Other, so a stray curly
            // apostrophe joins the punctuation around it. Both halves of a surrogate pair are
            // Other and therefore stay in one token.
            while (i < size && kindAt(i) != Word && kindAt(i) != Space) {
                ++i;
            }
        }
        tokens.append(text.mid(start, i - start));
    }
    return tokens;
}

bool isVerseWordToken(QStringView token)
{
    // The first character is enough, since a token from the cut that starts with a word character
    // is a word throughout.
    return !token.isEmpty() && isWordChar(token.front().unicode());
}

bool isVerseWhiteSpaceToken(QStringView token)
{
    return !token.isEmpty() && std::all_of(token.begin(), token.end(), [](QChar c) { return isSpaceChar(c.unicode()); });
}

// Takes in the punctuation that directly follows the word at `start` and stops at a word, a blank
// or an empty token. For "heart", ",”", " " and start 0 the result is 1; with nothing attached it
// is `start` itself.
int markEndTokenIndex(const TokenTest &isWord, int start, const TokenText &textAt, int count)
{
    int end = start;
    for (int i = start + 1; i < count; ++i) {
        if (isWord(i)) {
            break;
        }
        const QString text = textAt(i);
        if (text.isEmpty() || isBlank(text)) {
            break;
        }
        end = i;
    }
    return end;
}

QMap<int, int> poeticLineStartTokens(const TokenTest &isWord, const QList<PoeticLine> &lines, const TokenText &textAt, int count)
{
    QMap<int, int> starts;
    if (lines.isEmpty()) {
        return starts;
    }
    // If two lines name the same word, the later one's level replaces the earlier.
    QHash<int, int> levelByWord;
    for (const PoeticLine &line : lines) {
        levelByWord.insert(line.wordIndex, line.level);
    }
    int word = 0;
    for (int i = 0; i < count; ++i) {
        if (!isWord(i)) {
            continue;
        }
        const auto found = levelByWord.constFind(word);
        if (found != levelByWord.constEnd()) {
            int start = i;
            // Moves the line's start back over opening quotes and brackets so they are not
            // stranded on the line before. With " ", "“", "Blessed" the word is token 2 and the
            // line starts at token 1. A token that mixes in any other character stops the walk.
            while (start > 0 && !isWord(start - 1) && isOpeningOnly(textAt(start - 1))) {
                --start;
            }
            starts.insert(start, *found);
        }
        // Counts every word token, whether or not a line starts there, because `wordIndex` is a
        // position among the verse's words.
        ++word;
    }
    return starts;
}

QMap<int, int> completeLineStartTokens(
    bool deepen, const TokenTest &isWord, const QList<PoeticLine> &lines, const TokenText &textAt, int count)
{
    QMap<int, int> starts = poeticLineStartTokens(isWord, lines, textAt, count);
    if (deepen) {
        for (auto it = starts.begin(); it != starts.end(); ++it) {
            // Level 0 stays at the margin and only indented lines go one deeper: levels 0, 1, 2
            // become 0, 2, 3.
            if (*it > 0) {
                *it += 1;
            }
        }
    }
    return starts;
}
