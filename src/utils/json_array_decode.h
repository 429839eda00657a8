#pragma once

#include "utils/json.h"

#include <QList>
#include <QThreadPool>
#include <QtConcurrent/QtConcurrentMap>

#include <algorithm>
#include <exception>
#include <optional>
#include <vector>

// Where one element of a JSON array stands in its text: `length` bytes from `offset`.
struct JsonSpan
{
    qsizetype offset = 0;
    qsizetype length = 0;
};

// The elements of a text that holds one JSON array, found by a single scan that skips
// strings and follows nesting, so that each element can be parsed apart (and in parallel).
// Blanks around an element are left out of its span. Throws FormatError when the text is
// not an array, its brackets do not balance, an element is empty ("[1,,2]", "[1,]"),
// anything but blanks follows it, or it nests deeper than kMaxJsonDepth. The elements
// themselves are not checked: each must still be parsed.
std::vector<JsonSpan> splitJsonArray(const QByteArray &utf8);

// What a damaged list's text still holds: the elements that parse whole, in order, up to
// the point where the list's own structure breaks (the text cut short, brackets that do not
// balance); an element that does not parse is left out and the ones after it still count.
// None when the text does not open a list.
std::optional<Json> wholeJsonArrayElements(const QByteArray &utf8);

// Parses one element splitJsonArray found in `utf8` (its nesting already checked there);
// throws FormatError when the element is malformed.
Json parseJsonSpan(const QByteArray &utf8, JsonSpan span);

// Arrays with fewer elements than this, or shorter texts, are decoded on the calling
// thread: below it, handing chunks to workers costs more than it saves.
inline constexpr qsizetype kParallelArrayMinElements = 512;
inline constexpr qsizetype kParallelArrayMinBytes = 256 * 1024;

// Decodes every element of a text that holds one JSON array into a record, in the
// array's order, and waits for the result. A large array is cut into its elements by one
// scan (splitJsonArray) and the elements are parsed and decoded in chunks on the worker
// pool, so a store's load of many megabytes of records is not one thread's parse of one
// large document. `decode` must be a pure function of its argument (a record's fromJson).
// A text that is not an array, or an element that fails to parse or decode, throws the
// error the first failing element gives, as a serial decode would.
template<typename T, typename Decode>
QList<T> decodeJsonArrayElements(const QByteArray &utf8, Decode decode)
{
    const std::vector<JsonSpan> spans = splitJsonArray(utf8);
    const qsizetype count = qsizetype(spans.size());
    QList<T> items(count);
    T *const out = items.data();
    const auto decodeRange = [&](qsizetype from, qsizetype to) {
        for (qsizetype i = from; i < to; ++i) {
            out[i] = decode(parseJsonSpan(utf8, spans[std::size_t(i)]));
        }
    };
    const int threads = QThreadPool::globalInstance()->maxThreadCount();
    if (count < kParallelArrayMinElements || utf8.size() < kParallelArrayMinBytes || threads < 2) {
        decodeRange(0, count);
        return items;
    }
    struct Chunk
    {
        qsizetype from = 0;
        qsizetype to = 0;
        std::exception_ptr failure;
    };
    // A few chunks per thread, so that one slow chunk does not hold the others up.
    const qsizetype chunkCount = std::min<qsizetype>(qsizetype(threads) * 4, count / 64);
    std::vector<Chunk> chunks(static_cast<std::size_t>(chunkCount));
    for (qsizetype c = 0; c < chunkCount; ++c) {
        chunks[std::size_t(c)].from = count * c / chunkCount;
        chunks[std::size_t(c)].to = count * (c + 1) / chunkCount;
    }
    QtConcurrent::blockingMap(chunks, [&decodeRange](Chunk &chunk) {
        try {
            decodeRange(chunk.from, chunk.to);
        } catch (...) {
            chunk.failure = std::current_exception();
        }
    });
    for (const Chunk &chunk : chunks) {
        if (chunk.failure) {
            std::rethrow_exception(chunk.failure);
        }
    }
    return items;
}
