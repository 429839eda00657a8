// The compare screen's sides: the defaults and fallbacks of `a` and `b`, independent
// section choices, a document change resetting its side, the swap carrying the choices,
// and the line over the columns.

#include "features/confessions/application/confession_compare.h"

#include <gtest/gtest.h>

namespace {

// A section's id joins the document id and the label, as in "wsc-Q. 1", so ids stay distinct
// between documents. The chapter is appended even without labels, so "empty" has one chapter that
// holds no sections.
ConfessionDocument compareDocument(const QString &id, const QStringList &labels)
{
    ConfessionDocument document;
    document.meta.id = id;
    document.meta.title = QStringLiteral("Title of ") + id;
    ConfessionChapter chapter;
    for (const QString &label : labels) {
        ConfessionSection section;
        section.id = id + QLatin1Char('-') + label;
        section.label = label;
        section.text = QStringLiteral("Text of ") + label;
        chapter.sections.append(section);
    }
    document.chapters.append(chapter);
    return document;
}

// The order is part of the tests: the first entry is the left default, the second the right one,
// and "empty" sits last at index 2.
QList<ConfessionDocument> library()
{
    return {compareDocument("wsc", {"Q. 1", "Q. 2"}), compareDocument("wcf", {"Chapter I", "Chapter II"}), compareDocument("empty", {})};
}

} // namespace

TEST(ConfessionCompare, DefaultsAndFallbacks)
{
    ConfessionCompareState state;
    EXPECT_FALSE(state.isHydrated());
    state.hydrate(library(), std::nullopt, std::nullopt);
    EXPECT_EQ(state.left().meta.id, QStringLiteral("wsc"));
    EXPECT_EQ(state.right().meta.id, QStringLiteral("wcf"));
    // With nothing chosen, each side contributes the label of its first section.
    EXPECT_EQ(state.combinedHeader(), QStringLiteral("Q. 1  /  Chapter I"));

    // Hydrating a second time replaces both sides, so nothing of the earlier defaults carries
    // over.
    state.hydrate(library(), QStringLiteral("nothing"), QStringLiteral("empty"));
    EXPECT_EQ(state.left().meta.id, QStringLiteral("wsc")) << "an id that names nothing falls back";
    EXPECT_EQ(state.right().meta.id, QStringLiteral("empty"));
    EXPECT_EQ(state.combinedHeader(), QStringLiteral("Q. 1  /  ")) << "the side without sections is empty";

    // A list of one: both sides show it.
    ConfessionCompareState single;
    // The right side's default is the second entry. With one document that index is held to 0, so
    // both sides end up on the same one.
    single.hydrate({compareDocument("wsc", {"Q. 1"})}, std::nullopt, std::nullopt);
    EXPECT_EQ(single.right().meta.id, QStringLiteral("wsc"));
    // The result is an index: 7 is beyond a list of three and becomes 2, while an empty list has
    // no valid index and gives -1.
    EXPECT_EQ(ConfessionCompareState::byId(library(), std::nullopt, 7), 2) << "the fallback is held to the list";
    EXPECT_EQ(ConfessionCompareState::byId({}, QStringLiteral("wsc"), 0), -1);
}

TEST(ConfessionCompare, SectionsChoicesTheSwapAndAnotherDocument)
{
    ConfessionCompareState state;
    // Using one document on both sides proves that a section choice belongs to its side and not to
    // the document.
    state.hydrate(library(), QStringLiteral("wsc"), QStringLiteral("wsc"));
    state.chooseLeftSection(QStringLiteral("wsc-Q. 2"));
    EXPECT_EQ(state.combinedHeader(), QStringLiteral("Q. 2  /  Q. 1")) << "one document, two independent choices";

    state.swap();
    EXPECT_EQ(state.rightSection(), std::optional<QString>(QStringLiteral("wsc-Q. 2")));
    EXPECT_EQ(state.combinedHeader(), QStringLiteral("Q. 1  /  Q. 2"));

    // After the swap the right side holds "Q. 2". Choosing the same on the left gives both sides a
    // choice, so the next step can show which of them is reset.
    state.chooseLeftSection(QStringLiteral("wsc-Q. 2"));
    state.chooseRight(QStringLiteral("wcf"));
    EXPECT_FALSE(state.rightSection()) << "another document starts at its first section";
    EXPECT_EQ(state.leftSection(), std::optional<QString>(QStringLiteral("wsc-Q. 2"))) << "the other side keeps its choice";

    ConfessionCompareState bare;
    bare.hydrate(library(), QStringLiteral("empty"), QStringLiteral("empty"));
    EXPECT_EQ(bare.combinedHeader(), QString()) << "no line when both sides have no sections";
}

TEST(ConfessionCompare, Labels)
{
    ConfessionSection section;
    // Without a title the label stands alone, with no trailing separator.
    section.label = QStringLiteral("Q. 1");
    EXPECT_EQ(confessionCompareSectionLabel(section), QStringLiteral("Q. 1"));
    section.title = QStringLiteral("Man's chief end");
    EXPECT_EQ(confessionCompareSectionLabel(section), QStringLiteral("Q. 1 · Man's chief end"));
    ConfessionMeta meta;
    meta.title = QStringLiteral("Westminster Shorter Catechism");
    // The abbreviation is still empty here, so the title is used; once it is set it takes the
    // title's place.
    EXPECT_EQ(confessionCompareDocumentLabel(meta), meta.title);
    meta.abbreviation = QStringLiteral("WSC");
    EXPECT_EQ(confessionCompareDocumentLabel(meta), QStringLiteral("WSC"));
}
