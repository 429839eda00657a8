#pragma once

#include "models/bible_mark_models.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// One converted translation as the generator holds it before writing: verse texts ready
// for display plus the layout marks that go into the paragraph sidecar.

struct GeneratedVerse
{
    int number = 0;
    QString text;
    std::optional<QString> note = {};
    bool paragraphStart = false;
    bool poetry = false;
    QList<PoeticLine> lines = {};
    QList<SmallCapsRun> smallCaps = {};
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
