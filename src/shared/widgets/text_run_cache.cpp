#include "shared/widgets/text_run_cache.h"

#include <QTextLayout>

FontRuns::FontRuns(const QFont &font)
    : m_font(font)
    , m_metrics(font)
    , m_ascent(m_metrics.ascent())
    , m_descent(m_metrics.descent())
{ }

TextRun &FontRuns::entry(const QString &text)
{
    auto it = m_runs.find(text);
    if (it == m_runs.end()) {
        it = m_runs.insert(text, TextRun{m_metrics.horizontalAdvance(text), std::nullopt});
    }
    return it.value();
}

double FontRuns::advance(const QString &text)
{
    return entry(text).advance;
}

const TextRun &FontRuns::shaped(const QString &text)
{
    TextRun &run = entry(text);
    if (!run.glyphs) {
        QTextLayout layout(text, m_font);
        layout.setCacheEnabled(false);
        layout.beginLayout();
        QTextLine line = layout.createLine();
        if (line.isValid()) {
            line.setLineWidth(1.0e6);
            line.setPosition(QPointF(0.0, 0.0));
            run.glyphBaseline = line.ascent();
        }
        layout.endLayout();
        run.glyphs = layout.glyphRuns();
    }
    return run;
}

TextRunCache &TextRunCache::instance()
{
    static TextRunCache cache;
    return cache;
}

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
