#pragma once

#include <QByteArray>
#include <QString>

#include <chrono>
#include <optional>
#include <vector>

// Where one verse is read in its chapter's recording, in milliseconds from the start.
struct VerseSpan
{
    int verse = 0;
    qint64 startMs = 0;
    qint64 endMs = 0;

    bool operator==(const VerseSpan &) const = default;
};

// The part of a chapter recording that holds one verse.
struct VerseClip
{
    std::chrono::milliseconds start{0};
    std::chrono::milliseconds end{0};

    bool operator==(const VerseClip &) const = default;
};

// The verse timing of one chapter recording: a parsed "bible-verse-timing-v1" document,
// or the estimate made from the chapter's text when it has none. Immutable; never empty.
class BibleVerseTiming
{
public:
    static inline const QString kFormat = QStringLiteral("bible-verse-timing-v1");

    // Null for anything that is not a well-formed document with at least one usable span.
    // Spans whose `v`, `startMs` or `endMs` is not a JSON integer are skipped; the rest keep
    // their document order. Never throws.
    static std::optional<BibleVerseTiming> tryParse(const QByteArray &utf8);
    static std::optional<BibleVerseTiming> tryParse(const QString &text);

    // Spans in reading order (ascending starts); null when `spans` is empty.
    static std::optional<BibleVerseTiming> fromSpans(std::vector<VerseSpan> spans, qint64 durationMs);

    // `durationMs` of the document, else the last span's end.
    qint64 durationMs() const { return m_durationMs; }
    const std::vector<VerseSpan> &spans() const { return m_spans; }

    // The verse being read at a position: the last span starting at or before it, so a
    // gap after a span and the time after the last span keep that verse. Null before the
    // first start.
    std::optional<int> verseAt(qint64 positionMs) const;
    // The first span of the verse.
    std::optional<std::chrono::milliseconds> startOf(int verse) const;
    // The first span of the verse; the last span of the chapter ends 250 ms before the
    // recording does at the latest. Null when that leaves nothing.
    std::optional<VerseClip> clipOf(int verse) const;

private:
    BibleVerseTiming(std::vector<VerseSpan> spans, qint64 durationMs);
    const VerseSpan *firstSpanOf(int verse) const;

    std::vector<VerseSpan> m_spans;
    qint64 m_durationMs = 0;
};
