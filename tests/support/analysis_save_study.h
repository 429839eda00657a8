#pragma once

// A study for tests of saving analyses: the store over one scripted "kjv" (John 3, Numbers
// 21 and Romans 5, each with a few verses, and their books in the index), kept in memory,
// and an analysis history in memory.

#include "memory_study_repository.h"
#include "scripted_bible_text.h"
#include "services/analysis/analysis_activity_store.h"
#include "services/preferences/preference_store.h"
#include "services/study/bible_study_store.h"
#include "services/study/note_document.h"
#include "test_support.h"

struct AnalysisSaveStudy
{
    MemoryPreferenceStore prefs;
    ScriptedBibleText text;
    MemoryStudyRepository repository;
    BibleStudyStore store{BibleStudyStoreDeps{&repository, nullptr, nullptr, nullptr, &prefs, &text}};
    AnalysisActivityStore activity{&prefs};

    AnalysisSaveStudy()
    {
        for (const auto &[id, name] : {std::pair{"john", "John"}, std::pair{"numbers", "Numbers"}, std::pair{"romans", "Romans"}}) {
            BibleBookMeta book;
            book.id = QString::fromLatin1(id);
            book.name = QString::fromLatin1(name);
            text.index.books.append(book);
        }
        text.chapters.insert(
            QStringLiteral("kjv:john:3"), {{14, "And as Moses lifted up the serpent"}, {16, "For God so loved the world"}});
        text.chapters.insert(QStringLiteral("kjv:numbers:21"), {{5, "And the people spake"}, {9, "And Moses made a serpent of brass"}});
        text.chapters.insert(QStringLiteral("kjv:romans:5"), {{8, "But God commendeth his love"}, {9, "Much more then"}, {10, "For if"}});
        TestSupport::runTask(store.initialize());
    }

    // The note of John 3:16's study passage.
    std::optional<StudyNote> note() const { return store.getNoteForPassage(QStringLiteral("john_3_16")); }
    QList<NoteBlock> noteBlocks() const { return note() ? NoteDocument::decode(note()->content).blocks : QList<NoteBlock>(); }
    // "<from>-><to>:<type>:<note>" of each link.
    QStringList links() const
    {
        QStringList out;
        for (const ReferenceLink &link : store.currentSnapshot().references) {
            out << link.fromPassageId + QStringLiteral("->") + link.toPassageId + QLatin1Char(':') + referenceTypeName(link.type)
                    + QLatin1Char(':') + link.note.value_or(QString());
        }
        return out;
    }
};
