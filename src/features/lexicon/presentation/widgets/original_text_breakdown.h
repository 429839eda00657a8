#pragma once

#include "features/lexicon/application/lexicon_speech.h"
#include "features/lexicon/application/source_text/original_text_alignment.h"
#include "features/lexicon/application/source_text/original_text_breakdown_lookup.h"
#include "features/lexicon/domain/word_parse.h"
#include "utils/color.h"

#include <QFont>
#include <QLabel>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <optional>

class AppRouter;
class Clock;
class LexiconSpeakButton;
class QVBoxLayout;

// A frame filling the width on the page background with rounded corners: bordered in the
// primary colour at 45 % while it holds a word, in the plain border colour otherwise.
class OriginalTextBreakdownCard : public QWidget
{
    Q_OBJECT

public:
    explicit OriginalTextBreakdownCard(bool active, QWidget *parent = nullptr);

    bool isActive() const { return m_active; }
    void setActive(bool active);
    // The content, taken over; the one before is deleted once its events are done.
    void setContent(QWidget *content);
    QWidget *content() const { return m_content; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QVBoxLayout *m_column;
    QWidget *m_content = nullptr;
    bool m_active;
};

// A tagged word's gloss as one paragraph after `prefix`: words the translators supplied in
// italics, untranslated pieces left out.
class CorpusGlossText : public QLabel
{
    Q_OBJECT

public:
    CorpusGlossText(const QString &gloss, const QFont &style, Color color, const QString &prefix = QString(), QWidget *parent = nullptr);

    // The paragraph as shown, without its italics.
    QString shownText() const { return m_shown; }

private:
    QString m_shown;
};

// A word's parse: its line in small secondary text, the form and code as its tooltip, and
// under it, when the lexicon's gender is not the one the plural's ending suggests, the note.
class OriginalTextParseLines : public QWidget
{
    Q_OBJECT

public:
    explicit OriginalTextParseLines(const WordParse &parse, QWidget *parent = nullptr);

    QString lineText() const { return m_line; }
    QString noteText() const { return m_note; }

private:
    QString m_line;
    QString m_note;
};

// What the lexicon sources say about one Strong's id: the "LEXICON" rule with the word's
// page, a pill per source when two or more answered, the notice of online sources that
// did not answer, and the chosen source's entry; a spinner until the first answer, and
// "No lexicon entry for <id> on this device." when none came. A plain view: the choice is
// the breakdown's.
class OriginalTextLexiconCard : public QWidget
{
    Q_OBJECT

public:
    struct Inputs
    {
        QString strongId;
        LexiconSources sources;
        bool settled = false;
        int shownIndex = 0;
        std::function<void(int index)> onChoose;
        std::function<void()> onRetry;
        QFont scriptStyle;
        AppRouter *router = nullptr;
    };

    explicit OriginalTextLexiconCard(Inputs inputs, QWidget *parent = nullptr);

    // The line under the pills: the entry's source name, the missing-entry sentence, or
    // empty while waiting or when the pills name the source.
    QString statusText() const { return m_status; }
    bool waiting() const { return m_waiting; }
    bool showsPills() const { return m_pills; }
    // The source named above the lemma; empty when none is.
    QString namedSource() const { return m_namedSource; }

private:
    QWidget *entryView(const LexiconEntryRecord &entry, bool nameSource);

    QString m_status;
    QString m_namedSource;
    bool m_waiting = false;
    bool m_pills = false;
    QFont m_script;
};

struct OriginalTextBreakdownDeps
{
    // The staged lexicon read of an id, in the reader's source order.
    OriginalTextBreakdownLookup::Lookup lookup;
    // Default: the system's voices.
    SpeechEngineFactory speech;
    // The source choice's opening time; default the system clock.
    const Clock *clock = nullptr;
    AppRouter *router = nullptr;
};

// The card under the interlinear: the selected source word with its "Pronounce" button, its
// transliteration, gloss, parse and grammar notes, and what the lexicon sources say; or the
// prompt to tap a word, or why no source word stands behind the English one. A new word
// with the same Strong's id keeps the lexicon read and its answer.
class OriginalTextBreakdown : public QWidget
{
    Q_OBJECT

public:
    struct Inputs
    {
        std::optional<AlignedOriginalToken> token;
        // The English aligned to the selection: the fallback gloss, and the word the
        // no-source sentence names.
        std::optional<QString> englishPhrase;
        bool noSourceWord = false;
        QFont scriptStyle;
        // The grammar notes of the word; none without a word.
        std::function<QWidget *()> wordNotes;
    };

    OriginalTextBreakdown(Inputs inputs, OriginalTextBreakdownDeps deps, QWidget *parent = nullptr);

    void setInputs(Inputs inputs);

    OriginalTextBreakdownLookup &lookup() const { return *m_lookup; }
    OriginalTextBreakdownCard *card() const { return m_card; }
    // The prompt or message shown without a word; empty with one.
    QString promptText() const { return m_prompt; }
    // Null without a word, or without a Strong's id.
    OriginalTextLexiconCard *lexiconCard() const { return m_lexicon; }
    OriginalTextParseLines *parseLines() const { return m_parse; }
    LexiconSpeakButton *speakButton() const { return m_speak; }
    CorpusGlossText *glossText() const { return m_gloss; }
    // "→ not rendered in English", or empty.
    QString untranslatedText() const { return m_untranslated; }

private:
    void rebuild();
    QWidget *promptView();
    QWidget *wordView();
    QWidget *formRow(const AlignedOriginalToken &token);

    Inputs m_inputs;
    OriginalTextBreakdownDeps m_deps;
    OriginalTextBreakdownLookup *m_lookup;
    OriginalTextLexiconChoice m_choice;
    OriginalTextBreakdownCard *m_card;
    // Kept while the word stays, so that speech runs on across answers.
    QPointer<QWidget> m_formRow;
    std::optional<AlignedOriginalToken> m_formToken;
    QFont m_formFont;
    QString m_prompt;
    QString m_untranslated;
    OriginalTextLexiconCard *m_lexicon = nullptr;
    OriginalTextParseLines *m_parse = nullptr;
    LexiconSpeakButton *m_speak = nullptr;
    CorpusGlossText *m_gloss = nullptr;
};
