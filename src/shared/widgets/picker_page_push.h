#pragma once

#include "shared/widgets/navigator.h"
#include "shared/widgets/page_builders.h"
#include "shared/widgets/popup_result.h"
#include "utils/task.h"

#include <QPointer>
#include <QVariant>

#include <memory>
#include <optional>

// Pushes a picker `page` (one that answers through `setOnChosen`) on `navigator` as a
// plain page and answers what it chose, or none when it was left without a choice. The
// first choice closes the page; another press while it leaves pops nothing more.
template<typename Value, typename Page>
Task<std::optional<Value>> pushPickerPage(Navigator *navigator, Page *page)
{
    auto chosen = std::make_shared<std::optional<Value>>();
    QPointer<Navigator> guard(navigator);
    page->setOnChosen([chosen, guard](const Value &value) {
        if (*chosen) {
            return;
        }
        *chosen = value;
        if (guard) {
            guard->pop(QVariant(true));
        }
    });
    const SharedFuture<QVariant> result = navigator->push(buildPlainPage(page));
    const QVariant value = co_await result;
    if (!popupValue<bool>(value)) {
        co_return std::nullopt;
    }
    co_return std::optional<Value>(*chosen);
}
