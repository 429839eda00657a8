#pragma once

#include <QColor>
#include <QFont>
#include <QGlyphRun>
#include <QList>
#include <QPointF>
#include <QString>

class QPainter;

// A passage drawn with a light washing through its words (rwWashCrest): each word shaped
// once per text into glyph runs and placed once per width, so a frame of the wash only
// picks each word's colour and offset. Whether the wash moves is its view's business.
class AnalysisWashedWords
{
public:
    AnalysisWashedWords(const QFont &font, double lineHeight);

    void setText(const QString &text);
    QString text() const { return m_text; }
    int wordCount() const { return m_words; }
    double linePitch() const { return m_pitch; }
    // Places the words for `width`; answers the height they take (one line at least).
    double place(double width);

    // The colour of word k at wash value v, from `dim` in a trough to `lit` at a crest.
    QColor colorAt(int word, double value, const QColor &dim, const QColor &lit) const;
    // How far word k is raised at wash value v (negative: lowered).
    double riseAt(int word, double value) const;

    // Paints the placed words with their top-left at `origin`: at wash value `value`, or
    // every word in `lit` and in place when `still`.
    void paint(QPainter &painter, QPointF origin, double value, const QColor &dim, const QColor &lit, bool still) const;

private:
    struct Token
    {
        QList<QGlyphRun> glyphs;
        double advance = 0;
        int word = -1; // -1 for white space
        QPointF position;
    };

    QFont m_font;
    double m_pitch;
    double m_lead;
    QString m_text;
    QList<Token> m_tokens;
    int m_words = 0;
    double m_placedWidth = -1;
    double m_height = 0;
};
