#pragma once

// Small confession documents for the quiz's tests: one chapter of numbered questions, each
// a sentence of several words with its label, so every section makes a quiz card.

#include "models/confession_document.h"

#include <QString>

inline ConfessionDocument confessionQuizFixture(const QString &id, int questions, const QString &kind = QStringLiteral("catechism"))
{
    static const char *const kWords[]
        = {"grace", "faith", "mercy", "glory", "covenant", "promise", "wisdom", "truth", "peace", "hope", "light", "word"};
    ConfessionDocument document;
    document.meta.id = id;
    document.meta.title = QStringLiteral("The %1 Catechism").arg(id);
    document.meta.kind = kind;
    ConfessionChapter chapter;
    chapter.number = 1;
    chapter.title = QStringLiteral("Questions");
    for (int i = 1; i <= questions; ++i) {
        ConfessionSection section;
        section.id = QStringLiteral("q%1").arg(i);
        section.label = QStringLiteral("Q. %1").arg(i);
        section.title = QStringLiteral("Question %1").arg(i);
        const QString word = QString::fromLatin1(kWords[(i - 1) % 12]);
        section.text
            = QStringLiteral("The church confesses that the %1 of God abides with his people in every age number %2.").arg(word).arg(i);
        chapter.sections.append(section);
    }
    document.chapters.append(chapter);
    return document;
}
