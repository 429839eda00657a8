/*
 * Pins how JSON text becomes Json values, how the JsonRead readers take members out of them, and
 * how they are printed again. The parsing tests compare parseJson with nlohmann's own parser and
 * probe the nesting limit from both sides. The DecodeJsonMap tests cover the asynchronous path,
 * where the length of the text decides between decoding on the calling thread and on a pool
 * worker. Malformed or too deeply nested text ends in FormatError, while a member that is missing
 * or of the wrong type ends in JsonDecodeError.
 */
#include "utils/json.h"
#include "utils/json_decode.h"

#include "test_support.h"
#include "worker_pool_hold.h"

#include <gtest/gtest.h>

using namespace JsonRead;

TEST(Json, IntegersAndDecimalsStayApart)
{
    const Json value = parseJson(QByteArrayLiteral(R"({"a": 1, "b": 1.0, "c": -3, "d": 2.5})"));
    EXPECT_EQ(requiredInt(value, "a"), 1);
    // The kind follows the spelling, not the value: 1.0 is whole but was read as a floating-point
    // number, so the strict integer reader refuses it.
    EXPECT_THROW(requiredInt(value, "b"), JsonDecodeError);
    EXPECT_EQ(requiredInt(value, "c"), -3);
    // Truncating readers take any number and cut toward zero.
    EXPECT_EQ(requiredTruncatedInt(value, "b"), 1);
    EXPECT_EQ(requiredTruncatedInt(value, "d"), 2);
    // The number reader takes an integer as well, so this direction needs no truncating variant.
    EXPECT_DOUBLE_EQ(requiredNumber(value, "a"), 1.0);
    // Printing keeps the distinction too.
    EXPECT_EQ(toJsonBytes(value), QByteArrayLiteral(R"({"a":1,"b":1.0,"c":-3,"d":2.5})"));
}

TEST(Json, KeyOrderIsKeptOnOutput)
{
    Json body = Json::object();
    body["zeta"] = 1;
    body["alpha"] = "two";
    body["mid"] = Json::array({3, 4});
    // A container that sorted its keys would print alpha, mid, zeta here.
    EXPECT_EQ(toJsonString(body), QStringLiteral(R"({"zeta":1,"alpha":"two","mid":[3,4]})"));
    const Json parsed = parseJson(QByteArrayLiteral(R"({"y":1,"x":2})"));
    EXPECT_EQ(toJsonBytes(parsed), QByteArrayLiteral(R"({"y":1,"x":2})"));
}

TEST(Json, DecodeErrorsNameTheKey)
{
    // The value of "number" is a string of digits, which the integer reader must not convert.
    const Json value = parseJson(QByteArrayLiteral(R"({"number": "3", "nothing": null, "list": {}})"));
    struct Case
    {
        const char *name;
        std::function<void()> read;
        QString key;
    };
    const std::vector<Case> cases = {
        {"wrong type", [&] { requiredInt(value, "number"); }, QStringLiteral("number")},
        {"missing", [&] { requiredString(value, "translation"); }, QStringLiteral("translation")},
        {"null is missing", [&] { requiredString(value, "nothing"); }, QStringLiteral("nothing")},
        {"object where a list belongs", [&] { requiredList(value, "list"); }, QStringLiteral("list")},
        {"optional of the wrong type", [&] { optionalBool(value, "number"); }, QStringLiteral("number")},
    };
    for (const auto &c : cases) {
        try {
            c.read();
            // Reached only if the read returned, since a throw jumps straight to the handler.
            ADD_FAILURE() << c.name << ": no error";
        } catch (const JsonDecodeError &error) {
            // The key is compared exactly, but the message need only contain it, so its wording
            // can change freely.
            EXPECT_EQ(error.key(), c.key) << c.name;
            EXPECT_TRUE(error.message().contains(c.key)) << c.name;
        }
    }
}

TEST(Json, OptionalReadersTakeDefaultsOnlyForMissingOrNull)
{
    const Json value = parseJson(QByteArrayLiteral(R"({"s": "x", "n": null})"));
    EXPECT_EQ(stringOr(value, "s", QStringLiteral("d")), QStringLiteral("x"));
    // Null counts as absent here. A value of the wrong type does not fall back to the default:
    // optionalBool throws in the test above.
    EXPECT_EQ(stringOr(value, "n", QStringLiteral("d")), QStringLiteral("d"));
    EXPECT_EQ(intOr(value, "absent", 7), 7);
    EXPECT_FALSE(optionalString(value, "absent").has_value());
}

TEST(Json, ValuesAsTextAndMembersOrNull)
{
    const Json value = parseJson(QByteArrayLiteral(R"({"s": "G25", "n": 25, "l": [1, "a"], "z": null, "o": {"k": true}})"));
    // A string comes out without quotes, a number as its digits and a container as compact JSON.
    // Null and an absent key both give the empty text, so the result cannot tell them apart.
    const struct
    {
        const char *key;
        const char *text;
    } cases[] = {{"s", "G25"}, {"n", "25"}, {"l", "[1,\"a\"]"}, {"z", ""}, {"o", "{\"k\":true}"}, {"absent", ""}};
    for (const auto &c : cases) {
        EXPECT_EQ(jsonText(JsonRead::memberOrNull(value, c.key)), QString::fromUtf8(c.text)) << c.key;
    }
    // Anything but an object has no members, and reading one is no error.
    for (const Json &other : {Json::array({1}), Json("text"), Json(nullptr), Json(3)}) {
        EXPECT_TRUE(JsonRead::memberOrNull(other, "s").is_null());
    }
}

TEST(Json, MalformedTextIsAFormatError)
{
    EXPECT_THROW(parseJson(QByteArrayLiteral("{\"a\": ")), FormatError);
    // This text is valid JSON; it fails because the top value is a list and not an object.
    EXPECT_THROW(parseJsonObject(QByteArrayLiteral("[1, 2]")), FormatError);
}

TEST(Json, ParsingBuildsTheSameDocumentAsTheLibrarysOwnParser)
{
    // Objects long enough for the key index, repeated keys (first place, last value) on
    // both sides of it, nesting inside repeated keys, and every kind of scalar.
    QByteArray wide = "{";
    // k0 to k14 come round a second time, so k4 is first 4 and then 29 but must keep its early
    // place among the 25 keys.
    for (int i = 0; i < 40; ++i) {
        wide += "\"k" + QByteArray::number(i % 25) + "\":" + QByteArray::number(i) + ",";
    }
    wide += "\"k3\":{\"in\":[1,{\"k3\":2,\"k3\":3}]}}";
    const QByteArray cases[] = {
        R"({"b":1,"a":2,"b":3})",
        R"({"a":{"x":1},"a":[true,false,null],"c":"\u00e9\ud83d\ude00"})",
        R"([1,-2,18446744073709551615,-9223372036854775808,2.5,1e300,1.0,"s",[],{}])",
        R"("top")",
        "null",
        wide,
    };
    for (const QByteArray &text : cases) {
        SCOPED_TRACE(text.toStdString());
        const Json ours = parseJson(text);
        const Json theirs = Json::parse(text.constBegin(), text.constEnd());
        EXPECT_EQ(ours, theirs);
        // The dump also shows the order of members and the difference between 1 and 1.0, which
        // comparing numbers by value would miss.
        EXPECT_EQ(ours.dump(), theirs.dump());
    }
    // Spelled out by hand: b keeps the first place but takes the later value 3.
    EXPECT_EQ(toJsonBytes(parseJson(QByteArrayLiteral(R"({"b":1,"a":2,"b":3})"))), QByteArrayLiteral(R"({"b":3,"a":2})"));
    // The text of a malformed document's error is the parser's own.
    try {
        parseJson(QByteArrayLiteral("{\"a\": tru}"));
        ADD_FAILURE() << "no error";
    } catch (const FormatError &error) {
        EXPECT_TRUE(error.message().startsWith("malformed JSON: [json.exception.parse_error.101]")) << error.message().toStdString();
    }
}

TEST(Json, NestingDeeperThan256IsAFormatError)
{
    // Builds exactly depth levels: nested(2, '[', ']') is [[]] and nested(2, '{', '}') is
    // {"k":{"k":1}}. The objects need a key at each level and a value in the innermost one,
    // whereas an innermost array may stay empty.
    const auto nested = [](int depth, char open, char close) {
        QByteArray text;
        for (int i = 0; i < depth; ++i) {
            text += open;
            if (open == '{') {
                text += "\"k\":";
            }
        }
        text += open == '{' ? "1" : "";
        text += QByteArray(depth, close);
        return text;
    };
    for (const auto &[open, close] : {std::pair{'[', ']'}, std::pair{'{', '}'}}) {
        EXPECT_NO_THROW(parseJson(nested(kMaxJsonDepth, open, close))) << open;
        EXPECT_THROW(parseJson(nested(kMaxJsonDepth + 1, open, close)), FormatError) << open;
    }
    // Mixed containers count together; brackets inside strings do not count.
    const QByteArray mixed = "{\"a\":" + nested(kMaxJsonDepth - 1, '[', ']') + "}";
    EXPECT_NO_THROW(parseJson(mixed));
    EXPECT_THROW(parseJson("{\"a\":" + nested(kMaxJsonDepth, '[', ']') + "}"), FormatError);
    EXPECT_NO_THROW(parseJson("[\"" + QByteArray(1000, '[') + "\"]"));
    // The string opens with an escaped quote. A depth count that took it for the end of the string
    // would count the 1000 braces after it.
    EXPECT_NO_THROW(parseJson("[\"\\\"" + QByteArray(1000, '{') + "\"]"));
    // A body as large as a request may be: refused at once, not parsed into a value whose
    // copy or comparison would exhaust the stack.
    EXPECT_THROW(parseJson(nested(100000, '[', ']')), FormatError);
    EXPECT_THROW(parseJsonObject(QString::fromLatin1(nested(300, '{', '}'))), FormatError);
}

namespace {

// The length covers the whole text, including the 8 characters of the head and the 2 of the tail,
// so it must be at least 10.
QString objectOfLength(qsizetype length)
{
    const QString head = QStringLiteral("{\"pad\":\"");
    const QString tail = QStringLiteral("\"}");
    return head + QString(length - head.size() - tail.size(), QLatin1Char('x')) + tail;
}

} // namespace

TEST(DecodeJsonMap, ShortTextDecodesOnTheCallingLoop)
{
    const QString text = objectOfLength(kBackgroundDecodeThreshold - 1);
    ASSERT_EQ(text.size(), kBackgroundDecodeThreshold - 1);
    auto future = TestSupport::start(decodeJsonMap(text));
    // Finished before the call returned: no worker was involved.
    EXPECT_TRUE(future.isReady());
    // Takes off the 10 characters around the padding. The padding is ASCII, so its UTF-8 byte
    // count equals its QString length.
    EXPECT_EQ(TestSupport::resultOf(future)["pad"].get<std::string>().size(), size_t(text.size() - 10));
}

TEST(DecodeJsonMap, LongTextDecodesOnAWorker)
{
    // A text of exactly the threshold length already counts as long; the test above stops one
    // character short of it.
    const QString text = objectOfLength(kBackgroundDecodeThreshold);
    // With every worker held, a decode on the pool cannot finish; one on this thread would.
    WorkerPoolHold workers;
    auto future = TestSupport::start(decodeJsonMap(text));
    EXPECT_FALSE(future.isReady());
    // Must come before the wait, which would otherwise run out its ten seconds with the workers
    // still held.
    workers.release();
    ASSERT_TRUE(TestSupport::waitUntilReady(future, std::chrono::seconds(10)));
    EXPECT_TRUE(TestSupport::resultOf(future).contains("pad"));
}

TEST(DecodeJsonMap, NonObjectsFailOnBothPaths)
{
    EXPECT_THROW(TestSupport::runTask(decodeJsonMap(QStringLiteral("[1]"))), FormatError);
    // The blanks make the text long but leave it a valid empty list, so the failure comes from its
    // not being an object. The error has to travel back from the worker to the caller.
    QString longList = QStringLiteral("[") + QString(kBackgroundDecodeThreshold, QLatin1Char(' ')) + QStringLiteral("]");
    EXPECT_THROW(TestSupport::runTask(decodeJsonMap(longList)), FormatError);
}
