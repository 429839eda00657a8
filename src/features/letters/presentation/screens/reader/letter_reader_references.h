#pragma once

#include "features/letters/presentation/screens/reader/letter_annotation_stores.h"
#include "features/letters/presentation/widgets/letter_chip_pill.h"
#include "models/letters/letter_scripture_ref.h"
#include "models/study_records.h"

#include <QHash>
#include <QList>
#include <QPointer>
#include <QStringList>
#include <QWidget>

#include <chrono>
#include <functional>

class AnimatedHeightBox;
class AnimationController;
class TickerProvider;
class WrapRow;

// A passage chip of the card: its words on the background colour; a tap opens the preview.
class _ScriptureChip : public LetterChipPill
{
    Q_OBJECT

public:
    _ScriptureChip(const LetterScriptureRef &ref, QWidget *parent = nullptr);
};

// A topic chip of the card: the name in a pill filled in the topic's colour at 15 % and
// bordered at 55 %. It takes no taps.
class _TopicChip : public LetterChipPill
{
    Q_OBJECT

public:
    explicit _TopicChip(const Topic &topic, QWidget *parent = nullptr);
};

// "+<hidden>" with a down chevron, or "Show less" with an up one while expanded.
class _OverflowToggleChip : public LetterChipPill
{
    Q_OBJECT

public:
    _OverflowToggleChip(bool expanded, int hiddenCount, std::function<void()> onTap, QWidget *parent = nullptr);
};

// A group's heading: an icon, the label and "· <count>".
class _SectionLabel : public QWidget
{
    Q_OBJECT

public:
    _SectionLabel(QString icon, QString label, int count, QWidget *parent = nullptr);
    QString label() const { return m_label; }
    int count() const { return m_count; }
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_icon;
    QString m_label;
    int m_count;
};

// A chip that fades in over `duration` when it is made, and keeps its opacity from then on.
class _AnimatedChipFade : public QWidget
{
    Q_OBJECT

public:
    _AnimatedChipFade(QString key, QWidget *child, std::chrono::milliseconds duration, TickerProvider *ticker, QWidget *parent = nullptr);
    ~_AnimatedChipFade() override;

    QString key() const { return m_key; }
    QWidget *child() const { return m_child; }
    // The opacity now, 0 to 1.
    double opacity() const;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    QString m_key;
    QWidget *m_child;
    AnimationController *m_controller = nullptr;
};

// The card under the letter's masthead: the passages it cites and the topics it treats,
// each group cut at 12 and 8 chips with a toggle for the rest. No passage and no known
// topic: the card takes no space.
class LetterReaderReferences : public QWidget
{
    Q_OBJECT

public:
    static constexpr std::chrono::milliseconds kChipAnimation{240};

    LetterReaderReferences(QList<LetterScriptureRef> refs, QStringList topicIds, LetterAnnotationStores stores = {},
        QWidget *parent = nullptr, TickerProvider *ticker = nullptr);

    bool isEmptyCard() const { return m_refs.isEmpty() && m_topics.isEmpty(); }
    bool showAllRefs() const { return m_showAllRefs; }
    bool showAllTopics() const { return m_showAllTopics; }
    // The chips of each group as shown now, in order.
    QList<_AnimatedChipFade *> scriptureChips() const;
    QList<_AnimatedChipFade *> topicChips() const;
    // The group's toggle chip, or null.
    _OverflowToggleChip *refsToggle() const { return m_refsToggle; }
    _OverflowToggleChip *topicsToggle() const { return m_topicsToggle; }
    _SectionLabel *refsLabel() const { return m_refsLabel; }
    _SectionLabel *topicsLabel() const { return m_topicsLabel; }
    // The space between the groups, or null when there are not two.
    QWidget *groupGap() const { return m_groupGap; }

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    // The chips of one group, built again after a toggle: a chip shown before keeps its
    // view (so only chips new to the screen fade in).
    void rebuildRefs();
    void rebuildTopics();
    void openPreview(const LetterScriptureRef &ref);

    QList<LetterScriptureRef> m_refs;
    QList<Topic> m_topics;
    LetterAnnotationStores m_stores;
    TickerProvider *m_ticker;
    bool m_showAllRefs = false;
    bool m_showAllTopics = false;
    _SectionLabel *m_refsLabel = nullptr;
    _SectionLabel *m_topicsLabel = nullptr;
    QWidget *m_groupGap = nullptr;
    AnimatedHeightBox *m_refsBox = nullptr;
    AnimatedHeightBox *m_topicsBox = nullptr;
    _OverflowToggleChip *m_refsToggle = nullptr;
    _OverflowToggleChip *m_topicsToggle = nullptr;
};
