/*
 * Holds JsonTape to parseJson by feeding both the same text and comparing what comes back. The
 * first test compares the values, their printed form and, for refused text, the error message,
 * then checks the accessors of JsonTapeValue against fixed answers. The second runs the JsonRead
 * readers over a Json document and over a tape's root and compares the outcomes as strings. Since
 * parseJson is the reference here, a change in its values or wording changes what the tape must
 * answer. Values got from root() are read while the unique_ptr still holds their tape.
 */
#include "utils/json_tape.h"

#include <gtest/gtest.h>

#include <functional>

TEST(JsonTape, ReadsTheDocumentParseJsonBuildsAndRefusesWhatItRefuses)
{
    // Objects long enough for the key index, repeated keys (first place, last value) on
    // both sides of it, nesting inside repeated keys, and every kind of scalar.
    QByteArray wide = "{";
    // The remainder leaves 25 distinct keys, and i from 25 to 39 comes back to k0 to k14. So k2 is
    // given 2 and later 27, long after the object has grown wide. Each turn ends with a comma, so
    // the text needs one more member to be valid.
    for (int i = 0; i < 40; ++i) {
        wide += "\"k" + QByteArray::number(i % 25) + "\":" + QByteArray::number(i) + ",";
    }
    // The third k3, after the values 3 and 28, replaces a number with an object that repeats a key
    // of its own.
    wide += "\"k3\":{\"in\":[1,{\"k3\":2,\"k3\":3}]}}";
    const QByteArray cases[] = {
        R"({"b":1,"a":2,"b":3})",
        R"({"a":{"x":1},"a":[true,false,null],"c":"\u00e9\ud83d\ude00 \"q\" \\"})",
        R"([1,-2,18446744073709551615,-9223372036854775808,2.5,1e300,1.0,"s",[],{},[[]],{"":{}}])",
        R"("top")",
        "null",
        " 12 ",
        wide,
        // What the reader of the usual text decodes itself: every escape, surrogate pairs,
        // raw UTF-8 of every length, the number kinds at their edges, all four blanks.
        R"("a\"b\\c\/d\b\f\n\r\t\u0000\u00E9\u20ac\uD83D\uDE00 é€😀")",
        R"([0,-0,-0.0,1E5,1e+5,1e-5,0.1,12345678901234567890,18446744073709551616,-9223372036854775809,4.9e-324])",
        " \t\r\n[ 1 , { \"a\" : [ ] , \"b\":{ } } ]\n",
        // A byte-order mark, which only nlohmann's reader takes.
        "\xEF\xBB\xBF{\"a\":1}",
    };
    for (const QByteArray &text : cases) {
        SCOPED_TRACE(text.toStdString());
        const Json expected = parseJson(text);
        const std::unique_ptr<JsonTape> tape = JsonTape::parse(text);
        const Json read = tape->root().toJson();
        EXPECT_EQ(read, expected);
        // Equality alone is too weak, because nlohmann compares numbers across kinds and takes 1
        // and 1.0 as equal. The printed text tells them apart.
        EXPECT_EQ(read.dump(), expected.dump());
        // An object is counted through members() and an array through size(). For a string or a
        // number nlohmann's size() is 1 while the tape's is expected to be 0, hence the separate
        // zero for values that are not structured.
        EXPECT_EQ(
            expected.is_object() ? tape->root().members().size() : tape->root().size(), expected.is_structured() ? expected.size() : 0u);
    }

    const std::unique_ptr<JsonTape> tape = JsonTape::parse(R"({"n":[1,{"a":2},[3,4],"x"],"s":"é","u":7,"i":-7,"f":-7.5,"t":true})");
    const JsonTapeValue root = tape->root();
    QStringList kinds;
    for (const JsonTapeValue element : *root.find("n")) {
        kinds.append(QString::fromLatin1(element.type_name()));
    }
    EXPECT_EQ(kinds, QStringList({"number", "object", "array", "string"}));
    EXPECT_EQ(root.find("s")->string(), "é");
    EXPECT_TRUE(root.find("u")->is_number_unsigned());
    EXPECT_EQ(root.find("i")->integer(), -7);
    EXPECT_TRUE(root.find("f")->is_number_float());
    EXPECT_EQ(root.find("f")->number(), -7.5);
    EXPECT_TRUE(root.find("t")->boolean());
    // A key that is absent and a lookup on an array both give an empty result instead of throwing.
    EXPECT_FALSE(root.find("missing"));
    EXPECT_FALSE(root.find("n")->find("a")) << "only an object has members";
    // A default-constructed value belongs to no tape, yet it must read as null and iterate as an
    // empty range.
    EXPECT_TRUE(JsonTapeValue().is_null());
    EXPECT_EQ(JsonTapeValue().begin(), JsonTapeValue().end());

    // The brackets balance, so the depth is the one ground for refusing this text.
    const QByteArray tooDeep = QByteArray(kMaxJsonDepth + 1, '[') + QByteArray(kMaxJsonDepth + 1, ']');
    for (const QByteArray &bad :
        {tooDeep, QByteArray("{\"a\":"), QByteArray("{\"a\": tru}"), QByteArray(""), QByteArray("[1,]"), QByteArray("\"\xff\"")}) {
        // Cut to 20 bytes because the too-deep text would flood the failure output.
        SCOPED_TRACE(bad.left(20).toStdString());
        EXPECT_THROW(parseJson(bad), FormatError);
        EXPECT_THROW(JsonTape::parse(bad), FormatError);
    }
    // Refused with the message parseJson gives: numbers, literals and structure out of the
    // grammar, escapes and surrogates that do not pair, control bytes, ill-formed UTF-8
    // (overlong, a surrogate, past U+10FFFF, cut short), an overflow, text after the value.
    for (const char *bad : {"01", "1.", "-", "1e", ".5", "+1", "-a", "nul", "truex", "[1 2]", "{\"a\" 1}", "{\"a\":1,}", "{1:2}", "\"abc",
             "\"\\x\"", "\"\\u12\"", "\"\\ud800\"", "\"\\udc00\"", "\"\\ud800\\u0041\"", "\"a\x01\"", "\"\xc0\x80\"", "\"\xed\xa0\x80\"",
             "\"\xf5\x80\x80\x80\"", "\"\xf4\x90\x80\x80\"", "\"\xe2\x82\"", "\"\xe2\x82", "1e400", "[1] x", "\xEF\xBB{}"}) {
        SCOPED_TRACE(bad);
        // Stays empty if parseJson returns normally, which is how the check below notices a text
        // that was accepted.
        QString expected;
        try {
            parseJson(QByteArray(bad));
        } catch (const FormatError &error) {
            expected = error.message();
        }
        // An ASSERT leaves the whole test, so the remaining texts are not tried once parseJson
        // accepts one of them.
        ASSERT_FALSE(expected.isEmpty()) << "parseJson takes it";
        try {
            JsonTape::parse(QByteArray(bad));
            ADD_FAILURE() << "the tape takes it";
        } catch (const FormatError &error) {
            EXPECT_EQ(error.message(), expected);
        }
    }
    try {
        JsonTape::parse(QByteArrayLiteral("{\"a\": tru}"));
        ADD_FAILURE() << "no error";
    } catch (const FormatError &error) {
        // Pins the start of the message itself; comparing the two parsers would still pass if both
        // changed their wording together.
        EXPECT_TRUE(error.message().startsWith("malformed JSON: [json.exception.parse_error.101]")) << error.message().toStdString();
    }
}

namespace {

// What a reader answers, or the message it throws, as one comparable text.
template<typename F>
std::string tapeReadOutcome(F read)
{
    // The prefixes keep a returned text from ever equalling an error message. Exceptions other
    // than JsonDecodeError pass through to the test.
    try {
        return "value " + read();
    } catch (const JsonDecodeError &error) {
        return "error " + error.message().toStdString();
    }
}

// The quotes keep a present text "none" apart from an absent one. This overload is not a template,
// so it is preferred over the one below for an optional QString, which std::to_string could not
// take.
std::string tapeShown(const std::optional<QString> &text)
{
    return text ? "\"" + text->toStdString() + "\"" : "none";
}

template<typename N>
std::string tapeShown(const std::optional<N> &number)
{
    return number ? std::to_string(*number) : "none";
}

} // namespace

TEST(JsonTape, ReadersAnswerAndFailAsOverTheJsonDocument)
{
    // The key is present with each kind of value, null, missing, or repeated. The last two texts
    // are not objects, so they have no member to find.
    const char *const objects[] = {
        R"({"k":"text"})",
        R"({"k":null})",
        R"({})",
        R"({"k":12})",
        R"({"k":-12.9})",
        R"({"k":18446744073709551615})",
        R"({"k":1e300})",
        R"({"k":true})",
        R"({"k":[1]})",
        R"({"k":{"k":1}})",
        R"({"k":1,"k":"last"})",
        R"([1])",
        R"("k")",
    };
    using Read = std::function<std::string(const Json &, const JsonTapeValue &, bool tape)>;
    // Each entry holds the call for both sources and the flag picks one, so the two sides cannot
    // drift apart in key or formatting. The member read from the tape goes through toJson() to be
    // printed by the same dump().
    const std::pair<const char *, Read> readers[] = {
        {"requiredString",
            [](const Json &json, const JsonTapeValue &value, bool tape) {
                return "\"" + (tape ? JsonRead::requiredString(value, "k") : JsonRead::requiredString(json, "k")).toStdString() + "\"";
            }},
        {"optionalString",
            [](const Json &json, const JsonTapeValue &value, bool tape) {
                return tapeShown(tape ? JsonRead::optionalString(value, "k") : JsonRead::optionalString(json, "k"));
            }},
        {"requiredTruncatedInt",
            [](const Json &json, const JsonTapeValue &value, bool tape) {
                return std::to_string(tape ? JsonRead::requiredTruncatedInt(value, "k") : JsonRead::requiredTruncatedInt(json, "k"));
            }},
        {"optionalTruncatedInt",
            [](const Json &json, const JsonTapeValue &value, bool tape) {
                return tapeShown(tape ? JsonRead::optionalTruncatedInt(value, "k") : JsonRead::optionalTruncatedInt(json, "k"));
            }},
        {"optionalNumber",
            [](const Json &json, const JsonTapeValue &value, bool tape) {
                return tapeShown(tape ? JsonRead::optionalNumber(value, "k") : JsonRead::optionalNumber(json, "k"));
            }},
        {"memberOrNull",
            [](const Json &json, const JsonTapeValue &value, bool tape) {
                return tape ? JsonRead::memberOrNull(value, "k").toJson().dump() : JsonRead::memberOrNull(json, "k").dump();
            }},
    };
    // 13 texts by 6 readers make 78 comparisons. A reader that throws on the document must throw
    // on the tape with the same message.
    for (const char *text : objects) {
        const Json json = parseJson(QByteArray(text));
        const std::unique_ptr<JsonTape> tape = JsonTape::parse(QByteArray(text));
        for (const auto &[name, read] : readers) {
            SCOPED_TRACE(std::string(name) + " of " + text);
            const std::string fromJson = tapeReadOutcome([&] { return read(json, tape->root(), false); });
            EXPECT_EQ(tapeReadOutcome([&] { return read(json, tape->root(), true); }), fromJson);
        }
    }
}
