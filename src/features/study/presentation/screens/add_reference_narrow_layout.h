#pragma once

#include "features/study/presentation/screens/add_reference_views.h"
#include "features/study/presentation/widgets/passage_preview_box.h"
#include "features/study/presentation/widgets/reference_topic_suggestions.h"
#include "features/study/presentation/widgets/suggested_cross_references.h"
#include "shared/widgets/animated_reveal.h"
#include "shared/widgets/round_icon_button.h"

#include <QLabel>
#include <QList>
#include <QPlainTextEdit>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

class AddReferenceDetailsSection;
class AnimationController;
class AddReferenceRowButton;
class AddReferenceScreenState;
class AnimatedReveal;
class NewNotePickerPrimaryButton;
class PassagePreviewBox;
class QLabel;
class QPlainTextEdit;
class QVBoxLayout;
class ReferenceTopicSuggestions;
class ReferenceTypeHintBox;
class SelectedPassageBanner;
class SuggestReferenceTypeButton;
class SuggestedCrossReferences;
class TargetTopicsBox;
class TickerProvider;

// The add-reference screen below the desktop width: an app bar with a close button, the
// title and a check mark that saves, over one scrolling column: the source, the target
// (picked, or chosen among the suggested cross references), the type with its suggestion
// and hint, the optional details, and "Add Reference". The blocks that come with a target
// reveal themselves once, each a little later than the one above.
class AddReferenceNarrowLayout : public QWidget
{
    Q_OBJECT

public:
    AddReferenceNarrowLayout(AddReferenceScreenState &state, QWidget *parent = nullptr);
    ~AddReferenceNarrowLayout() override;

    // Brings the views up to date with the state and the store.
    void refresh();

    RoundIconButton *closeButton() const { return m_close; }
    RoundIconButton *checkButton() const { return m_check; }
    // Null while the source passage is not stored.
    PassagePreviewBox *sourcePreview() const { return m_sourcePreview; }
    QString sourceChipText() const { return m_sourceChip; }
    AddReferenceRowButton *pickerButton() const { return m_picker; }
    // Null without a target.
    SelectedPassageBanner *banner() const { return m_banner; }
    PassagePreviewBox *targetPreview() const { return m_targetPreview; }
    SuggestedCrossReferences *suggestions() const { return m_suggestions; }
    bool suggestionsShown() const;
    SuggestReferenceTypeButton *suggestButton() const { return m_suggest; }
    AddReferenceRowButton *typeButton() const { return m_typeButton; }
    ReferenceTypeHintBox *hintBox() const { return m_hint; }
    bool hintShown() const;
    AddReferenceDetailsSection *details() const { return m_details; }
    TargetTopicsBox *topicsBox() const { return m_topics; }
    ReferenceTopicSuggestions *topicSuggestions() const { return m_topicSuggestions; }
    QPlainTextEdit *noteEdit() const { return m_note; }
    NewNotePickerPrimaryButton *addButton() const { return m_add; }
    // The reveals of the blocks that came with the target, top to bottom.
    QList<AnimatedReveal *> reveals() const;

private:
    void updateSource();
    void updateTarget();
    void buildTargetBlocks();
    void clearSlot(QVBoxLayout *slot);

    AddReferenceScreenState &m_state;
    RoundIconButton *m_close;
    RoundIconButton *m_check;
    QVBoxLayout *m_sourceSlot;
    QVBoxLayout *m_targetSlot;
    QWidget *m_xrefBlock;
    QVBoxLayout *m_typeSlot;
    QVBoxLayout *m_detailsSlot;
    NewNotePickerPrimaryButton *m_add;
    QString m_sourceKey;
    std::optional<QString> m_builtTarget;
    bool m_targetBuilt = false;
    QString m_sourceChip;
    QPointer<PassagePreviewBox> m_sourcePreview;
    QPointer<AddReferenceRowButton> m_picker;
    QPointer<SelectedPassageBanner> m_banner;
    QPointer<PassagePreviewBox> m_targetPreview;
    QPointer<SuggestedCrossReferences> m_suggestions;
    QPointer<SuggestReferenceTypeButton> m_suggest;
    QPointer<AddReferenceRowButton> m_typeButton;
    QPointer<ReferenceTypeHintBox> m_hint;
    QPointer<AddReferenceDetailsSection> m_details;
    QPointer<TargetTopicsBox> m_topics;
    QPointer<ReferenceTopicSuggestions> m_topicSuggestions;
    QPointer<QPlainTextEdit> m_note;
    QList<QPointer<AnimatedReveal>> m_reveals;
};

// The narrow layout's optional details: a card whose header ("Add details (topics, note)",
// "Optional") opens and closes the body, which grows or shrinks over 220 ms.
class AddReferenceDetailsSection : public QWidget
{
    Q_OBJECT

public:
    AddReferenceDetailsSection(QWidget *body, std::function<void()> onToggle, QWidget *parent = nullptr, TickerProvider *ticker = nullptr);
    ~AddReferenceDetailsSection() override;

    void setOpen(bool open);
    bool isOpen() const { return m_open; }
    // The share of the body shown now, 0 to 1.
    double openness() const;
    QWidget *header() const { return m_header; }

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;

protected:
    bool event(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void place();
    int bodyHeight(int width) const;

    QWidget *m_header;
    QWidget *m_body;
    bool m_open = false;
    AnimationController *m_grow;
};
