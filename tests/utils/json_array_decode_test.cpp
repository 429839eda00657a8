/*
 * Checks a decoder that first splits the text of a JSON array into spans, one for each element,
 * and then decodes the elements, in parallel when the text is large. Splitting must see through
 * strings, escapes and nesting. Decoding must keep the order and report the same error however the
 * work was shared out.
 */
#include "utils/json_array_decode.h"

#include <gtest/gtest.h>

namespace {

struct ArraySplitCase
{
    const char *text;
    std::vector<std::string> elements; // empty with `fails` false: an empty array
    bool fails = false;
};

// The spans are only offsets into text, so they are copied out as strings while text is still
// alive.
std::vector<std::string> splitElementsOf(const QByteArray &text)
{
    std::vector<std::string> out;
    for (const JsonSpan &span : splitJsonArray(text)) {
        out.emplace_back(text.constData() + span.offset, std::size_t(span.length));
    }
    return out;
}

struct DecodedArrayRecord
{
    qint64 n = 0;
    QString label;
};

// Reads n before label; a missing or wrong member throws an error that names its key, which tells
// the bad records below apart.
DecodedArrayRecord decodeArrayRecord(const Json &json)
{
    return DecodedArrayRecord{JsonRead::requiredInt(json, "n"), JsonRead::requiredString(json, "label")};
}

// The default badAt of -1 matches no index, so all records are good. Both uses of %1 take the
// index, and %2 the 600 letters of padding.
QByteArray arrayOfRecords(int count, int badAt = -1)
{
    QByteArray text = "[";
    for (int i = 0; i < count; ++i) {
        if (i > 0) {
            text += ",\n ";
        }
        if (i == badAt) {
            text += R"({"n": "not a number", "label": "x"})";
        } else {
            // Long strings with quotes and backslashes escaped inside, as note bodies have.
            text += QStringLiteral(R"({"n": %1, "label": "say \"%1\" \\ [{,}] %2"})")
                        .arg(i)
                        .arg(QString(600, QLatin1Char('w')))
                        .toUtf8();
        }
    }
    text += "]";
    return text;
}

} // namespace

TEST(JsonArraySplit, FindsEachElementOrRefusesTextThatIsNotOneArray)
{
    // Spaces around an element are not part of its span, but those inside it are, as in the inner
    // empty array. A quote after an odd number of backslashes does not end its string; after an
    // even number it does.
    const std::vector<ArraySplitCase> cases{
        {"[]", {}},
        {"  [ ]  ", {}},
        {"[1]", {"1"}},
        {" [ 1 , \"a,b\" , {\"k\": [1, 2]} ,[ ] ] \n", {"1", "\"a,b\"", "{\"k\": [1, 2]}", "[ ]"}},
        {R"(["a\"]", "b\\"])", {R"("a\"]")", R"("b\\")"}},
        {R"(["\\\"", 2])", {R"("\\\"")", "2"}},
        {"[1,,2]", {}, true},
        {"[1,]", {}, true},
        {"[,]", {}, true},
        {"[,1]", {}, true},
        {"{\"a\": 1}", {}, true},
        {"12", {}, true},
        {"", {}, true},
        {"[1, [2]", {}, true},
        {"[1}]", {}, true},
        {"[1] x", {}, true},
        {"[\"open]", {}, true},
    };
    for (const ArraySplitCase &c : cases) {
        SCOPED_TRACE(c.text);
        if (c.fails) {
            EXPECT_THROW(splitJsonArray(QByteArray(c.text)), FormatError);
        } else {
            EXPECT_EQ(splitElementsOf(QByteArray(c.text)), c.elements);
        }
    }
    // The outer array counts as a level too: exactly kMaxJsonDepth brackets pass as one element,
    // and one more is refused.
    const QByteArray deep = QByteArray(kMaxJsonDepth + 1, '[') + QByteArray(kMaxJsonDepth + 1, ']');
    EXPECT_THROW(splitJsonArray(deep), FormatError);
    const QByteArray deepest = QByteArray(kMaxJsonDepth, '[') + QByteArray(kMaxJsonDepth, ']');
    EXPECT_EQ(splitJsonArray(deepest).size(), 1u);
}

TEST(JsonArrayDecode, KeepsTheOrderOnEveryPathAndFailsWithTheFirstBadElement)
{
    for (const int count : {3, 4000}) {
        SCOPED_TRACE(count);
        const QByteArray text = arrayOfRecords(count);
        // 4000 labels with 600 letters of padding make over 2.4 million bytes; the assertion keeps
        // this case on the large path if the threshold is ever raised.
        if (count > 1000) {
            ASSERT_GE(text.size(), kParallelArrayMinBytes); // the parallel path
        }
        const QList<DecodedArrayRecord> records = decodeJsonArrayElements<DecodedArrayRecord>(text, decodeArrayRecord);
        ASSERT_EQ(records.size(), count);
        for (int i = 0; i < count; ++i) {
            ASSERT_EQ(records[i].n, i);
        }
        EXPECT_TRUE(records.last().label.startsWith(QStringLiteral("say \"%1\" \\ [{,}] w").arg(count - 1)));
        // The same values a parse of the whole document gives.
        const Json whole = parseJson(text);
        EXPECT_EQ(qs(whole.back()["label"].get<std::string>()), records.last().label);
    }

    // Two bad elements: the error is the first one's, whichever worker met it first.
    QByteArray twoBad = arrayOfRecords(4000, 3900);
    // Record 10 now lacks its label, while record 3900 has a bad n, so the key in the error shows
    // which one was reported. The comma after 10 keeps the pattern from matching 100 or 1000.
    twoBad.replace(QByteArray(R"({"n": 10, "label")"), QByteArray(R"({"n": 10, "title")"));
    try {
        decodeJsonArrayElements<DecodedArrayRecord>(twoBad, decodeArrayRecord);
        FAIL() << "a bad element decoded";
    } catch (const JsonDecodeError &error) {
        EXPECT_EQ(error.key(), QStringLiteral("label"));
    }
    QByteArray malformed = arrayOfRecords(4000);
    // Only the comma after 2000 goes. Brackets and quotes still balance, so the fault lies inside
    // one element and must still end in a FormatError.
    malformed.replace(QByteArray(R"({"n": 2000, )"), QByteArray(R"({"n": 2000 )"));
    EXPECT_THROW(decodeJsonArrayElements<DecodedArrayRecord>(malformed, decodeArrayRecord), FormatError);
}
