#pragma once

#include <QAbstractButton>
#include <QFont>

#include <optional>
#include <utility>

class QPainter;

// The painted number of the reader header: the chapter, or chapter, colon and top verse,
// then the trailing glyph. Its box is sized for the widest number the chapter can show, so
// the header does not move as the verse changes; a longer text is drawn shrunk to fit the
// room before the glyph. Digits stand in cells the width of "8" (tabular figures), and the
// shown text is laid out again only when it changes.
class ReaderReferenceNumber
{
public:
    struct Input
    {
        int chapter = 1;
        std::optional<int> lastVerse;
        bool showVerse = true;
        bool operator==(const Input &) const = default;
    };

    // The box for `input` in `font` with a glyph of `glyphSize`.
    static QSizeF boxSize(const Input &input, const QFont &font, double glyphSize);
    // Width of a text with tabular digits.
    static double tabularWidth(const QString &text, const QFont &font);

    // The text shown for the top verse (chapter, verse), or none.
    static QString shownText(const Input &input, const std::optional<std::pair<int, int>> &topVerse);

    void paint(QPainter &painter, const QRectF &box, const QString &shown, const QFont &font, double glyphSize, const QColor &textColor,
        const QColor &glyphColor, Qt::LayoutDirection direction);
    // How many times the shown text was laid out anew (for checks that scrolling within one
    // text does not lay it out again).
    int textLayouts() const { return m_layouts; }

private:
    QString m_lastShown;
    QFont m_lastFont;
    double m_lastWidth = 0.0;
    int m_layouts = 0;
};

// The reader header's place: the book name and, after a gap, the `ReaderReferenceNumber`.
// The name is shortened first when space is short, then both shrink (to 0.2 of their size,
// the gap never below 6 and the glyph never below 14), and finally the row is scaled as a
// whole. A new top verse repaints only the number's box: no geometry or layout change.
// The whole area is one button (the passage picker opens from it).
class ReaderHeaderReference : public QAbstractButton
{
    Q_OBJECT

public:
    struct Content
    {
        QString bookName;
        int chapter = 1;
        std::optional<int> lastVerse;
        // The verse at the top of the view as (chapter, verse), or none.
        std::optional<std::pair<int, int>> topVerse;
        bool headerVerse = true;
        bool operator==(const Content &) const = default;
    };

    static constexpr double kTitlePx = 20.0;

    explicit ReaderHeaderReference(QWidget *parent = nullptr);

    void setContent(const Content &content);
    const Content &content() const { return m_content; }
    // "John 3", or "John 3:16" while a verse is shown.
    QString shownText() const;
    // The number's text alone: "3:16".
    QString numberText() const;
    // The name as drawn (abbreviated when it did not fit).
    QString shownName() const;
    double fitScale() const;
    double rowScale() const;
    // The number's box in widget coordinates.
    QRectF numberBox() const;
    const ReaderReferenceNumber &number() const { return m_number; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    struct Fitted
    {
        QString name;
        QFont font;
        double gap = 0.0;
        double glyph = 0.0;
        double nameWidth = 0.0;
        QSizeF numberSize;
        double rowScale = 1.0;
    };
    QFont titleFont() const;
    ReaderReferenceNumber::Input numberInput() const;
    const Fitted &fitted() const;
    QRectF numberBoxIn(const Fitted &fit) const;

    Content m_content;
    ReaderReferenceNumber m_number;
    mutable std::optional<Fitted> m_fit;
    mutable double m_fitWidth = -1.0;
};
