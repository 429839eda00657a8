#pragma once

#include "utils/json.h"

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

// One condition of an "or" filter: a column, an operator of a fixed set and a value that
// is quoted and encoded like any other filter value.
struct PostgrestCondition
{
    enum class Op { eq, neq, gt, gte, lt, lte, isNull, notNull };

    QString column;
    Op op = Op::eq;
    Json value;

    static PostgrestCondition eq(const QString &column, const Json &value) { return {column, Op::eq, value}; }
    static PostgrestCondition neq(const QString &column, const Json &value) { return {column, Op::neq, value}; }
    static PostgrestCondition gt(const QString &column, const Json &value) { return {column, Op::gt, value}; }
    static PostgrestCondition gte(const QString &column, const Json &value) { return {column, Op::gte, value}; }
    static PostgrestCondition lt(const QString &column, const Json &value) { return {column, Op::lt, value}; }
    static PostgrestCondition lte(const QString &column, const Json &value) { return {column, Op::lte, value}; }
    static PostgrestCondition isNull(const QString &column) { return {column, Op::isNull, nullptr}; }
    static PostgrestCondition notNull(const QString &column) { return {column, Op::notNull, nullptr}; }
};

// A read, update or delete on one backend table, built as PostgREST query parameters.
// Column names must be plain identifiers, and a filter never takes the name of one of
// PostgREST's own parameters ("select", "order", "or", ...); filter values may hold anything (user input,
// ids from other devices): they are quoted where PostgREST needs it and percent-encoded,
// so a value can never add a filter or a parameter of its own.
class PostgrestQuery
{
public:
    explicit PostgrestQuery(QString table);

    const QString &table() const { return m_table; }

    // Columns to return, PostgREST syntax ("id", "passage_id, topic_id", "*").
    PostgrestQuery &select(const QString &columns);

    PostgrestQuery &eq(const QString &column, const Json &value);
    PostgrestQuery &neq(const QString &column, const Json &value);
    PostgrestQuery &gt(const QString &column, const Json &value);
    PostgrestQuery &gte(const QString &column, const Json &value);
    PostgrestQuery &lt(const QString &column, const Json &value);
    PostgrestQuery &lte(const QString &column, const Json &value);
    PostgrestQuery &like(const QString &column, const QString &pattern);
    PostgrestQuery &ilike(const QString &column, const QString &pattern);
    PostgrestQuery &isNull(const QString &column);
    PostgrestQuery &notNull(const QString &column);
    // Membership in a list of values.
    PostgrestQuery &in(const QString &column, const Json &values);
    PostgrestQuery &in(const QString &column, const QStringList &values);
    // Rows matching any of `conditions` (PostgREST's "or" parameter). Columns must be
    // plain identifiers; text values are double-quoted with backslash escapes, so a comma,
    // a dot or a parenthesis in a value never starts another condition.
    PostgrestQuery &orFilter(const QList<PostgrestCondition> &conditions);

    // Later calls add further sort keys to the one "order" parameter PostgREST reads.
    PostgrestQuery &order(const QString &column, bool ascending = true);
    // The same with the place of nulls given (".nullsfirst" / ".nullslast").
    PostgrestQuery &order(const QString &column, bool ascending, bool nullsLast);
    PostgrestQuery &limit(int count);
    // Rows to skip, for reading a long result page by page.
    PostgrestQuery &offset(int count);

    // The parameters in order, unencoded ("user_id", "eq.123").
    const QList<QPair<QString, QString>> &parameters() const { return m_params; }
    bool hasFilters() const;

    // The query string, every key and value percent-encoded.
    QByteArray encodedQuery() const;

    // The text PostgREST reads for a filter value; arrays and objects as JSON text.
    // Throws ArgumentError for a nested string that is not UTF-8.
    static QString valueText(const Json &value);
    // A list element, double-quoted with backslash escapes when it is a string, an
    // array or an object.
    static QString listElement(const Json &value);
    // Throws ArgumentError unless `name` is a plain identifier.
    static QString checkedIdentifier(const QString &name);

    // Encodes parameters the same way (for upsert's on_conflict, rpc and the like).
    static QByteArray encode(const QList<QPair<QString, QString>> &params);

private:
    PostgrestQuery &filter(const QString &column, const QString &op, const QString &value);
    PostgrestQuery &addSortKey(const QString &key);

    QString m_table;
    QList<QPair<QString, QString>> m_params;
};
