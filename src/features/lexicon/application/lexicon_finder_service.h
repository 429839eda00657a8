#pragma once

#include "features/lexicon/data/lexeme_tagged_book.h"
#include "features/lexicon/data/lexicon_finder_index.h"
#include "utils/task.h"

#include <QList>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

// A lemma the translation renders with the searched English word, and how often.
struct FinderEnglishHit
{
    FinderLemma lemma;
    int count = 0;

    bool operator==(const FinderEnglishHit &) const = default;
};

// An English search: the lower-cased word as searched, then the Greek and Hebrew lemmas the
// translation renders with it more than twice, and the rest (once or twice, either language).
struct FinderEnglishResult
{
    QString query;
    QList<FinderEnglishHit> greek;
    QList<FinderEnglishHit> hebrew;
    QList<FinderEnglishHit> rare;

    // The Greek and Hebrew hits; the rare ones are not counted.
    int principalCount() const { return int(greek.size() + hebrew.size()); }
    bool isEmpty() const { return principalCount() == 0 && rare.isEmpty(); }

    bool operator==(const FinderEnglishResult &) const = default;
};

struct FinderVerseWord
{
    LexemeToken token;

    // Only a word with a Strong's number is offered.
    bool isSignificant() const { return !token.strong.isEmpty(); }

    bool operator==(const FinderVerseWord &) const = default;
};

// A verse's tagged original words with its text in the reader's translation.
struct FinderVerseResult
{
    QString bookId;
    int chapter = 0;
    int verse = 0;
    QList<FinderVerseWord> words;
    // Empty when the translation lacks the verse.
    QString text;

    bool operator==(const FinderVerseResult &) const = default;
};

struct LexiconFinderServiceDeps
{
    // Default: the process's finder index.
    std::function<Task<std::shared_ptr<const LexiconFinderIndex>>()> finderIndex;
    // Default: the process's tagged books.
    LexemeTaggedBook *books = nullptr;
    // A verse's text in a translation ("" when missing). Default: the app's text service.
    std::function<Task<QString>(QString bookId, int chapter, int verse, QString translationId)> verseText;
};

// The word finder's three ways in: an original word or Strong's number, an English word of
// the reader's Bible, and a verse whose tagged words are listed. Holds no state of its own.
class LexiconFinderService
{
public:
    static LexiconFinderService &instance();
    LexiconFinderService();
    explicit LexiconFinderService(LexiconFinderServiceDeps deps);

    // "25" is G0025 when the index has it, else H0025; "H25" only ever H0025; any other text
    // goes to the original-language search (at most 40 lemmas).
    Task<QList<FinderLemma>> original(QString text);
    Task<FinderEnglishResult> english(QString text, QString translationId);
    // The first verse the reference names, from the Greek text and else the Hebrew (only
    // the Nestle-Aland words of a Greek verse); none when neither has it. A failure of the
    // text service reaches the caller.
    Task<std::optional<FinderVerseResult>> verse(QString text, QString translationId);
    // The chapter's verses that have tagged text, ascending.
    Task<QList<int>> taggedVerses(QString bookId, int chapter);

private:
    Task<LexemeBookVerses> firstTaggedBook(QString bookId);

    LexiconFinderServiceDeps m_deps;
};
