/*
 * Turns a journal entry into PDF bytes held in memory. journalEntryPdfBytes opens a QPdfWriter on
 * a buffer and hands the entry's text, piece by piece, to a PdfFlow, which breaks it into lines
 * and draws them downwards. The flow's state is one vertical position in points, which each
 * paragraph, gap and rule moves on, so the order of the calls is the order on the page. A failure
 * to start or finish the document is thrown as std::runtime_error.
 */
#include "features/journal/presentation/journal_pdf.h"

#include "features/journal/application/journal_pdf_text.h"

#include <QBuffer>
#include <QFontDatabase>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QTextLayout>

#include <stdexcept>

namespace {

// Text gets 612 - 2 * 48 = 516 points of width, and lines must end by 792 - 44 = 748.
constexpr double kPageWidth = 612;
constexpr double kPageHeight = 792;
constexpr double kSideMargin = 48;
constexpr double kTopMargin = 44;
constexpr double kBottomMargin = 44;
constexpr double kRuleThickness = 1.2;

const QColor kInk(0x1A, 0x1A, 0x1A);
const QColor kMuted(0x6B, 0x6B, 0x6B);
const QColor kAccent(0xB0, 0x7A, 0x2E);

// A family set in the style is used without checking that it is installed. An empty result tells
// pdfFont to leave the default family alone.
QString documentFamily(const JournalPdfStyle &style)
{
    if (!style.family.isEmpty()) {
        return style.family;
    }
    static const QString noto = QStringLiteral("Noto Sans");
    // A missing family keeps the default font, and the export goes on.
    return QFontDatabase::hasFamily(noto) ? noto : QString();
}

QFont pdfFont(const QString &family, double points, bool bold = false)
{
    QFont font;
    if (!family.isEmpty()) {
        font.setFamily(family);
    }
    font.setPointSizeF(points);
    font.setBold(bold);
    return font;
}

// Lays paragraphs out top to bottom, breaking onto a new page where a line would cross the
// bottom margin.
class PdfFlow
{
public:
    PdfFlow(QPdfWriter &writer, QPainter &painter)
        : m_writer(writer)
        , m_painter(painter)
    { }

    void space(double points) { m_y += points; }

    // The paragraph is first broken into lines, then placed line by line, so it can be split
    // between two pages. The layout measures against the painter's device, so line heights come
    // out in the page's units.
    void paragraph(const QString &text, const QFont &font, const QColor &color, double lineExtra = 0, double after = 0)
    {
        QTextLayout layout(text, font, m_painter.device());
        QTextOption option;
        option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        layout.setTextOption(option);
        layout.beginLayout();
        QList<QTextLine> lines;
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            line.setLineWidth(kPageWidth - 2 * kSideMargin);
            lines.append(line);
        }
        layout.endLayout();
        m_painter.setPen(color);
        for (int i = 0; i < lines.size(); ++i) {
            QTextLine &line = lines[i];
            if (m_y + line.height() > kPageHeight - kBottomMargin && m_y > kTopMargin) {
                newPage();
            }
            // draw() adds the line's own position in the layout to this point; subtracting
            // line.y() puts its top at m_y.
            line.draw(&m_painter, QPointF(kSideMargin, m_y - line.y()));
            // The extra goes between lines only: three lines of 15 with an extra of 3 take 51, and
            // `after` is added once at the end.
            m_y += line.height() + (i + 1 < lines.size() ? lineExtra : 0);
        }
        m_y += after;
    }

    void rule(double thickness, const QColor &color)
    {
        if (m_y + thickness > kPageHeight - kBottomMargin) {
            newPage();
        }
        m_painter.fillRect(QRectF(kSideMargin, m_y, kPageWidth - 2 * kSideMargin, thickness), color);
        m_y += thickness;
    }

    int pages() const { return m_pages; }

private:
    void newPage()
    {
        m_writer.newPage();
        ++m_pages;
        m_y = kTopMargin;
    }

    QPdfWriter &m_writer;
    QPainter &m_painter;
    double m_y = kTopMargin;
    int m_pages = 1;
};

} // namespace

QByteArray journalEntryPdfBytes(const JournalEntry &entry, const JournalPdfStyle &style)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    {
        // The painter is declared after the writer, so it is destroyed first even when an
        // exception leaves this block.
        QPdfWriter writer(&buffer);
        // One unit is one point, so the sizes below are the page's own.
        writer.setResolution(72);
        // With no page margins the painter's origin is the corner of the paper, and the margin
        // constants above are the only ones applied.
        writer.setPageLayout(QPageLayout(QPageSize(QPageSize::Letter), QPageLayout::Portrait, QMarginsF(0, 0, 0, 0)));
        writer.setTitle(entry.title);
        writer.setCreator(QStringLiteral("Vellumar"));
        QPainter painter;
        if (!painter.begin(&writer)) {
            throw std::runtime_error("the PDF writer could not start");
        }
        const QString family = documentFamily(style);
        PdfFlow flow(writer, painter);
        flow.paragraph(entry.title, pdfFont(family, 20, true), kInk);
        flow.space(4);
        flow.paragraph(journalPdfMetaLine(entry), pdfFont(family, 10), kMuted);
        flow.space(10);
        flow.rule(kRuleThickness, kAccent);
        flow.space(10);
        const QFont body = pdfFont(family, 11);
        for (const QString &paragraph : journalPdfBodyParagraphs(entry)) {
            flow.paragraph(paragraph, body, kInk, 3, 8);
        }
        const QStringList transcript = journalPdfTranscriptParagraphs(entry);
        if (!transcript.isEmpty()) {
            flow.space(12);
            flow.paragraph(QStringLiteral("Transcript"), pdfFont(family, 13, true), kAccent);
            flow.space(6);
            const QFont spoken = pdfFont(family, 10);
            for (const QString &paragraph : transcript) {
                flow.paragraph(paragraph, spoken, kMuted, 3, 8);
            }
        }
        if (!painter.end()) {
            throw std::runtime_error("the PDF could not be finished");
        }
    }
    return bytes;
}

// Nothing is awaited here: the document is laid out in one go on the thread that runs the task.
Task<QByteArray> buildJournalEntryPdf(JournalEntry entry, JournalPdfStyle style)
{
    co_return journalEntryPdfBytes(entry, style);
}
