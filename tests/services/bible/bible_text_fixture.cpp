/*
 * Builds a cut-down translation as in-memory JSON and registers it with a fake asset source, so
 * that tests can load it by asset path. Two private helpers shape verses and books, the builders
 * fill them with text, and addKjv serializes the index and the three books under one root. The
 * builders keep no state, so each call returns a fresh value.
 */
#include "bible_text_fixture.h"

namespace BibleTextFixture {

namespace {

Json verse(int number, const QString &text)
{
    return Json{{"number", number}, {"text", ss(text)}};
}

// Takes the chapters by value and moves them into the result, so a caller can pass a temporary
// array without copying it.
Json book(const char *id, const char *name, const QString &translation, Json chapters)
{
    return Json{{"id", id}, {"name", name}, {"translation", ss(translation)}, {"chapters", std::move(chapters)}};
}

} // namespace

Json kjvIndex()
{
    // The chapter counts and order numbers describe the full books, not this data: John claims 21
    // chapters but its book holds two, so a test must not walk up to chapterCount.
    return Json{{"id", "kjv"}, {"translation", "KJV"},
        {"books",
            Json::array({
                Json{{"id", "psalms"}, {"name", "Psalms"}, {"abbreviation", "Ps"}, {"testament", "OT"}, {"order", 19},
                    {"chapterCount", 150}},
                Json{{"id", "john"}, {"name", "John"}, {"abbreviation", "Jn"}, {"testament", "NT"}, {"order", 43}, {"chapterCount", 21}},
                Json{{"id", "jude"}, {"name", "Jude"}, {"abbreviation", "Jud"}, {"testament", "NT"}, {"order", 65}, {"chapterCount", 1}},
            })}};
}

// The argument changes only the translation label; the verse text stays the same whatever is
// passed.
Json johnBook(const QString &translation)
{
    Json chapter1 = Json{{"number", 1},
        {"verses",
            Json::array({verse(1, QStringLiteral("In the beginning was the Word, and the Word was with God, and the Word was God.")),
                verse(2, QStringLiteral("The same was in the beginning with God."))})}};
    // Numbers and array positions differ on purpose of lookup by "number": chapter 3 sits at
    // position 1 and verse 15 at position 0. Verse 19 exists but holds only blanks.
    Json chapter3 = Json{{"number", 3},
        {"verses",
            Json::array({verse(15, QStringLiteral("That whosoever believeth in him should not perish, but have eternal life.")),
                verse(16, kJohn316), verse(17, kJohn317), verse(18, kJohn318), verse(19, QStringLiteral("   "))})}};
    return book("john", "John", translation, Json::array({chapter1, chapter3}));
}

Json psalmsBook()
{
    // Verses 1 and 3 both open with bracketed text followed by a body, so the bracket form is not
    // confined to the first verse.
    Json chapter23 = Json{{"number", 23},
        {"verses",
            Json::array({verse(1, QStringLiteral("[A Psalm of David.] The LORD is my shepherd; I shall not want.")),
                verse(2, QStringLiteral("He maketh me to lie down in green pastures: he leadeth me beside the still waters.")),
                verse(3, QStringLiteral("[Heading] He restoreth my soul."))})}};
    Json chapter117 = Json{{"number", 117},
        {"verses",
            Json::array({verse(1, QStringLiteral("O praise the LORD, all ye nations: praise him, all ye people.")),
                verse(2, QStringLiteral("For his merciful kindness is great toward us."))})}};
    return book("psalms", "Psalms", QStringLiteral("KJV"), Json::array({chapter23, chapter117}));
}

Json judeBook()
{
    Json chapter1 = Json{{"number", 1},
        {"verses",
            Json::array({verse(1, QStringLiteral("Jude, the servant of Jesus Christ, and brother of James.")),
                verse(2, QStringLiteral("Mercy unto you, and peace, and love, be multiplied.")),
                verse(3, QStringLiteral("Beloved, when I gave all diligence to write unto you."))})}};
    return book("jude", "Jude", QStringLiteral("KJV"), Json::array({chapter1}));
}

void addKjv(FakeAssetSource &assets)
{
    // Each book's file name equals its id in the index, so renaming an id means changing the path
    // here too.
    const QString root = QStringLiteral("assets/bible/translations/kjv/");
    assets.add(root + "index.json", toJsonBytes(kjvIndex()));
    assets.add(root + "books/john.json", toJsonBytes(johnBook()));
    assets.add(root + "books/psalms.json", toJsonBytes(psalmsBook()));
    assets.add(root + "books/jude.json", toJsonBytes(judeBook()));
}

} // namespace BibleTextFixture
