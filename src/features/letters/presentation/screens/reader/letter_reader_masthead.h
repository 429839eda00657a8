#pragma once

#include "models/letters/letter.h"
#include "shared/widgets/reader_row.h"

#include <QFont>
#include <QRectF>
#include <QString>
#include <QTextLayout>
#include <QWidget>

#include <memory>
#include <optional>
#include <vector>

class LetterDownloadButton;
class LetterPortraitTarget;
class LoopingVectorAnimation;

// The head of the letter reader: a stained-glass card with a bar in the tradition's colour,
// the author's portrait (where a flight from a letter list lands; a slowly glowing cross
// while there is none), the tradition chip and the subcategory, the text and narration
// download buttons, the title, the author and dates, the recipient, the year and the
// description. Every text is the letter's plain text.
class LetterReaderMasthead : public ReaderRow
{
public:
    static constexpr double kBar = 4.0;
    static constexpr double kPortrait = 96.0;
    static constexpr double kRadius = 12.0;
    static constexpr double kPad = 16.0;
    static constexpr double kDownloadIcon = 22.0;

    static inline const QString kCrossAsset = QStringLiteral("assets/animations/easter_cross.lottie.json");

    // `padLeft` and `padRight`: the page column's padding.
    LetterReaderMasthead(Letter letter, std::optional<QString> portraitPath, double padLeft = 0.0, double padRight = 0.0);
    ~LetterReaderMasthead() override;

    double layout(double width) override;
    void paint(QPainter &painter, const QRectF &rect) override;
    QList<RowAccessibleNode> accessibleNodes() const override;
    // The portrait target and the download buttons, over the painted card.
    QWidget *widget() override;
    LetterPortraitTarget *portraitTarget() const { return m_target; }
    // The glowing cross the portrait target shows while there is no portrait.
    LoopingVectorAnimation *cross() const { return m_cross; }
    LetterDownloadButton *textDownload() const { return m_textDownload; }
    LetterDownloadButton *audioDownload() const { return m_audioDownload; }

    // The texts in their order, as laid out (tests read them).
    QStringList shownTexts() const;
    QRectF portraitRect() const { return m_portrait; }
    QRectF chipRect() const { return m_chip; }

private:
    void placeOverlay();

    struct Block
    {
        QString text;
        QFont font;
        QColor color;
        double lineHeight = 1.0;
        double gapBefore = 0.0;
        std::shared_ptr<QTextLayout> layout;
        double top = 0.0;
        double height = 0.0;
    };

    Letter m_letter;
    std::optional<QString> m_portraitPath;
    double m_padLeft;
    double m_padRight;
    std::unique_ptr<QWidget> m_overlay;
    LetterPortraitTarget *m_target = nullptr;
    LoopingVectorAnimation *m_cross = nullptr;
    LetterDownloadButton *m_textDownload = nullptr;
    LetterDownloadButton *m_audioDownload = nullptr;
    std::vector<Block> m_blocks;
    QString m_chipText;
    QFont m_chipFont;
    std::optional<QString> m_subcategory;
    QRectF m_portrait;
    QRectF m_chip;
    double m_chipRowHeight = 0.0;
    double m_width = -1.0;
    double m_height = 0.0;
};

// The credits under the letter, on a light stained-glass card: translator, source and
// "Public domain", each a muted line. Without a line it takes no room.
class LetterReaderFooter : public ReaderRow
{
public:
    explicit LetterReaderFooter(const Letter &letter, double topGap = 24.0);

    static QStringList linesFor(const Letter &letter);
    const QStringList &lines() const { return m_lines; }

    double layout(double width) override;
    void paint(QPainter &painter, const QRectF &rect) override;
    QList<RowAccessibleNode> accessibleNodes() const override;

private:
    QStringList m_lines;
    double m_topGap;
    double m_width = 0.0;
    double m_height = 0.0;
};

// A gap of fixed height, or a message in place of the text (the page's empty states).
class LetterReaderSpacer : public ReaderRow
{
public:
    explicit LetterReaderSpacer(double height, QString message = QString());
    double layout(double width) override;
    void paint(QPainter &painter, const QRectF &rect) override;
    QList<RowAccessibleNode> accessibleNodes() const override;
    const QString &message() const { return m_message; }

private:
    double m_fixed;
    QString m_message;
    double m_width = 0.0;
    double m_height = 0.0;
};

// A row drawn inside side insets (the page column's padding).
class LetterInsetRow : public ReaderRow
{
public:
    LetterInsetRow(std::unique_ptr<ReaderRow> inner, double left, double right);

    ReaderRow *inner() const { return m_inner.get(); }
    double layout(double width) override;
    void paint(QPainter &painter, const QRectF &rect) override;
    QList<RowAnchor> anchors() const override { return m_inner->anchors(); }
    QList<RowAccessibleNode> accessibleNodes() const override;

private:
    std::unique_ptr<ReaderRow> m_inner;
    double m_left;
    double m_right;
};
