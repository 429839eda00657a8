#pragma once

#include <QList>
#include <QString>

#include <optional>

class LexemeIndex;

// How much of the running text the most frequent words of a corpus cover.
struct VocabularyMilestone
{
    // How many of the most frequent lemmas.
    int words = 0;
    // Their part of all tagged words, 0 to 1.
    double share = 0.0;

    // The share in per cent, rounded half away from zero (0.125 -> 13, 0.1249 -> 12).
    int percent() const;
    bool operator==(const VocabularyMilestone &) const = default;
};

// The landing footer's vocabulary line of one corpus.
struct LexiconVocabularyShape
{
    // "Greek New Testament" for TAGNT, "Hebrew Old Testament" for any other corpus.
    QString name;
    bool isGreek = false;
    QList<VocabularyMilestone> milestones;
    // Lemmas that occur exactly once.
    int hapaxCount = 0;
    int lemmaCount = 0;

    bool operator==(const LexiconVocabularyShape &) const = default;
};

// The landing footer's size line of one corpus.
struct LexiconCorpusOverview
{
    QString name;
    bool isGreek = false;
    int totalWords = 0;
    int distinctLemmas = 0;
    int bookCount = 0;

    bool operator==(const LexiconCorpusOverview &) const = default;
};

// The closing line of a vocabulary card, "n of the m appear exactly once" with both
// grouped; none when no lemma occurs once.
std::optional<QString> vocabularyOnceLine(const LexiconVocabularyShape &shape);

// The milestones at 50, 100, 250, 500 and 1,000 words over the lemma counts, most
// frequent first: only those the corpus has lemmas for; none for a total of 0 or less.
QList<VocabularyMilestone> vocabularyMilestones(const QList<int> &countsMostFrequentFirst, int totalWords);

// One value per corpus with words and lemma records, the Greek first.
QList<LexiconVocabularyShape> lexiconVocabularyShapes(const LexemeIndex &index);
QList<LexiconCorpusOverview> lexiconCorpusOverviews(const LexemeIndex &index);
