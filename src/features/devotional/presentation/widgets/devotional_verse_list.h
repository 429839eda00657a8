#pragma once

#include "features/devotional/application/devotional_passage_rules.h"
#include "models/bible_models.h"
#include "services/word_study/word_study_models.h"
#include "shared/widgets/reader_row.h"
#include "shared/widgets/reader_scroll_view.h"
#include "utils/task.h"

#include <QHash>
#include <QList>
#include <QSet>
#include <QString>

#include <functional>
#include <map>
#include <memory>
#include <optional>

class AnimationController;
class BibleAudioCursorController;
class HymnAudioPlaybackStore;
class LexiconUnderlineStore;

// What a verse list is built on; defaults are the process's.
struct DevotionalVerseListDeps
{
    BibleAudioCursorController *cursor = nullptr;
    HymnAudioPlaybackStore *audio = nullptr;
    LexiconUnderlineStore *underlines = nullptr;
    // A verse's word alignment (book, chapter, translation, verse); default word study's.
    std::function<Task<VerseAlignmentMap>(QString, int, QString, int)> align;
    // Opens a word's lexeme sheet (context, book, chapter, verse, word as written,
    // occurrence, translation); default: showDevotionalLexemeSheet.
    std::function<Task<>(QWidget *, QString, int, int, QString, int, QString)> openLexeme;
    // Epoch milliseconds; default: the wall clock.
    std::function<qint64()> now;
    // Animations and the scroll's own timers; default: the system's.
    TickerProvider *ticker = nullptr;
};

// A word gesture of the list, made once per recognizer key and kept for the list's life.
struct DevotionalWordGesture
{
    bool hold = false;
    std::function<void()> action;
};

// The text of a devotional passage: numbered verses as painted rows built as they come into
// view, the verse being narrated tinted and kept 30 % from the top (paused for six seconds
// after the user scrolls), a tap on a verse seeking the narration there or else reporting
// it, and the studiable words opening their lexeme sheet: on a tap while the lexicon
// underlines are on (they are then underlined), on a long press while off.
class DevotionalVerseList : public ReaderScrollView
{
    Q_OBJECT

public:
    using Deps = DevotionalVerseListDeps;
    static constexpr int kTintMs = 120;
    static constexpr double kTintOpacity = 0.12;

    DevotionalVerseList(QList<BibleVerseData> verses, std::function<void(int verse)> onVerseTap, double fontSize, QString translationId,
        QString bookId, int chapter, QWidget *parent = nullptr, Deps deps = {});
    ~DevotionalVerseList() override;

    const QList<BibleVerseData> &verses() const { return m_verses; }
    double fontSize() const { return m_fontSize; }
    QString translationId() const { return m_translationId; }
    bool hasVerseTap() const { return static_cast<bool>(m_onVerseTap); }

    // The list always knows its place, so the underline mode is the store's pinned flag.
    bool underlinesOn() const;
    // The verse's spans as its row lays them out now.
    QList<DevotionalVerseSpan> verseSpans(int verse) const;
    // The verse's alignment once it has arrived; none before, and for a failed one.
    const VerseAlignmentMap *alignmentOf(int verse) const;
    bool alignmentRequested(int verse) const { return m_requested.contains(verse); }
    int alignmentRequestCount() const { return int(m_requested.size()); }
    int gestureCount() const { return int(m_gestures.size()); }
    // The word gesture of that key, made on first use.
    const DevotionalWordGesture &gestureFor(int verse, const QString &word, const QString &key, int occurrence);

    bool isActive(int verse) const;
    // Where a verse's row stands in the viewport; none while it is not built.
    std::optional<QRectF> verseRowRect(int verse) const;
    // Where a studiable word stands in the viewport (its first line); none while its row is
    // not built or it is not studiable.
    std::optional<QRectF> wordRect(int verse, const QString &key, int occurrence) const;

    // A tap on a verse's row: seeks the narration, else reports the verse.
    void tapVerse(int verse);
    // Seeks the loaded narration of this chapter to the verse; false when none is loaded.
    bool seekAudioToVerse(int verse);
    // A user scroll: following pauses.
    void noteUserScroll();
    const DevotionalVerseFollow &follow() const { return m_follow; }
    // The verse the narration reads now changed.
    void followActiveVerse(std::optional<int> verse);

    // Animation state of a verse's tint (0…1), for painting.
    double tintOf(int verse) const;
    AnchorKey keyFor(int verse);

Q_SIGNALS:
    // A verse's alignment arrived and its row was laid out again.
    void alignmentApplied(int verse);

private:
    class Source;
    class Row;
    friend class Row;

    void ensureAlignment(int verse);
    void applyAlignment(int verse, VerseAlignmentMap alignment);
    void scrollVerseIntoView(int verse, int attempt);
    void refreshAllRows();
    qint64 nowMs() const;
    int indexOf(int verse) const;

    QList<BibleVerseData> m_verses;
    std::function<void(int)> m_onVerseTap;
    double m_fontSize;
    QString m_translationId;
    QString m_bookId;
    int m_chapter;
    Deps m_deps;
    std::unique_ptr<Source> m_source;
    QHash<int, VerseAlignmentMap> m_alignments;
    QSet<int> m_requested;
    std::map<QString, std::unique_ptr<DevotionalWordGesture>> m_gestures;
    QHash<int, AnchorKey> m_keys;
    DevotionalVerseFollow m_follow;
    AnimationController *m_tint;
    std::optional<int> m_tintedVerse;
    std::optional<int> m_fadingVerse;
    bool m_aligningInBuild = false;
};
