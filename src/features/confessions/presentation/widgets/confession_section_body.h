#pragma once

#include "features/confessions/domain/confession_line_spans.h"
#include "models/confession_document.h"

#include <QColor>
#include <QFont>
#include <QList>
#include <QPointF>
#include <QString>
#include <QTextLayout>

#include <memory>

class QPainter;

// The text of one section as the painted confession rows draw it: plain text with the
// searched words marked, the lines of a liturgical section with their roles, speakers and
// half-line gaps, or the opening of a creed with its drop capital. The text is plain and
// its styles are formats over ranges of it; it is laid out once per width and can be
// selected and copied.
class ConfessionSectionBody
{
public:
    // The body of a section in the reader's font size `size` (logical pixels, 16 when 0):
    // its lines when the section is lined, else its trimmed text.
    static ConfessionSectionBody forSection(const ConfessionSection &section, bool useModern, double size, const QString &query);
    // The text with its first character as a drop capital (3.4 × size, w600, gold, 6 px
    // after it, on the first line's baseline); no marks, no roles.
    static ConfessionSectionBody withDropCapital(const QString &text, double size);

    ConfessionSectionBody(ConfessionSectionBody &&) noexcept;
    ConfessionSectionBody &operator=(ConfessionSectionBody &&) noexcept;
    ~ConfessionSectionBody();

    // The height at `width`; lays the text out only when the width changed.
    double layout(double width);
    double height() const { return m_height; }
    void paint(QPainter &painter, const QPointF &topLeft) const;

    // The plain text (line breaks as "\n").
    QString text() const;
    bool isLined() const { return m_lined; }
    bool hasDropCapital() const { return m_dropCapital; }
    bool isMarked() const { return m_marked; }
    // The style ranges over the text (tests look at what each piece is drawn in).
    const QList<QTextLayout::FormatRange> &formats() const { return m_formats; }

    // Selection, in body coordinates (0, 0 at the body's top left).
    int cursorAt(const QPointF &point) const;
    void setSelection(int anchor, int cursor);
    void clearSelection() { m_selectionStart = m_selectionEnd = 0; }
    bool hasSelection() const { return m_selectionEnd > m_selectionStart; }
    QString selectedText() const;

    // How many times any body laid its text out: what a rebuild costs.
    static int layoutPasses();

private:
    ConfessionSectionBody(QString text, QList<QTextLayout::FormatRange> formats, QFont base, double size);

    struct Line
    {
        double top = 0;
        double baseline = 0;
    };

    std::unique_ptr<QTextLayout> m_layout;
    QString m_text;
    QList<QTextLayout::FormatRange> m_formats;
    QList<int> m_gapStarts;
    double m_size = 16;
    double m_width = -1;
    double m_height = 0;
    QList<Line> m_lines;
    bool m_lined = false;
    bool m_dropCapital = false;
    bool m_marked = false;
    int m_selectionStart = 0;
    int m_selectionEnd = 0;
};

// The reader's font size for confession bodies: the base style's size, 16 when none.
double confessionBodySize(double readerFontSize);
