/*
 * Keeps a stack of locations with a parallel list of optional promises, changed together so that
 * the last promise belongs to the top location. Each promise is settled once its location leaves
 * the stack: with the popped value, or empty when go or pushReplacement discards it.
 */
#include "shared/navigation/app_router.h"

SharedFuture<QVariant> AppRouter::pushForResult(const QString &location, const QVariant &extra)
{
    push(location, extra);
    Promise<QVariant> none;
    none.setValue(QVariant());
    return none.future();
}

StackRouter::StackRouter(const QString &location, QObject *parent)
    : AppRouter(parent)
    , m_stack{location}
    , m_results{std::nullopt}
{ }

namespace {

// A location that leaves the stack without being popped closes with no value.
void closeUnanswered(std::optional<Promise<QVariant>> &result)
{
    if (result) {
        result->setValue(QVariant());
    }
}

} // namespace

void StackRouter::go(const QString &location)
{
    // The promises are moved out and the new stack is in place before any is settled, so code
    // waiting on a result finds the new location.
    QList<std::optional<Promise<QVariant>>> dropped = std::exchange(m_results, {std::nullopt});
    m_stack = QStringList{location};
    for (std::optional<Promise<QVariant>> &result : dropped) {
        closeUnanswered(result);
    }
    Q_EMIT locationChanged();
}

void StackRouter::push(const QString &location, const QVariant &extra)
{
    m_stack.append(location);
    m_results.append(std::nullopt);
    m_lastExtra = extra;
    Q_EMIT locationChanged();
}

SharedFuture<QVariant> StackRouter::pushForResult(const QString &location, const QVariant &extra)
{
    Promise<QVariant> result;
    m_stack.append(location);
    m_results.append(result);
    m_lastExtra = extra;
    Q_EMIT locationChanged();
    return result.future();
}

void StackRouter::pushReplacement(const QString &location, const QVariant &extra)
{
    std::optional<Promise<QVariant>> replaced = std::exchange(m_results.last(), std::nullopt);
    m_stack.last() = location;
    m_lastExtra = extra;
    closeUnanswered(replaced);
    Q_EMIT locationChanged();
}

void StackRouter::pop(const QVariant &result)
{
    // With one location left this does nothing, which keeps m_stack.last() valid.
    if (m_stack.size() > 1) {
        m_stack.removeLast();
        std::optional<Promise<QVariant>> answered = m_results.takeLast();
        Q_EMIT locationChanged();
        // Answered after the signal, so listeners have heard of the return before the result
        // arrives.
        if (answered) {
            answered->setValue(result);
        }
    }
}
