// The why sheet over the generated confession documents and the built-in KJV: a catechism
// question's proof texts, the documents that cite them, and their verse text.

#include "features/review/presentation/widgets/quiz_why_sheet.h"

#include "offline_confession_library.h"
#include "services/assets/asset_source.h"
#include "shared/widgets/elided_text_label.h"
#include "test_support.h"
#include "ui_test_support.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QLabel>

// Searches the catechism for a question that suits the test, then compares the sheet with that
// question, so no question number is written down here. The search and the sheet use the same
// library.
TEST(QuizWhySheetData, ACatechismQuestionShowsItsProofTextsAndTheDocumentsCitingThem)
{
    const QString root = TestSupport::generatedAssetRoot();
    // The documents are generated separately, so a build without them skips this case instead of
    // failing it.
    if (!QFile::exists(root + QStringLiteral("/assets/confessions/heidelberg_catechism.json"))) {
        GTEST_SKIP() << "the confession documents were not generated";
    }
    FileAssetSource assets({root});
    OfflineConfessionLibrary offline(assets);
    const ConfessionDocument heidelberg = TestSupport::runTask(offline.library.loadDocument(QStringLiteral("heidelberg-catechism")));

    // A question whose first proof reference the verse index also finds under that question.
    std::optional<ConfessionSection> picked;
    std::optional<QuizVerseRef> first;
    for (const ConfessionSection &section : heidelberg.sections()) {
        const QList<QuizVerseRef> refs = sectionProofRefs(section);
        // At least two references, so that the sheet has more than one passage to lay out.
        if (refs.size() < 2) {
            continue;
        }
        const QList<ConfessionDocumentMatch> matches
            = TestSupport::runTask(offline.library.findDocumentsForVerse(refs[0].book, refs[0].chapter, refs[0].verse));
        // Both the document and the section must match, because other documents may cite the same
        // verse.
        const bool citesIt = std::any_of(matches.begin(), matches.end(), [&](const ConfessionDocumentMatch &m) {
            return m.document.meta.id == heidelberg.meta.id
                && std::any_of(m.sections.begin(), m.sections.end(), [&](const ConfessionSection &s) { return s.id == section.id; });
        });
        if (citesIt) {
            picked = section;
            first = refs[0];
            break;
        }
    }
    // An assertion that stops the test, since `picked` and `first` are dereferenced further down.
    ASSERT_TRUE(picked) << "no question of the catechism is found by its own first proof text";

    // Only the verse lines still come from this loader, as the three other operations are replaced
    // below.
    QuizWhyLoader loader = quizWhyLoaderFrom(nullptr, nullptr, QStringLiteral("kjv"));
    ConfessionLibraryService *library = &offline.library;
    // Captures a plain pointer. `offline` is declared before the page, so it outlives the sheet
    // that calls this.
    loader.documentsForVerse
        = [library](QString bookId, int chapter, int verse) { return library->findDocumentsForVerse(std::move(bookId), chapter, verse); };
    // The ids are taken by value because the coroutine may be suspended while the document loads,
    // and a reference could dangle by then. An unknown section gives an empty optional.
    loader.loadSection = [library](QString documentId, QString sectionId) -> Task<std::optional<QuizWhyOwnSection>> {
        const ConfessionDocument document = co_await library->loadDocument(documentId);
        const std::optional<ConfessionSection> section = document.sectionById(sectionId);
        co_return section ? std::optional<QuizWhyOwnSection>(QuizWhyOwnSection{document, *section}) : std::nullopt;
    };
    // Installed commentaries are not part of this fixture: the theologians say so.
    loader.commentariesForVerse = [](QuizVerseRef) -> Task<QList<CommentaryEntry>> { co_return QList<CommentaryEntry>{}; };

    ReviewCard card;
    // The document and section come from the link alone. The exercise is empty, so the passages
    // are the section's own proof texts.
    card.link = QStringLiteral("/confessions/heidelberg-catechism?section=") + picked->id;
    const QuizWhySource source = QuizWhySource::fromCard(card, SentenceExercise{}, StudyLanguage::en);
    ASSERT_TRUE(source.hasSection());
    TestSupport::PalettePage page;
    auto *sheet = new QuizWhySheet(QStringLiteral("comfort"), nullptr, source, loader, {}, StudyLanguage::en, &page);
    page.resize(420, 900);
    sheet->resize(420, 900);
    page.show();
    // The parts arrive as their tasks finish, so the widgets are looked up afresh on each poll.
    // `all_of` is true for an empty list, hence the separate checks that rows and passages exist.
    TestSupport::waitFor([&] {
        const QList<ElidedTextLabel *> rows = sheet->findChildren<ElidedTextLabel *>(QStringLiteral("sectionRow"));
        const QList<QuizWhyPassageView *> passages = sheet->findChildren<QuizWhyPassageView *>();
        return !rows.isEmpty() && !passages.isEmpty()
            && std::all_of(passages.begin(), passages.end(), [](QuizWhyPassageView *p) { return !p->verseText().isEmpty(); });
    });
    QStringList headings;
    for (QuizWhyHeading *heading : sheet->findChildren<QuizWhyHeading *>()) {
        headings.append(heading->text());
    }
    // `value(0)` gives an empty string when there are no headings, so the check fails instead of
    // crashing.
    EXPECT_EQ(headings.value(0), QStringLiteral("PROOF TEXTS"));
    const QList<QuizWhyPassageView *> passages = sheet->findChildren<QuizWhyPassageView *>();
    // The sheet shows at most three passages: two references give 2, five give 3.
    EXPECT_EQ(passages.size(), std::min<qsizetype>(3, sectionProofRefs(*picked).size()));
    EXPECT_TRUE(passages.first()->verseText().startsWith(QString::number(first->verse) + QLatin1Char(' ')))
        << passages.first()->verseText().toStdString();
    // The question itself leads the creeds and confessions.
    const QList<QLabel *> captions = sheet->findChildren<QLabel *>(QStringLiteral("documentCaption"));
    ASSERT_FALSE(captions.isEmpty());
    EXPECT_TRUE(captions.first()->text().startsWith(QStringLiteral("HC · ")));
    EXPECT_EQ(sheet->findChildren<ElidedTextLabel *>(QStringLiteral("sectionRow")).first()->text(), quizWhyRowText(heidelberg, *picked));
    TestSupport::grabBoth(&page, QStringLiteral("quiz_why_sheet_heidelberg"));
}
