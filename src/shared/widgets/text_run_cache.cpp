/*
 * Keeps measured and shaped text in two levels: the process-wide cache finds a font's FontRuns by
 * the font's key, and that finds a TextRun by text and shaping. Both advance() and shaped() go
 * through entry(), which measures a run on first use; the glyphs of plain text wait until shaped()
 * asks for them.
 */
#include "shared/widgets/text_run_cache.h"

#include "shared/verse_text/drop_cap_layout.h"

#include <QTextLayout>

FontRuns::FontRuns(const QFont &font)
    : m_font(font)
    , m_metrics(font)
    , m_ascent(m_metrics.ascent())
    , m_descent(m_metrics.descent())
{ }

namespace {

// Plain text keys itself; other shapings add a suffix no verse text contains.
QString runKey(const QString &text, const TextShaping &shaping)
{
    if (shaping.isPlain()) {
        return text;
    }
    QString key = text;
    key += QChar(0x1F);
    key += shaping.direction == Qt::RightToLeft ? QLatin1Char('r') : QLatin1Char('l');
    // A right-to-left word with small capitals over 0 to 4 gets the key: text, the separator, then
    // "r0-4,".
    for (const auto &[start, end] : shaping.smallCaps) {
        key += QString::number(start) + QLatin1Char('-') + QString::number(end) + QLatin1Char(',');
    }
    return key;
}

} // namespace

// Fills in the glyphs and baseline of a run; the run's text is not stored, so the caller must pass
// the same text and shaping the run was keyed by.
void FontRuns::shape(TextRun &run, const QString &text, const TextShaping &shaping) const
{
    QTextLayout layout(text, m_font);
    layout.setCacheEnabled(false);
    QTextOption option;
    option.setTextDirection(shaping.direction);
    // Glyphs from x 0 whatever the direction (a right-to-left line would align right).
    option.setAlignment(Qt::AlignLeft | Qt::AlignAbsolute);
    layout.setTextOption(option);
    if (!shaping.smallCaps.isEmpty()) {
        QFont small = m_font;
        small.setPointSizeF(m_font.pointSizeF() > 0 ? m_font.pointSizeF() * kSmallCapsScale : 12.0 * kSmallCapsScale);
        QTextCharFormat format;
        format.setFont(small);
        QList<QTextLayout::FormatRange> ranges;
        for (const SmallCapsSegment &segment : smallCapsSegments(shaping.smallCaps, int(text.size()))) {
            if (segment.small) {
                ranges.append(QTextLayout::FormatRange{segment.start, segment.end - segment.start, format});
            }
        }
        layout.setFormats(ranges);
    }
    layout.beginLayout();
    QTextLine line = layout.createLine();
    if (line.isValid()) {
        // Wide enough that a word or phrase stays on the one line created here.
        line.setLineWidth(1.0e6);
        line.setPosition(QPointF(0.0, 0.0));
        run.glyphBaseline = line.ascent();
    }
    layout.endLayout();
    run.glyphs = layout.glyphRuns();
    // A plain run keeps the advance from the font metrics, so shaping it at first paint cannot
    // shift what was already laid out with that number.
    if (!shaping.isPlain() && line.isValid()) {
        run.advance = line.naturalTextWidth();
    }
}

// The reference points into the hash and holds only until the next insertion, which may move the
// entries; the same goes for what shaped() returns.
TextRun &FontRuns::entry(const QString &text, const TextShaping &shaping)
{
    const QString key = runKey(text, shaping);
    auto it = m_runs.find(key);
    if (it == m_runs.end()) {
        TextRun run{m_metrics.horizontalAdvance(text), std::nullopt};
        if (!shaping.isPlain()) {
            // Small capitals and the base direction change the advance: shape at once.
            shape(run, text, shaping);
        }
        it = m_runs.insert(key, run);
    }
    return it.value();
}

double FontRuns::advance(const QString &text, const TextShaping &shaping)
{
    return entry(text, shaping).advance;
}

const TextRun &FontRuns::shaped(const QString &text, const TextShaping &shaping)
{
    TextRun &run = entry(text, shaping);
    if (!run.glyphs) {
        shape(run, text, shaping);
    }
    return run;
}

TextRunCache &TextRunCache::instance()
{
    static TextRunCache cache;
    return cache;
}

// Holders share ownership, so after clear() they keep their old runs while the next call here
// starts a fresh set.
std::shared_ptr<FontRuns> TextRunCache::forFont(const QFont &font)
{
    const QString key = font.key();
    auto it = m_fonts.find(key);
    if (it == m_fonts.end()) {
        it = m_fonts.insert(key, std::make_shared<FontRuns>(font));
    }
    return it.value();
}

void TextRunCache::clear()
{
    m_fonts.clear();
}
