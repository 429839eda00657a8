// The KJV's divine names read in capitals wherever its SWORD module has them, also inside
// the words the translators added, which the module spells "Lord".

#include "models/bible_models.h"
#include "services/assets/asset_source.h"
#include "utils/json.h"

#include "test_support.h"

#include "osis_converter.h"

#ifdef VELLUMAR_SWORD_LIBRARY_DIR
#include "sword_osis_verses.h"
#endif

#include <QHash>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <map>

TEST(KjvDivineNames, NamesInsideAddedWordsAreCapitals)
{
    // One converted verse, as the module stores Deuteronomy 33:12.
    OsisConverter converter(OsisConverter::ParagraphMarks::pilcrows);
    // The name sits two elements deep, in a seg inside the transChange. Both wrappers must drop
    // out of the text without hiding the name, and "and the" beside it must stay in lower case.
    const auto verse = converter.convert(QStringLiteral("by him; <transChange type=\"added\">and the <seg type=\"x-nested\">"
                                                        "<divineName>Lord</divineName></seg></transChange> shall cover him"),
        12, false);
    EXPECT_EQ(verse.verse.text, QStringLiteral("by him; and the LORD shall cover him"));
    EXPECT_EQ(verse.verse.smallCaps, (QList<SmallCapsRun>{SmallCapsRun{4, 1, 4}}));
    // Added words without a divine name keep their case.
    EXPECT_EQ(converter.convert(QStringLiteral("<transChange type=\"added\">the Lord's</transChange> house"), 1, false).verse.text,
        QStringLiteral("the Lord's house"));
}

#ifdef VELLUMAR_SWORD_LIBRARY_DIR

namespace {

// The added words of one span as printed: markup out, divine names in capitals, blanks
// collapsed.
QString printedAddedWords(QString markup)
{
    // The lazy group ends at the nearest closing tag, so two names in one span match separately
    // and the words between them are not put in capitals.
    static const QRegularExpression divineName(QStringLiteral("<divineName>(.*?)</divineName>"));
    static const QRegularExpression tag(QStringLiteral("<[^>]*>"));
    QString out;
    // End of the last name handled; the text from here to the next match is copied with its case
    // unchanged.
    qsizetype at = 0;
    auto it = divineName.globalMatch(markup);
    while (it.hasNext()) {
        const auto match = it.next();
        out += markup.mid(at, match.capturedStart() - at);
        // Markup inside the name goes before the capitals are made, so that tag names are not
        // upper-cased with it.
        out += match.captured(1).remove(tag).toUpper();
        at = match.capturedEnd();
    }
    // The rest after the last name, or the whole span when it holds none.
    out += markup.mid(at);
    // Tags are taken out only now, because the matches above depend on them. Collapsing the blanks
    // lets the phrase be found as one run in the verse text: "and the
    // <divineName>Lord</divineName>" with a line break in it still gives "and the LORD".
    return out.remove(tag).simplified();
}

} // namespace

TEST(KjvDivineNames, TheWholeModuleReadsInCapitals)
{
    FileAssetSource generated({TestSupport::generatedAssetRoot()});
    if (!generated.exists(QStringLiteral("assets/bible/translations/kjv/index.json"))) {
        GTEST_SKIP() << "the KJV was not generated";
    }
    QHash<QString, QString> raw;
    // An exception from the library reader, for instance when the module can't be read, skips the
    // test with its message instead of failing it.
    try {
        raw = readSwordOsisVerses(QStringLiteral(VELLUMAR_SWORD_LIBRARY_DIR), QStringLiteral("engKJV2006eb"));
    } catch (const std::exception &error) {
        GTEST_SKIP() << error.what();
    }
    // Generated verse texts by "<book id>:<chapter>:<verse>", as the raw entries are keyed.
    std::map<QString, BibleBookData> books;
    // Parses a book's file on the first request for one of its verses and keeps the result in the
    // map, since the loop below asks for verses of the same book again and again.
    const auto verseText = [&](const QString &key) -> QString {
        const QStringList parts = key.split(QLatin1Char(':'));
        auto book = books.find(parts.value(0));
        if (book == books.end()) {
            const auto bytes = generated.read(QStringLiteral("assets/bible/translations/kjv/books/%1.json").arg(parts.value(0)));
            book = books.emplace(parts.value(0), BibleBookData::fromJson(parseJsonObject(bytes.value_or(QByteArray("{}"))))).first;
        }
        for (const BibleChapterData &chapter : book->second.chapters) {
            for (const BibleVerseData &verse : chapter.verses) {
                if (chapter.number == parts.value(1).toInt() && verse.number == parts.value(2).toInt()) {
                    return verse.text;
                }
            }
        }
        // No such chapter or verse: an empty text holds no phrase, so the expectation below fails
        // and names the key.
        return QString();
    };

    static const QRegularExpression added(QStringLiteral("<transChange[^>]*>(.*?)</transChange>"));
    // Counts verses, not phrases. It must end above zero, because a loop that matched nothing
    // would otherwise pass without having compared anything.
    int verses = 0;
    for (auto entry = raw.constBegin(); entry != raw.constEnd(); ++entry) {
        QStringList phrases;
        auto it = added.globalMatch(entry.value());
        while (it.hasNext()) {
            const QString markup = it.next().captured(1);
            // Added words without a divine name are left out, as the check concerns the capitals
            // alone.
            if (markup.contains(QLatin1String("<divineName"))) {
                phrases.append(printedAddedWords(markup));
            }
        }
        if (phrases.isEmpty()) {
            continue;
        }
        ++verses;
        const QString text = verseText(entry.key());
        for (const QString &phrase : phrases) {
            // The whole phrase has to appear, not just the name, so a LORD elsewhere in the verse
            // can't stand in for the one among the added words.
            EXPECT_TRUE(text.contains(phrase)) << entry.key().toStdString() << " lacks \"" << phrase.toStdString()
                                               << "\": " << text.toStdString();
        }
    }
    // The module has a few such verses (Deuteronomy 33:12 among them); none is missed.
    EXPECT_GT(verses, 0);
    RecordProperty("verses", verses);
    std::printf("KJV verses with a divine name inside added words: %d\n", verses);
}

#else

// Keeps the same test name in a build without the library, so that the report shows it as skipped
// and not as absent.
TEST(KjvDivineNames, TheWholeModuleReadsInCapitals)
{
    GTEST_SKIP() << "built without libsword";
}

#endif
