/*
 * Builds catechism documents from the inside out: proofs go into sections, sections into chapters,
 * chapters into a document, which can then be stored as an asset. The builders return plain values
 * and share no state, so a test can combine them freely. They are inline so that several test
 * files can include this header without clashing definitions.
 */
#pragma once

// Small catechisms for the study-path tests: sections with question labels, chapters and
// documents, and the document written as the built-in asset the confession library reads.

#include "models/confession_document.h"
#include "services/assets/asset_source.h"
#include "services/confessions/confession_library_service.h"

#include <QList>
#include <QString>

#include <optional>

// The id serves as the book's name as well. Without a verse the proof names a chapter only, and
// without verseEnd it has no end of range.
inline ConfessionProofText studyPathFixtureProof(
    const QString &bookId, int chapter, std::optional<int> verse, const QString &citation, std::optional<int> verseEnd = std::nullopt)
{
    ConfessionProofText proof;
    proof.book = bookId;
    proof.bookId = bookId;
    proof.chapterStart = chapter;
    proof.verseStart = verse;
    proof.verseEnd = verseEnd;
    proof.citation = citation;
    return proof;
}

// A test that is about labels or counts can leave out the proofs, title and text, since the
// defaults give a complete question and answer.
inline ConfessionSection studyPathFixtureSection(const QString &id, const QString &label, QList<ConfessionProofText> proofs = {},
    const QString &title = QStringLiteral("What is asked?"), const QString &text = QStringLiteral("What is answered."))
{
    ConfessionSection section;
    section.id = id;
    section.label = label;
    section.title = title;
    section.text = text;
    section.proofTexts = std::move(proofs);
    return section;
}

// Sections "<prefix>-<n>" labelled "Q. <n>" for n from `from` to `to`.
inline QList<ConfessionSection> studyPathFixtureQuestions(const QString &prefix, int from, int to)
{
    QList<ConfessionSection> sections;
    // Both ends are included, so "gc", 9, 10 gives gc-9 and gc-10, labelled "Q. 9" and "Q. 10". If
    // `to` is below `from` the list is empty.
    for (int n = from; n <= to; ++n) {
        sections.append(
            studyPathFixtureSection(prefix + QLatin1Char('-') + QString::number(n), QStringLiteral("Q. ") + QString::number(n)));
    }
    return sections;
}

inline ConfessionChapter studyPathFixtureChapter(int number, const QString &label, const QString &title, QList<ConfessionSection> sections)
{
    ConfessionChapter chapter;
    chapter.number = number;
    chapter.label = label;
    chapter.title = title;
    for (ConfessionSection &section : sections) {
        // Sections are built without a chapter, so they get its number here, before the list is
        // moved into the chapter. The list was passed by value, so the caller's sections keep
        // theirs.
        section.chapter = number;
    }
    chapter.sections = std::move(sections);
    return chapter;
}

inline ConfessionDocument studyPathFixtureDocument(
    const QString &id, QList<ConfessionChapter> chapters, const QString &kind = QStringLiteral("catechism"))
{
    ConfessionDocument document;
    document.meta.id = id;
    // The id doubles as the title, so a test that looks at the title will find the id there.
    document.meta.title = id;
    document.meta.kind = kind;
    document.chapters = std::move(chapters);
    return document;
}

// Puts the document where the library reads the built-in document of its id.
inline void addStudyPathFixtureAsset(FakeAssetSource &assets, const ConfessionDocument &document)
{
    // The path comes from the library's own entry, so the document's id has to be one the library
    // bundles. An invented id has no entry and stops at the assertion.
    const std::optional<ConfessionLibraryEntry> entry = ConfessionLibraryService::bundledEntryById(document.meta.id);
    Q_ASSERT(entry);
    assets.add(entry->assetPath, QByteArray::fromStdString(document.toJson().dump()));
}
