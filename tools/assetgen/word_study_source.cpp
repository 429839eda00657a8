#include "word_study_source.h"

#include "book_codes.h"
#include "verse_text_builder.h"

#include "services/word_study/word_study_service.h"

#include <QSet>

#include <algorithm>
#include <vector>

namespace {

// Words of a verse that the alignment compares: the reader's word and its lookup form.
struct DisplayWord
{
    int start;
    int end;
    QString normalized;
};

QList<DisplayWord> displayWords(const QString &text)
{
    QList<DisplayWord> out;
    for (const VerseWords::WordSpan &span : VerseWords::words(text)) {
        out.append({span.start, span.end, WordStudyText::normalizeWord(text.mid(span.start, span.end - span.start))});
    }
    return out;
}

// For each display word, the index of the tagged word it takes its tagging from, or -1:
// the longest common subsequence of the two lists of lookup forms, so that a word the
// display text has and the tagging lacks (or the other way round) shifts nothing.
QList<int> alignWords(const QList<DisplayWord> &display, const QList<QString> &tagged)
{
    const qsizetype n = display.size();
    const qsizetype m = tagged.size();
    QList<int> match(n, -1);
    if (n == 0 || m == 0) {
        return match;
    }
    std::vector<quint16> table(size_t((n + 1) * (m + 1)), 0);
    auto at = [&](qsizetype i, qsizetype j) -> quint16 & { return table[size_t(i * (m + 1) + j)]; };
    for (qsizetype i = n - 1; i >= 0; --i) {
        for (qsizetype j = m - 1; j >= 0; --j) {
            if (!display[i].normalized.isEmpty() && display[i].normalized == tagged[j]) {
                at(i, j) = quint16(at(i + 1, j + 1) + 1);
            } else {
                at(i, j) = std::max(at(i + 1, j), at(i, j + 1));
            }
        }
    }
    qsizetype i = 0;
    qsizetype j = 0;
    while (i < n && j < m) {
        if (!display[i].normalized.isEmpty() && display[i].normalized == tagged[j]) {
            match[i] = int(j);
            ++i;
            ++j;
        } else if (at(i + 1, j) >= at(i, j + 1)) {
            ++i;
        } else {
            ++j;
        }
    }
    return match;
}

} // namespace

void TaggedTextRun::append(QStringView text, const QString &strong, bool added, int group)
{
    m_text += text;
    const Attributes attributes{strong, added, group};
    for (qsizetype i = 0; i < text.size(); ++i) {
        m_attributes.append(attributes);
    }
}

QList<TaggedWord> TaggedTextRun::words() const
{
    struct Cut
    {
        TaggedWord word;
        int group;
    };
    QList<Cut> cuts;
    for (const VerseWords::WordSpan &span : VerseWords::words(m_text)) {
        Cut cut{{m_text.mid(span.start, span.end - span.start), QString(), false}, -1};
        for (int i = span.start; i < span.end; ++i) {
            const Attributes &a = m_attributes[i];
            cut.word.added = cut.word.added || a.added;
            if (cut.word.strong.isEmpty() && !a.strong.isEmpty()) {
                cut.word.strong = a.strong;
                cut.group = a.group;
            }
        }
        cuts.append(cut);
    }
    QHash<int, int> wordsInGroup;
    QHash<int, bool> allFunctionWords;
    for (const Cut &cut : cuts) {
        if (cut.group >= 0) {
            wordsInGroup[cut.group] += 1;
            const bool function = isFunctionWord(WordStudyText::normalizeWord(cut.word.word));
            allFunctionWords[cut.group] = allFunctionWords.value(cut.group, true) && function;
        }
    }
    for (Cut &cut : cuts) {
        if (cut.group >= 0 && wordsInGroup.value(cut.group) > 1 && !allFunctionWords.value(cut.group)
            && isFunctionWord(WordStudyText::normalizeWord(cut.word.word))) {
            cut.word.strong.clear();
        }
    }
    // An article tagged on its own with the number of a word it goes with ("the" and "love"
    // both G0026 in "the same love") renders no word of its own: the noun carries the number.
    QSet<QString> carriedByAWord;
    for (const Cut &cut : std::as_const(cuts)) {
        if (!cut.word.strong.isEmpty() && !isFunctionWord(WordStudyText::normalizeWord(cut.word.word))) {
            carriedByAWord.insert(cut.word.strong);
        }
    }
    QList<TaggedWord> out;
    out.reserve(cuts.size());
    for (Cut &cut : cuts) {
        if (carriedByAWord.contains(cut.word.strong) && isArticle(WordStudyText::normalizeWord(cut.word.word))) {
            cut.word.strong.clear();
        }
        out.append(std::move(cut.word));
    }
    return out;
}

bool isArticle(const QString &normalized)
{
    return normalized == QLatin1String("the") || normalized == QLatin1String("a") || normalized == QLatin1String("an");
}

bool isFunctionWord(const QString &normalized)
{
    static const QSet<QString> words = [] {
        const char *const list[] = {// articles, and the vocative "O"
            "a", "an", "the", "o",
            // personal pronouns
            "i", "me", "my", "mine", "we", "us", "our", "ours", "thou", "thee", "thy", "thine", "ye", "you", "your", "yours", "he", "him",
            "his", "she", "her", "hers", "it", "its", "they", "them", "their", "theirs",
            // auxiliaries
            "be", "am", "is", "are", "art", "was", "were", "wast", "been", "being", "have", "hast", "hath", "has", "had", "hadst", "do",
            "dost", "doth", "does", "did", "didst", "shall", "shalt", "will", "wilt", "would", "wouldest", "should", "shouldest", "may",
            "mayest", "might", "mightest", "can", "canst", "could", "couldest", "must",
            // prepositions
            "of", "to", "in", "into", "on", "upon", "unto", "for", "from", "with", "by", "at", "about", "against", "among", "before",
            "after", "over", "under", "through", "out", "up", "down",
            // conjunctions
            "and", "or", "but", "nor", "that", "if", "as", "so", "then", "because", "when", "lest", "than"};
        QSet<QString> set;
        for (const char *word : list) {
            set.insert(QString::fromLatin1(word));
        }
        return set;
    }();
    return words.contains(normalized);
}

QString usfmVerseText(const QString &displayText, const QList<TaggedWord> &tags, const TagFilter &filter, SourceVerseStats &stats)
{
    const auto split = WordStudyService::splitSuperscription(displayText);
    const QString &body = split.text;
    const QList<DisplayWord> words = displayWords(body);
    QList<QString> taggedForms;
    taggedForms.reserve(tags.size());
    for (const TaggedWord &tag : tags) {
        taggedForms.append(WordStudyText::normalizeWord(tag.word));
    }
    const QList<int> match = alignWords(words, taggedForms);

    QList<QString> strongs(words.size());
    QList<bool> added(words.size(), false);
    QList<bool> used(tags.size(), false);
    for (qsizetype i = 0; i < words.size(); ++i) {
        if (match[i] < 0) {
            ++stats.untaggedWords;
            continue;
        }
        const TaggedWord &tag = tags[match[i]];
        used[match[i]] = true;
        added[i] = tag.added;
        if (tag.strong.isEmpty()) {
            ++stats.untaggedWords;
        } else if (filter && !filter(words[i].normalized, tag.strong)) {
            stats.droppedByNumber[tag.strong] += 1;
            ++stats.untaggedWords;
        } else {
            strongs[i] = tag.strong;
            ++stats.taggedWords;
        }
    }
    for (qsizetype j = 0; j < tags.size(); ++j) {
        if (!used[j] && !tags[j].strong.isEmpty()) {
            ++stats.unmatchedTags;
        }
    }

    // The body in white-space separated chunks; "\add" opens and closes only between
    // chunks, so "it," stays "it," once the markers are cleaned away.
    QString out;
    if (split.superscription) {
        out += QLatin1Char('[') + *split.superscription + QStringLiteral("] ");
    }
    qsizetype word = 0;
    bool inAdd = false;
    qsizetype at = 0;
    while (at < body.size()) {
        if (body[at].isSpace()) {
            out += QLatin1Char(' ');
            ++at;
            continue;
        }
        qsizetype end = at;
        while (end < body.size() && !body[end].isSpace()) {
            ++end;
        }
        qsizetype first = word;
        while (word < words.size() && words[word].start < end) {
            ++word;
        }
        bool chunkAdded = false;
        for (qsizetype w = first; w < word; ++w) {
            chunkAdded = chunkAdded || added[w];
        }
        if (chunkAdded && !inAdd) {
            out += QStringLiteral("\\add ");
            inAdd = true;
        } else if (!chunkAdded && inAdd) {
            // Close before the blank that ended the last supplied chunk.
            if (out.endsWith(QLatin1Char(' '))) {
                out.chop(1);
            }
            out += QStringLiteral("\\add* ");
            inAdd = false;
        }
        qsizetype pos = at;
        for (qsizetype w = first; w < word; ++w) {
            out += QStringView(body).mid(pos, words[w].start - pos);
            const QString surface = body.mid(words[w].start, words[w].end - words[w].start);
            if (strongs[w].isEmpty()) {
                out += surface;
            } else {
                out += QStringLiteral("\\w ") + surface + QStringLiteral("|strong=\"") + strongs[w] + QStringLiteral("\"\\w*");
            }
            pos = words[w].end;
        }
        out += QStringView(body).mid(pos, end - pos);
        at = end;
    }
    if (inAdd) {
        out += QStringLiteral("\\add*");
    }
    return out;
}

VerseAlignment alignVerseWords(const QString &displayText, const QList<TaggedWord> &tags)
{
    const auto split = WordStudyService::splitSuperscription(displayText);
    VerseAlignment alignment;
    alignment.bodyStart = int(displayText.size() - split.text.size());
    const QList<DisplayWord> words = displayWords(split.text);
    QList<QString> taggedForms;
    taggedForms.reserve(tags.size());
    for (const TaggedWord &tag : tags) {
        taggedForms.append(WordStudyText::normalizeWord(tag.word));
    }
    const QList<int> match = alignWords(words, taggedForms);
    QList<bool> used(tags.size(), false);
    alignment.words.reserve(words.size());
    for (qsizetype i = 0; i < words.size(); ++i) {
        AlignedWord word{alignment.bodyStart + words[i].start, alignment.bodyStart + words[i].end, QString(), false};
        if (match[i] >= 0) {
            used[match[i]] = true;
            word.strong = tags[match[i]].strong;
            word.added = tags[match[i]].added;
        }
        alignment.words.append(word);
    }
    for (qsizetype j = 0; j < tags.size(); ++j) {
        if (!used[j] && !tags[j].strong.isEmpty()) {
            ++alignment.unmatchedTags;
        }
    }
    return alignment;
}

int sourceFileNumber(int canonOrder)
{
    return canonOrder <= 39 ? canonOrder + 1 : canonOrder + 30;
}

WordStudySource buildWordStudySource(
    const GeneratedTranslation &display, const WordStudySourceSpec &spec, const VerseTags &tagsFor, const TagFilter &filter)
{
    WordStudySource source;
    source.sourceId = spec.sourceId;
    for (const GeneratedBook &book : display.books) {
        const SourceBook *codes = BookCodes::byId(book.id);
        if (!codes || codes->deuterocanonical || codes->usfm.isEmpty()) {
            continue;
        }
        QString usfm = QStringLiteral("\\id ") + codes->usfm + QLatin1Char(' ') + display.name + QLatin1Char('\n');
        QHash<QString, QString> expected; // "chapter:verse" -> display body
        for (const GeneratedChapter &chapter : book.chapters) {
            usfm += QStringLiteral("\\c %1\n").arg(chapter.number);
            for (const GeneratedVerse &verse : chapter.verses) {
                if (verse.text.trimmed().isEmpty()) {
                    continue;
                }
                const QString text = usfmVerseText(verse.text, tagsFor(book.id, chapter.number, verse.number), filter, source.stats);
                usfm += QStringLiteral("\\v %1 ").arg(verse.number) + text + QLatin1Char('\n');
                expected.insert(
                    QStringLiteral("%1:%2").arg(chapter.number).arg(verse.number), WordStudyService::splitSuperscription(verse.text).text);
            }
        }
        const QString path = QStringLiteral("assets/bible/sources/%1/%2-%3eng-%4.usfm")
                                 .arg(spec.sourceId)
                                 .arg(sourceFileNumber(codes->order), 2, 10, QLatin1Char('0'))
                                 .arg(codes->usfm, spec.fileTag);
        source.files.insert(path, usfm.toUtf8());

        // Read back the way the app reads it.
        QList<WordStudyText::Verse> parsed = WordStudyText::parse(usfm);
        for (const WordStudyText::Verse &verse : parsed) {
            const QString key = QStringLiteral("%1:%2").arg(verse.chapter).arg(verse.verse);
            const QString cleaned = WordStudyText::cleanDisplayText(verse.text);
            if (cleaned != expected.value(key)) {
                source.mismatches.append(
                    QStringLiteral("%1 %2: \"%3\" reads back as \"%4\"").arg(book.id, key, expected.value(key), cleaned));
            }
        }
        if (parsed.size() != expected.size()) {
            source.mismatches.append(
                QStringLiteral("%1: %2 verses written, %3 read back").arg(book.id).arg(expected.size()).arg(parsed.size()));
        }
        source.verses += int(parsed.size());
        source.books.append({book.id, std::move(parsed)});
    }
    return source;
}
