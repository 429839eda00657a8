#pragma once

#include <QString>
#include <QStringList>

struct StudyExportDocument;

// Writes the exported study in its format. Each file goes through QSaveFile, so a write
// that fails leaves what was at the path before; nothing but the chosen path (and, for
// several images, its numbered siblings) is touched.
struct StudyExportWriteResult
{
    bool ok = false;
    // The files written, in page order.
    QStringList files;
    // Pages laid out (PDF and PNG); 0 for plain text.
    int pages = 0;
};

// The reading font's family the PDF and PNG pages are set in; the toolkit's when empty.
StudyExportWriteResult writeStudyExport(
    const StudyExportDocument &document, const QString &format, const QString &path, const QString &fontFamily = {});

// The plain text, UTF-8.
StudyExportWriteResult writeStudyExportText(const StudyExportDocument &document, const QString &path);
// The document on A4 pages.
StudyExportWriteResult writeStudyExportPdf(const StudyExportDocument &document, const QString &path, const QString &fontFamily);
// One image per A4 page at 1080 px width; "-01", "-02" … before the extension when the
// document takes more than one page.
StudyExportWriteResult writeStudyExportPng(const StudyExportDocument &document, const QString &path, const QString &fontFamily);

// The image width of a PNG page.
inline constexpr int kStudyExportImageWidth = 1080;
