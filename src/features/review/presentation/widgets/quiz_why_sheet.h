#pragma once

#include "features/review/application/quiz_why_evidence.h"
#include "shared/widgets/height_for_width_widget.h"
#include "utils/task.h"

#include <QWidget>

#include <functional>
#include <optional>

class QLabel;
class QVBoxLayout;

// Where the rows of a why sheet lead.
struct QuizWhySheetCallbacks
{
    std::function<void(const QuizVerseRef &)> onOpenVerse;
    std::function<void(const QuizVerseRef &, const CommentaryVoice &)> onOpenCommentaries;
    std::function<void(const QString &documentId, const ConfessionSection &)> onOpenSection;
    std::function<void(const QString &route)> onOpenLink;
};

// Opens the why sheet over `context` (a bottom sheet on the root navigator, carrying the
// context's study language) and completes when it closes. Every row first closes the sheet,
// then opens the reader at a passage (with the commentaries drawer for a theologian), the
// confession reader at a section, or the lexicon link. `extraView` is taken over.
Task<> showQuizWhySheet(
    QWidget *context, QString answer, QWidget *extraView, QuizWhySource source, std::optional<QString> translationId = std::nullopt);

class LocationNavigator;

// The rows' navigation: each first calls `close`, then opens the reader through `reader` at
// the passage's first verse (with the commentaries drawer for a theologian), or pushes the
// section's encoded route or the lexicon link through `push`.
QuizWhySheetCallbacks quizWhyNavigation(
    std::function<void()> close, std::function<LocationNavigator *()> reader, std::function<void(const QString &route)> push);

// The loader of the app's stores for a sheet opened over `context`.
QuizWhyLoader quizWhyLoaderOf(const QWidget *context, const std::optional<QString> &translationId);

// The route of a confession section: the document id as one encoded path segment, the
// section id as an encoded query value.
QString quizWhySectionRoute(const QString &documentId, const QString &sectionId);

// What a section's row reads: the label alone, "label · heading", or the heading.
QString quizWhyRowText(const ConfessionDocument &document, const ConfessionSection &section);
// A theologian row's source line: the voice's sourceLabel, else its category's label.
QString quizWhySourceLine(const CommentaryVoice &voice);

// A small, bold, spaced, muted upper-case heading.
class QuizWhyHeading : public QWidget
{
    Q_OBJECT

public:
    explicit QuizWhyHeading(const QString &text, QWidget *parent = nullptr);
    QString text() const;

private:
    QLabel *m_label;
};

// A short muted note ("The verses could not be loaded.").
class QuizWhyNote : public QWidget
{
    Q_OBJECT

public:
    explicit QuizWhyNote(const QString &text, QWidget *parent = nullptr);
    QString text() const;

private:
    QLabel *m_label;
};

// A small progress ring aligned left.
class QuizWhySpinner : public QWidget
{
    Q_OBJECT

public:
    explicit QuizWhySpinner(QWidget *parent = nullptr);
};

// A commentator's portrait: 38 px, covering its circle, the person icon when it cannot be read.
QWidget *makeQuizWhyPortrait(const std::optional<QString> &location, QWidget *parent);

// One passage: its label and translation, its verse text once loaded, "Open in the Bible".
class QuizWhyPassageView : public QWidget
{
    Q_OBJECT

public:
    QuizWhyPassageView(
        const QuizWhyPassage &passage, const QString &translationLabel, std::function<void()> onTap, QWidget *parent = nullptr);

    // The verse paragraph, or the note shown in its place; "" while loading.
    QString verseText() const;

private:
    void showLines();

    QuizWhyPassage m_passage;
    QVBoxLayout *m_body;
    QWidget *m_verses = nullptr;
    QString m_verseText;
};

// The passages with the left-over note, or the note that none is named.
class QuizWhyScripture : public QWidget
{
    Q_OBJECT

public:
    QuizWhyScripture(const QuizWhyPassages &passages, const QString &translationLabel,
        std::function<void(const QuizVerseRef &)> onOpenVerse, QWidget *parent = nullptr);
};

// The creeds and confessions citing the passages, once found.
class QuizWhyConfessions : public QWidget
{
    Q_OBJECT

public:
    QuizWhyConfessions(SharedFuture<QList<ConfessionDocumentMatch>> confessions,
        std::function<void(const QString &, const ConfessionSection &)> onOpenSection, QWidget *parent = nullptr);

private:
    void showResult();

    SharedFuture<QList<ConfessionDocumentMatch>> m_confessions;
    std::function<void(const QString &, const ConfessionSection &)> m_onOpenSection;
    QVBoxLayout *m_column;
};

// Up to four commentators on the first passage that has commentary, once found.
class QuizWhyTheologians : public QWidget
{
    Q_OBJECT

public:
    QuizWhyTheologians(SharedFuture<QuizWhyVoices> voices, std::function<void(const QuizVerseRef &, const CommentaryVoice &)> onOpen,
        QWidget *parent = nullptr);

private:
    void showResult();

    SharedFuture<QuizWhyVoices> m_voices;
    std::function<void(const QuizVerseRef &, const CommentaryVoice &)> m_onOpen;
    QVBoxLayout *m_column;
};

// A theologian: portrait, the author and period, the source line, and a three-line snippet.
class QuizWhyVoiceRow : public QWidget
{
    Q_OBJECT

public:
    explicit QuizWhyVoiceRow(const CommentaryVoice &voice, QWidget *parent = nullptr);
};

// The why sheet's content: "Answer: …", the caller's view, the lexicon link, and the
// evidence. Its four loads start once, when it is made, and are never started again.
class QuizWhySheet : public HeightForWidthOf<QWidget>
{
    Q_OBJECT

public:
    // Its texts follow `language` (the opening view's study language).
    QuizWhySheet(QString answer, QWidget *extraView, QuizWhySource source, QuizWhyLoader loader, QuizWhySheetCallbacks callbacks,
        StudyLanguage language = StudyLanguage::en, QWidget *parent = nullptr);

    const SharedFuture<std::optional<QuizWhyOwnSection>> &sectionFuture() const { return m_section; }
    const SharedFuture<QList<QuizVerseRef>> &refsFuture() const { return m_refs; }
    const SharedFuture<QList<ConfessionDocumentMatch>> &confessionsFuture() const { return m_confessions; }
    const SharedFuture<QuizWhyVoices> &voicesFuture() const { return m_voices; }

    // As tall as its content for a width; the sheet caps it and the content then scrolls.
    int heightForWidth(int width) const override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void addEvidence(QVBoxLayout *into, std::optional<QuizWhyPassages> passages);

    QuizWhySource m_source;
    QuizWhyLoader m_loader;
    QWidget *m_content = nullptr;
    QuizWhySheetCallbacks m_callbacks;
    SharedFuture<std::optional<QuizWhyOwnSection>> m_section;
    SharedFuture<QList<QuizVerseRef>> m_refs;
    SharedFuture<QList<ConfessionDocumentMatch>> m_confessions;
    SharedFuture<QuizWhyVoices> m_voices;
};
