#pragma once

#include <QFont>
#include <QFontMetricsF>
#include <QGlyphRun>
#include <QHash>
#include <QList>
#include <QString>

#include <memory>
#include <optional>

// One shaped piece of text: its advance, measured once, and its glyphs, shaped on first
// paint. Hebrew and Greek words are shaped as a whole, so marks and ligatures join.
struct TextRun
{
    double advance = 0.0;
    std::optional<QList<QGlyphRun>> glyphs;
    // Where the shaped line put its baseline (a fallback font can make it deeper than
    // the font's own ascent).
    double glyphBaseline = 0.0;
};

// How a piece of text is shaped besides its font: the base direction of the verse it
// stands in (a Hebrew word in a right-to-left verse) and the ranges set in small
// capitals at 0.8 of the size.
struct TextShaping
{
    Qt::LayoutDirection direction = Qt::LeftToRight;
    QList<std::pair<int, int>> smallCaps;

    bool isPlain() const { return direction == Qt::LeftToRight && smallCaps.isEmpty(); }
    bool operator==(const TextShaping &) const = default;
};

// The runs of one font, per (text, shaping).
class FontRuns
{
public:
    explicit FontRuns(const QFont &font);

    const QFont &font() const { return m_font; }
    double ascent() const { return m_ascent; }
    double descent() const { return m_descent; }

    double advance(const QString &text, const TextShaping &shaping = {});
    // The glyphs of `text` with their baseline, positioned from (0, 0).
    const TextRun &shaped(const QString &text, const TextShaping &shaping = {});
    int size() const { return int(m_runs.size()); }

private:
    TextRun &entry(const QString &text, const TextShaping &shaping);
    void shape(TextRun &run, const QString &text, const TextShaping &shaping) const;

    QFont m_font;
    QFontMetricsF m_metrics;
    double m_ascent;
    double m_descent;
    QHash<QString, TextRun> m_runs;
};

// The process-wide cache of text runs per (font, text). Flows measure every word through
// it, so a relayout at a new width or with another verse of the same words shapes
// nothing again. The cache lives for the process; clear() drops it (a font change that
// frees old sizes, or a cold-start measurement).
class TextRunCache
{
public:
    static TextRunCache &instance();

    // The runs of `font`, shared with whoever holds them past a clear().
    std::shared_ptr<FontRuns> forFont(const QFont &font);
    void clear();
    int fontCount() const { return int(m_fonts.size()); }

private:
    QHash<QString, std::shared_ptr<FontRuns>> m_fonts;
};
