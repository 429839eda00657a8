/*
 * Builds the query string of a PostgREST request from chained calls. The methods append name and
 * value pairs to one parameter list, which encodedQuery percent-encodes at the end in the order
 * they were added. Comparisons run through filter, which checks the column name, while or-groups
 * and sort keys check theirs separately. Values have two spellings: valueText for a parameter that
 * holds a single value, and listElement for values inside parentheses, where commas separate
 * items. Invalid names and values throw ArgumentError while the query is being built, before
 * anything is sent.
 */
#include "services/backend/postgrest_query.h"

#include <QRegularExpression>
#include <QUrl>

namespace {

// Accepts "user_id" but not "2fa" or "a.b": a dot would be read as part of PostgREST's own syntax.
const QRegularExpression &identifierPattern()
{
    static const QRegularExpression pattern(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    return pattern;
}

// A select list: identifiers, "*", commas, spaces and PostgREST's embedding and alias
// punctuation; nothing that could end the parameter.
const QRegularExpression &columnsPattern()
{
    static const QRegularExpression pattern(QStringLiteral(R"(^[A-Za-z0-9_*,:!() .-]+$)"));
    return pattern;
}

// Query parameters PostgREST reads for itself; a filter under one of these names would
// merge with or replace the query's own.
bool isReservedName(const QString &name)
{
    static const QStringList reserved = {QStringLiteral("select"), QStringLiteral("order"), QStringLiteral("limit"),
        QStringLiteral("offset"), QStringLiteral("or"), QStringLiteral("and"), QStringLiteral("on_conflict"), QStringLiteral("columns")};
    return reserved.contains(name);
}

// Arrays and objects as JSON text; a string inside that is not UTF-8 cannot be sent.
QString nestedText(const Json &value)
{
    try {
        return qs(value.dump());
    } catch (const Json::type_error &) {
        throw ArgumentError(QStringLiteral("Filter value is not valid UTF-8 text"));
    }
}

QString quotedListItem(QString text)
{
    // Backslashes are doubled first; the other way round, the ones added for quotes would be
    // doubled too. The text a"b becomes "a\"b".
    text.replace(QLatin1Char('\\'), QLatin1String("\\\\"));
    text.replace(QLatin1Char('"'), QLatin1String("\\\""));
    return QLatin1Char('"') + text + QLatin1Char('"');
}

} // namespace

PostgrestQuery::PostgrestQuery(QString table)
    : m_table(checkedIdentifier(table))
{ }

// Answers the name it was given, so callers can check and use it in one expression.
QString PostgrestQuery::checkedIdentifier(const QString &name)
{
    if (!identifierPattern().match(name).hasMatch()) {
        throw ArgumentError(QStringLiteral("Invalid column or table name: ") + name);
    }
    return name;
}

// Adds one parameter whose conditions are alternatives: status eq "new" and due isNull become
// or=(status.eq."new",due.is.null). It is appended directly, because filter refuses the reserved
// name "or".
PostgrestQuery &PostgrestQuery::orFilter(const QList<PostgrestCondition> &conditions)
{
    if (conditions.isEmpty()) {
        throw ArgumentError(QStringLiteral("or: expected at least one condition"));
    }
    QStringList parts;
    for (const PostgrestCondition &condition : conditions) {
        const QString column = checkedIdentifier(condition.column);
        QString test;
        switch (condition.op) {
        case PostgrestCondition::Op::eq:
            // Spelled as a list element, since a bare comma or parenthesis in the value would end
            // the condition early.
            test = QStringLiteral("eq.") + listElement(condition.value);
            break;
        case PostgrestCondition::Op::neq:
            test = QStringLiteral("neq.") + listElement(condition.value);
            break;
        case PostgrestCondition::Op::gt:
            test = QStringLiteral("gt.") + listElement(condition.value);
            break;
        case PostgrestCondition::Op::gte:
            test = QStringLiteral("gte.") + listElement(condition.value);
            break;
        case PostgrestCondition::Op::lt:
            test = QStringLiteral("lt.") + listElement(condition.value);
            break;
        case PostgrestCondition::Op::lte:
            test = QStringLiteral("lte.") + listElement(condition.value);
            break;
        case PostgrestCondition::Op::isNull:
            // The null tests ignore the condition's value.
            test = QStringLiteral("is.null");
            break;
        case PostgrestCondition::Op::notNull:
            test = QStringLiteral("not.is.null");
            break;
        }
        parts.append(column + QLatin1Char('.') + test);
    }
    m_params.append({QStringLiteral("or"), QLatin1Char('(') + parts.join(QLatin1Char(',')) + QLatin1Char(')')});
    return *this;
}

PostgrestQuery &PostgrestQuery::select(const QString &columns)
{
    if (!columnsPattern().match(columns).hasMatch()) {
        throw ArgumentError(QStringLiteral("Invalid column list: ") + columns);
    }
    // A later call replaces the earlier column list, so the query holds at most one "select".
    for (auto &param : m_params) {
        if (param.first == QLatin1String("select")) {
            param.second = columns;
            return *this;
        }
    }
    m_params.append({QStringLiteral("select"), columns});
    return *this;
}

// Strings go out bare and other values as JSON text: true gives "true" and 5 gives "5".
QString PostgrestQuery::valueText(const Json &value)
{
    if (value.is_string()) {
        return qs(value.get<std::string>());
    }
    if (value.is_null()) {
        return QStringLiteral("null");
    }
    return nestedText(value);
}

// Strings, arrays and objects are quoted; numbers, booleans and null stay bare, so the text "null"
// and a JSON null remain distinguishable.
QString PostgrestQuery::listElement(const Json &value)
{
    if (value.is_string()) {
        return quotedListItem(qs(value.get<std::string>()));
    }
    if (value.is_structured()) {
        return quotedListItem(nestedText(value));
    }
    return valueText(value);
}

// Joins operator and value with a dot: age, "gte" and "18" give age=gte.18. Calls add up, so gte
// and lt on the same column together form a range.
PostgrestQuery &PostgrestQuery::filter(const QString &column, const QString &op, const QString &value)
{
    if (isReservedName(checkedIdentifier(column))) {
        throw ArgumentError(QStringLiteral("Reserved query parameter as a filter column: ") + column);
    }
    m_params.append({column, op + QLatin1Char('.') + value});
    return *this;
}

// No quoting is needed here, because the value runs to the end of its parameter. A JSON null is
// written as eq.null, which is not a null test; isNull is.
PostgrestQuery &PostgrestQuery::eq(const QString &column, const Json &value)
{
    return filter(column, QStringLiteral("eq"), valueText(value));
}

PostgrestQuery &PostgrestQuery::neq(const QString &column, const Json &value)
{
    return filter(column, QStringLiteral("neq"), valueText(value));
}

PostgrestQuery &PostgrestQuery::gt(const QString &column, const Json &value)
{
    return filter(column, QStringLiteral("gt"), valueText(value));
}

PostgrestQuery &PostgrestQuery::gte(const QString &column, const Json &value)
{
    return filter(column, QStringLiteral("gte"), valueText(value));
}

PostgrestQuery &PostgrestQuery::lt(const QString &column, const Json &value)
{
    return filter(column, QStringLiteral("lt"), valueText(value));
}

PostgrestQuery &PostgrestQuery::lte(const QString &column, const Json &value)
{
    return filter(column, QStringLiteral("lte"), valueText(value));
}

// The pattern is passed on unchanged, wildcards included.
PostgrestQuery &PostgrestQuery::like(const QString &column, const QString &pattern)
{
    return filter(column, QStringLiteral("like"), pattern);
}

PostgrestQuery &PostgrestQuery::ilike(const QString &column, const QString &pattern)
{
    return filter(column, QStringLiteral("ilike"), pattern);
}

PostgrestQuery &PostgrestQuery::isNull(const QString &column)
{
    return filter(column, QStringLiteral("is"), QStringLiteral("null"));
}

PostgrestQuery &PostgrestQuery::notNull(const QString &column)
{
    // The dot that filter inserts completes this to "not.is.null".
    return filter(column, QStringLiteral("not.is"), QStringLiteral("null"));
}

// Each value is spelled as a list element: ["a,b", 3] becomes in.("a,b",3), so the comma inside
// the text does not split it. An empty list is accepted and gives in.().
PostgrestQuery &PostgrestQuery::in(const QString &column, const Json &values)
{
    if (!values.is_array()) {
        throw ArgumentError(QStringLiteral("in: expected a list of values"));
    }
    QStringList parts;
    for (const Json &value : values) {
        parts.append(listElement(value));
    }
    return filter(column, QStringLiteral("in"), QLatin1Char('(') + parts.join(QLatin1Char(',')) + QLatin1Char(')'));
}

// The values become JSON strings, so each is quoted, even one that looks like a number.
PostgrestQuery &PostgrestQuery::in(const QString &column, const QStringList &values)
{
    Json list = Json::array();
    for (const QString &value : values) {
        list.push_back(ss(value));
    }
    return in(column, list);
}

// Says nothing about nulls, which leaves PostgreSQL's default: last when ascending, first when
// descending.
PostgrestQuery &PostgrestQuery::order(const QString &column, bool ascending)
{
    return addSortKey(checkedIdentifier(column) + (ascending ? QStringLiteral(".asc") : QStringLiteral(".desc")));
}

PostgrestQuery &PostgrestQuery::order(const QString &column, bool ascending, bool nullsLast)
{
    return addSortKey(checkedIdentifier(column) + (ascending ? QStringLiteral(".asc") : QStringLiteral(".desc"))
        + (nullsLast ? QStringLiteral(".nullslast") : QStringLiteral(".nullsfirst")));
}

// Extends the one "order" parameter, so the order of calls is the sort priority: name, then id,
// gives order=name.asc,id.asc.
PostgrestQuery &PostgrestQuery::addSortKey(const QString &key)
{
    for (auto &param : m_params) {
        if (param.first == QLatin1String("order")) {
            param.second += QLatin1Char(',') + key;
            return *this;
        }
    }
    m_params.append({QStringLiteral("order"), key});
    return *this;
}

PostgrestQuery &PostgrestQuery::offset(int count)
{
    // A negative count is raised to 0.
    m_params.append({QStringLiteral("offset"), QString::number(std::max(0, count))});
    return *this;
}

PostgrestQuery &PostgrestQuery::limit(int count)
{
    m_params.append({QStringLiteral("limit"), QString::number(std::max(0, count))});
    return *this;
}

// Any parameter that narrows the rows counts, an or-group included; columns, sorting and paging do
// not.
bool PostgrestQuery::hasFilters() const
{
    for (const auto &param : m_params) {
        if (param.first != QLatin1String("select") && param.first != QLatin1String("order") && param.first != QLatin1String("limit")
            && param.first != QLatin1String("offset")) {
            return true;
        }
    }
    return false;
}

// Names and values are encoded separately from the "&" and "=" between them, so a value "a&b" goes
// out as a%26b and cannot start a new parameter. A plus sign becomes %2B, which keeps a time
// offset such as +02:00 from being read as a space.
QByteArray PostgrestQuery::encode(const QList<QPair<QString, QString>> &params)
{
    QByteArray out;
    for (const auto &param : params) {
        if (!out.isEmpty()) {
            out += '&';
        }
        out += QUrl::toPercentEncoding(param.first);
        out += '=';
        out += QUrl::toPercentEncoding(param.second);
    }
    return out;
}

QByteArray PostgrestQuery::encodedQuery() const
{
    return encode(m_params);
}
