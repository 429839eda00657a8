/*
 * Turns the USFM text of a book into verses with word tokens, and maps book codes and file names
 * to book ids. parseUsfm gathers the lines of a verse in a buffer and, at the next chapter or
 * verse marker or at the end of the text, hands the joined text to extractTokens. That function
 * takes the tagged words or, in a verse without any, the words of cleanDisplayText, and passes
 * both kinds through normalizeWord. The patterns and the code table are built on first use and
 * read from then on; the rest of the state lives within a single call.
 */
#include "services/word_study/usfm_source.h"

#include "services/bible/tagged_text_service.h"

#include <QHash>
#include <QRegularExpression>
#include <QSet>

#include <algorithm>

namespace {

// QChar::isSpace as a pattern class: "\s" is ASCII-only outside Unicode mode.
#define VELLUMAR_SPACE R"([\t\n\x0b\f\r \x{85}\x{a0}\x{1680}\x{2000}-\x{200a}\x{2028}\x{2029}\x{202f}\x{205f}\x{3000}])"

// Compiled once and JIT-compiled before first use, so that parse workers only read them.
struct Patterns
{
    // Anchored at the start only, so anything after the number on a chapter line is ignored.
    QRegularExpression chapterLine{QStringLiteral(R"(^\\c)" VELLUMAR_SPACE R"(+(\d+))")};
    QRegularExpression verseLine{QStringLiteral(R"(^\\v)" VELLUMAR_SPACE R"(+(\d+))" VELLUMAR_SPACE R"(*(.*)$)")};
    // Capture 1 is the surface up to the first "|", capture 2 the attributes up to the closing
    // marker. Neither may hold a backslash, so a match cannot run on into another marker. The
    // optional "+" also admits the nested form "\+w ...\+w*".
    QRegularExpression taggedWord{QStringLiteral(R"(\\\+?w)" VELLUMAR_SPACE R"(+([^|\\]+?)\|([^\\]*?)\\\+?w\*)")};
    // The lazy ".*?" stops at the first closing marker; a greedy one would swallow the verse text
    // between two footnotes.
    QRegularExpression footnote{QStringLiteral(R"(\\f .*?\\f\*)")};
    QRegularExpression marker{QStringLiteral(R"(\\[a-z0-9+\-]+\*?)")};
    QRegularExpression spaceRun{QStringLiteral(VELLUMAR_SPACE "+")};
    // The code class has no lower-case letters, so the greedy match ends where they begin:
    // "73-JHNeng-kjv2006.usfm" captures "JHN".
    QRegularExpression fileName{QStringLiteral(R"(^[0-9]+-([A-Z0-9]+))")};

    Patterns()
    {
        for (QRegularExpression *pattern : {&chapterLine, &verseLine, &taggedWord, &footnote, &marker, &spaceRun, &fileName}) {
            pattern->optimize();
        }
    }
};

#undef VELLUMAR_SPACE

// A function-local static is initialised once even when several threads make the first call
// together; the later callers wait until the constructor has finished.
const Patterns &patterns()
{
    static const Patterns compiled;
    return compiled;
}

// The letters and digits of the word-run class [A-Za-z0-9À-ÖØ-öø-ÿ].
bool isWordChar(QChar c)
{
    const char16_t u = c.unicode();
    // The gaps at 0xD7 and 0xF7 leave out × and ÷, which sit among the Latin-1 letters.
    return (u >= u'a' && u <= u'z') || (u >= u'A' && u <= u'Z') || (u >= u'0' && u <= u'9') || (u >= 0xC0 && u <= 0xD6)
        || (u >= 0xD8 && u <= 0xF6) || (u >= 0xF8 && u <= 0xFF);
}

// Narrower than QChar::isDigit, which also accepts the decimal digits of other scripts.
bool isAsciiDigit(QChar c)
{
    return c.unicode() >= u'0' && c.unicode() <= u'9';
}

// The first match of `<name>="<value>"` whose value is one of `head`'s letters followed
// by digits (Strong's numbers), or lower-case letters only (x-src) when `head` is empty.
QString firstAttribute(QStringView attributes, QStringView name, QStringView head)
{
    const qsizetype size = attributes.size();
    // A hit on the name that lacks the expected value does not end the search: it goes on one
    // character later, so a well-formed attribute further along is still found.
    for (qsizetype at = attributes.indexOf(name); at >= 0; at = attributes.indexOf(name, at + 1)) {
        const qsizetype begin = at + name.size();
        if (begin + 1 >= size || attributes.at(begin) != QLatin1Char('=') || attributes.at(begin + 1) != QLatin1Char('"')) {
            continue;
        }
        qsizetype end = begin + 2;
        if (!head.isEmpty()) {
            // For strong="G0025", `end` starts on "G", passes the four digits and stops on the
            // closing quote, which yields "G0025". A letter without digits is rejected below.
            if (end >= size || !head.contains(attributes.at(end))) {
                continue;
            }
            ++end;
            const qsizetype digits = end;
            while (end < size && isAsciiDigit(attributes.at(end))) {
                ++end;
            }
            if (end == digits) {
                continue;
            }
        } else {
            const qsizetype letters = end;
            while (end < size && attributes.at(end).unicode() >= u'a' && attributes.at(end).unicode() <= u'z') {
                ++end;
            }
            if (end == letters) {
                continue;
            }
        }
        // The quote must follow directly. A value such as "H1234a" or one with two numbers is
        // passed over as a whole, never cut short.
        if (end < size && attributes.at(end) == QLatin1Char('"')) {
            return attributes.mid(begin + 2, end - begin - 2).toString();
        }
    }
    return QString();
}

// Equal strings of one file share their data.
class StringPool
{
public:
    // Inserting a string the set already holds returns the stored one, so the caller gets the
    // earlier copy's data. Empty strings bypass the set.
    QString intern(const QString &text) { return text.isEmpty() ? QString() : *m_strings.insert(text); }

private:
    QSet<QString> m_strings;
};

QList<UsfmWordToken> extractTokens(const QString &verseText, StringPool *pool)
{
    const auto share = [pool](const QString &text) { return pool ? pool->intern(text) : text; };
    QList<UsfmWordToken> tokens;
    // Set by any tagged match, even one that gives no token below. A verse whose tagged words all
    // normalise to nothing therefore returns an empty list instead of falling back to its plain
    // words.
    bool tagged = false;
    for (auto it = patterns().taggedWord.globalMatch(verseText); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        tagged = true;
        const QString surface = match.captured(1).trimmed();
        if (surface.isEmpty()) {
            continue;
        }
        const QString normalized = UsfmSource::normalizeWord(surface);
        if (normalized.isEmpty()) {
            continue;
        }
        const QStringView attributes = match.capturedView(2);
        tokens.append(UsfmWordToken{share(surface), share(normalized), share(firstAttribute(attributes, u"strong", u"HG")),
            share(firstAttribute(attributes, u"x-src", QStringView()))});
    }
    if (tagged) {
        return tokens;
    }
    const QString plain = UsfmSource::cleanDisplayText(verseText);
    const qsizetype size = plain.size();
    for (qsizetype at = 0; at < size;) {
        // The apostrophe counts as part of a run, so "Lord's" stays one word. A run of apostrophes
        // alone normalises to nothing and gives no token.
        const auto inRun = [](QChar c) { return isWordChar(c) || c == QLatin1Char('\''); };
        if (!inRun(plain.at(at))) {
            ++at;
            continue;
        }
        qsizetype end = at;
        while (end < size && inRun(plain.at(end))) {
            ++end;
        }
        const QString surface = plain.mid(at, end - at);
        const QString normalized = UsfmSource::normalizeWord(surface);
        if (!normalized.isEmpty()) {
            tokens.append(UsfmWordToken{share(surface), share(normalized), QString(), QString()});
        }
        at = end;
    }
    return tokens;
}

// The word without the characters that are no word characters at either end.
QStringView wordCharsCore(QStringView word)
{
    qsizetype begin = 0;
    qsizetype end = word.size();
    // A word without any word character moves `begin` up to `end` and comes back empty; the second
    // loop is bounded by `begin` for the same reason.
    while (begin < end && !isWordChar(word.at(begin))) {
        ++begin;
    }
    while (end > begin && !isWordChar(word.at(end - 1))) {
        --end;
    }
    return word.mid(begin, end - begin);
}

QString trimmedStart(const QString &text)
{
    qsizetype begin = 0;
    while (begin < text.size() && text.at(begin).isSpace()) {
        ++begin;
    }
    return text.mid(begin);
}

} // namespace

namespace UsfmSource {

QString normalizeWord(QStringView word)
{
    // Greek and Hebrew letters lie above U+036F: most words skip the script test.
    const bool beyondLatin = std::any_of(word.begin(), word.end(), [](QChar c) { return c.unicode() > 0x036F; });
    // Curly quotes and dashes also lie above U+036F, so the first test merely lets a word through
    // to the script test, which decides.
    if (beyondLatin && TaggedTextService::hasAncientScript(word.toString())) {
        return TaggedTextService::normalizeAncient(word.toString());
    }
    // Characters inside the word are dropped in the loop below, which joins its parts:
    // "mother-in-law" becomes "motherinlaw".
    const QString lower = wordCharsCore(word).toString().toLower();
    QString folded;
    folded.reserve(lower.size());
    for (QChar c : lower) {
        if (isWordChar(c)) {
            folded.append(c);
        }
    }
    return folded;
}

QString stripEdgePunctuation(QStringView word)
{
    return wordCharsCore(word).trimmed().toString();
}

SuperscriptionSplit splitSuperscription(const QString &text)
{
    const QString start = trimmedStart(text);
    if (!start.startsWith(QLatin1Char('['))) {
        return {text, std::nullopt};
    }
    const qsizetype close = start.indexOf(QLatin1Char(']'));
    // Without a closing bracket indexOf gives -1, and the text is returned with its opening
    // bracket.
    if (close <= 0) {
        return {text, std::nullopt};
    }
    const QString superscription = start.mid(1, close - 1).trimmed();
    const QString rest = trimmedStart(start.mid(close + 1));
    // A verse that stands wholly in brackets has no rest. It keeps its text, bracket and all,
    // rather than being shown as blank.
    if (superscription.isEmpty() || rest.isEmpty()) {
        return {text, std::nullopt};
    }
    return {rest, superscription};
}

QString cleanDisplayText(const QString &text)
{
    const Patterns &p = patterns();
    QString cleaned = splitSuperscription(text).text;
    // Must come before the marker step: once "\f" and "\f*" are blanked, nothing tells the note's
    // words from the verse's.
    cleaned.replace(p.footnote, QStringLiteral(" "));
    QString words;
    words.reserve(cleaned.size());
    // End of the last match copied. The text between matches is taken over as it is, so `so \w
    // loved|strong="G0025"\w* the` gives "so ", "loved" and " the". Offsets refer to `cleaned`,
    // which must not change during the loop.
    qsizetype last = 0;
    for (auto it = p.taggedWord.globalMatch(cleaned); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        words += QStringView(cleaned).mid(last, match.capturedStart() - last);
        words += match.capturedView(1).trimmed();
        last = match.capturedEnd();
    }
    words += QStringView(cleaned).mid(last);
    // Done ahead of the general pattern, which is greedy over lower-case letters: from "\addis"
    // that one would remove the word "is" too. The asterisk left by "\add*" is blanked two steps
    // later.
    words.replace(QStringLiteral("\\add"), QStringLiteral(" "));
    words.replace(p.marker, QStringLiteral(" "));
    words.replace(QLatin1Char('*'), QLatin1Char(' '));
    // Comes last because the steps above leave a space for each thing they remove.
    words.replace(p.spaceRun, QStringLiteral(" "));
    return words.trimmed();
}

QList<UsfmWordToken> extractWordTokens(const QString &verseText)
{
    return extractTokens(verseText, nullptr);
}

QList<ParsedUsfmVerse> parseUsfm(const QString &text)
{
    const Patterns &p = patterns();
    StringPool pool;
    QList<ParsedUsfmVerse> verses;
    // Zero means that no chapter has been seen; flush() stores no verse while it is zero.
    int chapter = 0;
    // Number of the verse being collected. Lines that come while it is empty are dropped.
    std::optional<int> open;
    QString buffer;
    const auto flush = [&] {
        if (open && chapter != 0) {
            const QString verseText = buffer.trimmed();
            if (!verseText.isEmpty()) {
                verses.append(ParsedUsfmVerse{chapter, *open, verseText, extractTokens(verseText, &pool)});
            }
            open.reset();
        }
        buffer.clear();
    };
    for (QStringView rawLine : QStringTokenizer(text, u'\n')) {
        // Trimming also removes the "\r" of files with Windows line ends.
        const QStringView line = rawLine.trimmed();
        if (line.isEmpty()) {
            continue;
        }
        // Other markers share this prefix, such as "\cl". When the pattern does not match, control
        // falls through to the end of the loop and the line is treated as verse text.
        if (line.startsWith(u"\\c")) {
            const QRegularExpressionMatch match = p.chapterLine.match(line.toString());
            if (match.hasMatch()) {
                // Flush before the chapter changes: the buffered verse still belongs to the old
                // one.
                flush();
                bool ok = false;
                const int number = match.capturedView(1).toInt(&ok);
                if (ok) {
                    chapter = number;
                }
                continue;
            }
        } else if (line.startsWith(u"\\v")) {
            const QRegularExpressionMatch match = p.verseLine.match(line.toString());
            if (match.hasMatch()) {
                flush();
                bool ok = false;
                const int number = match.capturedView(1).toInt(&ok);
                // A number too large for int leaves no verse open, so its text is skipped up to
                // the next verse marker.
                open = ok ? std::optional<int>(number) : std::nullopt;
                if (open && !match.capturedView(2).isEmpty()) {
                    buffer += match.capturedView(2);
                }
                continue;
            }
        }
        if (open) {
            // No space goes in front of the first piece, as when a verse's text starts on the line
            // after its marker.
            if (!buffer.isEmpty()) {
                buffer += QLatin1Char(' ');
            }
            buffer += line;
        }
    }
    // The last verse has no marker after it to trigger its flush.
    flush();
    return verses;
}

std::optional<QString> bookIdForCode(const QString &code)
{
    static const QHash<QString, QString> table = [] {
        const char *const pairs[][2] = {{"GEN", "genesis"}, {"EXO", "exodus"}, {"LEV", "leviticus"}, {"NUM", "numbers"},
            {"DEU", "deuteronomy"}, {"JOS", "joshua"}, {"JDG", "judges"}, {"RUT", "ruth"}, {"1SA", "1-samuel"}, {"2SA", "2-samuel"},
            {"1KI", "1-kings"}, {"2KI", "2-kings"}, {"1CH", "1-chronicles"}, {"2CH", "2-chronicles"}, {"EZR", "ezra"}, {"NEH", "nehemiah"},
            {"EST", "esther"}, {"JOB", "job"}, {"PSA", "psalms"}, {"PRO", "proverbs"}, {"ECC", "ecclesiastes"}, {"SNG", "song-of-solomon"},
            {"ISA", "isaiah"}, {"JER", "jeremiah"}, {"LAM", "lamentations"}, {"EZK", "ezekiel"}, {"DAN", "daniel"}, {"HOS", "hosea"},
            {"JOL", "joel"}, {"AMO", "amos"}, {"OBA", "obadiah"}, {"JON", "jonah"}, {"MIC", "micah"}, {"NAM", "nahum"}, {"HAB", "habakkuk"},
            {"ZEP", "zephaniah"}, {"HAG", "haggai"}, {"ZEC", "zechariah"}, {"MAL", "malachi"}, {"MAT", "matthew"}, {"MRK", "mark"},
            {"LUK", "luke"}, {"JHN", "john"}, {"ACT", "acts"}, {"ROM", "romans"}, {"1CO", "1-corinthians"}, {"2CO", "2-corinthians"},
            {"GAL", "galatians"}, {"EPH", "ephesians"}, {"PHP", "philippians"}, {"COL", "colossians"}, {"1TH", "1-thessalonians"},
            {"2TH", "2-thessalonians"}, {"1TI", "1-timothy"}, {"2TI", "2-timothy"}, {"TIT", "titus"}, {"PHM", "philemon"},
            {"HEB", "hebrews"}, {"JAS", "james"}, {"1PE", "1-peter"}, {"2PE", "2-peter"}, {"1JN", "1-john"}, {"2JN", "2-john"},
            {"3JN", "3-john"}, {"JUD", "jude"}, {"REV", "revelation"}, {"1ES", "1-esdras"}, {"2ES", "2-esdras"}, {"TOB", "tobit"},
            {"JDT", "judith"}, {"ESG", "esther-greek"}, {"WIS", "wisdom"}, {"SIR", "sirach"}, {"BAR", "baruch"}, {"S3Y", "song-of-three"},
            {"SUS", "susanna"}, {"BEL", "bel-and-dragon"}, {"MAN", "prayer-of-manasseh"}, {"1MA", "1-maccabees"}, {"2MA", "2-maccabees"}};
        QHash<QString, QString> map;
        for (const auto &pair : pairs) {
            map.insert(QString::fromLatin1(pair[0]), QString::fromLatin1(pair[1]));
        }
        return map;
    }();
    // The lookup is case-sensitive: "JHN" is found, "jhn" is not.
    const auto found = table.constFind(code);
    if (found == table.constEnd()) {
        return std::nullopt;
    }
    return found.value();
}

std::optional<QString> bookIdForFileName(const QString &path)
{
    if (!path.endsWith(QLatin1String(".usfm"))) {
        return std::nullopt;
    }
    // Without a slash in the path, section() returns the whole string, so a bare file name works
    // too.
    const QString name = path.section(QLatin1Char('/'), -1);
    const QRegularExpressionMatch match = patterns().fileName.match(name);
    if (!match.hasMatch()) {
        return std::nullopt;
    }
    return bookIdForCode(match.captured(1));
}

} // namespace UsfmSource
