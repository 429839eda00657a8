/*
 * Checks the text that PostgrestQuery makes of filters, sort keys and paging, and the names and
 * values it refuses. Most tests compare parameters(), the plain pairs, or decoded(), which sends
 * the encoded query through a URL and back. When both give the same list, the encoding has lost
 * nothing and let nothing through. Refusals are checked by the ArgumentError and, in several
 * tests, by the query staying empty.
 */
#include "services/backend/postgrest_query.h"

#include <QUrl>
#include <QUrlQuery>

#include <gtest/gtest.h>

namespace {

// What the server reads back out of the encoded query.
QList<QPair<QString, QString>> decoded(const PostgrestQuery &query)
{
    // The host only makes the URL complete; nothing is sent.
    QUrl url(QStringLiteral("http://127.0.0.1/rest/v1/") + query.table());
    // Strict mode does not mend a badly encoded query, where the tolerant mode would repair it and
    // hide the mistake.
    url.setQuery(QString::fromLatin1(query.encodedQuery()), QUrl::StrictMode);
    // Through the wire form, as a server sees it.
    const QUrl received = QUrl::fromEncoded(url.toEncoded());
    QList<QPair<QString, QString>> out;
    for (const auto &item : QUrlQuery(received).queryItems(QUrl::FullyDecoded)) {
        out.append(item);
    }
    return out;
}

} // namespace

// Each call adds one parameter, in the order of the calls. The false given to order turns the sort
// to descending.
TEST(PostgrestQueryTest, BuildsFiltersInOrder)
{
    PostgrestQuery query(QStringLiteral("user_passage_topics"));
    query.select(QStringLiteral("passage_id, topic_id"))
        .eq(QStringLiteral("user_id"), "u-1")
        .isNull(QStringLiteral("deleted_at"))
        .notNull(QStringLiteral("topic_id"))
        .gte(QStringLiteral("created_at"), 5)
        .eq(QStringLiteral("is_custom"), true)
        .order(QStringLiteral("created_at"), false)
        .limit(100);
    const QList<QPair<QString, QString>> expected = {
        {"select", "passage_id, topic_id"},
        {"user_id", "eq.u-1"},
        {"deleted_at", "is.null"},
        {"topic_id", "not.is.null"},
        {"created_at", "gte.5"},
        {"is_custom", "eq.true"},
        {"order", "created_at.desc"},
        {"limit", "100"},
    };
    EXPECT_EQ(query.parameters(), expected);
    EXPECT_EQ(decoded(query), expected);
    EXPECT_TRUE(query.hasFilters());
    // Columns and a limit do not narrow down which rows are meant, so they do not count as
    // filters.
    EXPECT_FALSE(PostgrestQuery(QStringLiteral("t")).select(QStringLiteral("*")).limit(1).hasFilters());
}

TEST(PostgrestQueryTest, HostileValuesStayOneValue)
{
    // Values that would add parameters, filters or list elements if sent raw.
    const QStringList hostile = {
        QStringLiteral("a&user_id=eq.other"),
        QStringLiteral("x,y"),
        QStringLiteral("1+1 = 2"),
        QStringLiteral("quote\"and\\slash"),
        QStringLiteral("paren)(,"),
        QStringLiteral("100%25 #frag ?q"),
        QStringLiteral("ünïcödé ✓"),
    };
    for (const QString &value : hostile) {
        PostgrestQuery query(QStringLiteral("user_notes"));
        query.eq(QStringLiteral("id"), ss(value));
        const auto params = decoded(query);
        // The first value sent raw would arrive as two parameters, id and user_id, and the size
        // check would catch it.
        ASSERT_EQ(params.size(), 1) << value.toStdString();
        EXPECT_EQ(params[0].first, QStringLiteral("id"));
        EXPECT_EQ(params[0].second, QStringLiteral("eq.") + value);
    }

    PostgrestQuery list(QStringLiteral("user_notes"));
    // Text in a list is quoted, and a quote or backslash inside it gets a backslash in front.
    // Without the quotes the comma in the first value would make two elements of it.
    list.in(QStringLiteral("id"), QStringList{QStringLiteral("a,b"), QStringLiteral("c\"d"), QStringLiteral("e\\f"), QStringLiteral("g)")});
    const auto params = decoded(list);
    ASSERT_EQ(params.size(), 1);
    EXPECT_EQ(params[0].second, QStringLiteral(R"x(in.("a,b","c\"d","e\\f","g)"))x"));
    PostgrestQuery numbers(QStringLiteral("t"));
    // Numbers go in bare.
    numbers.in(QStringLiteral("n"), Json::array({1, 2}));
    EXPECT_EQ(numbers.parameters()[0].second, QStringLiteral("in.(1,2)"));
}

// The conditions of an or filter share one parameter, split by commas and closed by a bracket, so
// values need quoting here that a plain eq sends as they are.
TEST(PostgrestQueryTest, AnOrFilterTakesConditionsWithCheckedColumnsAndQuotedValues)
{
    PostgrestQuery query(QStringLiteral("letter_scripture_refs"));
    query.eq(QStringLiteral("book_id"), "john")
        .orFilter({PostgrestCondition::isNull(QStringLiteral("chapter_end")), PostgrestCondition::gte(QStringLiteral("chapter_end"), 3)});
    EXPECT_EQ(decoded(query), (QList<QPair<QString, QString>>{{"book_id", "eq.john"}, {"or", "(chapter_end.is.null,chapter_end.gte.3)"}}));

    // A value that would end the condition or add one stays one quoted value.
    PostgrestQuery hostile(QStringLiteral("t"));
    // The text holds a closing bracket, commas and a quote. All of it has to come back inside one
    // pair of quotes, with the number 2.5 after it unquoted.
    hostile.orFilter({PostgrestCondition::eq(QStringLiteral("a"), "x),b.eq.1,c.in.(\""), PostgrestCondition::notNull(QStringLiteral("b")),
        PostgrestCondition::lt(QStringLiteral("n"), 2.5)});
    const auto params = decoded(hostile);
    ASSERT_EQ(params.size(), 1);
    EXPECT_EQ(params[0].second, QStringLiteral(R"x((a.eq."x),b.eq.1,c.in.(\"",b.not.is.null,n.lt.2.5))x"));

    PostgrestQuery refused(QStringLiteral("t"));
    // A dot separates column, operator and value in a condition, so it cannot be part of a column
    // name.
    EXPECT_THROW(refused.orFilter({PostgrestCondition::eq(QStringLiteral("a.b"), 1)}), ArgumentError);
    EXPECT_THROW(refused.orFilter({}), ArgumentError);
    // A refused call leaves nothing half added to the query.
    EXPECT_TRUE(refused.parameters().isEmpty());
}

TEST(PostgrestQueryTest, RefusesNamesThatAreNotIdentifiers)
{
    // The table name becomes part of the request path, so the constructor itself refuses it.
    EXPECT_THROW(PostgrestQuery(QStringLiteral("user_notes?select=*")), ArgumentError);
    EXPECT_THROW(PostgrestQuery(QStringLiteral("../auth")), ArgumentError);
    PostgrestQuery query(QStringLiteral("user_notes"));
    EXPECT_THROW(query.eq(QStringLiteral("id&x"), "1"), ArgumentError);
    EXPECT_THROW(query.order(QStringLiteral("a.b")), ArgumentError);
    EXPECT_THROW(query.select(QStringLiteral("id&user_id=eq.1")), ArgumentError);
}

// Repeated calls to order add to one parameter, which keeps the place of the first call. The third
// argument sets where nulls go: true gives nullslast, false gives nullsfirst, and without it
// nothing is added.
TEST(PostgrestQueryTest, SortKeysShareOneOrderAndPagesOffset)
{
    PostgrestQuery query(QStringLiteral("cross_references"));
    query.eq(QStringLiteral("source_book"), "john")
        .order(QStringLiteral("votes"), false, true)
        .order(QStringLiteral("target_book"))
        .order(QStringLiteral("target_chapter"), true, false)
        .limit(1000)
        .offset(2000);
    const QList<QPair<QString, QString>> expected = {
        {"source_book", "eq.john"},
        {"order", "votes.desc.nullslast,target_book.asc,target_chapter.asc.nullsfirst"},
        {"limit", "1000"},
        {"offset", "2000"},
    };
    EXPECT_EQ(query.parameters(), expected);
    EXPECT_FALSE(PostgrestQuery(QStringLiteral("t")).limit(1).offset(5).hasFilters());
}

TEST(PostgrestQueryTest, ReservedParameterNamesAreNoFilterColumns)
{
    // Each would merge with or replace a parameter of the query itself.
    for (const char *name : {"select", "order", "limit", "offset", "or", "and", "on_conflict", "columns"}) {
        PostgrestQuery query(QStringLiteral("user_notes"));
        EXPECT_THROW(query.eq(QString::fromLatin1(name), "1"), ArgumentError) << name;
        EXPECT_THROW(query.in(QString::fromLatin1(name), QStringList{QStringLiteral("1")}), ArgumentError) << name;
        EXPECT_THROW(query.isNull(QString::fromLatin1(name)), ArgumentError) << name;
        // One query takes all three refused calls, and none of them may leave a parameter behind.
        EXPECT_TRUE(query.parameters().isEmpty()) << name;
    }
    // Names that only contain one are columns like any other; sorting by them is fine.
    PostgrestQuery query(QStringLiteral("user_notes"));
    // The reserved names are compared whole and with their case, which is why Limit passes as a
    // column.
    query.eq(QStringLiteral("order_index"), 1).eq(QStringLiteral("Limit"), 2).order(QStringLiteral("offset_ms"));
    EXPECT_EQ(query.parameters().size(), 3);
}

TEST(PostgrestQueryTest, NestedValuesAreQuotedInListsAndMustBeText)
{
    PostgrestQuery list(QStringLiteral("t"));
    // The inner array and object become compact JSON text and are then quoted as one element, with
    // their own quotes escaped. The number and the null stay bare.
    list.in(QStringLiteral("tags"), Json::array({Json::array({1, 2}), Json{{"a", "b,c"}}, "plain", 3, nullptr}));
    const auto params = decoded(list);
    ASSERT_EQ(params.size(), 1);
    EXPECT_EQ(params[0].second, QStringLiteral(R"x(in.("[1,2]","{\"a\":\"b,c\"}","plain",3,null))x"));

    // A nested string that is not UTF-8 cannot be sent: the caller hears of it, not the
    // JSON library.
    const Json broken = Json{{"name", std::string("caf\xC3", 4)}};
    PostgrestQuery query(QStringLiteral("t"));
    // The byte C3 opens a two-byte character whose second byte is missing here.
    EXPECT_THROW(query.eq(QStringLiteral("data"), broken), ArgumentError);
    EXPECT_THROW(query.in(QStringLiteral("data"), Json::array({broken})), ArgumentError);
    // FF occurs nowhere in UTF-8. It sits two arrays deep, so the check has to reach nested values
    // too.
    EXPECT_THROW(query.in(QStringLiteral("data"), Json::array({Json::array({std::string("\xFF")})})), ArgumentError);
    EXPECT_TRUE(query.parameters().isEmpty());
}
