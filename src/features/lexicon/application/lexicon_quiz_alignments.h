#pragma once

#include "services/word_study/word_study_models.h"
#include "utils/recent_values.h"
#include "utils/task.h"

#include <QObject>
#include <QString>

#include <functional>

class AssetPackChanges;

// The word alignments of the verses lexicon quiz cards were made from, the last
// kKeptVerses of them. A round's cards take their verses from as many books, more than
// the word study keeps parsed, so without these every round would parse those books
// again; a card keeps its verse for the day (its seed), so the same round asks for the
// same verses. A map is a few kilobytes; a failed alignment is not kept, and an
// asset-pack change forgets every map (a pack can bring a word-study source).
class LexiconQuizAlignments : public QObject
{
public:
    using Align = std::function<Task<VerseAlignmentMap>(QString bookId, int chapter, QString translationId, int verse)>;

    // Eight rounds of eight cards.
    static constexpr int kKeptVerses = 64;

    // Over the word-study service's alignVerseTokens.
    static LexiconQuizAlignments &instance();
    // `changes` defaults to AssetPackChanges::instance().
    explicit LexiconQuizAlignments(Align align, AssetPackChanges *changes = nullptr);

    // English word "|" occurrence -> Strong's id of one verse, as `align` gives it.
    Task<VerseAlignmentMap> align(QString bookId, int chapter, QString translationId, int verse);

    void clear() { m_kept.clear(); }
    qsizetype size() const { return m_kept.size(); }

private:
    Align m_align;
    RecentValues<QString, VerseAlignmentMap> m_kept{kKeptVerses};
};
