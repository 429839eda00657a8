#pragma once

#include "features/lexicon/data/lexeme_index.h"
#include "features/lexicon/domain/lexeme_stats.h"

#include <QCoroTask>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

// Where the word's uses fall along its corpus: one bar per book in canonical order, as
// tall as the word is dense there.
class WordStudyCanonBars : public QWidget
{
    Q_OBJECT

public:
    explicit WordStudyCanonBars(LexemeStats stats, QWidget *parent = nullptr);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    LexemeStats m_stats;
};

// The word's history across its corpus, from the lemma index: how often, in how many
// verses and books, where along the canon and where densest. Takes no room at all while
// the index loads and when the index, the corpus or the word's record is missing.
class WordStudyHistorySection : public QWidget
{
    Q_OBJECT

public:
    using IndexLoad = std::function<QCoro::Task<std::shared_ptr<const LexemeIndex>>()>;

    // `strongId` is normalised ("G0025"); `label` is the lexicon's lemma, else the word.
    // Without `load`, the process's index (LexemeIndex::load).
    WordStudyHistorySection(QString strongId, QString label, IndexLoad load = {}, QWidget *parent = nullptr);

    // The statistics shown, none while nothing is.
    const std::optional<LexemeStats> &stats() const { return m_stats; }

private:
    void showIndex(const std::shared_ptr<const LexemeIndex> &index);
    void fill();

    QString m_strongId;
    QString m_label;
    std::optional<LexemeStats> m_stats;
};
