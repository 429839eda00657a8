/*
 * Seeds read-only tables in the emulator and reads them back through its REST address, checking
 * that filters pick the rows a scan would and that values return unchanged. SetUp gives both tests
 * the same start: five dictionary rows, one of them then replaced, and three cross references. A
 * filter case goes through encoded() and then ids(), which sends the GET and reduces the reply to
 * ids in reply order, so the comparisons check order as well as content.
 */
#include "tools/backend_emu/emu_client_fixture.h"

#include "emu_schema.h"

#include <QUrl>

// The read-only tables keep their rows as packed bytes with hashed equality indexes;
// these reads must answer as a scan of the rows as JSON would.

namespace {

class EmuCompactRowsTest : public EmuTest
{
protected:
    void SetUp() override
    {
        EmuTest::SetUp();
        // These rows cover multi-byte text, a lookup_key that is the number 7, and rows without a
        // body.
        emu.seed(QStringLiteral("dictionary_entries"), Json::parse(R"([
            {"id":"en:word","lang":"en","lookup_key":"word","headword":"word","body":"a unit of language"},
            {"id":"grc:logos","lang":"grc","lookup_key":"λόγος","headword":"λόγος","body":"word, reason — «λόγος» 📜"},
            {"id":"he:elohim","lang":"he","lookup_key":"אלהים","headword":"אֱלֹהִים","body":"God"},
            {"id":"en:seven","lang":"en","lookup_key":7,"headword":"seven"},
            {"id":"en:light","lang":"en","lookup_key":"light","headword":"light"}
        ])"));
        // Replacing a row by its key: found by its new value in its old place.
        emu.seed(QStringLiteral("dictionary_entries"), Json::parse(R"({"id":"en:word","lang":"en","lookup_key":"logos","headword":"Word"})"));
        emu.seed(QStringLiteral("cross_references"), Json::parse(R"([
            {"id":1,"source_book":"JHN","source_chapter":3,"source_verse":16.0,"target_book":"ROM"},
            {"id":2,"source_book":"JHN","source_chapter":3,"source_verse":"16","target_book":"1JN"},
            {"id":3,"source_book":"JHN","source_chapter":3,"source_verse":17,"target_book":"ROM"}
        ])"));
    }

    // A status other than 200 is recorded as a failure here, because the empty list returned with
    // it would otherwise satisfy the cases that expect no rows.
    std::vector<std::string> ids(const QString &query)
    {
        const EmuReply reply = get(QStringLiteral("/rest/v1/") + query);
        std::vector<std::string> out;
        if (reply.status != 200) {
            ADD_FAILURE() << query.toStdString() << " " << reply.body.constData();
            return out;
        }
        for (const Json &row : reply.json()) {
            // Text ids come back bare and numeric ones as their JSON text, so id 1 compares equal
            // to "1".
            out.push_back(row.at("id").is_string() ? row.at("id").get<std::string>() : row.at("id").dump());
        }
        return out;
    }

    // The listed characters keep their meaning in the query, while non-ASCII text is sent as
    // percent-encoded UTF-8: λ becomes %CE%BB.
    static QString encoded(const char *text) { return QString::fromLatin1(QUrl::toPercentEncoding(QString::fromUtf8(text), "?=&(),.*:")); }
};

TEST_F(EmuCompactRowsTest, EqualityFiltersFindWhatAScanWould)
{
    struct Case
    {
        const char *query;
        std::vector<std::string> expected;
    };
    // Order counts in the expected lists: the or= case names light first, yet he:elohim leads the
    // answer because it was seeded earlier.
    const std::vector<Case> cases = {
        {"dictionary_entries?lookup_key=eq.λόγος", {"grc:logos"}},
        {"dictionary_entries?lang=eq.grc&lookup_key=eq.λόγος", {"grc:logos"}},
        {"dictionary_entries?lang=eq.en&lookup_key=eq.λόγος", {}},
        {"dictionary_entries?lookup_key=in.(אלהים,null,nothing)", {"he:elohim"}},
        {"dictionary_entries?lookup_key=in.()", {}},
        {"dictionary_entries?lookup_key=eq.logos", {"en:word"}},
        {"dictionary_entries?lookup_key=eq.word", {}}, // the replaced value is gone
        {"dictionary_entries?lang=eq.en", {"en:word", "en:seven", "en:light"}}, // insertion order kept
        {"dictionary_entries?lookup_key=eq.7", {}}, // a number never equals text
        {"dictionary_entries?lookup_key=not.eq.λόγος&lang=eq.grc", {}},
        {"dictionary_entries?headword=like.*γο*", {"grc:logos"}}, // a scan of unicode rows
        {"dictionary_entries?or=(lookup_key.eq.light,id.eq.he:elohim)", {"he:elohim", "en:light"}},
        {"cross_references?source_verse=eq.16", {"1"}}, // 16.0 is 16; the text "16" is not
        {"cross_references?source_verse=in.(16,17)&target_book=eq.ROM", {"1", "3"}},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(ids(encoded(c.query)), c.expected) << c.query;
    }
}

TEST_F(EmuCompactRowsTest, RowsReadBackExactlyAsSeeded)
{
    const EmuReply logos = get(QStringLiteral("/rest/v1/") + encoded("dictionary_entries?id=eq.grc:logos"));
    ASSERT_EQ(logos.status, 200);
    // Columns the seed left out come back as null, so the reply has the table's full set of
    // columns.
    EXPECT_EQ(logos.json(), Json::parse(R"([{"id":"grc:logos","lang":"grc","lookup_key":"λόγος","headword":"λόγος","pos":null,
        "syllables":null,"pronunciation":null,"body":"word, reason — «λόγος» 📜","alias_of":null,"source":null}])"));

    // A table of more columns than a short packed list holds, with every value type.
    Json hymn = Json::object();
    int n = 0;
    // Int columns get distinct multiples of 1000003 and the others their own name plus a check
    // mark, so a value read from the wrong column would show. The id thereby becomes "id ✓", which
    // the filter below asks for.
    for (const EmuColumn &column : EmuSchema::standard().table("hymn_catalog")->columns) {
        hymn[column.name] = column.type == EmuColumnType::Int ? Json(++n * 1000003) : Json(column.name + " ✓");
    }
    // Set after the loop, so that the row also holds a null and a negative number.
    hymn["psalm_number"] = nullptr;
    hymn["hymnal_year"] = -1;
    emu.seed(QStringLiteral("hymn_catalog"), hymn);
    const EmuReply read = get(QStringLiteral("/rest/v1/") + encoded("hymn_catalog?id=eq.id ✓"));
    ASSERT_EQ(read.status, 200);
    EXPECT_EQ(read.json(), Json::array({hymn}));
    EXPECT_EQ(emu.rows(QStringLiteral("hymn_catalog")), Json::array({hymn}));

    // Cleared and seeded again: no index remembers the rows that went.
    emu.clearTable(QStringLiteral("dictionary_entries"));
    EXPECT_EQ(ids(encoded("dictionary_entries?lookup_key=eq.λόγος")), std::vector<std::string>{});
    emu.seed(QStringLiteral("dictionary_entries"), Json::parse(R"({"id":"grc:agape","lang":"grc","lookup_key":"λόγος"})"));
    // grc:logos had this same key before the clear, so an index entry left behind would show up
    // here.
    EXPECT_EQ(ids(encoded("dictionary_entries?lookup_key=eq.λόγος")), std::vector<std::string>{"grc:agape"});
}

} // namespace
