#pragma once

#include "features/journal/domain/journal_references.h"
#include "features/lexicon/data/lexicon_finder_index.h"
#include "models/letters/letter.h"
#include "models/study_records.h"
#include "utils/task.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <vector>

// What a sermon's free-text citations, topics and words can open in the app: a letter of
// the catalogue (or its author's letters), one of the user's study topics, a lexeme page.
// A failed match is no error: the item is shown without a link.

// `letter`: the citation names a letter of the catalogue; `author`: the cited author wrote
// letters there but none matched; `none`: no author matched.
enum class CitationLinkKind { letter, author, none };

struct CitationLink
{
    CitationLinkKind kind = CitationLinkKind::none;
    // The matched letter; none for `none`.
    std::optional<Letter> letter;

    // The one link without a letter.
    static const CitationLink &none();
};

struct ResolvedJournalTopic
{
    JournalTopic topic;
    std::optional<Topic> match;

    // "/topics/" and the matched topic's id (one encoded segment); none without a match.
    std::optional<QString> route() const;
};

struct ResolvedJournalLexeme
{
    JournalLexeme lexeme;
    std::optional<FinderLemma> lemma;

    // "/lexicon/" and the lemma's Strong's id (one encoded segment); none without a lemma.
    std::optional<QString> route() const;
};

// Looks up the lemmas of an original word or Strong's id; default: the app's lexicon finder.
using JournalLemmaFinder = std::function<Task<QList<FinderLemma>>(QString word)>;

// The citations' links against one catalogue's letters in catalogue order. What each letter
// is read as (its author case-folded up front; its author's name tokens; its titles normalised and the letter number they
// name) is worked out the first time a citation needs it and kept for the next, so that the
// citations of a sermon read the catalogue once. A catalogue that arrives later gets an
// index of its own.
class CitationLetterIndex
{
public:
    explicit CitationLetterIndex(QList<Letter> letters);

    CitationLink resolve(const JournalCitation &citation) const;

private:
    struct Read
    {
        std::optional<QStringList> tokens;
        std::optional<QString> title;
        QString shortTitle;
        std::optional<QString> number;
    };
    const Read &read(qsizetype i, bool titles) const;

    QList<Letter> m_letters;
    // Each letter's author case-folded, for the first pass over the catalogue.
    QStringList m_foldedAuthors;
    mutable std::vector<Read> m_read;
};

// One citation's link, through an index of its own.
CitationLink resolveCitationLink(const JournalCitation &citation, const QList<Letter> &letters);

// One entry per journal topic, in order, unmatched ones included.
QList<ResolvedJournalTopic> resolveJournalTopics(const QList<JournalTopic> &topics, const QList<Topic> &studyTopics);

// One entry per lexeme, in order, resolved one after another; a finder failure fails the
// whole task.
Task<QList<ResolvedJournalLexeme>> resolveJournalLexemes(QList<JournalLexeme> lexemes, JournalLemmaFinder finder = {});

// The steps, open for the tests.

// Lower-cased, every character outside a–z, 0–9 and whitespace made a space ("Müller" gives
// "m ller"); the catalogue side is normalised the same way, so the two still meet.
QString _norm(const QString &text);
// The normalised words longer than two characters, once each in first-seen order.
QStringList _nameTokens(const QString &text);
// Whether the citation's tokens `a` name the letter author of tokens `b`.
bool _sameAuthor(const QStringList &a, const QStringList &b);
// Equal, or both at least five characters with the same first five.
bool _tokensAlike(const QString &a, const QString &b);
// The topic words without "the", "a", "an", "of", "with", "in" and one final "s" each.
QStringList _significantWords(const QString &text);
// The best study topic for a journal topic's words over the index (each topic with its
// words, in the store's order).
struct JournalTopicIndexEntry
{
    Topic topic;
    QStringList words;
};
std::optional<Topic> matchFor(const QStringList &words, const QList<JournalTopicIndexEntry> &index);
// The lemma of one lexeme among the finder's results for its word.
std::optional<FinderLemma> _resolve(const JournalLexeme &lexeme, const QList<FinderLemma> &lemmas);
