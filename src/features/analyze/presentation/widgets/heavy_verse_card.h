#pragma once

#include "features/analyze/domain/analyze_records.h"
#include "shared/widgets/analyze_pressable.h"

#include <QWidget>

#include <functional>
#include <optional>

// A verse that weighs heavily in a topic, on the hub's pressable: "<TOPIC> · <weight>%" in
// grey, the passage's full label and the phrase, one line each, on a stained-glass card.
class HeavyVerseCard : public AnalyzePressable
{
    Q_OBJECT

public:
    HeavyVerseCard(
        const HeavyVerse &verse, std::function<void()> onTap, std::optional<int> width = std::nullopt, QWidget *parent = nullptr);

    const HeavyVerse &verse() const { return m_verse; }

private:
    HeavyVerse m_verse;
};
