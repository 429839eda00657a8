#include "features/ai_chat/application/sermon_suggestions.h"

#include "features/journal/domain/youtube_links.h"
#include "services/bible/bible_json_service.h"
#include "services/bible/verse_reference_detection.h"

#include <QHash>
#include <QRegularExpression>

namespace {

constexpr qsizetype kSermonSuggestionLimit = 5;
constexpr qsizetype kSermonConversationRefLimit = 8;
constexpr qsizetype kSermonKeywordLimit = 4;
constexpr int kSermonKeywordMessages = 3;
constexpr quint32 kSermonBookGroupSalt = 0x9E3779B9u;
constexpr quint32 kSermonWordGroupSalt = 0x051ED270u;

const QSet<QString> &sermonStopWords()
{
    static const QSet<QString> words = [] {
        QSet<QString> set;
        for (const char *word : {"always", "anybody", "anything", "christian", "christians", "everybody", "everyone", "everything",
                 "mistake", "mistaken", "mistakes", "nobody", "people", "person", "persons", "somebody", "someone", "sometimes", "today",
                 "world", "wrong", "about", "actually", "after", "again", "answer", "anyone", "because", "before", "being", "believe",
                 "bible", "biblical", "chapter", "could", "doesn", "different", "explain", "first", "having", "ihear", "meaning", "passage",
                 "please", "question", "really", "right", "scripture", "sermon", "should", "something", "still", "summarize", "teach",
                 "teaches", "teaching", "thanks", "their", "there", "these", "thing", "things", "think", "those", "truly", "understand",
                 "verse", "verses", "video", "watch", "wondering", "would", "youtube"}) {
            set.insert(QString::fromLatin1(word));
        }
        return set;
    }();
    return words;
}

const QRegularExpression &sermonKeywordPattern()
{
    static const QRegularExpression pattern(QStringLiteral("[A-Za-z]{5,}"));
    return pattern;
}

// The book words of the verse detector's pattern and a chapter not followed by ":".
const QRegularExpression &sermonChapterOnlyPattern()
{
    static const QRegularExpression pattern(
        QStringLiteral("\\b((?:[1-3]\\s+)?[A-Z][a-z]+\\.?(?:\\sof\\s[A-Z][a-z]+)?)\\s+(\\d{1,3})\\b(?!\\s*:)"));
    return pattern;
}

const BibleJsonService &sermonTexts(const BibleJsonService *texts)
{
    return texts ? *texts : BibleJsonService::instance();
}

QString sermonChapterKey(const DetectedVerse &verse)
{
    return verse.bookId + QLatin1Char('_') + QString::number(verse.chapter);
}

QString sermonChapterLabel(const DetectedVerse &verse)
{
    const qsizetype colon = verse.label.lastIndexOf(QLatin1Char(':'));
    return colon <= 0 ? verse.label : verse.label.left(colon);
}

QStringList sermonQuestionKeywords(const QList<AiChatMessagePtr> &messages)
{
    QStringList keywords;
    int read = 0;
    for (qsizetype i = messages.size() - 1; i >= 0 && read < kSermonKeywordMessages; --i) {
        if (!messages[i] || messages[i]->role != AiChatRole::user) {
            continue;
        }
        ++read;
        QRegularExpressionMatchIterator words = sermonKeywordPattern().globalMatch(messages[i]->content);
        while (words.hasNext()) {
            const QString word = words.next().captured(0).toLower();
            if (sermonStopWords().contains(word) || keywords.contains(word)) {
                continue;
            }
            keywords.append(word);
            if (keywords.size() >= kSermonKeywordLimit) {
                return keywords;
            }
        }
    }
    return keywords;
}

// A 31-bit xorshift: the same order on every machine and standard library.
QList<SermonSuggestion> sermonSeededShuffle(QList<SermonSuggestion> list, qint64 seed)
{
    quint64 s = seed == 0 ? 0x2545F491u : (quint64(quint32(seed)) & 0x7FFFFFFFu);
    for (qsizetype i = list.size() - 1; i >= 1; --i) {
        s ^= (s << 13) & 0x7FFFFFFFu;
        s ^= s >> 17;
        s ^= (s << 5) & 0x7FFFFFFFu;
        const qsizetype j = qsizetype(s % quint64(i + 1));
        list.swapItemsAt(i, j);
    }
    return list;
}

// Shuffled, then dealt out by source in turns, so that one source never fills the strip.
QList<SermonSuggestion> sermonFairOrder(const QList<SermonSuggestion> &list, qint64 seed)
{
    if (list.size() < 2) {
        return list;
    }
    QList<QList<SermonSuggestion>> groups;
    QHash<QString, qsizetype> groupOf;
    for (const SermonSuggestion &suggestion : sermonSeededShuffle(list, seed)) {
        auto found = groupOf.constFind(suggestion.sermon.source);
        if (found == groupOf.constEnd()) {
            found = groupOf.insert(suggestion.sermon.source, groups.size());
            groups.append(QList<SermonSuggestion>());
        }
        groups[*found].append(suggestion);
    }
    QList<SermonSuggestion> dealt;
    for (qsizetype turn = 0;; ++turn) {
        bool took = false;
        for (const QList<SermonSuggestion> &group : groups) {
            if (turn < group.size()) {
                dealt.append(group[turn]);
                took = true;
            }
        }
        if (!took) {
            return dealt;
        }
    }
}

class SermonConversationRefs
{
public:
    void scan(const QString &text, const BibleJsonService &texts)
    {
        if (full()) {
            return;
        }
        for (const DetectedVerse &verse : detectVerseReferences(text, texts)) {
            if (full()) {
                return;
            }
            const QString key = sermonChapterKey(verse);
            if (!m_keys.contains(key)) {
                m_keys.insert(key);
                m_refs.append(verse);
            }
        }
    }

    bool full() const { return m_refs.size() >= kSermonConversationRefLimit; }
    const QList<DetectedVerse> &refs() const { return m_refs; }

private:
    QList<DetectedVerse> m_refs;
    QSet<QString> m_keys;
};

} // namespace

QList<DetectedVerse> sermonTitleRefs(const QString &text, const BibleJsonService *texts)
{
    const BibleJsonService &service = sermonTexts(texts);
    QList<DetectedVerse> refs = detectVerseReferences(text, service);
    QRegularExpressionMatchIterator chapters = sermonChapterOnlyPattern().globalMatch(text);
    while (chapters.hasNext()) {
        const QRegularExpressionMatch match = chapters.next();
        refs.append(detectVerseReferences(match.captured(1) + QLatin1Char(' ') + match.captured(2) + QStringLiteral(":1"), service));
    }
    return refs;
}

QList<DetectedVerse> sermonRefs(const SuggestedSermon &sermon, const BibleJsonService *texts)
{
    if (!sermon.passage.isEmpty()) {
        QList<DetectedVerse> fromPassage = sermonTitleRefs(sermon.passage, texts);
        if (!fromPassage.isEmpty()) {
            return fromPassage;
        }
    }
    return sermonTitleRefs(sermon.title, texts);
}

QList<SermonSuggestion> suggestSermonsForConversation(const SermonSuggestionInputs &inputs, const BibleJsonService *texts)
{
    if (inputs.sermons.isEmpty()) {
        return {};
    }
    const BibleJsonService &service = sermonTexts(texts);
    SermonConversationRefs conversation;
    for (qsizetype i = inputs.messages.size() - 1; i >= 0 && !conversation.full(); --i) {
        const AiChatMessagePtr &message = inputs.messages[i];
        if (message && message->role != AiChatRole::error) {
            conversation.scan(message->content, service);
        }
    }
    if (inputs.context) {
        conversation.scan(inputs.context->label + QLatin1Char('\n') + inputs.context->summary, service);
    }
    const QList<DetectedVerse> &refs = conversation.refs();
    const QStringList keywords = sermonQuestionKeywords(inputs.messages);
    if (refs.isEmpty() && keywords.isEmpty()) {
        return {};
    }

    const auto offerable = [&inputs](const SuggestedSermon &sermon) {
        const std::optional<QString> videoId = youtubeVideoId(sermon.url);
        return videoId && !inputs.journalVideoIds.contains(*videoId) && !inputs.dismissedUrls.contains(sermon.url);
    };

    QList<SermonSuggestion> chapterGroup;
    QList<SermonSuggestion> bookGroup;
    QSet<QString> passageUrls;
    if (!refs.isEmpty()) {
        for (const SuggestedSermon &sermon : inputs.sermons) {
            if (!offerable(sermon)) {
                continue;
            }
            const QList<DetectedVerse> about = sermonRefs(sermon, &service);
            int bestScore = 0;
            const DetectedVerse *best = nullptr;
            for (const DetectedVerse &ref : refs) {
                for (const DetectedVerse &sermonRef : about) {
                    if (sermonRef.bookId != ref.bookId) {
                        continue;
                    }
                    const int score = sermonRef.chapter == ref.chapter ? 2 : 1;
                    if (score > bestScore) {
                        bestScore = score;
                        best = &ref;
                    }
                }
            }
            if (!best) {
                continue;
            }
            (bestScore == 2 ? chapterGroup : bookGroup).append(SermonSuggestion{sermon, sermonChapterLabel(*best)});
            passageUrls.insert(sermon.url);
        }
    }

    QList<SermonSuggestion> wordGroup;
    if (!keywords.isEmpty()) {
        QList<QRegularExpression> patterns;
        for (const QString &keyword : keywords) {
            patterns.append(
                QRegularExpression(QStringLiteral("\\b") + QRegularExpression::escape(keyword), QRegularExpression::CaseInsensitiveOption));
        }
        for (const SuggestedSermon &sermon : inputs.sermons) {
            if (passageUrls.contains(sermon.url) || !offerable(sermon)) {
                continue;
            }
            for (qsizetype k = 0; k < keywords.size(); ++k) {
                if (patterns[k].match(sermon.title).hasMatch()) {
                    const QString &keyword = keywords[k];
                    wordGroup.append(SermonSuggestion{sermon, keyword.left(1).toUpper() + keyword.mid(1)});
                    break;
                }
            }
        }
    }

    const quint32 seed = quint32(inputs.seed);
    QList<SermonSuggestion> result = sermonFairOrder(chapterGroup, inputs.seed);
    result += sermonFairOrder(bookGroup, qint64(seed ^ kSermonBookGroupSalt));
    result += sermonFairOrder(wordGroup, qint64(seed ^ kSermonWordGroupSalt));
    if (result.size() > kSermonSuggestionLimit) {
        result.resize(kSermonSuggestionLimit);
    }
    return result;
}
