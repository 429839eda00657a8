/*
 * Answers table and procedure requests in the manner of PostgREST over an in-memory set of tables,
 * with row ownership enforced per caller. EmuRest::handle picks a table or a procedure by path. A
 * table request then passes from query text to parsed conditions, select items and order terms,
 * through the ownership test, and out through Renderer as JSON. Problems found on the way are
 * thrown as RestError and become a reply in handle alone. EmuDatabase keeps each table either as a
 * row table, which writes go to and which can be read in place, or as compact rows, which are
 * rebuilt for each read. Writes are staged and checked whole before the first stored row changes,
 * so a refused request leaves the table as it was.
 */
#include "emu_rest.h"

#include "emu_admin_billing.h"
#include "emu_telemetry_gate.h"
#include "emu_values.h"

#include "utils/errors.h"

#include <QDateTime>
#include <QRegularExpression>

#include <algorithm>
#include <deque>
#include <functional>
#include <iterator>
#include <optional>
#include <set>
#include <type_traits>
#include <unordered_map>

namespace {

// Thrown by value and caught by EmuRest::handle. It does not derive from std::exception, and
// withValueErrors catches another type, so it passes through that wrapper unchanged when a parser
// fails inside it.
struct RestError
{
    int status;
    std::string code;
    std::string message;
    // Null is the JSON null, so a reply without details or a hint still carries both fields.
    Json details = nullptr;
    Json hint = nullptr;
};

// Being noreturn matters to the callers: columnOrFail dereferences its pointer right after the
// check, and functions that end in fail() need no return value.
[[noreturn]] void fail(
    int status, const std::string &code, const std::string &message, const Json &details = nullptr, const Json &hint = nullptr)
{
    throw RestError{status, code, message, details, hint};
}

// Raised when the row as it would be stored does not belong to the caller: an insert for somebody
// else, or an update that gives a row away.
[[noreturn]] void rlsViolation(const EmuTable &table)
{
    fail(403, "42501", "new row violates row-level security policy for table \"" + table.name + "\"");
}

[[noreturn]] void unknownColumn(const EmuTable &table, const std::string &column)
{
    fail(400, "42703", "column " + table.name + "." + column + " does not exist");
}

// For columns named in filters, order, select and on_conflict. An unknown name answers 42703, as a
// statement naming a missing column would in PostgreSQL.
const EmuColumn &columnOrFail(const EmuTable &table, const std::string &name)
{
    const EmuColumn *column = table.column(name);
    if (!column) {
        unknownColumn(table, name);
    }
    return *column;
}

// For columns named in what a client writes: the same lookup as columnOrFail, answered with
// PGRST204 instead of 42703. Clients can tell the two apart, so a payload check must not be
// swapped for the other helper.
const EmuColumn &payloadColumnOrFail(const EmuTable &table, const std::string &name)
{
    const EmuColumn *column = table.column(name);
    if (!column) {
        fail(400, "PGRST204", "Could not find the '" + name + "' column of '" + table.name + "' in the schema cache");
    }
    return *column;
}

// Runs `body` and turns a value that does not fit its column into a 400 with the code the value
// error carries. Wrap each conversion of client input in it: handle() knows nothing of
// EmuValueError, which would otherwise leave the request without a reply made here.
template<typename F>
auto withValueErrors(F &&body) -> decltype(body())
{
    try {
        return body();
    } catch (const EmuValueError &error) {
        fail(400, error.code, error.message);
    }
}

// Splits at commas outside parentheses and double quotes.
std::vector<QString> splitTopLevel(const QString &text)
{
    // Quotes and backslashes stay in the parts, since unquote removes them later. For example
    // a,or(b,c),"d,e" gives three parts: a, then or(b,c), then "d,e" with its quotes.
    std::vector<QString> parts;
    QString current;
    int depth = 0;
    bool quoted = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (quoted) {
            // Inside quotes a backslash takes the next character with it, so an escaped quote does
            // not end the quoted stretch and a comma after it does not split.
            if (c == QLatin1Char('\\') && i + 1 < text.size()) {
                current += c;
                current += text[++i];
                continue;
            }
            if (c == QLatin1Char('"')) {
                quoted = false;
            }
            current += c;
            continue;
        }
        if (c == QLatin1Char('"')) {
            quoted = true;
        } else if (c == QLatin1Char('(')) {
            ++depth;
        } else if (c == QLatin1Char(')')) {
            --depth;
        } else if (c == QLatin1Char(',') && depth == 0) {
            parts.push_back(current);
            current.clear();
            continue;
        }
        current += c;
    }
    // Empty text gives no parts at all, which makes in.() an empty list rather than a list of one
    // empty value. Once a comma was seen the last part counts even when empty, so "a," gives "a"
    // and "".
    if (!current.isEmpty() || !parts.empty()) {
        parts.push_back(current);
    }
    return parts;
}

// Removes one pair of surrounding quotes and resolves the backslashes within, so "a\"b" in quotes
// becomes a"b. Text without both quotes comes back untouched, backslashes included.
QString unquote(const QString &text)
{
    if (text.size() >= 2 && text.startsWith(QLatin1Char('"')) && text.endsWith(QLatin1Char('"'))) {
        QString inner = text.mid(1, text.size() - 2);
        QString out;
        for (qsizetype i = 0; i < inner.size(); ++i) {
            if (inner[i] == QLatin1Char('\\') && i + 1 < inner.size()) {
                ++i;
            }
            out += inner[i];
        }
        return out;
    }
    return text;
}

// Lets clients write "id, title" over several lines. The quotes are kept, because splitTopLevel
// still needs them to know which commas belong to a name.
QString stripWhitespaceOutsideQuotes(const QString &text)
{
    QString out;
    bool quoted = false;
    for (const QChar c : text) {
        if (c == QLatin1Char('"')) {
            quoted = !quoted;
        }
        if (!quoted && c.isSpace()) {
            continue;
        }
        out += c;
    }
    return out;
}

// ---- Filters ----

struct Condition
{
    // A leaf tests one column and uses the fields from `column` on. And and Or use `children`
    // alone. `negate` applies to all three.
    enum class Kind { Leaf, And, Or };
    Kind kind = Kind::Leaf;
    bool negate = false;
    std::vector<Condition> children;
    // Points to the column of the table the filter was parsed for, so a condition must not outlive
    // that table's declaration.
    const EmuColumn *column = nullptr;
    std::string op;
    QString operand;
    Json value;
    std::optional<qint64> valueMicros; // a timestamptz operand, read once
    // The operands of "in". A bare null among them is kept as a JSON null, because it changes the
    // answer for rows that match nothing else in the list.
    std::vector<Json> list;
    // Built once while parsing, so that a like filter does not compile its pattern again for each
    // row.
    QRegularExpression pattern;
};

// Reads what follows the column name: "not.eq.5" gives negate, the operator eq and the operand 5.
// The split is at the first dot after "not.", so later dots belong to the value: "eq.1.5" compares
// with 1.5. The column is looked up first, so an unknown column is reported before a bad operator.
Condition parseLeaf(const EmuTable &table, const std::string &columnName, QString expression)
{
    Condition c;
    c.column = &columnOrFail(table, columnName);
    if (expression.startsWith(QStringLiteral("not."))) {
        c.negate = true;
        expression = expression.mid(4);
    }
    const qsizetype dot = expression.indexOf(QLatin1Char('.'));
    if (dot < 0) {
        fail(400, "PGRST100", "\"failed to parse filter (" + expression.toStdString() + ")\"");
    }
    c.op = expression.left(dot).toStdString();
    c.operand = expression.mid(dot + 1);
    static const std::set<std::string> comparisons = {"eq", "neq", "gt", "gte", "lt", "lte"};
    withValueErrors([&] {
        if (comparisons.count(c.op)) {
            c.value = parseFilterOperand(*c.column, unquote(c.operand));
            // When the text is no readable timestamp the field stays empty, and evaluate falls
            // back to compareColumnValues.
            if (c.column->type == EmuColumnType::Timestamptz && c.value.is_string()) {
                c.valueMicros = parseTimestampMicros(c.value.get_ref<const std::string &>());
            }
        } else if (c.op == "in") {
            if (!c.operand.startsWith(QLatin1Char('(')) || !c.operand.endsWith(QLatin1Char(')'))) {
                fail(400, "PGRST100", "\"failed to parse filter (in." + c.operand.toStdString() + ")\"");
            }
            for (const QString &item : splitTopLevel(c.operand.mid(1, c.operand.size() - 2))) {
                const QString text = unquote(item);
                // The test looks at the item before its quotes are removed: null means SQL null,
                // while "null" in quotes is the four-letter text.
                c.list.push_back(item == QStringLiteral("null") ? Json(nullptr) : parseFilterOperand(*c.column, text));
            }
        } else if (c.op == "is") {
            const QString v = c.operand.toLower();
            if (v != QStringLiteral("null") && v != QStringLiteral("true") && v != QStringLiteral("false") && v != QStringLiteral("unknown")
                && v != QStringLiteral("not_null")) {
                fail(400, "PGRST100", "\"failed to parse filter (is." + c.operand.toStdString() + ")\"");
            }
            // Stored in lower case because evaluate compares it with the lower-case words exactly.
            c.operand = v;
        } else if (c.op == "like" || c.op == "ilike") {
            // Both * and % stand for any run of characters and _ for a single one, while the rest
            // is escaped and so matches literally. The pattern is anchored at both ends: "ab*"
            // matches "abc" but not "xabc".
            QString regex;
            for (const QChar ch : unquote(c.operand)) {
                if (ch == QLatin1Char('*') || ch == QLatin1Char('%')) {
                    regex += QStringLiteral(".*");
                } else if (ch == QLatin1Char('_')) {
                    regex += QLatin1Char('.');
                } else {
                    regex += QRegularExpression::escape(QString(ch));
                }
            }
            c.pattern = QRegularExpression(QRegularExpression::anchoredPattern(regex),
                c.op == "ilike" ? QRegularExpression::CaseInsensitiveOption : QRegularExpression::NoPatternOption);
        } else {
            fail(400, "PGRST100", "\"failed to parse filter (" + c.op + "." + c.operand.toStdString() + ")\"");
        }
        return 0;
    });
    return c;
}

// Declared ahead because it and parseLogicElement call each other, one level of parentheses at a
// time.
Condition parseLogic(const EmuTable &table, bool isOr, bool negate, const QString &body);

// One element of a logic tree: "col.op.value", "or(...)", "and(...)", "not.or(...)".
Condition parseLogicElement(const EmuTable &table, QString text)
{
    // Here "not." is taken off only in front of a group. For a single column it stands after the
    // name, as in "age.not.gt.5", and parseLeaf reads it. So "not.or(a.eq.1,b.eq.2)" becomes a
    // negated Or over the body "(a.eq.1,b.eq.2)".
    bool negate = false;
    if (text.startsWith(QStringLiteral("not.or(")) || text.startsWith(QStringLiteral("not.and("))) {
        negate = true;
        text = text.mid(4);
    }
    if ((text.startsWith(QStringLiteral("or(")) || text.startsWith(QStringLiteral("and("))) && text.endsWith(QLatin1Char(')'))) {
        const bool isOr = text.startsWith(QStringLiteral("or("));
        const qsizetype open = text.indexOf(QLatin1Char('('));
        return parseLogic(table, isOr, negate, text.mid(open));
    }
    const qsizetype dot = text.indexOf(QLatin1Char('.'));
    // A dot at the very start means an empty column name and is refused like a missing dot.
    if (dot <= 0) {
        fail(400, "PGRST100", "\"failed to parse logic tree (" + text.toStdString() + ")\"");
    }
    return parseLeaf(table, text.left(dot).toStdString(), text.mid(dot + 1));
}

// `body` comes with its outer parentheses, both from a query value such as or=(a.eq.1,b.eq.2) and
// from a nested group, which is cut so that its opening parenthesis stays.
Condition parseLogic(const EmuTable &table, bool isOr, bool negate, const QString &body)
{
    if (!body.startsWith(QLatin1Char('(')) || !body.endsWith(QLatin1Char(')'))) {
        fail(400, "PGRST100", "\"failed to parse logic tree (" + body.toStdString() + ")\"");
    }
    Condition c;
    c.kind = isOr ? Condition::Kind::Or : Condition::Kind::And;
    c.negate = negate;
    for (const QString &part : splitTopLevel(body.mid(1, body.size() - 2))) {
        c.children.push_back(parseLogicElement(table, part));
    }
    return c;
}

// Three-valued, as SQL: nullopt is "unknown", which excludes the row.
std::optional<bool> evaluate(const Condition &c, const Json &row)
{
    std::optional<bool> result;
    if (c.kind == Condition::Kind::Leaf) {
        // at() relies on each row having a slot for each column of its table, which completeRow
        // sees to even for columns nobody gave.
        const Json &v = row.at(c.column->name);
        const EmuColumnType type = c.column->type;
        // Handled before the general null test because "is" is the one operator with a definite
        // answer for a null: is.null is true, and is.true or is.false is false rather than
        // unknown.
        if (c.op == "is") {
            if (c.operand == QStringLiteral("null")) {
                result = v.is_null();
            } else if (c.operand == QStringLiteral("not_null")) {
                result = !v.is_null();
            } else if (c.operand == QStringLiteral("unknown")) {
                result = v.is_null();
            } else {
                result = v.is_boolean() && v.get<bool>() == (c.operand == QStringLiteral("true"));
            }
        } else if (v.is_null()) {
            // Returns before the negation below, so a null row value fails both "eq.5" and
            // "not.eq.5", as it does in SQL.
            return std::nullopt;
        } else if (c.op == "in") {
            bool sawNull = false;
            bool found = false;
            for (const Json &item : c.list) {
                if (item.is_null()) {
                    sawNull = true;
                } else if (compareColumnValues(type, v, item) == 0) {
                    found = true;
                }
            }
            // A null in the list might have been equal, so a miss is unknown and not false: 5 in
            // (1,null) is unknown, and so is its negation, while 5 in (5,null) is true.
            if (!found && sawNull) {
                return std::nullopt;
            }
            result = found;
        } else if (c.op == "like" || c.op == "ilike") {
            result = c.pattern.match(QString::fromStdString(scalarText(v))).hasMatch();
        } else {
            if (c.value.is_null()) {
                return std::nullopt;
            }
            int cmp = 0;
            std::optional<qint64> rowMicros;
            // Seeding can plant a timestamp that is not in the database's own rendering. Such a
            // text is parsed and compared as a moment in time. Values already rendered, and those
            // that do not parse, go to compareColumnValues. The assignment inside the condition
            // runs only when the tests before it hold.
            if (c.valueMicros && v.is_string() && !isRenderedTimestamptz(v.get_ref<const std::string &>())
                && (rowMicros = parseTimestampMicros(v.get_ref<const std::string &>()))) {
                cmp = *rowMicros < *c.valueMicros ? -1 : (*c.valueMicros < *rowMicros ? 1 : 0);
            } else {
                cmp = compareColumnValues(type, v, c.value);
            }
            if (c.op == "eq")
                result = cmp == 0;
            else if (c.op == "neq")
                result = cmp != 0;
            else if (c.op == "gt")
                result = cmp > 0;
            else if (c.op == "gte")
                result = cmp >= 0;
            else if (c.op == "lt")
                result = cmp < 0;
            else
                result = cmp <= 0;
        }
    } else {
        const bool isOr = c.kind == Condition::Kind::Or;
        bool unknown = false;
        // Starts from the answer of a group without children: true for And, false for Or.
        result = !isOr;
        for (const Condition &child : c.children) {
            const auto r = evaluate(child, row);
            if (!r) {
                // An unknown child is only remembered, because a later child may still settle the
                // group.
                unknown = true;
            } else if (*r == isOr) {
                // One true settles an Or and one false settles an And, whatever was unknown
                // before. So or(unknown,true) is true, while and(unknown,true) stays unknown.
                result = isOr;
                unknown = false;
                break;
            }
        }
        if (unknown) {
            return std::nullopt;
        }
    }
    // An unknown result has no opposite, so it passes through without being turned into true.
    if (c.negate && result) {
        return !*result;
    }
    return result;
}

// ---- Query ----

struct SelectItem
{
    std::string alias;
    std::string column;
    // An item is one of three things: the star, an embed, or a plain column when both flags are
    // false.
    bool star = false;
    bool embed = false;
    // With an inner embed, a row that finds nothing to embed is left out of the reply instead of
    // showing null or an empty list.
    bool inner = false;
    std::string embedTable;
    std::vector<SelectItem> children;
};

// Parses a list such as "id,label:title,author:people!inner(name)" into a column, a renamed column
// and an inner embed shown as "author". Embeds call it again for what stands in their parentheses.
// Column names are not checked here, since the table is not known; handleTable and Renderer do
// that.
std::vector<SelectItem> parseSelect(const QString &text)
{
    std::vector<SelectItem> items;
    for (QString part : splitTopLevel(stripWhitespaceOutsideQuotes(text))) {
        if (part.isEmpty()) {
            continue;
        }
        SelectItem item;
        const qsizetype paren = part.indexOf(QLatin1Char('('));
        const qsizetype colon = part.indexOf(QLatin1Char(':'));
        // A colon marks an alias only when it is not the start of a cast and comes before any
        // parenthesis. In "id::text" it belongs to the cast, and in "posts(t:title)" to the child,
        // which the inner call reads.
        if (colon > 0 && part.mid(colon, 2) != QStringLiteral("::") && (paren < 0 || colon < paren)) {
            item.alias = part.left(colon).toStdString();
            part = part.mid(colon + 1);
        }
        if (part == QStringLiteral("*")) {
            item.star = true;
        } else if (part.contains(QLatin1Char('('))) {
            if (!part.endsWith(QLatin1Char(')'))) {
                fail(400, "PGRST100", "\"failed to parse select parameter (" + text.toStdString() + ")\"");
            }
            const qsizetype open = part.indexOf(QLatin1Char('('));
            QString name = part.left(open);
            const qsizetype bang = name.indexOf(QLatin1Char('!'));
            if (bang >= 0) {
                // The word after the exclamation mark counts only when it is "inner"; another hint
                // is cut from the table name and has no further effect.
                item.inner = name.mid(bang + 1) == QStringLiteral("inner");
                name = name.left(bang);
            }
            item.embed = true;
            item.embedTable = name.toStdString();
            item.children = parseSelect(part.mid(open + 1, part.size() - open - 2));
        } else {
            // A cast is dropped rather than applied, so "id::text" yields the value of id as it is
            // stored.
            const qsizetype cast = part.indexOf(QStringLiteral("::"));
            item.column = (cast >= 0 ? part.left(cast) : part).toStdString();
        }
        items.push_back(std::move(item));
    }
    // No select, or an empty one, means all columns. This also holds inside an embed, so
    // "people()" shows whole rows of people.
    if (items.empty()) {
        SelectItem all;
        all.star = true;
        items.push_back(all);
    }
    return items;
}

struct OrderTerm
{
    const EmuColumn *column;
    bool descending = false;
    bool nullsFirst = false;
};

// Reads terms such as "created_at.desc.nullslast". When modifiers contradict each other the last
// one counts, and an unknown one is refused rather than ignored.
std::vector<OrderTerm> parseOrder(const EmuTable &table, const QString &text)
{
    std::vector<OrderTerm> terms;
    for (const QString &part : splitTopLevel(stripWhitespaceOutsideQuotes(text))) {
        const QStringList bits = part.split(QLatin1Char('.'));
        OrderTerm term{&columnOrFail(table, bits.value(0).toStdString())};
        bool nullsGiven = false;
        for (qsizetype i = 1; i < bits.size(); ++i) {
            const QString &bit = bits[i];
            if (bit == QStringLiteral("desc"))
                term.descending = true;
            else if (bit == QStringLiteral("asc"))
                term.descending = false;
            else if (bit == QStringLiteral("nullsfirst")) {
                term.nullsFirst = true;
                nullsGiven = true;
            } else if (bit == QStringLiteral("nullslast")) {
                term.nullsFirst = false;
                nullsGiven = true;
            } else
                fail(400, "PGRST100", "\"failed to parse order (" + text.toStdString() + ")\"");
        }
        if (!nullsGiven) {
            term.nullsFirst = term.descending; // Postgres: nulls sort as the largest value
        }
        terms.push_back(term);
    }
    return terms;
}

// Sorts pointers, so no row is copied. The sort is stable: rows equal in all terms keep the order
// in which they were read.
void sortRows(std::vector<const Json *> &rows, const std::vector<OrderTerm> &terms)
{
    std::stable_sort(rows.begin(), rows.end(), [&](const Json *left, const Json *right) {
        const Json &a = *left;
        const Json &b = *right;
        for (const OrderTerm &term : terms) {
            const Json &x = a.at(term.column->name);
            const Json &y = b.at(term.column->name);
            // Nulls are placed before the direction is applied, because nullsFirst is already the
            // final position. Flipping them along with `cmp` would put the nulls of a descending
            // term at the wrong end.
            if (x.is_null() || y.is_null()) {
                if (x.is_null() && y.is_null()) {
                    continue;
                }
                return x.is_null() == term.nullsFirst;
            }
            int cmp = compareColumnValues(term.column->type, x, y);
            if (term.descending) {
                cmp = -cmp;
            }
            if (cmp != 0) {
                return cmp < 0;
            }
        }
        return false;
    });
}

// The defaults are what a request without the header gets: a write replies with no rows, an insert
// does not merge, reads are not counted, and a listed column that an object lacks is written as
// null.
struct Prefer
{
    std::string returnMode = "minimal";
    std::string resolution;
    bool countExact = false;
    bool missingDefault = false;
};

// Reads all Prefer headers and all their comma-separated tokens, a later one overriding an earlier
// one of the same kind. Unknown tokens are ignored. Planned and estimated counts are answered with
// the exact one.
Prefer parsePrefer(const HttpRequest &request)
{
    Prefer prefer;
    for (const auto &[name, value] : request.headers) {
        if (name.compare("Prefer", Qt::CaseInsensitive) != 0) {
            continue;
        }
        for (const QByteArray &token : value.split(',')) {
            const QByteArray t = token.trimmed();
            if (t.startsWith("return="))
                prefer.returnMode = t.mid(7).toStdString();
            else if (t.startsWith("resolution="))
                prefer.resolution = t.mid(11).toStdString();
            else if (t == "count=exact" || t == "count=planned" || t == "count=estimated")
                prefer.countExact = true;
            else if (t == "missing=default")
                prefer.missingDefault = true;
        }
    }
    return prefer;
}

// Parameters with a meaning of their own. Any other name in the query is taken as a filter, so a
// newly supported parameter must be added here or it will be looked up as a column.
bool isReservedParam(const QString &name)
{
    static const QStringList reserved = {QStringLiteral("select"), QStringLiteral("order"), QStringLiteral("limit"),
        QStringLiteral("offset"), QStringLiteral("on_conflict"), QStringLiteral("columns")};
    return reserved.contains(name);
}

// The result is a conjunction: "id=eq.5&or=(a.is.null,b.gt.3)" gives two conditions, a leaf and an
// Or, and a row must meet both.
std::vector<Condition> parseFilters(const HttpRequest &request, const EmuTable &table)
{
    std::vector<Condition> conditions;
    for (const auto &[name, value] : request.query) {
        if (isReservedParam(name)) {
            continue;
        }
        if (name == QStringLiteral("or") || name == QStringLiteral("and") || name == QStringLiteral("not.or")
            || name == QStringLiteral("not.and")) {
            const bool negate = name.startsWith(QStringLiteral("not."));
            conditions.push_back(parseLogic(table, name.endsWith(QStringLiteral("or")), negate, value));
            continue;
        }
        // A dotted name would filter the rows of an embed. It is refused, since ignoring it would
        // return more than the client asked for.
        if (name.contains(QLatin1Char('.'))) {
            fail(400, "PGRST100", "\"filters on embedded resources are not supported here (" + name.toStdString() + ")\"");
        }
        conditions.push_back(parseLeaf(table, name.toStdString(), value));
    }
    return conditions;
}

// An unknown counts as no match. With no conditions each row matches, which is why updates and
// deletes demand at least one.
bool matchesAll(const std::vector<Condition> &conditions, const Json &row)
{
    for (const Condition &c : conditions) {
        const auto r = evaluate(c, row);
        if (!r || !*r) {
            return false;
        }
    }
    return true;
}

// Top-level equalities (eq, or in) on indexed columns narrow a read of a compact table to
// the rows that may match every one of them, or nullopt to read every row. Every
// condition is still evaluated on each row.
std::optional<std::vector<uint32_t>> indexedCandidates(
    const EmuDatabase &database, const EmuTable &table, const std::vector<Condition> &conditions)
{
    // Narrowing by a top-level condition loses nothing, because a row must meet each of them.
    // Negated leaves and groups are left out: a row can match those without holding the value
    // named in them.
    std::vector<EmuDatabase::Equality> equalities;
    for (const Condition &c : conditions) {
        if (c.kind != Condition::Kind::Leaf || c.negate) {
            continue;
        }
        if (c.op == "eq") {
            equalities.push_back({c.column->name, {c.value}});
        } else if (c.op == "in") {
            // A null in the list never makes a row match.
            EmuDatabase::Equality equality{c.column->name, {}};
            std::copy_if(
                c.list.begin(), c.list.end(), std::back_inserter(equality.values), [](const Json &item) { return !item.is_null(); });
            equalities.push_back(std::move(equality));
        }
    }
    return database.positionsMaybeEqual(table.name, equalities);
}

// The primary keys a users' table read can touch when its top-level filters pin every key
// column to one value or a short list (a delete of two ids): those rows are looked up
// instead of reading all of the caller's. None when some key column is left open.
std::optional<std::vector<std::string>> pinnedKeys(const EmuTable &table, const EmuRowTable &rows, const std::vector<Condition> &conditions)
{
    // One list of allowed values for each primary key column, in key order.
    std::vector<std::vector<Json>> choices;
    for (const std::string &column : table.uniqueKeys.front()) {
        const std::vector<Json> *pinned = nullptr;
        std::vector<Json> single;
        for (const Condition &c : conditions) {
            if (c.kind != Condition::Kind::Leaf || c.negate || c.column->name != column) {
                continue;
            }
            if (c.op == "eq" && !c.value.is_null()) {
                single = {c.value};
                pinned = &single;
                // The first usable filter on a column is enough. Further ones on the same column
                // are not lost, as the visitor still tests the row against all conditions.
                break;
            }
            if (c.op == "in" && std::none_of(c.list.begin(), c.list.end(), [](const Json &v) { return v.is_null(); })) {
                pinned = &c.list;
                break;
            }
        }
        // A single open key column rules out the lookup, since a key can only be built whole.
        if (!pinned) {
            return std::nullopt;
        }
        choices.push_back(*pinned);
    }
    // Builds the combinations one column at a time, starting from a single empty object. One value
    // for the first column and two for the second give 1 x 2 = 2 keys. An empty "in" list gives no
    // combination, hence an empty list of keys: the read then visits no row, which differs from
    // the nullopt that asks for a full read.
    std::vector<Json> combinations = {Json::object()};
    for (size_t i = 0; i < choices.size(); ++i) {
        std::vector<Json> next;
        for (const Json &partial : combinations) {
            for (const Json &value : choices[i]) {
                Json grown = partial;
                grown[table.uniqueKeys.front()[i]] = value;
                next.push_back(std::move(grown));
            }
        }
        // Keeps long lists in several columns from multiplying without bound: 40 values in each of
        // two columns would make 1600 keys, so the caller's rows are read instead.
        if (next.size() > 1000) {
            return std::nullopt;
        }
        combinations = std::move(next);
    }
    std::vector<std::string> keys;
    for (const Json &values : combinations) {
        keys.push_back(rows.keyOfValues(values));
    }
    return keys;
}

// Visits the rows of a users' table the caller may see that may meet the filters: by key
// when they pin it, else every row of the caller's. The visitor still tests each row.
void forEachCallerRow(const EmuTable &table, const EmuRowTable &rows, const EmuCaller &caller, const std::vector<Condition> &conditions,
    const std::function<bool(const Json &)> &visit)
{
    if (!caller.isUser()) {
        return;
    }
    // The lookup by key is not given the caller, so it may reach a row of another user. The
    // visitor must therefore call ownsRow itself, as both the read and the update or delete do.
    if (const auto keys = pinnedKeys(table, rows, conditions)) {
        rows.forEachWithKey(*keys, visit);
    } else {
        rows.forEachOwnedBy(caller.userId, visit);
    }
}

// The ownership rule for reads, embeds and writes alike. A table without the Owner policy is open
// to whoever got this far. In an Owner table a row whose owner column is null or not a string
// belongs to nobody.
bool ownsRow(const EmuTable &table, const EmuCaller &caller, const Json &row)
{
    if (table.policy != EmuPolicy::Owner) {
        return true;
    }
    if (!caller.isUser()) {
        return false;
    }
    const Json &owner = row.at(table.ownerColumn);
    return owner.is_string() && owner.get_ref<const std::string &>() == caller.userId;
}

// Joins the JSON text of each column. The JSON form keeps the number 1 apart from the text "1",
// and it escapes control characters, so the separator cannot occur inside a value: ("a","bc") and
// ("ab","c") give different keys.
std::string keyOf(const Json &row, const std::vector<std::string> &columns)
{
    std::string key;
    for (const std::string &column : columns) {
        key += row.at(column).dump();
        key += '\x1f';
    }
    return key;
}

// Names the columns and values that clash, for example "Key (user_id, id)=(u1, 7) already exists."
// Without `columns` it speaks of the primary key.
[[noreturn]] void duplicateKey(const EmuTable &table, const Json &row, const std::vector<std::string> *columns = nullptr)
{
    const std::vector<std::string> &key = columns ? *columns : table.uniqueKeys.front();
    std::string names;
    std::string values;
    for (const auto &column : key) {
        names += (names.empty() ? "" : ", ") + column;
        values += (values.empty() ? "" : ", ") + scalarText(row.at(column));
    }
    fail(409, "23505", "duplicate key value violates unique constraint \"" + table.name + "_pkey\"",
        "Key (" + names + ")=(" + values + ") already exists.");
}

// The unique keys after the primary key (which the table's own index keeps unique), over
// the stored rows with `staged` in place of the rows of their keys.
void checkOtherUniqueKeys(
    const EmuTable &table, const EmuRowTable &stored, const std::map<std::string, Json> &staged, const std::set<std::string> &removed)
{
    // Each further key is checked over the table as it would be after the write. Leaving out the
    // stored version of staged rows lets a row be rewritten with its own unique value without
    // clashing with itself.
    for (size_t k = 1; k < table.uniqueKeys.size(); ++k) {
        const auto &columns = table.uniqueKeys[k];
        std::set<std::string> seen;
        const auto visit = [&](const Json &row) {
            bool anyNull = false;
            for (const auto &column : columns) {
                anyNull = anyNull || row.at(column).is_null();
            }
            // As in SQL, a null in any column of the key exempts the row, so several rows may hold
            // a null there.
            if (!anyNull && !seen.insert(keyOf(row, columns)).second) {
                duplicateKey(table, row, &columns);
            }
        };
        stored.forEach([&](const Json &row) {
            const std::string key = stored.keyOf(row);
            if (!staged.count(key) && !removed.count(key)) {
                visit(row);
            }
            return true;
        });
        for (const auto &[key, row] : staged) {
            visit(row);
        }
    }
}

} // namespace

// The caller's kind as a short word, kept with each recorded procedure call. The return after the
// switch serves a value outside the enumeration.
QString EmuCaller::label() const
{
    switch (kind) {
    case Kind::None:
        return QStringLiteral("none");
    case Kind::PublishableKey:
        return QStringLiteral("publishable");
    case Kind::User:
        return QStringLiteral("user");
    case Kind::Expired:
        return QStringLiteral("expired");
    case Kind::Invalid:
        return QStringLiteral("invalid");
    }
    return QStringLiteral("none");
}

// ---- Database ----

EmuDatabase::EmuDatabase(const EmuSchema &schema)
    : m_schema(schema)
{
    // Makes an entry for each declared table, which the lookups below rely on to tell a compact
    // table, a row table and an unknown one apart.
    clear();
}

namespace {

// An ArgumentError reports a mistake in the calling code. EmuRest::handle does not turn it into a
// reply, which is why it checks the table name against the schema first.
[[noreturn]] void unknownTable(const std::string &table)
{
    throw ArgumentError(QStringLiteral("unknown table %1").arg(QString::fromStdString(table)));
}

} // namespace

// Gives the stored rows themselves for reading and changing. A compact table has no such rows to
// hand out, so asking for one is reported apart from an unknown name.
EmuRowTable &EmuDatabase::rowTable(const std::string &table)
{
    const auto it = m_tables.find(table);
    if (it == m_tables.end()) {
        if (m_compact.count(table)) {
            throw ArgumentError(QStringLiteral("the rows of %1 are kept compact").arg(QString::fromStdString(table)));
        }
        unknownTable(table);
    }
    return it->second;
}

// Shares the lookup of the overload above. Dropping const is harmless here, since that overload
// changes nothing and the result is const again.
const EmuRowTable &EmuDatabase::rowTable(const std::string &table) const
{
    return const_cast<EmuDatabase *>(this)->rowTable(table);
}

// Returns a copy made for the caller. For a compact table the position leads straight to the row;
// for a row table the rows are walked up to it, so calling this in a loop over a large one costs
// quadratic time.
Json EmuDatabase::rowAt(const std::string &table, size_t position) const
{
    const auto compact = m_compact.find(table);
    if (compact != m_compact.end()) {
        return compact->second.at(*m_schema.table(table), position);
    }
    Json found = nullptr;
    size_t index = 0;
    rowTable(table).forEach([&](const Json &row) {
        if (index++ == position) {
            found = row;
            return false;
        }
        return true;
    });
    // Rows are objects, so a null that is still there means the position lies past the end.
    if (found.is_null()) {
        throw ArgumentError(QStringLiteral("no row %1 in %2").arg(position).arg(QString::fromStdString(table)));
    }
    return found;
}

// Walks all rows, with no way for the visitor to stop. The rows of a compact table are made one by
// one for the call, so a visitor that wants to keep one must copy it.
void EmuDatabase::forEachRow(const std::string &table, const std::function<void(const Json &)> &visit) const
{
    const auto compact = m_compact.find(table);
    if (compact == m_compact.end()) {
        rowTable(table).forEach([&](const Json &row) {
            visit(row);
            return true;
        });
        return;
    }
    const EmuTable &declared = *m_schema.table(table);
    for (size_t i = 0; i < compact->second.size(); ++i) {
        visit(compact->second.at(declared, i));
    }
}

std::optional<std::vector<uint32_t>> EmuDatabase::positionsMaybeEqual(
    const std::string &table, const std::vector<Equality> &equalities) const
{
    // An answer holds positions that may match, so callers test each row again. Nullopt means
    // "read everything": for a row table, or when no equality can use an index. It must not be
    // confused with an empty list, which says that no row can match.
    const auto compact = m_compact.find(table);
    if (compact == m_compact.end()) {
        return std::nullopt;
    }
    const EmuTable &declared = *m_schema.table(table);
    std::vector<EmuCompactRows::Equality> usable;
    for (const Equality &equality : equalities) {
        const EmuColumn *column = declared.column(equality.column);
        // An equality is used only when all its values can be looked up. Using some of them would
        // miss the rows that hold the others, whereas leaving the whole equality out merely widens
        // the result.
        if (column && std::all_of(equality.values.begin(), equality.values.end(), [&](const Json &value) {
                return EmuCompactRows::indexable(*column, value);
            })) {
            usable.push_back({column, equality.values});
        }
    }
    if (usable.empty()) {
        return std::nullopt;
    }
    return compact->second.positionsMaybeEqual(declared, usable);
}

void EmuDatabase::clearTable(const std::string &table)
{
    const auto compact = m_compact.find(table);
    if (compact != m_compact.end()) {
        compact->second.clear();
        // Tells seed() that the key positions it kept for this table no longer hold.
        ++m_generations[table];
    } else {
        rowTable(table).clear();
    }
}

void EmuDatabase::clear()
{
    m_compact.clear();
    for (const EmuTable &table : m_schema.tables) {
        if (isCompact(table)) {
            // Indexing by name creates the empty entry. Without it the table would be reported as
            // unknown until the first seed.
            m_compact[table.name];
            ++m_generations[table.name];
        } else {
            // A table made anew would forget which rows a saver still holds.
            m_tables.try_emplace(table.name, table).first->second.clear();
        }
    }
}

// The key as the text of a JSON array, for example ["u1",7], with null for a column the row lacks.
// It is a different form from the one keyOf builds, so the two must not be compared.
std::string EmuDatabase::primaryKeyOf(const EmuTable &table, const Json &row) const
{
    Json key = Json::array();
    for (const std::string &column : table.uniqueKeys.front()) {
        const auto it = row.find(column);
        key.push_back(it != row.end() ? *it : Json(nullptr));
    }
    return key.dump();
}

// Builds a row with a slot for each column of the table, which the at() calls elsewhere depend on.
// The default time is for columns absent from `values`; one given as null counts as given.
// Converting a value can fail with EmuValueError, so an insert calls this inside withValueErrors.
Json EmuDatabase::completeRow(const EmuTable &table, const Json &values, qint64 nowUs, bool useDefaults) const
{
    Json row = Json::object();
    // Exactly one slot per column: a seeded table of a hundred thousand rows would
    // otherwise carry the growth room of every row.
    row.get_ref<Json::object_t &>().reserve(table.columns.size());
    for (const EmuColumn &column : table.columns) {
        const auto it = values.find(column.name);
        if (it != values.end()) {
            row[column.name] = coerceColumnValue(column, *it);
        } else if (column.defaultNow && useDefaults) {
            row[column.name] = renderTimestamptz(nowUs);
        } else {
            row[column.name] = nullptr;
        }
    }
    return row;
}

// Puts rows in directly, past the ownership and uniqueness checks of the REST side. A row whose
// primary key exists replaces the old one, or is skipped with keepExisting. Rows are checked and
// stored in turn, so when one throws, those before it stay.
void EmuDatabase::seed(const std::string &tableName, const Json &input, qint64 nowUs, bool keepExisting)
{
    const EmuTable *table = m_schema.table(tableName);
    if (!table) {
        throw ArgumentError(QStringLiteral("unknown table %1").arg(QString::fromStdString(tableName)));
    }
    // Wraps a lone object in an array, while an array is used by reference and not copied.
    const Json single = input.is_array() ? Json::array() : Json::array({input});
    const Json &list = input.is_array() ? input : single;
    EmuCompactRows *compact = isCompact(*table) ? &m_compact[tableName] : nullptr;
    EmuRowTable *rows = compact ? nullptr : &rowTable(tableName);
    // Rows of a compact table by primary key, so that seeding a large one (a dictionary)
    // stays linear; a row table finds its keys itself.
    const auto &pk = table->uniqueKeys.front();
    KeyIndex &index = m_keyIndexes[tableName];
    std::unordered_map<std::string, size_t> &byKey = index.positions;
    if (compact) {
        const size_t count = compact->size();
        // The key positions are kept between calls, so that seeding a table in many small steps
        // does not read it all again each time. A different generation or row count shows that the
        // table changed elsewhere, and the index is then built anew.
        if (index.generation != m_generations[tableName] || byKey.size() != count) {
            byKey.clear();
            byKey.reserve(count + list.size());
            for (size_t i = 0; i < count; ++i) {
                byKey.emplace(keyOf(compact->at(*table, i), pk), i);
            }
        }
        // Raises the generation because this seed changes the table, and takes the new value over
        // at once, since the index is kept in step row by row below.
        index.generation = ++m_generations[tableName];
    }
    for (const Json &values : list) {
        if (!values.is_object()) {
            throw ArgumentError(QStringLiteral("seed rows for %1 must be objects").arg(QString::fromStdString(tableName)));
        }
        for (auto it = values.begin(); it != values.end(); ++it) {
            if (!table->column(it.key())) {
                throw ArgumentError(
                    QStringLiteral("unknown column %1.%2").arg(QString::fromStdString(tableName), QString::fromStdString(it.key())));
            }
        }
        // Seeded values are stored as given (timestamps aside, which take the database's
        // rendering when they parse), so that tests can plant rows no client could write.
        Json row = completeRow(*table, Json::object(), nowUs, true);
        for (auto it = values.begin(); it != values.end(); ++it) {
            const EmuColumn &column = *table->column(it.key());
            row[it.key()] = it.value();
            if (column.type == EmuColumnType::Timestamptz && it.value().is_string()) {
                if (const auto micros = parseTimestampMicros(it.value().get<std::string>())) {
                    row[it.key()] = renderTimestamptz(*micros);
                }
            }
        }
        if (rows) {
            if (!keepExisting || !rows->find(rows->keyOf(row))) {
                rows->put(std::move(row));
            }
            continue;
        }
        const std::string key = keyOf(row, pk);
        const auto existing = byKey.find(key);
        if (existing != byKey.end()) {
            if (!keepExisting) {
                compact->set(*table, existing->second, row);
            }
        } else {
            // The position is noted before the row is added: at this moment size() is the index
            // the new row will get.
            byKey.emplace(key, compact->size());
            compact->set(*table, compact->size(), row);
        }
    }
}

// ---- REST ----

EmuRest::EmuRest(EmuDatabase &database, std::function<qint64()> nowUs)
    : m_database(database)
    , m_nowUs(std::move(nowUs))
    , m_telemetryGate(std::make_unique<EmuTelemetryGate>())
{ }

// Defined here because deleting the EmuTelemetryGate held by the unique_ptr needs its full type,
// which this file includes.
EmuRest::~EmuRest() = default;

// The recorded calls and what the gate has noted are dropped together, so that a fresh start finds
// neither.
void EmuRest::clearRpcCalls()
{
    m_rpcCalls.clear();
    m_telemetryGate->clear();
}

// The error body of PostgREST, with its four fields present even when null.
HttpResponse EmuRest::error(int status, const std::string &code, const std::string &message, const Json &details, const Json &hint)
{
    return HttpResponse::json(status, Json{{"code", code}, {"details", details}, {"hint", hint}, {"message", message}});
}

// The one place where a RestError becomes a reply. Other exceptions pass on to whoever called. A
// path such as "rpc/log_event" goes to the procedures with "log_event" as the name, and any other
// path is taken as a table name.
HttpResponse EmuRest::handle(const HttpRequest &request, const QString &path, const EmuCaller &caller)
{
    try {
        if (path.startsWith(QStringLiteral("rpc/"))) {
            return handleRpc(request, path.mid(4).toStdString(), caller);
        }
        const EmuTable *table = m_database.schema().table(path.toStdString());
        // An internal table gets the same answer as one that does not exist, so a client cannot
        // learn its name this way.
        if (!table || table->policy == EmuPolicy::Internal || path.isEmpty()) {
            fail(404, "PGRST205", "Could not find the table 'public." + path.toStdString() + "' in the schema cache");
        }
        return handleTable(request, *table, caller);
    } catch (const RestError &e) {
        return error(e.status, e.code, e.message, e.details, e.hint);
    }
}

namespace {

// Turns stored rows into the shape the select asks for, following foreign keys for embeds. It
// keeps references to the database and the caller, so it must not outlive the request it is made
// for.
class Renderer
{
public:
    Renderer(const EmuDatabase &database, const EmuCaller &caller)
        : m_database(database)
        , m_caller(caller)
    { }

    // nullopt: an inner embed found nothing, so the row drops out.
    std::optional<Json> render(const EmuTable &table, const Json &row, const std::vector<SelectItem> &items) const
    {
        Json out = Json::object();
        for (const SelectItem &item : items) {
            if (item.star) {
                for (const EmuColumn &column : table.columns) {
                    out[column.name] = row.at(column.name);
                }
            } else if (!item.embed) {
                const EmuColumn &column = columnOrFail(table, item.column);
                out[item.alias.empty() ? column.name : item.alias] = row.at(column.name);
            } else {
                const EmuTable *other = m_database.schema().table(item.embedTable);
                if (!other || other->policy == EmuPolicy::Internal) {
                    fail(400, "PGRST200",
                        "Could not find a relationship between '" + table.name + "' and '" + item.embedTable + "' in the schema cache");
                }
                const std::string key = item.alias.empty() ? other->name : item.alias;
                // The row's own table refers to the other one, so there is at most one partner:
                // the embed is an object, or null. This direction is tried first and wins when the
                // two tables refer to each other.
                if (const EmuForeignKey *fk = foreignKey(table, other->name)) {
                    Json embedded = nullptr;
                    const Json &wanted = row.at(fk->column);
                    forEachCandidate(*other, fk->targetColumn, wanted, [&](const Json &candidate) {
                        // Candidates are rows that may match, so the value is compared again here.
                        // The ownership test keeps another user's row out of an embed just as out
                        // of a direct read, and a null reference finds no partner.
                        if (ownsRow(*other, m_caller, candidate) && !wanted.is_null() && candidate.at(fk->targetColumn) == wanted) {
                            if (auto rendered = render(*other, candidate, item.children)) {
                                embedded = *rendered;
                            }
                            // Stops at the first partner, even when an inner embed further down
                            // made it drop out. The embed is then null.
                            return false;
                        }
                        return true;
                    });
                    if (embedded.is_null() && item.inner) {
                        return std::nullopt;
                    }
                    // The key is set even when nothing was found, so a client sees a null rather
                    // than a missing field.
                    out[key] = embedded;
                } else if (const EmuForeignKey *back = foreignKey(*other, table.name)) {
                    // Here the other table refers to this one, so many rows may match: the embed
                    // is a list, empty when there are none. An element whose own inner embed found
                    // nothing is left out of it.
                    Json list = Json::array();
                    const Json &wanted = row.at(back->targetColumn);
                    forEachCandidate(*other, back->column, wanted, [&](const Json &candidate) {
                        if (ownsRow(*other, m_caller, candidate) && !candidate.at(back->column).is_null()
                            && candidate.at(back->column) == wanted) {
                            if (auto rendered = render(*other, candidate, item.children)) {
                                list.push_back(*rendered);
                            }
                        }
                        return true;
                    });
                    if (list.empty() && item.inner) {
                        return std::nullopt;
                    }
                    out[key] = list;
                } else {
                    fail(400, "PGRST200",
                        "Could not find a relationship between '" + table.name + "' and '" + other->name + "' in the schema cache");
                }
            }
        }
        return out;
    }

private:
    // Visits, in table order, the rows of `table` that may hold `value` in `column`,
    // until `visit` answers false.
    void forEachCandidate(
        const EmuTable &table, const std::string &column, const Json &value, const std::function<bool(const Json &)> &visit) const
    {
        if (const auto positions = m_database.positionsMaybeEqual(table.name, {{column, {value}}})) {
            for (const uint32_t position : *positions) {
                if (!visit(m_database.rowAt(table.name, position))) {
                    return;
                }
            }
            return;
        }
        // forEachRow cannot be stopped, so the flag keeps `visit` from being called again once it
        // has answered false. The remaining rows are still walked.
        bool going = true;
        m_database.forEachRow(table.name, [&](const Json &row) { going = going && visit(row); });
    }

    // Takes the first declared key that leads to the table. With two keys to the same table the
    // order of declaration decides.
    static const EmuForeignKey *foreignKey(const EmuTable &from, const std::string &to)
    {
        for (const EmuForeignKey &fk : from.foreignKeys) {
            if (fk.table == to) {
                return &fk;
            }
        }
        return nullptr;
    }

    const EmuDatabase &m_database;
    const EmuCaller &m_caller;
};

bool wantsSingleObject(const HttpRequest &request)
{
    return request.header("Accept").contains("application/vnd.pgrst.object+json");
}

// A client that asks for a single object gets the bare row, and a 406 when there is not exactly
// one. Otherwise the rows go out as an array, even when there are none.
HttpResponse rowsReply(int status, const Json &rows, const HttpRequest &request, const QByteArray &contentRange)
{
    HttpResponse response;
    if (wantsSingleObject(request)) {
        if (rows.size() != 1) {
            response = EmuRest::error(406, "PGRST116", "JSON object requested, multiple (or no) rows returned",
                "The result contains " + std::to_string(rows.size()) + " rows");
            return response;
        }
        response = HttpResponse::json(status, rows.at(0));
        response.setHeader("Content-Type", "application/vnd.pgrst.object+json; charset=utf-8");
    } else {
        response = HttpResponse::json(status, rows);
    }
    response.setHeader("Content-Range", contentRange);
    return response;
}

// Refuses empty text, text that is no number and numbers below zero with a 400. `what` names the
// parameter in the message.
qint64 parseNonNegative(const QString &text, const char *what)
{
    bool ok = false;
    const qint64 value = text.toLongLong(&ok);
    if (!ok || value < 0) {
        fail(400, "PGRST100", std::string("\"failed to parse ") + what + " parameter (" + text.toStdString() + ")\"");
    }
    return value;
}

// For the `columns` and `on_conflict` parameters. Empty parts are skipped, and names may be
// quoted.
std::vector<std::string> parseColumnList(const QString &text)
{
    std::vector<std::string> columns;
    for (const QString &part : splitTopLevel(stripWhitespaceOutsideQuotes(text))) {
        if (!part.isEmpty()) {
            columns.push_back(unquote(part).toStdString());
        }
    }
    return columns;
}

} // namespace

// The checks run in a fixed order: permission first, so that a signed-out caller learns nothing
// about columns, then the select, then the filters or the body. Reads return from their own
// branch, and what follows it serves POST, PATCH and DELETE.
HttpResponse EmuRest::handleTable(const HttpRequest &request, const EmuTable &table, const EmuCaller &caller)
{
    const QByteArray method = request.method;
    const bool reading = method == "GET" || method == "HEAD";
    // The hosted tables grant a signed-out caller nothing on a users' table and only reads
    // of a catalogue: PostgreSQL refuses the statement itself, which PostgREST answers
    // with 401 for a request without a user (403 with one).
    if (!caller.isUser() && (table.policy == EmuPolicy::Owner || !reading)) {
        fail(401, "42501", "permission denied for table " + table.name);
    }
    const Prefer prefer = parsePrefer(request);
    const std::vector<SelectItem> select = parseSelect(request.queryValue(QStringLiteral("select")));
    // Named columns are checked before any row is read, so a read that finds no row still
    // says which column the table lacks.
    for (const SelectItem &item : select) {
        if (!item.star && !item.embed) {
            columnOrFail(table, item.column);
        }
    }
    const Renderer renderer(m_database, caller);

    // Takes both lists of pointers to rows and lists of rows, hence the compile-time branch. Rows
    // that an inner embed drops are missing from the result, so it can be shorter than the input.
    auto renderAll = [&](const auto &rows) {
        Json out = Json::array();
        for (const auto &row : rows) {
            if constexpr (std::is_pointer_v<std::decay_t<decltype(row)>>) {
                if (auto rendered = renderer.render(table, *row, select)) {
                    out.push_back(std::move(*rendered));
                }
            } else if (auto rendered = renderer.render(table, row, select)) {
                out.push_back(std::move(*rendered));
            }
        }
        return out;
    };

    if (reading) {
        const std::vector<Condition> conditions = parseFilters(request, table);
        if (table.policy == EmuPolicy::Owner) {
            // The filter must be given literally as "eq.<id>" on the owner column; a quoted value
            // or an "in" does not count. This decides about the warning and the strict refusal
            // only, as the ownership test below hides other users' rows in any case.
            const QString wanted = QStringLiteral("eq.") + QString::fromStdString(caller.userId);
            bool filtered = false;
            for (const auto &[name, value] : request.query) {
                filtered = filtered || (name == QString::fromStdString(table.ownerColumn) && caller.isUser() && value == wanted);
            }
            if (!filtered) {
                if (m_warn) {
                    m_warn("unfiltered_owner_read", "read of " + table.name + " without " + table.ownerColumn + "=eq.<caller>");
                }
                if (m_config.strictOwnerFilter) {
                    fail(400, "EMU001", "reads of " + table.name + " must filter on " + table.ownerColumn + "=eq.<the caller's id>");
                }
            }
        }
        // The rows of a users' table are read where they are stored (nothing changes them
        // while a read runs); a compact table's are made for the read and kept here.
        std::vector<const Json *> matched;
        // A deque does not move its elements when it grows at the end, so the pointers in
        // `matched` stay valid. With a vector they would dangle after the first growth.
        std::deque<Json> made;
        const auto consider = [&](const Json &row, bool stored) {
            if (ownsRow(table, caller, row) && matchesAll(conditions, row)) {
                matched.push_back(stored ? &row : &made.emplace_back(row));
            }
        };
        if (table.policy == EmuPolicy::Owner) {
            // Nobody sees another user's rows, so only the caller's are read.
            forEachCallerRow(table, m_database.rowTable(table.name), caller, conditions, [&](const Json &row) {
                consider(row, true);
                return true;
            });
        } else if (const auto positions = indexedCandidates(m_database, table, conditions)) {
            for (const uint32_t position : *positions) {
                consider(m_database.rowAt(table.name, position), false);
            }
        } else {
            m_database.forEachRow(table.name, [&](const Json &row) { consider(row, false); });
        }
        if (request.hasQuery(QStringLiteral("order"))) {
            // Sorting comes before rendering because a term may name a column that the select
            // leaves out.
            sortRows(matched, parseOrder(table, request.queryValue(QStringLiteral("order"))));
        }
        // All matches are rendered before the page is cut, so the total leaves out rows dropped by
        // an inner embed.
        Json all = renderAll(matched);
        qint64 offset = 0;
        qint64 limit = -1;
        const QByteArray range = request.header("Range");
        if (!range.isEmpty()) {
            static const QRegularExpression rangePattern(QStringLiteral(R"(^(\d+)-(\d*)$)"));
            const auto m = rangePattern.match(QString::fromLatin1(range.trimmed()));
            if (m.hasMatch()) {
                offset = m.captured(1).toLongLong();
                if (!m.captured(2).isEmpty()) {
                    // Both ends of a range count: "0-9" gives offset 0 and limit 10, and "10-"
                    // gives offset 10 without a limit. A range that runs backwards, such as "5-3",
                    // gives limit 0 and thus an empty page. A header of another form is ignored.
                    limit = std::max<qint64>(0, m.captured(2).toLongLong() - offset + 1);
                }
            }
        }
        // The query parameters come after the header, so each of them overrides its part of the
        // range.
        if (request.hasQuery(QStringLiteral("offset"))) {
            offset = parseNonNegative(request.queryValue(QStringLiteral("offset")), "offset");
        }
        if (request.hasQuery(QStringLiteral("limit"))) {
            limit = parseNonNegative(request.queryValue(QStringLiteral("limit")), "limit");
        }
        const qint64 total = qint64(all.size());
        // The hosted service never answers more than max-rows rows, whatever was asked.
        if (m_config.maxRows > 0 && (limit < 0 || limit > m_config.maxRows)) {
            // Warns only when the cap really cuts something: with a cap of 1000, an offset of 500
            // and 1400 rows in all, 900 are left and no warning is due.
            if (m_warn && total - offset > m_config.maxRows) {
                m_warn("read_capped",
                    "read of " + table.name + " cut at " + std::to_string(m_config.maxRows) + " of " + std::to_string(total - offset)
                        + " rows");
            }
            limit = m_config.maxRows;
        }
        // An offset equal to the total is still valid and gives an empty page. Without a count a
        // larger one is an empty page too.
        if (prefer.countExact && offset > total) {
            fail(416, "PGRST103", "Requested range not satisfiable",
                "An offset of " + std::to_string(offset) + " was requested, but there are only " + std::to_string(total) + " rows.");
        }
        Json page = Json::array();
        for (qint64 i = offset; i < total && (limit < 0 || i < offset + limit); ++i) {
            page.push_back(std::move(all[size_t(i)]));
        }
        const QByteArray totalText = prefer.countExact ? QByteArray::number(total) : QByteArray("*");
        const QByteArray contentRange = page.empty()
            ? "*/" + totalText
            : QByteArray::number(offset) + '-' + QByteArray::number(offset + qint64(page.size()) - 1) + '/' + totalText;
        // As PostgREST: a counted read that holds less than every row is partial content,
        // so a client learns from the status and the range that it must page on.
        const bool partial = prefer.countExact && qint64(page.size()) < total;
        return rowsReply(partial ? 206 : 200, page, request, contentRange);
    }

    // Catalogues cannot be written through this interface. A signed-out caller was turned away
    // with 401 above, so this 403 goes to signed-in users.
    if (table.policy != EmuPolicy::Owner) {
        fail(403, "42501", "permission denied for table " + table.name);
    }
    EmuRowTable &stored = m_database.rowTable(table.name);

    Json body;
    if (method == "POST" || method == "PATCH") {
        try {
            // An empty body counts as an object without fields.
            body = request.body.trimmed().isEmpty() ? Json::object() : parseJson(request.body);
        } catch (const std::exception &) {
            fail(400, "PGRST102", "Empty or invalid json");
        }
    }
    const bool representation = prefer.returnMode == "representation";
    // Measures the row as JSON text in bytes, after merging or completing it, so a small update
    // can fail on a row that grows too large. A limit of zero or less switches the check off.
    const auto checkRowSize = [&](const Json &row) {
        if (m_config.maxRowBytes <= 0) {
            return;
        }
        const size_t bytes = row.dump().size();
        if (bytes > size_t(m_config.maxRowBytes)) {
            // What a hosted project's row-size check answers: its error class 54, which
            // PostgREST sends as 413.
            fail(413, "54000",
                "row of " + table.name + " is " + std::to_string(bytes) + " bytes, over the limit of "
                    + std::to_string(m_config.maxRowBytes),
                nullptr, "Keep each row under " + std::to_string(m_config.maxRowBytes) + " bytes.");
        }
    };

    if (method == "POST") {
        const Json one = body.is_array() ? Json::array() : Json::array({body});
        const Json &items = body.is_array() ? body : one;
        for (const Json &item : items) {
            if (!item.is_object()) {
                fail(400, "PGRST102", "All object keys must match");
            }
        }
        // The columns written: the `columns` parameter, else the keys of the first object,
        // which every other object must share.
        std::vector<std::string> columns;
        const bool explicitColumns = request.hasQuery(QStringLiteral("columns"));
        if (explicitColumns) {
            // With an explicit list the objects need not share their keys: a key outside the list
            // is ignored, and a listed column that an object lacks is filled in below.
            columns = parseColumnList(request.queryValue(QStringLiteral("columns")));
        } else if (!items.empty()) {
            for (auto it = items[0].begin(); it != items[0].end(); ++it) {
                columns.push_back(it.key());
            }
            std::vector<std::string> sortedFirst = columns;
            // Sorted, so that objects naming the same keys in a different order still count as
            // equal.
            std::sort(sortedFirst.begin(), sortedFirst.end());
            for (const Json &item : items) {
                std::vector<std::string> keys;
                for (auto it = item.begin(); it != item.end(); ++it) {
                    keys.push_back(it.key());
                }
                std::sort(keys.begin(), keys.end());
                if (keys != sortedFirst) {
                    fail(400, "PGRST102", "All object keys must match");
                }
            }
        }
        for (const std::string &column : columns) {
            payloadColumnOrFail(table, column);
        }
        const bool upsert = prefer.resolution == "merge-duplicates" || prefer.resolution == "ignore-duplicates";
        std::vector<std::string> target = table.uniqueKeys.front();
        if (request.hasQuery(QStringLiteral("on_conflict"))) {
            const auto wanted = parseColumnList(request.queryValue(QStringLiteral("on_conflict")));
            for (const auto &column : wanted) {
                columnOrFail(table, column);
            }
            // Conflicts can be resolved only on a key the table declares as unique, as PostgreSQL
            // demands.
            const auto *key = table.uniqueKeyMatching(wanted);
            if (!key) {
                fail(400, "42P10", "there is no unique or exclusion constraint matching the ON CONFLICT specification");
            }
            target = wanted;
        }
        // Compares addresses, since uniqueKeyMatching answers with a pointer to one of the table's
        // own keys. For the primary key a conflict is then found by lookup, for another key by
        // reading the rows.
        const bool targetIsPrimaryKey = table.uniqueKeyMatching(target) == &table.uniqueKeys.front();
        // The rows this request writes, by key, checked whole before any is stored: a
        // request that fails leaves the table as it was.
        std::map<std::string, Json> staged;
        // The map is sorted by key, so this list keeps the order in which the client sent the
        // rows, and they are stored in that order.
        std::vector<std::string> stagedOrder;
        std::set<std::string> touched; // keys this request met already, written or not
        std::vector<Json> written;
        // Read once, so that all rows of one request get the same default time.
        const qint64 now = m_nowUs();
        // The row as this request would leave it: a staged version hides the stored one.
        const auto current = [&](const std::string &key) -> const Json * {
            const auto it = staged.find(key);
            return it != staged.end() ? &it->second : stored.find(key);
        };
        // The row holding `values` in every target column, or null; a target with a null
        // never conflicts.
        const auto conflicting = [&](const Json &values) -> std::pair<std::string, const Json *> {
            for (const auto &column : target) {
                const auto v = values.find(column);
                if (v == values.end() || v->is_null()) {
                    return {std::string(), nullptr};
                }
            }
            if (targetIsPrimaryKey) {
                const std::string key = stored.keyOfValues(values);
                return {key, current(key)};
            }
            const auto sameTarget = [&](const Json &row) {
                return std::all_of(
                    target.begin(), target.end(), [&](const std::string &column) { return values.at(column) == row.at(column); });
            };
            // Rows staged earlier in this request are searched first, so two objects of one body
            // can conflict with each other and not just with stored rows.
            for (const std::string &key : stagedOrder) {
                if (sameTarget(staged.at(key))) {
                    return {key, &staged.at(key)};
                }
            }
            std::pair<std::string, const Json *> found{std::string(), nullptr};
            stored.forEach([&](const Json &row) {
                if (sameTarget(row)) {
                    found = {stored.keyOf(row), current(stored.keyOf(row))};
                    return false;
                }
                return true;
            });
            return found;
        };
        // Staging a key again replaces the row but keeps its place in the order.
        const auto stage = [&](const std::string &key, Json row) {
            if (!staged.count(key)) {
                stagedOrder.push_back(key);
            }
            staged[key] = std::move(row);
        };
        for (const Json &item : items) {
            Json values = Json::object();
            withValueErrors([&] {
                for (const std::string &column : columns) {
                    const auto it = item.find(column);
                    if (it != item.end()) {
                        values[column] = coerceColumnValue(*table.column(column), *it);
                    } else if (!prefer.missingDefault) {
                        // A column the object lacks becomes an explicit null. With missing=default
                        // it stays out of `values`, so completeRow can put the default time there,
                        // and a merge leaves the existing value alone.
                        values[column] = nullptr;
                    }
                }
                return 0;
            });
            if (upsert) {
                const auto [key, found] = conflicting(values);
                if (found) {
                    // Keys inserted earlier in this request are in `touched` as well, so a body
                    // that holds the same new key twice is refused here on its second appearance.
                    if (!touched.insert(key).second) {
                        fail(400, "21000", "ON CONFLICT DO UPDATE command cannot affect row a second time", nullptr,
                            "Ensure that no rows proposed for insertion within the same command have duplicate constrained values.");
                    }
                    // Tests the existing row first: a caller who hits another user's key must
                    // neither change that row nor have it skipped in silence.
                    if (!ownsRow(table, caller, *found)) {
                        fail(
                            403, "42501", "new row violates row-level security policy (USING expression) for table \"" + table.name + "\"");
                    }
                    if (prefer.resolution == "ignore-duplicates") {
                        // The existing row stays as it is and is not added to `written`, so a
                        // reply with rows does not show it.
                        continue;
                    }
                    // Starts from the existing row, so columns that are not in `values` keep what
                    // they hold.
                    Json merged = *found;
                    for (auto it = values.begin(); it != values.end(); ++it) {
                        merged[it.key()] = it.value();
                    }
                    // Tests the result as well, because the merge may have changed the owner
                    // column.
                    if (!ownsRow(table, caller, merged)) {
                        rlsViolation(table);
                    }
                    // When the conflict was found through another unique key, the merge can change
                    // the primary key. The new one must not belong to a different row, stored or
                    // staged.
                    if (stored.keyOf(merged) != key && current(stored.keyOf(merged))) {
                        duplicateKey(table, merged);
                    }
                    checkRowSize(merged);
                    if (representation) {
                        written.push_back(merged);
                    }
                    // Staged under the old key, which is what replace() below needs to find the
                    // row it takes the place of.
                    stage(key, std::move(merged));
                    continue;
                }
            }
            Json row = withValueErrors([&] { return m_database.completeRow(table, values, now, true); });
            if (!ownsRow(table, caller, row)) {
                rlsViolation(table);
            }
            // Primary key columns are the ones checked for null. The test runs on the completed
            // row, so a default counts.
            for (const auto &column : table.uniqueKeys.front()) {
                if (row.at(column).is_null()) {
                    fail(400, "23502",
                        "null value in column \"" + column + "\" of relation \"" + table.name + "\" violates not-null constraint");
                }
            }
            const std::string key = stored.keyOf(row);
            // Looks at staged rows too, so a plain insert with the same key twice in one body
            // fails before anything is stored.
            if (current(key)) {
                duplicateKey(table, row);
            }
            checkRowSize(row);
            touched.insert(key);
            if (representation) {
                written.push_back(row);
            }
            stage(key, std::move(row));
        }
        // The last check that can refuse the request. It has to stay ahead of the loop that stores
        // the rows, or a failure would leave some of them written.
        checkOtherUniqueKeys(table, stored, staged, {});
        for (const std::string &key : stagedOrder) {
            stored.replace(key, std::move(staged.at(key)));
        }
        if (representation) {
            return rowsReply(201, renderAll(written), request, "*/*");
        }
        HttpResponse response = HttpResponse::empty(201);
        response.setHeader("Content-Range", "*/*");
        return response;
    }

    if (method == "PATCH" || method == "DELETE") {
        const std::vector<Condition> conditions = parseFilters(request, table);
        // Guards against changing or deleting all of the caller's rows by leaving out the filter.
        if (conditions.empty()) {
            fail(400, "21000", std::string(method == "PATCH" ? "UPDATE" : "DELETE") + " requires a WHERE clause");
        }
        // Keys are collected first and the table is changed afterwards, so no row is removed or
        // replaced while the rows are being walked. For an update keys[i] belongs to affected[i].
        std::vector<std::string> keys;
        std::vector<Json> affected; // the rows themselves, for an update or a reply that shows them
        const bool keepRows = method == "PATCH" || representation;
        forEachCallerRow(table, stored, caller, conditions, [&](const Json &row) {
            if (ownsRow(table, caller, row) && matchesAll(conditions, row)) {
                keys.push_back(stored.keyOf(row));
                if (keepRows) {
                    affected.push_back(row);
                }
            }
            return true;
        });
        if (method == "PATCH") {
            if (!body.is_object()) {
                fail(400, "PGRST102", "Empty or invalid json");
            }
            // Converted once and then applied to each matching row. An unknown column or a bad
            // value is thus refused even when no row matches.
            Json values = Json::object();
            withValueErrors([&] {
                for (auto it = body.begin(); it != body.end(); ++it) {
                    values[it.key()] = coerceColumnValue(payloadColumnOrFail(table, it.key()), it.value());
                }
                return 0;
            });
            std::map<std::string, Json> staged;
            std::set<std::string> newKeys;
            for (size_t i = 0; i < affected.size(); ++i) {
                Json &updated = affected[i];
                for (auto it = values.begin(); it != values.end(); ++it) {
                    updated[it.key()] = it.value();
                }
                if (!ownsRow(table, caller, updated)) {
                    rlsViolation(table);
                }
                checkRowSize(updated);
                const std::string newKey = stored.keyOf(updated);
                // A changed key must be nobody else's: not a row left as it is, not another updated one.
                const bool takenByAnother
                    = newKey != keys[i] && stored.find(newKey) && std::find(keys.begin(), keys.end(), newKey) == keys.end();
                // Example: setting id to 3 on rows 1 and 2 passes for the first, but the second
                // finds 3 already in `newKeys`. If an untouched row 3 exists, the first is refused
                // already.
                if (takenByAnother || !newKeys.insert(newKey).second) {
                    duplicateKey(table, updated);
                }
                // Staged under the old key and copied, since `affected` is still needed for the
                // reply.
                staged[keys[i]] = updated;
            }
            // Runs before the first removal, so a clash in another unique key leaves the table
            // unchanged.
            checkOtherUniqueKeys(table, stored, staged, {});
            // Keys that move onto each other are taken out first, then put back.
            for (const auto &[key, row] : staged) {
                if (stored.keyOf(row) != key) {
                    stored.remove(key);
                }
            }
            for (auto &[key, row] : staged) {
                stored.replace(key, std::move(row));
            }
        } else {
            for (const std::string &key : keys) {
                stored.remove(key);
            }
        }
        const QByteArray contentRange = keys.empty() ? QByteArray("*/*") : "0-" + QByteArray::number(qint64(keys.size()) - 1) + "/*";
        if (representation) {
            // For an update these are the rows after the change, for a delete the rows as they
            // were before it.
            return rowsReply(200, renderAll(affected), request, contentRange);
        }
        HttpResponse response = HttpResponse::empty(204);
        response.setHeader("Content-Range", contentRange);
        return response;
    }

    fail(405, "PGRST117", "Unsupported HTTP method: " + method.toStdString());
}

// Does not run a procedure. It checks the name and the parameters against the schema, lets the
// telemetry gate decide, records the call and answers 204 without a body.
HttpResponse EmuRest::handleRpc(const HttpRequest &request, const std::string &name, const EmuCaller &caller)
{
    Json params = Json::object();
    if (request.method == "POST") {
        try {
            params = request.body.trimmed().isEmpty() ? Json::object() : parseJson(request.body);
        } catch (const std::exception &) {
            fail(400, "PGRST102", "Empty or invalid json");
        }
        if (!params.is_object()) {
            fail(400, "PGRST102", "Empty or invalid json");
        }
    } else if (request.method == "GET") {
        for (const auto &[key, value] : request.query) {
            // Parameters from a query arrive as strings, whereas those of a JSON body keep their
            // types.
            params[key.toStdString()] = value.toStdString();
        }
    } else {
        fail(405, "PGRST117", "Unsupported HTTP method: " + request.method.toStdString());
    }
    std::vector<std::string> keys;
    for (auto it = params.begin(); it != params.end(); ++it) {
        keys.push_back(it.key());
    }
    // Sorted, so that the signature in the warning and the message does not depend on the order
    // the client used.
    std::sort(keys.begin(), keys.end());
    std::string signature;
    for (const auto &key : keys) {
        signature += (signature.empty() ? "" : ", ") + key;
    }
    const EmuProcedure *procedure = m_database.schema().procedure(name);
    // A call fits when the procedure is known, each given key is required or optional, and no
    // required key is missing. With a required "a" and an optional "b", the keys {a} and {a, b}
    // fit, while {b} and {a, c} do not.
    bool fits = procedure != nullptr;
    if (procedure) {
        for (const auto &key : keys) {
            fits = fits
                && (std::find(procedure->required.begin(), procedure->required.end(), key) != procedure->required.end()
                    || std::find(procedure->optional.begin(), procedure->optional.end(), key) != procedure->optional.end());
        }
        for (const auto &key : procedure->required) {
            fits = fits && params.contains(key);
        }
    }
    if (!fits) {
        if (m_warn) {
            m_warn("unknown_procedure", name + "(" + signature + ")");
        }
        fail(404, "PGRST202", "Could not find the function public." + name + "(" + signature + ") in the schema cache",
            "Searched for the function public." + name + " with parameters " + signature
                + " or with a single unnamed json/jsonb parameter, but no matches were found in the schema cache.");
    }
    // The clock counts microseconds, and the gate and the records take milliseconds, hence the
    // division. A refusal without a code is answered with a bare message and a Retry-After header;
    // one with a code takes the usual error form.
    if (const auto refusal = m_telemetryGate->check(m_database, params, caller, m_nowUs() / 1000)) {
        if (refusal->code.empty()) {
            HttpResponse limited = HttpResponse::json(refusal->status, Json{{"message", refusal->message}});
            limited.setHeader("Retry-After", "3600");
            return limited;
        }
        fail(refusal->status, refusal->code, refusal->message);
    }
    // Reached only by calls that fit the schema and passed the gate, so refused calls appear
    // neither in this list nor in the usage log.
    m_rpcCalls.push_back({name, params, caller.label(), caller.userId, m_nowUs() / 1000});
    EmuUsageLog::recordTelemetryCall(m_database, name, params, caller.userId, m_nowUs() / 1000);
    return HttpResponse::empty(204);
}
