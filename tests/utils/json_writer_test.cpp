/*
 * Checks that the text JsonTextWriter appends to a byte array matches toJsonBytes for the same
 * values, and that the doubles it writes parse back unchanged. Calls are chained in document
 * order, with each key() followed by the call that writes its value.
 */
#include "utils/json_writer.h"

#include "utils/json.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

TEST(JsonTextWriter, WritesWhatToJsonBytesWritesForTheSameValues)
{
    QByteArray out;
    JsonTextWriter writer(out);
    const QString awkward = QStringLiteral("quote \" backslash \\ tab \t line \n\r\b\f bell \x07 del \x7f é 😀");
    writer.beginObject()
        .key("text")
        .string(awkward)
        .key("none")
        .string(std::optional<QString>())
        .key("some")
        .string(std::optional(QStringLiteral("x")))
        .key("ints")
        .beginArray()
        .integer(0)
        .integer(-12)
        .integer(std::numeric_limits<qint64>::max())
        .integer(std::numeric_limits<qint64>::min())
        .endArray()
        .key("flags")
        .beginArray()
        .boolean(true)
        .boolean(false)
        .null()
        .endArray()
        .key("empty")
        .beginObject()
        .endObject()
        .key("nested")
        .beginArray()
        .beginArray()
        .endArray()
        .beginObject()
        .key("k \"1\"")
        .integer(1)
        .endObject()
        .endArray()
        .key("raw")
        .raw(QByteArrayLiteral(R"({"a":[1,2]})"))
        .endObject();
    // The comparison is byte for byte, so the members here must stand in the order of the calls
    // above. The fragment given to raw() must already be compact for the same reason.
    const Json expected{{"text", ss(awkward)}, {"none", nullptr}, {"some", "x"},
        {"ints", Json::array({0, -12, std::numeric_limits<qint64>::max(), std::numeric_limits<qint64>::min()})},
        {"flags", Json::array({true, false, nullptr})}, {"empty", Json::object()},
        {"nested", Json::array({Json::array(), Json{{"k \"1\"", 1}}})}, {"raw", Json{{"a", Json::array({1, 2})}}}};
    EXPECT_EQ(out, toJsonBytes(expected));
}

TEST(JsonTextWriter, DoublesReadBackAsTheSameDecimals)
{
    const double values[] = {0.8, 0.75, 2.0, -0.0, 1e21, 1e-7, 0.0001, 123456.789, 1.7976931348623157e308, 5e-324, 1.0 / 3.0};
    for (const double value : values) {
        SCOPED_TRACE(value);
        QByteArray out;
        JsonTextWriter(out).number(value);
        const Json read = parseJson(out);
        // A whole value such as 2.0 must keep a decimal point or an exponent, or it would read
        // back as an integer.
        EXPECT_TRUE(read.is_number_float()) << out.constData();
        EXPECT_EQ(read.get<double>(), value);
        // The equality above holds between 0.0 and -0.0, so the sign needs its own check.
        EXPECT_EQ(std::signbit(read.get<double>()), std::signbit(value));
    }
    QByteArray out;
    // JSON has no spelling for infinity or NaN; both become null, as does an empty optional.
    JsonTextWriter(out)
        .beginArray()
        .number(std::numeric_limits<double>::infinity())
        .number(std::nan(""))
        .number(std::optional<double>())
        .number(std::optional(0.5))
        .endArray();
    EXPECT_EQ(out, QByteArrayLiteral("[null,null,null,0.5]")) << "non-finite numbers as toJsonBytes writes them";
}
