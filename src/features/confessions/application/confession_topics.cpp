/*
 * Tags a section with topics by scanning its lower-cased title and text once. One fixed table of
 * topics and keywords feeds two indexes, built on first use: keywords by first letter, and the
 * letter pairs that can start a keyword. At each position the pair index rejects most text
 * cheaply, then the remaining candidates are compared in full. Hits gather as one bit per table
 * row and are turned into names at the end, in row order.
 */
#include "features/confessions/application/confession_topics.h"

#include "features/confessions/application/confession_lower_case.h"

#include <QList>

#include <array>
#include <bitset>

namespace {

struct ConfessionTopicRow
{
    QString name;
    QStringList keywords;
};

constexpr qsizetype kMaxConfessionTopics = 6;

// Row order is both the order of the tags and their priority under the limit. Keywords must be
// lower-case ASCII, as the text is lower-cased and both indexes hold 128 entries. Stems are
// deliberate matches for several forms: "justif" finds "justified" and "justification".
const QList<ConfessionTopicRow> &confessionTopicTable()
{
    static const QList<ConfessionTopicRow> table = {
        {QStringLiteral("Trinity"), {"trinity", "triune", "three persons"}},
        {QStringLiteral("God"), {"godhead", "divine", "almighty"}},
        {QStringLiteral("Christ"), {"christ", "jesus", "son of god", "mediator"}},
        {QStringLiteral("Incarnation"), {"incarnate", "incarnation", "made man", "virgin"}},
        {QStringLiteral("Holy Spirit"), {"holy ghost", "holy spirit", "spirit"}},
        {QStringLiteral("Scripture"), {"scripture", "holy writ", "word of god"}},
        {QStringLiteral("Sin"), {"sin", "fall", "corruption", "guilt"}},
        {QStringLiteral("Grace"), {"grace", "gracious"}},
        {QStringLiteral("Justification"), {"justif", "imputed", "righteousness"}},
        {QStringLiteral("Faith"), {"faith", "believe", "believing"}},
        {QStringLiteral("Covenant"), {"covenant"}},
        {QStringLiteral("Atonement"), {"atone", "satisfaction", "propitiation", "sacrifice"}},
        {QStringLiteral("Election"), {"elect", "predestin", "chosen"}},
        {QStringLiteral("Salvation"), {"salvation", "saved", "redeem"}},
        {QStringLiteral("Resurrection"), {"resurrection", "risen", "rose again"}},
        {QStringLiteral("Church"), {"church", "catholic church", "communion of saints"}},
        {QStringLiteral("Sacraments"), {"sacrament", "baptism", "lord's supper", "eucharist"}},
        {QStringLiteral("Repentance"), {"repent"}},
        {QStringLiteral("Providence"), {"providence", "decree", "foreordain"}},
        {QStringLiteral("Judgment"), {"judgment", "judge the", "last day"}},
    };
    return table;
}

// The keywords by their first letter, each with its topic's row: one walk over a section
// tries at each position only the few keywords starting with its letter, instead of
// searching the whole section once per keyword. Keywords are lower-case ASCII.
struct ConfessionTopicKeyword
{
    int topic;
    QString keyword;
};

const std::array<QList<ConfessionTopicKeyword>, 128> &confessionKeywordsByLetter()
{
    // The first letter is used directly as the array index, so a keyword must not be empty or
    // start outside ASCII.
    static const std::array<QList<ConfessionTopicKeyword>, 128> byLetter = [] {
        std::array<QList<ConfessionTopicKeyword>, 128> letters;
        const QList<ConfessionTopicRow> &rows = confessionTopicTable();
        for (int topic = 0; topic < rows.size(); ++topic) {
            for (const QString &keyword : rows.at(topic).keywords)
                letters[keyword.at(0).unicode()].append({topic, keyword});
        }
        return letters;
    }();
    return byLetter;
}

// Which second letters follow each first letter in some keyword: most positions of a
// section start no keyword, and this rules them out without walking a list.
const std::array<std::bitset<128>, 128> &confessionKeywordPairs()
{
    // For "c" the keywords allow the second letters "a", "h" and "o", so "creed" is dismissed at
    // its first letter without looking at any candidate.
    static const std::array<std::bitset<128>, 128> pairs = [] {
        std::array<std::bitset<128>, 128> table;
        for (const ConfessionTopicRow &row : confessionTopicTable()) {
            for (const QString &keyword : row.keywords)
                table[keyword.at(0).unicode()].set(keyword.at(1).unicode());
        }
        return table;
    }();
    return pairs;
}

} // namespace

QStringList ConfessionTopics::forSection(const ConfessionSection &section)
{
    // The blank separates title and text, yet a phrase may still match across it: a title ending
    // in "word" before a text starting with "of God" gives Scripture.
    const QString haystack = confessionLowerCase(section.title + QLatin1Char(' ') + section.text);
    const QList<ConfessionTopicRow> &rows = confessionTopicTable();
    const auto &byLetter = confessionKeywordsByLetter();
    // One bit for each row: 20 rows give 1048575, the value at which the scan can stop early. The
    // 32-bit mask leaves room for at most 31 rows with this shift.
    const quint32 every = (quint32(1) << rows.size()) - 1;
    quint32 hit = 0;
    const QStringView text(haystack);
    for (qsizetype i = 0; i < text.size() && hit != every; ++i) {
        const char16_t letter = text[i].unicode();
        // Zero stands for the end of the text. No keyword has it as second letter, so the last
        // position is rejected below.
        const char16_t next = i + 1 < text.size() ? text[i + 1].unicode() : 0;
        // The range checks must come first, since both values are used as indexes into tables of
        // 128.
        if (letter >= 128 || next >= 128 || !confessionKeywordPairs()[letter].test(next))
            continue;
        for (const ConfessionTopicKeyword &candidate : byLetter[letter]) {
            // In "since" the pair "si" passes and "sin" matches, setting bit 6 for the row Sin. A
            // topic already found is not compared again.
            const quint32 bit = quint32(1) << candidate.topic;
            // Every keyword has at least three letters; most candidates fail on the second.
            if (!(hit & bit) && i + 1 < text.size() && text[i + 1] == candidate.keyword.at(1)
                && text.sliced(i).startsWith(candidate.keyword))
                hit |= bit;
        }
    }
    QStringList topics;
    // The limit applies after the whole scan, so with seven topics found the one lowest in the
    // table is dropped, wherever it occurred in the text.
    for (int topic = 0; topic < rows.size() && topics.size() < kMaxConfessionTopics; ++topic) {
        if (hit & (quint32(1) << topic))
            topics.append(rows.at(topic).name);
    }
    return topics;
}
