#pragma once

#include "features/bible/domain/word_study/word_study_surface.h"
#include "services/word_study/word_study_models.h"
#include "utils/task.h"

#include <QHash>
#include <QList>
#include <QString>

#include <functional>
#include <map>
#include <optional>

class WordStudyService;

// Stand-in: a word selection over verse texts, until the reader's own word tokens and
// selection model take over. It cuts each verse it is asked about with the reader's token
// rule, keys words as the reader does ("<normalised>|<occurrence>") and knows a word's
// Strong's number once the verse's alignment was fetched.
class VerseTextWordSelection
{
public:
    // The text of a shown verse, or none.
    using VerseText = std::function<std::optional<QString>(const QString &bookId, int chapter, int verse)>;

    VerseTextWordSelection(VerseText text, WordStudyService *service = nullptr);

    // Normalised key of a token for word study: source-language script folded as the
    // tagged text folds it, other words as word study normalises them.
    static QString wordKey(const QString &token);
    static VerseTokenScope scopeOf(const QString &text);

    const VerseTokenScope *verseScope(const QString &verseId) const;
    // The `n`-th (0-based) word token of a verse with this text, as a selection.
    std::optional<SelectedWord> wordOf(
        const QString &translationId, const QString &bookId, int chapter, int verse, const QString &word, int n = 0) const;

    QList<SelectedWord> selectedWords() const { return m_selected; }
    void select(QList<SelectedWord> words) { m_selected = std::move(words); }
    void clear() { m_selected.clear(); }

    // Fetches the verse's word-to-number map; a failure leaves it unknown.
    Task<> prefetchAlignment(QString bookId, int chapter, QString translationId, int verse);
    std::optional<QString> strongForWord(const SelectedWord &word) const;
    void setService(WordStudyService *service) { m_service = service; }
    // Forgets the cut verses and fetched maps (a new chapter or translation).
    void forgetVerses();

private:
    VerseText m_text;
    WordStudyService *m_service;
    QList<SelectedWord> m_selected;
    // Node-based, so that scopes handed out stay where they are while others are added.
    mutable std::map<QString, VerseTokenScope> m_scopes;
    QHash<QString, VerseAlignmentMap> m_alignments;
};
