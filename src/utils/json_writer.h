#pragma once

#include <QByteArray>
#include <QString>
#include <QtGlobal>

#include <optional>
#include <string_view>
#include <vector>

// Compact JSON text written straight from a record's fields into one buffer, for values of
// megabytes that are saved often (a store's whole map): building the `Json` tree only to
// print and free it cost most of such a save. The text reads back as the document the
// record's toJson() gives (strings escaped as toJsonBytes escapes them, a double always as
// a decimal, a non-finite one as null); members are written in the order they are given.
class JsonTextWriter
{
public:
    explicit JsonTextWriter(QByteArray &out);

    JsonTextWriter &beginObject();
    JsonTextWriter &endObject();
    JsonTextWriter &beginArray();
    JsonTextWriter &endArray();
    // The next member's key (UTF-8), inside an object.
    JsonTextWriter &key(std::string_view name);

    JsonTextWriter &string(const QString &text);
    // The text, or null when none.
    JsonTextWriter &string(const std::optional<QString> &text);
    JsonTextWriter &integer(qint64 value);
    JsonTextWriter &number(double value);
    // The number, or null when none.
    JsonTextWriter &number(const std::optional<double> &value);
    JsonTextWriter &boolean(bool value);
    JsonTextWriter &null();
    // A value that is already compact JSON text (a record encoded before).
    JsonTextWriter &raw(const QByteArray &json);

private:
    void beforeValue();
    void appendEscaped(std::string_view utf8);

    QByteArray &m_out;
    // Per open container: whether it holds a value yet.
    std::vector<bool> m_filled;
    bool m_afterKey = false;
};
