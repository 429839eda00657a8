#include "features/lexicon/presentation/widgets/lexeme_concordance_list.h"

#include "shared/state/app_colors.h"
#include "shared/widgets/font_px.h"
#include "shared/widgets/painted_pressable.h"
#include "shared/widgets/semantic_button.h"
#include "theme/color_conversion.h"
#include "theme/material_icons.h"

#include <QEvent>
#include <QFontMetricsF>
#include <QHelpEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QResizeEvent>
#include <QTextLayout>
#include <QToolTip>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

namespace {

constexpr double kConcordanceRowPadY = 12;
constexpr double kConcordanceChevron = 16;
constexpr double kConcordanceLineGap = 6;
constexpr double kSenseChipPadX = 8;
constexpr double kSenseChipHeight = 22;
constexpr double kSenseChipRadius = 11;

QFont concordanceHeadingFont()
{
    return fontPx(14, QFont::Bold);
}

QFont concordanceChipFont()
{
    return fontPx(11.5, QFont::DemiBold);
}

QFont concordanceParseFont()
{
    return fontPx(11.5);
}

QFont concordanceOriginalFont(bool emphasised)
{
    return fontPx(emphasised ? 18 : 15);
}

QFont concordanceEnglishFont(bool emphasised)
{
    return fontPx(emphasised ? 15 : 13);
}

// Lays `text` out in lines of `width`; the line's colour is the painter's at draw time.
std::unique_ptr<QTextLayout> concordanceLine(
    const QString &text, const QFont &font, bool rightToLeft, const QList<QTextLayout::FormatRange> &formats, double width, double &height)
{
    auto layout = std::make_unique<QTextLayout>(text, font);
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    option.setTextDirection(rightToLeft ? Qt::RightToLeft : Qt::LeftToRight);
    option.setAlignment(rightToLeft ? Qt::AlignRight : Qt::AlignLeft);
    layout->setTextOption(option);
    layout->setFormats(formats);
    layout->beginLayout();
    height = 0;
    for (QTextLine line = layout->createLine(); line.isValid(); line = layout->createLine()) {
        line.setLineWidth(std::max(1.0, width));
        line.setPosition(QPointF(0, height));
        height += line.height();
    }
    layout->endLayout();
    return layout;
}

// "Show more": an outlined button in the primary colour.
class ShowMoreButton : public PaintedPressable
{
public:
    ShowMoreButton(const QString &text, QWidget *parent)
        : PaintedPressable(parent)
        , m_text(text)
    {
        setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
        markAsSemanticButton(this, text);
    }

    QSize sizeHint() const override
    {
        return QSize(int(std::ceil(QFontMetricsF(fontPx(13, QFont::DemiBold)).horizontalAdvance(m_text))) + 36, 36);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
        painter.setPen(QPen(toQColor(AppColors::primary()), 1));
        painter.setBrush(pressed() ? QBrush(toQColor(AppColors::primary().withOpacity(0.12))) : QBrush(Qt::NoBrush));
        painter.drawRoundedRect(box, box.height() / 2, box.height() / 2);
        painter.setFont(fontPx(13, QFont::DemiBold));
        painter.drawText(box, Qt::AlignCenter, m_text);
    }

private:
    QString m_text;
};

} // namespace

LexemeSenseChip::LexemeSenseChip(QString text, QWidget *parent)
    : QWidget(parent)
    , m_text(std::move(text))
{
    setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
}

QSizeF LexemeSenseChip::sizeFor(const QString &text, double maxWidth)
{
    const double natural = QFontMetricsF(concordanceChipFont()).horizontalAdvance(text) + 2 * kSenseChipPadX;
    return QSizeF(std::max(0.0, std::min(natural, maxWidth)), kSenseChipHeight);
}

void LexemeSenseChip::paint(QPainter &painter, const QRectF &box, const QString &text)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    const Color accent = AppColors::accent();
    painter.setPen(QPen(toQColor(accent.withOpacity(0.55)), 1));
    painter.setBrush(toQColor(accent.withOpacity(0.12)));
    const QRectF frame = box.adjusted(0.5, 0.5, -0.5, -0.5);
    painter.drawRoundedRect(frame, kSenseChipRadius, kSenseChipRadius);
    painter.setFont(concordanceChipFont());
    painter.setPen(toQColor(AppColors::text()));
    const QRectF inner = box.adjusted(kSenseChipPadX, 0, -kSenseChipPadX, 0);
    painter.drawText(
        inner, Qt::AlignVCenter | Qt::AlignLeft, QFontMetricsF(concordanceChipFont()).elidedText(text, Qt::ElideRight, inner.width()));
    painter.restore();
}

QSize LexemeSenseChip::sizeHint() const
{
    return sizeFor(m_text, 10000).toSize() + QSize(1, 0);
}

void LexemeSenseChip::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    paint(painter, QRectF(rect()), m_text);
}

// The rows, laid out once per width: the heading, the chip, the parse and the two lines.
class LexemeConcordanceList::Rows : public QWidget
{
public:
    Rows(const Inputs &inputs, QWidget *parent)
        : QWidget(parent)
        , m_inputs(inputs)
        , m_rows(LexemeConcordanceRows::build(inputs.occurrences, inputs.depth, inputs.bookNames, inputs.rightToLeft, inputs.copy))
    {
        QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Fixed);
        policy.setHeightForWidth(true);
        setSizePolicy(policy);
        setCursor(m_rows.isEmpty() ? Qt::ArrowCursor : Qt::PointingHandCursor);
    }

    const QList<LexemeConcordanceRow> &rows() const { return m_rows; }

    QRectF rowRect(int index) const
    {
        const Laid &laid = layoutFor(width());
        return QRectF(0, laid.rows.at(index).top, width(), laid.rows.at(index).height);
    }

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override { return int(std::ceil(layoutFor(width).height)); }
    QSize sizeHint() const override
    {
        const int w = width() > 0 ? width() : 600;
        return QSize(w, heightForWidth(w));
    }
    QSize minimumSizeHint() const override { return QSize(0, 0); }

protected:
    bool event(QEvent *event) override
    {
        if (event->type() == QEvent::ToolTip) {
            const auto *help = static_cast<QHelpEvent *>(event);
            const Laid &laid = layoutFor(width());
            for (int i = 0; i < m_rows.size(); ++i) {
                const RowLaid &row = laid.rows.at(i);
                if (!m_rows.at(i).parseTooltip.isEmpty() && row.parse.contains(help->pos())) {
                    QToolTip::showText(help->globalPos(), m_rows.at(i).parseTooltip, this, row.parse.toAlignedRect());
                    return true;
                }
            }
            QToolTip::hideText();
            event->ignore();
            return true;
        }
        return QWidget::event(event);
    }

    void changeEvent(QEvent *event) override
    {
        if (event->type() == QEvent::PaletteChange || event->type() == QEvent::StyleChange) {
            m_laid.reset();
        }
        QWidget::changeEvent(event);
    }

    void resizeEvent(QResizeEvent *event) override
    {
        // The layout read the height for the previous width; a new width asks again.
        if (height() != heightForWidth(width())) {
            updateGeometry();
        }
        QWidget::resizeEvent(event);
    }

    void mousePressEvent(QMouseEvent *event) override
    {
        m_pressed = rowAt(event->position());
        event->accept();
    }

    void mouseReleaseEvent(QMouseEvent *event) override
    {
        const int row = rowAt(event->position());
        if (row >= 0 && row == m_pressed && m_inputs.onOpen) {
            m_inputs.onOpen(m_inputs.occurrences.at(row));
        }
        m_pressed = -1;
        event->accept();
    }

    void paintEvent(QPaintEvent *event) override
    {
        const Laid &laid = layoutFor(width());
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const QRectF dirty = event->rect();
        const QColor divider = toQColor(AppColors::border());
        for (int i = 0; i < m_rows.size(); ++i) {
            const RowLaid &row = laid.rows.at(i);
            if (row.top > dirty.bottom() || row.top + row.height < dirty.top()) {
                continue;
            }
            if (i > 0) {
                painter.fillRect(QRectF(0, row.top, width(), 1), divider);
            }
            painter.setFont(concordanceHeadingFont());
            painter.setPen(toQColor(AppColors::primary()));
            painter.drawText(row.heading, Qt::AlignLeft | Qt::AlignVCenter, row.headingText);
            MaterialIcons::paint(
                painter, row.chevron, QStringLiteral("chevron_right"), toQColor(AppColors::primary()), kConcordanceChevron);
            if (!row.chip.isEmpty()) {
                LexemeSenseChip::paint(painter, row.chip, *m_rows.at(i).senseGloss);
            }
            if (!row.parse.isEmpty()) {
                painter.setFont(concordanceParseFont());
                painter.setPen(toQColor(AppColors::textMuted()));
                painter.drawText(row.parse, Qt::AlignLeft | Qt::AlignVCenter, row.parseText);
            }
            for (const Line &line : {std::cref(row.first), std::cref(row.second)}) {
                if (line.layout) {
                    painter.setPen(toQColor(line.emphasised ? AppColors::text() : AppColors::textSecondary()));
                    line.layout->draw(&painter, line.origin);
                }
            }
        }
    }

private:
    struct Line
    {
        std::unique_ptr<QTextLayout> layout;
        QPointF origin;
        bool emphasised = false;
    };
    struct RowLaid
    {
        double top = 0;
        double height = 0;
        QRectF heading;
        QString headingText;
        QRectF chevron;
        QRectF chip;
        QRectF parse;
        QString parseText;
        Line first;
        Line second;
    };
    struct Laid
    {
        int width = -1;
        double height = 0;
        std::vector<RowLaid> rows;
    };

    int rowAt(QPointF point) const
    {
        const Laid &laid = layoutFor(width());
        for (int i = 0; i < int(laid.rows.size()); ++i) {
            if (point.y() >= laid.rows.at(i).top && point.y() < laid.rows.at(i).top + laid.rows.at(i).height) {
                return i;
            }
        }
        return -1;
    }

    // The source-language line with the word's runs bold in the primary colour on a faint
    // primary ground.
    Line originalLine(const LexemeConcordanceRow &row, bool emphasised, double width, double &height) const
    {
        QTextCharFormat match;
        QFont bold = concordanceOriginalFont(emphasised);
        bold.setWeight(QFont::Bold);
        match.setFont(bold);
        match.setForeground(toQColor(AppColors::primary()));
        match.setBackground(toQColor(AppColors::primary().withOpacity(0.12)));
        QList<QTextLayout::FormatRange> formats;
        for (const LexemeConcordanceRow::Span &span : row.emphasis) {
            formats.append({span.start, span.length, match});
        }
        Line line;
        line.emphasised = emphasised;
        line.layout = concordanceLine(row.originalLine, concordanceOriginalFont(emphasised), row.rightToLeft, formats, width, height);
        return line;
    }

    Line englishLine(const LexemeConcordanceRow &row, bool emphasised, double width, double &height) const
    {
        Line line;
        height = 0;
        if (row.english.isEmpty()) {
            return line;
        }
        line.emphasised = emphasised;
        line.layout = concordanceLine(row.english, concordanceEnglishFont(emphasised), false, {}, width, height);
        return line;
    }

    const Laid &layoutFor(int width) const
    {
        if (m_laid && m_laid->width == width) {
            return *m_laid;
        }
        auto laid = std::make_unique<Laid>();
        laid->width = width;
        const QFontMetricsF headings(concordanceHeadingFont());
        const QFontMetricsF parses(concordanceParseFont());
        double top = 0;
        for (const LexemeConcordanceRow &row : m_rows) {
            RowLaid out;
            out.top = top;
            double y = top + kConcordanceRowPadY;
            const double headingWidth = std::max(0.0, width - kConcordanceChevron - 4);
            out.headingText = headings.elidedText(row.heading, Qt::ElideRight, headingWidth);
            const double headingAdvance = headings.horizontalAdvance(out.headingText);
            out.heading = QRectF(0, y, headingAdvance + 1, headings.height());
            out.chevron
                = QRectF(headingAdvance + 2, y + (headings.height() - kConcordanceChevron) / 2, kConcordanceChevron, kConcordanceChevron);
            y += headings.height();
            if (row.senseGloss) {
                y += kConcordanceLineGap;
                out.chip = QRectF(QPointF(0, y), LexemeSenseChip::sizeFor(*row.senseGloss, width));
                y += out.chip.height();
            }
            if (!row.parseLine.isEmpty()) {
                y += 4;
                out.parseText = parses.elidedText(row.parseLine, Qt::ElideRight, width);
                out.parse = QRectF(0, y, std::min<double>(width, parses.horizontalAdvance(out.parseText) + 1), parses.height());
                y += parses.height();
            }
            double firstHeight = 0;
            double secondHeight = 0;
            out.first = row.originalFirst ? originalLine(row, true, width, firstHeight) : englishLine(row, true, width, firstHeight);
            out.second = row.originalFirst ? englishLine(row, false, width, secondHeight) : originalLine(row, false, width, secondHeight);
            if (out.first.layout) {
                y += kConcordanceLineGap;
                out.first.origin = QPointF(0, y);
                y += firstHeight;
            }
            if (out.second.layout) {
                y += 4;
                out.second.origin = QPointF(0, y);
                y += secondHeight;
            }
            y += kConcordanceRowPadY;
            out.height = y - top;
            top = y;
            laid->rows.push_back(std::move(out));
        }
        laid->height = top;
        m_laid = std::move(laid);
        return *m_laid;
    }

    const Inputs &m_inputs;
    QList<LexemeConcordanceRow> m_rows;
    mutable std::unique_ptr<Laid> m_laid;
    int m_pressed = -1;
};

LexemeConcordanceList::LexemeConcordanceList(Inputs inputs, QWidget *parent)
    : QWidget(parent)
    , m_inputs(std::move(inputs))
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);
    m_rows = new Rows(m_inputs, this);
    column->addWidget(m_rows);
    m_remaining = LexemeConcordanceRows::remaining(int(m_inputs.occurrences.size()), m_inputs.total);
    if (m_remaining > 0) {
        m_remainingLabel = new QLabel(LexemeConcordanceRows::remainingText(m_remaining), this);
        m_remainingLabel->setFont(fontPx(12.5));
        QPalette palette = m_remainingLabel->palette();
        palette.setColor(QPalette::WindowText, toQColor(AppColors::textMuted()));
        m_remainingLabel->setPalette(palette);
        m_remainingLabel->setAlignment(Qt::AlignHCenter);
        column->addWidget(m_remainingLabel);
        m_showMore = new ShowMoreButton(LexemeConcordanceRows::showMoreLabel(), this);
        m_showMore->setOnTap([this] {
            if (m_inputs.onShowMore) {
                m_inputs.onShowMore();
            }
        });
        column->addWidget(m_showMore, 0, Qt::AlignHCenter);
    }
    if (m_inputs.occurrences.isEmpty() && !m_showMore) {
        m_rows->hide();
    }
}

const QList<LexemeConcordanceRow> &LexemeConcordanceList::rows() const
{
    return m_rows->rows();
}

QRectF LexemeConcordanceList::rowRect(int index) const
{
    return m_rows->rowRect(index).translated(m_rows->pos());
}

QString LexemeConcordanceList::remainingText() const
{
    return m_remainingLabel ? m_remainingLabel->text() : QString();
}
