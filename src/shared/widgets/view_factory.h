#pragma once

#include "utils/log.h"
#include "utils/task.h"

#include <QString>

#include <functional>
#include <type_traits>
#include <utility>

// How a feature shows a view, a sheet or an action of another feature without including
// that feature's widgets: it calls a slot, and the app fills the slot with the other
// feature's function at start-up (`installFeatureViews`, bootstrap/feature_views.h), as
// tests do that show one (`TestSupport::installFeatureViews()`).
//
// A slot is a struct in shared/widgets/feature_views/ with the function's `Signature` and
// its `name`:
//
//     struct HymnPlayToggle
//     {
//         static constexpr const char *name = "hymn play toggle";
//         using Signature = Task<>(QWidget *context, Hymn hymn, QStringList traditions);
//     };
//     fireAndForget(ViewFactory<HymnPlayToggle>::make(this, hymn, traditions), ...);
//
// Its types are those a feature may include of another (models, services, a feature's
// domain or application, declared ahead) and parameters of a coroutine are taken by value.
// A slot nothing filled logs "[FeatureViews] <name> is not installed" and gives the empty
// value: a null widget, a task that has finished, nothing done.
template<typename Slot>
class ViewFactory
{
public:
    using Function = std::function<typename Slot::Signature>;
    using Result = typename Function::result_type;

    static void install(Function function) { stored() = std::move(function); }
    static bool installed() { return static_cast<bool>(stored()); }

    template<typename... Args>
    static Result make(Args &&...args)
    {
        const Function &function = stored();
        if (!function) {
            debugPrint(QStringLiteral("[FeatureViews] ") + QLatin1String(Slot::name) + QStringLiteral(" is not installed"));
            return emptyResult();
        }
        return function(std::forward<Args>(args)...);
    }

private:
    static Function &stored()
    {
        static Function function;
        return function;
    }

    template<typename T>
    struct TaskOf : std::false_type
    { };
    template<typename T>
    struct TaskOf<Task<T>> : std::true_type
    {
        using Value = T;
    };

    template<typename Value>
    static Task<Value> finished()
    {
        if constexpr (std::is_void_v<Value>) {
            co_return;
        } else {
            co_return Value();
        }
    }

    static Result emptyResult()
    {
        if constexpr (TaskOf<Result>::value) {
            return finished<typename TaskOf<Result>::Value>();
        } else if constexpr (!std::is_void_v<Result>) {
            return Result();
        }
    }
};
