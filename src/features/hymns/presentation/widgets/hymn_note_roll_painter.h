#pragma once

#include "features/hymns/application/hymn_note_roll_layout.h"
#include "shared/widgets/picture_cache.h"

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

// What a note roll keeps across frames besides its texts: the pictures of the parts that
// stay put (the panel with its rows, names and lines; the edge fades; the playhead), painted
// again when the look changes, and the beat line's pictures.
class NoteRollLayerCache
{
public:
    // What the pictures of the parts depend on.
    struct Look
    {
        QSizeF size;
        double ratio = 1;
        const void *roll = nullptr;
        NoteRollColors colors;
        double band = 0;
        int lyricRows = 1;
        QString family;

        bool operator==(const Look &) const = default;
    };

    // The pictures for `look`, emptied when it differs from the last one asked for.
    PictureCache &partsFor(const Look &look) { return m_parts.forLook(look); }
    SlidingMarkPictures<QColor> &beatLines() { return m_beatLines; }
    int pictureCount() const { return m_parts.size() + m_beatLines.size(); }

private:
    PicturesForLook<Look> m_parts;
    SlidingMarkPictures<QColor> m_beatLines;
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
        // Kept by the view across frames; none paints every part afresh.
        NoteRollLayerCache *layerCache = nullptr;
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
    // The panel, the rows with their names and the lines that do not move.
    void paintBackdrop(QPainter &painter, const NoteRollLayout *layout, QSizeF size, double band) const;
    void paintBeatLines(QPainter &painter, const NoteRollLayout &layout, SlidingMarkPictures<QColor> &lines) const;
    void paintTiles(QPainter &painter, const NoteRollLayout &layout) const;
    void paintMelodyTile(QPainter &painter, const RollNote &note, const NoteRollTile &tile) const;
    void paintEdgeFade(QPainter &painter, const QRectF &area, bool left) const;
    void paintPlayheadLine(QPainter &painter, const NoteRollLayout &layout) const;
    void paintMarkedNote(QPainter &painter, const NoteRollLayout &layout) const;
    double lyricBandTop(QSizeF size) const;
    void paintLyrics(QPainter &painter, const NoteRollLayout &layout, QSizeF size) const;

    Inputs m_inputs;
};
