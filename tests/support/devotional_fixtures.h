#pragma once

// What the devotional's plan tests share: a small canon (Genesis, Exodus, Ruth and
// Revelation, in that order) served from memory, and a daily content that answers one
// configured verse, records every request and can hold its answers until released.

#include "features/devotional/application/devotional_plan_builder.h"
#include "services/assets/asset_source.h"
#include "services/bible_canon.h"
#include "utils/async.h"

#include <QList>

#include <memory>
#include <optional>

namespace DevotionalFixtures {

// Genesis 50, Exodus 40, Ruth 4, Revelation 22 chapters.
inline void addFixtureCanon(FakeAssetSource &assets)
{
    assets.add(QString::fromLatin1(BibleCanon::kAssetPath),
        R"({"books":[{"id":"genesis","name":"Genesis","chapterCount":50},{"id":"exodus","name":"Exodus","chapterCount":40},)"
        R"({"id":"ruth","name":"Ruth","chapterCount":4},{"id":"revelation","name":"Revelation","chapterCount":22}]})");
}

// The verse every request is answered with, unless changed.
inline WidgetDayContent romansContent()
{
    WidgetDayContent content;
    content.title = QStringLiteral("Romans 8:28");
    content.body = QStringLiteral("And we know that all things work together for good to them that love God.");
    content.deepLink = QStringLiteral("/bible?book=romans&chapter=8&verse=28&translation=kjv");
    return content;
}

class FakeDailyContent final : public DevotionalDailyContent
{
public:
    Task<WidgetDayContent> contentForDay(DevotionalContentRequest request) override
    {
        requests.append(request);
        if (m_gate) {
            const SharedFuture<void> gate = m_gate->future();
            co_await gate;
        }
        if (failure) {
            throw StateError(*failure);
        }
        co_return WidgetDayContent(answer);
    }

    // Later answers wait until release().
    void hold() { m_gate = std::make_unique<Promise<void>>(); }
    void release()
    {
        if (m_gate) {
            auto gate = std::move(m_gate);
            gate->setValue();
        }
    }

    WidgetDayContent answer = romansContent();
    std::optional<QString> failure;
    QList<DevotionalContentRequest> requests;

private:
    std::unique_ptr<Promise<void>> m_gate;
};

} // namespace DevotionalFixtures
