#pragma once

#include <QString>

class BibleHeadingService;

// A verse's text without the section heading or superscription in front of it, trimmed:
// what a verse card shows. Uses the app's heading service unless given another.
QString stripShareCardHeading(const QString &text, const QString &bookId, int chapter, const QString &translationId, int verse,
    const BibleHeadingService *headings = nullptr);
