#pragma once

#include "models/bible_models.h"
#include "services/word_study/word_study_models.h"
#include "utils/task.h"

#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>

// One chapter of the reading window with its verses.
struct PrefetchChapter
{
    QString bookId;
    int chapter = 0;
    QList<BibleVerseData> verses;
};

struct WordStudyPrefetchDeps
{
    // WordStudyService::alignVerseTokens in the app.
    std::function<Task<VerseAlignmentMap>(QString bookId, int chapter, QString translationId, int verse)> alignVerseTokens;
    // The Latin forms of the list that have lexicon entries, normalised.
    std::function<Task<QSet<QString>>(QStringList forms)> formsWithEntries;
    std::function<QString(const QString &word)> normalizeLatin;
    // Applies a change and rebuilds the reader; after the frame when one is being built.
    std::function<void(std::function<void()>)> updateState;
};

// Which words of the chapters on screen have lexical data, known before any tap: the
// word-to-Strong's map of every verse of every chapter in the reading window, and for the
// Latin translations the set of forms with lexicon entries. One request per verse while
// its chapter stays in the window; a chapter that leaves drops its maps, and a reply that
// arrives after its chapter left is not stored. Latin forms only ever grow.
class WordStudyPrefetch
{
public:
    explicit WordStudyPrefetch(WordStudyPrefetchDeps deps);
    ~WordStudyPrefetch();
    WordStudyPrefetch(const WordStudyPrefetch &) = delete;
    WordStudyPrefetch &operator=(const WordStudyPrefetch &) = delete;

    static QString verseKey(const QString &translationId, const QString &bookId, int chapter, int verse);
    static QString chapterKey(const QString &translationId, const QString &bookId, int chapter);

    // The loaded chapter first, then the window's other chapters; a later entry for the
    // same chapter replaces the earlier one in its place.
    void prefetchWindow(const QString &translationId, const QList<PrefetchChapter> &window);
    void prefetchChapterAlignment(const QString &bookId, int chapter, const QString &translationId, const QList<BibleVerseData> &verses);
    void prefetchLatinChapterData(const QString &bookId, int chapter, const QString &translationId, const QList<BibleVerseData> &verses);

    // The number for the word's form and occurrence, else for its first occurrence.
    std::optional<QString> strongForVerseToken(
        const QString &bookId, int chapter, const QString &normalizedWord, int occurrence, const QString &translationId, int verse) const;
    // The same over one verse's map, for a caller that asks for every word of the verse:
    // the map is found once (null when the verse has none yet).
    const VerseAlignmentMap *verseAlignment(const QString &translationId, const QString &bookId, int chapter, int verse) const;
    static std::optional<QString> strongInVerse(const VerseAlignmentMap *map, const QString &normalizedWord, int occurrence);
    bool latinTokenHasData(const QString &word) const;

    const QHash<QString, VerseAlignmentMap> &verseAlignments() const { return m_verseAlignments; }
    const QSet<QString> &alignmentChapters() const { return m_alignmentChapters; }
    const QSet<QString> &latinChapters() const { return m_latinChapters; }
    const QSet<QString> &latinFormsWithData() const { return m_latinForms; }
    // How often a window change dropped what left it.
    int evictionRuns() const { return m_evictionRuns; }

private:
    static Task<> fetchVerse(std::shared_ptr<WordStudyPrefetch *> self, QString chapterKey, QString verseKey, QString bookId,
        int chapter, QString translationId, int verse);
    static Task<> fetchLatin(std::shared_ptr<WordStudyPrefetch *> self, QString chapterKey, QStringList forms);
    void apply(std::function<void()> change);

    WordStudyPrefetchDeps m_deps;
    // Points back at this object until it is destroyed, for replies that arrive later.
    std::shared_ptr<WordStudyPrefetch *> m_self;
    QHash<QString, VerseAlignmentMap> m_verseAlignments;
    QSet<QString> m_alignmentChapters;
    QSet<QString> m_latinChapters;
    QSet<QString> m_latinForms;
    int m_evictionRuns = 0;
};
