/*
 * Turns a study document into bytes in memory and passes them to one shared save step that puts
 * them on disk. Plain text comes straight from the document's own text form, while PDF and PNG
 * share a QTextDocument built from its title, date and sections. Each of those two sets its own
 * page size on that layout, takes the page count from it and draws one page-high slice at a time.
 * For PDF the margins belong to the writer; for PNG the painter is shifted by them.
 */
#include "features/export/presentation/study_export_writers.h"

#include "features/export/application/study_export.h"
#include "utils/log.h"

#include <QAbstractTextDocumentLayout>
#include <QBuffer>
#include <QFileInfo>
#include <QImage>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>
#include <QTextBlockFormat>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>

#include <cmath>
#include <memory>

namespace {

constexpr double kExportBodyPt = 11;
constexpr double kExportHeadingPt = 15;
constexpr double kExportTitlePt = 20;

bool studyExportSave(const QString &path, const QByteArray &bytes)
{
    QSaveFile file(path);
    // The tests stop at the first failure, so commit() is reached only once every byte was
    // accepted. Until commit() moves it into place, the data sits in a temporary file that
    // QSaveFile discards when destroyed.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
        debugPrint(QStringLiteral("[StudyExport] could not write %1: %2").arg(path, file.errorString()));
        return false;
    }
    return true;
}

// The records go in as text through the cursor only, so nothing a user typed is read as
// markup.
std::unique_ptr<QTextDocument> studyExportTextDocument(const StudyExportDocument &document, const QString &fontFamily)
{
    auto text = std::make_unique<QTextDocument>();
    QFont base = text->defaultFont();
    // An empty name and "system" both keep the family a new QTextDocument starts with.
    if (!fontFamily.isEmpty() && fontFamily != QStringLiteral("system")) {
        base.setFamily(fontFamily);
    }
    base.setPointSizeF(kExportBodyPt);
    text->setDefaultFont(base);
    QTextCursor cursor(text.get());

    QTextCharFormat body;
    body.setFont(base);
    // Each format starts as a copy of the one before, so the family carries through and the title
    // inherits the heading's bold weight.
    QTextCharFormat heading = body;
    heading.setFontPointSize(kExportHeadingPt);
    heading.setFontWeight(QFont::Bold);
    QTextCharFormat title = heading;
    title.setFontPointSize(kExportTitlePt);

    QTextBlockFormat spaced;
    spaced.setTopMargin(14);
    spaced.setBottomMargin(4);
    QTextBlockFormat line;
    line.setBottomMargin(3);

    // A new document already holds one empty block, so the title formats that one; insertBlock
    // here would leave a blank line on top.
    cursor.setBlockFormat(line);
    cursor.insertText(document.title, title);
    cursor.insertBlock(line);
    cursor.insertText(document.date, body);
    for (const StudyExportSection &section : document.sections) {
        cursor.insertBlock(spaced);
        cursor.insertText(section.heading, heading);
        for (const QString &entry : section.lines) {
            cursor.insertBlock(line);
            cursor.insertText(entry, body);
        }
    }
    return text;
}

// Page 2 of "study.png" becomes "study-02.png". Two digits are a minimum, so page 100 gives
// "-100", and only the last extension is split off: "a.b.png" becomes "a.b-02.png".
QString studyExportNumberedPath(const QString &path, int page)
{
    const QFileInfo info(path);
    const QString suffix = info.suffix();
    QString stem = path;
    if (!suffix.isEmpty()) {
        stem.chop(suffix.size() + 1);
    }
    return stem + QStringLiteral("-%1").arg(page, 2, 10, QLatin1Char('0')) + (suffix.isEmpty() ? QString() : QLatin1Char('.') + suffix);
}

} // namespace

StudyExportWriteResult writeStudyExportText(const StudyExportDocument &document, const QString &path)
{
    StudyExportWriteResult result;
    result.ok = studyExportSave(path, document.toPlainText().toUtf8());
    if (result.ok) {
        result.files << path;
    }
    return result;
}

StudyExportWriteResult writeStudyExportPdf(const StudyExportDocument &document, const QString &path, const QString &fontFamily)
{
    StudyExportWriteResult result;
    QByteArray bytes;
    {
        // Buffer, writer and painter live only in this block, so the PDF is finished in bytes
        // before the save below reads it.
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        QPdfWriter writer(&buffer);
        writer.setPageSize(QPageSize(QPageSize::A4));
        writer.setPageMargins(QMarginsF(18, 18, 18, 18), QPageLayout::Millimeter);
        writer.setTitle(document.title);
        writer.setCreator(QStringLiteral("Vellumar"));
        const auto text = studyExportTextDocument(document, fontFamily);
        // Laid out at the writer's resolution and paginated here, so the page count is
        // the one written.
        text->documentLayout()->setPaintDevice(&writer);
        text->setDocumentMargin(0);
        // The area inside the margins, 174 by 261 mm of A4's 210 by 297, in device pixels. The
        // painter's origin is its corner, so drawing adds no margin.
        const QSizeF page = writer.pageLayout().paintRectPixels(writer.resolution()).size();
        text->setPageSize(page);
        const int pages = std::max(1, text->pageCount());
        QPainter painter(&writer);
        for (int index = 0; index < pages; ++index) {
            if (index > 0) {
                // The writer opens on its first page; a call for index 0 would put a blank page in
                // front.
                writer.newPage();
            }
            painter.save();
            // The layout is one tall column. For index 2 it moves up by two page heights and the
            // slice drawn starts two heights down; restore() keeps the shifts from adding up.
            painter.translate(0, -index * page.height());
            text->drawContents(&painter, QRectF(0, index * page.height(), page.width(), page.height()));
            painter.restore();
        }
        painter.end();
        result.pages = pages;
    }
    result.ok = studyExportSave(path, bytes);
    if (result.ok) {
        result.files << path;
    }
    return result;
}

StudyExportWriteResult writeStudyExportPng(const StudyExportDocument &document, const QString &path, const QString &fontFamily)
{
    StudyExportWriteResult result;
    const QSizeF a4 = QPageSize(QPageSize::A4).size(QPageSize::Millimeter);
    const int width = kStudyExportImageWidth;
    // 1080 * 297 / 210 is 1527.4, rounded to 1527.
    const int height = int(std::lround(width * a4.height() / a4.width()));
    const int margin = 72;
    const auto text = studyExportTextDocument(document, fontFamily);
    // Laid out at the image's own size: 96 dpi logical pixels, so the type reads as on screen.
    text->setDocumentMargin(0);
    // The margins come off both sides, which leaves 936 by 1383 pixels for text.
    text->setPageSize(QSizeF(width - 2 * margin, height - 2 * margin));
    const int pages = std::max(1, text->pageCount());
    result.pages = pages;
    result.ok = true;
    for (int page = 0; page < pages; ++page) {
        QImage image(width, height, QImage::Format_RGB32);
        // A new QImage has uninitialised pixels, so the paper must be painted first.
        image.fill(Qt::white);
        {
            QPainter painter(&image);
            painter.setRenderHint(QPainter::Antialiasing);
            painter.setRenderHint(QPainter::TextAntialiasing);
            // For page 1 top is 1383 and the vertical shift 72 - 1383 = -1311, so document row
            // 1383 lands on image row 72. The clip keeps neighbouring pages out of the margins.
            const double top = page * (height - 2.0 * margin);
            painter.translate(margin, margin - top);
            const QRectF clip(0, top, width - 2 * margin, height - 2 * margin);
            text->drawContents(&painter, clip);
        }
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, "PNG");
        const QString file = pages == 1 ? path : studyExportNumberedPath(path, page + 1);
        if (!studyExportSave(file, bytes)) {
            // Later pages are not tried; those already written stay on disk and in files.
            result.ok = false;
            break;
        }
        result.files << file;
    }
    return result;
}

StudyExportWriteResult writeStudyExport(
    const StudyExportDocument &document, const QString &format, const QString &path, const QString &fontFamily)
{
    if (format == StudyExportFormat::text) {
        return writeStudyExportText(document, path);
    }
    if (format == StudyExportFormat::image) {
        return writeStudyExportPng(document, path, fontFamily);
    }
    // Any format other than text and image ends up as PDF.
    return writeStudyExportPdf(document, path, fontFamily);
}
