/*
 * Pins the stored form of a markup: which keys are written and in what order, what reading
 * forgives, and what it refuses. A mark is written with toJson and read with fromJson, and the
 * tests compare records and bytes so that neither direction can drift alone. The type and style
 * keys work as a pair, because the newer types are stored as an older base type with their real
 * name in the style. Reading is lenient about unknown type and animation names but strict about
 * missing keys and wrong value types.
 */
#include "models/markup.h"
#include "test_support.h"

#include <gtest/gtest.h>

using TestSupport::json;

namespace {

// Builds a mark with most optional fields filled, for the round trip and copy tests. The passage
// id and the style stay unset: one test expects a null passage id, and the style has to be free
// for the type tests.
Markup readerMark()
{
    Markup mark;
    mark.id = QStringLiteral("mark_1");
    mark.type = MarkupType::highlight;
    mark.color = QStringLiteral("#FFEB3B");
    mark.createdAt = 1700000000000;
    TextSelection selection;
    selection.startIndex = 4;
    selection.endIndex = 31;
    selection.text = QStringLiteral("God so loved the world");
    selection.verseIndex = 15;
    selection.verseEndIndex = 16;
    selection.startWordIndex = 1;
    selection.endWordIndex = 5;
    selection.verseWordCounts = QList<int>{25, 22};
    mark.selection = selection;
    mark.position = TextPosition{4, 31};
    mark.label = QStringLiteral("love");
    mark.animation = MarkupAnimation::glowPulse;
    // True, the opposite of the default, so that the copy test can tell an explicit false from a
    // value left out.
    mark.fill = true;
    mark.translationId = QStringLiteral("web");
    mark.bookId = QStringLiteral("john");
    mark.chapter = 3;
    mark.chapterVerseCount = 36;
    return mark;
}

} // namespace

// Unset fields are written as null instead of being left out, so a bare mark has the same nineteen
// keys as a full one. The fill flag and the translation id have defaults, false and "kjv", and are
// written with those.
TEST(Markup, WritesAllNineteenKeysInOrder)
{
    Markup mark;
    mark.id = QStringLiteral("mark_2");
    mark.type = MarkupType::circle;
    mark.color = QStringLiteral("red");
    mark.createdAt = 5;
    EXPECT_EQ(toJsonBytes(mark.toJson()),
        QByteArrayLiteral(R"({"id":"mark_2","passageId":null,"type":"circle","color":"red","createdAt":5,)"
                          R"("selection":null,"connectedSelection":null,"connectedLabel":null,"position":null,)"
                          R"("startPosition":null,"endPosition":null,"label":null,"style":null,"animation":null,)"
                          R"("fill":false,"translationId":"kjv","bookId":null,"chapter":null,"chapterVerseCount":null})"));

    // The selection is an object with its own key order, so it is checked apart from the mark that
    // holds it.
    const Json selection = readerMark().selection->toJson();
    EXPECT_EQ(toJsonBytes(selection),
        QByteArrayLiteral(R"({"startIndex":4,"endIndex":31,"text":"God so loved the world","verseIndex":15,)"
                          R"("verseEndIndex":16,"startWordIndex":1,"endWordIndex":5,"verseWordCounts":[25,22]})"));
}

TEST(Markup, ReaderMarkRoundTrips)
{
    const Markup mark = readerMark();
    const Json written = mark.toJson();
    EXPECT_TRUE(written["passageId"].is_null());
    EXPECT_EQ(written["bookId"], "john");
    EXPECT_EQ(Markup::fromJson(written), mark);
    // Writing the record a second time must give the same bytes, which also catches a change that
    // record equality would not notice, such as a different key order.
    EXPECT_EQ(toJsonBytes(Markup::fromJson(written).toJson()), toJsonBytes(written));
}

TEST(Markup, NewerTypesTravelAsBaseTypeAndStyle)
{
    struct Case
    {
        MarkupType type;
        const char *wireType;
    };
    // Each pair gives a newer type and the base type it is stored under. A reader that knows just
    // the base types still finds a type it can draw.
    for (const Case &c : std::vector<Case>{{MarkupType::doubleUnderline, "underline"}, {MarkupType::strike, "underline"},
             {MarkupType::doubleBox, "box"}, {MarkupType::italic, "bold"}, {MarkupType::large, "bold"}}) {
        Markup mark = readerMark();
        mark.type = c.type;
        // The style key is needed for the type's own name, so the mark must bring no style of its
        // own.
        mark.style = std::nullopt;
        const Json written = mark.toJson();
        EXPECT_EQ(written["type"], c.wireType) << qPrintable(toString(c.type));
        EXPECT_EQ(written["style"], ss(markupTypeName(c.type)));
        const Markup read = Markup::fromJson(written);
        EXPECT_EQ(read.type, c.type);
        // The style that carried the type is used up in reading. If it stayed, the mark would not
        // equal the one that was written.
        EXPECT_FALSE(read.style.has_value());
    }

    // A base type keeps its own style.
    Markup styled = readerMark();
    styled.style = QStringLiteral("wavy");
    EXPECT_EQ(styled.toJson()["style"], "wavy");
    EXPECT_EQ(Markup::fromJson(styled.toJson()).style, QStringLiteral("wavy"));

    // One stored pair of type and style, with the type and style that reading should give.
    struct Read
    {
        const char *type;
        const char *style; // null for none
        MarkupType expectedType;
        std::optional<QString> expectedStyle;
    };
    // The style replaces the type just when its base equals the stored type: "box" with
    // "doubleBox" reads as doubleBox, while "underline" with "doubleBox" stays underline and loses
    // the style. An unknown type becomes highlight, and a newer type name stored directly is also
    // accepted. A style that names no type, like "thin", is kept as it is.
    for (const Read &r : std::vector<Read>{
             {"underline", "doubleBox", MarkupType::underline, std::nullopt}, // bases differ, style dropped
             {"box", "italic", MarkupType::box, std::nullopt},
             {"box", "doubleBox", MarkupType::doubleBox, std::nullopt},
             {"strike", nullptr, MarkupType::strike, std::nullopt},
             {"sparkle", nullptr, MarkupType::highlight, std::nullopt},
             {"sparkle", "strike", MarkupType::highlight, std::nullopt},
             {"ink", "thin", MarkupType::ink, QStringLiteral("thin")},
         }) {
        // The type here is a placeholder, since each row overwrites it before reading.
        Json stored = json(R"({"id":"m","type":"x","color":"c","createdAt":1})");
        stored["type"] = r.type;
        stored["style"] = r.style ? Json(r.style) : Json(nullptr);
        const Markup read = Markup::fromJson(stored);
        EXPECT_EQ(read.type, r.expectedType) << r.type << "/" << (r.style ? r.style : "null");
        EXPECT_EQ(read.style, r.expectedStyle) << r.type << "/" << (r.style ? r.style : "null");
    }
    EXPECT_EQ(toString(MarkupType::strike), QStringLiteral("MarkupType.strike"));
    EXPECT_EQ(toString(MarkupAnimation::doubleAnts), QStringLiteral("MarkupAnimation.doubleAnts"));
}

TEST(Markup, DefaultsAndLenientNames)
{
    // A null fill or translation id counts as absent and gets its default, though a value of
    // another type would throw.
    const Markup minimal
        = Markup::fromJson(json(R"({"id":"m","type":"circle","color":"c","createdAt":1,"fill":null,"translationId":null})"));
    EXPECT_FALSE(minimal.fill);
    EXPECT_EQ(minimal.translationId, QStringLiteral("kjv"));
    EXPECT_FALSE(minimal.animation.has_value());
    EXPECT_FALSE(minimal.selection.has_value());

    // An unknown animation name reads as none, which is a set value, unlike the missing key above
    // that leaves the animation unset.
    const Markup unknownAnimation = Markup::fromJson(json(R"({"id":"m","type":"circle","color":"c","createdAt":1,"animation":"spin"})"));
    EXPECT_EQ(unknownAnimation.animation, MarkupAnimation::none);
    const Markup glow = Markup::fromJson(json(R"({"id":"m","type":"circle","color":"c","createdAt":1,"animation":"glow"})"));
    EXPECT_EQ(glow.animation, MarkupAnimation::glow);
}

TEST(Markup, StrictFailures)
{
    // The first three rows each lack a required key. The others hold a value of the wrong kind or
    // an incomplete nested object: 1.0 is refused as a creation time because it is not an integer,
    // and one text among the verse word counts spoils the whole mark.
    const std::vector<const char *> bad = {
        R"({"type":"circle","color":"c","createdAt":1})",
        R"({"id":"m","color":"c","createdAt":1})",
        R"({"id":"m","type":"circle","createdAt":1})",
        R"({"id":"m","type":"circle","color":"c","createdAt":1.0})",
        R"({"id":"m","type":"circle","color":"c","createdAt":1,"fill":"yes"})",
        R"({"id":"m","type":"circle","color":"c","createdAt":1,"position":{"start":1}})",
        R"({"id":"m","type":"circle","color":"c","createdAt":1,"selection":{"startIndex":0,"endIndex":1,"verseIndex":0}})",
        R"({"id":"m","type":"circle","color":"c","createdAt":1,"selection":{"startIndex":0,"endIndex":1,"text":"a","verseIndex":0,"verseWordCounts":[3,"4"]}})",
        R"({"id":"m","type":"circle","color":"c","createdAt":1,"connectedSelection":{"startIndex":"0","endIndex":1,"text":"a","verseIndex":0}})",
    };
    for (const char *text : bad) {
        EXPECT_THROW(Markup::fromJson(json(text)), JsonDecodeError) << text;
    }
}

TEST(Markup, CopyWith)
{
    const Markup mark = readerMark();
    // Both a new label and the clear flag are given, and clearing wins. The flag exists because
    // leaving the label out means keeping it.
    const Markup cleared = mark.copyWith({.label = QStringLiteral("new"), .clearLabel = true});
    EXPECT_FALSE(cleared.label.has_value());

    // The starting mark has fill set to true, so false must be recognised as a given value and not
    // taken for an omitted one.
    const Markup changed = mark.copyWith({.type = MarkupType::box,
        .color = QStringLiteral("blue"),
        .label = QStringLiteral("new"),
        .animation = MarkupAnimation::ants,
        .fill = false});
    EXPECT_EQ(changed.type, MarkupType::box);
    EXPECT_EQ(changed.color, QStringLiteral("blue"));
    EXPECT_EQ(changed.label, QStringLiteral("new"));
    EXPECT_EQ(changed.animation, MarkupAnimation::ants);
    EXPECT_FALSE(changed.fill);
    // Everything else is copied.
    EXPECT_EQ(changed.selection, mark.selection);
    EXPECT_EQ(changed.createdAt, mark.createdAt);
    EXPECT_EQ(changed.bookId, mark.bookId);
    EXPECT_EQ(changed.chapterVerseCount, mark.chapterVerseCount);
    EXPECT_EQ(changed.translationId, mark.translationId);

    // With nothing given the copy equals its source.
    EXPECT_EQ(mark.copyWith({}), mark);
}
