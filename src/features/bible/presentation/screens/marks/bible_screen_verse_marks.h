#pragma once

#include "features/bible/domain/marks/mark_draft.h"
#include "features/bible/presentation/widgets/marks/reader_marks.h"
#include "shared/verse_text/verse_mark_decorations.h"
#include "utils/task.h"

#include <QHash>
#include <QObject>

#include <functional>
#include <memory>
#include <optional>

class AnimationController;
class BibleScreenStateUpdates;
class BibleStudyStore;
class BibleTelemetry;
class TickerProvider;

// The reader's marks: which one is selected (it pulses), the motion tried on it in the
// editor, the verse counts of the chapters seen, the decorations of a verse's tokens, and
// making, changing and removing marks on the verses on screen.
class BibleScreenVerseMarks : public ReaderMarks
{
    Q_OBJECT

public:
    static constexpr int kPulseMs = 1400;

    BibleScreenVerseMarks(BibleScreenStateUpdates &reader, BibleStudyStore &study, TickerProvider &ticker, BibleTelemetry &telemetry);
    ~BibleScreenVerseMarks() override;

    BibleStudyStore &study() const override { return m_study; }
    // Moves on with every change that can change how a verse's marks look.
    int revision() const { return m_revision; }

    std::optional<QString> selectedMarkId() const { return m_selectedMarkId; }
    // Made on the first selection; repeats while a mark is selected.
    AnimationController *selectionPulse() const { return m_pulse.get(); }
    std::optional<MarkupAnimation> motionPreview() const { return m_motionPreview; }
    // The same id again does nothing (the pulse runs on, a preview stays).
    void setSelectedMark(const std::optional<QString> &id) override;
    void selectMarkCoveringVerse(const QString &bookId, int chapter, const std::optional<Markup> &mark, int verse);
    std::optional<Markup> markToEditForVerse(const QString &bookId, int chapter, const std::optional<Markup> &mark, int verse) const;

    void recordChapterVerseCount(const QString &bookId, int chapter, int count);
    int chapterVerseCountFor(const QString &bookId, int chapter) const;

    VerseMarkLook look() const;
    QMap<int, VerseMarkDecoration> verseMarkDecorations(const QString &bookId, int chapter, const QList<VerseMarkToken> &tokens,
        const QString &translationId, int verse, const VerseMarkMetricsSource &metrics) const;
    QList<Markup> marksAtToken(const QString &bookId, int chapter, int tokenIndex, const QList<VerseMarkToken> &tokens,
        const QString &translationId, int verse) const;

    // The verses on screen and their tokens: a built verse holds the answer's token.
    std::shared_ptr<const void> noteBuiltVerse(const QString &bookId, int chapter, int verse, QList<VerseMarkToken> tokens);
    std::optional<QList<VerseMarkToken>> visibleTokens(const QString &bookId, int chapter, int verse) const;
    std::optional<int> renderedWordCount(const QString &bookId, int chapter, int verse) const;
    std::optional<int> wordIndexForToken(const QString &bookId, int chapter, int tokenIndex, int verse) const;
    // Forgets the verses no row holds any more.
    void forgetReleasedVerses();

    // Word study answers it; until it lands there is no word selection.
    std::function<std::optional<WordBounds>()> selectionWordBounds = [] { return std::optional<WordBounds>(); };
    std::optional<WordBounds> currentWordBounds() const override { return selectionWordBounds(); }

    // The marked words as a selection over the verses on screen; none when a verse of the
    // range is not on screen or has no words.
    std::optional<TextSelection> buildMarkSelection(
        const QString &bookId, int chapter, std::optional<int> endWord, std::optional<int> startWord, int lastVerse, int firstVerse) const;
    // The marked words' text over the verses on screen, glued punctuation included.
    QString markQuoteFor(const QString &bookId, int chapter, std::optional<int> endWord, std::optional<int> startWord, int lastVerse,
        int firstVerse) const override;

    Task<> saveReaderMark(QString bookId, int chapter, MarkDraft draft, std::optional<int> endWord, std::optional<Markup> existing,
        std::optional<int> startWord, QString translationId, int lastVerse, int firstVerse) override;
    Task<> removeReaderMark(QString id) override;
    void previewMarkMotion(const QString &id, MarkupAnimation animation) override;
    void clearMarkMotionPreview() override;

Q_SIGNALS:
    void changed();

private:
    struct VisibleVerse;
    void bump();

    BibleScreenStateUpdates &m_reader;
    BibleStudyStore &m_study;
    TickerProvider &m_ticker;
    BibleTelemetry &m_telemetry;
    int m_revision = 0;
    std::optional<QString> m_selectedMarkId;
    std::unique_ptr<AnimationController> m_pulse;
    std::optional<MarkupAnimation> m_motionPreview;
    ChapterVerseCounts m_counts;
    QHash<QString, std::weak_ptr<const VisibleVerse>> m_visible;
};
