#include "features/ai_chat/application/insight_suggestions.h"

#include <QHash>
#include <QRegularExpression>

#include <algorithm>

namespace {

constexpr qsizetype kMentionedTopicLimit = 3;
constexpr qsizetype kMentionedTopicMinName = 4;

// The word characters of `\b` without the Unicode option.
bool isTopicWordChar(QChar ch)
{
    const char16_t c = ch.unicode();
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9') || c == u'_';
}

struct TopicMention
{
    qsizetype topic = 0;
    qsizetype start = 0;
    qsizetype end = 0;
};

// The text folded once and the starts of its words by word, so that each of hundreds of
// names costs a look-up instead of a scan of the text. The match "\b" + name + "\b" of
// a name that starts with a word character can only begin where a word begins, and that
// word must be the name's first word exactly (a word character or a boundary follows it
// in both).
class TopicMentionIndex
{
public:
    explicit TopicMentionIndex(const QString &text)
        : m_text(text)
        , m_folded(text.toCaseFolded())
    {
        if (m_folded.size() != m_text.size()) {
            return; // folding changed lengths: every name goes through its pattern
        }
        m_usable = true;
        const qsizetype size = m_folded.size();
        for (qsizetype i = 0; i < size;) {
            if (!isTopicWordChar(m_folded.at(i))) {
                ++i;
                continue;
            }
            qsizetype end = i;
            while (end < size && isTopicWordChar(m_folded.at(end))) {
                ++end;
            }
            m_wordStarts[m_folded.mid(i, end - i)].append(i);
            i = end;
        }
    }

    // The first match of the name: start and end, or start -1.
    std::pair<qsizetype, qsizetype> firstMatch(const QString &name) const
    {
        if (!m_usable || !isTopicWordChar(name.front())) {
            return byPattern(name);
        }
        const QString folded = name.toCaseFolded();
        if (folded.size() != name.size()) {
            return byPattern(name);
        }
        qsizetype firstWordEnd = 0;
        while (firstWordEnd < folded.size() && isTopicWordChar(folded.at(firstWordEnd))) {
            ++firstWordEnd;
        }
        const auto found = m_wordStarts.constFind(folded.left(firstWordEnd));
        if (found == m_wordStarts.constEnd()) {
            return {-1, -1};
        }
        const bool endsInWord = isTopicWordChar(folded.back());
        for (const qsizetype start : *found) {
            const qsizetype end = start + folded.size();
            if (end > m_folded.size() || QStringView(m_folded).sliced(start, folded.size()) != folded) {
                continue;
            }
            const bool wordFollows = end < m_folded.size() && isTopicWordChar(m_folded.at(end));
            if (wordFollows != endsInWord) {
                return {start, end};
            }
        }
        return {-1, -1};
    }

private:
    std::pair<qsizetype, qsizetype> byPattern(const QString &name) const
    {
        const QRegularExpression pattern(
            QStringLiteral("\\b") + QRegularExpression::escape(name) + QStringLiteral("\\b"), QRegularExpression::CaseInsensitiveOption);
        const QRegularExpressionMatch match = pattern.match(m_text);
        if (!match.hasMatch()) {
            return {-1, -1};
        }
        return {match.capturedStart(0), match.capturedEnd(0)};
    }

    const QString &m_text;
    QString m_folded;
    bool m_usable = false;
    QHash<QString, QList<qsizetype>> m_wordStarts;
};

} // namespace

QList<Topic> topicsMentionedIn(const QString &text, const QList<Topic> &topics)
{
    if (text.isEmpty() || topics.isEmpty()) {
        return {};
    }
    const TopicMentionIndex index(text);
    QList<TopicMention> candidates;
    for (qsizetype i = 0; i < topics.size(); ++i) {
        const QString name = topics[i].name.trimmed();
        if (name.size() < kMentionedTopicMinName) {
            continue;
        }
        const auto [start, end] = index.firstMatch(name);
        if (start >= 0) {
            candidates.append(TopicMention{i, start, end});
        }
    }
    std::stable_sort(candidates.begin(), candidates.end(),
        [](const TopicMention &a, const TopicMention &b) { return a.end - a.start > b.end - b.start; });
    QList<TopicMention> kept;
    for (const TopicMention &candidate : candidates) {
        const bool inside = std::any_of(kept.cbegin(), kept.cend(),
            [&candidate](const TopicMention &longer) { return longer.start <= candidate.start && longer.end >= candidate.end; });
        if (!inside) {
            kept.append(candidate);
        }
    }
    std::stable_sort(kept.begin(), kept.end(), [](const TopicMention &a, const TopicMention &b) { return a.start < b.start; });
    QList<Topic> result;
    for (qsizetype i = 0; i < kept.size() && i < kMentionedTopicLimit; ++i) {
        result.append(topics[kept[i].topic]);
    }
    return result;
}
