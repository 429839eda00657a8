#pragma once

#include "utils/json.h"

#include <QList>
#include <QString>

// One article, question or paragraph of a confession or catechism.
struct ConfessionSection
{
    QString id; // unique within the document; the "section" of links
    QString label;
    QString title;
    int chapter = 0;
    int section = 0;
    QString text; // the original wording
};

struct ConfessionChapter
{
    int number = 0;
    QString label;
    QString title;
    QList<ConfessionSection> sections;
};

struct ConfessionMeta
{
    QString id;
    QString title;
};

// A creed, confession or catechism as its document file gives it: the metadata and the
// chapters of sections the daily catechism reads. Every key of the file is optional
// (a missing key or null takes the empty default); a key of the wrong JSON type fails
// the whole document with JsonDecodeError.
struct ConfessionDocument
{
    ConfessionMeta meta;
    QList<ConfessionChapter> chapters;

    static ConfessionDocument fromJson(const Json &json);

    // Every section of every chapter, in reading order.
    QList<ConfessionSection> sections() const;
    // The section's own title when not blank, else its chapter's title, else the
    // chapter's label, else "".
    QString headingFor(const ConfessionSection &section) const;
};
