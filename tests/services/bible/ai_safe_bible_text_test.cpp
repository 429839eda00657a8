/*
 * Checks which translation's words are quoted when the reader's own may not be sent, and how that
 * is said. The first test covers the label and the note alone. The second builds a real
 * BibleJsonService over fake files in KJV and BSB, where each verse names its translation, so the
 * text that comes back shows which file it was read from. Its memory-only checks depend on the
 * books that earlier calls in the same test loaded.
 */
#include "services/bible/ai_safe_bible_text.h"

#include "services/assets/asset_source.h"
#include "services/bible/bible_json_service.h"

#include "test_support.h"

#include <gtest/gtest.h>

using TestSupport::runTask;

TEST(AiSafeBibleText, LabelsAndProvenanceNotes)
{
    const struct
    {
        const char *reader;
        const char *label;
        const char *note;
    } cases[] = {
        {"esv", "BSB", "The reader is in ESV, which we may not send; quoted here from BSB."},
        {"kjv", "KJV", ""},
        {"KJV", "KJV", ""},
        {"bsb", "BSB", ""},
        {"nasb", "BSB", "The reader is in NASB, which we may not send; quoted here from BSB."},
        {"geneva", "KJV", "The reader is in GNV, which we may not send; quoted here from KJV."},
        {"vulgate", "BSB", "The reader is in VULC, which we may not send; quoted here from BSB."},
        {"xyz", "KJV", "The reader is in XYZ, which we may not send; quoted here from KJV."},
    };
    // The note is empty exactly where the reader's translation is the one quoted. Otherwise it
    // uses the display label, not the id: "geneva" is named GNV, and the unknown "xyz" falls back
    // to its upper-cased id.
    for (const auto &c : cases) {
        const QString reader = QString::fromUtf8(c.reader);
        EXPECT_EQ(AiSafeBibleText::labelFor(reader), QString::fromUtf8(c.label)) << c.reader;
        EXPECT_EQ(AiSafeBibleText::provenanceNote(reader), QString::fromUtf8(c.note)) << c.reader;
    }
}

namespace {

Json verseJson(int number, const char *text)
{
    return Json{{"number", number}, {"text", text}};
}

// John 3 in two translations whose texts tell them apart.
void addJohn(FakeAssetSource &assets, const char *id, const char *label)
{
    const std::string prefix = label;
    const Json index = Json{{"id", id}, {"translation", label}, {"books", Json::array({Json{{"id", "john"}, {"name", "John"}}})}};
    // Verses 3 to 5 are consecutive for the range checks, and 16 stands apart for the single-verse
    // ones. With label "BSB", verse 16 reads "BSB sixteen".
    const Json book = Json{{"id", "john"}, {"name", "John"}, {"translation", label},
        {"chapters",
            Json::array({Json{{"number", 3},
                {"verses",
                    Json::array({verseJson(3, (prefix + " three").c_str()), verseJson(4, (prefix + " four").c_str()),
                        verseJson(5, (prefix + " five").c_str()), verseJson(16, (prefix + " sixteen").c_str())})}}})}};
    const QString folder = QStringLiteral("assets/bible/translations/%1/").arg(QString::fromUtf8(id));
    assets.add(folder + QStringLiteral("index.json"), toJsonBytes(index));
    assets.add(folder + QStringLiteral("books/john.json"), toJsonBytes(book));
}

} // namespace

TEST(AiSafeBibleText, TextComesFromTheTranslationThatMayBeSent)
{
    FakeAssetSource assets;
    addJohn(assets, "kjv", "KJV");
    addJohn(assets, "bsb", "BSB");
    BibleJsonService::Deps deps;
    deps.assets = &assets;
    BibleJsonService texts(deps);

    // Takes the first verse before the last one, while textForReference wants the last verse
    // first; mixing them up would still compile.
    const auto text = [&](const char *reader, const char *atHand, int verse, std::optional<int> last) {
        return runTask(AiSafeBibleText::textForReference(
            QStringLiteral("john"), 3, QString::fromUtf8(atHand), QString::fromUtf8(reader), last, verse, &texts));
    };
    // Text at hand goes out only when the reader's own translation may be sent.
    EXPECT_EQ(text("kjv", "what the reader sees", 16, std::nullopt), QStringLiteral("what the reader sees"));
    EXPECT_EQ(text("kjv", "", 16, std::nullopt), QStringLiteral("KJV sixteen"));
    // ESV may not be sent, so the words at hand are ignored and the verse is read again from BSB.
    EXPECT_EQ(text("esv", "ESV words", 16, std::nullopt), QStringLiteral("BSB sixteen"));
    EXPECT_EQ(text("xyz", "", 16, std::nullopt), QStringLiteral("KJV sixteen"));
    // Ranges: each verse number and its text, joined by spaces.
    EXPECT_EQ(text("esv", "", 3, 5), QStringLiteral("3 BSB three 4 BSB four 5 BSB five"));
    // A last verse before the first reads the first verse alone.
    EXPECT_EQ(text("kjv", "", 5, 3), QStringLiteral("KJV five"));
    // Failures (no such book anywhere) answer "".
    EXPECT_EQ(
        runTask(AiSafeBibleText::textForReference(QStringLiteral("tobit"), 1, QString(), QStringLiteral("kjv"), std::nullopt, 1, &texts)),
        QString());
    // The single-verse call lets the failure through, where textForReference turned the same
    // missing book into an empty string.
    EXPECT_THROW(runTask(AiSafeBibleText::verse(QStringLiteral("tobit"), 1, QStringLiteral("kjv"), 1, &texts)), VellumarError);

    // Chapter verses from memory only, in the translation sent.
    const auto bsbVerses = AiSafeBibleText::chapterVersesSync(QStringLiteral("john"), 3, QStringLiteral("nasb"), &texts);
    // This works without a read because the "esv" calls above already loaded John in BSB. The
    // "geneva" check below likewise needs the KJV book that the "kjv" calls loaded.
    ASSERT_TRUE(bsbVerses && !bsbVerses->isEmpty());
    EXPECT_EQ(bsbVerses->first().text, QStringLiteral("BSB three"));
    EXPECT_EQ(AiSafeBibleText::chapterVersesSync(QStringLiteral("john"), 3, QStringLiteral("geneva"), &texts)->size(), 4);
    FakeAssetSource none;
    BibleJsonService::Deps emptyDeps;
    emptyDeps.assets = &none;
    BibleJsonService empty(emptyDeps);
    // A service that has loaded nothing answers nullopt, which is different from an empty chapter.
    EXPECT_EQ(AiSafeBibleText::chapterVersesSync(QStringLiteral("john"), 3, QStringLiteral("kjv"), &empty), std::nullopt);
}
