#pragma once

#include "features/bible/presentation/widgets/reading_surface/reader_column_row.h"
#include "shared/widgets/bible_chapter_divider.h"

#include <QFont>
#include <QString>

#include <functional>
#include <memory>

struct BibleTranslation;

// The credit line a licensed translation repeats at every book boundary in continuous
// reading: its edition label (else its abbreviation) and " · " with its short credit,
// centred, muted, size 11, underlined, at most two lines, 24 px below the row above. A tap
// opens the translation's permissions.
class BookSeamCredit
{
public:
    static constexpr double kTop = 24.0;
    static constexpr int kMaxLines = 2;

    explicit BookSeamCredit(const BibleTranslation &translation);

    QString text() const { return m_text; }
    QFont font() const { return m_font; }
    double height(double width) const;
    void paint(QPainter &painter, double width) const;

private:
    QString m_text;
    QFont m_font;
};

// A chapter divider in the reading column, with the book-seam credit above it when the
// translation keeps one.
class ContinuousDividerRow : public ReaderColumnRow
{
public:
    ContinuousDividerRow(const Frame &frame, std::unique_ptr<BibleChapterDivider> divider, std::unique_ptr<BookSeamCredit> credit = {},
        std::function<void()> creditTap = {});
    ~ContinuousDividerRow() override;

    const BibleChapterDivider &divider() const { return *m_divider; }
    const BookSeamCredit *credit() const { return m_credit.get(); }

protected:
    double layoutContent(double width) override;
    void paintContent(QPainter &painter, double width) override;
    QList<RowAnchor> contentAnchors() const override;
    bool contentActionAt(QPointF point) const override;
    void contentTap(QPointF point) override;

private:
    std::unique_ptr<BibleChapterDivider> m_divider;
    std::unique_ptr<BookSeamCredit> m_credit;
    std::function<void()> m_creditTap;
    double m_creditHeight = 0.0;
    double m_dividerHeight = 0.0;
};

// The small spinner that stands below the last chapter while the next one loads.
class ReaderLoadingRow : public ReaderColumnRow
{
public:
    static constexpr double kSize = 18.0;
    static constexpr double kPad = 28.0;

    explicit ReaderLoadingRow(const Frame &frame);

protected:
    double layoutContent(double) override { return kSize + 2 * kPad; }
    void paintContent(QPainter &painter, double width) override;
};
