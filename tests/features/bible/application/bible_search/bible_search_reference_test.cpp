/*
 * Checks that text typed for a search is read as a Bible reference when it names a book of the
 * translation. The parser works on book data that must be loaded beforehand and does not load it
 * itself, so the test loads the KJV between a failing call and the passing ones. A table then runs
 * through verses, ranges, chapters, bare books and texts that are no reference.
 */
#include "features/bible/application/bible_search/bible_search_reference.h"

#include "services/bible/bible_json_service.h"

#include "bible_search_fixture.h"
#include "test_support.h"

#include <gtest/gtest.h>

namespace {

// An empty reference means the text must not be recognised; the label is then ignored.
struct ReferenceCase
{
    const char16_t *typed;
    std::optional<BibleSearchReference> reference;
    const char16_t *label;
};

// A single verse is stored as a range with first equal to last; a whole chapter leaves both empty.
BibleSearchReference chapterReference(
    const char *bookId, const char *name, int chapter, std::optional<int> first = {}, std::optional<int> last = {})
{
    return BibleSearchReference{QString::fromLatin1(bookId), QString::fromLatin1(name), chapter, first, last, false};
}

// A bare book name points to chapter 1, and the last flag sets it apart from a typed chapter 1.
BibleSearchReference bookOnlyReference(const char *bookId, const char *name)
{
    return BibleSearchReference{QString::fromLatin1(bookId), QString::fromLatin1(name), 1, std::nullopt, std::nullopt, true};
}

} // namespace

TEST(BibleSearchReferenceTest, TypedReferencesAreRecognisedInTheTranslationsBooks)
{
    FakeAssetSource assets;
    BibleSearchFixture::addTranslation(assets, QStringLiteral("kjv"), BibleSearchFixture::canonSample(), {});
    BibleJsonService texts(BibleJsonService::Deps{&assets});
    EXPECT_FALSE(parseBibleSearchReference(QStringLiteral("John 3:16"), QStringLiteral("kjv"), texts)) << "no index loaded";
    TestSupport::runTask(texts.loadBibleData(QStringLiteral("kjv")));

    // Jude has one chapter, so the number after it is read as a verse: Jude 5 is 1:5. John 30 and
    // John 0 lie outside John's 21 chapters, and a range of chapters is not accepted.
    const ReferenceCase cases[] = {
        {u"John 3:16", chapterReference("john", "John", 3, 16, 16), u"John 3:16"},
        {u"  john 3:16-18 ", chapterReference("john", "John", 3, 16, 18), u"John 3:16\u201318"},
        {u"John 3", chapterReference("john", "John", 3), u"John 3"},
        {u"Jude 5", chapterReference("jude", "Jude", 1, 5, 5), u"Jude 1:5"},
        {u"John 30", std::nullopt, u""},
        {u"John 0", std::nullopt, u""},
        {u"John 3-4", std::nullopt, u""},
        {u"Genesis", bookOnlyReference("genesis", "Genesis"), u"Genesis"},
        {u"John", bookOnlyReference("john", "John"), u"John"},
        {u"Revelations", bookOnlyReference("revelation", "Revelation"), u"Revelation"},
        {u"Psalm", bookOnlyReference("psalms", "Psalms"), u"Psalms"},
        {u"1 John", bookOnlyReference("1-john", "1 John"), u"1 John"},
        {u"Ps", std::nullopt, u""},
        {u"3:16", std::nullopt, u""},
        {u"grace", std::nullopt, u""},
        {u"", std::nullopt, u""},
    };
    for (const ReferenceCase &c : cases) {
        const QString typed = QString::fromUtf16(c.typed);
        SCOPED_TRACE(typed.toStdString());
        const auto reference = parseBibleSearchReference(typed, QStringLiteral("KJV"), texts);
        EXPECT_EQ(reference, c.reference);
        if (reference) {
            EXPECT_EQ(reference->label(), QString::fromUtf16(c.label));
        }
    }
    // A translation whose index is not loaded reads the KJV's books.
    EXPECT_EQ(parseBibleSearchReference(QStringLiteral("John 3"), QStringLiteral("web"), texts), chapterReference("john", "John", 3));
}
