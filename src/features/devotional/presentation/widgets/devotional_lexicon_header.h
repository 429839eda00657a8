#pragma once

#include "services/word_study/word_study_models.h"
#include "services/word_study/word_study_service.h"
#include "shared/widgets/height_for_width_widget.h"
#include "utils/task.h"

#include <QString>
#include <QWidget>

class DevotionalProfileStore;
class QLabel;
class QVBoxLayout;

// One looked-up word as the devotional shows it: the headword (the lexicon's lemma, else
// the word) with its speak button, the transliteration in brackets and the definition
// through the lexicon's rich text. A result without a lexicon entry shows the word and the
// button alone.
class DevotionalLexiconHeader : public QWidget
{
    Q_OBJECT

public:
    explicit DevotionalLexiconHeader(const WordStudyResult &result, QWidget *parent = nullptr);

    QString headwordText() const;
    // Empty when the transliteration line is not shown.
    QString transliterationText() const;
    // Empty when there is no definition.
    QString definitionText() const;

private:
    QLabel *m_headword = nullptr;
    QLabel *m_transliteration = nullptr;
    QString m_definition;
};

// What the word-study views are built on; defaults are the process's.
struct DevotionalWordStudyDeps
{
    WordStudyService *wordStudy = nullptr;
    // Whose familiarity decides the hint and the renderings; watched.
    DevotionalProfileStore *profiles = nullptr;
};

// The body of the lexeme sheet: while the quick lookup runs a spinner; when it failed the
// "No lexicon entry" line; else the word's header and, past the beginner level, how it is
// rendered across the canon once the full result has renderings.
class DevotionalLexemeSheetContent : public HeightForWidthOf<QWidget>
{
    Q_OBJECT

public:
    DevotionalLexemeSheetContent(QString word, WordLookup lookup, DevotionalProfileStore &profiles, QWidget *parent = nullptr);

    bool isLoading() const;
    // Null until the quick result has arrived, and after a failed lookup.
    DevotionalLexiconHeader *header() const { return m_header; }
    // The renderings graph; null unless shown.
    QWidget *renderings() const { return m_renderings; }
    // The failure line, empty unless shown.
    QString messageText() const;

    int heightForWidth(int width) const override;

Q_SIGNALS:
    // The body was built again (a lookup step settled, the familiarity changed).
    void rebuilt();

private:
    void rebuild();

    QString m_word;
    WordLookup m_lookup;
    DevotionalProfileStore &m_profiles;
    QWidget *m_body = nullptr;
    QVBoxLayout *m_column = nullptr;
    QWidget *m_spinner = nullptr;
    QLabel *m_message = nullptr;
    DevotionalLexiconHeader *m_header = nullptr;
    QWidget *m_renderings = nullptr;
};

// Looks the word up at once (the occurrence counted as the word-study step counts it),
// then shows its sheet on the root navigator; answers when the sheet has closed.
Task<> showDevotionalLexemeSheet(QWidget *context, QString bookId, int chapter, int verse, QString word, int occurrence,
    QString translationId, DevotionalWordStudyDeps deps = {});
