#pragma once

#include "features/bible/application/word_study/word_study_reference_index.h"
#include "features/lexicon/domain/word_parse.h"
#include "services/bible/bsb_text_basis.h"
#include "services/word_study/word_study_models.h"
#include "shared/widgets/content_reveal.h"
#include "shared/widgets/press_bounce.h"
#include "shared/widgets/wrap_label.h"
#include "utils/async.h"

#include <QLabel>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <optional>

class QVBoxLayout;

// The small views the word-study sheet is made of. Every label that shows text from a
// lexicon or the backend is plain text; lexicon markup only goes through LexiconRichText
// (and a definition through LexiconDefinition).

// Where the studied word stands, for marking, sharing and the parse line.
struct WordMarkContext
{
    QString bookId;
    QString bookName;
    int chapter = 0;
    int verse = 0;
    QString translationId;
    int tokenIndex = 0;
};

// "Word" | "Verse": the current scope is selected and inert; the other calls its action,
// or is shown disabled without one.
class WordVerseToggle : public QWidget
{
    Q_OBJECT

public:
    enum class Scope { word, verse };
    WordVerseToggle(Scope scope, std::function<void()> onWord, std::function<void()> onVerse, bool dense, QWidget *parent = nullptr);

    QWidget *wordSegment() const { return m_word; }
    QWidget *verseSegment() const { return m_verse; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QWidget *m_word;
    QWidget *m_verse;
};

// A compact round icon button with a tooltip and an accessible name.
class WordSheetIconButton : public PressableBase
{
    Q_OBJECT

public:
    WordSheetIconButton(
        const QString &icon, const QString &label, std::function<void()> onTap, double size = 36, QWidget *parent = nullptr);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_icon;
    double m_size;
};

// "Share", "Mark" and "Copy" of the word's header. Copy puts the word on the clipboard.
class WordDrawerActions : public QWidget
{
    Q_OBJECT

public:
    WordDrawerActions(const QString &word, std::function<void()> onMark, std::function<void()> onShare, QWidget *parent = nullptr);

    QList<WordSheetIconButton *> buttons() const { return m_buttons; }

private:
    QList<WordSheetIconButton *> m_buttons;
};

// The verse count of the full result: "Counting verses…" (inert) until it has a result,
// then "Found N verses", which opens the verses drawer with the full result.
class VerseCountPill : public PressableBase
{
    Q_OBJECT

public:
    VerseCountPill(SharedFuture<WordStudyResult> full, std::function<void(const WordStudyResult &)> onOpen, QWidget *parent = nullptr);

    QString text() const { return m_text; }
    bool counted() const { return m_full.has_value(); }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void setFull(std::optional<WordStudyResult> full);

    std::function<void(const WordStudyResult &)> m_onOpen;
    std::optional<WordStudyResult> m_full;
    QString m_text;
    QWidget *m_spinner = nullptr;
};

// A card "Top Renderings" with a spinner and "Counting occurrences across the canon…".
class WordStudyRenderingsLoadingCard : public QWidget
{
    Q_OBJECT

public:
    explicit WordStudyRenderingsLoadingCard(QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;
};

// "STRONG'S USAGE" and "ETYMOLOGY" of an entry; nothing when both are empty.
QWidget *wordStudyUsageEtymology(const LexiconEntryRecord &entry, QWidget *parent = nullptr);
// "No original-language match" and why: the reader's translation has no Strong's-tagged
// edition and the study ran against `anchorId`'s, or the tags it inherits do not use the
// word here.
QWidget *wordStudyAnchorCallout(const QString &translationId, const QString &anchorId, const QString &word, QWidget *parent = nullptr);

// Under the headword, one warning line when the BSB follows another witness than the
// Masoretic Text for this very word; no space otherwise, and none until the text-basis
// notes are there.
class WordStudyTextBasisLine : public QWidget
{
    Q_OBJECT

public:
    WordStudyTextBasisLine(const QString &translationId, const QString &strongId, const QString &bookId, int chapter, int verse,
        QWidget *parent = nullptr, std::optional<SharedFuture<BsbTextBasis>> basis = std::nullopt);

    // The sentence shown; empty while the line takes no space.
    QString sentence() const { return m_sentence; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void showBasis(const BsbTextBasis &basis);

    QString m_translationId;
    QString m_strongId;
    QString m_bookId;
    int m_chapter;
    int m_verse;
    QString m_sentence;
    QLabel *m_label;
};

// The parse of the tapped source-language word: its line (13 pt, secondary) with the form
// and code as its tooltip, and the gender note under it when the lexicon's gender differs
// from the plural's ending. Nothing while the parse is pending, missing or failed, nor
// while its gender waits for the lexicon sources to settle.
class WordParseLine : public QWidget
{
    Q_OBJECT

public:
    WordParseLine(SharedFuture<std::optional<WordParse>> parse, std::optional<LexicalGender> lexicalGender, bool lexiconReady,
        QWidget *parent = nullptr);

    // The line shown, empty while nothing is.
    QString lineText() const { return m_line; }
    QString noteText() const { return m_note; }

private:
    void showParse(const std::optional<WordParse> &parse);

    std::optional<LexicalGender> m_gender;
    bool m_lexiconReady;
    QString m_line;
    QString m_note;
};

// The assistant's sparkle button.
class AskAssistantButton : public WordSheetIconButton
{
    Q_OBJECT

public:
    AskAssistantButton(std::function<void()> onTap, const QString &tooltip, const QString &accessibleLabel, QWidget *parent = nullptr);
};

// In place of the renderings for a Latin word: how often each form of the lemma occurs in
// the Vulgate, or nothing without forms.
class LatinFrequencyPanel : public QWidget
{
    Q_OBJECT

public:
    LatinFrequencyPanel(const QString &lemma, const QString &word, const std::optional<LexiconEntryRecord> &entry,
        WordStudyReferenceIndex &references, QWidget *parent = nullptr);
};
