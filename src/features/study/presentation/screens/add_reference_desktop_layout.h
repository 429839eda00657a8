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

#include <optional>

class AddReferenceEyebrow;
class AddReferenceHoverCard;
class AddReferenceLinkAction;
class AddReferenceScreenState;
class AnimatedReveal;
class NewNotePickerPrimaryButton;
class PassagePreviewBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QVBoxLayout;
class ReferenceTopicSuggestions;
class ReferenceTypeDot;
class ReferenceTypeHintBox;
class SuggestReferenceTypeButton;
class SuggestedCrossReferences;
class TargetTopicsBox;

// The add-reference screen on the desktop shell: a scrolling page, centred and at most
// 1120 wide, with the header, the source and the target side by side with an arrow
// between them, then (with a target) the relationship and the details side by side, and
// the action row. Saving is only through "Add Reference", which needs a target.
class AddReferenceDesktopLayout : public QWidget
{
    Q_OBJECT

public:
    static constexpr int kMaxContentWidth = 1120;
    static constexpr int kPreviewHeight = 176;

    AddReferenceDesktopLayout(AddReferenceScreenState &state, QWidget *parent = nullptr);
    ~AddReferenceDesktopLayout() override;

    // Brings the views up to date with the state and the store.
    void refresh();

    RoundIconButton *closeButton() const { return m_close; }
    QWidget *content() const { return m_content; }
    // Null while the source passage is not stored; then the empty box shows.
    PassagePreviewBox *sourcePreview() const { return m_sourcePreview; }
    QString sourceEmptyText() const { return m_sourceEmpty; }
    // Without a target: the placeholder, and the suggestions under their eyebrow.
    AddReferenceHoverCard *targetPlaceholder() const { return m_placeholder; }
    SuggestedCrossReferences *suggestions() const { return m_suggestions; }
    QString suggestionsEyebrow() const { return m_suggestionsEyebrow; }
    // With a target.
    PassagePreviewBox *targetPreview() const { return m_targetPreview; }
    AddReferenceLinkAction *changeAction() const { return m_change; }
    AddReferenceLinkAction *clearAction() const { return m_clear; }
    AnimatedReveal *relationshipReveal() const { return m_relationship; }
    SuggestReferenceTypeButton *suggestButton() const { return m_suggest; }
    AddReferenceHoverCard *typeField() const { return m_typeField; }
    QString typeFieldText() const;
    ReferenceTypeHintBox *hintBox() const { return m_hint; }
    bool hintShown() const;
    // "Name how the target passage relates to the source." while no hint shows.
    QLabel *relationshipLine() const { return m_relationshipLine; }
    TargetTopicsBox *topicsBox() const { return m_topics; }
    ReferenceTopicSuggestions *topicSuggestions() const { return m_topicSuggestions; }
    QPlainTextEdit *noteEdit() const { return m_note; }
    // The action row.
    QLabel *actionHint() const { return m_actionHint; }
    QPushButton *cancelButton() const { return m_cancel; }
    NewNotePickerPrimaryButton *addButton() const { return m_add; }

private:
    void updateSource();
    void updateTarget();
    void buildTargetColumn();
    void buildRelationship();

    AddReferenceScreenState &m_state;
    QWidget *m_content;
    RoundIconButton *m_close;
    QVBoxLayout *m_fromSlot;
    QVBoxLayout *m_targetSlot;
    QVBoxLayout *m_relationshipSlot;
    QLabel *m_actionHint;
    QPushButton *m_cancel;
    NewNotePickerPrimaryButton *m_add;
    QString m_sourceKey;
    std::optional<QString> m_builtTarget;
    bool m_targetBuilt = false;
    QString m_sourceEmpty;
    QString m_suggestionsEyebrow;
    QPointer<PassagePreviewBox> m_sourcePreview;
    QPointer<AddReferenceHoverCard> m_placeholder;
    QPointer<SuggestedCrossReferences> m_suggestions;
    QPointer<PassagePreviewBox> m_targetPreview;
    QPointer<AddReferenceLinkAction> m_change;
    QPointer<AddReferenceLinkAction> m_clear;
    QPointer<AnimatedReveal> m_relationship;
    QPointer<SuggestReferenceTypeButton> m_suggest;
    QPointer<AddReferenceHoverCard> m_typeField;
    QPointer<ReferenceTypeDot> m_typeDot;
    QPointer<QLabel> m_typeLabel;
    QPointer<ReferenceTypeHintBox> m_hint;
    QPointer<QLabel> m_relationshipLine;
    QPointer<TargetTopicsBox> m_topics;
    QPointer<ReferenceTopicSuggestions> m_topicSuggestions;
    QPointer<QPlainTextEdit> m_note;
};
