/*
 * Chooses one short source text for each built-in topic. build() parses the confession chapters
 * and the dictionary letters, then asks the confession first and turns to the dictionary only for
 * a topic that still has nothing. Texts from both pass through leadingSentences(), which cuts at
 * the sentence ends that endsTopicSentence() accepts. Titles, headwords and topic names meet in
 * the form foldName() gives them, so a change to that folding changes which topics find a text.
 */
#include "topic_descriptions.h"

#include "data/default_topics.h"

#include <QHash>
#include <QSet>

#include <map>

namespace TopicDescriptions {

namespace {

// Words whose full stop ends no sentence when a capital follows: the dictionary's
// abbreviations and its Bible book abbreviations. A word missing here only makes a
// sentence longer, never cuts one.
const QSet<QString> &topicSentenceAbbreviations()
{
    // Entries stand without their last full stop, because the lookup takes the word before the
    // mark: "i.e." is looked up as "i.e". The match is case-sensitive, which is why "comp" and
    // "Comp" both stand here.
    static const QSet<QString> words = [] {
        QSet<QString> set;
        for (const char *word : {"comp", "Comp", "cf", "Cf", "viz", "i.e", "e.g", "ver", "vers", "ch", "chap", "etc", "Heb", "Gr", "Lat",
                 "Chald", "Syr", "Arab", "Egypt", "Assyr", "Sept", "R.V", "A.V", "St", "Mr", "Dr", "ff", "marg", "Gen", "Ex", "Lev", "Num",
                 "Deut", "Josh", "Judg", "Sam", "Kings", "Chr", "Chron", "Neh", "Esth", "Ps", "Prov", "Eccl", "Eccles", "Isa", "Jer", "Lam",
                 "Ezek", "Dan", "Hos", "Obad", "Mic", "Nah", "Hab", "Zeph", "Hag", "Zech", "Mal", "Matt", "Mk", "Lk", "Rom", "Cor", "Gal",
                 "Eph", "Phil", "Col", "Thess", "Tim", "Tit", "Philem", "Jas", "Pet", "Rev", "Jn", "No", "no"}) {
            set.insert(QString::fromLatin1(word));
        }
        return set;
    }();
    return words;
}

bool isTopicSentenceCloser(QChar c)
{
    // These are tested directly after the mark, so a straight quote there counts as closing. The
    // same straight double quote after white space counts as opening in opensTopicSentence().
    return c == QLatin1Char(')') || c == QLatin1Char(']') || c == QLatin1Char('"') || c == QLatin1Char('\'') || c == QChar(0x201D)
        || c == QChar(0x2019);
}

bool opensTopicSentence(QChar c)
{
    return c.isUpper() || c == QLatin1Char('(') || c == QLatin1Char('"') || c == QChar(0x201C) || c == QChar(0x2018)
        || c == QLatin1Char('[');
}

// Whether the mark at `i` ("." "?" "!") ends a sentence; the end of the sentence (after
// closing quotes and brackets) is put in `end`.
bool endsTopicSentence(const QString &text, qsizetype i, qsizetype &end)
{
    // Closers right after the mark belong to the sentence, so `He said "Go."` keeps its quote.
    // `end` is set even when the answer turns out to be false; the caller reads it only on true.
    qsizetype j = i + 1;
    while (j < text.size() && isTopicSentenceCloser(text[j])) {
        ++j;
    }
    end = j;
    if (j >= text.size()) {
        return true;
    }
    // A mark with text straight after it is inside something, such as the stop in "3.16" or the
    // first one in "i.e.".
    if (!text[j].isSpace()) {
        return false;
    }
    qsizetype k = j;
    while (k < text.size() && text[k].isSpace()) {
        ++k;
    }
    if (k >= text.size()) {
        return true;
    }
    // A lower-case letter or a digit after the gap means the sentence goes on, so "ver. 3" is not
    // cut whether or not its word is in the abbreviation list.
    if (!opensTopicSentence(text[k])) {
        return false;
    }
    // The checks below concern abbreviations and numbering, which only a full stop can mark; "?"
    // and "!" are settled here.
    if (text[i] != QLatin1Char('.')) {
        return true;
    }
    // The word the full stop ends.
    qsizetype start = i;
    // Stopping at "(" as well as at white space lets "(comp. Gen" give "comp" and not "(comp",
    // which the list would not match.
    while (start > 0 && !text[start - 1].isSpace() && text[start - 1] != QLatin1Char('(')) {
        --start;
    }
    const QString word = text.mid(start, i - start);
    if (word.isEmpty()) {
        return true;
    }
    // An initial ("J. Smith") or a numbered item ("(1.) Natural").
    if (word.size() == 1 && word[0].isUpper()) {
        return false;
    }
    // The test looks at position and not at digits: any single word filling the brackets, as in
    // "(Selah.) Then", ends no sentence either. In "(See this.) Then" the last word follows a
    // space, so the sentence does end.
    if (start > 0 && text[start - 1] == QLatin1Char('(') && j > i + 1 && text[i + 1] == QLatin1Char(')')) {
        return false;
    }
    return !topicSentenceAbbreviations().contains(word);
}

// Chapter and section numbers stay strings, since build() compares them as text with the two
// halves of a table entry such as "2.3".
struct TopicConfessionChapter
{
    QString number;
    QString foldedTitle;
    QList<QPair<QString, QString>> sections; // number, content
};

QList<TopicConfessionChapter> readConfession(const QByteArray &bytes)
{
    QList<TopicConfessionChapter> chapters;
    const Json json = parseJsonObject(bytes);
    for (const Json &chapter : JsonRead::requiredList(json, "Data")) {
        TopicConfessionChapter read;
        read.number = JsonRead::requiredString(chapter, "Chapter");
        QString title = foldName(JsonRead::requiredString(chapter, "Title"));
        // The order matters: "Of the Sabbath Day" is folded to "of the sabbath day", loses "of "
        // and then "the ", and is stored as "sabbath day". Folding has to come first, because the
        // leads are lower-case and end in one space. Topic names are not stripped this way.
        for (const QString &lead : {QStringLiteral("of "), QStringLiteral("the ")}) {
            if (title.startsWith(lead)) {
                title = title.mid(lead.size());
            }
        }
        read.foldedTitle = title;
        for (const Json &section : JsonRead::requiredList(chapter, "Sections")) {
            read.sections.append({JsonRead::requiredString(section, "Section"), JsonRead::requiredString(section, "Content")});
        }
        chapters.append(read);
    }
    return chapters;
}

} // namespace

// A row here takes precedence over a chapter title: once a topic has a row, build() no longer
// compares its name with titles. Each value is split at the full stop, the first part against the
// chapter number and the rest against the section number, so both must be written as the
// confession data writes them.
const QList<QPair<QString, QString>> &confessionSections()
{
    static const QList<QPair<QString, QString>> table{
        {QStringLiteral("trinity"), QStringLiteral("2.3")},
        {QStringLiteral("predestination"), QStringLiteral("3.3")},
        {QStringLiteral("election"), QStringLiteral("3.5")},
        {QStringLiteral("reprobation"), QStringLiteral("3.7")},
        {QStringLiteral("original-sin"), QStringLiteral("6.3")},
        {QStringLiteral("depravity"), QStringLiteral("6.4")},
        {QStringLiteral("covenant"), QStringLiteral("7.1")},
        {QStringLiteral("covenant-theology"), QStringLiteral("7.2")},
        {QStringLiteral("incarnation"), QStringLiteral("8.2")},
        {QStringLiteral("faith"), QStringLiteral("14.1")},
        {QStringLiteral("repentance"), QStringLiteral("15.1")},
        {QStringLiteral("perseverance"), QStringLiteral("17.1")},
        {QStringLiteral("assurance"), QStringLiteral("18.1")},
        {QStringLiteral("ten-commandments"), QStringLiteral("19.2")},
        {QStringLiteral("worship"), QStringLiteral("21.1")},
        {QStringLiteral("sabbath-day"), QStringLiteral("21.7")},
        {QStringLiteral("oaths-and-vows"), QStringLiteral("22.1")},
        {QStringLiteral("government"), QStringLiteral("23.1")},
        {QStringLiteral("marriage"), QStringLiteral("24.1")},
        {QStringLiteral("divorce"), QStringLiteral("24.5")},
        {QStringLiteral("eucharist"), QStringLiteral("29.1")},
        {QStringLiteral("church-discipline"), QStringLiteral("30.1")},
        {QStringLiteral("intermediate-state"), QStringLiteral("32.1")},
        {QStringLiteral("resurrection"), QStringLiteral("32.2")},
        {QStringLiteral("judgment"), QStringLiteral("33.1")},
        {QStringLiteral("scripture-doctrine-of"), QStringLiteral("1.4")},
    };
    return table;
}

// A gap is only remembered when met and written when the next kept character arrives, so the
// result has no space at either end. "Oaths, and Vows!" becomes "oaths and vows", and "God's"
// becomes "god s". Letters outside a-z, accented ones included, count as gaps; a name made only of
// such characters folds to an empty string.
QString foldName(const QString &name)
{
    QString folded;
    bool gap = false;
    for (const QChar c : name.toLower()) {
        if ((c >= QLatin1Char('a') && c <= QLatin1Char('z')) || (c >= QLatin1Char('0') && c <= QLatin1Char('9'))) {
            if (gap && !folded.isEmpty()) {
                folded += QLatin1Char(' ');
            }
            gap = false;
            folded += c;
        } else {
            gap = true;
        }
    }
    return folded;
}

// Walks the marks from left to right and remembers the last sentence end within the limit. With
// ends at 100, 400 and 700 the result is the first 400 characters; with ends at 100 and 700 it is
// nothing, since 100 is below kMinChars.
std::optional<QString> leadingSentences(const QString &raw)
{
    const QString text = raw.trimmed();
    qsizetype kept = 0;
    bool tooLong = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c != QLatin1Char('.') && c != QLatin1Char('?') && c != QLatin1Char('!')) {
            continue;
        }
        qsizetype end = 0;
        if (!endsTopicSentence(text, i, end)) {
            continue;
        }
        // `end` is one past the last character and so equals the length that would be kept;
        // exactly kMaxChars still fits.
        if (end > kMaxChars) {
            tooLong = true;
            break;
        }
        kept = end;
        // Resumes after the closing quotes and brackets already taken in; the loop's own increment
        // moves on to `end`.
        i = end - 1;
    }
    // What follows the last full stop is the last sentence.
    if (!tooLong && text.size() <= kMaxChars) {
        // A text that fits whole is kept whole, even when its tail has no closing mark. In a
        // longer text such a tail is left off.
        kept = text.size();
    }
    // Also catches a first sentence that is too long, because `kept` is then still 0.
    if (kept < kMinChars) {
        return std::nullopt;
    }
    return text.left(kept);
}

// Confession bytes may be empty: there are then no chapters to match, and every topic, with or
// without a table row, is looked up in the dictionary.
Output build(const QList<BuiltInTopicName> &topics, const QByteArray &confessionJson, const QList<QByteArray> &eastonsLetterFiles)
{
    const QList<TopicConfessionChapter> chapters
        = confessionJson.isEmpty() ? QList<TopicConfessionChapter>() : readConfession(confessionJson);
    QHash<QString, QString> eastons; // folded headword -> first definition
    for (const QByteArray &file : eastonsLetterFiles) {
        const Json letter = parseJsonObject(file);
        for (const auto &[headword, entry] : letter.items()) {
            const QString folded = foldName(JsonRead::requiredString(entry, "name"));
            const Json &definitions = JsonRead::requiredList(entry, "definitions");
            // The first entry that has a definition claims the folded name, across all letter
            // files in the order given. An entry with an empty list claims nothing, so a later one
            // of the same name can still supply the text.
            if (!definitions.empty() && !eastons.contains(folded)) {
                eastons.insert(folded, JsonRead::requiredString(definitions.front(), "text"));
            }
        }
    }
    QHash<QString, QString> tableSections;
    QSet<QString> knownIds;
    for (const BuiltInTopicName &topic : topics) {
        knownIds.insert(topic.id);
    }
    Output out;
    for (const auto &[id, section] : confessionSections()) {
        tableSections.insert(id, section);
        if (!knownIds.contains(id)) {
            out.unusedSections.append(id + QStringLiteral(" (no such topic)"));
        }
    }

    std::map<QString, Json> sorted;
    for (const BuiltInTopicName &topic : topics) {
        std::optional<QPair<QString, QString>> found; // source, text
        // Empty for a topic without a table row, and that emptiness is what switches the loop
        // below to matching by title.
        const QString named = tableSections.value(topic.id);
        for (const TopicConfessionChapter &chapter : chapters) {
            const bool byTitle = named.isEmpty() && chapter.foldedTitle == foldName(topic.name);
            const bool byTable = !named.isEmpty() && named.section(QLatin1Char('.'), 0, 0) == chapter.number;
            if (!byTitle && !byTable) {
                continue;
            }
            for (const auto &[number, content] : chapter.sections) {
                if (byTable && named.section(QLatin1Char('.'), 1) != number) {
                    continue;
                }
                // With a title match the sections are tried in order until one yields enough text:
                // if section 1 has only 90 characters, section 2 is used and the source ends in
                // ".2". With a table match just the named section is tried.
                if (const std::optional<QString> text = leadingSentences(content)) {
                    found = qMakePair(QStringLiteral("WCF %1.%2").arg(chapter.number, number), *text);
                    break;
                }
            }
            // Reached only once the chapter was found; the cause is then a section number it lacks
            // or a text that leadingSentences() turns down. Being listed here does not stop the
            // topic from getting a dictionary text below.
            if (byTable && !found) {
                out.unusedSections.append(topic.id + QStringLiteral(" (WCF ") + named + QStringLiteral(" gives no text)"));
            }
            // The first chapter that matches decides, even when it gave no text.
            break;
        }
        if (found) {
            ++out.fromConfession;
        } else if (const auto definition = eastons.constFind(foldName(topic.name)); definition != eastons.constEnd()) {
            if (const std::optional<QString> text = leadingSentences(*definition)) {
                found = qMakePair(kEastonsSource, *text);
                ++out.fromEastons;
            }
        }
        if (!found) {
            ++out.without;
            continue;
        }
        sorted[topic.id] = Json{{"source", ss(found->first)}, {"text", ss(found->second)}};
    }
    // The entries are added in the map's order, which is what makes the ids come out sorted.
    for (auto &[id, entry] : sorted) {
        out.descriptions[ss(id)] = std::move(entry);
    }
    return out;
}

} // namespace TopicDescriptions
