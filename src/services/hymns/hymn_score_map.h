#pragma once

#include "services/hymns/hymn_note_roll.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <memory>
#include <optional>

// The companion of a hymn's engraved page: where its lines of music and lyric rows lie,
// where the cursor stands through one sung pass of the tune, how long a pass lasts in the
// recordings it was measured on, and the note roll. Coordinates and lengths are the SVG
// page's own ("score units"), times milliseconds.
//
// File format "hymn-scoremap-v1" ("score.map.json"), a JSON object:
//   format      "hymn-scoremap-v1" (required)
//   w, h        page size (required numbers)
//   durationMs  one pass at the score's tempo, truncated (default 0)
//   noteFraction share of a pass the notes take in untimed recordings (default 1)
//   verseCount, audioPasses  stanzas and sung passes, truncated (default none)
//     (these four reject the document when present with another type than number)
//   passMs, loopMs  positive numbers, rounded (else none)
//   passStarts, timedFor  lists of numbers, each rounded (other items skipped)
//   bpm         positive number (else none); space: positive number (else 180)
//   roll        the note roll (HymnNoteRoll); an invalid one is simply absent
//   systems     [{y, h, x?, w?, shared?, rows?: [{y, h, x?, n?}]}] in page order
//   cursor      [{f, x, sys, n?: [[x, y, ...], ...]}] in ascending f, per system left to right
// A required value missing or of another type than number anywhere, a `systems` or
// `cursor` that is no list, or an item of those or of `rows` that is no object, rejects
// the whole document. Other optional values of the wrong type count as absent; `shared`
// holds only for JSON true. Rounding is half away from zero, truncation toward zero.

struct NoteHead
{
    double x = 0; // left edge
    double y = 0; // vertical centre line

    bool operator==(const NoteHead &) const = default;
};

// One stanza's lyric line under a system.
struct VerseRow
{
    double y = 0;
    double height = 0;
    double x = 0; // where the words start; verse numbers go to its left when it is above 0
    std::optional<int> number;

    bool operator==(const VerseRow &) const = default;
};

// One line of music.
struct ScoreSystem
{
    double y = 0;
    double height = 0;
    double x = 0;
    double width = 0;
    QList<VerseRow> rows; // top to bottom
    bool shared = false; // one lyric row serves every stanza

    // The row to light for stanza `stanza` (from 1): a shared system's first row; else the
    // row numbered so; else, when no row carries a number, the stanza-th row.
    std::optional<VerseRow> rowFor(int stanza) const;

    bool operator==(const ScoreSystem &) const = default;
};

// One cursor column: a chord or note position on a system.
struct CursorPoint
{
    double fraction = 0; // of the pass, when the column starts to sound
    double x = 0;
    int system = 0; // as written; drawing clamps it to the systems there are
    QList<NoteHead> heads;

    bool operator==(const CursorPoint &) const = default;
};

// The cursor at one moment, in score units.
struct CursorBar
{
    double x = 0; // left of the current column
    double width = 0;
    double top = 0; // of the current system
    double height = 0;
    int system = 0;
    double progress = 0; // 0..1 through the column
    double needleX = 0;
    QList<NoteHead> heads;

    bool operator==(const CursorBar &) const = default;
};

// Immutable, shared freely (views and the loader's memory hold one instance).
class HymnScoreMap
{
public:
    static inline const QString kFormat = QStringLiteral("hymn-scoremap-v1");
    static constexpr double kDefaultSpace = 180;
    // The column width when no two consecutive cursor points share a system.
    static constexpr double kFallbackColumnWidth = 700;

    // Never throws: missing, empty, undecodable or mistyped text is no map.
    static std::shared_ptr<const HymnScoreMap> parse(const QByteArray &utf8);
    static std::shared_ptr<const HymnScoreMap> parse(const std::optional<QString> &text);

    double width() const { return m_width; }
    double height() const { return m_height; }
    qint64 durationMs() const { return m_durationMs; }
    double noteFraction() const { return m_noteFraction; }
    std::optional<qint64> passMs() const { return m_passMs; }
    const QList<qint64> &passStarts() const { return m_passStarts; }
    const QList<qint64> &timedFor() const { return m_timedFor; }
    std::optional<qint64> loopMs() const { return m_loopMs; }
    std::optional<double> bpm() const { return m_bpm; }
    double space() const { return m_space; }
    const std::optional<HymnNoteRoll> &roll() const { return m_roll; }
    const QList<ScoreSystem> &systems() const { return m_systems; }
    const QList<CursorPoint> &cursor() const { return m_cursor; }
    // The median step between consecutive cursor points on one system (the upper middle
    // one for an even count), else 700.
    double columnWidth() const { return m_columnWidth; }
    std::optional<int> declaredVerses() const { return m_declaredVerses; }
    std::optional<int> audioPasses() const { return m_audioPasses; }

    // At least 1: the declared count; else the first system's rows; else 1.
    int verseCount() const;
    // A system and a cursor point to show; views show the score only then.
    bool isUsable() const { return !m_systems.isEmpty() && !m_cursor.isEmpty(); }
    // The step between listed pass starts when every step is within 40 ms of the first
    // (and above 0); none for fewer than two starts.
    std::optional<qint64> evenPeriod() const { return m_evenPeriod; }

private:
    friend struct HymnScoreMapReader;
    HymnScoreMap() = default;

    double m_width = 0;
    double m_height = 0;
    qint64 m_durationMs = 0;
    double m_noteFraction = 1.0;
    std::optional<qint64> m_passMs;
    QList<qint64> m_passStarts;
    QList<qint64> m_timedFor;
    std::optional<qint64> m_loopMs;
    std::optional<double> m_bpm;
    double m_space = kDefaultSpace;
    std::optional<HymnNoteRoll> m_roll;
    QList<ScoreSystem> m_systems;
    QList<CursorPoint> m_cursor;
    double m_columnWidth = kFallbackColumnWidth;
    std::optional<int> m_declaredVerses;
    std::optional<int> m_audioPasses;
    std::optional<qint64> m_evenPeriod;
};
