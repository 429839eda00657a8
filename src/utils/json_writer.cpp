/*
 * Appends JSON text to a caller's buffer as the calls arrive, with the commas worked out from two
 * pieces of state: a stack holding one flag per open container, and a flag saying that a key was
 * just written. Keys, scalars and opening brackets go through beforeValue() first, which reads and
 * updates both. The caller keeps the grammar: a begin call is matched by its end call, and a key
 * is followed by one value.
 */
#include "utils/json_writer.h"

#include <charconv>
#include <cmath>

JsonTextWriter::JsonTextWriter(QByteArray &out)
    : m_out(out)
{ }

void JsonTextWriter::beforeValue()
{
    // The key has already written the comma and marked the object as filled, so its value only
    // clears the flag. In {"a":1,"b":2} the comma comes from key b, not from 2.
    if (m_afterKey) {
        m_afterKey = false;
        return;
    }
    if (!m_filled.empty()) {
        if (m_filled.back()) {
            m_out += ',';
        }
        m_filled.back() = true;
    }
}

JsonTextWriter &JsonTextWriter::beginObject()
{
    beforeValue();
    m_out += '{';
    // Pushed after beforeValue(), which has to mark the enclosing container and not this new one.
    m_filled.push_back(false);
    return *this;
}

JsonTextWriter &JsonTextWriter::endObject()
{
    m_filled.pop_back();
    m_out += '}';
    return *this;
}

JsonTextWriter &JsonTextWriter::beginArray()
{
    beforeValue();
    m_out += '[';
    m_filled.push_back(false);
    return *this;
}

JsonTextWriter &JsonTextWriter::endArray()
{
    m_filled.pop_back();
    m_out += ']';
    return *this;
}

JsonTextWriter &JsonTextWriter::key(std::string_view name)
{
    beforeValue();
    appendEscaped(name);
    m_out += ':';
    m_afterKey = true;
    return *this;
}

JsonTextWriter &JsonTextWriter::string(const QString &text)
{
    beforeValue();
    const QByteArray utf8 = text.toUtf8();
    appendEscaped(std::string_view(utf8.constData(), std::size_t(utf8.size())));
    return *this;
}

JsonTextWriter &JsonTextWriter::string(const std::optional<QString> &text)
{
    return text ? string(*text) : null();
}

JsonTextWriter &JsonTextWriter::integer(qint64 value)
{
    beforeValue();
    char digits[24];
    const auto written = std::to_chars(digits, digits + sizeof digits, value);
    m_out.append(digits, qsizetype(written.ptr - digits));
    return *this;
}

JsonTextWriter &JsonTextWriter::number(double value)
{
    // Tested ahead of beforeValue(), because null() calls that itself and a second call would
    // write a stray comma.
    if (!std::isfinite(value)) {
        return null();
    }
    beforeValue();
    char digits[40];
    const auto written = std::to_chars(digits, digits + sizeof digits, value);
    const std::string_view text(digits, std::size_t(written.ptr - digits));
    m_out.append(text.data(), qsizetype(text.size()));
    // The shortest form of 2.0 is "2", which would read back as an integer.
    if (text.find_first_of(".e") == std::string_view::npos) {
        m_out += ".0";
    }
    return *this;
}

JsonTextWriter &JsonTextWriter::number(const std::optional<double> &value)
{
    return value ? number(*value) : null();
}

JsonTextWriter &JsonTextWriter::boolean(bool value)
{
    beforeValue();
    m_out += value ? "true" : "false";
    return *this;
}

JsonTextWriter &JsonTextWriter::null()
{
    beforeValue();
    m_out += "null";
    return *this;
}

JsonTextWriter &JsonTextWriter::raw(const QByteArray &json)
{
    beforeValue();
    m_out += json;
    return *this;
}

void JsonTextWriter::appendEscaped(std::string_view utf8)
{
    static const char hex[] = "0123456789abcdef";
    m_out += '"';
    // Start of the run not yet copied. For a"b the loop appends a and then the escaped quote, and
    // the append after the loop adds b.
    std::size_t plain = 0;
    for (std::size_t i = 0; i < utf8.size(); ++i) {
        // Unsigned, so that bytes of multi-byte UTF-8 sequences (0x80 and up) do not compare as
        // negative and pass through unescaped.
        const auto c = static_cast<unsigned char>(utf8[i]);
        if (c >= 0x20 && c != '"' && c != '\\') {
            continue;
        }
        m_out.append(utf8.data() + plain, qsizetype(i - plain));
        plain = i + 1;
        switch (c) {
        case '"':
            m_out += "\\\"";
            break;
        case '\\':
            m_out += "\\\\";
            break;
        case '\b':
            m_out += "\\b";
            break;
        case '\f':
            m_out += "\\f";
            break;
        case '\n':
            m_out += "\\n";
            break;
        case '\r':
            m_out += "\\r";
            break;
        case '\t':
            m_out += "\\t";
            break;
        default: {
            const char escape[] = {'\\', 'u', '0', '0', hex[c >> 4], hex[c & 0xF]};
            m_out.append(escape, 6);
        }
        }
    }
    m_out.append(utf8.data() + plain, qsizetype(utf8.size() - plain));
    m_out += '"';
}
