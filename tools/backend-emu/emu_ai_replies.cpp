/*
 * Turns one finished output into the scripted event list of a streamed answer and wraps that list
 * in the reply that plays it.
 */
#include "emu_ai_replies.h"

namespace EmuAiReplies {

Json statusEvent(const QString &stage)
{
    return Json{{"type", "status"}, {"stage", ss(stage)}};
}

Json deltaEvents(const Json &output, int pieces)
{
    const QString text = toJsonString(output);
    Json events = Json::array();
    qsizetype from = 0;
    for (int piece = 1; piece <= pieces; ++piece) {
        // Rounded down from the whole length, so the last piece ends exactly at the text's end: 10
        // units in 4 pieces end at 2, 5, 7 and 10.
        qsizetype to = text.size() * piece / pieces;
        if (to < text.size() && to > 0 && text.at(to).isLowSurrogate()) {
            ++to;
        }
        // A text shorter than `pieces` gives empty cuts, which are left out.
        if (to > from) {
            events.push_back(Json{{"type", "delta"}, {"text", ss(text.mid(from, to - from))}});
            from = to;
        }
    }
    return events;
}

Json streamedEvents(const Json &output, int pieces)
{
    Json events = Json::array({statusEvent(QStringLiteral("reading"))});
    for (Json &delta : deltaEvents(output, pieces)) {
        events.push_back(std::move(delta));
    }
    events.push_back(Json{{"type", "done"}, {"output", output}});
    return events;
}

Json sseReply(const Json &events, int intervalMs)
{
    Json reply{{"mode", "sse"}, {"events", events}, {"then", "end"}};
    if (intervalMs > 0) {
        reply["interval_ms"] = intervalMs;
    }
    return reply;
}

} // namespace EmuAiReplies
