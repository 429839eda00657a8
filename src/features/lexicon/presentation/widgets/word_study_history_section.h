#pragma once

#include "features/lexicon/data/lexeme_index.h"
#include "features/lexicon/domain/lexeme_stats.h"
#include "utils/task.h"

#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

class LexemeHistoryPanel;

// The word's AI history in the word-study sheet: the compact history panel, keyed
// "wsh-" + id, whose digest is the word's history rows from the lemma index. Takes no room
// at all while the index loads and when the index, the corpus or the word's record is
// missing.
class WordStudyHistorySection : public QWidget
{
    Q_OBJECT

public:
    using IndexLoad = std::function<Task<std::shared_ptr<const LexemeIndex>>()>;

    // `strongId` is normalised ("G0025"); `label` is the lexicon's lemma, else the word.
    // Without `load`, the process's index (LexemeIndex::load).
    WordStudyHistorySection(QString strongId, QString label, IndexLoad load = {}, QWidget *parent = nullptr);

    // The statistics behind the digest, none while nothing is shown.
    const std::optional<LexemeStats> &stats() const { return m_stats; }
    // The compact panel, null while nothing is shown.
    LexemeHistoryPanel *panel() const { return m_panel; }

private:
    void showIndex(const std::shared_ptr<const LexemeIndex> &index);
    void fill();

    QString m_strongId;
    QString m_label;
    std::optional<LexemeStats> m_stats;
    LexemeHistoryPanel *m_panel = nullptr;
};
