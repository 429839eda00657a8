#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// One converted translation as the generator holds it before writing: verse texts ready
// for display plus the layout marks that go into the paragraph sidecar.

// Characters [start, end) of word number `word` (counted from 0 in the verse body) are
// set in small capitals.
struct SmallCapsRun
{
    int word = 0;
    int start = 0;
    int end = 0;
};

// A poetic line starts at word number `wordIndex` with indent `level` (0: no indent).
struct PoeticLine
{
    int wordIndex = 0;
    int level = 0;
};

struct GeneratedVerse
{
    int number = 0;
    QString text;
    std::optional<QString> note;
    bool paragraphStart = false;
    bool poetry = false;
    QList<PoeticLine> lines;
    QList<SmallCapsRun> smallCaps;
};

struct GeneratedChapter
{
    int number = 0;
    QList<GeneratedVerse> verses;
};

struct GeneratedBook
{
    QString id;
    QString name;
    QString abbreviation;
    QString testament;
    int order = 0;
    QList<GeneratedChapter> chapters;
};

// A file the conversion read, for the manifest.
struct SourceInput
{
    QString path;
    QString sha256;
};

struct GeneratedTranslation
{
    QString id;
    QString name;
    // Where the text came from ("sword-text-kjv 14.3-1, module engKJV2006eb 14.3").
    QString source;
    QList<GeneratedBook> books;
    // Whether the source carries paragraph or poetry marks at all; without them no
    // sidecar is written.
    bool hasLayoutMarks = true;
    // Where the edition's numbering or content needed a decision (versification,
    // omitted verses), one line each, for the generator's report and the manifest.
    QStringList notes;
    QList<SourceInput> inputs;
};
