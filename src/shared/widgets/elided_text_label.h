#pragma once

#include "shared/widgets/height_for_width_widget.h"
#include <QColor>
#include <QFont>
#include <QHash>
#include <QStaticText>
#include <QString>
#include <QTextLayout>
#include <QWidget>

#include <memory>
#include <vector>

// Wrapped text of at most `maxLines` lines, the last ending in an ellipsis when the text is
// longer, at `lineHeight` times the font's size. Lines are laid out when the width or the
// text changes, never while painting; the heights of the widths a layout asked for are kept
// until the text changes, since one pass of a layout asks for the same width many times
// (a one-line label is one line high at any width, so it lays nothing out for them).
class ElidedTextLabel : public HeightForWidthOf<QWidget>
{
    Q_OBJECT

public:
    ElidedTextLabel(const QString &text, const QFont &font, QColor color, int maxLines, double lineHeight = 1.2, QWidget *parent = nullptr);

    QString text() const { return m_text; }
    void setText(const QString &text);
    void setColor(QColor color);
    // Each line centred in the width instead of starting at the left.
    void setCentred(bool centred);
    // Lines break only between words, and a cut text ends with the last whole word that
    // fits before the ellipsis: a title never shows part of a word ("Chri" over "st"). Only
    // a first word wider than the whole line is cut inside.
    void setWholeWords(bool wholeWords);
    // The lines as shown (the last one with its ellipsis when cut).
    QStringList shownLines() const { return m_lines; }
    bool isCut() const { return m_cut; }

    struct Lines
    {
        QStringList lines;
        bool cut = false;
    };
    // `text` wrapped at `width` into at most `maxLines` lines, the last cut with an
    // ellipsis when more would follow: for painted views that draw such text themselves.
    // `wholeWords` as setWholeWords has it.
    static Lines wrap(const QString &text, const QFont &font, int width, int maxLines, bool wholeWords = false);
    // How many lines wrap() gives, without cutting the last: what a height needs, at a
    // fraction of the cost.
    static int lineCount(const QString &text, const QFont &font, int width, int maxLines, bool wholeWords = false);

    int heightForWidth(int width) const override;
    QSize minimumSizeHint() const override;

protected:
    int hintWidth() const override;
    void resizeEvent(QResizeEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    Lines layoutFor(int width) const;
    double linePitch() const;

    QString m_text;
    QFont m_font;
    QColor m_color;
    int m_maxLines;
    double m_lineHeight;
    QStringList m_lines;
    bool m_cut = false;
    mutable QHash<int, int> m_heights;
    // The text's advance on one line, once measured; -1 until then.
    mutable int m_naturalWidth = -1;
    bool m_centred = false;
    bool m_wholeWords = false;
    // The shown lines laid out for painting, and their advances, made again when the
    // lines change: a repaint draws the glyphs without shaping the text anew.
    QStringList m_preparedLines;
    std::vector<QStaticText> m_prepared;
    std::vector<double> m_preparedAdvances;
};
