#pragma once

#include <QString>

#include <functional>

class QWidget;
class TickerProvider;
struct LivingSceneViewParams;
struct OriginalWord;

// What other features show of the living scenes (features/living_scene), filled by
// `installFeatureViews`.

// The keyword reveal card under an answered trivia question: the word, the reference
// label, whether the pick was right, the answer's letter and whether it stands over a
// living scene; its entrance runs on `ticker` (the system's frames when null).
struct KeywordRevealView
{
    static constexpr const char *name = "keyword reveal";
    using Signature
        = QWidget *(const OriginalWord &word, QString reference, bool correct, QString answerLetter, bool onScene, TickerProvider *ticker);
};

// A living scene full-bleed behind a round, moving on `ticker` (the system's frames when
// null); `update` hands it the next beat, misses and pulse.
struct LivingSceneBackdropView
{
    struct Backdrop
    {
        QWidget *widget = nullptr;
        std::function<void(const LivingSceneViewParams &params)> update = {};
    };

    static constexpr const char *name = "living scene backdrop";
    using Signature = Backdrop(const LivingSceneViewParams &params, TickerProvider *ticker, QWidget *parent);
};
