#pragma once

#include "features/hymns/application/hymn_note_roll_layout.h"

#include <QColor>
#include <QFont>
#include <QHash>
#include <QMap>
#include <QSizeF>
#include <QStaticText>
#include <QString>

#include <optional>

class QPainter;

// The laid-out single-line texts a note roll draws on every frame, by text, size, colour
// and weight, in one font family. At most 400 are kept: the 401st empties the cache before
// it is stored.
class NoteRollTextCache
{
public:
    static constexpr int kMaxTexts = 400;

    struct Text
    {
        QStaticText layout;
        QFont font;
        QColor color;
        QSizeF size;
    };

    void setFontFamily(const QString &family);
    const QString &fontFamily() const { return m_family; }
    const Text &get(const QString &text, const QColor &color, int weight, double size);
    int size() const { return int(m_texts.size()); }
    void clear() { m_texts.clear(); }

private:
    QString m_family;
    QHash<QString, Text> m_texts;
};

// One frame of the note roll: a rounded dark panel, one row per pitch with its name, the
// beat grid, the accompaniment as flat tiles and the melody as raised tiles with their
// note names scrolling left under a gold playhead with a diamond on the current melody
// note, and the stanza's syllables in a band below. Made anew for every frame.
class HymnNoteRollPainter
{
public:
    struct Inputs
    {
        const HymnNoteRoll *roll = nullptr;
        double nowMs = 0;
        double pxPerMs = 0;
        double beatMs = 0;
        const QMap<int, QString> *lyrics = nullptr;
        const QMap<int, LyricLabelPlace> *labelPlaces = nullptr;
        int lyricRows = 1;
        const NoteRollColors *colors = nullptr;
        NoteRollTextCache *textCache = nullptr;
    };

    explicit HymnNoteRollPainter(Inputs inputs);

    const Inputs &inputs() const { return m_inputs; }
    void paint(QPainter &painter, QSizeF size) const;
    // When the time, the scale, the roll, the syllables, their places, the colours or the
    // rows differ (the beat length and the cache are not compared).
    bool shouldRepaint(const HymnNoteRollPainter &previous) const;
    // The melody note the playhead marks, or none.
    std::optional<int> markedMelody() const;

private:
    void paintGrid(QPainter &painter, const NoteRollLayout &layout) const;
    void paintTiles(QPainter &painter, const NoteRollLayout &layout) const;
    void paintMelodyTile(QPainter &painter, const RollNote &note, const NoteRollTile &tile) const;
    void paintEdgeFades(QPainter &painter, const NoteRollLayout &layout) const;
    void paintPlayhead(QPainter &painter, const NoteRollLayout &layout) const;
    void paintLyrics(QPainter &painter, const NoteRollLayout &layout, QSizeF size) const;

    Inputs m_inputs;
};
