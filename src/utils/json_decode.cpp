/*
 * Decodes JSON objects, shorter texts at once and longer ones in the background, and strictly
 * checks UTF-8.
 */
#include "utils/json_decode.h"

#include "utils/background.h"
#include "utils/errors.h"

#include <QStringDecoder>

Task<Json> decodeJsonMap(QString text)
{
    if (text.size() < kBackgroundDecodeThreshold) {
        co_return parseJsonObject(text);
    }
    std::function<Json()> work = [text = std::move(text)]() { return parseJsonObject(text); };
    auto task = runInBackground<Json>(std::move(work));
    co_return co_await task;
}

QString decodeUtf8Strictly(const QByteArray &bytes, const QString &what)
{
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = decoder.decode(bytes);
    // Stateless decoding counts a sequence cut off at the end as an error too.
    if (decoder.hasError()) {
        throw FormatError(what + QStringLiteral(" is not UTF-8"));
    }
    return text;
}
