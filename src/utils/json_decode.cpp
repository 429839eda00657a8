#include "utils/json_decode.h"

#include "utils/background.h"

QCoro::Task<Json> decodeJsonMap(QString text)
{
    if (text.size() < kBackgroundDecodeThreshold) {
        co_return parseJsonObject(text);
    }
    std::function<Json()> work = [text = std::move(text)]() { return parseJsonObject(text); };
    auto task = runInBackground<Json>(std::move(work));
    co_return co_await task;
}
